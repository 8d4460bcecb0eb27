/*
 * Tests how lights become shader input, from the attenuation formulas to the vectors, matrices and
 * keywords left on the device. A light is configured through its setters, its derived values are
 * updated, and a setup function then uploads it. The helpers read the result back by shader name
 * from the device's builtin values and the global keyword set. That state persists between calls
 * within a test, so several cases run a second setup to show that it replaces what the first one
 * left. The last tests cover which lights are collected as active records and what those records
 * carry.
 */
#include "LightingFixture.h"

#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/lighting/lights/DirectionalActiveLights.h"
#include "Runtime/lighting/lights/LightAttenuation.h"
#include "Runtime/lighting/shadervalues/LightPassSetup.h"
#include "Runtime/lighting/shadervalues/LightingShaderValues.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using LightShaderSetupTest = LightingTest;

// Reads an uploaded vector through the same name table that shaders use. An unknown name fails the
// test and gives a default vector, so the builtin array is never indexed with -1.
Vector4f LitDeviceVector(const char* name)
{
    int32_t index = -1;
    EXPECT_TRUE(LookupBuiltinVectorName(name, index)) << name;
    return index >= 0 ? GetGfxDevice().builtinValues.vectors[index] : Vector4f();
}

Matrix4x4f LitDeviceMatrix(const char* name)
{
    int32_t index = -1;
    EXPECT_TRUE(LookupBuiltinFrameMatrixName(name, index)) << name;
    return index >= 0 ? GetGfxDevice().builtinValues.matrices[index] : Matrix4x4f();
}

// Writes straight into the device values, as input for setups that read a frame matrix. A failed
// ASSERT leaves only this helper, so the test would go on with the old matrix.
void SetLitDeviceMatrix(const char* name, const Matrix4x4f& value)
{
    int32_t index = -1;
    ASSERT_TRUE(LookupBuiltinFrameMatrixName(name, index)) << name;
    GetGfxDevice().builtinValues.matrices[index] = value;
}

// The light keywords (0 to 4) and "VERTEXLIGHT_ON" (24) that are on, as one mask (bit 5 for 24).
uint32_t LitKeywordMask()
{
    // Callers mostly compare the whole mask, so a keyword left on by an earlier setup fails the
    // test just as a missing one does.
    const ShaderKeywordSet& keywords = GetGlobalShaderState()->keywords;
    uint32_t mask = 0;
    for (int32_t keyword = 0; keyword < kLightKeywordCount; ++keyword)
        mask |= keywords.IsEnabled(keyword) ? 1u << keyword : 0u;
    return mask | (keywords.IsEnabled(kKeywordVertexLightOn) ? 1u << 5 : 0u);
}

// Fills only the ID, type and fade. Position, colour and range in the uploaded values must
// therefore come from the light found through its instance ID, which means the light has to stay
// alive while the record is used.
ActiveLight ActiveRecordOf(const Light& light, float fade = 1.0f)
{
    ActiveLight active;
    active.lightInstanceID = light.GetInstanceID();
    active.lightType = light.GetType();
    active.fade = fade;
    return active;
}

void ExpectVectorNear(const Vector4f& actual, const Vector4f& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-5f) << what;
}
} // namespace

TEST(LightAttenuationFormulas, QuadraticFactorAndFalloffReachExactlyZeroAtTheRange)
{
    // The factor is 25 / range squared: 25 / 100 = 0.25 for range 10 and 25 / 25 = 1 for range 5.
    EXPECT_FLOAT_EQ(LightQuadraticFactor(10.0f), 0.25f);
    EXPECT_FLOAT_EQ(LightQuadraticFactor(5.0f), 1.0f);
    struct Case
    {
        float x;
        float expected;
    };
    // Up to 0.64 the falloff is 1 / (1 + 25 x): x = 0.25 gives 1 / 7.25 and 0.64 gives 1 / 17.
    // Beyond that it is also multiplied by a ramp falling to 0 at x = 1. At 0.82 the ramp is (1 -
    // 0.82) / 0.36 = 0.5, hence 1 / 21.5 * 0.5.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{0.25f, 1.0f / 7.25f}, Case{0.64000005f, 1.0f / 17.0f},
                          Case{0.82000002f, 1.0f / 21.5f * 0.5f}, Case{1.5f, 0.0f}})
        EXPECT_NEAR(LightAttenuationFalloff(c.x), c.expected, 1e-6f) << c.x;
    EXPECT_EQ(LightAttenuationFalloff(1.0f), 0.0f);
    // The largest float below 1 must still give some light, so the cut to zero happens at the
    // range itself and not shortly before it.
    EXPECT_EQ(LightAttenuationFalloff(0.99999994f) > 0.0f, true);
}

