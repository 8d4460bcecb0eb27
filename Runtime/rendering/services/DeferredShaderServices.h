#pragma once
#include <cstdint>

class Material;
class Shader;

// What the legacy deferred loop asks of the shaders library above rendering beyond what the forward loops
// ask: the sub-shader that draws an object's base pass for the path, the material it draws lights with, and
// the mip-map bias of the light cookie it samples. Installed by that library when it starts
// (ServiceSlot<DeferredShaderServices>). Textures are named by instance ID. Every function is pure; the
// tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h) gives the answers the comments
// name for a missing library.
class DeferredShaderServices
{
public:
    // The shader's "PREPASSBASE" sub-shader: the one serving legacy deferred lighting; -1 when none does.
    virtual int32_t GetPrepassBaseSubShader(Shader&) = 0;
    // The hidden material of the graphics settings' legacy deferred lighting shader ("m_LegacyDeferred"),
    // made on first use and given the shader again when the setting changes; null without the shader or
    // when its sub-shader has fewer than 2 passes (pass 0 low, pass 1 high dynamic range), which is reported.
    virtual Material* GetLegacyDeferredLightMaterial() = 0;
    // The texture's mip-map bias; 0 when it does not resolve.
    virtual float GetTextureMipMapBias(int32_t textureID) = 0;
    // Texture::SetMipMapBias; nothing when it does not resolve.
    virtual void SetTextureMipMapBias(int32_t textureID, float bias) = 0;

protected:
    ~DeferredShaderServices() = default;
};
