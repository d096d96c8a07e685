#pragma once

#include <string>
#include <vector>

// The walkthrough panel's content: per hint level (index level - 1) the
// page count and the steps, three to a page. The entry point sets both.
class GameHintsScreen {
public:
    static void setNumbers(std::vector<int> numbers) { numbers_ = std::move(numbers); }
    static void setTexts(std::vector<std::vector<std::string>> texts) { texts_ = std::move(texts); }
    static const std::vector<int>& numbers() { return numbers_; }
    static const std::vector<std::vector<std::string>>& texts() { return texts_; }

private:
    static std::vector<int> numbers_;
    static std::vector<std::vector<std::string>> texts_;
};
