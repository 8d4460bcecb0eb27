/*
 * Drives Light through its setters and update calls, then checks both the light and the
 * engine-wide places it reaches: the light list, the halo manager, the flare registry and its
 * event command buffers. Tests of pure values use a bare light from Produce, while those that need
 * a transform, a layer or list membership use NewLight, which puts the light on an active game
 * object. The usual order is to set inputs, call CheckConsistency, UpdateDerivedValues, UpdateHalo
 * or UpdateFlare, and only then read results. The fixture starts and stops the engine around each
 * test, so counts and handles begin afresh.
 */
#include "LightingFixture.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/lighting/lights/LightList.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/messages/EngineMessages.h"
#include "Runtime/rendering/halos/HaloManager.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using LightComponentTest = LightingTest;

std::vector<const Light*> ListedLights()
{
    // Addresses are gathered in list order, so ElementsAre can check identity and order together.
    std::vector<const Light*> lights;
    for (const Light& light : *GetLightList())
        lights.push_back(&light);
    return lights;
}

TEST_F(LightComponentTest, ANewLightHasItsDefaultsAndTheSpotValuesOfThirtyDegrees)
{
    Light* light = Produce<Light>();
    // These four are read before Reset is called on the light, so they pin the state it is
    // produced with.
    EXPECT_EQ(light->GetKeywordIndex(), 1);
    EXPECT_EQ(light->GetHaloHandle(), 0);
    EXPECT_EQ(light->GetFlareHandle(), -1);
    EXPECT_TRUE(light->IsVertexRecordDirty());
    // Range, type and bias are moved off their defaults first; otherwise the checks after Reset
    // could pass even if it restored nothing.
    light->SetRange(3.0f);
    light->SetType(Light::kSpot);
    light->GetShadows().m_Bias = 2.0f;
    light->Reset();
    EXPECT_EQ(light->GetType(), Light::kPoint);
    EXPECT_EQ(light->GetRange(), 10.0f);
    EXPECT_EQ(light->GetSpotAngle(), 30.0f);
    EXPECT_EQ(light->GetCookieSize(), 10.0f);
    // Both spot values belong to half the angle: for 30 degrees that is 15, with cot 15 =
    // 3.7320508 and 1 / cos 15 = 1.0352762. Reset must leave them matching the angle without a
    // call to UpdateDerivedValues.
    EXPECT_EQ(light->GetCotanHalfSpotAngle(), 3.7320508f);
    EXPECT_EQ(light->GetInvCosHalfSpotAngle(), 1.0352762f);
    EXPECT_EQ(light->GetLightmapping(), Light::kRealtimeOnly);
    EXPECT_EQ(light->GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(light->GetColor(), ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f));
    const ShadowSettings& shadows = light->GetShadows();
    EXPECT_EQ(shadows.m_Type, 0);
    EXPECT_EQ(shadows.m_Resolution, -1);
    EXPECT_EQ(shadows.m_Strength, 1.0f);
    EXPECT_EQ(shadows.m_Bias, 0.05f);
    EXPECT_EQ(shadows.m_NormalBias, 0.4f);

    // Recomputing from the angle must agree with what Reset left. The comparison now allows a few
    // units of rounding, where the one above was exact.
    light->UpdateDerivedValues();
    EXPECT_FLOAT_EQ(light->GetCotanHalfSpotAngle(), 3.7320508f);
    EXPECT_FLOAT_EQ(light->GetInvCosHalfSpotAngle(), 1.0352762f);
}

