#pragma once
#include <cstdint>
#include <utility>

// A font's kerning entry: the two character codes and the amount ("pair" of a "pair" of two "UInt16" and a
// "float", 8 bytes). The older per-character list stores a character ("int") and an amount ("float").
using KerningEntry = std::pair<std::pair<uint16_t, uint16_t>, float>;
using PerCharacterKerning = std::pair<int32_t, float>;
