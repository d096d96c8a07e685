/*
 * Keeps bytes and an offset side by side, neither of which adjusts the other.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A byte stream: its bytes and a read position.
class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    size_t length() const { return bytes_.size(); }
    size_t position() const { return position_; }
    // The position is stored as given, even past the end, and stays put when the bytes change;
    // readers compare it with length() themselves.
    void setPosition(size_t position) { position_ = position; }

private:
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
};
