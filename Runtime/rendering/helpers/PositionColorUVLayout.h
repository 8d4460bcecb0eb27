#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/gfx_device/VertexDeclarationCache.h"

#include <cstdint>

// The interleaved vertex of the sky, the flares and the halos (channel mask 13): position (three floats),
// colour (four bytes) and the first texture coordinate (floats), all in stream 0. Channel numbers and format
// numbers are the meshes library's (vertex 0, colour 2, texture coordinate 0 as 3; float 0, colour bytes 2).
constexpr uint32_t kPositionColorUVChannels = 0x0D;

constexpr ChannelLayout PositionColorUVLayout(uint8_t texCoordDimension)
{
    constexpr uint8_t kFloatFormat = 0;
    constexpr uint8_t kColorFormat = 2;
    ChannelLayout layout = {};
    layout[0] = {0, 0, kFloatFormat, 3};
    layout[2] = {0, 12, kColorFormat, 4};
    layout[3] = {0, 16, kFloatFormat, texCoordDimension};
    return layout;
}

// One vertex of that layout with a two-component texture coordinate (24 bytes).
struct PositionColorUVVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(PositionColorUVVertex) == 24);
