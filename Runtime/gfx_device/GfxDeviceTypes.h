#pragma once
#include "Runtime/foundation/image/RectInt.h"

#include <cstdint>

// Renderer kinds, stored in a device's rendererKind.
enum RendererKind : int32_t
{
    kRendererNone = 0,
    // The device without rendering: uses every program text.
    kRendererNull = 4,
    kRendererOpenGLES2 = 8,
    kRendererOpenGLES3 = 11,
    kRendererMetal = 16,
    kRendererOpenGLESAny = 17,
};

// Primitive numbers of every draw.
enum PrimitiveKind : int32_t
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

// Bits of GfxDevice::Clear's flags.
// Shader stages as the device indexes programs: 0 none, then vertex, fragment, geometry, hull (tessellation
// control) and domain (tessellation evaluation).
enum ShaderStage : int32_t
{
    kShaderStageNone = 0,
    kShaderStageVertex = 1,
    kShaderStageFragment = 2,
    kShaderStageGeometry = 3,
    kShaderStageHull = 4,
    kShaderStageDomain = 5,
    kShaderStageCount = 6,
};

enum ClearFlags : uint32_t
{
    kClearColor = 1,
    kClearDepth = 2,
    kClearStencil = 4,
    kClearAll = kClearColor | kClearDepth | kClearStencil,
};

// Load actions of a render surface.
constexpr uint8_t kLoadActionKeep = 0;
constexpr uint8_t kLoadActionDontCare = 2;

// The device-independent part of a render surface: a colour or depth buffer of a render texture or of the
// back buffer. Devices add their own objects after these fields.
struct RenderSurfaceBase
{
    int32_t textureID = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 1;
    int32_t samples = 1;
    uint32_t flags = 0;
    uint8_t loadAction = kLoadActionKeep;
    uint8_t storeAction = 0;
    uint8_t colorSurface = 0;
    uint8_t backBuffer = 0;
};

// The colour of a clear.
struct ClearColor
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// One entry of GfxDevice::DrawBuffers: what to draw and from where.
struct DrawRange
{
    PrimitiveKind topology = kPrimitiveTriangles;
    int32_t firstIndexByte = 0;
    int32_t indexCount = 0;
    int32_t baseVertex = 0;
    int32_t firstVertex = 0;
    int32_t vertexCount = 0;
    int32_t instanceCount = 0;
};
static_assert(sizeof(DrawRange) == 28);
