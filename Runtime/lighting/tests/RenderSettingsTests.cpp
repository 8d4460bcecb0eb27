/*
 * Drives render settings through their setters and checks what comes out at the far end: the
 * device's built-in vectors, the global shader keywords and texture sheet, and the answers of the
 * lighting service. The usual path is to create settings through the fixture, set values, run the
 * step that publishes them (SetupFog, UpdateAmbientProbe, SetAmbient, SetupHaloTexture or
 * AwakeFromLoad) and read the result. Device values, keywords and the sheet are global, so the
 * order of steps within a test is part of what it checks.
 */
#include "LightingFixture.h"

#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/lighting/services/LightingLibraryServices.h"
#include "Runtime/lighting/shadervalues/LightingShaderValues.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/BuiltinTextures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using RenderSettingsTest = LightingTest;

// The current device's built-in vector of the name, as the device's table lists it.
Vector4f DeviceVector(const char* name)
{
    // A failed EXPECT does not end the test, so the index starts at -1: a lookup that leaves it
    // alone yields the all -1 vector below instead of a read outside the table.
    int32_t index = -1;
    EXPECT_TRUE(LookupBuiltinVectorName(name, index)) << name;
    return index >= 0 ? GetGfxDevice().builtinValues.vectors[index] : Vector4f(-1.0f, -1.0f, -1.0f, -1.0f);
}

bool IsKeywordOn(int32_t keyword)
{
    return GetGlobalShaderState()->keywords.IsEnabled(keyword);
}

// Takes the state of all three keywords, so that a keyword left on from the previous mode fails
// the test as surely as a missing one.
void ExpectFogKeywords(bool linear, bool exp, bool exp2)
{
    EXPECT_EQ(IsKeywordOn(kKeywordFogLinear), linear);
    EXPECT_EQ(IsKeywordOn(kKeywordFogExp), exp);
    EXPECT_EQ(IsKeywordOn(kKeywordFogExp2), exp2);
}

// The irradiance of a probe towards a direction, red channel (constant and y terms carry it here).
float RedTowards(const SphericalHarmonicsL2& probe, float y)
{
    // At y = 0 only the constant term is left; y = 1 looks straight up and y = -1 straight down.
    return probe.sh[0] + probe.sh[1] * y;
}

TEST_F(RenderSettingsTest, NewSettingsHoldTheirDefaultsAndTheSpotCookieIsNamedNotLoaded)
{
    RenderSettings& settings = NewRenderSettings();
    EXPECT_EQ(settings.GetAmbientSkyColor(), ColorRGBA(0.212f, 0.227f, 0.259f, 1.0f));
    EXPECT_EQ(settings.GetAmbientEquatorColor(), ColorRGBA(0.114f, 0.125f, 0.133f, 1.0f));
    EXPECT_EQ(settings.GetAmbientGroundColor(), ColorRGBA(0.047f, 0.043f, 0.035f, 1.0f));
    EXPECT_EQ(settings.GetHaloStrength(), 0.5f);
    EXPECT_EQ(settings.GetFlareStrength(), 1.0f);
    EXPECT_EQ(settings.GetFlareFadeSpeed(), 3.0f);
    EXPECT_FALSE(settings.GetFog());
    EXPECT_EQ(settings.GetFogMode(), 3);
    EXPECT_EQ(settings.GetLinearFogEnd(), 300.0f);
    EXPECT_EQ(settings.GetFogDensity(), 0.01f);
    EXPECT_EQ(settings.GetDefaultReflectionResolution(), 128);
    EXPECT_EQ(settings.GetReflectionBounces(), 1);
    EXPECT_EQ(settings.GetSpotCookieID(), 0) << "the built-in table is empty before the graphics start";
    // 0.212 is the red of the default sky colour, which becomes the probe's constant term.
    EXPECT_EQ(RedTowards(settings.GetAmbientProbe(), 0.0f), 0.212f) << "mode 0 without a skybox is flat";
}

