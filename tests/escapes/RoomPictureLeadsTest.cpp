// Pictures that follow what a room holds: a picture laid on a scene's
// background that is shown while an object of the room (of its own document
// or of another) is shown, or while it is hidden.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ReplayRoundTrip.h"
#include "TapSupport.h"
#include "escapes/Room.h"
#include "platform/Snapshot.h"
#include "platform/display/Bitmap.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/fixtures/LeadsCloseup.h"
#include "tests/fixtures/LeadsMain.h"
#include "util/packageFormats/IPackage.h"

namespace {

using escapes_test::tap;

constexpr uint32_t MAIN = 0xFF101010;
constexpr uint32_t FIRE = 0xFFE06010;
constexpr uint32_t CLOSED_CHEST = 0xFF8040C0;
constexpr uint32_t OPEN_CHEST = 0xFF40C080;
constexpr uint32_t OTHER = 0xFF808080;

// Every picture a plain square of its own colour, the backgrounds the size of the content.
class ColourPackage : public IPackage {
public:
    std::shared_ptr<platform::Bitmap> createBitmap(const AssetId& assetId) override {
        const std::string& id = std::get<std::string>(assetId);
        static const std::map<std::string, uint32_t> colours = {
            {"LeadsMain_background", MAIN}, {"LeadsMain_prop1", FIRE},
            {"LeadsMain_chest", CLOSED_CHEST}, {"LeadsMain_chestOpen", OPEN_CHEST}};
        const auto colour = colours.find(id);
        const bool background = id.ends_with("_background");
        return std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(
            background ? 1036 : 50, background ? 720 : 50, true, colour != colours.end() ? colour->second : OTHER));
    }
    bool holds(const AssetId& assetId) const override { return std::holds_alternative<std::string>(assetId); }
    void dispose() override {}
    void load(const std::string&) override {}
};

// The main view's pot leads to the close-up, where the logs light the fire; the
// main view's fire is a prop shown while the close-up's is. The chest opens in
// place: its closed picture is shown while the open chest is hidden.
class LeadsRoom : public Room {
public:
    LeadsRoom() : Room(std::make_shared<ColourPackage>(), 1, false) {
        main = createScene<LeadsMain>();
        closeup = createScene<LeadsCloseup>();
        actionMove(main->pot, closeup);
        actionUse(closeup->logs, actionToggle({closeup->fire}));
        actionUse(main->chest, actionToggle({main->chestOpen}));
        startRoom(main);
    }

    std::shared_ptr<LeadsMain> main;
    std::shared_ptr<LeadsCloseup> closeup;
};

class RoomPictureLeadsTest : public ::testing::Test {
protected:
    // What the main view draws at a point, whichever scene is on top.
    uint32_t mainAt(LeadsRoom& room, int x, int y) {
        return platform::renderToBitmapData(*room.main, 1036, 720)->getPixel32(x, y);
    }
    uint32_t fire(LeadsRoom& room) { return mainAt(room, 120, 120); }
    // Inside the closed chest's picture, beside the open chest.
    uint32_t chestEdge(LeadsRoom& room) { return mainAt(room, 297, 97); }

    void settle() { headless.advance(5000); }

    platform::headless::HeadlessPlatform headless;
    escapes_test::ReplayRoundTrip<LeadsRoom> trip{headless, [] { return std::make_shared<LeadsRoom>(); }};
};

TEST_F(RoomPictureLeadsTest, APictureShownWhileAnObjectIsHiddenGivesWayWhenItIsShownAndComesBack) {
    auto room = trip.freshRoom();
    settle();
    EXPECT_EQ(chestEdge(*room), CLOSED_CHEST);
    tap(room->main->chest);
    settle();
    EXPECT_EQ(chestEdge(*room), MAIN) << "the closed chest does not show around the open one";
    EXPECT_EQ(mainAt(*room, 320, 120), OPEN_CHEST);
    tap(room->main->chest);
    settle();
    EXPECT_EQ(chestEdge(*room), CLOSED_CHEST);
}

TEST_F(RoomPictureLeadsTest, APictureFollowsAnObjectOfAnotherDocumentWhileItsSceneIsCoveredAndShown) {
    auto room = trip.freshRoom();
    settle();
    EXPECT_EQ(fire(*room), MAIN) << "the close-up's fire is not lit";
    tap(room->main->pot);
    settle();
    tap(room->closeup->logs);
    settle();
    EXPECT_EQ(fire(*room), FIRE) << "lit while the main view lies under the close-up";
    tap(room->backButton());
    settle();
    EXPECT_EQ(fire(*room), FIRE);
    tap(room->main->pot);
    tap(room->closeup->logs);
    settle();
    EXPECT_EQ(fire(*room), MAIN);
}

TEST_F(RoomPictureLeadsTest, APictureCrossFadesWithItsObjectAndItsChangeMarksItsScene) {
    auto room = trip.freshRoom();
    settle();
    tap(room->main->chest);
    headless.advance(250);
    const uint32_t fading = chestEdge(*room);
    EXPECT_NE(fading, CLOSED_CHEST);
    EXPECT_NE(fading, MAIN) << "half way, the closed chest fades out as the open one fades in";
    tap(room->main->pot);
    settle();
    const uint64_t covered = room->main->version();
    tap(room->closeup->logs);
    EXPECT_NE(room->main->version(), covered) << "the close-up's fire marks the main view, which shows it";
}

TEST_F(RoomPictureLeadsTest, AResumedReplayShowsThePicturesOfTheStateItRebuilds) {
    auto live = trip.freshRoom();
    settle();
    tap(live->main->chest);
    tap(live->main->pot);
    tap(live->closeup->logs);
    tap(live->backButton());
    settle();
    ASSERT_EQ(fire(*live), FIRE);
    ASSERT_EQ(chestEdge(*live), MAIN);

    auto resumed = trip.freshRoom();
    resumed->loadFromReplay(ByteArray(live->replay().bytes()));
    settle();
    EXPECT_EQ(fire(*resumed), FIRE);
    EXPECT_EQ(chestEdge(*resumed), MAIN);
    EXPECT_EQ(mainAt(*resumed, 320, 120), OPEN_CHEST);
}

}  // namespace
