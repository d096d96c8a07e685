#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

// The text table of the active language, loaded from "Text/<Name>.yaml".
// Also the home of the key-value reader and the brace expansion that the
// settings files and the sound tables share.
class Language {
public:
    using Dictionary = std::map<std::string, std::string>;

    // Language and settings files larger than this are refused unread.
    static constexpr size_t MAX_FILE_BYTES = 1 << 20;
    // A line with more combinations than this, or whose combinations would
    // hold more bytes than that, expands to none (traced), so that a short
    // key cannot ask for memory without end.
    static constexpr size_t MAX_COMBINATIONS = 1000;
    static constexpr size_t MAX_COMBINATION_BYTES = 1 << 20;
    // What one language's table may hold: its keys and texts, each entry
    // counted with the table's own share. Many lines of many combinations
    // could otherwise fill gigabytes from a file of one megabyte.
    static constexpr size_t MAX_DICTIONARY_BYTES = 16 << 20;

    // Two-letter language code to the language's English name (the file name).
    static const std::map<std::string, std::string> names;

    // The device's preferred language (or its language tag), lower case, first two characters.
    static std::string queryCurrentLanguageCode();
    static Language& shared();

    // key: value lines; "#" starts a comment line; a quoted value loses its
    // first and last characters; the last line of a repeated key wins.
    static Dictionary parseSimpleYAML(const std::string& data);
    // Every combination of the line's brace alternatives, the earliest group
    // varying fastest; none for a line of more than MAX_COMBINATIONS or
    // MAX_COMBINATION_BYTES.
    static std::vector<std::string> getLineCombinations(const std::string& line);

    // Reads the file whole and adds it as that language; a file that cannot
    // be read (or is no regular file, or is larger than MAX_FILE_BYTES) is
    // traced and adds nothing.
    void loadLanguage(const std::string& name, const std::string& path);
    // Stores the text under every expansion of each key, replacing that
    // language's earlier table; stops (traced) at the first line that would
    // take the table past MAX_DICTIONARY_BYTES.
    void addLanguage(const std::string& name, const std::string& data);

    const std::optional<std::string>& activeLanguage() const { return activeLanguage_; }
    // Also shows the new language's parts of every translatable sprite and hides the old one's.
    void setActiveLanguage(const std::string& name);

    // The key's text, or "[ERROR] Language not set.", "[Error] Language
    // dictionary not defined." or "[ERROR] Line does not exist in language: <key>".
    std::string getText(const std::string& line) const;
    // Whether the active language's table has the key (false while none is loaded).
    bool lineExists(const std::string& line) const;
    // The key's text, or fallback where the active language has none (for
    // messages that must read well even when no language file could be read).
    std::string getTextOr(const std::string& line, const std::string& fallback) const;
    static bool linesMatch(const std::string& regexLine, const std::string& concreteLine);

    // Registers the sprite (held weakly) and shows its parts of the active language.
    std::shared_ptr<platform::DisplayObject> makeTranslatableSprite(std::shared_ptr<platform::DisplayObject> sprite);
    // The active language's "fontSize", or 20.
    int recommendedFontSize() const;

private:
    const Dictionary* activeDictionary() const;
    void showLanguageParts(const std::string& name, bool visible);

    std::optional<std::string> activeLanguage_;
    std::map<std::string, Dictionary> dictionaries_;
    std::vector<std::weak_ptr<platform::DisplayObject>> translatableSprites_;
};
