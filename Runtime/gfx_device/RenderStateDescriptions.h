#pragma once
#include <cstdint>

// The engine's descriptions of blend, depth, stencil and raster state. Renderers fill one and turn it into a
// device state object once (GfxDevice::CreateBlendState and the others). Padding bytes are explicit zeroed
// members, so two equal descriptions are equal byte for byte.

// Colour write mask bits.
constexpr int32_t kColorWriteRed = 8;
constexpr int32_t kColorWriteGreen = 4;
constexpr int32_t kColorWriteBlue = 2;
constexpr int32_t kColorWriteAlpha = 1;
constexpr int32_t kColorWriteAll = 15;

// Blend factors (0 zero, 1 one, ...) and operations (0 add, 3 min, 4 max, 21 to 35 advanced) are the
// engine numbers of the device's translation tables.
struct BlendStateDesc
{
    int32_t writeMask = kColorWriteAll;
    uint8_t sourceColor = 1;
    uint8_t destinationColor = 0;
    uint8_t sourceAlpha = 1;
    uint8_t destinationAlpha = 0;
    uint8_t colorOperation = 0;
    uint8_t alphaOperation = 0;
    uint8_t alphaToMask = 0;
    uint8_t padding = 0;
};
static_assert(sizeof(BlendStateDesc) == 12);

// Compare function 0 turns the depth test off.
struct DepthStateDesc
{
    uint8_t write = 0;
    uint8_t function = 0;
};
static_assert(sizeof(DepthStateDesc) == 2);

// One face of the stencil test: compare function (8 always) and the operations (0 keep).
struct StencilFaceDesc
{
    uint8_t function = 8;
    uint8_t passOperation = 0;
    uint8_t failOperation = 0;
    uint8_t depthFailOperation = 0;
};
static_assert(sizeof(StencilFaceDesc) == 4);

struct StencilStateDesc
{
    uint8_t enabled = 0;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    uint8_t padding = 0;
    StencilFaceDesc front;
    StencilFaceDesc back;
};
static_assert(sizeof(StencilStateDesc) == 12);

// Cull mode 0 off, 1 front, 2 back.
struct RasterStateDesc
{
    int32_t cullMode = 2;
    int32_t depthBias = 0;
    float slopeDepthBias = 0.0f;
};
static_assert(sizeof(RasterStateDesc) == 12);

// The handles devices give for descriptions; each device's state objects derive from them.
struct BlendState
{
};
struct DepthState
{
};
struct StencilState
{
};
struct RasterState
{
};