TEST_F(LightComponentTest, TheConsistencyCheckKeepsTypeBakeModeRangeAngleAndBiasesInBounds)
{
    struct Case
    {
        // The first five fields are fed to the setters; the expected ones are what
        // CheckConsistency must leave behind.
        int32_t type;
        int32_t lightmapping;
        float range;
        float spotAngle;
        float bias;
        int32_t expectedType;
        int32_t expectedLightmapping;
        float expectedRange;
        float expectedSpotAngle;
        float expectedBias;
    };
    // Out-of-range types go to the nearest end (7 to 3, -1 to 0), but a bake mode outside the
    // accepted values is replaced, not clamped: 0, 3, 6 and 8 all become 4, while 1 and 2 stay.
    // Range has a floor of 0 and 5000 passes unchanged; the angle is held to 1..179 and the bias
    // to 0..10.
    const Case cases[] = {
        {7, 0, -5.0f, 0.5f, -1.0f, 3, 4, 0.0f, 1.0f, 0.0f},
        {-1, 3, 5000.0f, 200.0f, 11.0f, 0, 4, 5000.0f, 179.0f, 10.0f},
        {1, 6, 1.0f, 30.0f, 0.5f, 1, 4, 1.0f, 30.0f, 0.5f},
        {2, 8, 1.0f, 30.0f, 0.5f, 2, 4, 1.0f, 30.0f, 0.5f},
        {2, 1, 1.0f, 30.0f, 0.5f, 2, 1, 1.0f, 30.0f, 0.5f},
        {2, 2, 1.0f, 30.0f, 0.5f, 2, 2, 1.0f, 30.0f, 0.5f},
    };
    for (const Case& c : cases)
    {
        Light* light = Produce<Light>();
        light->SetType(c.type);
        light->SetLightmapping(c.lightmapping);
        light->SetRange(c.range);
        light->SetSpotAngle(c.spotAngle);
        light->SetCookieSize(-2.0f);
        light->GetShadows().m_Bias = c.bias;
        light->GetShadows().m_NormalBias = 4.0f;
        light->CheckConsistency();
        EXPECT_EQ(light->GetType(), c.expectedType) << c.type;
        EXPECT_EQ(light->GetLightmapping(), c.expectedLightmapping) << c.lightmapping;
        EXPECT_EQ(light->GetRange(), c.expectedRange) << c.range;
        EXPECT_EQ(light->GetSpotAngle(), c.expectedSpotAngle) << c.spotAngle;
        EXPECT_EQ(light->GetShadows().m_Bias, c.expectedBias) << c.bias;
        // The normal bias has a lower ceiling than the bias: 4 comes down to 3, though a bias may
        // reach 10.
        EXPECT_EQ(light->GetShadows().m_NormalBias, 3.0f);
        EXPECT_EQ(light->GetCookieSize(), 0.0f);
    }
}

TEST_F(LightComponentTest, CookiesMustSuitTheTypeAndSpotCookiesMustBeSquare)
{
    ReportCapture reports;
    const int32_t wide = NewTexture(64, 32).GetInstanceID();
    const int32_t square = NewTexture(64, 64).GetInstanceID();
    const int32_t cube = NewTexture(16, 16, true).GetInstanceID();
    struct Case
    {
        int32_t type;
        int32_t cookie;
        // The cookie ID expected after the check; 0 means the cookie was dropped.
        int32_t kept;
    };
    // A point light keeps only the cube, spot and directional lights only 2D textures. The 64 by
    // 32 texture stays on the directional light, so the square rule is the spotlight's alone.
    for (const Case& c : {Case{Light::kPoint, square, 0}, Case{Light::kPoint, cube, cube},
                          Case{Light::kSpot, cube, 0}, Case{Light::kDirectional, cube, 0},
                          Case{Light::kSpot, square, square}, Case{Light::kDirectional, wide, wide}})
    {
        Light* light = Produce<Light>();
        light->SetType(c.type);
        light->SetCookieID(c.cookie);
        light->CheckConsistency();
        EXPECT_EQ(light->GetCookieID(), c.kept) << c.type << " " << c.cookie;
    }
    // A cookie of the wrong kind is dropped silently; only the non-square spot cookie below raises
    // a report.
    EXPECT_TRUE(reports.ExpectNoReports());

    Light* spot = Produce<Light>();
    spot->SetType(Light::kSpot);
    spot->SetCookieID(wide);
    spot->CheckConsistency();
    EXPECT_EQ(spot->GetCookieID(), 0);
    // An assertion that ends the test on failure, because back() on an empty report list would be
    // undefined.
    ASSERT_TRUE(reports.ExpectReports({"Spotlight cookies must be square (width and height must be equal)"}));
    EXPECT_EQ(reports.Reports().back().instanceID, spot->GetInstanceID());
    // The first check already cleared the cookie to 0, so a repeat has nothing to complain about.
    spot->CheckConsistency();
    EXPECT_TRUE(reports.ExpectNoReports());
}

TEST_F(LightComponentTest, EnabledLightsJoinTheListAndReEnablingMovesALightToTheEnd)
{
    Light& first = NewLight(Light::kPoint);
    Light& second = NewLight(Light::kSpot);
    // NewLight disables this one before attaching it, so activating the object does not list it.
    Light& disabled = NewLight(Light::kPoint, Vector3f(), Quaternionf::Identity(), false);
    EXPECT_THAT(ListedLights(), ::testing::ElementsAre(&first, &second));
    EXPECT_EQ(GetLightList()->Count(), 2u);

    first.SetEnabled(false);
    first.SetEnabled(true);
    // Adding a light that is already listed must not enter it twice: the count stays 2.
    first.AddToManager();
    EXPECT_THAT(ListedLights(), ::testing::ElementsAre(&second, &first));
    EXPECT_EQ(GetLightList()->Count(), 2u);

    // Removing a light that was never listed must leave the others and the count alone.
    disabled.RemoveFromManager();
    EXPECT_EQ(GetLightList()->Count(), 2u);
    second.GetGameObject()->Deactivate(kDeactivateNormal);
    EXPECT_THAT(ListedLights(), ::testing::ElementsAre(&first));
    DestroyObjectImmediate(first.GetGameObject(), false);
    EXPECT_EQ(GetLightList()->Count(), 0u);
}

