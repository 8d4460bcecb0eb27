/*
 * Draws a full-screen quad with a material to copy or process a texture into a render target. Blit
 * binds the target when needed, puts the source in the material's _MainTex, draws one pass or all
 * of them under an orthographic matrix, then empties the texture slot. BlitCopy runs Blit with the
 * hidden copy material, or has the destination grab pixels when only a destination is given.
 */
#include "Runtime/shaders/effects/GraphicsBlit.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/helpers/OrthoMatrices.h"
#include "Runtime/rendering/helpers/RectRounding.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/helpers/ScreenQuad.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/textures/RenderTexture.h"

namespace
{
// Blits only drawing flags of RenderTexture::SetActive: a multisampled target is left without resolving.
constexpr uint32_t kBlitFromMultisampled = kActivateFlag2;

int32_t MainTextureID()
{
    return GetFastPropertyID("_MainTex");
}

void DrawPass(GfxDevice& device, Material& material, int32_t pass, bool flip)
{
    Shader* shader = material.GetShader();
    const int32_t subShader = shader != nullptr ? shader->GetActiveSubShaderIndex() : 0;
    // The pass must be set before drawing, as it yields the vertex channels the quad is built
    // from; on null the pass is skipped without an error.
    const VertexInputMap* channels = material.SetPass(pass, *GetGlobalShaderState(), subShader);
    if (channels != nullptr)
        DrawFullScreenQuad(device, channels, flip, 1.0f, 1.0f);
}

Camera* CurrentCamera()
{
    RenderCameraList* cameras = GetRenderCameraList();
    return cameras != nullptr ? cameras->GetCurrentCamera() : nullptr;
}
} // namespace

void BindBlitTarget(RenderTexture* texture, uint32_t flags, int32_t cubeFace)
{
    RenderTexture::SetActive(texture, 0, cubeFace, flags);
}

Material* GetBlitCopyMaterial()
{
    Material* material = GetHiddenShaderMaterial("Hidden/BlitCopy");
    if (material == nullptr)
        ErrorString("Unable to use Blit. Shader is not yet initialized!");
    // May be null after the error is logged, so callers have to check it.
    return material;
}

namespace Graphics
{
void Blit(Texture* source, RenderTexture* destination, Material& material, int32_t pass, bool setRenderTarget,
          int32_t cubeFace)
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    // Read before BindBlitTarget changes the active texture. A multisampled one forces a bind even
    // when setRenderTarget is false, since the flag that leaves it unresolved is passed only by
    // binding.
    const RenderTexture* bound = RenderTexture::GetActive();
    const bool multisampled = bound != nullptr && bound->GetAntiAliasing() > 1;
    if (multisampled || setRenderTarget)
        BindBlitTarget(destination, multisampled ? kBlitFromMultisampled : 0, cubeFace);

    const int32_t mainTexture = MainTextureID();
    bool mainTextureSet = false;
    bool flip = false;
    if (source != nullptr)
    {
        if (material.HasProperty(mainTexture))
        {
            material.SetTexture(mainTexture, source);
            mainTextureSet = true;
        }
        // A negative texel height flips the quad; without a source it is drawn unflipped.
        flip = source->GetTexelSizeY() < 0.0f;
    }

    {
        // Constructed before the new matrix is loaded, so that it sees the caller's matrices, and
        // destroyed at the end of this inner block.
        const DeviceMatrixState saved(device);
        LoadFullScreenOrthoMatrix(false, device, -1.0f, 100.0f);
        const int32_t passCount = material.GetPassCount();
        if (pass == -1)
        {
            for (int32_t each = 0; each < passCount; ++each)
                DrawPass(device, material, each, flip);
        }
        else if (pass < 0 || pass >= passCount)
        {
            // With 3 passes, 0 to 2 are valid; 3 or -2 ends here with nothing drawn, but a target
            // bound above stays bound.
            ErrorString(Format("Invalid pass number (%d) for Graphics.Blit. Material=%s, npasses=%d", pass,
                               material.GetName(), passCount)
                            .c_str());
        }
        else
        {
            DrawPass(device, material, pass, flip);
        }
    }
    // Keeps the material from referring to the source after the blit.
    if (mainTextureSet)
        material.SetTexture(mainTexture, nullptr);
}

void BlitCopy(Texture* source, RenderTexture* destination)
{
    // Two nulls also take this path, drawing without a source into the null target. Pixels are
    // grabbed only for a null source with a real destination.
    if (source != nullptr || destination == nullptr)
    {
        if (Material* material = GetBlitCopyMaterial())
            Blit(source, destination, *material, -1, true, -1);
        return;
    }
    const Camera* camera = CurrentCamera();
    // Without a current camera the area is the whole destination, from (0, 0) to its width and
    // height.
    const Rectf area = camera != nullptr ? camera->GetPixelRect()
                                         : Rectf(0.0f, 0.0f, static_cast<float>(destination->GetWidth()),
                                                 static_cast<float>(destination->GetHeight()));
    const RectInt pixels = RoundRectToInt(area);
    destination->GrabPixels(pixels.x, pixels.y, pixels.width, pixels.height);
}
} // namespace Graphics
