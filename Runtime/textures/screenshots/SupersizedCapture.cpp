/*
 * Builds an enlarged picture out of factor x factor ordinary frames, each rendered with the
 * cameras moved by a fraction of a pixel. CaptureSupersized drives the loop: Jitter shifts the
 * projections, the hooks and cameras run, the screen is read into a reused pass image, and
 * Interleave spreads that over the result. SharperTextures changes global texture settings for as
 * long as it lives. Textures and cameras are remembered by instance ID and looked up again at each
 * use, so one destroyed between passes is skipped. The caller must have recorded the cameras
 * beforehand.
 */
#include "Runtime/textures/screenshots/SupersizedCapture.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/image/PixelImage.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t kPixelBytes = 4;
constexpr int32_t kSupersizedAnisoLimit = 16;

// The hooks the player loop calls before the cameras render, and after, in its order.
constexpr int32_t kHooksBeforeCameras[] = {kHookCanvasSecondPass, kHookCanvasWillRender,
                                           kHookCanvasWithCamera};
constexpr int32_t kHooksAfterCameras[] = {kHookGUIRepaint, kHookCanvasFullScreen};

// The registered object of the ID, never loaded anew; null once destroyed.
template <typename T> T* FindRegistered(int32_t instanceID)
{
    // The cast below is unchecked: T has to match the class of the object the ID was taken from,
    // as it does for the texture and camera IDs stored here.
    const InstanceIDMap::const_iterator found = GetInstanceIDMap().find(instanceID);
    return found != GetInstanceIDMap().end() ? static_cast<T*>(found->second) : nullptr;
}

// The textures' biases as they were, lowered for the capture's duration.
class SharperTextures
{
public:
    explicit SharperTextures(int32_t factor)
    {
        dynamic_array<Object*> textures(kMemTempAlloc);
        FindObjectsOfClass(Texture::kClassID, textures, false);
        // Factor 2 gives -1 - 1 = -2 and factor 4 gives -1 - 2 = -3. The factor must be positive
        // for the logarithm.
        const float lowering = -1.0f - std::log2(static_cast<float>(factor));
        for (Object* object : textures)
        {
            auto& texture = static_cast<Texture&>(*object);
            // The bias is stored before it is lowered. Textures that keep theirs are recorded as
            // well, so the destructor can treat all of them alike.
            m_Biases.push_back({texture.GetInstanceID(), texture.GetMipMapBias()});
            if (texture.GetDimension() == kTexDim2D && texture.HasMipMap())
                texture.SetMipMapBiasNoApply(texture.GetMipMapBias() + lowering);
            texture.ApplySettings();
        }
        // The old limits have to be read before the next call overwrites them; the destructor sets
        // them again.
        Texture::GetAnisoLimits(m_AnisoMinimum, m_AnisoMaximum);
        Texture::SetAnisoLimits(kSupersizedAnisoLimit, kSupersizedAnisoLimit);
    }
    ~SharperTextures()
    {
        Texture::SetAnisoLimits(m_AnisoMinimum, m_AnisoMaximum);
        // Hooks and rendering ran since the biases were recorded, so a stored pointer could
        // dangle; the ID lookup yields null instead.
        for (const RecordedBias& recorded : m_Biases)
            if (Texture* texture = FindRegistered<Texture>(recorded.instanceID))
            {
                texture->SetMipMapBiasNoApply(recorded.bias);
                texture->ApplySettings();
            }
    }
    SharperTextures(const SharperTextures&) = delete;
    SharperTextures& operator=(const SharperTextures&) = delete;

private:
    struct RecordedBias
    {
        int32_t instanceID;
        float bias;
    };

    std::vector<RecordedBias> m_Biases;
    int32_t m_AnisoMinimum = 1;
    int32_t m_AnisoMaximum = 1;
};

void CallHooks(const int32_t* slots, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        GetModuleHooks().Call(slots[i]);
}

