/*
 * Checks the size and place of a dialog, its text and its background, first as a calculation on a
 * described screen, then through the call that takes the screen from AdManager::stage. The table
 * pairs each screen with its expected record, and expectLayout compares the two field by field.
 * The stage test sets the shared stage pointer and clears it again at its end.
 */
#include "services/CoreMobileManager.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "services/AdManager.h"

namespace {

struct LayoutCase {
    const char* name;
    AlertScreen screen;
    double divisor, dialogWidth, dialogHeight;
    AlertParameter expected;
};

AlertScreen noScale(double width, double height, StageAlign align = StageAlign::TopLeft) {
    return {960, 640, width, height, StageScaleMode::NoScale, align};
}

void expectLayout(const AlertParameter& actual, const AlertParameter& expected) {
    EXPECT_EQ(actual.dialogInitWidth, expected.dialogInitWidth);
    EXPECT_EQ(actual.dialogInitHeight, expected.dialogInitHeight);
    EXPECT_DOUBLE_EQ(actual.dialogInitX, expected.dialogInitX);
    EXPECT_DOUBLE_EQ(actual.dialogInitY, expected.dialogInitY);
    EXPECT_EQ(actual.txtInitSize, expected.txtInitSize);
    EXPECT_DOUBLE_EQ(actual.txtInitX, expected.txtInitX);
    EXPECT_DOUBLE_EQ(actual.txtInitY, expected.txtInitY);
    EXPECT_EQ(actual.bgInitWidth, expected.bgInitWidth);
    EXPECT_EQ(actual.bgInitHeight, expected.bgInitHeight);
    EXPECT_EQ(actual.bgInitX, expected.bgInitX);
    EXPECT_EQ(actual.bgInitY, expected.bgInitY);
}

// Fields in record order: dialog width, height, x, y; text size, x, y; background width, height, x, y.
TEST(CoreMobileManagerTest, LayoutFollowsTheScreenAndTheScaleMode) {
    // In the first row 720 / 16 = 45 gives box and text size, and x is (1280 - 45) / 2 = 617.5. In
    // the panel row the height is 750 / 1.5 = 500 and the width 900 * 500 / 600 = 750. The
    // show-all row divides by the smaller scale, 720 / 640 = 1.125, so 1280 becomes about 1138 and
    // the background starts at (960 - 1138) / 2 = -89.
    const LayoutCase cases[] = {
        {"toast on 1280x720", noScale(1280, 720), 16, 1, 1, {45, 45, 617.5, 337.5, 45, 640, 360, 1280, 720, 0, 0}},
        {"panel on 1334x750", noScale(1334, 750), 1.5, 900, 600, {750, 500, 292, 125, 500, 667, 375, 1334, 750, 0, 0}},
        {"centred without scaling", noScale(1280, 720, StageAlign::Centre), 16, 1, 1,
         {45, 45, 617.5, 337.5, 45, 640, 360, 1280, 720, -160, -40}},
        {"portrait", noScale(720, 1280), 16, 1, 1, {45, 45, 337.5, 617.5, 45, 360, 640, 720, 1280, 0, 0}},
        {"show all, centred", {960, 640, 1280, 720, StageScaleMode::ShowAll, StageAlign::Centre}, 16, 1, 1,
         {40, 40, 549, 300, 40, 569, 320, 1138, 640, -89, 0}},
        {"exact fit", {960, 640, 1280, 720, StageScaleMode::ExactFit, StageAlign::TopLeft}, 16, 1, 1,
         {33, 40, 463.5, 300, 40, 480, 320, 960, 640, 0, 0}},
        {"no border, bottom right", {960, 640, 1920, 720, StageScaleMode::NoBorder, StageAlign::BottomRight}, 16, 1, 1,
         {22, 22, 469, 169, 22, 480, 180, 960, 360, 0, 280}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectLayout(CoreMobileManager::computeAlertParameter(c.screen, c.divisor, c.dialogWidth, c.dialogHeight),
                     c.expected);
    }
}

TEST(CoreMobileManagerTest, ReadsTheStageAtEveryCall) {
    platform::headless::HeadlessPlatform headless(1024, 768);
    AdManager::stage = headless.application().stage();
    const AlertParameter panel = CoreMobileManager::getAlertParameter(1.5, 720, 480);
    EXPECT_EQ(panel.dialogInitWidth, 768);
    EXPECT_EQ(panel.dialogInitHeight, 512);
    EXPECT_EQ(panel.bgInitWidth, 1024);
    headless.stage().resize(2560, 720);
    // The shorter side is now 720, so the height is 720 / 1.5 = 480 and x is (2560 - 720) / 2 =
    // 920. A layout kept from the first call would still say 512.
    const AlertParameter wide = CoreMobileManager::getAlertParameter(1.5, 720, 480);
    EXPECT_EQ(wide.dialogInitHeight, 480);
    EXPECT_DOUBLE_EQ(wide.dialogInitX, 920);
    // The pointer is static while the platform is local, so it is cleared before the platform
    // goes.
    AdManager::stage.reset();
}

}  // namespace
