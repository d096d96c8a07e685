/*
 * Compiles sound patterns into lists of part matchers and finds the first one that accepts a
 * dotted gameplay message. defineSounds expands a pattern, turns the expansions into Combinations
 * and files them by their number of parts. match counts the message's parts, looks only at that
 * group and tries its members in the order they were defined. An earlier definition wins, so a
 * specific pattern has to be defined before a general one that also covers its messages.
 */
#include "export/ExporterSupportSound.h"

#include <regex>
#include <string_view>
#include <utility>

#include "language/Language.h"

namespace {

// "$" counts as plain because compilePlain handles it without a regex. A leading "!" never gets
// here, as Combination strips it first.
bool isPlainCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Empty parts are visited too: "a..b" gives "a", "" and "b", and an empty text gives one empty
// part. The views point into the text, which must outlive them.
template <class Visit> void forEachPart(std::string_view text, Visit visit) {
    size_t start = 0;
    for (size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.', start)) {
        visit(text.substr(start, dot - start));
        start = dot + 1;
    }
    visit(text.substr(start));
}

// Has to agree with forEachPart, which yields one part more than there are dots: "a.b.c" counts 3.
size_t countParts(std::string_view text) {
    size_t count = 1;
    for (char c : text) count += c == '.';
    return count;
}

}  // namespace

// One part of a pattern: the part text as a regular expression "^...$" with
// its first "$" as ".*". Parts of letters, digits and "_" (the tables' own
// alphabet) are matched without the regex engine, with the same outcome.
class ExporterSupportSound::Expression {
public:
    Expression(std::string_view text, bool match) : match_(match) {
        for (char c : text) {
            if (!isPlainCharacter(c)) {
                compileRegex(text);
                return;
            }
        }
        compilePlain(text);
    }

    // A negated part holds match_ as false and so passes exactly when its text does not match:
    // "!door" rejects "door" and passes "key".
    bool pass(std::string_view part) const { return matches(part) == match_; }

private:
    enum class Kind { Exact, PrefixSuffix, Never, Regex };

    void compilePlain(std::string_view text) {
        size_t wildcard = text.find('$');
        if (wildcard == std::string_view::npos) {
            kind_ = Kind::Exact;
            prefix_ = text;
            return;
        }
        prefix_ = text.substr(0, wildcard);
        std::string_view rest = text.substr(wildcard + 1);
        // A later "$" marks the end of the text: fine when only more end marks
        // follow it, unmatchable when any character does.
        size_t end = rest.find('$');
        if (end != std::string_view::npos && rest.find_first_not_of('$', end) != std::string_view::npos) {
            kind_ = Kind::Never;
            return;
        }
        // "a$b$" gives prefix "a" and suffix "b", while "a$b$c" has already ended as Never.
        // Without a later "$", end is npos and substr takes the whole rest.
        kind_ = Kind::PrefixSuffix;
        suffix_ = rest.substr(0, end);
    }

    void compileRegex(std::string_view text) {
        std::string source(text);
        size_t wildcard = source.find('$');
        // Later "$" characters stay in the source and reach the engine as end-of-text marks.
        if (wildcard != std::string::npos) source.replace(wildcard, 1, ".*");
        kind_ = Kind::Regex;
        regex_ = std::regex("^" + source + "$", std::regex::ECMAScript);
    }

    bool matches(std::string_view part) const {
        switch (kind_) {
            case Kind::Exact:
                return part == prefix_;
            case Kind::PrefixSuffix:
                // The length test keeps prefix and suffix from sharing characters: "ab$bc" must
                // not accept "abc", which has both ends but only 3 of the 4 characters needed.
                return part.size() >= prefix_.size() + suffix_.size() && startsWith(part, prefix_) &&
                       endsWith(part, suffix_);
            case Kind::Never:
                return false;
            case Kind::Regex:
                return std::regex_search(part.begin(), part.end(), regex_);
        }
        return false;
    }

    bool match_;
    Kind kind_ = Kind::Never;
    std::string prefix_;
    std::string suffix_;
    std::regex regex_;
};

// One expansion of a pattern: an expression per part and the shared sounds.
class ExporterSupportSound::Combination {
public:
    Combination(std::string_view pattern, std::shared_ptr<const std::vector<std::string>> sounds)
        : sounds_(std::move(sounds)) {
        forEachPart(pattern, [this](std::string_view part) {
            // A lone "!" becomes a negated empty text, which passes any part except an empty one.
            bool negated = !part.empty() && part.front() == '!';
            expressions_.emplace_back(negated ? part.substr(1) : part, !negated);
        });
    }

    // Parts of equal count only.
    bool match(const std::vector<std::string_view>& parts) const {
        // parts[i] has no bounds check; the caller takes candidates only from the group with the
        // message's own part count.
        for (size_t i = 0; i < expressions_.size(); ++i) {
            if (!expressions_[i].pass(parts[i])) return false;
        }
        return true;
    }

    static std::vector<std::string_view> prepareForMatch(std::string_view message) {
        std::vector<std::string_view> parts;
        parts.reserve(countParts(message));
        forEachPart(message, [&parts](std::string_view part) { parts.push_back(part); });
        return parts;
    }

    size_t partCount() const { return expressions_.size(); }
    const std::vector<std::string>& sounds() const { return *sounds_; }

private:
    std::shared_ptr<const std::vector<std::string>> sounds_;
    std::vector<Expression> expressions_;
};

ExporterSupportSound::ExporterSupportSound() = default;
ExporterSupportSound::~ExporterSupportSound() = default;

void ExporterSupportSound::defineSounds(const std::string& pattern, const std::vector<std::string>& sounds) {
    auto shared = std::make_shared<const std::vector<std::string>>(sounds);
    for (const std::string& expansion : Language::getLineCombinations(pattern)) {
        Combination combination(expansion, shared);
        size_t parts = combination.partCount();
        // The part count is the index itself, so slot 0 stays empty. A first pattern of 3 parts
        // grows the table to 4 slots.
        if (combinationsByPartCount_.size() <= parts) combinationsByPartCount_.resize(parts + 1);
        combinationsByPartCount_[parts].push_back(std::move(combination));
    }
}

const std::vector<std::string>* ExporterSupportSound::match(const std::string& message) const {
    size_t parts = countParts(message);
    if (parts >= combinationsByPartCount_.size()) return nullptr;
    const auto& candidates = combinationsByPartCount_[parts];
    if (candidates.empty()) return nullptr;
    std::vector<std::string_view> messageParts = Combination::prepareForMatch(message);
    for (const Combination& combination : candidates) {
        // The pointer leads to the shared list, not into the Combination, so it stays good when
        // later definitions make the vectors reallocate. It ends with this object.
        if (combination.match(messageParts)) return &combination.sounds();
    }
    return nullptr;
}
