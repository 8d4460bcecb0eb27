#pragma once
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GPUSkinPoseBuffer.h"
#include "Runtime/gfx_device/GfxBuffer.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/RenderStateDescriptions.h"
#include "Runtime/gfx_device/VertexDeclarationCache.h"

#include <cstddef>
#include <cstdint>

class ComputeConstantBuffer;
class ComputeProgram;

// The objects the threaded device's client hands out at once while the real objects are made later by the
// worker. Each holds the real object, null until the worker (or, when the client calls the real device
// itself, the client) has made it; the worker reads the proxies the stream names and fills them.

// One state object per description: the description and the real device's state made from it.
template <typename Description, typename State> struct ClientDeviceState
{
    Description description;
    const State* real = nullptr;
};
using ClientBlendState = ClientDeviceState<BlendStateDesc, BlendState>;
using ClientDepthState = ClientDeviceState<DepthStateDesc, DepthState>;
using ClientStencilState = ClientDeviceState<StencilStateDesc, StencilState>;
using ClientRasterState = ClientDeviceState<RasterStateDesc, RasterState>;

// A render surface: its description as created, the real surface, the two create arguments the description
// has no place for (dimension and format) and the client's usage flags.
struct ClientRenderSurface : RenderSurfaceBase
{
    RenderSurfaceBase* real = nullptr;
    int32_t dimension = 0;
    int32_t format = 0;
    uint32_t usageFlags = 0;
};

// The real surface of a proxy; null for null.
inline RenderSurfaceBase* RealSurfaceOf(RenderSurfaceBase* proxy)
{
    return proxy != nullptr ? static_cast<ClientRenderSurface*>(proxy)->real : nullptr;
}

// Index and vertex buffer proxies: the last update's values (so that a staged write without a range takes
// its size), the open staged write and the real buffer.
template <typename Base> class ThreadedBuffer : public Base
{
public:
    GfxBuffer* GetRealBuffer() override { return real; }

    int32_t lastUsageMode = 0;
    int32_t lastUpdateValue = 0;
    size_t lastSize = 0;
    uint8_t* staging = nullptr;
    size_t stagingOffset = 0;
    size_t stagingSize = 0;
    Base* real = nullptr;
};
using ThreadedIndexBuffer = ThreadedBuffer<IndexBuffer>;
using ThreadedVertexBuffer = ThreadedBuffer<VertexBuffer>;

// The real buffer of a proxy; null for null.
template <typename Base> Base* RealBufferOf(Base* proxy)
{
    return proxy != nullptr ? static_cast<ThreadedBuffer<Base>*>(proxy)->real : nullptr;
}

class ThreadedGPUSkinPoseBuffer : public GPUSkinPoseBuffer
{
public:
    int32_t BoneCount() const override { return boneCount; }

    int32_t boneCount = 0;
    GPUSkinPoseBuffer* real = nullptr;
};

class ThreadedVertexDeclaration : public VertexDeclaration
{
public:
    VertexDeclaration* real = nullptr;
    bool created = false;
};

// The client's declarations: one empty proxy per layout, made real by the first request for it.
class ThreadedVertexDeclarationCache : public VertexDeclarationCache
{
protected:
    VertexDeclaration* CreateVertexDeclaration(const ChannelLayout&) override
    {
        return OXLEN_NEW(ThreadedVertexDeclaration, kMemGfxDevice);
    }
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override
    {
        OXLEN_DELETE(static_cast<ThreadedVertexDeclaration*>(declaration), kMemGfxDevice);
    }
};

inline VertexDeclaration* RealDeclarationOf(VertexDeclaration* proxy)
{
    return proxy != nullptr ? static_cast<ThreadedVertexDeclaration*>(proxy)->real : nullptr;
}

// A compute program's handle record (8 bytes), filled with the real program.
struct ThreadedComputeProgram
{
    ComputeProgram* real = nullptr;
};
static_assert(sizeof(ThreadedComputeProgram) == 8);

// A compute constant buffer's record: the real buffer and the size it is made with.
struct ThreadedComputeConstantBuffer
{
    ComputeConstantBuffer* real = nullptr;
    uint32_t size = 0;
};
