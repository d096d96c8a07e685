#include "services/GameHintsButton.h"

#include "services/AdManager.h"

GameHintsButton::GameHintsButton() {
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        const double scale = AdManager::getScreenScale();
        setScaleX(scale);
        setScaleY(scale);
    });
}
