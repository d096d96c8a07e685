#include "platform/ImageCodec.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace platform {
namespace {

BitmapData sampleImage() {
    BitmapData image(5, 3, true, 0);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            image.setPixel32(x, y, 0x10000000u * (x + 1) | (x * 50) << 16 | (y * 80) << 8 | 0x33);
    }
    image.setPixel32(4, 2, 0xFFFFFFFF);
    return image;
}

// JPEG bytes made by SDL_image, when it was built with JPEG writing.
std::vector<uint8_t> jpegOf(const BitmapData& image) {
    std::vector<uint8_t> bytes;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels().data()), image.width(), image.height(),
                                           32, image.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    std::vector<uint8_t> buffer(1 << 16);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (IMG_SaveJPG_RW(surface, stream, 0, 95) == 0) {
        bytes.assign(buffer.begin(), buffer.begin() + SDL_RWtell(stream));
    }
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return bytes;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    BitmapData image = sampleImage();
    std::vector<uint8_t> png = encodePng(image);
    ASSERT_FALSE(png.empty());
    auto decoded = decodeImage(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 5);
    EXPECT_EQ(decoded->height(), 3);
    EXPECT_TRUE(decoded->transparent());
    EXPECT_EQ(decoded->pixels(), image.pixels());
}

TEST(ImageCodecTest, WritePngWritesAFileThatDecodes) {
    auto path = std::filesystem::temp_directory_path() / ("image-codec-test-" + std::to_string(getpid()) + ".png");
    BitmapData image = sampleImage();
    ASSERT_TRUE(writePng(image, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    auto decoded = decodeImage(bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->pixels(), image.pixels());
}

TEST(ImageCodecTest, WritingFailsWhereNothingCanBeWritten) {
    EXPECT_FALSE(writePng(sampleImage(), "/nonexistent-folder/image.png"));
    EXPECT_TRUE(encodePng(BitmapData(0, 0)).empty());
}

TEST(ImageCodecTest, JpegDecodesToOpaqueImageOfItsColours) {
    BitmapData image(16, 16, false, 0xFF3060C0);
    std::vector<uint8_t> jpeg = jpegOf(image);
    if (jpeg.empty()) GTEST_SKIP() << "SDL_image cannot write JPEG here";
    auto decoded = decodeImage(jpeg);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 16);
    EXPECT_EQ(decoded->height(), 16);
    EXPECT_FALSE(decoded->transparent());
    uint32_t pixel = decoded->getPixel32(8, 8);
    EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0x30, 8);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0x60, 8);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0xC0, 8);
}

TEST(ImageCodecTest, DamagedOrForeignBytesGiveNothing) {
    std::vector<uint8_t> png = encodePng(sampleImage());
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> corrupted = png;
    for (size_t i = 16; i < corrupted.size(); ++i) corrupted[i] ^= 0x5A;
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {0x89, 'P', 'N', 'G'},
        {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3},
        {0xFF, 0xD8, 0xFF, 0xE0, 0, 0},
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0},
        {'B', 'M', 0, 0, 0, 0},
        truncated,
        corrupted,
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(decodeImage(cases[i]), nullptr) << "case " << i;
}

TEST(ImageCodecTest, DecodingWorksOnSeveralThreadsAtOnce) {
    std::vector<uint8_t> png = encodePng(sampleImage());
    std::vector<std::shared_ptr<BitmapData>> results(6);
    std::vector<std::thread> workers;
    for (auto& result : results) workers.emplace_back([&png, &result] { result = decodeImage(png); });
    for (auto& worker : workers) worker.join();
    for (const auto& result : results) {
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->pixels(), sampleImage().pixels());
    }
}

}  // namespace
}  // namespace platform
