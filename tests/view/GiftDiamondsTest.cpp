/*
 * Checks the dialog that gives the player the scarabs still missing. A listener notes, at the
 * moment the taken event is raised, how many diamonds the save holds and whether the dialog is
 * still shown, so the tests can check the order of saving, closing and raising as well as the
 * outcome.
 */
#include "view/GiftDiamonds.h"

#include <gtest/gtest.h>

#include <vector>

#include "DialogTestSupport.h"
#include "content/layouts/GiftDiamondsScreen.h"

namespace {

class GiftDiamondsTest : public DialogTest, public ::testing::Test {
protected:
    std::shared_ptr<GiftDiamonds> openListened() {
        auto gift = open<GiftDiamonds>();
        // The listener holds a plain pointer: a shared one, kept by the dialog's own listener,
        // would keep the dialog alive for good.
        gift->addEventListener(GiftDiamonds::DIAMONDS_TAKEN, [this, gift = gift.get()](platform::Event&) {
            takenEvents_.push_back({Save::diamondsCollected(), onMenuLayer(gift->screen())});
        });
        return gift;
    }

    struct Taken {
        int diamonds;
        bool dialogShown;
        bool operator==(const Taken&) const = default;
    };
    std::vector<Taken> takenEvents_;
};

TEST_F(GiftDiamondsTest, TakeFillsEveryScarabThenRaisesTheEventAfterClosing) {
    // Three of the 15 are found beforehand, the first and the last id among them, so taking has
    // gaps to fill between them.
    for (int id : {0, 3, 14}) Save::addDiamondDiscovery(id);
    auto gift = openListened();
    EXPECT_EQ(bubbleLine(*gift->screen()), feedback("feedbackGift"));
    press(gift->screen()->takeButton);
    // Exactly one event, raised when all 15 were saved and the dialog was already off the layer.
    EXPECT_EQ(takenEvents_, (std::vector<Taken>{{15, false}}));
    for (int id = 0; id < 15; ++id) EXPECT_TRUE(Save::wasDiamondFound(id)) << id;
}

TEST_F(GiftDiamondsTest, TakeWithAllScarabsChangesNothingAndStillRaisesTheEvent) {
    Save::enableAllDiamonds();
    auto gift = openListened();
    press(gift->screen()->takeButton);
    EXPECT_EQ(takenEvents_, (std::vector<Taken>{{15, false}}));
}

TEST_F(GiftDiamondsTest, LaterOnlyCloses) {
    auto gift = openListened();
    press(gift->screen()->laterButton);
    EXPECT_FALSE(onMenuLayer(gift->screen()));
    EXPECT_TRUE(takenEvents_.empty());
    EXPECT_EQ(Save::diamondsCollected(), 0);
}

}  // namespace