// Writes one pass into every factor-th column and row of the result, which must be factor times
// the pass in both directions. With factor 2, pass (1, 0) puts its pixel (3, 5) at (3 * 2 + 1, 5 *
// 2 + 0) = (7, 10).
void Interleave(const PixelImage& pass, PixelImage& result, int32_t column, int32_t row, int32_t factor)
{
    for (int32_t y = 0; y < pass.GetHeight(); ++y)
    {
        const uint8_t* source = pass.GetRowPtr(y);
        uint8_t* destination = result.GetRowPtr(y * factor + row) + column * kPixelBytes;
        for (int32_t x = 0; x < pass.GetWidth(); ++x)
            std::memcpy(destination + x * factor * kPixelBytes, source + x * kPixelBytes, kPixelBytes);
    }
}
} // namespace

void SupersizedCameras::Record(Camera& camera)
{
    // Must run before the first Jitter, or the shifted projection would be taken for the original.
    m_Cameras.push_back({camera.GetInstanceID(), camera.GetNormalizedViewportRect(), camera.SaveMatrices()});
}

void SupersizedCameras::Jitter(int32_t column, int32_t row, int32_t factor)
{
    for (const Recorded& recorded : m_Cameras)
    {
        Camera* camera = FindRegistered<Camera>(recorded.instanceID);
        if (camera == nullptr)
            continue;
        // Starts again from the recorded matrices, so that the shifts of successive passes do not
        // add up.
        camera->RestoreMatrices(recorded.matrices);
        const Rectf pixels = camera->GetPixelRect();
        // A camera without pixels draws nothing: it keeps its projection.
        if (pixels.width <= 0.0f || pixels.height <= 0.0f)
            continue;
        Matrix4x4f projection = camera->GetProjectionMatrix();
        // Clip space spans 2 units over the viewport, so one pixel is 1 / (width / 2). For 100
        // pixels and factor 2, column 0 gives -0.5 / 50 = -0.01 and column 1 gives 0.
        const float dx =
            (static_cast<float>(column) / static_cast<float>(factor) - 0.5f) / (pixels.width * 0.5f);
        const float dy =
            (static_cast<float>(row) / static_cast<float>(factor) - 0.5f) / (pixels.height * 0.5f);
        // Both branches move the picture the same way. A perspective projection divides by w = -z,
        // which turns the sign of a term in the third column, whereas the orthographic translation
        // is not divided by depth.
        if (camera->GetOrthographic())
        {
            projection.Get(0, 3) -= dx;
            projection.Get(1, 3) -= dy;
        }
        else
        {
            projection.Get(0, 2) += dx;
            projection.Get(1, 2) += dy;
        }
        camera->SetProjectionMatrix(projection);
    }
}

void SupersizedCameras::Restore()
{
    for (const Recorded& recorded : m_Cameras)
        if (Camera* camera = FindRegistered<Camera>(recorded.instanceID))
        {
            camera->SetNormalizedViewportRect(recorded.viewport);
            camera->RestoreMatrices(recorded.matrices);
        }
}

PixelImage* CaptureSupersized(GfxDevice& device, const RectInt& rect, int32_t factor,
                              SupersizedCameras& cameras)
{
    auto* result =
        OXLEN_NEW(PixelImage, kScreenshotLabel, rect.width * factor, rect.height * factor, kTexFormatRGBA32);
    PixelImage pass(rect.width, rect.height, kTexFormatRGBA32);
    {
        // The enclosing block ends this object's life after the last pass, which restores the
        // texture settings before the function returns.
        SharperTextures sharper(factor);
        for (int32_t row = 0; row < factor; ++row)
            for (int32_t column = 0; column < factor; ++column)
            {
                // The shift comes before the hooks, so the canvas hooks and the rendering both see
                // this pass's projection.
                cameras.Jitter(column, row, factor);
                CallHooks(kHooksBeforeCameras, std::size(kHooksBeforeCameras));
                if (RenderCameraList* list = GetRenderCameraList())
                    list->RenderCameras();
                CallHooks(kHooksAfterCameras, std::size(kHooksAfterCameras));
                device.CaptureScreenshot(rect.x, rect.y, rect.width, rect.height, pass.GetImageData());
                // The pass image is reused, so its pixels must be copied out before the next
                // read-back replaces them.
                Interleave(pass, *result, column, row, factor);
            }
    }
    cameras.Restore();
    return result;
}