// Out-of-range values go in through the setters and are read back only after CheckConsistency. The
// two cases cover both ends: density and halo strength are held to 0..1, bounces to 1..5, and a
// resolution of 1 is raised to 2 while 64 stays.
TEST_F(RenderSettingsTest, TheConsistencyCheckKeepsFogHaloReflectionsAndBouncesInBounds)
{
    RenderSettings& settings = NewRenderSettings();
    struct Case
    {
        float density;
        float halo;
        int32_t resolution;
        int32_t bounces;
        float density2;
        float halo2;
        int32_t resolution2;
        int32_t bounces2;
    };
    for (const Case& c :
         {Case{2.0f, -1.0f, 1, 0, 1.0f, 0.0f, 2, 1}, Case{-1.0f, 3.0f, 64, 9, 0.0f, 1.0f, 64, 5}})
    {
        settings.SetFogDensity(c.density);
        settings.SetHaloStrength(c.halo);
        settings.SetDefaultReflectionResolution(c.resolution);
        settings.SetReflectionBounces(c.bounces);
        settings.CheckConsistency();
        EXPECT_EQ(settings.GetFogDensity(), c.density2);
        EXPECT_EQ(settings.GetHaloStrength(), c.halo2);
        EXPECT_EQ(settings.GetDefaultReflectionResolution(), c.resolution2);
        EXPECT_EQ(settings.GetReflectionBounces(), c.bounces2);
    }
    settings.SetLinearFogStart(10.0f);
    settings.SetLinearFogEnd(10.005f);
    settings.CheckConsistency();
    // The end must lie at least 0.01 beyond the start: 10.005 is only 0.005 past 10, so it moves
    // to 10.01.
    EXPECT_FLOAT_EQ(settings.GetLinearFogEnd(), 10.01f);
}

