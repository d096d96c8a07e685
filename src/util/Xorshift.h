#pragma once

#include <cstdint>

// The seeded generator behind the puzzles' start layouts. Its right shifts
// are arithmetic, so its sequence differs from the textbook generator's.
class Xorshift {
public:
    Xorshift();
    // x is XORed with the seed's integer part wrapped to 32 bits; NaN counts as no seed.
    explicit Xorshift(double seed);

    uint32_t generateInteger();
    uint32_t lastInteger() const { return current_; }
    // (current modulo 10000) / 10000: 0 to 0.9999.
    double generatePercent();
    double lastPercent() const;

private:
    void step();

    uint32_t x_ = 123556789;
    uint32_t y_ = 362436069;
    uint32_t z_ = 521288629;
    uint32_t w_ = 88675123;
    uint32_t current_ = 0;
};