TEST_F(LightShaderSetupTest, TheAttenuationSetUpPicksTextureMatrixKindAndKeywordByType)
{
    RenderSettings& settings = NewRenderSettings();
    const int32_t spotCookie = NewTexture(32, 32).GetInstanceID();
    settings.SetSpotCookieID(spotCookie);
    const int32_t cube = NewTexture(16, 16, true).GetInstanceID();
    const int32_t square = NewTexture(16, 16).GetInstanceID();
    const int32_t attenuation = GetAttenuationTexture()->GetInstanceID();
    // Zero stands for "no texture" in the table below, so the point light cases would prove
    // nothing if the attenuation texture had that ID.
    ASSERT_NE(attenuation, 0);
    struct Case
    {
        int32_t type;
        int32_t cookie;
        bool enabled;
        int32_t texture;
        int32_t kind;
        int32_t keyword;
    };
    // A light's own cookie wins. Without one, a point light falls back to the attenuation texture,
    // an enabled spot light to the cookie of the render settings, and a directional light or a
    // disabled spot light to none. Only point and directional lights change keyword with a cookie;
    // a spot light keeps the same one.
    for (const Case& c :
         {Case{Light::kPoint, 0, true, attenuation, Light::kMatrixPoint, kKeywordPoint},
          Case{Light::kPoint, cube, true, cube, Light::kMatrixPoint, kKeywordPointCookie},
          Case{Light::kDirectional, 0, true, 0, Light::kMatrixDirectional, kKeywordDirectional},
          Case{Light::kDirectional, square, true, square, Light::kMatrixDirectionalCookie,
               kKeywordDirectionalCookie},
          Case{Light::kSpot, square, true, square, Light::kMatrixSpot, kKeywordSpot},
          Case{Light::kSpot, 0, true, spotCookie, Light::kMatrixSpot, kKeywordSpot},
          Case{Light::kSpot, 0, false, 0, Light::kMatrixSpot, kKeywordSpot}})
    {
        Light& light = NewLight(c.type, Vector3f(), Quaternionf::Identity(), c.enabled);
        light.SetCookieID(c.cookie);
        light.UpdateAttenuationSetup();
        EXPECT_EQ(light.GetAttenuationTextureID(), c.texture) << c.type << " " << c.cookie;
        EXPECT_EQ(light.GetLightMatrixKind(), c.kind) << c.type << " " << c.cookie;
        EXPECT_EQ(light.GetKeywordIndex(), c.keyword) << c.type << " " << c.cookie;
    }

    // The baked-only type is set after creation and is given the same texture and keyword as a
    // point light without a cookie.
    Light& baked = NewLight(Light::kPoint);
    baked.SetType(Light::kBakedOnly);
    baked.UpdateAttenuationSetup();
    EXPECT_EQ(baked.GetAttenuationTextureID(), attenuation);
    EXPECT_EQ(baked.GetKeywordIndex(), kKeywordPoint);
}

