#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/SphericalHarmonics.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

class Cubemap;
class Light;
class Material;
class Texture2D;

// The scene's lighting environment (class 104, slot 22 of the managers table): fog, the ambient light (three
// colours, an intensity, a mode and two stored probes, one per colour space), the skybox material, halo and
// flare strengths, the halo texture, the spot lights' default cookie, the default reflection and the sun.
// Awaking pushes its values into the shader globals and refreshes every light; its class start makes the
// light list.
//
// Stored form, version 6: "m_Fog" (then align), "m_FogColor", "m_FogMode", "m_FogDensity",
// "m_LinearFogStart", "m_LinearFogEnd", "m_AmbientSkyColor", "m_AmbientEquatorColor", "m_AmbientGroundColor",
// "m_AmbientIntensity", "m_AmbientMode" (then align), "m_SkyboxMaterial", "m_HaloStrength",
// "m_FlareStrength", "m_FlareFadeSpeed", "m_HaloTexture", "m_SpotCookie", "m_DefaultReflectionMode",
// "m_DefaultReflectionResolution", "m_ReflectionBounces", "m_ReflectionIntensity", "m_CustomReflection",
// "m_AmbientProbe", "m_AmbientProbeInGamma", "m_GeneratedSkyboxReflection", "m_Sun". The guided read takes
// "m_AmbientSkyboxAmount" as "m_AmbientIntensity" and applies the rules of older versions after the fields.
class RenderSettings : public LevelGameManager
{
    OXLEN_CLASS(RenderSettings, LevelGameManager)

public:
    enum FogMode : int32_t
    {
        kFogOff = 0,
        kFogLinear = 1,
        kFogExponential = 2,
        kFogExponentialSquared = 3,
    };
    enum AmbientMode : int32_t
    {
        // The stored probe with a skybox material, else the sky colour alone.
        kAmbientSkybox = 0,
        kAmbientTrilight = 1,
        kAmbientTrilightOther = 2,
        kAmbientFlat = 3,
        kAmbientProbe = 4,
    };

    static constexpr int32_t kCurrentVersion = 6;
    static constexpr float kDefaultHaloStrength = 0.5f;
    static constexpr float kDefaultFlareStrength = 1.0f;
    static constexpr float kDefaultFlareFadeSpeed = 3.0f;
    // The fog distances while fog is off.
    static constexpr float kFogOffStart = 10000.0f;
    static constexpr float kFogOffEnd = 20000.0f;

    RenderSettings(MemoryLabel label, ObjectCreationMode mode);

    // The defaults of the stored fields (the probes, the skybox, the generated reflection and the sun keep
    // theirs; the spot cookie is the built-in "Soft.psd" by instance ID, not loaded), then the ambient probe.
    void Reset() override;
    // Fog density and halo strength within 0..1, the reflection resolution at least 2, the fog end at least
    // the start + 0.01, the bounces within 1..5; nothing reported.
    void CheckConsistency() override;
    // The attenuation texture, the spot cookie (the built-in one when it does not resolve), the ambient
    // probe, fog and halo texture into the shader globals, then (unless bit 0 of the mode is set) every
    // light.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    OXLEN_DECLARE_TRANSFER

    // The rendering ambient probe from the ambient mode, colours and intensity (or the stored probe).
    void UpdateAmbientProbe();
    // The fog values and keyword of the fog in force into the shader globals.
    void SetupFog();
    // The ambient colours into the shader globals; the forward and vertex-lit loops call it before drawing.
    void SetupAmbient();
    // "_HaloFalloff": the halo texture, else the built-in one.
    void SetupHaloTexture();
    // Every light, disabled ones too: halo and flare.
    void UpdateAllLights();

    // The sky colour times the intensity (r, g, b in linear space when the colour space is linear), halved.
    ColorRGBA GetLightModelAmbient() const;
    // The sky colour times the intensity, no conversion.
    ColorRGBA GetAmbientSkyColorScaled() const;
    // 0 without fog, else 1 - exp(-(density x distance)^2) whatever the mode.
    float CalcFogFactor(float distance) const;
    // The sun reference when it resolves, else the brightest directional light of the light list.
    Light* GetSun() const;
    Texture2D* GetSpotCookie() const;
    Material* GetSkyboxMaterial() const;
    // Sets "m_Fog" and the fog globals.
    void SetFogEnabled(bool enabled);

