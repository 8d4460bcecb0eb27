/*
 * Implements the part of the graphics device that does not depend on a particular graphics API. It
 * keeps the built-in shader values, frame statistics, buffer lists and default vertex streams, and
 * makes the dynamic vertex buffer on first use. Buffers are created, filled and deleted through
 * the device's own operations, so ReleaseBaseResources has to run while those still work. Texture
 * and compute buffer IDs and the native texture table are shared by the whole process rather than
 * held by a device.
 */
#include "Runtime/gfx_device/GfxDevice.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ImmediateMode.h"
#include "Runtime/platform_ios/SecondsSinceStartup.h"
#include "Runtime/player/startup/NativePluginRegistry.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace
{
// Texture ids start after 10; compute buffer ids after 0. Ids are never given back.
std::atomic<int32_t> s_LastTextureID{10};
std::atomic<int32_t> s_LastComputeBufferID{0};

std::unordered_map<int32_t, intptr_t>& NativeTextures()
{
    static std::unordered_map<int32_t, intptr_t> textures;
    return textures;
}

constexpr uint32_t kTransformOddNegativeScale = 1u << 2;

// The default streams' vertices by kind.
constexpr uint8_t kDefaultVertices[2][8] = {{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
                                            {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}};
// Equals the length of one row of kDefaultVertices, which is copied whole for each vertex.
constexpr uint32_t kDefaultVertexStride = 8;

// An empty list is a head that points to itself, so linking and unlinking need no null checks for
// neighbours.
GfxBufferLink* NewListHead()
{
    GfxBufferLink* head = OXLEN_NEW(GfxBufferLink, kMemGfxDevice);
    head->previous = head;
    head->next = head;
    return head;
}

// Unlinks every buffer still listed, then frees the head.
void DeleteListHead(GfxBufferLink* head)
{
    // Each Unlink moves head->next to the following buffer, which ends the loop. The buffers are
    // not freed; their own later Unlink finds null links and does nothing.
    while (head->next != head)
        head->next->Unlink();
    OXLEN_DELETE(head, kMemGfxDevice);
}
} // namespace

GfxDevice::GfxDevice()
{
    // Every stage starts out sharing the device's default slots; the reference is needed to change
    // the array entries themselves.
    for (BuiltinMatrixParamSlots*& slots : builtinMatrixParamsByStage)
        slots = &defaultBuiltinMatrixParams;
    m_ViewMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_ViewProjectionMatrix.SetIdentity();
    const GfxCaps& caps = GetGfxCaps();
    immediate = OXLEN_NEW(ImmediateModeState, kMemGfxDevice, *this, caps.usesGenericVertexInputs,
                          caps.immediateUsesDynamicVBO);
    indexBufferList = NewListHead();
    vertexBufferList = NewListHead();
}

// The immediate mode state and the default streams are not freed here; ReleaseBaseResources does
// that and has to run earlier.
GfxDevice::~GfxDevice()
{
    SyncAsyncJobs();
    DestroyDynamicVBO();
    DeleteListHead(indexBufferList);
    DeleteListHead(vertexBufferList);
}

GpuProgram* GfxDevice::CreateGpuProgram(const char* text, GpuProgramBindings& bindings)
{
    return CreateGpuProgramFromText(text, bindings);
}

void GfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    OXLEN_DELETE(program, kMemShader);
}

void GfxDevice::InvalidateState()
{
    userBackfaceMode = false;
    forcedCullMode = -1;
    // ReleaseBaseResources leaves this null, and the state may still be invalidated afterwards.
    if (immediate != nullptr)
        immediate->ResetCurrentVertex();
}

void GfxDevice::AcquireThreadOwnership()
{
    InvalidateState();
}

// Invalidates on the way out as on the way in, so state set before or during the ownership is not
// carried across.
void GfxDevice::ReleaseThreadOwnership()
{
    InvalidateState();
}

void GfxDevice::SetInvertProjectionMatrix(bool invert)
{
    // The lines below flip signs rather than set them, so repeating a call with the same value
    // would undo the inversion.
    if (invert == invertProjection)
        return;
    invertProjection = invert;
    builtinValues.vectors[kBuiltinVectorProjectionParams].x = invert ? -1.0f : 1.0f;
    Matrix4x4f& projection = builtinValues.matrices[kBuiltinMatrixProjection];
    projection.Get(1, 1) = -projection.Get(1, 1);
    projection.Get(1, 3) = -projection.Get(1, 3);
}

// Stores the fade and a copy rounded down to sixteenths: 0.53 gives 8 steps and 0.5. A fade of 1
// would give 16 steps, so it is capped at 15 sixteenths, 0.9375.
void GfxDevice::SetQuantizedFade(float fade)
{
    const float steps = std::floor(16.0f * fade);
    const float quantized = steps > 15.0f ? 0.9375f : steps * 0.0625f;
    builtinValues.vectors[kBuiltinVectorLODFade] = Vector4f(fade, quantized, 0.0f, 0.0f);
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformType)
{
    SetWorldMatrix(matrix);
    // A mirroring transform reverses the winding of its triangles, so the front face is swapped
    // when bit 2 of the type is set. The call is made in both cases, which also undoes the
    // previous object's setting.
    SetInvertFrontFace((transformType & kTransformOddNegativeScale) != 0);
}

