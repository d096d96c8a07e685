#include "view/FeedbackBubble.h"

#include "escapes/Actor.h"
#include "language/Language.h"
#include "menu/Menu.h"

void FeedbackBubble::addTo(platform::Sprite& document, const std::string& feedbackKey) {
    document.addChild(Menu::showActor(Language::shared().getText(feedbackKey)));
}
