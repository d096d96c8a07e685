/*
 * Breaks text into lines, chooses a font for each character and draws the result into an image.
 * Measuring and drawing share one path: breakLines cuts the text, then shapeLine splits each line
 * into runs of a single font and measures them. Lines are broken at the unscaled font size and
 * shaped again at the scaled size for drawing, so the scale does not move the line breaks.
 * Resolved paths and opened fonts are kept as long as the engine lives, failed lookups included.
 */
#include "platform/render/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/Trace.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/Utf8.h"

namespace platform::render {

namespace {

constexpr const char* LIBERATION = "/usr/share/fonts/truetype/liberation/";
constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* FALLBACK_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* FALLBACK_FAMILY = "WenQuanYi Micro Hei";

struct FontChoice {
    std::string path;
    std::string family;  // for fc-match when the path is missing
};

// Only the first name is lowered, so the second must be given in lower case.
bool sameName(const std::string& a, const char* b) {
    std::string lower = a;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == b;
}

// Any name other than the two tested here, an empty one included, gets DejaVu Sans. Bold selects a
// separate file.
FontChoice chooseFont(const TextFormat& format) {
    if (sameName(format.font, "arial")) {
        return {std::string(LIBERATION) + (format.bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf"),
                "Liberation Sans"};
    }
    if (sameName(format.font, "georgia")) {
        return {std::string(DEJAVU) + (format.bold ? "DejaVuSerif-Bold.ttf" : "DejaVuSerif.ttf"), "DejaVu Serif"};
    }
    return {std::string(DEJAVU) + (format.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), "DejaVu Sans"};
}

// Answers the file fontconfig finds nearest to the pattern, which may belong to another family, or
// an empty string when the command cannot be started or prints nothing. The format prints no
// newline, so the output serves as a path unchanged. The pattern stands between single quotes in a
// shell command and must not contain one; the callers build it from the fixed family names.
std::string fontconfigFile(const std::string& pattern) {
    std::string command = "fc-match -f %{file} '" + pattern + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string result;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.append(buffer, n);
    pclose(pipe);
    return result;
}

// The ranges take in kana, Hangul, CJK punctuation and full-width forms as well as ideographs, so
// a line may also break before a mark such as U+3002.
bool isCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

std::string withoutTrailingSpaces(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// CR, LF and the pair CR LF each end one paragraph, and empty paragraphs are kept: "a", CR LF, LF,
// "b" gives "a", "" and "b". A break at the very end leaves an empty last paragraph.
std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            paragraphs.emplace_back();
        } else {
            paragraphs.back() += c;
        }
    }
    return paragraphs;
}

// Pieces a line may break after: a word with the blanks behind it, or one
// Chinese, Japanese or Korean character.
std::vector<std::string> breakableSegments(const std::string& paragraph) {
    std::vector<std::string> segments;
    uint32_t previous = 0;
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t start = i;
        uint32_t c = nextCodepoint(paragraph, i);
        // A space never opens a new piece after the first, so blanks stay with what precedes them:
        // "ab  cd" gives "ab  " and "cd".
        bool boundary = start > 0 && c != ' ' && (previous == ' ' || isCjk(c) || isCjk(previous));
        if (segments.empty() || boundary) segments.emplace_back();
        segments.back().append(paragraph, start, i - start);
        previous = c;
    }
    return segments;
}

// The four strips lie inside the image's edges, so the border takes room from the box rather than
// enlarging it.
void drawBorder(BitmapData& image, uint32_t rgb, int thickness) {
    uint32_t argb = 0xFF000000u | rgb;
    double w = image.width(), h = image.height(), t = thickness;
    image.fillRect({0, 0, w, t}, argb);
    image.fillRect({0, h - t, w, t}, argb);
    image.fillRect({0, 0, t, h}, argb);
    image.fillRect({w - t, 0, t, h}, argb);
}

// Lays the run's anti-aliased glyphs over the image.
void composite(BitmapData& image, SDL_Surface* glyphs, int left, int top) {
    // After conversion each pixel is one 32-bit word with alpha on top, which the row pointer
    // below relies on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    auto& pixels = image.mutablePixels();
    for (int y = 0; y < argb->h; ++y) {
        int ty = top + y;
        // Glyphs may reach past the image, for instance when a centred line is wider than the box
        // and starts at a negative x; the parts outside are skipped.
        if (ty < 0 || ty >= image.height()) continue;
        // The pitch counts bytes and may exceed four times the width, so the row is found in bytes
        // before the cast.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            int tx = left + x;
            if (tx < 0 || tx >= image.width()) continue;
            uint32_t& target = pixels[static_cast<size_t>(ty) * image.width() + tx];
            target = blendOver(row[x], target);
        }
    }
    SDL_FreeSurface(argb);
}

}  // namespace

