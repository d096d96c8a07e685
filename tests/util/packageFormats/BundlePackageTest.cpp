/*
 * Runs BundlePackage against real image files: a test writes pictures into a temporary folder,
 * loads it and turns the headless main loop until COMPLETE or LOAD_FAILED arrives. The outcome is
 * read from the bitmaps the package makes, from the captured trace lines and from the static
 * Publisher state, which holds the cached bundles by folder path and a registry of picture classes
 * shared by all bundles. The fixture does not reset that state, so folders and loadable pictures
 * carry names specific to their test. Load events come only while frames run, so a test must turn
 * the loop before it looks at a result.
 */
#include "util/packageFormats/BundlePackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/ContentTestSupport.h"
#include "platform/ImageCodec.h"
#include "platform/Trace.h"
#include "util/Platform.h"

namespace {

namespace fs = std::filesystem;

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
// calling test goes on.
void writeImage(const fs::path& path, int width, int height, uint32_t argb) {
    ASSERT_TRUE(platform::writePng(platform::BitmapData(width, height, true, argb), path.string()));
}

class BundlePackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart. The path is also the key of the
        // bundle cache, so a test does not hit a bundle cached by another one.
        folder_ = fs::temp_directory_path() / ("bundle-test-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Pictures left behind by an aborted run would otherwise be loaded along with the test's
        // own.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        platform::setTraceSink([this](const std::string& line) { traces_.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture is destroyed.
        platform::setTraceSink({});
        fs::remove_all(folder_);
    }

    // Loads a folder (the test's own by default) with a new package and counts its "complete" events.
    std::shared_ptr<BundlePackage> startLoad(int& completes, const fs::path& folder = {}) {
        // The listener added below refers to the caller's counter, which must therefore live as
        // long as this package can still dispatch COMPLETE.
        auto package = std::make_shared<BundlePackage>();
        package->addEventListener(platform::Event::COMPLETE, [&completes](platform::Event&) { ++completes; });
        package->load(folder.empty() ? path() : folder.string());
        // No frame has run yet, so a caller can still check that nothing completed inside load.
        return package;
    }

    // A package of a folder (the test's own by default), loaded.
    std::shared_ptr<BundlePackage> loaded(const fs::path& folder = {}) {
        // The package outlives this counter although its listener refers to it. That works because
        // COMPLETE has come before the return; a caller must not load the returned package a
        // second time.
        int completes = 0;
        auto package = startLoad(completes, folder);
        // EXPECT, because the ASSERT macros do not compile in a function that returns a value.
        EXPECT_TRUE(content_test::runFramesUntil(headless_, [&] { return completes == 1; }));
        return package;
    }

    // A second bundle folder, beside the test's own, holding one blue 1x1 image.
    fs::path otherBundleWith(const std::string& fileName) {
        // Lies inside folder_, so TearDown removes it as well.
        const fs::path other = folder_ / "other";
        fs::create_directories(other);
        writeImage(other / fileName, 1, 1, 0xFF0000FF);
        return other;
    }

    // The same string is passed to load, used as the key in domainRepository and expected in the
    // trace lines.
    std::string path() const { return folder_.string(); }

    // Supplies the main loop that the tests turn by hand.
    platform::headless::HeadlessPlatform headless_;
    fs::path folder_;
    std::vector<std::string> traces_;
};

}  // namespace

TEST_F(BundlePackageTest, CompleteArrivesOnTheMainLoopAfterLoadReturns) {
    writeImage(folder_ / "BundleTestA_door.png", 3, 2, 0xFF00FF00);
    int completes = 0;
    auto package = startLoad(completes);
    // The picture may be read by now or not, but the event has to wait for a frame.
    EXPECT_EQ(completes, 0);
    ASSERT_TRUE(content_test::runFramesUntil(headless_, [&] { return completes == 1; }));
    EXPECT_EQ(Publisher::domainRepository.count(path()), 1u);
    EXPECT_EQ(Publisher::domainAssets, &Publisher::applicationDomain());
    EXPECT_NE(std::find(traces_.begin(), traces_.end(), "Loaded " + path()), traces_.end());
    auto bitmap = package->createBitmap(std::string("BundleTestA_door"));
    ASSERT_TRUE(bitmap->bitmapData());
    EXPECT_EQ(bitmap->bitmapData()->width(), 3);
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(0, 0), 0xFF00FF00u);
}