    bool GetFog() const { return m_Fog; }
    int32_t GetFogMode() const { return m_FogMode; }
    float GetFogDensity() const { return m_FogDensity; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    const ColorRGBA& GetFogColor() const { return m_FogColor; }
    const ColorRGBA& GetAmbientSkyColor() const { return m_AmbientSkyColor; }
    const ColorRGBA& GetAmbientEquatorColor() const { return m_AmbientEquatorColor; }
    const ColorRGBA& GetAmbientGroundColor() const { return m_AmbientGroundColor; }
    float GetAmbientIntensity() const { return m_AmbientIntensity; }
    int32_t GetAmbientMode() const { return m_AmbientMode; }
    const SphericalHarmonicsL2& GetStoredAmbientProbe() const { return m_AmbientProbe; }
    const SphericalHarmonicsL2& GetStoredAmbientProbeInGamma() const { return m_AmbientProbeInGamma; }
    const SphericalHarmonicsL2& GetAmbientProbe() const { return m_RenderingAmbientProbe; }
    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    int32_t GetSpotCookieID() const { return m_SpotCookie.GetInstanceID(); }
    int32_t GetHaloTextureID() const { return m_HaloTexture.GetInstanceID(); }
    int32_t GetSkyboxMaterialID() const { return m_SkyboxMaterial.GetInstanceID(); }
    float GetReflectionIntensity() const { return m_ReflectionIntensity; }
    int32_t GetDefaultReflectionMode() const { return m_DefaultReflectionMode; }
    int32_t GetDefaultReflectionResolution() const { return m_DefaultReflectionResolution; }
    int32_t GetReflectionBounces() const { return m_ReflectionBounces; }
    int32_t GetSunID() const { return m_Sun.GetInstanceID(); }

    // Setters for code and tests; none pushes values into the shader globals.
    void SetFog(bool fog) { m_Fog = fog; }
    void SetFogMode(int32_t mode) { m_FogMode = mode; }
    void SetFogDensity(float density) { m_FogDensity = density; }
    void SetLinearFogStart(float start) { m_LinearFogStart = start; }
    void SetLinearFogEnd(float end) { m_LinearFogEnd = end; }
    void SetFogColor(const ColorRGBA& color) { m_FogColor = color; }
    void SetAmbientSkyColor(const ColorRGBA& color) { m_AmbientSkyColor = color; }
    void SetAmbientEquatorColor(const ColorRGBA& color) { m_AmbientEquatorColor = color; }
    void SetAmbientGroundColor(const ColorRGBA& color) { m_AmbientGroundColor = color; }
    void SetAmbientIntensity(float intensity) { m_AmbientIntensity = intensity; }
    void SetAmbientMode(int32_t mode) { m_AmbientMode = mode; }
    void SetStoredAmbientProbes(const SphericalHarmonicsL2& linear, const SphericalHarmonicsL2& gamma)
    {
        m_AmbientProbe = linear;
        m_AmbientProbeInGamma = gamma;
    }
    void SetHaloStrength(float strength) { m_HaloStrength = strength; }
    void SetFlareStrength(float strength) { m_FlareStrength = strength; }
    void SetFlareFadeSpeed(float speed) { m_FlareFadeSpeed = speed; }
    void SetSkyboxMaterialID(int32_t materialID) { m_SkyboxMaterial.SetInstanceID(materialID); }
    void SetHaloTextureID(int32_t textureID) { m_HaloTexture.SetInstanceID(textureID); }
    void SetSpotCookieID(int32_t textureID) { m_SpotCookie.SetInstanceID(textureID); }
    void SetReflectionIntensity(float intensity) { m_ReflectionIntensity = intensity; }
    void SetDefaultReflectionMode(int32_t mode) { m_DefaultReflectionMode = mode; }
    void SetCustomReflection(int32_t cubemapID) { m_CustomReflection.SetInstanceID(cubemapID); }
    void SetDefaultReflectionResolution(int32_t resolution) { m_DefaultReflectionResolution = resolution; }
    void SetReflectionBounces(int32_t bounces) { m_ReflectionBounces = bounces; }
    void SetSunID(int32_t lightID) { m_Sun.SetInstanceID(lightID); }

private:
    template <typename TransferFunction> void ApplyStoredVersionRules(TransferFunction& transfer);

    ColorRGBA m_AmbientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    ColorRGBA m_AmbientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    ColorRGBA m_AmbientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    SphericalHarmonicsL2 m_AmbientProbe;
    SphericalHarmonicsL2 m_AmbientProbeInGamma;
    float m_AmbientIntensity = 1.0f;
    int32_t m_AmbientMode = kAmbientSkybox;
    SphericalHarmonicsL2 m_RenderingAmbientProbe;
    float m_HaloStrength = kDefaultHaloStrength;
    float m_FlareStrength = kDefaultFlareStrength;
    float m_FlareFadeSpeed = kDefaultFlareFadeSpeed;
    bool m_Fog = false;
    int32_t m_FogMode = kFogExponentialSquared;
    ColorRGBA m_FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    float m_FogDensity = 0.01f;
    PPtr<Texture2D> m_SpotCookie;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Material> m_SkyboxMaterial;
    float m_ReflectionIntensity = 1.0f;
    int32_t m_DefaultReflectionMode = 0;
    int32_t m_DefaultReflectionResolution = 128;
    int32_t m_ReflectionBounces = 1;
    PPtr<Cubemap> m_CustomReflection;
    PPtr<Cubemap> m_GeneratedSkyboxReflection;
    PPtr<Light> m_Sun;
};

// The current scene's render settings (slot 22); null while the slot is empty.
RenderSettings* GetRenderSettings();
// The fog mode in force, written by SetupFog.
int32_t GetActiveFogMode();

void RegisterRenderSettingsClass();
