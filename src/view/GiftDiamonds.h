#pragma once

#include <memory>

#include "view/ViewManager.h"

class GiftDiamondsScreen;
class IMenuRoot;

// Offers every scarab still missing as a gift. Take records them as found
// and raises DIAMONDS_TAKEN on this view; Later only closes the dialog.
class GiftDiamonds : public ViewManager {
public:
    static constexpr const char* DIAMONDS_TAKEN = "diamondsTaken";
    static constexpr const char* FEEDBACK = "feedbackGift";

    explicit GiftDiamonds(std::shared_ptr<IMenuRoot> menu);

    const std::shared_ptr<GiftDiamondsScreen>& screen() const { return _screen; }

private:
    void onTake();

    std::shared_ptr<GiftDiamondsScreen> _screen;
};