// Converts clip depth from the range -w to w into 0 to w by replacing the z row with half of z
// plus half of w: z = -w gives 0 and z = w gives w. With keepsGLDepth the matrix stays as it is,
// and invertY is ignored too.
void GfxDevice::CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool keepsGLDepth, bool invertY) const
{
    if (keepsGLDepth)
        return;
    for (int column = 0; column < 4; ++column)
    {
        if (invertY)
            matrix.Get(1, column) = -matrix.Get(1, column);
        matrix.Get(2, column) = 0.5f * matrix.Get(2, column) + 0.5f * matrix.Get(3, column);
    }
}

// One call counts one batch, however many submeshes it joined.
void GfxDevice::AddBatchStats(int32_t primitives, int32_t vertices, int32_t subMeshes)
{
    ++frameStats.staticBatches;
    frameStats.staticBatchedDraws += subMeshes;
    frameStats.staticBatchedPrimitives += primitives;
    frameStats.staticBatchedVertices += vertices;
}

void GfxDevice::AddSecondaryBatchStats(int32_t primitives, int32_t vertices, int32_t objects)
{
    ++frameStats.dynamicBatches;
    frameStats.dynamicBatchedObjects += objects;
    frameStats.dynamicBatchedPrimitives += primitives;
    frameStats.dynamicBatchedVertices += vertices;
}

void GfxDevice::ReleaseSharedMeshData(ThreadSharedObject* data)
{
    if (data != nullptr)
        data->Release(kMemVertexData);
}

void GfxDevice::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    if (data != nullptr)
        data->Release(kMemTexture);
}

void GfxDevice::ReleaseSharedGeometryData(ThreadSharedObject* data)
{
    if (data != nullptr)
        data->Release(kMemGeometry);
}

void GfxDevice::SetBackBufferColorSurface(const RenderSurfaceBase* description)
{
    // Copies into the existing surface instead of replacing it, so pointers to the back buffer
    // surface stay valid. Nothing happens while either side is missing.
    if (backBufferColor != nullptr && description != nullptr)
        CopyRenderSurfaceDesc(backBufferColor, description);
}

void GfxDevice::SetBackBufferDepthSurface(const RenderSurfaceBase* description)
{
    if (backBufferDepth != nullptr && description != nullptr)
        CopyRenderSurfaceDesc(backBufferDepth, description);
}

int32_t GfxDevice::GetCurrentTargetWidth()
{
    // Colour target 0 stands for the whole target set; without one the size is reported as 0.
    const RenderSurfaceBase* surface = GetActiveRenderColorSurface(0);
    return surface != nullptr ? surface->width : 0;
}

int32_t GfxDevice::GetCurrentTargetHeight()
{
    const RenderSurfaceBase* surface = GetActiveRenderColorSurface(0);
    return surface != nullptr ? surface->height : 0;
}

bool GfxDevice::SupportsRenderTextureSize(int32_t width, int32_t height) const
{
    const int32_t limit = GetGfxCaps().maxRenderBufferSize;
    return width <= limit && height <= limit;
}

int32_t GfxDevice::CreateTextureID()
{
    // fetch_add returns the old value, so the first texture ID is 11. The atomic step gives
    // concurrent callers different IDs.
    return s_LastTextureID.fetch_add(1, std::memory_order_seq_cst) + 1;
}

int32_t GfxDevice::CreateComputeBufferID()
{
    return s_LastComputeBufferID.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t)
{
    // Registering an ID again replaces its handle; the third argument is ignored.
    NativeTextures()[textureID] = nativeTexture;
}

void GfxDevice::UnregisterNativeTexture(int32_t textureID)
{
    NativeTextures().erase(textureID);
}

void GfxDevice::EndDynamicVBOFrame()
{
    // GetDynamicVBO makes the buffer when none exists yet, so ending a frame can create it. The
    // check covers a device that provides none.
    if (DynamicVBO* buffer = GetDynamicVBO())
        buffer->EndFrame();
}

void GfxDevice::BeginFrameStats()
{
    frameStats.timingFrame = true;
    frameStats.frameTimerStart = SecondsSinceStartup();
}

void GfxDevice::EndFrameStats()
{
    frameStats.timingFrame = false;
    // Adds to the frame time, so several begin and end pairs accumulate until the statistics are
    // reset.
    frameStats.frameTime += static_cast<float>(SecondsSinceStartup() - frameStats.frameTimerStart);
}

void GfxDevice::SetGlobalDepthBias(float bias, float slopeBias)
{
    depthBias = bias;
    slopeDepthBias = slopeBias;
}

