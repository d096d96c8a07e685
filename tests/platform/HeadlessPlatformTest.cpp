/*
 * Runs the platform services, such as frames, HTTP, alerts, links, clipboard, sound and local
 * stores, on a headless platform whose host records requests and gives prepared answers. Tests
 * move the clock themselves with advance or runFrame, and HTTP and alert callbacks arrive in the
 * next frame, not inside the call that asked. The platform installs shared objects when it is
 * built and takes them down when it is destroyed, so the lifetime tests use inner scopes to look
 * at the state afterwards.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Alert.h"
#include "platform/Clipboard.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Links.h"
#include "platform/LocalStore.h"

using platform::HttpResult;
using platform::headless::HeadlessPlatform;
using platform::headless::RecordingAudio;

namespace {

class HeadlessPlatformTest : public testing::Test {
protected:
    // Built anew for each test, so the clock, the recorded requests and the prepared answers do
    // not carry over.
    HeadlessPlatform platform{800, 600};
};

TEST_F(HeadlessPlatformTest, MakesTheApplicationWithTheStageSize) {
    // Compares addresses: the shared application has to be the very object this platform owns, or
    // listeners and time would belong to different instances.
    EXPECT_EQ(&platform::Application::shared(), &platform.application());
    EXPECT_EQ(platform.stage().stageWidth(), 800);
    EXPECT_EQ(platform.stage().stageHeight(), 600);
}

TEST_F(HeadlessPlatformTest, AdvanceRunsAFrameEverySixtiethAndOneForTheRemainder) {
    std::vector<double> frames;
    platform.stage().addEventListener(platform::Event::ENTER_FRAME,
                                      [&](platform::Event&) { frames.push_back(platform.application().now()); });
    // 100 ms is six steps of a sixtieth of a second. The last frame must land on exactly 100, and
    // rounding must not leave a sliver that would cause a seventh.
    platform.advance(100);
    EXPECT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames.back(), 100);
    // 20 ms gives one full step to about 116.67 and a short one for the remaining 3.33, ending at
    // exactly 120.
    platform.advance(20);
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_DOUBLE_EQ(frames[6], 100 + HeadlessPlatform::FRAME_MS);
    EXPECT_EQ(frames[7], 120);
    // No time passes, so there is no remainder and no frame.
    platform.advance(0);
    EXPECT_EQ(frames.size(), 8u);
}

TEST_F(HeadlessPlatformTest, RunFrameRunsOneFrameASixtiethLater) {
    int frames = 0;
    platform.stage().addEventListener(platform::Event::ENTER_FRAME, [&](platform::Event&) { ++frames; });
    platform.runFrame();
    platform.runFrame();
    EXPECT_EQ(frames, 2);
    EXPECT_DOUBLE_EQ(platform.application().now(), 2 * HeadlessPlatform::FRAME_MS);
}

TEST_F(HeadlessPlatformTest, HttpAnswersFromTheResponderOnTheNextFrame) {
    // The responder makes the result from the URL, so the body checked below proves that the
    // request reached it unchanged.
    platform.host().httpResponder = [](const std::string& url) {
        return HttpResult{true, 200, "answer to " + url, ""};
    };
    std::vector<HttpResult> results;
    platform::httpGet("http://config/apps/x.php", [&](const HttpResult& result) { results.push_back(result); });
    // The URL is recorded at once but the callback waits for a frame, so callers can rely on it
    // never running inside httpGet.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(platform.host().requestedUrls, std::vector<std::string>{"http://config/apps/x.php"});
    platform.runFrame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].status, 200);
    EXPECT_EQ(results[0].body, "answer to http://config/apps/x.php");
}

TEST_F(HeadlessPlatformTest, HttpWithoutResponderFailsWithAnIoError) {
    std::vector<HttpResult> results;
    platform::httpGet("http://nowhere/", [&](const HttpResult& result) { results.push_back(result); });
    EXPECT_TRUE(results.empty());
    // Failure takes the same delayed path as success. Status 0 says that no server answered, and
    // the reason is in the error text.
    platform.runFrame();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].ok);
    EXPECT_EQ(results[0].status, 0);
    EXPECT_EQ(results[0].error, "no network");
}

TEST_F(HeadlessPlatformTest, AlertsAreAnsweredFromTheQueueLaterThenWithTheFirstButton) {
    // One prepared answer serves two alerts: the first takes 1, the second button, and the second
    // finds the queue empty and gets 0, the first button. Both callbacks run in the same frame, in
    // the order the alerts were shown.
    platform.host().alertAnswers = {1};
    std::vector<int> choices;
    platform::showAlert("Rate", "Do you like it?", "Yes", "No", [&](int choice) { choices.push_back(choice); });
    platform::showAlert("Again", "Still?", "Yes", "No", [&](int choice) { choices.push_back(choice); });
    EXPECT_TRUE(choices.empty());
    platform.runFrame();
    EXPECT_EQ(choices, (std::vector<int>{1, 0}));
    EXPECT_EQ(platform.host().alerts, (std::vector<std::string>{"Rate", "Again"}));
}

TEST_F(HeadlessPlatformTest, LinksAreRecordedOrRefused) {
    platform::openLink("market://details?id=game");
    EXPECT_EQ(platform.host().openedLinks, std::vector<std::string>{"market://details?id=game"});
    platform.host().refuseLinks = true;
    EXPECT_THROW(platform::openLink("https://refused"), std::runtime_error);
    // A refused link throws before it is recorded, so the count stays at the one opened earlier.
    EXPECT_EQ(platform.host().openedLinks.size(), 1u);
}

TEST_F(HeadlessPlatformTest, ClipboardDeviceFactsAndWakeGoThroughTheHost) {
    platform::setClipboardText("code 1234");
    EXPECT_EQ(platform.host().clipboard, "code 1234");
    // Only this fact is replaced; the manufacturer checked below keeps the host's default.
    platform.host().facts.languageTag = "pt-BR";
    EXPECT_EQ(platform::deviceFacts().languageTag, "pt-BR");
    EXPECT_EQ(platform::deviceFacts().manufacturer, "Linux");
    platform::keepAwake(true);
    EXPECT_TRUE(platform.host().awake);
    // There is no result to check here; the call only has to return without throwing.
    platform::requestGarbageCollection();
}

TEST_F(HeadlessPlatformTest, SoundsPlayIntoTheRecordingAudio) {
    platform::SoundLibrary& sounds = platform::SoundLibrary::shared();
    sounds.registerSound("Bell", {1, 2, 3});
    sounds.setGroupVolume("Sound", 0.5);
    // The output receives the product of both volumes, 0.5 for the group times 0.8 for this sound,
    // which is 0.4.
    const int channel = sounds.play("Bell", "Sound", 0.8, 2);
    ASSERT_EQ(platform.audio().played.size(), 1u);
    EXPECT_EQ(platform.audio().played[0].name, "Bell");
    EXPECT_DOUBLE_EQ(platform.audio().played[0].volume, 0.4);
    EXPECT_EQ(platform.audio().played[0].loops, 2);
    EXPECT_TRUE(platform.audio().playing(channel));
    // Stopping goes through the library, and the recorder must see it under the same channel
    // number that play returned.
    sounds.stopChannel(channel);
    EXPECT_FALSE(platform.audio().playing(channel));
}

TEST(RecordingAudioTest, ChannelsCountFromOneAndPlayUntilStopped) {
    RecordingAudio audio;
    std::vector<std::string> heard;
    audio.onPlay = [&](const platform::headless::PlayedSound& sound) { heard.push_back(sound.name); };
    // Numbering from 1 leaves 0 free to mean that nothing plays, which is what SoundLibrary::play
    // answers for a sound it does not have.
    const int first = audio.play("a", nullptr, 1, 0);
    const int second = audio.play("b", nullptr, 0.5, -1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    audio.setVolume(second, 0.25);
    EXPECT_EQ(audio.channelVolumes.at(second), 0.25);
    audio.stop(first);
    EXPECT_FALSE(audio.playing(first));
    EXPECT_TRUE(audio.playing(second));
    // Setting the volume of a stopped channel must not bring its entry back.
    audio.setVolume(first, 1);
    EXPECT_EQ(audio.channelVolumes.count(first), 0u);
}

TEST(HeadlessPlatformLifeTest, StoresLiveInAFreshFolderThatGoesWithThePlatform) {
    std::string folder;
    {
        HeadlessPlatform platform;
        folder = platform::LocalStore::directory();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        auto store = platform::LocalStore::open("Probe");
        store->data().set("key", 1);
        // The flush writes to disk, so the folder to be removed is not empty and its removal has
        // to be recursive.
        EXPECT_TRUE(store->flush());
        EXPECT_FALSE(std::filesystem::is_empty(folder));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    HeadlessPlatform next;
    // The second platform gets another folder, so nothing stored under the first can show up in
    // it.
    EXPECT_NE(platform::LocalStore::directory(), folder);
}

TEST(HeadlessPlatformLifeTest, AGivenStoreFolderIsUsedAndKept) {
    // A folder handed in belongs to the caller: the platform uses it but leaves it in place, so
    // the test removes it itself.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quor-escape-kept-store-test";
    std::filesystem::create_directories(folder);
    {
        HeadlessPlatform platform(1280, 720, folder.string());
        EXPECT_EQ(platform::LocalStore::directory(), folder.string());
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove_all(folder);
}

TEST(HeadlessPlatformLifeTest, DestructionTakesDownTheApplicationHostAndSoundOutput) {
    {
        HeadlessPlatform platform;
        platform::SoundLibrary::shared().registerSound("Bell", {1});
    }
    EXPECT_FALSE(platform::Application::exists());
    EXPECT_THROW(platform::host(), std::logic_error);
    // The shared library outlives the platform and can still be called, but its sounds are gone,
    // so play answers 0 instead of reaching for an output that no longer exists.
    EXPECT_FALSE(platform::SoundLibrary::shared().hasSound("Bell"));
    EXPECT_EQ(platform::SoundLibrary::shared().play("Bell", "Sound"), 0);
}

}  // namespace
