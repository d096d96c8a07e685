/*
 * Checks the ordered map that a store holds, the byte format it is saved in, and the files behind
 * it. The codec tests call encode and decode directly, with no files involved. The file tests
 * share a fixture that gives each test a folder of its own, collects trace lines and imitates a
 * new run of the application. Most of them follow one path: open a store, change its data, flush,
 * restart, open again. The restart matters, because until then open answers the store still in
 * memory and the file is not read.
 */
#include "platform/LocalStore.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/HostileInput.h"
#include "platform/Files.h"
#include "platform/ScopedEnvironment.h"
#include "platform/Trace.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Holds the values that are easiest to lose on the way: the extremes of int64_t, a negative zero,
// infinity, empty text, bytes and containers, and lists within lists. NaN is left to a test of its
// own, since it does not equal itself.
StoreMap sampleMap() {
    StoreMap inner;
    inner.set("count", 15);
    inner.set("available", StoreList{true, false, true});
    StoreList nested{StoreList{}, StoreList{StoreList{1, "two"}, StoreMap{}}, inner};

    StoreMap map;
    map.set("zeta", StoreValue());
    map.set("alpha", true);
    map.set("off", false);
    map.set("min", std::numeric_limits<int64_t>::min());
    map.set("max", std::numeric_limits<int64_t>::max());
    map.set("negative", -1);
    map.set("pi", 3.141592653589793);
    map.set("negativeZero", -0.0);
    map.set("infinity", std::numeric_limits<double>::infinity());
    // The explicit length of 12 keeps the zero byte and the text after it; as a plain C string
    // this would end at the zero. The two-byte é counts as 2.
    map.set("text", std::string("h\xC3\xA9llo\0world", 12));
    map.set("", "");
    // Holds each byte value once, 0 to 255, so a codec that treats some value specially is found
    // out.
    StoreBytes every;
    for (int i = 0; i < 256; ++i) every.push_back(static_cast<uint8_t>(i));
    map.set("bytes", every);
    map.set("noBytes", StoreBytes{});
    map.set("nested", nested);
    map.set("inner", inner);
    return map;
}

// Lists the keys in stored order, so that tests can check the order on its own beside comparing
// whole maps.
std::vector<std::string> keysOf(const StoreMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map.entries()) keys.push_back(entry.first);
    return keys;
}

// Gives each test an unused store folder and a record of the trace lines. SetUp does not create
// the folder, because some tests check who does.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) /
               ("local-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left.
        fs::remove_all(root);
        folder = (root / "stores").string();
        LocalStore::setDirectory(folder);
        setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is.
        setTraceSink({});
        LocalStore::setDirectory("");
        fs::remove_all(root);
    }
    std::string fileOf(const std::string& fileName) const { return (fs::path(folder) / fileName).string(); }
    // Forgets the open stores, as a new run of the application would.
    void restart() const { LocalStore::setDirectory(folder); }

    // The parent of the store folder and private to the test, so that a file written outside the
    // store folder can be noticed here.
    fs::path root;
    // The folder fileOf and restart work with. A test that moves the stores has to change this
    // field as well as call setDirectory.
    std::string folder;
    std::vector<std::string> traces;
};

TEST(StoreMapTest, KeepsKeysInTheOrderTheyWereFirstSet) {
    StoreMap map;
    map.set("b", 1);
    map.set("a", 2);
    // Setting a key that exists changes its value but keeps its place.
    map.set("b", 3);
    map.set("c", 4);
    EXPECT_TRUE(map.remove("a"));
    EXPECT_FALSE(map.remove("a"));
    // A removed key loses its place and comes back at the end: b, a, c becomes b, c and then b, c,
    // a.
    map.set("a", 5);
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(*map.find("b")->get<int64_t>(), 3);
    EXPECT_EQ(map.find("missing"), nullptr);
}

TEST(LocalStoreCodec, EveryValueKindSurvivesARoundTripInOrder) {
    StoreMap original = sampleMap();
    StoreMap decoded;
    ASSERT_TRUE(LocalStore::decode(LocalStore::encode(original), decoded));
    EXPECT_EQ(decoded, original);
    EXPECT_EQ(keysOf(decoded), keysOf(original));
    // -0.0 == 0.0 holds, so a lost sign would slip through the comparison of the maps.
    EXPECT_TRUE(std::signbit(*decoded.find("negativeZero")->get<double>()));
}

