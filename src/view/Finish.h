#pragma once

#include <memory>

#include "view/ViewManager.h"

class FinishScreen;
class IMenuRoot;

// The end of the game, shown after the last level or the secret level. Once
// the secret level has been entered it leads to the cover and the page of
// more games, before that to the secret-room door.
class Finish : public ViewManager {
public:
    static constexpr const char* FEEDBACK_SECRET_ROOM_OPENED = "feedbackFinish";
    static constexpr const char* FEEDBACK_DIAMONDS = "feedbackFinishDiamonds";

    explicit Finish(std::shared_ptr<IMenuRoot> menu);

    const std::shared_ptr<FinishScreen>& screen() const { return _screen; }

private:
    void onProceed();
    void onSecretRoom();

    std::shared_ptr<FinishScreen> _screen;
};