TEST_F(BundlePackageTest, ASecondPackageOfThePathReadsNothingAndCompletesOnTheNextTurn) {
    writeImage(folder_ / "BundleTestB_key.png", 2, 2, 0xFFFF0000);
    // The returned package is dropped at once without dispose, and its bundle stays cached all the
    // same: only dispose gives a bundle up.
    loaded();
    fs::remove_all(folder_);  // a cache hit must not read the folder again
    int completes = 0;
    auto second = startLoad(completes);
    EXPECT_EQ(completes, 0);
    // A single frame is enough, as a cache hit has no folder read to wait for.
    headless_.runFrame();
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(second->loader());
    EXPECT_TRUE(second->createBitmap(std::string("BundleTestB_key"))->bitmapData());
}

TEST_F(BundlePackageTest, EachBitmapGetsItsOwnCopyOfThePicture) {
    writeImage(folder_ / "BundleTestC_lamp.png", 2, 2, 0xFF0000FF);
    auto package = loaded();
    auto first = package->createBitmap(std::string("BundleTestC_lamp"));
    auto second = package->createBitmap(std::string("BundleTestC_lamp"));
    // Compares the pointers: drawing into one bitmap's data must not show in the other.
    EXPECT_NE(first->bitmapData(), second->bitmapData());
}

TEST_F(BundlePackageTest, DisposeOfTheLastHolderForgetsTheCacheAndTheImagesButNotTheBitmapsMadeFromThem) {
    writeImage(folder_ / "BundleTestD_chest.png", 2, 2, 0xFF123456);
    auto package = loaded();
    // Made before the dispose, so that its own copy of the pixels can be checked afterwards.
    auto shown = package->createBitmap(std::string("BundleTestD_chest"));
    package->dispose();
    EXPECT_FALSE(package->loader());
    // The package was the only holder, so its dispose removes the cache entry, not just its own
    // loader.
    EXPECT_EQ(Publisher::domainRepository.count(path()), 0u);
    EXPECT_FALSE(package->holds(std::string("BundleTestD_chest")));
    EXPECT_EQ(shown->bitmapData()->getPixel32(1, 1), 0xFF123456u);
    // A later load reads the folder again.
    writeImage(folder_ / "BundleTestD_chest.png", 2, 2, 0xFF654321);
    // The new colour tells a fresh read from a remembered picture: a stale cache entry or
    // registered class would still give 0xFF123456.
    auto again = loaded();
    EXPECT_EQ(again->createBitmap(std::string("BundleTestD_chest"))->bitmapData()->getPixel32(1, 1), 0xFF654321u);
}

TEST_F(BundlePackageTest, ABundleStaysWhileAnotherPackageHoldsIt) {
    writeImage(folder_ / "BundleTestD_key.png", 1, 1, 0xFF00FF00);
    auto first = loaded();
    auto second = loaded();
    first->dispose();
    // The count of a map key is 0 or 1, so this says that the entry exists, not how many packages
    // hold it.
    EXPECT_EQ(Publisher::domainRepository.count(path()), 1u);
    EXPECT_TRUE(second->createBitmap(std::string("BundleTestD_key"))->bitmapData());
    second->dispose();
    EXPECT_EQ(Publisher::domainRepository.count(path()), 0u);
}

TEST_F(BundlePackageTest, AClassThatAnotherCachedBundleDefinesStaysRegistered) {
    writeImage(folder_ / "BundleTestD_shared.png", 1, 1, 0xFF0000FF);
    // The same file name in two folders gives both bundles the same class name in the one shared
    // registry. Disposing of the first must not take that class away from the second.
    const fs::path other = otherBundleWith("BundleTestD_shared.png");
    auto package = loaded();
    auto otherPackage = loaded(other);
    package->dispose();
    EXPECT_TRUE(otherPackage->holds(std::string("BundleTestD_shared")));
}

TEST_F(BundlePackageTest, DisposeOnTheAppStorePlatformKeepsTheBundle) {
    writeImage(folder_ / "BundleTestE_x.png", 1, 1, 0xFF000000);
    auto package = loaded();
    // Set only after the load, so that just the dispose runs under this platform.
    Platform::init(Platform::APP_STORE);
    package->dispose();
    EXPECT_TRUE(package->loader());
    // The platform is process-wide: left at APP_STORE, it would keep dispose from releasing
    // bundles in later tests. The check above is an EXPECT so that a failure still reaches this
    // line.
    Platform::resetForTests();
}