void GfxDevice::IssuePluginEvent(int32_t eventID)
{
    if (!IsGfxDeviceCreated())
        return;
    const NativePluginRegistry& plugins = GetNativePluginRegistry();
    for (size_t index = 0; index < plugins.GetPluginCount(); ++index)
    {
        const NativePluginRecord* plugin = plugins.GetPlugin(index);
        if (plugin == nullptr || plugin->renderEvent == nullptr)
            continue;
        // Each plugin gets its own acquire and release, so the device state is invalidated between
        // one plugin's callback and the next.
        GfxDevice& real = GetRealGfxDevice();
        real.AcquireThreadOwnership();
        plugin->renderEvent(eventID);
        real.ReleaseThreadOwnership();
    }
}

// The callback must not be null; it runs before this method returns.
void GfxDevice::CallWithThreadOwnership(void (*callback)(void*), void* userData)
{
    AcquireThreadOwnership();
    callback(userData);
    ReleaseThreadOwnership();
}

// Returns a stream holding at least vertexCount copies of one constant vertex. Any nonzero kind
// selects the second vertex. If no buffer can be made, the stream has a null buffer and the next
// call tries again.
VertexStream GfxDevice::GetDefaultVertexStream(int32_t kind, int32_t vertexCount)
{
    const int32_t stream = kind != 0 ? 1 : 0;
    VertexBuffer*& buffer = defaultVertexStreams[stream];
    if (buffer == nullptr)
        buffer = CreateVertexBuffer();
    if (buffer == nullptr)
        return {nullptr, kDefaultVertexStride};
    // Counts below 1 are treated as 1, so the buffer is not left empty.
    const uint64_t needed = static_cast<uint64_t>(std::max(vertexCount, 1));
    if (buffer->size < needed * kDefaultVertexStride)
    {
        // Rounding up to a power of two avoids a refill for each slightly larger request: 100
        // vertices prepare 128, or 1024 bytes, which serve requests up to 128; 129 prepares 256.
        const uint64_t prepared = std::bit_ceil(needed);
        const uint8_t* vertex = kDefaultVertices[stream];
        std::vector<uint8_t> vertices(prepared * kDefaultVertexStride);
        for (size_t offset = 0; offset < vertices.size(); offset += kDefaultVertexStride)
            std::copy(vertex, vertex + kDefaultVertexStride,
                      vertices.begin() + static_cast<ptrdiff_t>(offset));
        UpdateVertexBuffer(buffer, 0, 0, vertices.size(), vertices.data());
    }
    return {buffer, kDefaultVertexStride};
}

DynamicVBO* GfxDevice::GetDynamicVBO()
{
    // If creation gives null, nothing is remembered and the next call tries again.
    if (dynamicVBO == nullptr)
        dynamicVBO = CreateDynamicVBO();
    return dynamicVBO;
}

void GfxDevice::DestroyDynamicVBO()
{
    if (dynamicVBO == nullptr)
        return;
    OXLEN_DELETE(dynamicVBO, kMemGfxDevice);
    // Cleared so that a later GetDynamicVBO makes a new one instead of returning the deleted
    // object.
    dynamicVBO = nullptr;
}

void GfxDevice::RegisterIndexBuffer(IndexBuffer* buffer)
{
    // Registering a buffer again moves it to the front of the list rather than listing it twice.
    buffer->LinkAfter(*indexBufferList);
}

void GfxDevice::UnregisterIndexBuffer(IndexBuffer* buffer)
{
    // Needs no list head, and a buffer that is in no list is left as it is.
    buffer->Unlink();
}

void GfxDevice::RegisterVertexBuffer(VertexBuffer* buffer)
{
    buffer->LinkAfter(*vertexBufferList);
}

void GfxDevice::UnregisterVertexBuffer(VertexBuffer* buffer)
{
    buffer->Unlink();
}

// Deletes the immediate mode buffers before the state that holds their pointers. Pointers are
// cleared afterwards, so a second call finds nothing to delete.
void GfxDevice::ReleaseBaseResources()
{
    if (immediate != nullptr)
    {
        if (immediate->vertexBuffer != nullptr)
            DeleteVertexBuffer(immediate->vertexBuffer);
        if (immediate->quadIndexBuffer != nullptr)
            DeleteIndexBuffer(immediate->quadIndexBuffer);
        OXLEN_DELETE(immediate, kMemGfxDevice);
        immediate = nullptr;
    }
    for (VertexBuffer*& stream : defaultVertexStreams)
    {
        if (stream != nullptr)
            DeleteVertexBuffer(stream);
        stream = nullptr;
    }
}

// Returns 0 for an unknown ID, which cannot be told apart from a texture registered with handle 0.
intptr_t FindNativeTexture(int32_t textureID)
{
    const auto found = NativeTextures().find(textureID);
    return found != NativeTextures().end() ? found->second : 0;
}

// Forgets the handles; the native textures themselves are not deleted.
void ClearNativeTextures()
{
    NativeTextures().clear();
}
