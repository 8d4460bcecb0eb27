/*
 * Copies the picture being rendered into pooled temporary textures and publishes each copy as a
 * global shader texture. GrabPassForCamera takes a texture from the pool, copies the camera's
 * render rectangle into it and binds it under its name, while s_Grabs remembers what was taken.
 * ReleaseGrabPassTextures hands everything back, so a named grab after it copies afresh.
 * InitGrabPassTextures must run before the first unnamed grab, which publishes under the name set
 * there.
 */
#include "Runtime/shaders/runtime/GrabPasses.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/helpers/RectRounding.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TempRenderTexturePool.h"

#include <algorithm>

namespace Prismatica
{
namespace
{
struct NamedGrabTexture
{
    int32_t name;
    RenderTexture* texture;
};

struct GrabPassTextures
{
    FastPropertyName defaultName;
    RenderTexture* unnamed = nullptr;
    dynamic_array<NamedGrabTexture> named{kMemShader};
};

GrabPassTextures s_Grabs;

RenderTexture* GetGrabTexture(const Camera& camera)
{
    int32_t width = 0;
    int32_t height = 0;
    if (const RenderTexture* active = RenderTexture::GetActive())
    {
        width = active->GetWidth();
        height = active->GetHeight();
    }
    else
    {
        const Rectf pixels = camera.GetPixelRect();
        // Adding a half before the cast rounds to the nearest pixel: a width of 639.6 gives 640,
        // where the cast alone would give 639.
        width = static_cast<int32_t>(pixels.width + 0.5f);
        height = static_cast<int32_t>(pixels.height + 0.5f);
    }
    RenderTexture* texture = GetTempRenderTexturePool().GetTemporary(
        width, height, kDepthFormat24, camera.GetHDR() ? kRTFormatDefaultHDR : kRTFormatDefault, 0,
        kTempReadWriteDefault, 1);
    if (texture != nullptr)
        texture->SetName("GrabPass Temp");
    return texture;
}

void CopyRenderRectangle(const Camera& camera, RenderTexture& texture)
{
    // The device's viewport adjustment leaves rectangles as they are on the devices of this engine.
    const RectInt rect = RoundRectToInt(GetRenderRectangle(&camera));
    texture.GrabPixels(rect.x, rect.y, rect.width, rect.height);
    texture.SetTexelSizeFlip(false);
}

void Publish(RenderTexture& texture, FastPropertyName name)
{
    texture.SetFilterMode(GLTextureSettings::kFilterBilinear);
    SetGlobalTexture(&texture, name);
}
} // namespace

void InitGrabPassTextures()
{
    s_Grabs.defaultName.Init("_GrabTexture");
}

void GrabPassForCamera(const Camera& camera, int32_t grabTextureName)
{
    if (grabTextureName == -1)
    {
        // The old texture goes back before the next one is requested, so at most one unnamed
        // texture is held at a time.
        if (s_Grabs.unnamed != nullptr)
            GetTempRenderTexturePool().ReleaseTemporary(s_Grabs.unnamed);
        s_Grabs.unnamed = GetGrabTexture(camera);
        // A failed request leaves the field null, so a later release cannot give the old texture
        // back a second time.
        if (s_Grabs.unnamed == nullptr)
            return;
        CopyRenderRectangle(camera, *s_Grabs.unnamed);
        Publish(*s_Grabs.unnamed, s_Grabs.defaultName);
        return;
    }
    const auto found = std::find_if(s_Grabs.named.begin(), s_Grabs.named.end(),
                                    [grabTextureName](const NamedGrabTexture& entry)
                                    { return entry.name == grabTextureName; });
    RenderTexture* texture = found != s_Grabs.named.end() ? found->texture : nullptr;
    if (texture == nullptr)
    {
        // Only textures obtained are listed: a name whose request failed asks again at its next grab.
        texture = GetGrabTexture(camera);
        if (texture == nullptr)
            return;
        // From here on a grab of this name finds the entry and skips the copy, so later passes of
        // the same camera rendering see the picture as it was at the first grab.
        s_Grabs.named.push_back({grabTextureName, texture});
        CopyRenderRectangle(camera, *texture);
    }
    Publish(*texture, FastPropertyName{grabTextureName});
}

void ReleaseGrabPassTextures()
{
    if (s_Grabs.unnamed == nullptr && s_Grabs.named.empty())
        return;
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    if (s_Grabs.unnamed != nullptr)
        pool.ReleaseTemporary(s_Grabs.unnamed);
    // Reset together with the list below, so that a second call returns early and hands nothing
    // back twice.
    s_Grabs.unnamed = nullptr;
    for (const NamedGrabTexture& entry : s_Grabs.named)
        pool.ReleaseTemporary(entry.texture);
    s_Grabs.named.clear();
}

void ForgetGrabPassTextures()
{
    s_Grabs.unnamed = nullptr;
    s_Grabs.named.clear();
}

} // namespace Prismatica