TextEngine& TextEngine::shared() {
    static TextEngine engine;
    return engine;
}

TextEngine::TextEngine() {
    // A failure is only traced. Fonts then fail to open as well, and lines come out without runs.
    if (TTF_Init() != 0) trace("Text engine unavailable:", TTF_GetError());
}

TextEngine::~TextEngine() {
    // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextEngine::font(const std::string& path, int pixelSize, bool synthesizeBold) {
    // The bold style is set on the opened font itself, so a synthesized bold needs its own entry;
    // sharing one would turn plain text bold too.
    auto key = std::make_pair(path + (synthesizeBold ? "#bold" : ""), pixelSize);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* opened = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (opened && synthesizeBold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    if (!opened) trace("Font not found:", path);
    // A null is stored as well, so a missing font is tried and traced once for each key, not for
    // every line.
    fonts_[key] = opened;
    return opened;
}

TTF_Font* TextEngine::primaryFont(const TextFormat& format, int pixelSize) {
    FontChoice choice = chooseFont(format);
    // Keyed by the preferred path, which differs between bold and plain. Even an empty result is
    // kept, so fc-match runs at most once for each path.
    auto resolved = resolvedPaths_.find(choice.path);
    if (resolved == resolvedPaths_.end()) {
        std::string path = choice.path;
        if (!std::filesystem::exists(path)) path = fontconfigFile(choice.family + (format.bold ? ":bold" : ""));
        resolved = resolvedPaths_.emplace(choice.path, path).first;
    }
    return font(resolved->second, pixelSize, false);
}

TTF_Font* TextEngine::fallbackFont(const TextFormat& format, int pixelSize) {
    auto resolved = resolvedPaths_.find(FALLBACK_PATH);
    if (resolved == resolvedPaths_.end()) {
        std::string path = FALLBACK_PATH;
        if (!std::filesystem::exists(path)) path = fontconfigFile(FALLBACK_FAMILY);
        resolved = resolvedPaths_.emplace(FALLBACK_PATH, path).first;
    }
    // One file serves both weights here, so bold has to be synthesized, unlike in primaryFont.
    return font(resolved->second, pixelSize, format.bold);
}

TextLine TextEngine::shapeLine(const std::string& line, const TextFormat& format, int pixelSize) {
    TTF_Font* primary = primaryFont(format, pixelSize);
    TTF_Font* fallback = fallbackFont(format, pixelSize);
    TextLine shaped;
    size_t i = 0;
    while (i < line.size()) {
        size_t start = i;
        uint32_t c = nextCodepoint(line, i);
        TTF_Font* chosen = primary;
        // A space joins the run before it whatever its font, so blanks between fallback characters
        // do not split the run.
        if (!shaped.runs.empty() && c == ' ') {
            // The fallback is taken only for a character that the primary font lacks and the
            // fallback has. One that neither has stays with the primary font.
            chosen = shaped.runs.back().font;
        } else if (fallback && (!primary || !TTF_GlyphIsProvided32(primary, c)) && TTF_GlyphIsProvided32(fallback, c)) {
            chosen = fallback;
        }
        // With no primary font, a character the fallback cannot supply is left out.
        if (!chosen) continue;
        if (shaped.runs.empty() || shaped.runs.back().font != chosen) shaped.runs.push_back({chosen, {}, 0});
        shaped.runs.back().text.append(line, start, i - start);
    }
    // Starting from the primary font gives an empty line its normal height. SDL_ttf reports the
    // descent as a negative number, hence the sign change.
    int ascent = primary ? TTF_FontAscent(primary) : 0;
    int descent = primary ? -TTF_FontDescent(primary) : 0;
    for (TextRun& run : shaped.runs) {
        int height = 0;
        TTF_SizeUTF8(run.font, run.text.c_str(), &run.width, &height);
        shaped.width += run.width;
        ascent = std::max(ascent, TTF_FontAscent(run.font));
        descent = std::max(descent, -TTF_FontDescent(run.font));
    }
    shaped.ascent = ascent;
    shaped.height = ascent + descent;
    return shaped;
}

int TextEngine::lineWidth(const std::string& line, const TextFormat& format, int pixelSize) {
    // Blanks at the end do not count, so a word still fits when only the space behind it would
    // pass the edge.
    return shapeLine(withoutTrailingSpaces(line), format, pixelSize).width;
}

std::vector<std::string> TextEngine::breakLines(const std::string& text, const TextFormat& format, double wrapWidth) {
    // Without this, empty text would count as one empty paragraph and take up a line's height.
    if (text.empty()) return {};
    std::vector<std::string> paragraphs = splitParagraphs(text);
    // A width of zero or less means no wrapping; the paragraphs are then returned with their
    // trailing blanks.
    if (wrapWidth <= 0) return paragraphs;
    int pixelSize = std::max(1, static_cast<int>(std::lround(format.size)));
    auto fits = [&](const std::string& s) { return lineWidth(s, format, pixelSize) <= wrapWidth; };
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        std::string current;
        for (const std::string& segment : breakableSegments(paragraph)) {
            // An empty line takes the piece untested; the loop below cuts it if it is too wide.
            if (current.empty() || fits(current + segment)) {
                current += segment;
            } else {
                lines.push_back(withoutTrailingSpaces(current));
                current = segment;
            }
            // A word wider than the line is cut between characters.
            while (!fits(current)) {
                // The first character is accepted without measuring, so each cut removes something
                // even when the width is below one character. With room for four equal characters,
                // "abcdefghij" yields "abcd" and "efgh", and "ij" stays as the start of the next
                // line.
                size_t cut = 0;
                nextCodepoint(current, cut);
                while (cut < current.size()) {
                    size_t next = cut;
                    nextCodepoint(current, next);
                    if (!fits(current.substr(0, next))) break;
                    cut = next;
                }
                // Reached when a single character is too wide by itself. It stays as the current
                // line; pushing it here could leave an empty line after it.
                if (cut >= current.size()) break;
                lines.push_back(current.substr(0, cut));
                current.erase(0, cut);
            }
        }
        // Runs for empty paragraphs too, which keeps blank lines in the text.
        lines.push_back(withoutTrailingSpaces(current));
    }
    return lines;
}

