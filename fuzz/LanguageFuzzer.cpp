// Language files: the key-value reader, the brace expansion of the keys and
// the lookups of a loaded language.

#include "FuzzSupport.h"
#include "language/Language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::textOf(data, size);
    Language language;
    // A table that reached its budget keeps only the lines before: then not every key has its lines.
    bool stopped = false;
    platform::setTraceSink([&stopped](const std::string& line) { stopped = stopped || line.starts_with("Language "); });
    language.addLanguage("English", text);
    platform::setTraceSink([](const std::string&) {});
    language.setActiveLanguage("English");
    language.recommendedFontSize();
    for (const auto& [key, value] : Language::parseSimpleYAML(text)) {
        const std::vector<std::string> expansions = Language::getLineCombinations(key);
        fuzz::require(expansions.size() <= Language::MAX_COMBINATIONS, "a key expanded past the cap");
        for (const std::string& expanded : expansions) {
            fuzz::require(stopped || language.lineExists(expanded), "an expansion of a key has no line");
        }
        // Each match expands the key again: the last expansion alone keeps runs quick.
        if (!expansions.empty()) {
            fuzz::require(Language::linesMatch(key, expansions.back()), "a key does not match its own expansion");
        }
    }
    return 0;
}
