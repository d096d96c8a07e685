/*
 * Reduces each kind of condition to a bool, whose overload alone throws.
 */
#include "util/Assert.h"

#include <cmath>

void Assert(bool condition, const std::string& message) {
    if (!condition) throw AssertionError(message);
}

// NaN differs from 0, so it needs its own test.
void Assert(double condition, const std::string& message) { Assert(condition != 0 && !std::isnan(condition), message); }

void Assert(int condition, const std::string& message) { Assert(condition != 0, message); }

void Assert(const std::string& condition, const std::string& message) { Assert(!condition.empty(), message); }

void Assert(const char* condition, const std::string& message) {
    // The null test must come first, as the second reads the character.
    Assert(condition != nullptr && *condition != '\0', message);
}
