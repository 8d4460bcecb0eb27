#pragma once
#include <cstdint>

// Owners of the GPU resources that a lost context takes away re-create them (seam: each installed by its
// subsystem when it starts; a missing one skips its part of ReloadGraphicsResources).
class TextureReloads
{
public:
    virtual ~TextureReloads() = default;
    // Unloads every texture from the device and uploads it again.
    virtual void ReloadAllTextures() = 0;
    // Releases the bound render targets and re-creates every live render texture.
    virtual void RecreateAllRenderTextures() = 0;
};

class ShaderProgramReloads
{
public:
    virtual ~ShaderProgramReloads() = default;
    // Creates the device programs of every shader again.
    virtual void RecreateShaderPrograms() = 0;
};

// Bits of ReloadGraphicsResources' flags.
enum GraphicsResourceReloadFlags : uint32_t
{
    kReloadRenderTextures = 1u << 0,
    kReloadShaderPrograms = 1u << 1,
    kReloadTextures = 1u << 2,
    kReloadAllGraphicsResources = kReloadRenderTextures | kReloadShaderPrograms | kReloadTextures,
};

// After a lost context: textures, then shader programs, then render textures, as the flags ask.
void ReloadGraphicsResources(uint32_t flags);