TEST_F(RenderSettingsTest, FogValuesAndKeywordsLandUnderTheirNames)
{
    RenderSettings& settings = NewRenderSettings();
    // Fog is still off here, yet SetupFog writes every vector: start and end go far out and
    // density and parameters to 0, each value repeated in all four components.
    settings.SetupFog();
    EXPECT_EQ(DeviceVector("oxlen_FogStart"), Vector4f(10000.0f, 10000.0f, 10000.0f, 10000.0f));
    EXPECT_EQ(DeviceVector("oxlen_FogEnd"), Vector4f(20000.0f, 20000.0f, 20000.0f, 20000.0f));
    EXPECT_EQ(DeviceVector("oxlen_FogDensity"), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(DeviceVector("oxlen_FogParams"), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    ExpectFogKeywords(false, false, false);
    EXPECT_EQ(GetActiveFogMode(), 0);

    settings.SetFog(true);
    settings.SetFogMode(RenderSettings::kFogExponential);
    settings.SetFogDensity(0.5f);
    settings.SetupFog();
    const Vector4f parameters = DeviceVector("oxlen_FogParams");
    // The parameters are prepared for powers of two: x = 0.5 / sqrt(ln 2) = 0.6005612 for the
    // squared mode and y = 0.5 / ln 2 = 0.7213475 for the plain exponential. The linear pair z, w
    // stays 0 in this mode.
    EXPECT_FLOAT_EQ(parameters.x, 0.6005612f);
    EXPECT_FLOAT_EQ(parameters.y, 0.7213475f);
    EXPECT_EQ(parameters.z, 0.0f);
    EXPECT_EQ(parameters.w, 0.0f);
    ExpectFogKeywords(false, true, false);

    settings.SetFogMode(RenderSettings::kFogLinear);
    settings.SetLinearFogStart(10.0f);
    settings.SetLinearFogEnd(20.0f);
    settings.SetupFog();
    // For linear fog z = -1 / (20 - 10) = -0.1 and w = 20 / (20 - 10) = 2, so that distance x z +
    // w runs from 1 at the start (10) to 0 at the end (20).
    EXPECT_FLOAT_EQ(DeviceVector("oxlen_FogParams").z, -0.1f);
    EXPECT_FLOAT_EQ(DeviceVector("oxlen_FogParams").w, 2.0f);
    EXPECT_EQ(DeviceVector("oxlen_FogStart").y, 10.0f);
    ExpectFogKeywords(true, false, false);
    // No consistency check runs between this and SetupFog, so the end equal to the start arrives
    // unchanged and SetupFog itself has to cope with a span of 0.
    settings.SetLinearFogEnd(10.0f);
    settings.SetupFog();
    EXPECT_EQ(DeviceVector("oxlen_FogParams").z, 0.0f) << "no span: no division";
    EXPECT_EQ(DeviceVector("oxlen_FogParams").w, 0.0f);

    settings.SetFogMode(RenderSettings::kFogExponentialSquared);
    settings.SetFogColor(ColorRGBA(0.5f, 0.25f, 1.0f, 0.5f));
    // The colour space is switched before SetupFog because the conversion happens when the colour
    // is published. Red and green are converted, 1.0 maps to itself, and the alpha of 0.5 passes
    // through unconverted.
    UseLinearColorSpace();
    settings.SetupFog();
    ExpectFogKeywords(false, false, true);
    EXPECT_EQ(DeviceVector("oxlen_FogColor"),
              Vector4f(GammaToLinearSpace(0.5f), GammaToLinearSpace(0.25f), 1.0f, 0.5f));
    // Turning fog off this way clears the keywords at once, with no SetupFog in between.
    settings.SetFogEnabled(false);
    ExpectFogKeywords(false, false, false);
}

TEST_F(RenderSettingsTest, TheAmbientProbeFollowsTheMode)
{
    RenderSettings& settings = NewRenderSettings();
    settings.SetAmbientMode(RenderSettings::kAmbientFlat);
    settings.SetAmbientSkyColor(ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f));
    settings.UpdateAmbientProbe();
    // Flat red is the constant red coefficient alone; the comparison covers the whole probe, so it
    // relies on a new probe starting at zero and on no directional term being written.
    SphericalHarmonicsL2 flatRed;
    flatRed.sh[0] = 1.0f;
    EXPECT_EQ(settings.GetAmbientProbe(), flatRed);

    settings.SetAmbientMode(RenderSettings::kAmbientTrilight);
    settings.SetAmbientSkyColor(ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f));
    settings.SetAmbientEquatorColor(ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f));
    settings.SetAmbientGroundColor(ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f));
    settings.UpdateAmbientProbe();
    // Only the direction of the gradient is checked, white sky above and black ground below, so
    // the exact weights of the three colours are left open.
    EXPECT_GT(RedTowards(settings.GetAmbientProbe(), 1.0f), RedTowards(settings.GetAmbientProbe(), -1.0f));

    // The two stored probes carry their value at different coefficients, 3 and 5, so a result
    // shows which of them was used.
    SphericalHarmonicsL2 linearProbe;
    linearProbe.sh[3] = 2.0f;
    SphericalHarmonicsL2 gammaProbe;
    gammaProbe.sh[5] = 4.0f;
    settings.SetStoredAmbientProbes(linearProbe, gammaProbe);
    settings.SetAmbientIntensity(0.5f);
    settings.SetAmbientMode(RenderSettings::kAmbientSkybox);
    // Any non-zero ID counts as a skybox here; no material is created for it. With ID 0 the
    // default mode falls back to the flat colour, as the defaults test shows.
    settings.SetSkyboxMaterialID(12345);
    settings.UpdateAmbientProbe();
    // 4.0 x 0.5 = 2.0: in gamma space the intensity is applied as it stands.
    EXPECT_EQ(settings.GetAmbientProbe().sh[5], 2.0f) << "the gamma probe times the intensity";
    EXPECT_EQ(settings.GetAmbientProbe().sh[3], 0.0f);
    // In linear space the other probe is used and the intensity is converted before it multiplies.
    // Probe mode takes the stored probe even with the skybox ID at 0.
    UseLinearColorSpace();
    settings.SetAmbientMode(RenderSettings::kAmbientProbe);
    settings.SetSkyboxMaterialID(0);
    settings.UpdateAmbientProbe();
    EXPECT_EQ(settings.GetAmbientProbe().sh[3], 2.0f * GammaToLinearSpace(0.5f));
}

