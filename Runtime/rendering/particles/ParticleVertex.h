#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/gfx_device/VertexDeclarationCache.h"

// The vertex of a particle quad (channel mask 15, 36 bytes, all in stream 0): position and normal (three
// floats each), colour (four bytes) and the first texture coordinate (two floats), the meshes library's
// default formats for those channels.
struct ParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(ParticleVertex) == 36);

constexpr ChannelLayout MakeParticleVertexLayout()
{
    constexpr uint8_t kFloatFormat = 0;
    constexpr uint8_t kColorFormat = 2;
    ChannelLayout layout = {};
    layout[0] = {0, 0, kFloatFormat, 3};
    layout[1] = {0, 12, kFloatFormat, 3};
    layout[2] = {0, 24, kColorFormat, 4};
    layout[3] = {0, 28, kFloatFormat, 2};
    return layout;
}

constexpr ChannelLayout kParticleVertexLayout = MakeParticleVertexLayout();
