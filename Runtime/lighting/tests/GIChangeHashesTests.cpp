/*
 * Tests the hashes that tell whether the inputs of global illumination changed: the environment,
 * materials and lights, and the collection of the lights concerned. Each hash test changes one
 * input at a time and checks whether the hash changes with it or stays. A zero hash stands for an
 * input that contributes nothing, such as an environment of zero intensity or a null material.
 */
#include "Runtime/lighting/gi/GIChangeHashes.h"
#include "Runtime/lighting/probes/Hash128Order.h"
#include "Runtime/lighting/tests/LightingFixture.h"
#include "Runtime/shaders/properties/FastPropertyName.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
bool IsZero(const Hash128& hash)
{
    return Hash128Equal(hash, Hash128{});
}

// Gives each test render settings with a coloured sky at intensity 1, so the environment hash
// starts from a non-zero input. The base set-up has to run before the settings are made.
class GIChangeHashesTest : public LightingTest
{
protected:
    void SetUp() override
    {
        LightingTest::SetUp();
        settings = &NewRenderSettings();
        settings->SetAmbientSkyColor(ColorRGBA(0.2f, 0.3f, 0.4f, 1.0f));
        settings->SetAmbientIntensity(1.0f);
    }

    // A material with two colours and a texture, the colours saved in the order asked.
    static Material& NewMaterial(bool reversed, const Texture* texture)
    {
        Material* material = Produce<Material>();
        material->Reset();
        const int32_t tint = GetFastPropertyID("_GIHashTint");
        const int32_t glow = GetFastPropertyID("_GIHashGlow");
        // Both colours have the same value, so two materials made with different `reversed` differ
        // in the order of saving and in nothing else.
        material->SaveColor(reversed ? glow : tint, ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f));
        material->SaveColor(reversed ? tint : glow, ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f));
        material->SaveTexture(GetFastPropertyID("_GIHashMap"), texture);
        return *material;
    }

    RenderSettings* settings = nullptr;
};

