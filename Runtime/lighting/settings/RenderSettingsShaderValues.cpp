/*
 * Turns the ambient, fog and halo settings into the numbers, keywords and texture that shaders
 * read. UpdateAmbientProbe rebuilds m_RenderingAmbientProbe from a stored probe or from the three
 * ambient colours, while the Setup methods write through LightingShaderValues. The results depend
 * on the active colour space, so a change of that space needs them run again. SetupFog also
 * records the mode that GetActiveFogMode reports until the next SetupFog call.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/shadervalues/LightingShaderValues.h"
#include "Runtime/textures/BuiltinTextures.h"
#include "Runtime/textures/Texture2D.h"

#include <cmath>

namespace
{
// 1 / sqrt(ln 2) and 1 / ln 2: the exponential fogs' density factors.
constexpr float kExp2FogFactor = 1.2011224f;
constexpr float kExpFogFactor = 1.4426950f;
// Linear fog divides by end minus start; a span no longer than this, in either sign, gets slope 0
// instead of a huge or infinite one.
constexpr float kMinimumLinearFogSpan = 0.0001f;

int32_t s_ActiveFogMode = RenderSettings::kFogOff;

bool IsLinearColorSpace()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

// r, g, b times the intensity (through GammaToLinearSpace in linear colour space), alpha times the intensity.
ColorRGBA ScaledAmbient(const ColorRGBA& color, float intensity)
{
    // The intensity goes in before the conversion, which is a curve, so the order matters: 0.25 at
    // intensity 2 converts 0.5 and does not double the converted 0.25.
    const float r = intensity * color.r;
    const float g = intensity * color.g;
    const float b = intensity * color.b;
    if (IsLinearColorSpace())
        return ColorRGBA(GammaToLinearSpace(r), GammaToLinearSpace(g), GammaToLinearSpace(b),
                         intensity * color.a);
    return ColorRGBA(r, g, b, intensity * color.a);
}

ColorRGBA Difference(const ColorRGBA& a, const ColorRGBA& b)
{
    return ColorRGBA(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a);
}

Vector4f AsVector(const ColorRGBA& color)
{
    return Vector4f(color.r, color.g, color.b, color.a);
}

Vector4f Splat(float value)
{
    return Vector4f(value, value, value, value);
}
} // namespace

void RenderSettings::UpdateAmbientProbe()
{
    SphericalHarmonicsL2& probe = m_RenderingAmbientProbe;
    const bool linear = IsLinearColorSpace();
    if (m_AmbientMode == kAmbientProbe ||
        (m_AmbientMode == kAmbientSkybox && m_SkyboxMaterial.GetInstanceID() != 0))
    {
        // The probe is picked to match the colour space, so in linear space just the weight needs
        // converting.
        const float weight = linear ? GammaToLinearSpace(m_AmbientIntensity) : m_AmbientIntensity;
        probe.Clear();
        probe.AddWeighted(linear ? m_AmbientProbe : m_AmbientProbeInGamma, weight);
        return;
    }
    const ColorRGBA sky = ScaledAmbient(m_AmbientSkyColor, m_AmbientIntensity);
    ColorRGBA equator = ScaledAmbient(m_AmbientEquatorColor, m_AmbientIntensity);
    ColorRGBA ground = ScaledAmbient(m_AmbientGroundColor, m_AmbientIntensity);
    // Skybox mode gets here when it has no material and is then lit like flat mode: with one
    // colour in all three places the differences below are zero and the even ambient term remains.
    if (m_AmbientMode == kAmbientSkybox || m_AmbientMode == kAmbientFlat)
    {
        equator = sky;
        ground = sky;
    }
    probe.Clear();
    // The equator colour lights all directions evenly; the lights from above and below add what
    // sky and ground differ from it. A difference may be negative: sky 0.2 with equator 0.5 adds
    // -0.3 from above.
    probe.AddAmbientLight(equator);
    probe.AddDirectionalLight(Vector3f(0.0f, 1.0f, 0.0f), Difference(sky, equator));
    probe.AddDirectionalLight(Vector3f(0.0f, -1.0f, 0.0f), Difference(ground, equator));
}

void RenderSettings::SetupFog()
{
    s_ActiveFogMode = m_Fog ? m_FogMode : kFogOff;
    float start = kFogOffStart;
    float end = kFogOffEnd;
    float density = 0.0f;
    Vector4f parameters(0.0f, 0.0f, 0.0f, 0.0f);
    if (s_ActiveFogMode != kFogOff)
    {
        start = m_LinearFogStart;
        end = m_LinearFogEnd;
        density = m_FogDensity;
        parameters.x = density * kExp2FogFactor;
        parameters.y = density * kExpFogFactor;
        if (s_ActiveFogMode == kFogLinear)
        {
            const float span = end - start;
            // With start 10 and end 60 the inverse is 0.02, so z is -0.02 and w 1.2; distance * z
            // + w then falls from 1 at 10 to 0 at 60.
            const float inverse = std::fabs(span) > kMinimumLinearFogSpan ? 1.0f / span : 0.0f;
            parameters.z = -inverse;
            parameters.w = end * inverse;
        }
    }
    SetLightingVector(kFogStart, Splat(start));
    SetLightingVector(kFogEnd, Splat(end));
    SetLightingVector(kFogDensity, Splat(density));
    SetLightingVector(kFogParams, parameters);
    const bool linear = IsLinearColorSpace();
    const ColorRGBA& color = m_FogColor;
    SetLightingVector(kFogColor, linear ? Vector4f(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g),
                                                   GammaToLinearSpace(color.b), color.a)
                                        : AsVector(color));
    SetLightingKeyword(kKeywordFogLinear, s_ActiveFogMode == kFogLinear);
    SetLightingKeyword(kKeywordFogExp, s_ActiveFogMode == kFogExponential);
    SetLightingKeyword(kKeywordFogExp2, s_ActiveFogMode == kFogExponentialSquared);
}

void RenderSettings::SetupAmbient()
{
    SetLightingVector(kLightModelAmbient, AsVector(GetLightModelAmbient()));
    SetLightingVector(kAmbientSky, AsVector(ScaledAmbient(m_AmbientSkyColor, m_AmbientIntensity)));
    SetLightingVector(kAmbientEquator, AsVector(ScaledAmbient(m_AmbientEquatorColor, m_AmbientIntensity)));
    SetLightingVector(kAmbientGround, AsVector(ScaledAmbient(m_AmbientGroundColor, m_AmbientIntensity)));
}

void RenderSettings::SetupHaloTexture()
{
    const Texture2D* halo = m_HaloTexture;
    SetLightingGlobalTexture(GetLightingShaderNames().haloFalloff, halo != nullptr ? halo : GetHaloTexture());
}

ColorRGBA RenderSettings::GetLightModelAmbient() const
{
    const ColorRGBA sky = ScaledAmbient(m_AmbientSkyColor, m_AmbientIntensity);
    return ColorRGBA(sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f, sky.a * 0.5f);
}

// Unlike ScaledAmbient, leaves out the colour space conversion.
ColorRGBA RenderSettings::GetAmbientSkyColorScaled() const
{
    const ColorRGBA& sky = m_AmbientSkyColor;
    return ColorRGBA(sky.r * m_AmbientIntensity, sky.g * m_AmbientIntensity, sky.b * m_AmbientIntensity,
                     sky.a * m_AmbientIntensity);
}

int32_t GetActiveFogMode()
{
    return s_ActiveFogMode;
}
