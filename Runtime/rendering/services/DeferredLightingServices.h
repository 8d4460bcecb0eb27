#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstdint>

// What the deferred render loops ask of the lighting library above rendering beyond what the forward loops
// ask: the culling masks of every light (the layers some light leaves dark get stencil bits), a light's
// cookie, cookie size and attenuation texture, the light-type keyword, the render settings' default spot
// cookie and ambient colour. Installed by that library when it starts
// (ServiceSlot<DeferredLightingServices>). Lights are named by the instance ID of their Light component,
// textures by instance ID. Every function is pure; the tests' null base
// (Runtime/testsupport/rendering/NullRenderingServices.h) gives the answers the comments name for a missing
// library.
class DeferredLightingServices
{
public:
    // Appends the culling mask of every light of the light list; none without the library.
    virtual void GetLightCullingMasks(dynamic_array<uint32_t>& masks) = 0;
    // The light's "m_Cookie" texture; 0 when it has none or the light does not resolve.
    virtual int32_t GetLightCookie(int32_t lightInstanceID) = 0;
    // The light's "m_CookieSize"; 10 (the light's default) when it does not resolve.
    virtual float GetLightCookieSize(int32_t lightInstanceID) = 0;
    // Light::SetShaderKeyword: the five light-type keywords cleared and the light's own set; nothing when the
    // light does not resolve.
    virtual void SetLightTypeKeyword(int32_t lightInstanceID) = 0;
    // The render settings' default spot cookie ("m_SpotCookie"); 0 without render settings.
    virtual int32_t GetDefaultSpotCookie() = 0;
    // The render settings' ambient sky colour times the ambient intensity, in gamma space; black without
    // render settings.
    virtual ColorRGBA GetAmbientColor() = 0;
    // The light's attenuation texture; 0 when the light does not resolve or has none.
    virtual int32_t GetAttenuationTexture(int32_t lightInstanceID) = 0;

protected:
    ~DeferredLightingServices() = default;
};
