#pragma once
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"

#include <cstddef>
#include <cstdint>

class GPUSkinPoseBuffer;
class GpuProgram;
class GpuProgramBindings;
class IndexBuffer;
class ProgramParameterLayout;
class VertexBuffer;
class VertexDeclaration;
struct ImageView;

// The records the threaded command stream copies whole. Each holds the operation's arguments in order; its
// padding is named and always zero, so that the same command is always the same bytes.

struct ClearRecord
{
    uint32_t clearFlags;
    float color[4];
    float depth;
    int32_t stencil;
};
static_assert(sizeof(ClearRecord) == 28);

struct TextureParamsRecord
{
    int32_t textureID;
    int32_t dimension;
    int32_t filter;
    int32_t wrap;
    int32_t anisotropy;
    float mipBias;
    uint32_t hasMipmaps;
    int32_t colorSpace;
};
static_assert(sizeof(TextureParamsRecord) == 32);

struct ProgramCreationRecord
{
    const char* text;
    GpuProgramBindings* bindings;
    GpuProgram** result;
};
static_assert(sizeof(ProgramCreationRecord) == 24);

// The programs of the six stages with their parameter layouts and the sizes of the parameter values that
// follow the header, one block per stage with a size above 0.
struct ShaderHeaderRecord
{
    ProgramParameterLayout* parameters[6];
    GpuProgram* programs[6];
    uint32_t valueSizes[6];
};
static_assert(sizeof(ShaderHeaderRecord) == 120);

struct DynamicBatchingRecord
{
    VertexInputMap inputs;
    uint32_t channelMask;
    uint32_t vertexStride;
    uint32_t padding0;
    VertexDeclaration* declaration;
    int64_t maxVertices;
    int64_t maxIndices;
    uint32_t kind;
    uint32_t padding1;
};
static_assert(sizeof(DynamicBatchingRecord) == 80);

struct BatchedMeshRecord
{
    Matrix4x4f matrix;
    MeshVertexView vertices;
    // The mesh record's slot is 96 bytes; the engine's view of a mesh's vertices fills 72 of them.
    uint8_t padding[96 - sizeof(MeshVertexView)];
    int32_t firstVertex;
    int32_t vertexCount;
    const uint16_t* indices;
    int32_t indexCount;
    uint32_t transformFlags;
};
static_assert(sizeof(BatchedMeshRecord) == 184);

struct BatchedSpriteRecord
{
    Matrix4x4f matrix;
    const SpriteVertex* vertices;
    int32_t vertexCount;
    uint32_t padding;
    const uint16_t* indices;
    int32_t indexCount;
    uint32_t color;
};
static_assert(sizeof(BatchedSpriteRecord) == 96);

// The source stream, the three buffers (proxies on the client's side) and the skinning values.
struct SkinningRecord
{
    VertexStream source;
    VertexBuffer* skinBuffer;
    GPUSkinPoseBuffer* poseBuffer;
    VertexBuffer* destination;
    int32_t vertexCount;
    int32_t bonesPerVertex;
    uint32_t channelMask;
    uint8_t lastThisFrame;
    uint8_t padding[3];
};
static_assert(sizeof(SkinningRecord) == 56);

struct ColorSurfaceRecord
{
    int32_t textureID;
    int32_t width;
    int32_t height;
    int32_t samples;
    int32_t depth;
    int32_t dimension;
    int32_t format;
    uint32_t flags;
};
static_assert(sizeof(ColorSurfaceRecord) == 32);

struct DepthSurfaceRecord
{
    int32_t textureID;
    int32_t width;
    int32_t height;
    int32_t samples;
    int32_t dimension;
    int32_t depthFormat;
    uint32_t flags;
};
static_assert(sizeof(DepthSurfaceRecord) == 28);

struct SurfacePairRecord
{
    RenderSurfaceBase* first;
    RenderSurfaceBase* second;
};
static_assert(sizeof(SurfacePairRecord) == 16);

struct SurfaceParametersRecord
{
    RenderSurfaceBase* surface;
    int32_t mipLevel;
    int32_t face;
};
static_assert(sizeof(SurfaceParametersRecord) == 16);

struct NativeTextureRecord
{
    int32_t textureID;
    uint32_t padding0;
    intptr_t nativeTexture;
    int32_t dimension;
    uint8_t zero;
    uint8_t padding1[3];
};
static_assert(sizeof(NativeTextureRecord) == 24);

// Bit 0 of a texture upload's flags: the caller keeps the data alive until the worker is done with it.
constexpr uint32_t kUploadDataByReference = 1u;

struct Upload2DRecord
{
    int32_t textureID;
    int32_t dimension;
    uint32_t dataSize;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
    uint32_t padding;
};
static_assert(sizeof(Upload2DRecord) == 40);

