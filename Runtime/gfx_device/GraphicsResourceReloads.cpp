/*
 * Passes reload requests to the installed services: textures, then shader programs, then render
 * textures. Flag bits combine, and a step whose service is not installed is skipped.
 */
#include "Runtime/gfx_device/GraphicsResourceReloads.h"

#include "Runtime/foundation/utility/ServiceSlot.h"

void ReloadGraphicsResources(uint32_t flags)
{
    if ((flags & kReloadTextures) != 0)
        if (TextureReloads* textures = ServiceSlot<TextureReloads>::Get())
            textures->ReloadAllTextures();
    if ((flags & kReloadShaderPrograms) != 0)
        if (ShaderProgramReloads* shaders = ServiceSlot<ShaderProgramReloads>::Get())
            shaders->RecreateShaderPrograms();
    if ((flags & kReloadRenderTextures) != 0)
        if (TextureReloads* textures = ServiceSlot<TextureReloads>::Get())
            textures->RecreateAllRenderTextures();
}
