/*
 * Sends pixels through encodePng, writePng and decodeImage and checks what comes back, both for
 * good images and for bytes that must be refused. Good input comes from the encoder or from
 * SDL_image surfaces, so the decoder also meets files that the encoder did not write. Bad input is
 * made by cutting or altering a small PNG, or is read from fixtures. A refusal is a null result;
 * for oversized images and endless chunks, time and memory growth are limited as well.
 */
#include "platform/ImageCodec.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "fixtures/HostileInput.h"
#include "platform/Files.h"
#include "platform/Trace.h"

namespace platform {
namespace {

// Gives each column its own alpha and red and each row its own green, so swapped axes or channels
// show up in a comparison. Pixel (2, 1) is 0x30645033: alpha 0x30, red 100, green 80, blue 0x33.
// The largest products, 200 and 160, still fit in a byte.
BitmapData sampleImage() {
    BitmapData image(5, 3, true, 0);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x)
            image.setPixel32(x, y, 0x10000000u * (x + 1) | (x * 50) << 16 | (y * 80) << 8 | 0x33);
    }
    // Replaces 0x50C8A033 in the last corner, so that a fully opaque pixel is covered beside the
    // translucent ones.
    image.setPixel32(4, 2, 0xFFFFFFFF);
    return image;
}

// JPEG bytes made by SDL_image, when it was built with JPEG writing.
std::vector<uint8_t> jpegOf(const BitmapData& image) {
    // Stays empty when saving fails, which the caller takes as a reason to skip.
    std::vector<uint8_t> bytes;
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it. The row length is given in bytes, four for each pixel.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels().data()), image.width(), image.height(),
                                           32, image.width() * 4, SDL_PIXELFORMAT_ARGB8888);
    // A memory stream cannot grow, so these 64 KiB are the most that a test image may take.
    std::vector<uint8_t> buffer(1 << 16);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 leaves the stream open after saving, because its position is still needed to learn how
    // much was written.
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
    // The process id in the name keeps test runs that overlap from sharing the file.
    auto path = std::filesystem::temp_directory_path() / ("image-codec-test-" + std::to_string(getpid()) + ".png");
    BitmapData image = sampleImage();
    ASSERT_TRUE(writePng(image, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed before the checks on its content, so a failed decode leaves no file behind.
    std::filesystem::remove(path);
    auto decoded = decodeImage(bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->pixels(), image.pixels());
}

TEST(ImageCodecTest, WritingFailsWhereNothingCanBeWritten) {
    EXPECT_FALSE(writePng(sampleImage(), "/nonexistent-folder/image.png"));
    // An image without pixels has no PNG form; the encoder reports this with empty bytes.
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
    // A pixel in the middle of a single-coloured image is enough, with a margin of 8 a channel
    // because JPEG is lossy. Alpha has no margin: it must be exactly 0xFF.
    uint32_t pixel = decoded->getPixel32(8, 8);
    EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0x30, 8);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0x60, 8);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0xC0, 8);
}

// PNG bytes of a surface, as SDL_image writes them (a palette stays a palette).
std::vector<uint8_t> pngOf(SDL_Surface* surface) {
    // Takes over the surface and frees it, so callers can pass a new one straight in and must not
    // use it afterwards. A failed save gives empty bytes.
    std::vector<uint8_t> buffer(1 << 16);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const bool saved = IMG_SavePNG_RW(surface, stream, 0) == 0;
    buffer.resize(saved ? static_cast<size_t>(SDL_RWtell(stream)) : 0);
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return buffer;
}

// Three pixels in a row: red, green, blue, with the alphas the format can carry.
SDL_Surface* threePixels(uint32_t format) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, SDL_BITSPERPIXEL(format), format);
    // SDL gives a palette to indexed formats only. There each pixel holds an index and the alpha
    // sits in the palette; in the other branch the bytes are the colours themselves.
    if (surface->format->palette) {
        const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 255, 0, 0}, {0, 0, 255, 128}};
        SDL_SetPaletteColors(surface->format->palette, colours, 0, 3);
        for (uint8_t i = 0; i < 3; ++i) static_cast<uint8_t*>(surface->pixels)[i] = i;
    } else {
        const uint8_t rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255};
        // Nine bytes fill the single row. With more rows the copy would have to step by the
        // surface's pitch.
        std::memcpy(surface->pixels, rgb, sizeof rgb);
    }
    return surface;
}

TEST(ImageCodecTest, PalettedAndRgbPngsDecodeToTheirColoursAndAlpha) {
    struct Case {
        const char* what;
        uint32_t format;
        std::vector<uint32_t> expected;
    };
    // The second palette entry has alpha 0 and is still expected as 0x0000FF00: the colour under a
    // fully transparent pixel must survive, neither cleared nor multiplied by its alpha.
    const Case cases[] = {
        {"palette with transparency", SDL_PIXELFORMAT_INDEX8, {0xFFFF0000, 0x0000FF00, 0x800000FF}},
        {"rgb without alpha", SDL_PIXELFORMAT_RGB24, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> png = pngOf(threePixels(c.format));
        ASSERT_FALSE(png.empty());
        auto decoded = decodeImage(png);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->pixels(), c.expected);
    }
}