TEST_F(RenderSettingsTest, AmbientValuesReachTheDeviceThroughTheLightingService)
{
    RenderSettings& settings = NewRenderSettings();
    settings.SetAmbientSkyColor(ColorRGBA(0.5f, 0.25f, 1.0f, 1.0f));
    settings.SetAmbientGroundColor(ColorRGBA(0.1f, 0.2f, 0.3f, 0.5f));
    settings.SetAmbientIntensity(2.0f);
    LightingLibraryInterfaces& lighting = GetLightingLibraryServices();
    lighting.SetAmbient();
    // The light model ambient is the plain sky colour, while the sky and ground vectors are scaled
    // by the intensity, alpha included: ground alpha 0.5 x 2 = 1.
    EXPECT_EQ(DeviceVector("glstate_lightmodel_ambient"), Vector4f(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(DeviceVector("oxlen_AmbientSky"), Vector4f(1.0f, 0.5f, 2.0f, 2.0f));
    EXPECT_EQ(DeviceVector("oxlen_AmbientGround"), Vector4f(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(settings.GetAmbientSkyColorScaled(), ColorRGBA(1.0f, 0.5f, 2.0f, 2.0f));

    settings.UpdateAmbientProbe();
    // This compares addresses, not coefficients: the service hands out the settings' own array, so
    // its contents change with the next UpdateAmbientProbe.
    EXPECT_EQ(lighting.GetAmbientProbe(), settings.GetAmbientProbe().sh);
    settings.SetFog(true);
    settings.SetFogDensity(0.5f);
    // Density x distance is 0.5 x 2 = 1, whose square is also 1, so the plain and the squared
    // exponential both give 1 - 1/e, about 0.632.
    EXPECT_FLOAT_EQ(lighting.GetFogFactor(2.0f), 1.0f - std::exp(-1.0f));
    settings.SetFog(false);
    EXPECT_EQ(lighting.GetFogFactor(2.0f), 0.0f);
    EXPECT_EQ(lighting.GetSkyboxMaterial(), nullptr);
}

TEST_F(RenderSettingsTest, WithoutRenderSettingsTheServiceAnswersAsForAnEmptyScene)
{
    LightingLibraryInterfaces& lighting = GetLightingLibraryServices();
    ColorRGBA color;
    Vector3f forward;
    EXPECT_FALSE(lighting.GetSunLight(color, forward));
    EXPECT_EQ(lighting.GetAmbientProbe(), nullptr);
    EXPECT_EQ(lighting.GetFogFactor(10.0f), 0.0f);
    EXPECT_EQ(lighting.GetLightCount(), 0u);
    EXPECT_EQ(lighting.FindLensFlare(1), nullptr);
    EXPECT_EQ(lighting.FindLightCommandBuffers(12345), nullptr);
    // Nothing is expected of this call except that it returns when there are no settings to read.
    lighting.SetAmbient();
}

TEST_F(RenderSettingsTest, TheSunIsTheReferenceElseTheMainLightByRenderingsRule)
{
    RenderSettings& settings = NewRenderSettings();
    EXPECT_EQ(settings.GetSun(), nullptr);
    Light& first = NewLight(Light::kDirectional);
    Light& brighter = NewLight(Light::kDirectional);
    brighter.SetIntensity(2.0f);
    EXPECT_EQ(settings.GetSun(), &brighter);
    // The shadow factor outweighs the other light's intensity of 2, so the choice flips without
    // either intensity changing.
    first.GetShadows().m_Type = 1;
    EXPECT_EQ(settings.GetSun(), &first) << "a shadowed light counts sixteen times";
    first.GetShadows().m_Type = 0;
    brighter.SetIntensity(1.0f);
    EXPECT_EQ(settings.GetSun(), &first) << "the first of equals";
    first.SetRenderMode(2);
    brighter.SetRenderMode(2);
    EXPECT_EQ(settings.GetSun(), nullptr) << "never a light that is not important";
    // A point light could not win the automatic choice among directional lights, but an explicit
    // reference is taken whatever its type.
    Light& point = NewLight(Light::kPoint);
    settings.SetSunID(point.GetInstanceID());
    EXPECT_EQ(settings.GetSun(), &point);

    LightingLibraryInterfaces& lighting = GetLightingLibraryServices();
    // The count includes the two lights just marked as not important; that mark bars them from
    // being the sun, not from the list.
    EXPECT_EQ(lighting.GetLightCount(), 3u);
    point.SetColor(ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f));
    point.UpdateDerivedValues();
    ColorRGBA color;
    Vector3f forward;
    // This stops the test on failure, since the colour and direction below mean something only
    // when a sun was found.
    ASSERT_TRUE(lighting.GetSunLight(color, forward));
    EXPECT_EQ(color, ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(forward, Vector3f(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(lighting.FindLightCommandBuffers(point.GetInstanceID()), &point.GetCommandBuffers());
}

// The device texture ID the global sheet holds under the name; 0 when it holds none.
uint32_t GlobalTextureID(const char* name)
{
    FastPropertyName property;
    property.Init(name);
    const Prismatica::PropertySheet& sheet = GetGlobalShaderState()->sheet;
    const int32_t offset = sheet.FindTexture(property);
    return offset >= 0 ? sheet.GetTextureAt(offset).texEnv->textureID : 0;
}

TEST_F(RenderSettingsTest, TheHaloFalloffIsTheHaloTextureElseTheBuiltInOne)
{
    RenderSettings& settings = NewRenderSettings();
    // The texture is dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(GetHaloTexture(), nullptr);
    settings.SetupHaloTexture();
    EXPECT_EQ(GlobalTextureID("_HaloFalloff"), static_cast<uint32_t>(GetHaloTexture()->GetTextureID()));
    Texture2D& own = NewTexture(8, 8);
    settings.SetHaloTextureID(own.GetInstanceID());
    // The setter is followed by another SetupHaloTexture, which is what replaces the built-in
    // texture in the global sheet.
    settings.SetupHaloTexture();
    EXPECT_EQ(GlobalTextureID("_HaloFalloff"), static_cast<uint32_t>(own.GetTextureID()));
    settings.AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(GlobalTextureID("_LightTextureB0"),
              static_cast<uint32_t>(GetAttenuationTexture()->GetTextureID()));
}

TEST_F(RenderSettingsTest, AwakingPushesFogAndRefreshesEveryLightsHalo)
{
    // Capturing starts before the settings exist, so that reports raised while creating or awaking
    // them are caught.
    ReportCapture reports;
    RenderSettings& settings = NewRenderSettings();
    Light& light = NewLight(Light::kPoint);
    light.SetDrawHalo(true);
    settings.SetFog(true);
    settings.SetFogMode(RenderSettings::kFogLinear);
    // Awaking alone has to publish the fog keywords and create the light's halo; the test calls
    // neither SetupFog nor any halo update itself.
    settings.AwakeFromLoad(kAwakePlain);
    ExpectFogKeywords(true, false, false);
    EXPECT_NE(light.GetHaloHandle(), 0);
    ASSERT_TRUE(reports.ExpectReports({"The resource Soft.psd could not be loaded from the resource file!"}));
    // The failed load leaves the cookie ID at 0 rather than at some half-loaded object.
    EXPECT_EQ(settings.GetSpotCookieID(), 0);

    // The flag is cleared without refreshing the light, so its old halo handle stays. A refresh
    // during the awake below would be expected to drop it, so a handle that is still there shows
    // that the lights were passed over.
    light.SetDrawHalo(false);
    settings.AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_NE(light.GetHaloHandle(), 0) << "bit 0 of the mode leaves the lights";
    ASSERT_TRUE(reports.ExpectReportCount(2));
}
} // namespace
