#pragma once
#include "Runtime/gfx_device/BuiltinShaderValues.h"

#include <cstdint>
#include <cstring>

class GpuProgram;
class VertexDeclaration;
struct BlendStateDesc;

// What a Metal pipeline state is made of: the programs, the vertex layout and its inputs, the blend state and
// the formats of the targets. Zero-filled before it is filled, compared byte for byte over its whole extent.
struct MetalPipelineKey
{
    const GpuProgram* vertexProgram;
    const GpuProgram* fragmentProgram;
    const VertexDeclaration* declaration;
    const BlendStateDesc* blend;
    VertexInputMap inputs;
    uint8_t strides[4];
    uint64_t colorFormats[8];
    uint64_t depthFormat;
    uint64_t stencilFormat;
    int32_t sampleCount;
    uint8_t depthWrite;
    uint8_t stencilPresent;
    uint8_t needsDefaultAttribute;
    uint8_t padding;
};
static_assert(sizeof(VertexInputMap) == 36);
static_assert(sizeof(MetalPipelineKey) == 160);

struct MetalPipelineKeyLess
{
    bool operator()(const MetalPipelineKey& a, const MetalPipelineKey& b) const
    {
        return std::memcmp(&a, &b, sizeof(MetalPipelineKey)) < 0;
    }
};

// The depth-stencil state's key: the two descriptions and whether the projection is inverted.
struct MetalDepthStencilKey
{
    const void* depth;
    const void* stencil;
    uint8_t invertProjection;
    uint8_t padding[7];
};
static_assert(sizeof(MetalDepthStencilKey) == 24);

struct MetalDepthStencilKeyLess
{
    bool operator()(const MetalDepthStencilKey& a, const MetalDepthStencilKey& b) const
    {
        return std::memcmp(&a, &b, sizeof(MetalDepthStencilKey)) < 0;
    }
};
