#pragma once
#include <cstdint>
#include <span>
#include <vector>

// A uniform of a compute program as its setter reads it: a vector has one column and a row per component,
// a matrix its rows and columns.
struct ComputeUniformDescription
{
    int32_t nameId = -1;
    // 0 float, 1 int, 2 bool, 5 unsigned int.
    int32_t valueType = 0;
    int32_t location = -1;
    int32_t arraySize = 1;
    int32_t rows = 1;
    int32_t columns = 1;
};

struct ComputeConstantBufferLayout
{
    int32_t nameId = -1;
    int32_t size = 0;
    int32_t bindIndex = -1;
    std::vector<ComputeUniformDescription> members;
};

// One constant buffer a program reads, in the program's order.
struct ComputeConstantBufferSize
{
    int32_t nameId = -1;
    int32_t size = 0;
};

struct ComputeTextureParam
{
    int32_t nameId = -1;
    int32_t bindIndex = -1;
    // 0 to 3 the built-in samplers (nearest or linear, clamped or repeated), 4 the texture's own parameters.
    int32_t samplerKind = 4;
    int32_t dimension = 2;
};

struct ComputeBufferParam
{
    int32_t nameId = -1;
    int32_t bindIndex = -1;
    // The binding of its atomic counter, -1 none.
    int32_t counterIndex = -1;
};

// The image units a program writes.
struct ComputeImageParam
{
    int32_t nameId = -1;
    int32_t unit = -1;
};

// What a compute program reads and writes, by name id, as the device resolves it from the program.
struct ComputeProgramResources
{
    std::vector<ComputeUniformDescription> uniforms;
    std::vector<ComputeConstantBufferLayout> constantBuffers;
    std::vector<ComputeConstantBufferSize> constantBufferSizes;
    std::vector<ComputeTextureParam> textures;
    std::vector<ComputeBufferParam> buffers;
    std::vector<ComputeImageParam> images;
};

struct ComputeTextureBinding
{
    int32_t textureID = 0;
    int32_t unit = 0;
    int32_t dimension = 2;
    int32_t samplerKind = 4;
};

struct ComputeBufferBinding
{
    int32_t bufferID = 0;
    int32_t binding = 0;
    int32_t counterBinding = -1;
};

// A random-write binding word with this bit set names an image unit (the other bits) for a texture id;
// without it, the storage buffer binding of a compute buffer id.
constexpr uint32_t kComputeImageBinding = 0x80000000u;

struct ComputeRandomWriteBinding
{
    int32_t resourceID = 0;
    uint32_t binding = 0;
    int32_t counterBinding = -1;
};

// The resources of one dispatch: textures it samples, buffers it reads, and what it writes.
struct ComputeResourceBindings
{
    std::span<const ComputeTextureBinding> textures;
    std::span<const ComputeBufferBinding> buffers;
    std::span<const ComputeRandomWriteBinding> randomWrites;
};
