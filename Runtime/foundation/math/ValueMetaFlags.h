#pragma once
#include <cstdint>

// Meta flags that the value types' transfer routines store in their type-tree nodes. The values are part of
// the stored format; the engine only stores them.

// A field that is a part of its value (colour channels, gradient keys and times, a curve's fields).
inline constexpr uint32_t kValuePartMetaFlag = 0x1;
// Added by a vector-like value (vectors, quaternions, float colours) to its own node; its fields inherit it.
inline constexpr uint32_t kCompactValueMetaFlag = 0x200000;
