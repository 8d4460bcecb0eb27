#pragma once
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/VertexDeclarationCache.h"

#include <cstddef>
#include <cstdint>

class GfxDevice;
class IndexBuffer;
class VertexBuffer;

// One vertex of immediate mode: position, normal, colour and the texture coordinates of units 0 to 3.
struct ImmediateModeVertex
{
    float position[3];
    float normal[3];
    float color[4];
    float texCoords[4][3];
};
static_assert(sizeof(ImmediateModeVertex) == 88);

// An immediate batch is drawn when it holds this many vertices.
constexpr int32_t kImmediateBatchVertices = 768;
constexpr size_t kImmediateBatchBytes = kImmediateBatchVertices * sizeof(ImmediateModeVertex);
static_assert(kImmediateBatchBytes == 67584);

// The immediate vertex as float channels of stream 0: position, normal, colour, texture coordinates 0 to 3.
constexpr ChannelLayout kImmediateVertexLayout = {{{0, 0, 0, 3},
                                                   {0, 12, 0, 3},
                                                   {0, 24, 0, 4},
                                                   {0, 40, 0, 3},
                                                   {0, 52, 0, 3},
                                                   {0, 64, 0, 3},
                                                   {0, 76, 0, 3},
                                                   {0, 0, 0, 0}}};

// Immediate mode of one device: the batch being built and the vertex the setters change.
struct ImmediateModeState
{
    // Position feeds input 0 (12 with generic inputs), normal 2 (13), colour 1 (14), texture coordinates
    // 0 to 3 inputs 4 to 7 (15 to 18).
    ImmediateModeState(GfxDevice& owner, bool genericInputs, bool dynamicBuffer);

    // Position and normal 0, colour (1, 1, 1, 1), texture coordinates 0.
    void ResetCurrentVertex();

    GfxDevice* device;
    VertexInputMap currentInputs;
    VertexInputMap defaultInputs;
    // The layout whose declaration draws the batch (the meshes subsystem's vertex format of it).
    ChannelLayout vertexFormat = kImmediateVertexLayout;
    // Made on first use when the dynamic vertex buffer is not used.
    VertexBuffer* vertexBuffer = nullptr;
    // Made on first need, for quads on a device without them.
    IndexBuffer* quadIndexBuffer = nullptr;
    // Where the next vertex goes; null while no batch is open.
    uint8_t* writePosition = nullptr;
    DynamicVBOChunk chunk;
    ImmediateModeVertex current = {};
    // Kept to continue a triangle strip across batches.
    ImmediateModeVertex saved = {};
    PrimitiveKind primitive = kPrimitiveTriangles;
    int32_t vertexCount = 0;
    bool useDynamicBuffer;
};
