/*
 * Builds packed picture files in memory, writes them to a temporary path and checks what
 * QuorEscapePackage makes of them. A file with a damaged structure makes load throw at once,
 * whereas a picture that does not decode is only traced and leaves its slot empty. Decoded images
 * are available after COMPLETE, which needs the headless loop to run. The last test reads a
 * package made by Artgen and compares it with the pictures of the fixture bundle.
 */
#include <algorithm>
#include "util/packageFormats/QuorEscapePackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/ContentTestSupport.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/Trace.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes png(int width, int height, uint32_t argb) {
    return platform::encodePng(platform::BitmapData(width, height, true, argb));
}

// A mask: black left half, white right half.
Bytes halfMask(int width, int height) {
    platform::BitmapData mask(width, height, true, 0xFFFFFFFF);
    mask.fillRect({0, 0, width / 2.0, static_cast<double>(height)}, 0xFF000000);
    return platform::encodePng(mask);
}

// Writes the highest byte first: 258 becomes 00 00 01 02.
void appendUnsigned(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// One entry of a package, as encoded bytes; an empty mask is written with size 0 and means that
// the image has none.
struct Asset {
    Bytes image;
    Bytes mask;
};

// Layout: magic at byte 0, count at 4, then 8 bytes of sizes per asset, then the data. With one
// asset the data starts at byte 16. The sizes all come before the data, so an asset's position is
// the sum of the sizes before it.
Bytes packed(const std::vector<Asset>& assets, const std::string& magic = "QEP0") {
    Bytes out(magic.begin(), magic.end());
    appendUnsigned(out, static_cast<uint32_t>(assets.size()));
    for (const Asset& asset : assets) {
        appendUnsigned(out, static_cast<uint32_t>(asset.image.size()));
        appendUnsigned(out, static_cast<uint32_t>(asset.mask.size()));
    }
    for (const Asset& asset : assets) {
        out.insert(out.end(), asset.image.begin(), asset.image.end());
        out.insert(out.end(), asset.mask.begin(), asset.mask.end());
    }
    return out;
}

class QuorEscapePackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = (fs::temp_directory_path() / ("qep-test-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                              ".qep"))
                    .string();
        package_.addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { ++completes_; });
        platform::setTraceSink([this](const std::string& line) { traces_.push_back(line); });
    }
    void TearDown() override {
        platform::setTraceSink({});
        fs::remove(path_);
    }

    void write(const Bytes& bytes) { ASSERT_TRUE(platform::files::writeBytes(path_, bytes)); }

    // Waits for the first COMPLETE of the fixture; completes_ is not reset, so a second call in
    // one test would return without waiting.
    bool loadAndWait(const Bytes& bytes) {
        write(bytes);
        package_.load(path_);
        return content_test::runFramesUntil(headless_, [&] { return completes_ > 0; });
    }

    // Declared before package_, so the platform exists before the package and is destroyed after
    // it.
    platform::headless::HeadlessPlatform headless_;
    QuorEscapePackage package_;
    std::string path_;
    int completes_ = 0;
    std::vector<std::string> traces_;
};

}  // namespace

TEST_F(QuorEscapePackageTest, ReadsAnUnmaskedAssetFollowedByAMaskedOne) {
    ASSERT_TRUE(loadAndWait(packed({{png(3, 2, 0xFF102030), {}}, {png(4, 2, 0xFF405060), halfMask(4, 2)}})));
    EXPECT_EQ(completes_, 1);
    const auto& images = *package_.images();
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->width(), 3);
    EXPECT_EQ(images[0]->getPixel32(2, 1), 0xFF102030u);
    EXPECT_EQ(images[1]->width(), 4);
    // x = 0 is in the mask's black half: alpha 0, colour kept.
    EXPECT_EQ(images[1]->getPixel32(0, 0), 0x00405060u);
    EXPECT_EQ(images[1]->getPixel32(3, 1), 0xFF405060u);
}

TEST_F(QuorEscapePackageTest, BytesAfterTheLastAssetAreNotRead) {
    Bytes bytes = packed({{png(1, 1, 0xFF000000), {}}});
    bytes.insert(bytes.end(), {1, 2, 3});
    ASSERT_TRUE(loadAndWait(bytes));
    EXPECT_TRUE((*package_.images())[0]);
}

