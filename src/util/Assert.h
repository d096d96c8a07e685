#pragma once

#include <memory>
#include <stdexcept>
#include <string>

// Guards a precondition: a false condition fails with an error carrying the
// message. Numbers fail on 0 and NaN, texts on the empty text, pointers on null.
class AssertionError : public std::runtime_error {
public:
    explicit AssertionError(const std::string& message) : std::runtime_error(message) {}
};

void Assert(bool condition, const std::string& message = "");
void Assert(double condition, const std::string& message = "");
void Assert(int condition, const std::string& message = "");
void Assert(const std::string& condition, const std::string& message = "");
void Assert(const char* condition, const std::string& message = "");

template <class T>
void Assert(const T* condition, const std::string& message = "") {
    Assert(condition != nullptr, message);
}

template <class T>
void Assert(const std::shared_ptr<T>& condition, const std::string& message = "") {
    Assert(condition != nullptr, message);
}