TEST_F(BundlePackageTest, PngIsFoundBeforeJpg) {
    // The decoder reads the bytes, not the file name, so PNG bytes serve as the ".jpg" file.
    writeImage(folder_ / "BundleTestF_both.png", 1, 1, 0xFFFF0000);
    writeImage(folder_ / "BundleTestF_both.jpg", 1, 1, 0xFF0000FF);
    writeImage(folder_ / "BundleTestF_only.jpg", 1, 1, 0xFF00FF00);
    auto package = loaded();
    // Red is the .png and blue the .jpg, so the colour shows which of the two files was taken.
    EXPECT_EQ(package->createBitmap(std::string("BundleTestF_both"))->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(package->createBitmap(std::string("BundleTestF_only"))->bitmapData()->getPixel32(0, 0), 0xFF00FF00u);
}

TEST_F(BundlePackageTest, ANumberIdIsLookedUpAsText) {
    writeImage(folder_ / "7.png", 1, 1, 0xFF000000);
    auto package = loaded();
    // The id 7 becomes the text "7" and so finds 7.png.
    EXPECT_TRUE(package->createBitmap(7)->bitmapData());
}

TEST_F(BundlePackageTest, AnUnknownAssetGivesABitmapWithoutImageDataAndIsNotHeld) {
    writeImage(folder_ / "BundleTestG_x.png", 1, 1, 0xFF000000);
    writeImage(folder_ / "BundleTestG_y.jpg", 1, 1, 0xFF000000);
    auto package = loaded();
    auto bitmap = package->createBitmap(std::string("BundleTestG_missing"));
    // The bitmap itself exists even for an unknown id; a caller detects the missing picture by its
    // null bitmapData.
    ASSERT_TRUE(bitmap);
    EXPECT_FALSE(bitmap->bitmapData());
    EXPECT_FALSE(package->holds(std::string("BundleTestG_missing")));
    EXPECT_TRUE(package->holds(std::string("BundleTestG_x")));
    EXPECT_TRUE(package->holds(std::string("BundleTestG_y")));
}

TEST_F(BundlePackageTest, AFailedBundleIsTracedReportsTheFailureNeverCompletesAndIsNotCached) {
    // One way to spoil a bundle: prepare receives the existing, empty folder and leaves it in a
    // state that must fail to load.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> prepare;
    };
    const std::vector<Case> cases = {
        {"missing folder", [](const fs::path& folder) { fs::remove_all(folder); }},
        {"image that does not decode",
         [](const fs::path& folder) {
             std::FILE* file = std::fopen((folder / "broken.png").c_str(), "wb");
             std::fputs("not an image", file);
             std::fclose(file);
         }},
        // Five small files that declare 128 MiB of pixels each: refused
        // before any is decoded, as their sum passes the bundle's budget.
        {"pictures declaring more than the budget",
         [](const fs::path& folder) {
             const uint8_t header[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x10, 0x00,
                                       0x20, 0x00, 0x01, 0x01, 0x11, 0x00};  // 8192 x 4096
             for (int k = 1; k <= 5; ++k) {
                 std::FILE* file = std::fopen((folder / ("huge" + std::to_string(k) + ".jpg")).c_str(), "wb");
                 std::fwrite(header, 1, sizeof header, file);
                 std::fclose(file);
             }
             // Guards the case itself: 5 x 8192 x 4096 x 4 is 671,088,640 bytes. Were the budget
             // raised to that or more, the files would no longer exceed it, and this line would
             // tell.
             EXPECT_GT(5 * (8192ull * 4096 * 4), BundlePackage::MAX_DECODED_BYTES);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The end of each round removes the folder, so the next one has to create it again.
        fs::create_directories(folder_);
        c.prepare(folder_);
        // Drops the lines of the previous case, so that front() below is the first line of this
        // one.
        traces_.clear();
        int completes = 0;
        int failures = 0;
        auto package = std::make_shared<BundlePackage>();
        package->addEventListener(platform::Event::COMPLETE, [&completes](platform::Event&) { ++completes; });
        package->addEventListener(IPackage::LOAD_FAILED, [&failures](platform::Event&) { ++failures; });
        package->load(path());
        // A failure is reported like a success, on the main loop after load has returned.
        EXPECT_EQ(failures, 0) << "reported inside load";
        EXPECT_TRUE(content_test::runFramesUntil(headless_, [&] { return !traces_.empty(); }));
        // Extra frames after the trace give the failure event time to arrive, and a wrong COMPLETE
        // or a second failure time to show up.
        content_test::runFramesFor(headless_, std::chrono::milliseconds(50));
        EXPECT_EQ(completes, 0);
        EXPECT_EQ(failures, 1);
        // loadError carries the very text that was traced.
        EXPECT_EQ(package->loadError(), traces_.front());
        EXPECT_EQ(Publisher::domainRepository.count(path()), 0u);
        EXPECT_FALSE(package->loader());
        fs::remove_all(folder_);
    }
}

TEST_F(BundlePackageTest, APackageDestroyedWhileLoadingStillCachesTheBundle) {
    writeImage(folder_ / "BundleTestH_x.png", 1, 1, 0xFF000000);
    {
        int completes = 0;
        // The result is discarded, so the test's only reference to the package ends with this
        // statement, while the read is still to be delivered. With the package gone, the cache is
        // the one place left to see the outcome.
        startLoad(completes);
    }
    EXPECT_TRUE(
        content_test::runFramesUntil(headless_, [&] { return Publisher::domainRepository.count(path()) == 1; }));
}

TEST_F(BundlePackageTest, TwoPackagesLoadingThePathAtOnceBothReadItAndTheLaterSuccessIsCached) {
    writeImage(folder_ / "BundleTestI_key.png", 1, 1, 0xFF00FF00);
    // Either read may finish first, so the order is recorded instead of assumed.
    std::vector<const BundlePackage*> completedInOrder;
    auto startCountingLoad = [&] {
        auto package = std::make_shared<BundlePackage>();
        // A raw pointer, because a shared_ptr captured by the package's own listener would form a
        // cycle and keep the package alive for good.
        const BundlePackage* self = package.get();
        package->addEventListener(platform::Event::COMPLETE,
                                  [&completedInOrder, self](platform::Event&) { completedInOrder.push_back(self); });
        package->load(path());
        return package;
    };
    auto first = startCountingLoad();
    // No frame has run since the first load, so its bundle cannot be in the cache yet.
    auto second = startCountingLoad();
    ASSERT_TRUE(content_test::runFramesUntil(headless_, [&] { return completedInOrder.size() == 2; }));
    ASSERT_TRUE(first->loader());
    ASSERT_TRUE(second->loader());
    // Neither found the other's bundle in the cache: each read the folder itself.
    EXPECT_NE(first->loader(), second->loader());
    const BundlePackage* later = completedInOrder.back();
    // The load that completes last replaces the cache entry of the earlier one, while the earlier
    // package keeps its own loader.
    EXPECT_EQ(Publisher::domainRepository.at(path()), later->loader());
    EXPECT_EQ(std::count(traces_.begin(), traces_.end(), "Loaded " + path()), 2);
}

TEST_F(BundlePackageTest, ALoadDuringAPrefetchOfThePathWaitsForThatReadInsteadOfReadingAgain) {
    writeImage(folder_ / "BundleTestJ_key.png", 1, 1, 0xFF00FF00);
    // The result has to be kept: a load waits for a prefetch only while somebody holds its reader.
    const auto reader = BundlePackage::prefetch(path());
    EXPECT_EQ(BundlePackage::prefetch(path()), reader) << "already under way: no second read";
    int completes = 0;
    auto package = startLoad(completes);
    EXPECT_EQ(completes, 0) << "complete inside load";
    ASSERT_TRUE(content_test::runFramesUntil(headless_, [&] { return completes == 1; }));
    // Leaves time for a second COMPLETE, which would come if the package had also started a read
    // of its own.
    content_test::runFramesFor(headless_, std::chrono::milliseconds(50));
    EXPECT_EQ(completes, 1);
    ASSERT_TRUE(package->loader());
    EXPECT_EQ(Publisher::domainRepository.at(path()), package->loader());
    // One line stands for one read; two independent loads of a path trace it twice.
    EXPECT_EQ(std::count(traces_.begin(), traces_.end(), "Loaded " + path()), 1);
    ASSERT_TRUE(package->createBitmap(std::string("BundleTestJ_key"))->bitmapData());
}

TEST_F(BundlePackageTest, APrefetchThatFailsFailsTheLoadWaitingForIt) {
    std::FILE* file = std::fopen((folder_ / "broken.png").c_str(), "wb");
    std::fputs("not an image", file);
    std::fclose(file);
    // Held until the end of the test, so that the load below joins this read and shares its
    // failure.
    const auto reader = BundlePackage::prefetch(path());
    int completes = 0, failures = 0;
    auto package = std::make_shared<BundlePackage>();
    package->addEventListener(platform::Event::COMPLETE, [&completes](platform::Event&) { ++completes; });
    package->addEventListener(IPackage::LOAD_FAILED, [&failures](platform::Event&) { ++failures; });
    package->load(path());
    ASSERT_TRUE(content_test::runFramesUntil(headless_, [&] { return failures == 1; }));
    // A failure passed on from the prefetch and another from a read of the package's own would
    // make two by the end of these frames.
    content_test::runFramesFor(headless_, std::chrono::milliseconds(50));
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Publisher::domainRepository.count(path()), 0u);
}

TEST_F(BundlePackageTest, AReadAheadThatNobodyKeepsIsNotWaitedFor) {
    writeImage(folder_ / "BundleTestK_key.png", 1, 1, 0xFF00FF00);
    // The reader is dropped right here. The load must then finish by itself instead of waiting for
    // a result that nobody will deliver.
    BundlePackage::prefetch(path());
    int completes = 0;
    auto package = startLoad(completes);
    ASSERT_TRUE(content_test::runFramesUntil(headless_, [&] { return completes == 1; }));
    EXPECT_TRUE(package->loader());
}

TEST_F(BundlePackageTest, ReleasedPicturesButTheKeptDocumentsStayWithTheirBitmapsAndComeBackByDocumentWhenAskedFor) {
    // The part of the name before the underscore is the document: BundleTestL has two pictures,
    // BundleTestM and BundleTestK one each. Release and restore work on whole documents.
    writeImage(folder_ / "BundleTestL_door.png", 2, 2, 0xFF0000FF);
    writeImage(folder_ / "BundleTestL_key.png", 1, 1, 0xFF00FF00);
    writeImage(folder_ / "BundleTestM_lamp.png", 1, 1, 0xFFFF0000);
    writeImage(folder_ / "BundleTestK_kept.png", 1, 1, 0xFF00FF00);
    auto package = loaded();
    auto shown = package->createBitmap(std::string("BundleTestL_door"));
    package->releasePictures("BundleTestK");
    // Read directly, because asking the package for a bitmap would bring a released picture back
    // and hide the release.
    const auto& registry = Publisher::applicationDomain();
    // A class is named after the file, with "::" in place of the dot before the extension.
    for (const char* className : {"BundleTestL_door::png", "BundleTestL_key::png", "BundleTestM_lamp::png"}) {
        EXPECT_FALSE(registry.contains(className)) << className;
    }
    EXPECT_TRUE(registry.contains("BundleTestK_kept::png"));
    EXPECT_EQ(shown->bitmapData()->getPixel32(1, 1), 0xFF0000FFu);
    // A released picture still counts as held, and asking does not restore it: its class is still
    // absent further down.
    EXPECT_TRUE(package->holds(std::string("BundleTestM_lamp")));

    // Restores the document within the call, as no frame runs before the pixels are checked.
    auto key = package->createBitmap(std::string("BundleTestL_key"));
    ASSERT_TRUE(key->bitmapData());
    EXPECT_EQ(key->bitmapData()->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_TRUE(registry.contains("BundleTestL_door::png")) << "the whole document comes back";
    EXPECT_FALSE(registry.contains("BundleTestM_lamp::png")) << "another document stays released";
    EXPECT_EQ(package->createBitmap(std::string("BundleTestM_lamp"))->bitmapData()->getPixel32(0, 0), 0xFFFF0000u);
}

TEST_F(BundlePackageTest, AReleaseKeepsWhatAnotherCachedBundleDefinesAndForgetsNothing) {
    writeImage(folder_ / "BundleTestN_shared.png", 1, 1, 0xFF0000FF);
    writeImage(folder_ / "BundleTestN_own.png", 1, 1, 0xFF0000FF);
    // Both bundles define BundleTestN_shared, while BundleTestN_own belongs to the first alone.
    const fs::path other = otherBundleWith("BundleTestN_shared.png");
    auto package = loaded();
    auto otherPackage = loaded(other);
    package->releasePictures("");
    // The class must stay, since the other cached bundle relies on the same registry entry.
    EXPECT_TRUE(Publisher::applicationDomain().contains("BundleTestN_shared::png"));
    EXPECT_FALSE(Publisher::applicationDomain().contains("BundleTestN_own::png"));
    // Unlike dispose, a release leaves the loader and the cache entry in place.
    EXPECT_TRUE(package->loader());
    EXPECT_EQ(Publisher::domainRepository.count(path()), 1u);
}

TEST_F(BundlePackageTest, ARestoreThatCannotReadTheFolderIsTracedAndGivesABitmapWithoutImageData) {
    writeImage(folder_ / "BundleTestO_x.png", 1, 1, 0xFF000000);
    auto package = loaded();
    package->releasePictures("");
    // Deleted only after the release, so the restore inside createBitmap is the first to miss the
    // folder.
    fs::remove_all(folder_);
    // Removes the line of the successful load, so the final comparison can demand exactly one
    // line.
    traces_.clear();
    auto bitmap = package->createBitmap(std::string("BundleTestO_x"));
    ASSERT_TRUE(bitmap);
    EXPECT_FALSE(bitmap->bitmapData());
    EXPECT_EQ(traces_, std::vector<std::string>{"Content bundle not found: " + path()});
}
