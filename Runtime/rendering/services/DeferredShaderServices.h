#pragma once
#include <cstdint>

class Material;
class Shader;

// What the deferred loops ask of the shaders library above rendering beyond what the forward loops ask: the
// sub-shaders that draw an object's base pass (legacy deferred lighting) or its G-buffer pass (deferred
// shading), the materials they draw lights and reflections with, and the mip-map bias of the light cookie
// they sample. Installed by that library when it starts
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
    // The shader's sub-shader serving deferred shading (render path bit 4, its "Deferred" passes); -1 when
    // none does.
    virtual int32_t GetDeferredSubShader(Shader&) = 0;
    // The hidden material of the graphics settings' deferred shading shader ("m_Deferred": pass 0 a light,
    // pass 1 the final decode), made on first use and given the shader again when the setting changes; null
    // without the shader or when it has fewer than 2 passes, which is reported.
    virtual Material* GetDeferredShadingMaterial() = 0;
    // The same for the deferred reflections shader ("m_DeferredReflections": pass 0 a probe, pass 1 when
    // present the combine), which needs at least 1 pass.
    virtual Material* GetDeferredReflectionsMaterial() = 0;
    // The texture's mip-map bias; 0 when it does not resolve.
    virtual float GetTextureMipMapBias(int32_t textureID) = 0;
    // Texture::SetMipMapBias; nothing when it does not resolve.
    virtual void SetTextureMipMapBias(int32_t textureID, float bias) = 0;

protected:
    ~DeferredShaderServices() = default;
};
