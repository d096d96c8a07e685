/*
 * Turns key-value text into per-language tables and answers text lookups from the table of the
 * active language. Loading runs one way: the file's text is parsed into raw keys, each key's brace
 * alternatives are expanded, and the finished table is stored under the language's name. Lookups
 * then need no expansion, only an exact match. Choosing a language is separate from loading it, so
 * a language may be active before its table exists, and lookups handle that case. The same choice
 * drives the sprites, whose parts are shown or hidden by language name.
 */
#include "language/Language.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <utility>

#include "platform/Device.h"
#include "platform/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "util/FileUtility.h"
#include "util/MathUtility.h"

namespace {

const int DEFAULT_FONT_SIZE = 20;

// The range from tab to carriage return also covers line feed, so a line from a file with CRLF
// endings loses its trailing carriage return.
bool isTrimmed(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The end of the text counts as a separator, so the last piece is kept and the result is never
// empty: "a||b" gives "a", "" and "b", and an empty text gives one empty piece.
// getLineCombinations divides by the number of options and relies on this.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

// Plain pieces become groups with one option; a lone "}" is dropped.
std::vector<std::vector<std::string>> braceGroups(const std::string& line) {
    std::vector<std::vector<std::string>> groups;
    std::string piece;
    bool inGroup = false;
    auto close = [&] {
        if (inGroup) {
            groups.push_back(split(piece, '|'));
        } else if (!piece.empty() || groups.empty()) {
            groups.push_back({piece});
        }
        piece.clear();
    };
    for (char c : line) {
        if (c == '{' || c == '}') {
            close();
            inGroup = c == '{';
        } else {
            piece += c;
        }
    }
    // Ends the last piece; a group still open here counts as closed, so "{a|b" reads like "{a|b}".
    // A "|" outside braces stays plain text.
    close();
    return groups;
}

void forEachDescendant(platform::DisplayObject& object, const std::function<void(platform::DisplayObject&)>& visit) {
    visit(object);
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) forEachDescendant(*child, visit);
    }
}

// A part belongs to a language when its name holds "Language" and the language's name.
void setLanguagePartsVisible(platform::DisplayObject& sprite, const std::string& language, bool visible) {
    const std::string marker = "Language" + language;
    forEachDescendant(sprite, [&](platform::DisplayObject& part) {
        if (part.name().find(marker) != std::string::npos) part.setVisible(visible);
    });
}

}  // namespace

const std::map<std::string, std::string> Language::names = {
    {"en", "English"}, {"hr", "Croatian"}, {"fr", "French"},   {"de", "German"}, {"pt", "Portuguese"},
    {"ru", "Russian"}, {"es", "Spanish"},  {"ja", "Japanese"}, {"ko", "Korean"}, {"zh", "Chinese"},
};

std::string Language::queryCurrentLanguageCode() {
    platform::DeviceFacts facts = platform::deviceFacts();
    std::string tag = facts.preferredLanguages.empty() ? facts.languageTag : facts.preferredLanguages.front();
    // Taking the character as unsigned matters, since std::tolower is undefined for negative
    // values. A tag such as "de-AT" ends as "de", an empty one stays empty.
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
    return tag.substr(0, 2);
}

Language& Language::shared() {
    static Language instance;
    return instance;
}

Language::Dictionary Language::parseSimpleYAML(const std::string& data) {
    Dictionary result;
    for (const std::string& rawLine : split(data, '\n')) {
        std::string line = trim(rawLine);
        if (line.empty() || line.front() == '#') continue;
        // Only the first colon splits, so "a: b: c" gives the key "a" and the text "b: c".
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string key = trim(line.substr(0, colon));
        if (key.empty()) continue;
        std::string value = trim(line.substr(colon + 1));
        if (!value.empty() && value.front() == '"') {
            // A value that is just one quote has no closing character to drop and becomes empty.
            value = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
        }
        result[key] = std::move(value);
    }
    return result;
}

std::vector<std::string> Language::getLineCombinations(const std::string& line) {
    const std::vector<std::vector<std::string>> groups = braceGroups(line);
    size_t count = 1;
    for (const auto& options : groups) {
        count *= options.size();
        // Checked after every factor, so the product stays small and cannot overflow however many
        // groups follow.
        if (count > MAX_COMBINATIONS) {
            platform::trace("Line refused, more than", MAX_COMBINATIONS, "combinations:", line);
            return {};
        }
    }
    // Every option of a group stands in count / m of the combinations.
    size_t bytes = 0;
    for (const auto& options : groups) {
        // The division is exact because count is a product that includes this group's size. For
        // "{a|b}{x|y}" count is 4, each one-byte option is used twice, and the sum is 8 bytes.
        for (const std::string& option : options) bytes += count / options.size() * option.size();
    }
    if (bytes > MAX_COMBINATION_BYTES) {
        platform::trace("Line refused, its combinations hold more than", MAX_COMBINATION_BYTES, "bytes:", line);
        return {};
    }
    // Each combination is put together once from its own choice per group
    // (a number in mixed radix, the earliest group its lowest digit), so the
    // work is the size of the result and never grows with copies of it.
    std::vector<std::string> combinations(count);
    for (size_t k = 0; k < count; ++k) {
        size_t rest = k;
        for (const auto& options : groups) {
            // With "{a|b}{x|y}", k = 1 picks "b" (1 % 2), leaves 0 and picks "x"; the whole order
            // is ax, bx, ay, by.
            combinations[k] += options[rest % options.size()];
            rest /= options.size();
        }
    }
    return combinations;
}