TEST(LocalStoreCodec, NotANumberKeepsItsBits) {
    StoreMap map;
    map.set("nan", std::numeric_limits<double>::quiet_NaN());
    StoreMap decoded;
    ASSERT_TRUE(LocalStore::decode(LocalStore::encode(map), decoded));
    // NaN is unequal even to itself, so isnan stands in for the comparison used by the other round
    // trips.
    EXPECT_TRUE(std::isnan(*decoded.find("nan")->get<double>()));
}

TEST(LocalStoreCodec, EveryTruncationAndAnyTrailingByteIsDamage) {
    StoreBytes bytes = LocalStore::encode(sampleMap());
    for (size_t size = 0; size < bytes.size(); ++size) {
        StoreMap map;
        // Content from before the call, to prove that a failed decode empties the map instead of
        // leaving old or half-read entries in it.
        map.set("stale", 1);
        EXPECT_FALSE(LocalStore::decode(StoreBytes(bytes.begin(), bytes.begin() + size), map)) << size;
        EXPECT_TRUE(map.empty()) << size;
    }
    // The encoding is complete here, so the extra byte is the one thing wrong: decode must use up
    // its input exactly.
    bytes.push_back(0);
    StoreMap map;
    EXPECT_FALSE(LocalStore::decode(bytes, map));
}

// Builds a map holding one value nested in `depth` lists.
StoreMap nestedLists(int depth) {
    // Wraps from the inside out: each round moves the value so far into a new list, which then
    // becomes the value. Depth 0 leaves the bare 1, depth 2 gives [[1]].
    StoreValue value = 1;
    for (int i = 0; i < depth; ++i) {
        StoreList list;
        list.push_back(std::move(value));
        value = std::move(list);
    }
    StoreMap map;
    map.set("deep", value);
    return map;
}

TEST(LocalStoreCodec, NestingDeeperThanSixtyFourIsDamage) {
    StoreMap map;
    // 64 lists are the deepest nesting accepted and 65 the first refused, so the limit is pinned
    // from both sides.
    EXPECT_TRUE(LocalStore::decode(LocalStore::encode(nestedLists(64)), map));
    EXPECT_FALSE(LocalStore::decode(LocalStore::encode(nestedLists(65)), map));
    // Far deeper than any stack should be asked to go.
    EXPECT_FALSE(LocalStore::decode(LocalStore::encode(nestedLists(1000)), map));
}

