#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL_ttf.h>

#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"

namespace platform::render {

// A piece of one line drawn with one font.
struct TextRun {
    TTF_Font* font;
    std::string text;
    int width;
};

struct TextLine {
    std::vector<TextRun> runs;
    int width = 0;
    int height = 0;
    int ascent = 0;
};

// Lines of a text after breaking, measured at one pixel size.
struct TextLayout {
    std::vector<TextLine> lines;
    double width = 0;   // widest line
    double height = 0;  // all lines with the leading between them
};

// Everything a text field needs drawn.
struct TextBox {
    std::string text;
    TextFormat format;
    double width = 0, height = 0;
    bool wordWrap = false;
    bool border = false, background = false;
    uint32_t borderColor = 0, backgroundColor = 0;
};

// Measures and draws text with the machine's fonts through SDL_ttf. Each
// run of characters goes to the first font that has their glyphs: the
// format's font, then the fallback for Chinese, Japanese and Korean.
// Needs no window. Main thread only.
class TextEngine {
public:
    static constexpr int GUTTER = 2;

    static TextEngine& shared();
    ~TextEngine();

    // Breaks the text into lines ("\n", "\r\n" and "\r" end a line; with a
    // wrap width > 0, lines also break between words, or inside a word that
    // is wider than the line) and measures them at the format's size.
    TextLayout layout(const std::string& text, const TextFormat& format, double wrapWidth);

    // The box with its background, border and text, drawn at `scale` times
    // its size so that scaled-up text stays sharp.
    std::shared_ptr<BitmapData> rasterize(const TextBox& box, double scale);

private:
    TextEngine();
    TTF_Font* font(const std::string& path, int pixelSize, bool synthesizeBold);
    TTF_Font* primaryFont(const TextFormat& format, int pixelSize);
    TTF_Font* fallbackFont(const TextFormat& format, int pixelSize);
    std::vector<std::string> breakLines(const std::string& text, const TextFormat& format, double wrapWidth);
    TextLine shapeLine(const std::string& line, const TextFormat& format, int pixelSize);
    int lineWidth(const std::string& line, const TextFormat& format, int pixelSize);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, std::string> resolvedPaths_;
};

}  // namespace platform::render
