#pragma once
// Numbers for generated test cases: a fixed sequence (a linear congruential
// generator), the same on every run and machine, so a failing case can be
// named by its number.

#include <cstdint>

namespace voru::test {

class Zufall {
public:
    explicit Zufall(std::uint32_t start) : wert_(start) {}
    // The next number, evenly in [von, bis).
    double operator()(double von, double bis) {
        wert_ = wert_ * 1664525u + 1013904223u;
        return von + (bis - von) * static_cast<double>(wert_ >> 8) / static_cast<double>(1u << 24);
    }

private:
    std::uint32_t wert_;
};

}  // namespace voru::test