TEST(ImageCodecTest, DamagedOrForeignBytesGiveNothing) {
    std::vector<uint8_t> png = encodePng(sampleImage());
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> corrupted = png;
    // The first 16 bytes are the signature, the first chunk's length and its type. They stay
    // intact, so the bytes still pass for a PNG and the damage begins at the width.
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

// Works out the checksum that PNG chunks carry, bit by bit. The register starts with all bits set
// and is inverted at the end, as the format requires.
uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1) is a mask of all ones when the lowest bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A valid PNG whose header declares another size, with the header's checksum mended.
std::vector<uint8_t> pngDeclaring(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = encodePng(BitmapData(1, 1, true, 0xFF000000));
    for (int i = 0; i < 4; ++i) {
        // Width and height are big-endian at offsets 16 and 20, after the 8-byte signature and the
        // chunk's length and type. 5793 is 0x16A1 and becomes 00 00 16 A1.
        png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    // The checksum covers the type and the 13 data bytes, 17 in all from offset 12, and is stored
    // right behind them at 29. Left as it was, it could get the image refused for damage instead
    // of for its size.
    const uint32_t crc = crc32(png.data() + 12, 17);
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

TEST(ImageCodecTest, ImagesOfUpTo8192PixelsASideDecode) {
    // The longest accepted side, tried in both directions; 8193 is refused in the next test.
    for (const auto& [width, height] : {std::pair{8192, 1}, {1, 8192}}) {
        auto decoded = decodeImage(encodePng(BitmapData(width, height, true, 0)));
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->width(), width);
        EXPECT_EQ(decoded->height(), height);
    }
}

// Each header asks the decoder for far more memory than its bytes could fill.
TEST(ImageCodecTest, ImagesDeclaringTooManyPixelsAreRefusedBeforeDecoding) {
    std::vector<uint8_t> hugeJpeg = *files::readBytes(hostile_input::fixture("huge-declared.jpg"));
    // Offset 20 below is the 2-byte start marker, the 2-byte APP0 marker and the 16 bytes that the
    // segment's length counts. The size must still be found behind the stray bytes.
    std::vector<uint8_t> strayBytesFirst = hugeJpeg;
    // After the first segment (APP0, 16 bytes long), before the tables and the frame.
    strayBytesFirst.insert(strayBytesFirst.begin() + 20, {0x12, 0x00, 0xFF, 0x00, 0x34});
    // The first two cases exceed the limit on a side. 5793 is within that limit, but 5793 * 5793 =
    // 33558849 is just over 32 * 1024 * 1024 = 33554432, so the area must be checked too.
    struct Case {
        std::vector<uint8_t> bytes;
        std::string trace;
    } cases[] = {
        {encodePng(BitmapData(8193, 1, true, 0)), "Image refused: PNG of 8193 x 1 pixels is too large"},
        {encodePng(BitmapData(1, 8193, true, 0)), "Image refused: PNG of 1 x 8193 pixels is too large"},
        {pngDeclaring(5793, 5793), "Image refused: PNG of 5793 x 5793 pixels is too large"},  // 32 megapixels and a bit
        {pngDeclaring(0xFFFFFFFF, 0xFFFFFFFF), "Image refused: PNG of 4294967295 x 4294967295 pixels is too large"},
        {hugeJpeg, "Image refused: JPG of 7424 x 65286 pixels is too large"},
        {strayBytesFirst, "Image refused: JPG of 7424 x 65286 pixels is too large"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> traces;
        // The sink refers to the local vector, so it has to be taken away again before this round
        // ends.
        setTraceSink([&traces](const std::string& line) { traces.push_back(line); });
        const auto cost = hostile_input::measure([&] { EXPECT_EQ(decodeImage(c.bytes), nullptr) << c.trace; });
        setTraceSink({});
        EXPECT_EQ(traces, std::vector<std::string>{c.trace});
        EXPECT_LT(cost.seconds, hostile_input::MAX_SECONDS) << c.trace;
        EXPECT_LT(cost.peakGrowthMiB, hostile_input::MAX_PEAK_GROWTH_MIB) << c.trace;
    }
}

// Found by fuzzing: the loader read past the end of the bytes, parsing a
// stale chunk of its buffer again for ever, or skipping a chunk that
// declares two gigabytes.
TEST(ImageCodecTest, APngWhoseChunksRunPastItsEndIsRefusedAtOnce) {
    for (const char* name : {"endless-chunks.png", "huge-chunk.png"}) {
        const std::vector<uint8_t> png = *files::readBytes(hostile_input::fixture(name));
        const auto cost = hostile_input::measure([&] { EXPECT_EQ(decodeImage(png), nullptr) << name; });
        EXPECT_LT(cost.seconds, hostile_input::MAX_SECONDS) << name;
        EXPECT_LT(cost.peakGrowthMiB, hostile_input::MAX_PEAK_GROWTH_MIB) << name;
    }
    std::vector<uint8_t> png = encodePng(sampleImage());
    // Drops the last byte of the closing chunk's checksum. The pixel data is complete, yet the
    // image must be refused.
    png.resize(png.size() - 1);  // IEND cut short
    EXPECT_EQ(decodeImage(png), nullptr);
}

TEST(ImageCodecTest, DecodingWorksOnSeveralThreadsAtOnce) {
    std::vector<uint8_t> png = encodePng(sampleImage());
    // Sized before the threads start and not changed after, so the references they hold stay
    // valid. Each worker writes its own element and the PNG is only read, so no lock is needed.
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
