#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"

#include <cstdint>

// Writes a sprite's vertices for a dynamic batch, interleaved in channel order: the position through the
// matrix, the normal (minus the matrix's third column) when asked, the colour, the texture coordinate and the
// tangent (the matrix's first column, -1) when asked.
void WriteSpriteVertices(uint8_t* destination, const Matrix4x4f& matrix, int32_t vertexCount,
                         const SpriteVertex* vertices, ColorRGBA32 color, bool writeNormal,
                         bool writeTangent);