TEST_F(GIChangeHashesTest, TheEnvironmentHashFollowsTheAmbientMode)
{
    Material& skybox = NewMaterial(false, nullptr);
    settings->SetSkyboxMaterialID(skybox.GetInstanceID());
    for (int32_t mode :
         {RenderSettings::kAmbientSkybox, RenderSettings::kAmbientTrilight, RenderSettings::kAmbientFlat})
    {
        settings->SetAmbientMode(mode);
        // Needed on each pass, because the previous one left the intensity at 0.
        settings->SetAmbientIntensity(1.0f);
        EXPECT_FALSE(IsZero(ComputeEnvironmentLightingHash())) << mode;
        settings->SetAmbientIntensity(0.0f);
        EXPECT_TRUE(IsZero(ComputeEnvironmentLightingHash())) << mode;
    }
    settings->SetAmbientIntensity(1.0f);

    // Skybox mode without a material is the flat rule.
    settings->SetAmbientMode(RenderSettings::kAmbientFlat);
    // Kept as the reference: skybox mode must differ from it while a material is set and equal it
    // once the material is cleared.
    const Hash128 flat = ComputeEnvironmentLightingHash();
    settings->SetAmbientMode(RenderSettings::kAmbientSkybox);
    EXPECT_FALSE(Hash128Equal(ComputeEnvironmentLightingHash(), flat));
    settings->SetSkyboxMaterialID(0);
    EXPECT_TRUE(Hash128Equal(ComputeEnvironmentLightingHash(), flat));

    // A black sky is zero whatever its alpha.
    settings->SetAmbientSkyColor(ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(IsZero(ComputeEnvironmentLightingHash()));
    settings->SetAmbientMode(RenderSettings::kAmbientTrilight);
    // The same black sky leaves the trilight hash non-zero, since that mode has other colours
    // beside the sky's.
    EXPECT_FALSE(IsZero(ComputeEnvironmentLightingHash()));
    // The comma operator sets the intensity before the colour is read. The intensity scales the
    // alpha as well as the colour channels.
    const ColorRGBA scaled = (settings->SetAmbientIntensity(2.0f), GetGIAmbientEquatorColor());
    EXPECT_FLOAT_EQ(scaled.a, settings->GetAmbientEquatorColor().a * 2.0f);
}

TEST_F(GIChangeHashesTest, MaterialHashesIgnoreOrderAndTexturesButNotTheirPlacement)
{
    Texture2D& first = NewTexture(4, 4);
    Texture2D& second = NewTexture(8, 8);
    Material& material = NewMaterial(false, &first);
    const Hash128 hash = ComputeMaterialHash(&material);
    EXPECT_TRUE(Hash128Equal(ComputeMaterialHash(&NewMaterial(true, &first)), hash));
    // The second texture differs in identity and size, yet the hash is the same; the offset and
    // the keyword below do change it.
    EXPECT_TRUE(Hash128Equal(ComputeMaterialHash(&NewMaterial(false, &second)), hash));
    EXPECT_TRUE(IsZero(ComputeMaterialHash(nullptr)));

    Material& moved = NewMaterial(false, &first);
    moved.SetTextureOffset(GetFastPropertyID("_GIHashMap"), Vector2f(0.5f, 0.0f));
    EXPECT_FALSE(Hash128Equal(ComputeMaterialHash(&moved), hash));
    Material& keyed = NewMaterial(false, &first);
    keyed.SetShaderKeywords("_EMISSION");
    EXPECT_FALSE(Hash128Equal(ComputeMaterialHash(&keyed), hash));
}

TEST_F(GIChangeHashesTest, LightHashesSeeMovesOfPointLightsButNotOfDirectionalOnes)
{
    // A quarter turn about the y axis.
    const Quaternionf turned(0.0f, 0.70710677f, 0.0f, 0.70710677f);
    // A directional light shines the same from anywhere, so its position stays out of the hash
    // while its rotation counts. For a point light the position counts.
    const Hash128 directional = ComputeLightHash(NewLight(Light::kDirectional, Vector3f(1, 2, 3), turned));
    EXPECT_TRUE(Hash128Equal(ComputeLightHash(NewLight(Light::kDirectional, Vector3f(-5, 0, 9), turned)),
                             directional));
    EXPECT_FALSE(
        Hash128Equal(ComputeLightHash(NewLight(Light::kDirectional, Vector3f(1, 2, 3))), directional));

    const Hash128 point = ComputeLightHash(NewLight(Light::kPoint, Vector3f(1, 2, 3)));
    EXPECT_TRUE(Hash128Equal(ComputeLightHash(NewLight(Light::kPoint, Vector3f(1, 2, 3))), point));
    EXPECT_FALSE(Hash128Equal(ComputeLightHash(NewLight(Light::kPoint, Vector3f(2, 2, 3))), point));
    Light& brighter = NewLight(Light::kPoint, Vector3f(1, 2, 3));
    brighter.SetBounceIntensity(2.0f);
    EXPECT_FALSE(Hash128Equal(ComputeLightHash(brighter), point));

    EXPECT_EQ(QuantiseForHash(0.0014f), 1);
    // The rounding is not symmetric about zero: 0.0014 gives 1, while -0.0014 gives 0, as the
    // literal -0 is just 0.
    EXPECT_EQ(QuantiseForHash(-0.0014f), -0);
}

TEST_F(GIChangeHashesTest, CollectedLightsAreEnabledActiveAndWithinTheBakeMask)
{
    Light& realtime = NewLight(Light::kPoint);
    realtime.SetLightmapping(Light::kRealtimeOnly);
    Light& mixed = NewLight(Light::kSpot);
    mixed.SetLightmapping(Light::kBakedAndRealtime);
    Light& noMode = NewLight(Light::kPoint);
    noMode.SetLightmapping(0);
    // A disabled light, kept out of each result below together with the inactive one.
    NewLight(Light::kPoint, Vector3f(), Quaternionf::Identity(), false);
    Light& inactive = NewLight(Light::kPoint);
    inactive.GetGameObject()->Deactivate(kDeactivateNormal);

    std::vector<Light*> lights;
    // A light with mode 0 passes whatever the mask is, so it comes along with the realtime light,
    // and a mask of 0 leaves it alone. The mixed light matches neither mask.
    EXPECT_EQ(CollectGILightsByMask(lights, Light::kRealtimeOnly), 2u);
    EXPECT_EQ(lights, (std::vector<Light*>{&realtime, &noMode}));
    lights.clear();
    EXPECT_EQ(CollectGILightsByMask(lights, 0), 1u);
    EXPECT_EQ(lights, (std::vector<Light*>{&noMode}));
    lights.clear();
    // With `true` the mask of 0 no longer filters: the realtime, mixed and mode 0 lights are
    // collected, but still not the disabled or the inactive one.
    EXPECT_EQ(CollectGILights(lights, 0, true), 3u);
}
} // namespace