void Language::loadLanguage(const std::string& name, const std::string& path) {
    std::optional<std::string> data = FileUtility::readTextFromFile(path, MAX_FILE_BYTES);
    if (!data) {
        platform::trace("Language file could not be read:", path);
        return;
    }
    addLanguage(name, *data);
}

void Language::addLanguage(const std::string& name, const std::string& data) {
    // What an entry of the table costs beyond its key and text: the tree's node.
    constexpr size_t ENTRY_BYTES = 64;
    Dictionary dictionary;
    size_t bytes = 0;
    // The parsed lines come from a map, so they arrive sorted by key, not in file order. That
    // order decides which lines get in before the limit, and which text stays when two keys expand
    // to the same string: the later key's.
    for (const auto& [key, value] : parseSimpleYAML(data)) {
        std::vector<std::string> expansions = getLineCombinations(key);
        size_t cost = 0;
        for (const std::string& expanded : expansions) cost += ENTRY_BYTES + expanded.size() + value.size();
        // bytes never exceeds the limit, so the subtraction cannot wrap. The key "{a|b}" with the
        // text "hello" costs 2 x (64 + 1 + 5) = 140.
        if (cost > MAX_DICTIONARY_BYTES - bytes) {
            platform::trace("Language", name, "holds more than", MAX_DICTIONARY_BYTES, "bytes, stopped at the line:", key);
            break;
        }
        bytes += cost;
        for (std::string& expanded : expansions) dictionary[std::move(expanded)] = value;
    }
    // Reached after an early stop too, so the entries gathered up to then are still stored.
    dictionaries_[name] = std::move(dictionary);
}

void Language::setActiveLanguage(const std::string& name) {
    // Hiding comes before showing, so that setting the language that is already active leaves its
    // parts visible.
    if (activeLanguage_) showLanguageParts(*activeLanguage_, false);
    activeLanguage_ = name;
    showLanguageParts(name, true);
}

// Null both when no language is chosen and when the chosen one has no table; getText tests
// activeLanguage_ first to tell the two apart.
const Language::Dictionary* Language::activeDictionary() const {
    if (!activeLanguage_) return nullptr;
    auto found = dictionaries_.find(*activeLanguage_);
    return found == dictionaries_.end() ? nullptr : &found->second;
}

std::string Language::getText(const std::string& line) const {
    if (!activeLanguage_) return "[ERROR] Language not set.";
    const Dictionary* dictionary = activeDictionary();
    if (!dictionary) return "[Error] Language dictionary not defined.";
    auto found = dictionary->find(line);
    if (found == dictionary->end()) return "[ERROR] Line does not exist in language: " + line;
    return found->second;
}

bool Language::lineExists(const std::string& line) const {
    const Dictionary* dictionary = activeDictionary();
    return dictionary && dictionary->count(line) > 0;
}

std::string Language::getTextOr(const std::string& line, const std::string& fallback) const {
    return lineExists(line) ? getText(line) : fallback;
}

// Despite the parameter's name this is an exact comparison with each brace expansion. A line that
// getLineCombinations refuses matches nothing.
bool Language::linesMatch(const std::string& regexLine, const std::string& concreteLine) {
    std::vector<std::string> combinations = getLineCombinations(regexLine);
    return std::find(combinations.begin(), combinations.end(), concreteLine) != combinations.end();
}

std::shared_ptr<platform::DisplayObject> Language::makeTranslatableSprite(
    std::shared_ptr<platform::DisplayObject> sprite) {
    // Drops sprites that no longer exist, so the list does not grow with every sprite ever
    // registered.
    std::erase_if(translatableSprites_, [](const auto& weak) { return weak.expired(); });
    translatableSprites_.push_back(sprite);
    // Only shows parts; those of other languages keep the visibility they came with.
    if (activeLanguage_) setLanguagePartsVisible(*sprite, *activeLanguage_, true);
    return sprite;
}

void Language::showLanguageParts(const std::string& name, bool visible) {
    for (const auto& weak : translatableSprites_) {
        if (auto sprite = weak.lock()) setLanguagePartsVisible(*sprite, name, visible);
    }
}

int Language::recommendedFontSize() const {
    const Dictionary* dictionary = activeDictionary();
    if (!dictionary) return DEFAULT_FONT_SIZE;
    // Searched directly rather than through getText, whose error message would otherwise be parsed
    // as a number.
    auto found = dictionary->find("fontSize");
    return found == dictionary->end() ? DEFAULT_FONT_SIZE : MathUtility::parseInteger(found->second);
}
