#include "Runtime/gfx_device/GfxDevice.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/platform_ios/SecondsSinceStartup.h"
#include "Runtime/player/startup/NativePluginRegistry.h"

#include <atomic>
#include <cmath>
#include <unordered_map>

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
} // namespace

GfxDevice::GfxDevice()
{
    for (BuiltinMatrixParamSlots*& slots : builtinMatrixParamsByStage)
        slots = &defaultBuiltinMatrixParams;
    m_ViewMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_ViewProjectionMatrix.SetIdentity();
}

GfxDevice::~GfxDevice() = default;

void GfxDevice::InvalidateState()
{
    userBackfaceMode = false;
    forcedCullMode = -1;
}

void GfxDevice::AcquireThreadOwnership()
{
    InvalidateState();
}

void GfxDevice::ReleaseThreadOwnership()
{
    InvalidateState();
}

void GfxDevice::SetInvertProjectionMatrix(bool invert)
{
    if (invert == invertProjection)
        return;
    invertProjection = invert;
    builtinValues.vectors[kBuiltinVectorProjectionParams].x = invert ? -1.0f : 1.0f;
    Matrix4x4f& projection = builtinValues.matrices[kBuiltinMatrixProjection];
    projection.Get(1, 1) = -projection.Get(1, 1);
    projection.Get(1, 3) = -projection.Get(1, 3);
}

void GfxDevice::SetQuantizedFade(float fade)
{
    const float steps = std::floor(16.0f * fade);
    const float quantized = steps > 15.0f ? 0.9375f : steps * 0.0625f;
    builtinValues.vectors[kBuiltinVectorLODFade] = Vector4f(fade, quantized, 0.0f, 0.0f);
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, uint32_t transformType)
{
    SetWorldMatrix(matrix);
    SetInvertFrontFace((transformType & kTransformOddNegativeScale) != 0);
}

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

int32_t GfxDevice::GetCurrentTargetWidth()
{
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
    return s_LastTextureID.fetch_add(1, std::memory_order_seq_cst) + 1;
}

int32_t GfxDevice::CreateComputeBufferID()
{
    return s_LastComputeBufferID.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture)
{
    NativeTextures()[textureID] = nativeTexture;
}

void GfxDevice::UnregisterNativeTexture(int32_t textureID)
{
    NativeTextures().erase(textureID);
}

void GfxDevice::BeginFrameStats()
{
    frameStats.timingFrame = true;
    frameStats.frameTimerStart = SecondsSinceStartup();
}

void GfxDevice::EndFrameStats()
{
    frameStats.timingFrame = false;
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
        GfxDevice& real = GetRealGfxDevice();
        real.AcquireThreadOwnership();
        plugin->renderEvent(eventID);
        real.ReleaseThreadOwnership();
    }
}

void GfxDevice::CallWithThreadOwnership(void (*callback)(void*), void* userData)
{
    AcquireThreadOwnership();
    callback(userData);
    ReleaseThreadOwnership();
}

intptr_t FindNativeTexture(int32_t textureID)
{
    const auto found = NativeTextures().find(textureID);
    return found != NativeTextures().end() ? found->second : 0;
}

void ClearNativeTextures()
{
    NativeTextures().clear();
}
