#pragma once
#include <bit>
#include <cstdint>

// Angle conversion factors of the transform code. Both are one unit in the last place away from the
// nearest float (above it for degrees to radians, below it for radians to degrees); results that are
// stored and compared depend on these exact bits.
inline constexpr float kDeg2Rad = std::bit_cast<float>(uint32_t{0x3C8EFA36}); // 0.017453294
inline constexpr float kRad2Deg = std::bit_cast<float>(uint32_t{0x42652EE0}); // 57.295776
