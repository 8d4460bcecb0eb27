#pragma once
#include <cstdint>

// Packs a version text major[.minor[.patch[stage letter and number]]] such as "5.2.1p3" into binary-coded
// decimal digits: major tens and units in bits 28-31 and 24-27, minor 20-23, patch 16-19, stage 12-15
// (d 2, a 4, b 6, f and r 8, p 10, any other letter 0) and a three-digit stage number in bits 0-11. A text
// that ends before the stage letter is a release (r, number 0). A text that does not begin with a digit
// is no version: 0.
uint32_t VersionStringToNumber(const char* text);
