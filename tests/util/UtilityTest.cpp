/*
 * Covers calling callbacks with too few or too many arguments, shuffling with a supplied
 * generator, copying byte arrays and opening links. Scripted random values make the shuffle
 * results exact, and the link tests read what the headless host recorded together with the
 * collected traces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Trace.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Utility.h"

namespace {

// Hands out the given values in order and counts the calls through the pointer, which must outlive
// the function. The index is not checked, so there must be at least as many values as calls.
std::function<double()> sequence(std::vector<double> values, int* calls) {
    return [values, calls]() mutable { return values[(*calls)++]; };
}

}  // namespace

TEST(Utility, ExecuteFillsMissingArgumentsWithNull) {
    std::string first;
    // Starts non-null so that the null filled in for the missing argument is visible.
    std::shared_ptr<int> second = std::make_shared<int>(1);
    std::function<void(std::string, std::shared_ptr<int>)> callback = [&](std::string a, std::shared_ptr<int> b) {
        first = a;
        second = b;
    };
    Utility::execute(callback, std::string("room"));
    EXPECT_EQ(first, "room");
    EXPECT_EQ(second, nullptr);
}

TEST(Utility, ExecuteDropsExtraArguments) {
    int calls = 0;
    Utility::execute([&] { ++calls; }, 1, std::string("two"));
    EXPECT_EQ(calls, 1);
}

TEST(Utility, ExecuteIgnoresAMissingCallback) {
    std::function<void(int)> none;
    // An empty std::function and a null function pointer are separate cases, and both have to be
    // skipped instead of called.
    void (*nonePointer)(int) = nullptr;
    EXPECT_NO_THROW(Utility::execute(none, 1));
    EXPECT_NO_THROW(Utility::execute(nonePointer, 1));
}

namespace {
int receivedByPointer = -1;
// Puts both arguments into one number: execute with only 4 fills b with 0, which gives 4 * 10 + 0
// = 40.
void takeTwo(int a, int b) { receivedByPointer = a * 10 + b; }
}  // namespace

TEST(Utility, ExecuteCallsFunctionPointersAndPlainLambdas) {
    Utility::execute(&takeTwo, 4);
    EXPECT_EQ(receivedByPointer, 40);
    int got = 0;
    Utility::execute([&got](int value) { got = value; }, 7, 8);
    EXPECT_EQ(got, 7);
}

TEST(Utility, ShuffleFollowsTheGeneratorsSwaps) {
    // The expected order follows from swapping position 0 with 1, 1 with 3, 2 with 3 and 3 with
    // itself: b a c d, then b d c a, then b d a c, which the last swap leaves as it is.
    int calls = 0;
    std::vector<std::string> shuffled =
        Utility::shuffle(std::vector<std::string>{"a", "b", "c", "d"}, sequence({0.2751, 0.9387, 0.8057, 0.8691}, &calls));
    EXPECT_EQ(shuffled, (std::vector<std::string>{"b", "d", "a", "c"}));
    EXPECT_EQ(calls, 4);
}

TEST(Utility, ShuffleLeavesTheInputUnchanged) {
    const std::vector<int> input{1, 2, 3};
    int calls = 0;
    Utility::shuffle(input, sequence({0.9, 0.9, 0.9}, &calls));
    EXPECT_EQ(input, (std::vector<int>{1, 2, 3}));
}

TEST(Utility, ShuffleOfEmptyAndSingleArraysCallsTheGeneratorOncePerElement) {
    int calls = 0;
    // The generator has no values here, so a single call would read past the end of its vector.
    EXPECT_TRUE(Utility::shuffle(std::vector<int>{}, sequence({}, &calls)).empty());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Utility::shuffle(std::vector<int>{7}, sequence({0.5}, &calls)), std::vector<int>{7});
    EXPECT_EQ(calls, 1);
}

TEST(Utility, ShuffleKeepsIndicesInRangeForAGeneratorAnsweringOne) {
    int calls = 0;
    // A generator answering 1.0 would scale to an index one past the end, so it has to be held to
    // the last one. Swapping 0 with 2, 1 with 2 and 2 with itself gives 3 2 1, then 3 1 2.
    auto shuffled = Utility::shuffle(std::vector<int>{1, 2, 3}, sequence({1.0, 1.0, 1.0}, &calls));
    EXPECT_EQ(shuffled, (std::vector<int>{3, 1, 2}));
}

TEST(Utility, ShuffleWithoutGeneratorKeepsTheElements) {
    std::vector<int> shuffled = Utility::shuffle(std::vector<int>{1, 2, 3, 4, 5});
    // The order is random without a generator, so sorting leaves only the elements themselves to
    // compare.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(Utility, CloneByteArrayCopiesBytesAndReadPosition) {
    ByteArray source(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7});
    source.setPosition(5);
    ByteArray copy = Utility::cloneByteArray(source);
    EXPECT_EQ(copy.bytes(), source.bytes());
    EXPECT_EQ(copy.position(), 5u);
    // Changing the copy must not reach the source, which shows that the bytes are not shared.
    copy.bytes()[0] = 9;
    EXPECT_EQ(source.bytes()[0], 1);
    EXPECT_EQ(source.position(), 5u);
}

// Gives the link tests a host that records opened links and a trace list that starts empty for
// each test.
class UtilityLinks : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override { platform::setTraceSink({}); }

    platform::headless::HeadlessPlatform headless;
    std::vector<std::string> traces;
};

TEST_F(UtilityLinks, OpenLinkOpensTheUrl) {
    Utility::openLink("https://example.org/game");
    EXPECT_EQ(headless.host().openedLinks, std::vector<std::string>{"https://example.org/game"});
}

TEST_F(UtilityLinks, EmptyLinkDoesNothingAndTracesNothing) {
    Utility::openLink("");
    // Both lists stay empty, so an empty address is not passed to the host and does not count as
    // an error either.
    EXPECT_TRUE(headless.host().openedLinks.empty());
    EXPECT_TRUE(traces.empty());
}

TEST_F(UtilityLinks, RefusedLinkIsTracedAndReturnsNormally) {
    // The host now turns links down; openLink has to report that as a trace line and not let an
    // exception reach the caller.
    headless.host().refuseLinks = true;
    EXPECT_NO_THROW(Utility::openLink("https://example.org/game"));
    EXPECT_EQ(traces, std::vector<std::string>{"Error occurred! Utility::openLink"});
}
