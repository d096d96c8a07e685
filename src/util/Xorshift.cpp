/*
 * Produces a repeatable number sequence from four 32-bit words that move along one place per step.
 * Both constructors step once, so the last value can be read before anything is generated.
 */
#include "util/Xorshift.h"

#include <cmath>

#include "util/MathUtility.h"

namespace {

uint32_t arithmeticShiftRight(uint32_t value, int bits) {
    // The signed shift copies the top bit down: 0x80000000 shifted by 8 gives 0xFF800000, not
    // 0x00800000.
    return static_cast<uint32_t>(static_cast<int32_t>(value) >> bits);
}

}  // namespace

Xorshift::Xorshift() { step(); }

Xorshift::Xorshift(double seed) {
    if (!std::isnan(seed)) x_ ^= static_cast<uint32_t>(MathUtility::toInt32(seed));
    step();
}

void Xorshift::step() {
    // Has to be taken from x_ before the words move along.
    uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ arithmeticShiftRight(w_, 19) ^ t ^ arithmeticShiftRight(t, 8);
    current_ = w_;
}

uint32_t Xorshift::generateInteger() {
    step();
    return lastInteger();
}

double Xorshift::generatePercent() {
    step();
    return lastPercent();
}

double Xorshift::lastPercent() const { return static_cast<double>(current_ % 10000) / 10000; }
