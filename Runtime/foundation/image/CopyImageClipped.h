#pragma once
#include "Runtime/foundation/image/ImageView.h"

#include <cstdint>

// Copies the source into the destination with the source's first pixel at (x, y), converting formats;
// the parts that fall outside the destination are dropped.
void CopyImageClipped(const ImageView& destination, int32_t x, int32_t y, const ImageView& source);
