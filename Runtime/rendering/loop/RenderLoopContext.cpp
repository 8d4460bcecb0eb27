/*
 * Keeps a camera's built-in texture table and its way back to the temporary pool: loops store
 * instance IDs in slots, later steps fetch them, and the release at the end empties the table.
 */
#include "Runtime/rendering/loop/RenderLoopContext.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"

RenderLoopContext::RenderLoopContext(Camera* owner)
    : camera(owner), opaqueQueue(kMemDynamicArray), transparentQueue(kMemDynamicArray)
{
}

// A slot out of range is ignored without a sign. A value stored in slot 1 can be released but
// never fetched, since GetBuiltinTexture answers that slot from the active render texture.
void RenderLoopContext::SetBuiltinTexture(int32_t slot, int32_t renderTextureID)
{
    if (slot >= 0 && slot < kBuiltinTextureCount)
        builtinTextures[static_cast<size_t>(slot)] = renderTextureID;
}

int32_t RenderLoopContext::GetBuiltinTexture(int32_t slot) const
{
    if (slot == kActiveRenderTextureSlot)
    {
        RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
        return textures != nullptr ? textures->GetActiveRenderTextureID() : 0;
    }
    if (slot < 0 || slot >= kBuiltinTextureCount)
        return 0;
    return builtinTextures[static_cast<size_t>(slot)];
}

void RenderLoopContext::ReleaseBuiltinTextures()
{
    // Without the service the slots are still zeroed, so no stale ID is left to fetch.
    RenderTargetServices* textures = ServiceSlot<RenderTargetServices>::Get();
    for (int32_t& texture : builtinTextures)
    {
        if (texture != 0 && textures != nullptr)
            textures->ReleaseTemporaryRenderTexture(texture);
        texture = 0;
    }
    if (BlitServices* shaders = ServiceSlot<BlitServices>::Get())
        shaders->ReleaseGrabPassTextures();
}

// A context without a camera counts as not coarse.
bool UsesCoarseSortDistance(const RenderLoopContext& context)
{
    return context.camera != nullptr && context.camera->GetOpaqueSortMode() == 1;
}