TEST_F(QuorEscapePackageTest, DamagedFilesAreRejectedBeforeAnythingIsDecoded) {
    // Bytes 0-3 hold the magic, 4-7 the count and 8-15 the two sizes. A cut at 6 therefore ends
    // inside the count, and one at 12 between the sizes.
    const Bytes good = packed({{png(1, 1, 0xFF000000), png(1, 1, 0xFFFFFFFF)}});
    Bytes hugeCount = packed({});
    // Together with the next line this makes the count 0xFF0000FF, over four billion assets in a
    // file of 8 bytes.
    hugeCount[7] = 0xFF;
    hugeCount[4] = 0xFF;
    Bytes hugeImage = good;
    // Byte 8 is the highest of the image size, which now exceeds two billion.
    hugeImage[8] = 0x7F;
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty file", {}},
        {"magic in small letters", packed({}, "qep0")},
        {"another last character", packed({}, "QEP1")},
        {"header cut short", Bytes(good.begin(), good.begin() + 6)},
        {"count beyond the file", hugeCount},
        {"size table cut short", Bytes(good.begin(), good.begin() + 12)},
        {"image size beyond the file", hugeImage},
        {"mask cut short", Bytes(good.begin(), good.end() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.bytes);
        // A new package for each case, so that no state of an earlier load can affect the result.
        QuorEscapePackage package;
        try {
            package.load(path_);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // Thrown out of load itself, so no frame has to run.
            EXPECT_STREQ(error.what(), "Can't read this file");
        }
        EXPECT_FALSE(package.images());
    }
}

TEST_F(QuorEscapePackageTest, AnEmptyPackageCompletesAfterLoadReturns) {
    write(packed({}));
    package_.load(path_);
    EXPECT_EQ(completes_, 0);
    // One frame is enough, as there is nothing to decode.
    headless_.runFrame();
    EXPECT_EQ(completes_, 1);
    // An empty list, not the null that images() gives after a failed load.
    EXPECT_TRUE(package_.images()->empty());
}

TEST_F(QuorEscapePackageTest, AnAssetThatDoesNotDecodeIsTracedLeftEmptyAndCompleteStillComes) {
    // The sizes in the table are right, so the structure is accepted and only the decoding fails:
    // once in an image, once in a mask.
    ASSERT_TRUE(loadAndWait(packed({{{'b', 'a', 'd'}, {}}, {png(1, 1, 0xFF000000), {'b', 'a', 'd'}},
                                    {png(2, 2, 0xFF000000), {}}})));
    EXPECT_EQ(completes_, 1);
    const auto& images = *package_.images();
    EXPECT_FALSE(images[0]);
    // The image of this asset is good, but without its mask the whole asset is dropped. The slot
    // stays, so the third asset keeps index 2.
    EXPECT_FALSE(images[1]);
    EXPECT_TRUE(images[2]);
    EXPECT_EQ(std::count_if(traces_.begin(), traces_.end(),
                            [](const std::string& line) { return line.starts_with("Can't decode image"); }),
              2);
}

TEST_F(QuorEscapePackageTest, BitmapsOfOneAssetShareItsImageAndOnlyNumbersAreIds) {
    ASSERT_TRUE(loadAndWait(packed({{png(1, 1, 0xFF000000), {}}})));
    auto first = package_.createBitmap(0);
    auto second = package_.createBitmap(0);
    EXPECT_TRUE(first->bitmapData());
    // Same pointer: bitmaps share the decoded image here, while BundlePackage hands out copies.
    EXPECT_EQ(first->bitmapData(), second->bitmapData());
    // With one asset only 0 is valid: 1 is past the end, -1 before the start, and the text "0" is
    // not converted to a number.
    for (const AssetId& id : {AssetId{1}, AssetId{-1}, AssetId{std::string("0")}}) {
        EXPECT_FALSE(package_.createBitmap(id)->bitmapData());
    }
}

TEST_F(QuorEscapePackageTest, DisposeReleasesTheImages) {
    ASSERT_TRUE(loadAndWait(packed({{png(2, 2, 0xFF000000), {}}})));
    auto bitmap = package_.createBitmap(0);
    package_.dispose();
    EXPECT_FALSE(package_.images());
    // The bitmap shares the package's image, so dispose takes the picture from bitmaps already
    // made.
    EXPECT_TRUE(bitmap->bitmapData()->isDisposed());
}

TEST_F(QuorEscapePackageTest, ThePackageThatArtgenWritesHoldsTheBundlesPictures) {
    // Artgen packs every image of the fixture bundle: opaque ones (a
    // background) unmasked, the others (rounded corners) with a mask.
    const std::string bundle = content_test::fixtureBundlePath();
    auto image = [&](const std::string& id) {
        return platform::decodeImage(*platform::files::readBytes(platform::files::join(bundle, id + ".png")));
    };
    package_.load(content_test::fixturePackedPackagePath());
    ASSERT_TRUE(content_test::runFramesUntil(headless_, [&] { return completes_ > 0; }));
    const auto& images = *package_.images();
    const auto background = image("FixtureCloseup_background");
    const auto handle = image("FixtureCloseup_handle");
    ASSERT_TRUE(background && handle);
    // Searches by pixels, because a package knows its images by number and not by name.
    auto packed = [&](const platform::BitmapData& wanted) {
        return std::any_of(images.begin(), images.end(), [&](const auto& candidate) {
            return candidate && candidate->pixels() == wanted.pixels();
        });
    };
    EXPECT_TRUE(packed(*background));
    EXPECT_TRUE(packed(*handle));
    // A transparent corner proves that this picture needed a mask, so the match above covers the
    // masked path too.
    EXPECT_EQ(handle->getPixel32(0, 0) >> 24, 0u);
}
