#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

class BaseRenderer;
struct AABB;

// One active reflection probe as the deferred shading loop draws it: its importance, world box (centre and
// extents), blend distance, box projection, cube (device texture ID, 0 none), decode values and position.
struct DeferredReflectionProbe
{
    int32_t importance = 1;
    Vector3f center;
    Vector3f extents;
    float blendDistance = 0.0f;
    bool boxProjection = false;
    int32_t cubeTextureID = 0;
    Vector4f decode;
    Vector3f position;
};

// What the deferred render loops ask of the lighting library above rendering beyond what the forward loops
// ask: the culling masks of every light (the layers some light leaves dark get stencil bits), a light's
// cookie and cookie size, the built-in attenuation, white and black textures, the light-type keyword, the
// render settings' default spot cookie, ambient colour and default reflection, an object's spherical
// harmonics, and the active reflection probes. Installed by
// that library when it starts (ServiceSlot<DeferredLightingServices>). Lights are named by the instance ID of
// their Light component, textures by instance ID. Every function is pure; the tests' null base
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
    // The built-in attenuation texture (the falloff over the squared distance scaled by the range); 0 without
    // the library.
    virtual int32_t GetAttenuationTexture() = 0;
    // The built-in plain white texture (white) or black texture; 0 without the library.
    virtual int32_t GetPlainTexture(bool white) = 0;
    // The object's 27 spherical-harmonics coefficients: its light-probe lighting when the scene's light
    // probes have probe positions and the renderer takes its lighting from probes, else the render settings'
    // ambient probe; zeros without the library.
    virtual void GetObjectSH(BaseRenderer& renderer, const AABB& worldBounds, float coefficients[27]) = 0;
    // Appends the reflection probe manager's active cube probes; none without the library.
    virtual void GetActiveReflectionProbes(dynamic_array<DeferredReflectionProbe>& probes) = 0;
    // The render settings' default reflection cube (device texture ID) and its decode values; 0 and
    // (1, 1, 0, 0) without the library.
    virtual void GetDefaultReflection(int32_t& cubeTextureID, Vector4f& decode) = 0;

protected:
    ~DeferredLightingServices() = default;
};