TEST_F(LightComponentTest, JoiningTheListAndMovingCacheTheTransformWithoutScale)
{
    Light& light = NewLight(Light::kPoint, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(light.GetWorldPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    Transform& transform = *light.GetGameObject()->GetTransformComponent();
    transform.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    // Cleared after the scale change, so only the move that follows can set it again.
    light.SetVertexRecordDirty(false);
    transform.SetPosition(Vector3f(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(light.GetWorldPosition(), Vector3f(4.0f, 0.0f, 0.0f));
    EXPECT_TRUE(light.IsVertexRecordDirty());
    // With the light at x = 4, the point at x = 5 is 1 away. Had the scale of 2 entered the
    // matrix, the result would be 0.5.
    const Vector3f local = light.GetWorldToLocalMatrix().MultiplyPoint3(Vector3f(5.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(local.x, 1.0f);
}

TEST_F(LightComponentTest, AwakingFromAFileLeavesTheCachedTransformAsItIs)
{
    Light& light = NewLight(Light::kPoint, Vector3f(1.0f, 0.0f, 0.0f));
    // Moves the transform without telling the light, so its cached position stays at x = 1 and
    // shows which kind of awake refreshes it.
    light.GetGameObject()->GetTransformComponent()->SetPositionWithoutNotification(
        Vector3f(2.0f, 0.0f, 0.0f));
    light.AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(light.GetWorldPosition(), Vector3f(1.0f, 0.0f, 0.0f));
    light.SetVertexRecordDirty(false);
    light.AwakeFromLoad(kAwakePlain);
    EXPECT_EQ(light.GetWorldPosition(), Vector3f(2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(light.IsVertexRecordDirty());
}

TEST_F(LightComponentTest, TheFinalColourIsTheIntensityTimesTheColourInTheActiveColourSpace)
{
    Light* light = Produce<Light>();
    light->SetColor(ColorRGBA(0.5f, 0.25f, 1.0f, 0.5f));
    light->SetIntensity(2.0f);
    light->UpdateDerivedValues();
    EXPECT_EQ(light->GetFinalColor(), ColorRGBA(1.0f, 0.5f, 2.0f, 1.0f));
    UseLinearColorSpace();
    light->UpdateDerivedValues();
    // Intensity is multiplied in before the conversion: green is GammaToLinearSpace(2 * 0.25), not
    // twice the converted 0.25. Red is 2 * 0.5 = 1, which the conversion leaves at 1.
    EXPECT_EQ(light->GetFinalColor(),
              ColorRGBA(1.0f, GammaToLinearSpace(0.5f), GammaToLinearSpace(2.0f), 1.0f));
}

TEST_F(LightComponentTest, AHaloExistsWhileDrawnOnAnActiveObjectAndReachesTheManager)
{
    HaloManager& halos = *GetHaloManager();
    RenderSettings& settings = NewRenderSettings();
    settings.SetHaloStrength(0.25f);
    Light& light = NewLight(Light::kPoint, Vector3f(1.0f, 2.0f, 3.0f));
    light.SetDrawHalo(true);
    light.SetColor(ColorRGBA(1.0f, 0.5f, 0.0f, 1.0f));
    light.SetIntensity(0.5f);
    light.GetGameObject()->SetLayer(4);
    light.GetGameObject()->Deactivate(kDeactivateNormal);
    light.UpdateHalo();
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_EQ(halos.GetHaloCount(), 0u);

    light.GetGameObject()->Activate();
    light.UpdateHalo();
    ASSERT_NE(light.GetHaloHandle(), 0);
    const Halo* halo = halos.GetHalo(light.GetHaloHandle());
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->position, Vector3f(1.0f, 2.0f, 3.0f));
    // Halo strength 0.25 times the default range of 10.
    EXPECT_EQ(halo->size, 2.5f);
    EXPECT_EQ(halo->layers, 1u << 4);
    // Intensity times the halo strength taken to gamma space; it scales all four channels, alpha
    // included.
    const float scale = 0.5f * LinearToGammaSpace(0.25f);
    EXPECT_EQ(halo->color, ColorRGBA32(ColorRGBA(scale, 0.5f * scale, 0.0f, scale)));

    light.SetDrawHalo(false);
    light.UpdateHalo();
    EXPECT_EQ(light.GetHaloHandle(), 0);
    EXPECT_EQ(halos.GetHaloCount(), 0u);
}

TEST_F(LightComponentTest, AFlareCarriesItsPositionOrForTheDirectionalLightItsForwardAxis)
{
    RenderSettings& settings = NewRenderSettings();
    settings.SetFlareStrength(0.75f);
    settings.SetFlareFadeSpeed(2.0f);
    const int32_t flareAsset = Produce<Flare>()->GetInstanceID();
    // A quarter turn about y: the forward axis (0, 0, 1) turns to (1, 0, 0).
    const Quaternionf quarterTurn(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    Light& point = NewLight(Light::kPoint, Vector3f(1.0f, 2.0f, 3.0f), quarterTurn);
    Light& sun = NewLight(Light::kDirectional, Vector3f(1.0f, 2.0f, 3.0f), quarterTurn);
    for (Light* light : {&point, &sun})
    {
        light->SetFlareID(flareAsset);
        light->SetColor(ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f));
        light->SetIntensity(2.0f);
        light->GetGameObject()->SetLayer(3);
        light->UpdateFlare();
    }
    LensFlareRegistry& flares = LensFlareRegistry::Get();
    const FlareEntry* pointEntry = flares.GetFlare(point.GetFlareHandle());
    const FlareEntry* sunEntry = flares.GetFlare(sun.GetFlareHandle());
    ASSERT_NE(pointEntry, nullptr);
    ASSERT_NE(sunEntry, nullptr);
    EXPECT_EQ(pointEntry->position, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(pointEntry->directional);
    EXPECT_TRUE(sunEntry->directional);
    // For the directional light the position field holds a direction. The tolerance absorbs the
    // rounding of the quaternion's 0.70710677.
    EXPECT_NEAR(sunEntry->position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(sunEntry->position.z, 0.0f, 1e-6f);
    EXPECT_EQ(sunEntry->flareID, flareAsset);
    EXPECT_EQ(sunEntry->color, ColorRGBA(2.0f, 1.0f, 0.5f, 2.0f));
    EXPECT_EQ(sunEntry->layer, 1u << 3);
    EXPECT_EQ(sunEntry->ignoreLayers, 6u);
    EXPECT_EQ(sunEntry->brightness, 0.75f);
    EXPECT_EQ(sunEntry->fadeSpeed, 2.0f);

    sun.SetEnabled(false);
    EXPECT_EQ(sun.GetFlareHandle(), -1);
    // Two flares were registered and one light was disabled, so both entries cannot still be in
    // use. The check does not depend on which index the sun was given.
    EXPECT_FALSE(flares.GetFlare(0)->used && flares.GetFlare(1)->used);
}

TEST_F(LightComponentTest, ADestroyedLightReleasesItsEventBuffers)
{
    Light& light = NewLight(Light::kDirectional);
    // The test holds its own reference, so the buffer outlives the lists' release and must be let
    // go by hand below.
    auto* buffer = OXLEN_NEW(RenderingCommandBuffer, kMemRenderer, "shadow");
    light.GetCommandBuffers().Add(kLightEventBeforeShadowMap, *buffer);
    light.GetCommandBuffers().Add(kLightEventAfterScreenspaceMask, *buffer);
    // Only two events were given a buffer, so this is not a tally of buffers added.
    EXPECT_EQ(light.GetCommandBuffers().GetEventCount(), 4);
    // Called directly so the emptied lists can be inspected while the light still exists.
    light.CleanupBeforeDestroy();
    for (int32_t event = 0; event < kLightEventCount; ++event)
        EXPECT_TRUE(light.GetCommandBuffers().GetBuffers(event).empty()) << event;
    // The lists gave back both their references: this one is the last.
    buffer->Release();
    DestroyObjectImmediate(light.GetGameObject(), false);
}

TEST_F(LightComponentTest, BakeModeAndShadowResolutionFollowTypeAndQuality)
{
    Light* light = Produce<Light>();
    light->SetLightmapping(Light::kBakedAndRealtime);
    EXPECT_EQ(light->GetBakeMode(), 1);
    // The lightmapping value is still kBakedAndRealtime; the type alone moves the bake mode from 1
    // to 2.
    light->SetType(Light::kBakedOnly);
    EXPECT_EQ(light->GetBakeMode(), 2);
    light->GetShadows().m_Resolution = 3;
    EXPECT_EQ(light->GetShadowResolution(), 3);
    // A resolution of 3 set on the light is returned as it is; -1 defers to the quality settings,
    // and with none present the answer is 0.
    light->GetShadows().m_Resolution = -1;
    EXPECT_EQ(light->GetShadowResolution(), 0) << "no quality settings";
}
} // namespace
