#pragma once
#include <cstdint>

namespace platform {

// Nearest integer, halves to even: the rounding of every computed position and pan.
std::int32_t RoundHalfEven(double value);

}  // namespace platform
