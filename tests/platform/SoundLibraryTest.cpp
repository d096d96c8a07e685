/*
 * Runs SoundLibrary against a fake output that records what it is told instead of playing. The
 * fixture installs the fake, collects trace lines and registers two sounds; each test then drives
 * the library and reads the fake's records. Channel ids come from the output, and the library
 * remembers which sound group each one belongs to until the channel is stopped or the output
 * reports it as finished. The trace sink lives outside the fixture, so it is removed when the
 * fixture ends.
 */
#include "platform/SoundLibrary.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Trace.h"

namespace platform {
namespace {

using Data = std::shared_ptr<const std::vector<uint8_t>>;

// Plays nothing; remembers every channel's volume and data.
class FakeOutput : public AudioOutput {
public:
    // Ids start at 1, which leaves 0 free to mean that nothing was started.
    int play(const std::string&, const Data& encoded, double volume, int loops) override {
        if (refuse) return 0;
        int id = nextId++;
        volumes[id] = volume;
        data[id] = encoded;
        // The parameter hides the member of the same name, hence this->.
        this->loops[id] = loops;
        // A reused id must count as playing again, even if its earlier sound had finished.
        finished.erase(id);
        return id;
    }
    void setVolume(int channel, double volume) override {
        volumes[channel] = volume;
        // Starting volumes are not listed here, so an empty list means that no channel was
        // adjusted after its start.
        volumeChanges.push_back(channel);
    }
    // Only notes the call: playing() goes on returning true for the channel. The library therefore
    // has to forget a stopped channel by itself.
    void stop(int channel) override { stopped.push_back(channel); }
    bool playing(int channel) const override { return volumes.count(channel) && !finished.count(channel); }

    bool refuse = false;
    int nextId = 1;
    std::map<int, double> volumes;
    std::map<int, Data> data;
    std::map<int, int> loops;
    std::set<int> finished;
    std::vector<int> volumeChanges;
    std::vector<int> stopped;
};

class SoundLibraryTest : public ::testing::Test {
protected:
    SoundLibraryTest() {
        setTraceSink([this](const std::string& line) { traces.push_back(line); });
        library.setOutput(output);
        library.registerSound("click", {1, 2, 3});
        library.registerSound("music", {4});
    }
    // The sink captures this, so it must not outlive the fixture.
    ~SoundLibraryTest() override { setTraceSink({}); }