TEST_F(LightShaderSetupTest, VertexRecordsFollowTheTypeAndAnUnknownTypeIsReported)
{
    // A quarter turn about y, which takes the forward axis (0, 0, 1) to (1, 0, 0), the spot
    // direction expected below.
    const Quaternionf turned = Quaternionf(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    Light& spot = NewLight(Light::kSpot, Vector3f(1.0f, 2.0f, 3.0f), turned);
    spot.SetColor(ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f));
    spot.SetRange(5.0f);
    spot.SetSpotAngle(40.0f);
    spot.UpdateDerivedValues();
    const VertexLightRecord& record = spot.GetVertexLightRecord();
    EXPECT_FALSE(spot.IsVertexRecordDirty());
    EXPECT_EQ(std::vector<float>(record.position, record.position + 4), (std::vector<float>{1, 2, 3, 1}));
    EXPECT_NEAR(record.spotDirection[0], 1.0f, 1e-6f);
    EXPECT_NEAR(record.spotDirection[2], 0.0f, 1e-6f);
    EXPECT_EQ(record.spotDirection[3], 0.0f);
    EXPECT_EQ(std::vector<float>(record.color, record.color + 4), (std::vector<float>{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(record.range, 5.0f);
    EXPECT_EQ(record.quadraticFactor, 1.0f);
    EXPECT_EQ(record.spotAngle, 40.0f);
    EXPECT_EQ(record.type, Light::kSpot);

    Light& directional = NewLight(Light::kDirectional, Vector3f(7.0f, 0.0f, 0.0f));
    directional.UpdateVertexLightRecord();
    const VertexLightRecord& sun = directional.GetVertexLightRecord();
    // A directional light has no position: the slot holds its forward axis with w = 0, and the 7
    // given above has no effect. SetVertexLightParams later negates this axis, so it must be
    // stored unflipped here.
    EXPECT_EQ(std::vector<float>(sun.position, sun.position + 4), (std::vector<float>{0, 0, 1, 0}));
    EXPECT_EQ(std::vector<float>(sun.spotDirection, sun.spotDirection + 4), (std::vector<float>{1, 0, 0, 0}));
    // Factor 0 means no weakening with distance, and angle -1 marks a light without a cone.
    EXPECT_EQ(sun.quadraticFactor, 0.0f);
    EXPECT_EQ(sun.spotAngle, -1.0f);

    ReportCapture reports;
    Light& odd = NewLight(Light::kPoint);
    odd.SetType(7);
    odd.SetRange(3.0f);
    odd.UpdateVertexLightRecord();
    odd.SetVertexRecordDirty(false);
    ASSERT_TRUE(reports.ExpectReports({"Unsupported light type"}));
    EXPECT_EQ(reports.Reports().back().instanceID, odd.GetInstanceID());
    // The report does not stop the update. Type and range are still written, so the record follows
    // the light even for a type it cannot handle.
    EXPECT_EQ(odd.GetVertexLightRecord().type, 7);
    EXPECT_EQ(odd.GetVertexLightRecord().range, 3.0f);
}

TEST_F(LightShaderSetupTest, LightMatricesScaleByTheRangeOrCookieSizeAndProjectSpots)
{
    Matrix4x4f worldToLight;
    worldToLight.SetTranslation(Vector3f(-2.0f, 0.0f, 0.0f));
    Light& point = NewLight(Light::kPoint);
    point.SetRange(4.0f);
    point.UpdateDerivedValues();
    Matrix4x4f out;
    point.ComputeLightMatrix(worldToLight, out);
    // The translation moves (6, 4, 0) to (4, 4, 0) in light space, and dividing by the range of 4
    // gives (1, 1, 0): distance 1 is the edge of the light.
    const Vector3f mapped = out.MultiplyPoint3(Vector3f(6.0f, 4.0f, 0.0f));
    EXPECT_FLOAT_EQ(mapped.x, 1.0f);
    EXPECT_FLOAT_EQ(mapped.y, 1.0f);

    Light& cookied = NewLight(Light::kDirectional);
    cookied.SetCookieID(NewTexture(8, 8).GetInstanceID());
    cookied.SetCookieSize(20.0f);
    cookied.UpdateDerivedValues();
    Matrix4x4f identity;
    identity.SetIdentity();
    cookied.ComputeLightMatrix(identity, out);
    // Cookie coordinates are position / size + 0.5, so the light's axis lands in the middle of the
    // texture: 10 / 20 + 0.5 = 1 and -5 / 20 + 0.5 = 0.25. Depth is flattened to 0.
    const Vector3f cookie = out.MultiplyPoint3(Vector3f(10.0f, -5.0f, 3.0f));
    EXPECT_FLOAT_EQ(cookie.x, 1.0f);
    EXPECT_FLOAT_EQ(cookie.y, 0.25f);
    EXPECT_FLOAT_EQ(cookie.z, 0.0f);

    Light& plain = NewLight(Light::kDirectional);
    plain.UpdateDerivedValues();
    Matrix4x4f untouched;
    untouched.SetScale(Vector3f(3.0f, 3.0f, 3.0f));
    // Without a cookie a directional light needs no matrix, and the output is not written at all.
    // Callers must not expect a valid result in that case; the scale of 3 set above survives.
    plain.ComputeLightMatrix(identity, untouched);
    EXPECT_EQ(untouched.Get(0, 0), 3.0f);

    Light& spot = NewLight(Light::kSpot);
    spot.SetRange(2.0f);
    spot.SetSpotAngle(90.0f);
    spot.UpdateDerivedValues();
    spot.ComputeLightMatrix(identity, out);
    // Cotangent of 45 degrees is 1: w = 2 z / range.
    EXPECT_NEAR(out.Get(3, 2), 1.0f, 1e-6f);
    EXPECT_EQ(out.Get(3, 3), 0.0f);
    // x is scaled by 1 / range = 0.5. On the edge of the 90 degree cone, at x = z = 2, this gives
    // x = 1 and w = 2, so after the division the edge lies at 0.5.
    EXPECT_FLOAT_EQ(out.Get(0, 0), 0.5f);
}

TEST_F(LightShaderSetupTest, VertexLightParamsUploadEightSlotsAndPickTheKeyword)
{
    Matrix4x4f view;
    view.SetTranslation(Vector3f(0.0f, 0.0f, -10.0f));
    SetLitDeviceMatrix("oxlen_MatrixV", view);
    VertexLightRecord point;
    point.type = Light::kPoint;
    point.position[0] = 1.0f;
    point.color[0] = 0.5f;
    point.range = 10.0f;
    point.quadraticFactor = 0.25f;
    VertexLightRecord sun;
    sun.type = Light::kDirectional;
    sun.position[0] = 0.0f;
    sun.position[2] = 1.0f;
    sun.position[3] = 0.0f;
    VertexLightRecord spot = point;
    spot.type = Light::kSpot;
    spot.spotAngle = 90.0f;
    spot.spotDirection[0] = 0.0f;
    spot.spotDirection[1] = 1.0f;

    const VertexLightRecord pointAndSun[] = {point, sun};
    // Slots follow the order of the array. The point light goes through the view matrix and ends
    // at z = -10. The sun has w = 0, so the translation does not touch it and its axis is only
    // negated.
    SetVertexLightParams(2, pointAndSun);
    EXPECT_EQ(LitKeywordMask(), 1u << kKeywordPoint);
    EXPECT_EQ(LitDeviceVector("oxlen_LightPosition0"), Vector4f(1.0f, 0.0f, -10.0f, 1.0f));
    EXPECT_EQ(LitDeviceVector("oxlen_LightPosition1"), Vector4f(-0.0f, -0.0f, -1.0f, 0.0f));
    // The components are the cosine of half the spot angle, the cone's scale, the quadratic factor
    // and the squared range (10 * 10 = 100). A light without a cone uses -1 and 1.
    EXPECT_EQ(LitDeviceVector("oxlen_LightAtten0"), Vector4f(-1.0f, 1.0f, 0.25f, 100.0f));
    EXPECT_EQ(LitDeviceVector("oxlen_SpotDirection0"), Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
    // Slots past the count are overwritten with black and a neutral direction, so a shader that
    // loops over all eight adds nothing for them.
    for (const char* slot : {"oxlen_LightColor2", "oxlen_LightColor7"})
        EXPECT_EQ(LitDeviceVector(slot), Vector4f(0.0f, 0.0f, 0.0f, 0.0f)) << slot;
    EXPECT_EQ(LitDeviceVector("oxlen_LightPosition5"), Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(LitDeviceVector("oxlen_VertexLightParams"), Vector4f(2.0f, 0.0f, 1.0f, 0.0f));

    const VertexLightRecord withSpot[] = {sun, spot, point};
    SetVertexLightParams(3, withSpot);
    // One spot light among the three is enough to choose the spot keyword, even with a point light
    // after it. Point comes next, and directional lights alone turn on neither.
    EXPECT_EQ(LitKeywordMask(), 1u << kKeywordSpot);
    // 90 degrees: cos 45 and 1 / (cos 22.5 - cos 45).
    ExpectVectorNear(LitDeviceVector("oxlen_LightAtten1"), Vector4f(0.70710677f, 4.6131263f, 0.25f, 100.0f),
                     "spot attenuation");
    ExpectVectorNear(LitDeviceVector("oxlen_SpotDirection1"), Vector4f(0.0f, -1.0f, 0.0f, 0.0f),
                     "spot direction");

    const VertexLightRecord onlySun[] = {sun};
    SetVertexLightParams(1, onlySun);
    EXPECT_EQ(LitKeywordMask(), 0u);
    SetVertexLightParams(0, nullptr);
    EXPECT_EQ(LitDeviceVector("oxlen_VertexLightParams"), Vector4f(0.0f, 0.0f, 1.0f, 0.0f));

    // A spot angle so small that the two cosines agree divides by nothing.
    VertexLightRecord needle = spot;
    // Both cosines round to 1 as floats, so their difference is 0. The scale falls back to 1
    // instead of becoming infinite.
    needle.spotAngle = 1e-4f;
    SetVertexLightParams(1, &needle);
    EXPECT_EQ(LitDeviceVector("oxlen_LightAtten0").y, 1.0f);
}

TEST_F(LightShaderSetupTest, TheBasePassFadesItsVertexLightsAndNeedsAMainLightForItsColour)
{
    Light& sun = NewLight(Light::kDirectional, Vector3f(), Quaternionf(0.70710677f, 0.0f, 0.0f, 0.70710677f));
    sun.SetColor(ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f));
    sun.UpdateDerivedValues();
    Light& near = NewLight(Light::kPoint, Vector3f(1.0f, 2.0f, 3.0f));
    near.SetRange(5.0f);
    near.UpdateDerivedValues();
    Light& far = NewLight(Light::kPoint, Vector3f(4.0f, 5.0f, 6.0f));
    far.SetColor(ColorRGBA(0.0f, 1.0f, 0.0f, 1.0f));
    far.UpdateDerivedValues();
    const ActiveLight main = ActiveRecordOf(sun);
    const ActiveLight first = ActiveRecordOf(near);
    const ActiveLight second = ActiveRecordOf(far);
    const ActiveLight* lights[] = {&first, &second};

    ForwardLightBlock block;
    block.vertexCount = 2;
    block.additiveFade = 0.25f;
    block.vertexFade = 0.5f;
    block.mainLight = &main;
    SetupForwardBaseLights(block, lights);
    EXPECT_EQ(LitKeywordMask(), (1u << 5) | (1u << kKeywordDirectional));
    // These vectors are sorted by component and not by light: X0 holds the x of the first and
    // second light, then zeros for the two unused places.
    EXPECT_EQ(LitDeviceVector("oxlen_4LightPosX0"), Vector4f(1.0f, 4.0f, 0.0f, 0.0f));
    EXPECT_EQ(LitDeviceVector("oxlen_4LightPosZ0"), Vector4f(3.0f, 6.0f, 0.0f, 0.0f));
    // Range 5 gives a factor of 1, and the second light's default range of 10 gives 0.25. Unused
    // places get 1.
    EXPECT_EQ(LitDeviceVector("oxlen_4LightAtten0"), Vector4f(1.0f, 0.25f, 1.0f, 1.0f));
    // The first light is scaled by 1 - additiveFade = 0.75 and the second by vertexFade = 0.5.
    // Alpha is scaled along with the colour.
    EXPECT_EQ(LitDeviceVector("oxlen_LightColor0"), Vector4f(0.75f, 0.75f, 0.75f, 0.75f));
    EXPECT_EQ(LitDeviceVector("oxlen_LightColor1"), Vector4f(0.0f, 0.5f, 0.0f, 0.5f));
    EXPECT_EQ(LitDeviceVector("oxlen_LightColor3"), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(LitDeviceVector("_LightColor0"), Vector4f(1.0f, 0.5f, 0.25f, 1.0f));
    // The main light's backward axis, turned a quarter about x: (0, 0, -1) becomes (0, 1, 0).
    ExpectVectorNear(LitDeviceVector("_WorldSpaceLightPos0"), Vector4f(0.0f, 1.0f, 0.0f, 0.0f), "sun");

    ForwardLightBlock dark;
    // The default block has no main light and no vertex lights. The sun's colour and the vertex
    // light keyword from the setup above must be cleared and not carried over, although the same
    // array is passed.
    SetupForwardBaseLights(dark, lights);
    EXPECT_EQ(LitDeviceVector("_LightColor0"), Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(LitKeywordMask() & (1u << 5), 0u);
}

TEST_F(LightShaderSetupTest, AnAdditiveLightSetsItsPositionMatrixKeywordAndFadedColour)
{
    Light& point = NewLight(Light::kPoint, Vector3f(2.0f, 0.0f, 0.0f));
    point.SetColor(ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f));
    point.SetRange(4.0f);
    point.UpdateDerivedValues();
    SetupForwardAddLight(point, 0.5f);
    EXPECT_EQ(LitKeywordMask(), 1u << kKeywordPoint);
    EXPECT_EQ(LitDeviceVector("_WorldSpaceLightPos0"), Vector4f(2.0f, 0.0f, 0.0f, 1.0f));
    // The fade passed as an argument scales all four components, alpha included.
    EXPECT_EQ(LitDeviceVector("_LightColor0"), Vector4f(0.5f, 0.0f, 0.0f, 0.5f));
    const Vector3f mapped = LitDeviceMatrix("_LightMatrix0").MultiplyPoint3(Vector3f(6.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(mapped.x, 1.0f);

    // The vertex-lit passes multiply by the record's fade and set alpha 1.
    const ActiveLight faded = ActiveRecordOf(point, 0.5f);
    const ActiveLight* lights[] = {&faded};
    SetupVertexLights(1, lights);
    EXPECT_EQ(LitDeviceVector("oxlen_LightColor0"), Vector4f(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(LitDeviceVector("oxlen_VertexLightParams"), Vector4f(1.0f, 0.0f, 1.0f, 0.0f));
}

TEST_F(LightShaderSetupTest, TheLightScissorScalesIntoTheViewportAndRestoresTheSavedState)
{
    // Creating the fixture's objects may already have logged device calls; only those of the
    // scissor functions are compared.
    device.calls.clear();
    SetLightScissorRect(Rectf(0.25f, 0.5f, 0.5f, 0.25f), Rectf(10.0f, 20.0f, 200.0f, 100.0f), false, device);
    SetLightScissorRect(Rectf(0.25f, 0.5f, 0.5f, 0.25f), Rectf(10.0f, 20.0f, 200.0f, 100.0f), true, device);
    RestoreLightScissor(true, RectInt{1, 2, 3, 4}, device);
    RestoreLightScissor(false, RectInt{1, 2, 3, 4}, device);
    // The first rectangle includes the viewport's origin: x = 10 + 0.25 * 200 = 60 and y = 20 +
    // 0.5 * 100 = 70. With the flag set the origin is left out, giving 50 and 50. The size, 100 by
    // 25, is the same both times. Restoring a disabled scissor ignores the saved rectangle.
    EXPECT_EQ(device.calls,
              (std::vector<std::string>{"SetScissorRect 60 70 100 25", "SetScissorRect 50 50 100 25",
                                        "SetScissorRect 1 2 3 4", "DisableScissor"}));
}

TEST_F(LightShaderSetupTest, RenderableDirectionalLightsBecomeActiveRecordsInListOrder)
{
    NewRenderSettings();
    Light& sun = NewLight(Light::kDirectional);
    sun.SetColor(ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f));
    Light& masked = NewLight(Light::kDirectional);
    masked.SetCullingMask(1u << 3);
    Light& dim = NewLight(Light::kDirectional);
    dim.SetIntensity(0.0005f);
    Light& lightmapped = NewLight(Light::kDirectional);
    lightmapped.SetActuallyLightmapped(true);
    lightmapped.SetLightmapping(Light::kBakedOnlyMode);
    Light& both = NewLight(Light::kDirectional);
    both.SetActuallyLightmapped(true);
    both.SetLightmapping(Light::kBakedAndRealtime);
    NewLight(Light::kPoint);

    dynamic_array<ActiveLight> lights(kMemTempAlloc);
    // The mask leaves out layer 3, the only layer `masked` lights. `dim` falls below the intensity
    // limit, `lightmapped` already has its light in the lightmaps, and the point light is not
    // directional. Only `sun` and `both` remain, in order of creation.
    CollectDirectionalActiveLights(~(1u << 3), lights);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0].lightInstanceID, sun.GetInstanceID());
    // Importance follows the brightness of the colour, in which pure red counts 0.3.
    EXPECT_FLOAT_EQ(lights[0].baseImportance, 0.3f);
    EXPECT_TRUE(lights[0].visible);
    EXPECT_TRUE(lights[0].shadowsVisible);
    EXPECT_EQ(lights[0].bakeKind, 0);
    EXPECT_EQ(lights[1].lightInstanceID, both.GetInstanceID());
    // A light that is both baked and realtime is still collected, but marked with 1 so that it can
    // be told from a purely realtime one.
    EXPECT_EQ(lights[1].bakeKind, 1);

    struct Case
    {
        int32_t type;
        float range;
        float angle;
        bool renderable;
    };
    // The limits depend on the type. A point light passes with a range as small as 1e-7, while a
    // spot light is already refused at 0.0001 and also needs an angle that is not nearly zero. The
    // baked-only type is refused with values that pass for a spot light.
    for (const Case& c : {Case{Light::kPoint, 1e-9f, 30.0f, false}, Case{Light::kPoint, 1e-7f, 30.0f, true},
                          Case{Light::kSpot, 1.0f, 0.0001f, false}, Case{Light::kSpot, 0.0001f, 30.0f, false},
                          Case{Light::kSpot, 1.0f, 1.0f, true}, Case{Light::kBakedOnly, 1.0f, 1.0f, false}})
    {
        Light& light = NewLight(c.type);
        light.SetRange(c.range);
        light.SetSpotAngle(c.angle);
        EXPECT_EQ(light.IsRenderable(0xFFFFFFFFu), c.renderable)
            << c.type << " " << c.range << " " << c.angle;
    }
}

TEST_F(LightShaderSetupTest, TheActiveRecordCarriesTheLightsShadowSettings)
{
    Light& light = NewLight(Light::kDirectional);
    // GetShadows returns a reference, so these writes change the light itself. The values differ
    // from each other so that two swapped fields would be noticed, and the floats must arrive
    // unscaled.
    ShadowSettings& shadows = light.GetShadows();
    shadows.m_Type = 2;
    shadows.m_Resolution = 1;
    shadows.m_Strength = 0.6f;
    shadows.m_Bias = 0.2f;
    shadows.m_NormalBias = 0.7f;
    const ActiveLight active = MakeDirectionalActiveLight(light);
    EXPECT_EQ(active.shadowType, 2);
    EXPECT_EQ(active.shadowResolution, 1);
    EXPECT_EQ(active.shadowStrength, 0.6f);
    EXPECT_EQ(active.shadowBias, 0.2f);
    EXPECT_EQ(active.shadowNormalBias, 0.7f);
}
