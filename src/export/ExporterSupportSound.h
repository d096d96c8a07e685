#pragma once

#include <memory>
#include <string>
#include <vector>

// Base of the sound tables: an ordered list of sound patterns, each with the
// sounds that may play for a gameplay message it matches.
//
// Pattern grammar: brace alternatives expand first ("{a|b}", earliest group
// varying fastest); each expansion is cut at "." into parts; a leading "!"
// negates a part; the first "$" of a part stands for any run of characters.
class ExporterSupportSound {
public:
    ExporterSupportSound();
    virtual ~ExporterSupportSound();
    ExporterSupportSound(const ExporterSupportSound&) = delete;
    ExporterSupportSound& operator=(const ExporterSupportSound&) = delete;

    // The sounds of the first pattern, in definition order, with as many parts
    // as the message and every part passing; nullptr when none matches.
    const std::vector<std::string>* match(const std::string& message) const;

protected:
    // Appends one compiled pattern per expansion, all sharing the sound list.
    void defineSounds(const std::string& pattern, const std::vector<std::string>& sounds);

private:
    class Expression;
    class Combination;

    // Patterns grouped by part count, each group in definition order: a
    // pattern of another part count can never match.
    std::vector<std::vector<Combination>> combinationsByPartCount_;
};