    SoundLibrary library;
    std::shared_ptr<FakeOutput> output = std::make_shared<FakeOutput>();
    std::vector<std::string> traces;
};

TEST_F(SoundLibraryTest, PlayStartsAtVolumeTimesGroupVolumeTimesGlobalVolume) {
    struct Case {
        double volume, group, global;
        bool groupMuted, libraryMuted;
        double expected;
    } cases[] = {
        {1, 1, 1, false, false, 1},
        {0.5, 0.5, 1, false, false, 0.25},
        {0.5, 0.4, 0.5, false, false, 0.1},
        {1, 1, 0, false, false, 0},
        {1, 1, 1, true, false, 0},
        {1, 1, 1, false, true, 0},
    };
    for (const auto& c : cases) {
        // One library serves all cases, so every setting is written anew each time and none
        // carries over. The third case gives 0.5 * 0.4 * 0.5 = 0.1, and either mute forces 0
        // whatever the volumes are.
        library.setGroupVolume("Sound", c.group);
        library.setGroupMuted("Sound", c.groupMuted);
        library.setMuted(c.libraryMuted);
        library.setGlobalVolume(c.global);
        int channel = library.play("click", "Sound", c.volume, 2);
        ASSERT_GT(channel, 0);
        EXPECT_DOUBLE_EQ(output->volumes[channel], c.expected) << c.volume << " " << c.group << " " << c.global;
        EXPECT_EQ(output->loops[channel], 2);
    }
}

TEST_F(SoundLibraryTest, UnknownSoundIsTracedAndPlaysNothing) {
    EXPECT_EQ(library.play("missing", "Sound"), 0);
    EXPECT_TRUE(output->volumes.empty());
    EXPECT_EQ(traces, std::vector<std::string>{"Sound not found: missing"});
}

TEST_F(SoundLibraryTest, NothingPlaysWithoutOutputOrWhenTheOutputCannot) {
    output->refuse = true;
    EXPECT_EQ(library.play("click", "Sound"), 0);
    library.setOutput(nullptr);
    EXPECT_EQ(library.play("click", "Sound"), 0);
    library.setGroupVolume("Sound", 0.5);  // no output to update: must not crash
    // An output that refuses or is absent is not reported, unlike an unknown sound name.
    EXPECT_TRUE(traces.empty());
}

TEST_F(SoundLibraryTest, RegisteringAgainReplacesTheDataWhilePlayingChannelsKeepTheirs) {
    int first = library.play("click", "Sound");
    library.registerSound("click", {9});
    int second = library.play("click", "Sound");
    EXPECT_TRUE(library.hasSound("click"));
    // Registering again must supply a new buffer and not overwrite the old one, because the
    // channel already started still shares it.
    EXPECT_EQ(*output->data[first], (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(*output->data[second], (std::vector<uint8_t>{9}));
}

TEST_F(SoundLibraryTest, ChangesOfGroupsMuteAndGlobalVolumeReachPlayingChannels) {
    // The channel's own 0.5 has to be remembered, since each later change multiplies from it: 0.5
    // * 0.5 = 0.25 with the group, then * 0.5 = 0.125 with the global volume.
    int music = library.play("music", "Music", 0.5, -1);
    int sound = library.play("click", "Sound", 1);

    library.setGroupVolume("Music", 0.5);
    EXPECT_DOUBLE_EQ(output->volumes[music], 0.25);
    EXPECT_DOUBLE_EQ(output->volumes[sound], 1);

    library.setGroupMuted("Sound", true);
    EXPECT_DOUBLE_EQ(output->volumes[music], 0.25);
    EXPECT_DOUBLE_EQ(output->volumes[sound], 0);

    library.setGlobalVolume(0.5);
    EXPECT_DOUBLE_EQ(output->volumes[music], 0.125);

    library.setMuted(true);
    EXPECT_DOUBLE_EQ(output->volumes[music], 0);

    // Muting must not overwrite any stored volume, so the earlier products come back unchanged.
    library.setMuted(false);
    library.setGroupMuted("Sound", false);
    EXPECT_DOUBLE_EQ(output->volumes[music], 0.125);
    EXPECT_DOUBLE_EQ(output->volumes[sound], 0.5);
}

TEST_F(SoundLibraryTest, UnsetGroupsHaveFullVolumeAndAreNotMuted) {
    EXPECT_DOUBLE_EQ(library.groupVolume("Never"), 1);
    EXPECT_FALSE(library.groupMuted("Never"));
    // Mute and volume are kept apart: muting a group still leaves its volume at 1.
    library.setGroupMuted("Never", true);
    EXPECT_TRUE(library.groupMuted("Never"));
    EXPECT_DOUBLE_EQ(library.groupVolume("Never"), 1);
}

TEST_F(SoundLibraryTest, FinishedChannelsAreForgottenAndTheirIdsMayComeBack) {
    int once = library.play("click", "Sound");
    // Nothing notifies the library of the end. It has to ask playing() before it adjusts the
    // channel.
    output->finished.insert(once);
    library.setGroupVolume("Sound", 0.5);
    EXPECT_TRUE(output->volumeChanges.empty());

    // The output hands the finished channel's id to a sound of another group.
    output->nextId = once;
    ASSERT_EQ(library.play("music", "Music"), once);
    // If the library still listed the id under its old group, this would set the music to 0.2.
    library.setGroupVolume("Sound", 0.2);
    EXPECT_DOUBLE_EQ(output->volumes[once], 1);
    library.setGroupVolume("Music", 0.3);
    EXPECT_DOUBLE_EQ(output->volumes[once], 0.3);
}

TEST_F(SoundLibraryTest, StopChannelAndStopAllStopOnlyTheLibrarysChannels) {
    int a = library.play("click", "Sound");
    int b = library.play("music", "Music");
    int c = library.play("click", "Sound");
    library.stopChannel(b);
    // An id the library did not start is ignored and does not reach the output.
    library.stopChannel(999);
    EXPECT_EQ(output->stopped, std::vector<int>{b});
    library.stopAll();
    // b is not stopped a second time, and the remaining channels follow in the order in which they
    // were started.
    EXPECT_EQ(output->stopped, (std::vector<int>{b, a, c}));
    library.setGroupVolume("Sound", 0.5);
    EXPECT_TRUE(output->volumeChanges.empty());
}

TEST_F(SoundLibraryTest, ResetForgetsSoundsGroupsChannelsOutputMuteAndGlobalVolume) {
    library.play("click", "Sound");
    library.setGroupVolume("Sound", 0.5);
    library.setGroupMuted("Music", true);
    library.setMuted(true);
    library.setGlobalVolume(0.2);

    library.reset();

    EXPECT_FALSE(library.hasSound("click"));
    EXPECT_DOUBLE_EQ(library.groupVolume("Sound"), 1);
    EXPECT_FALSE(library.groupMuted("Music"));
    EXPECT_FALSE(library.muted());
    EXPECT_DOUBLE_EQ(library.globalVolume(), 1);
    // Registering the sound again rules out a missing sound as the cause, so the 0 below comes
    // from the dropped output. The one recorded volume is from the play before the reset.
    library.registerSound("click", {1});
    EXPECT_EQ(library.play("click", "Sound"), 0);
    EXPECT_EQ(output->volumes.size(), 1u);
}

TEST(SoundLibraryShared, IsOneInstance) {
    EXPECT_EQ(&SoundLibrary::shared(), &SoundLibrary::shared());
}

}  // namespace
}  // namespace platform