TextLayout TextEngine::layout(const std::string& text, const TextFormat& format, double wrapWidth) {
    TextLayout result;
    int pixelSize = std::max(1, static_cast<int>(std::lround(format.size)));
    for (const std::string& line : breakLines(text, format, wrapWidth)) {
        result.lines.push_back(shapeLine(line, format, pixelSize));
        result.width = std::max(result.width, static_cast<double>(result.lines.back().width));
        result.height += result.lines.back().height;
    }
    // Leading goes between lines only: three lines with a leading of 2 add 4.
    if (result.lines.size() > 1) result.height += format.leading * static_cast<double>(result.lines.size() - 1);
    return result;
}

std::shared_ptr<BitmapData> TextEngine::rasterize(const TextBox& box, double scale) {
    int width = static_cast<int>(std::ceil(box.width * scale));
    int height = static_cast<int>(std::ceil(box.height * scale));
    if (width <= 0 || height <= 0) return nullptr;
    auto image = std::make_shared<BitmapData>(width, height, true, 0);
    if (box.background) image->fillRect({0, 0, double(width), double(height)}, 0xFF000000u | box.backgroundColor);
    if (box.border) drawBorder(*image, box.borderColor, std::max(1, static_cast<int>(std::lround(scale))));

    int pixelSize = std::max(1, static_cast<int>(std::lround(box.format.size * scale)));
    SDL_Color color{static_cast<Uint8>(box.format.color >> 16), static_cast<Uint8>(box.format.color >> 8),
                    static_cast<Uint8>(box.format.color), 255};
    double gutter = GUTTER * scale;
    double top = gutter;
    // The wrap width is unscaled and leaves out the gutter on both sides, matching the unscaled
    // size at which breakLines measures.
    for (const std::string& line : breakLines(box.text, box.format, box.wordWrap ? box.width - 2 * GUTTER : 0)) {
        // A line starting below the image ends the loop; one that starts inside it is drawn and
        // cut off at the edge.
        if (top >= height) break;
        TextLine shaped = shapeLine(line, box.format, pixelSize);
        double left = gutter;
        if (box.format.align == TextAlign::Center) left = (width - shaped.width) / 2.0;
        if (box.format.align == TextAlign::Right) left = width - gutter - shaped.width;
        int x = static_cast<int>(std::lround(left));
        for (const TextRun& run : shaped.runs) {
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), color)) {
                // Puts all runs on one baseline: in a line with ascent 15, a run whose font has
                // ascent 12 is moved down by 3.
                int baselineShift = shaped.ascent - TTF_FontAscent(run.font);
                composite(*image, glyphs, x, static_cast<int>(std::lround(top)) + baselineShift);
                SDL_FreeSurface(glyphs);
            }
            // The position advances even when a run could not be rendered, so the following runs
            // keep their places.
            x += run.width;
        }
        // The height was measured at the scaled font size already; only the leading still needs
        // scaling.
        top += shaped.height + box.format.leading * scale;
    }
    // composite writes straight into the pixels, so the change is marked once, after the last run.
    image->markChanged();
    return image;
}

}  // namespace platform::render