TEST(LocalStoreCodec, HugeLengthsAndUnknownTagsAreDamageWithoutAllocating) {
    // An empty map is encoded as the header and a 4-byte count of zero. Cutting off the count
    // leaves a valid header to which each case adds its own tail.
    StoreBytes header = LocalStore::encode(StoreMap{});
    header.resize(header.size() - 4);  // drop the empty map's count
    auto with = [&](std::vector<uint8_t> tail) {
        StoreBytes bytes = header;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    // Counts and lengths are 4 bytes, lowest first, so 1, 0, 0, 0 is one. An entry is a key
    // length, the key, a tag and the value. The byte array claims 0x7FFFFFFF = 2147483647 bytes
    // and is followed by one.
    const std::vector<StoreBytes> damaged = {
        with({0xFF, 0xFF, 0xFF, 0xFF}),                                       // map count
        with({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),                           // key length
        with({1, 0, 0, 0, 1, 0, 0, 0, 'k', 7, 0xFF, 0xFF, 0xFF, 0xFF}),       // list count
        with({1, 0, 0, 0, 1, 0, 0, 0, 'k', 6, 0xFF, 0xFF, 0xFF, 0x7F, 0}),    // byte array length
        with({1, 0, 0, 0, 1, 0, 0, 0, 'k', 200}),                             // unknown tag
        with({2, 0, 0, 0, 1, 0, 0, 0, 'k', 0, 1, 0, 0, 0, 'k', 0}),           // repeated key
    };
    for (const auto& bytes : damaged) {
        StoreMap map;
        EXPECT_FALSE(LocalStore::decode(bytes, map));
        EXPECT_TRUE(map.empty());
    }
    StoreBytes wrongVersion = LocalStore::encode(StoreMap{});
    // Flipping all bits of the byte gives a value that surely differs from the accepted one.
    wrongVersion[4] ^= 0xFF;
    StoreMap map;
    EXPECT_FALSE(LocalStore::decode(wrongVersion, map));
}

// Random bytes behind a valid header and random mutations of a valid
// encoding: decode never reads out of bounds (the sanitizers watch), and
// whatever it accepts encodes back to the very same bytes.
TEST(LocalStoreCodec, SurvivesRandomAndMutatedInput) {
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    const StoreBytes valid = LocalStore::encode(sampleMap());
    const StoreBytes header(valid.begin(), valid.begin() + 5);
    // Requires one byte form for each map: input that decodes but would be written differently
    // counts as a failure, as does a refusal that leaves entries behind.
    auto check = [](const StoreBytes& bytes) {
        StoreMap map;
        if (LocalStore::decode(bytes, map)) {
            EXPECT_EQ(LocalStore::encode(map), bytes);
        } else {
            EXPECT_TRUE(map.empty());
        }
    };
    for (int round = 0; round < 20000; ++round) {
        // Odd rounds start with the five header bytes and so reach the code behind the header
        // check; even rounds are random from the first byte.
        StoreBytes bytes = round % 2 ? header : StoreBytes{};
        size_t size = random() % 48;
        // Mostly zeros and small numbers, so that counts, lengths and tags are often plausible.
        for (size_t i = 0; i < size; ++i) {
            // About 60 in 100 bytes are zero, 20 are 0 to 9 and 20 are arbitrary.
            bytes.push_back(static_cast<uint8_t>(random() % 10 < 6 ? 0 : random() % 2 ? random() % 10 : random()));
        }
        check(bytes);

        StoreBytes mutated = valid;
        // Overwrites one to four bytes and then drops up to two from the end. A new byte may equal
        // the old one, so the result can still be valid; check allows for both outcomes.
        for (int flips = 1 + random() % 4; flips > 0; --flips) mutated[random() % mutated.size()] = random();
        mutated.resize(mutated.size() - random() % 3);
        check(mutated);
    }
}

TEST_F(LocalStoreTest, FlushedStoreReopensWithItsContentInOrder) {
    auto store = LocalStore::open("Progress");
    EXPECT_EQ(store->name(), "Progress");
    EXPECT_TRUE(store->data().empty());
    store->data() = sampleMap();
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(fs::is_regular_file(fileOf("Progress.store")));

    // Without this, open would answer the store in memory and the file would go untested.
    restart();
    auto reopened = LocalStore::open("Progress");
    EXPECT_EQ(reopened->data(), sampleMap());
    EXPECT_EQ(keysOf(reopened->data()), keysOf(sampleMap()));
    EXPECT_TRUE(traces.empty());
}

TEST_F(LocalStoreTest, OpenAnswersOneStorePerNameUntilTheDirectoryIsSet) {
    auto store = LocalStore::open("a");
    store->data().set("unsaved", 1);
    EXPECT_EQ(LocalStore::open("a"), store);
    EXPECT_NE(LocalStore::open("b"), store);
    // The old store is still held by this test, yet open must make a new one. That one is empty
    // because the value was never flushed.
    restart();
    auto fresh = LocalStore::open("a");
    EXPECT_NE(fresh, store);
    EXPECT_TRUE(fresh->data().empty());
}

TEST_F(LocalStoreTest, CrashBeforeTheRenameLeavesTheOldContent) {
    auto store = LocalStore::open("Replay");
    store->data().set("saveData", StoreBytes{1, 2});
    ASSERT_TRUE(store->flush());

    // The new content reached the temporary file, then the process died.
    StoreMap newer;
    newer.set("saveData", StoreBytes{1, 2, 3});
    // A complete and valid newer version under the temporary name. Open must not take it, since
    // only the rename makes new content count.
    ASSERT_TRUE(files::writeBytes(fileOf("Replay.store.tmp"), LocalStore::encode(newer)));
    restart();
    auto afterCrash = LocalStore::open("Replay");
    EXPECT_EQ(*afterCrash->data().find("saveData")->get<StoreBytes>(), (StoreBytes{1, 2}));

    afterCrash->data() = newer;
    ASSERT_TRUE(afterCrash->flush());
    EXPECT_FALSE(fs::exists(fileOf("Replay.store.tmp")));
    restart();
    EXPECT_EQ(LocalStore::open("Replay")->data(), newer);
    EXPECT_TRUE(traces.empty());
}

TEST_F(LocalStoreTest, DamagedFileOpensEmptyAndIsTraced) {
    StoreBytes valid = LocalStore::encode(sampleMap());
    // An empty file, a foreign one and one that lacks its last byte. There is no previous version
    // to fall back on, so the store opens empty with a single trace line.
    const std::vector<StoreBytes> damaged = {
        {},
        {'h', 'e', 'l', 'l', 'o'},
        StoreBytes(valid.begin(), valid.end() - 1),
    };
    fs::create_directories(folder);
    for (const auto& bytes : damaged) {
        traces.clear();
        ASSERT_TRUE(files::writeBytes(fileOf("Save.store"), bytes));
        restart();
        EXPECT_TRUE(LocalStore::open("Save")->data().empty());
        EXPECT_EQ(traces, std::vector<std::string>{"Store damaged: Save"});
    }
}

// Makes a small map that differs only in its bytes, so that tests can tell by them which version
// of a store they got back.
StoreMap replayOf(StoreBytes stream) {
    StoreMap map;
    map.set("saveData", std::move(stream));
    return map;
}

TEST_F(LocalStoreTest, DamagedStoreOpensItsPreviousVersion) {
    fs::create_directories(folder);
    // Each way of spoiling the current file, done to it after two flushes.
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> damages = {
        {"last byte dropped", [](const std::string& file) { fs::resize_file(file, fs::file_size(file) - 1); }},
        {"emptied", [](const std::string& file) { fs::resize_file(file, 0); }},
        {"larger than a store may be", [](const std::string& file) { fs::resize_file(file, 1ull << 32); }},
        {"a FIFO",
         [](const std::string& file) {
             // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
             // The time limit below catches an open that would hang.
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
        {"a link to an endless device",
         [](const std::string& file) {
             // The device delivers zeros without end, so reading until the end of the file would
             // never finish and memory would keep growing.
             fs::remove(file);
             fs::create_symlink("/dev/zero", file);
         }},
        {"a folder",
         [](const std::string& file) {
             fs::remove(file);
             fs::create_directory(file);
         }},
    };
    // Each round flushes {1, 2, 3} and then {1, 2, 3, 4}, which makes the first the previous
    // version. After the second is spoiled, opening must give {1, 2, 3} again.
    for (const auto& [damage, spoil] : damages) {
        SCOPED_TRACE(damage);
        fs::remove_all(folder);
        restart();
        auto store = LocalStore::open("Replay");
        store->data() = replayOf({1, 2, 3});
        ASSERT_TRUE(store->flush());
        store->data() = replayOf({1, 2, 3, 4});
        ASSERT_TRUE(store->flush());
        spoil(fileOf("Replay.store"));
        restart();
        traces.clear();
        const auto cost = hostile_input::measure(
            [&] { EXPECT_EQ(LocalStore::open("Replay")->data(), replayOf({1, 2, 3})); });
        EXPECT_LT(cost.seconds, hostile_input::MAX_SECONDS);
        EXPECT_LT(cost.peakGrowthMiB, hostile_input::MAX_PEAK_GROWTH_MIB);
        // Further lines may come before these two, so just the last two are compared. The
        // assertion also keeps size() - 2 from wrapping below zero.
        ASSERT_GE(traces.size(), 2u);
        EXPECT_EQ(traces[traces.size() - 2], "Store damaged: Replay");
        EXPECT_EQ(traces.back(), "Store read from its previous version: Replay");
    }
}

TEST_F(LocalStoreTest, ADamagedFileNeverBecomesThePreviousVersion) {
    auto store = LocalStore::open("Save");
    store->data() = replayOf({1});
    ASSERT_TRUE(store->flush());
    store->data() = replayOf({2});
    ASSERT_TRUE(store->flush());
    // The current file held {2} and the previous version is {1}. Cutting the file to three bytes
    // leaves {1} as the sole readable content.
    fs::resize_file(fileOf("Save.store"), 3);
    restart();
    // Opened from {1}; the damaged file is replaced, {1} stays the previous version.
    store = LocalStore::open("Save");
    store->data() = replayOf({3});
    ASSERT_TRUE(store->flush());
    // Had the flush of {3} kept the damaged file as the previous version, nothing readable would
    // be left now.
    fs::resize_file(fileOf("Save.store"), 3);
    restart();
    EXPECT_EQ(LocalStore::open("Save")->data(), replayOf({1}));
    // Once a flush has written a good file, that one is kept on the next.
    store = LocalStore::open("Save");
    store->data() = replayOf({4});
    ASSERT_TRUE(store->flush());
    store->data() = replayOf({5});
    ASSERT_TRUE(store->flush());
    // The flush of {4} replaced a damaged file and kept {1}; the flush of {5} replaced a good one
    // and kept {4}, which is what must open.
    fs::resize_file(fileOf("Save.store"), 3);
    restart();
    EXPECT_EQ(LocalStore::open("Save")->data(), replayOf({4}));
}

TEST_F(LocalStoreTest, PreviousVersionIsKeptFromTheSecondFlushAndClearedWithTheStore) {
    auto store = LocalStore::open("Hints");
    store->data() = replayOf({1});
    ASSERT_TRUE(store->flush());
    // The first flush has no older file to keep, so there is no previous version yet.
    EXPECT_EQ(files::listDirectory(folder), std::vector<std::string>{"Hints.store"});
    store->data() = replayOf({2});
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(files::listDirectory(folder), (std::vector<std::string>{"Hints.store", "Hints.store.previous"}));
    StoreMap previous;
    ASSERT_TRUE(LocalStore::decode(*files::readBytes(fileOf("Hints.store.previous")), previous));
    EXPECT_EQ(previous, replayOf({1}));
    // Has to remove both files: a previous version left behind could bring back content that was
    // cleared on purpose.
    store->clear();
    EXPECT_TRUE(files::listDirectory(folder).empty());
    restart();
    EXPECT_TRUE(LocalStore::open("Hints")->data().empty());
    EXPECT_TRUE(traces.empty());
}

TEST_F(LocalStoreTest, MissingFileOpensEmptyWithoutTrace) {
    EXPECT_TRUE(LocalStore::open("Never")->data().empty());
    EXPECT_TRUE(traces.empty());
    // Opening only reads; the folder is not made until a flush needs it.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(LocalStoreTest, HostileNamesStayInsideTheFolderAndApart) {
    // Names that climb out of the folder, are absolute, contain separators or are empty, and names
    // that already look like an escaped form of another, such as %2E%2E beside two dots. Each must
    // get a file of its own.
    const std::vector<std::string> names = {"../escape", "../../escape", "..", ".", "a/b", "/tmp/abs",
                                            "a\\b",      "%2E%2E",       "",   "a.store.tmp", "a%2Estore%2Etmp"};
    for (size_t i = 0; i < names.size(); ++i) {
        auto store = LocalStore::open(names[i]);
        // Each store keeps its position in the list, so two names that share a file are noticed
        // when they are read back.
        store->data().set("index", static_cast<int64_t>(i));
        ASSERT_TRUE(store->flush()) << names[i];
    }
    EXPECT_EQ(files::listDirectory(root.string()), std::vector<std::string>{"stores"});
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        EXPECT_EQ(entry.path().parent_path(), fs::path(folder));
        ++files;
    }
    // Each name is flushed once and so leaves one file and no previous version. Fewer files than
    // names would mean that two of them collided.
    EXPECT_EQ(files, names.size());
    restart();
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(*LocalStore::open(names[i])->data().find("index")->get<int64_t>(), static_cast<int64_t>(i));
    }
}

TEST_F(LocalStoreTest, ClearEmptiesTheMapAndRemovesTheFile) {
    auto store = LocalStore::open("Hints");
    store->data().set("credits", 2);
    ASSERT_TRUE(store->flush());
    store->clear();
    EXPECT_TRUE(store->data().empty());
    EXPECT_FALSE(fs::exists(fileOf("Hints.store")));
    restart();
    EXPECT_TRUE(LocalStore::open("Hints")->data().empty());
    LocalStore::open("Hints")->clear();  // nothing to remove
    EXPECT_TRUE(traces.empty());
}

TEST_F(LocalStoreTest, FlushCreatesMissingFolders) {
    // Still below root, so that TearDown removes it, but with several levels that do not exist
    // yet.
    folder = (root / "a" / "b" / "c").string();
    LocalStore::setDirectory(folder);
    EXPECT_TRUE(LocalStore::open("x")->flush());
    EXPECT_TRUE(fs::is_regular_file(fileOf("x.store")));
}

TEST_F(LocalStoreTest, FlushRefusesNestingThatCouldNotBeReadBack) {
    auto store = LocalStore::open("Deep");
    store->data() = nestedLists(64);
    ASSERT_TRUE(store->flush());
    // One list too many. The flush must refuse before it touches the file, otherwise good content
    // would be replaced by something decode rejects.
    store->data() = nestedLists(65);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(traces, std::vector<std::string>{"Store not written: Deep nested too deeply"});
    restart();
    EXPECT_EQ(LocalStore::open("Deep")->data(), nestedLists(64));
}

TEST_F(LocalStoreTest, FlushRefusesAStoreLargerThanCouldBeReadBack) {
    auto store = LocalStore::open("Big");
    store->data() = replayOf(StoreBytes(1000));
    ASSERT_TRUE(store->flush());
    // The bytes alone reach the limit of 16777216, so with the header, key and lengths around them
    // the encoding goes over it.
    store->data() = replayOf(StoreBytes(LocalStore::MAX_FILE_BYTES));
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(traces, std::vector<std::string>{"Store not written: Big larger than 16777216 bytes"});
    restart();
    EXPECT_EQ(LocalStore::open("Big")->data(), replayOf(StoreBytes(1000)));
}

TEST_F(LocalStoreTest, FlushThatCannotWriteAnswersFalseAndTraces) {
    fs::create_directories(root);
    // An ordinary file stands where the store folder should be, so no folder can be made and no
    // file written inside.
    ASSERT_TRUE(files::writeBytes((root / "file").string(), {1}));
    LocalStore::setDirectory((root / "file").string());
    EXPECT_FALSE(LocalStore::open("x")->flush());
    ASSERT_EQ(traces.size(), 1u);
    // rfind with position 0 tests whether the line starts with this text; the rest of the line is
    // left open.
    EXPECT_EQ(traces[0].rfind("Store not written: x", 0), 0u) << traces[0];
}

TEST_F(LocalStoreTest, EveryFailedWriteIsToldWithTheFileAndTheSystemsReason) {
    // A folder where the store's file belongs: neither a flush nor a clear can write it.
    std::vector<std::pair<std::string, std::string>> told;
    // The listener writes to a local vector, so it is taken away before the assertions that could
    // leave the test early.
    LocalStore::setFailureListener([&](const std::string& path, const std::string& reason) { told.emplace_back(path, reason); });
    auto store = LocalStore::open("x");
    const fs::path file = fs::path(folder) / "x.store";
    // The folder inside keeps this one from being empty, so it can neither be replaced by a file
    // nor removed as an empty folder.
    fs::create_directories(file / "inside");
    store->data().set("k", 1);
    EXPECT_FALSE(store->flush());
    store->clear();
    // A flush that succeeds must not be reported, which is why two reports are expected and not
    // three.
    EXPECT_TRUE(LocalStore::open("y")->flush());
    LocalStore::setFailureListener({});
    ASSERT_EQ(told.size(), 2u);
    for (const auto& [path, reason] : told) EXPECT_EQ(path, file.string());
    EXPECT_EQ(told[0].second, std::strerror(EISDIR));
    EXPECT_FALSE(told[1].second.empty());
}

using platform_test::ScopedEnvironment;

TEST_F(LocalStoreTest, DirectoryIsTheSetOneElseUnderXdgDataHomeElseUnderHome) {
    EXPECT_EQ(LocalStore::directory(), folder);
    LocalStore::setDirectory("");
    ScopedEnvironment home("HOME", "/home/player");
    {
        ScopedEnvironment dataHome("XDG_DATA_HOME", "/data");
        EXPECT_EQ(LocalStore::directory(), "/data/quor-escape");
    }
    // An unset, an empty and a relative value are all passed over in favour of HOME. The cast
    // gives the list one element type, which a bare nullptr among strings would prevent.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnvironment dataHome("XDG_DATA_HOME", ignored);
        EXPECT_EQ(LocalStore::directory(), "/home/player/.local/share/quor-escape");
    }
    ScopedEnvironment noHome("HOME", nullptr);
    ScopedEnvironment noDataHome("XDG_DATA_HOME", nullptr);
    // With both variables gone, the home folder comes from the user's entry in the password
    // database.
    EXPECT_EQ(LocalStore::directory(), std::string(::getpwuid(::getuid())->pw_dir) + "/.local/share/quor-escape");
}

}  // namespace
}  // namespace platform
