#pragma once
#include <cstdint>

// The time manager's frame count (0 without it), which glyph records and generated text meshes are marked
// with when they are used.
int32_t GetTextFrameCount();
