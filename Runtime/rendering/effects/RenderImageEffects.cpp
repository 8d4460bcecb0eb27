/*
 * Runs a camera's image effect chain between two camera command buffer events, either after the
 * opaque objects or at the end of the frame. The before event executes first, then the back buffer
 * is copied into the chain's source if the camera reads from it, then the chain runs, and the
 * after event executes last. After an opaque run the camera may be pointed at the chain's result,
 * so that later drawing lands there.
 */
#include "Runtime/rendering/effects/RenderImageEffects.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/helpers/RectRounding.h"
#include "Runtime/rendering/loop/RenderLoopContext.h"
#include "Runtime/rendering/services/RenderTargetServices.h"

#include <algorithm>

namespace
{
// The camera's pixel rectangle of the bound target copied into the texture, clipped to its size; the copy
// is the right way up.
void GrabBackBuffer(const Camera& camera, int32_t texture)
{
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    RenderTextureTarget target;
    if (textures == nullptr || !textures->FindRenderTexture(texture, target))
        return;
    const RectInt pixels = RoundRectToInt(camera.GetPixelRect());
    // Clips only width and height: a 1920 by 1080 camera rectangle with a 1280 by 720 texture
    // copies 1280 by 720 from the rectangle's own x and y.
    textures->GrabPixels(texture, pixels.x, pixels.y, std::min(pixels.width, target.width),
                         std::min(pixels.height, target.height));
    textures->SetTexelSizeFlip(texture, false);
}
} // namespace

void RenderImageEffects(RenderLoopContext& context, int32_t finalTarget, bool afterOpaque)
{
    Camera& camera = *context.camera;
    CommandBufferEventLists& commands = camera.GetCommandBufferLists();
    commands.Execute(afterOpaque ? kCameraEventBeforeImageEffectsOpaque : kCameraEventBeforeImageEffects);
    ImageEffectChain& chain = context.imageEffects;
    const bool needTemps = camera.NeedsImageEffectTemps();
    const bool grabbed = chain.HasEffects() && camera.ReadsBackBuffer(needTemps);
    if (grabbed)
    {
        int32_t source = 0;
        if (!afterOpaque)
            source = chain.GetEndRunSource(needTemps, grabbed);
        else if (chain.HasAfterOpaqueEffects())
            source = chain.GetFirstTemporary();
        // 0 means there is no texture to copy into, for instance in an opaque run whose chain has
        // no after-opaque effects.
        if (source != 0)
            GrabBackBuffer(camera, source);
    }
    chain.RunChain(finalTarget, needTemps, afterOpaque, grabbed, camera.CalculateUsingHDR());
    // The rest of the frame draws into the chain's picture; a camera without filters keeps its target.
    const int32_t current = chain.GetEndRunSource(needTemps, grabbed);
    if (afterOpaque && !grabbed && chain.HasEffects() && current != 0)
        camera.SetCurrentTargetTextureID(current);
    commands.Execute(afterOpaque ? kCameraEventAfterImageEffectsOpaque : kCameraEventAfterImageEffects);
}