struct UploadSubData2DRecord
{
    int32_t textureID;
    uint32_t dataSize;
    int32_t mipLevel;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t format;
    int32_t colorSpace;
};
static_assert(sizeof(UploadSubData2DRecord) == 36);

// The data size is the six faces' whole size.
struct UploadCubeRecord
{
    int32_t textureID;
    uint32_t dataSize;
    int32_t size;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
    uint32_t padding;
};
static_assert(sizeof(UploadCubeRecord) == 32);

// The engine's volume upload takes one argument more than the other uploads (the depth), so its header is
// one word longer than the cube's.
struct Upload3DRecord
{
    int32_t textureID;
    uint32_t dataSize;
    int32_t width;
    int32_t height;
    int32_t depth;
    int32_t format;
    int32_t mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
};
static_assert(sizeof(Upload3DRecord) == 36);

struct TextureExRecord
{
    int32_t arguments[6];
    GfxDevice::TextureExResult* result;
};
static_assert(sizeof(TextureExRecord) == 32);

// The texture-extension upload's arguments, the fifth (the data) travelling as the block after the record.
struct UploadTextureExRecord
{
    int32_t textureID;
    int32_t arguments[3];
    uint32_t dataSize;
    int32_t last;
};
static_assert(sizeof(UploadTextureExRecord) == 24);

// Byte 0 bit 0: signal the client's present semaphore once presented; byte 1 bit 0: a PresentRecord
// follows; bits 32 to 63: the present's number.
using PresentWord = uint64_t;
constexpr PresentWord kPresentSignals = 1u;
constexpr PresentWord kPresentHasRecord = 1u << 8;
inline PresentWord MakePresentWord(bool signal, bool hasRecord, uint32_t number)
{
    return (signal ? kPresentSignals : 0) | (hasRecord ? kPresentHasRecord : 0) |
           (static_cast<PresentWord>(number) << 32);
}
static_assert(sizeof(PresentWord) == 8);

// The values of a present to the screen; the devices here present without reading them.
struct PresentRecord
{
    uint32_t values[9];
};
static_assert(sizeof(PresentRecord) == 36);

struct ScreenshotRecord
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint8_t* destination;
    bool* result;
};
static_assert(sizeof(ScreenshotRecord) == 32);

struct ReadbackRecord
{
    ImageView* image;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t destinationX;
    int32_t destinationY;
    bool* result;
};
static_assert(sizeof(ReadbackRecord) == 40);

// The surface whose texture takes the copy; the second surface place is not used by the engine's grab.
struct GrabRecord
{
    RenderSurfaceBase* surface;
    RenderSurfaceBase* unused;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};
static_assert(sizeof(GrabRecord) == 32);

// Bit 0 of a buffer update's flags: the caller keeps the data alive until the worker is done with it.
constexpr uint32_t kBufferDataByReference = 1u;

template <typename Buffer> struct BufferUpdateRecord
{
    Buffer* buffer;
    int32_t usageMode;
    int32_t updateValue;
    uint64_t size;
    uint32_t flags;
    uint32_t dataPresent;
};
static_assert(sizeof(BufferUpdateRecord<IndexBuffer>) == 32);

template <typename Buffer> struct BufferWriteRecord
{
    Buffer* buffer;
    uint64_t offset;
    uint64_t size;
};
static_assert(sizeof(BufferWriteRecord<IndexBuffer>) == 24);

struct DrawHeaderRecord
{
    IndexBuffer* indexBuffer;
    int32_t streamCount;
    int32_t rangeCount;
    VertexDeclaration* declaration;
    VertexInputMap inputs;
    uint32_t padding;
};
static_assert(sizeof(DrawHeaderRecord) == 64);
// The draw's streams follow as VertexStream records (16 bytes) and its ranges as DrawRange records (28).
static_assert(sizeof(VertexStream) == 16 && sizeof(DrawRange) == 28);

// A name's header: the id or object, the name's length with its terminating zero.
struct NamedObjectRecord
{
    const void* object;
    uint32_t nameSize;
    uint32_t padding;
};
static_assert(sizeof(NamedObjectRecord) == 16);

// A dynamic vertex buffer chunk as released: its stride, the counts written, the primitive kind and the
// chunk handle of the real dynamic buffer. The vertex bytes and then the index bytes follow in pieces.
struct DynamicChunkRecord
{
    uint32_t stride;
    uint32_t verticesWritten;
    uint32_t indicesWritten;
    uint32_t kind;
    uint64_t handle;
};
static_assert(sizeof(DynamicChunkRecord) == 24);

// A chunk's draw: the channels, the declaration proxy, the caller's chunk record and the draw arguments.
struct DynamicChunkDrawRecord
{
    VertexInputMap channels;
    uint32_t padding;
    VertexDeclaration* declaration;
    DynamicVBOChunk chunk;
    DynamicVBODrawArguments arguments;
    uint32_t endPadding;
};
static_assert(sizeof(DynamicChunkDrawRecord) == 96);
