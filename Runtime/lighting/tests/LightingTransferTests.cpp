/*
 * Stores lights and render settings, reads them back and compares the values, so that a change to
 * their stored layout or to the conversion of older versions shows. StoredLight and
 * StoredRenderSettings fill an object, MakeStoredForm turns it into bytes with a type tree, and
 * the two Expect helpers check what the reads produce. Older data is made either by editing the
 * tree of a current form or by a small struct that writes the old fields. The remap tests note
 * every reference visited, in order. Some conversions depend on the fixture's colour space, which
 * must be set before the read.
 */
#include "LightingFixture.h"
#include "StoredFormReads.h"

#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
using LightingTransferTest = LightingTest;

// A light with a distinct value in every stored field.
Light& StoredLight()
{
    Light* light = Produce<Light>();
    // Reset comes before the setters, since afterwards it could put values set here back to their
    // defaults.
    light->Reset();
    light->SetType(Light::kSpot);
    light->SetColor(ColorRGBA(0.5f, 0.25f, 0.125f, 1.0f));
    light->SetIntensity(1.5f);
    light->SetRange(12.0f);
    light->SetSpotAngle(45.0f);
    light->SetCookieSize(7.0f);
    // Five values in the 20 bytes the tree test expects for m_Shadows. They all differ, so the 0.5
    // read back as m_NormalBias can only be the last one.
    light->GetShadows() = ShadowSettings{2, 512, 0.75f, 0.125f, 0.5f};
    light->SetCookieID(5);
    light->SetDrawHalo(true);
    light->SetActuallyLightmapped(true);
    light->SetFlareID(6);
    light->SetRenderMode(1);
    // With its bytes reversed this mask is 0xFF00FF00, so a swap missed on one side of a read
    // changes the value.
    light->SetCullingMask(0x00FF00FFu);
    light->SetLightmapping(Light::kBakedOnlyMode);
    light->SetBounceIntensity(3.0f);
    return *light;
}

// Passed as the callback to ExpectEveryReadOfStoredForm, so the same checks serve each way of
// reading. The floats are compared exactly because storing must keep their bits; a value changed
// in StoredLight must be changed here too.
void ExpectStoredLightValues(const Light& light)
{
    EXPECT_EQ(light.GetType(), Light::kSpot);
    EXPECT_EQ(light.GetColor(), ColorRGBA(0.5f, 0.25f, 0.125f, 1.0f));
    EXPECT_EQ(light.GetIntensity(), 1.5f);
    EXPECT_EQ(light.GetRange(), 12.0f);
    EXPECT_EQ(light.GetSpotAngle(), 45.0f);
    EXPECT_EQ(light.GetCookieSize(), 7.0f);
    EXPECT_EQ(light.GetShadows().m_Type, 2);
    EXPECT_EQ(light.GetShadows().m_Resolution, 512);
    EXPECT_EQ(light.GetShadows().m_NormalBias, 0.5f);
    EXPECT_EQ(light.GetCookieID(), 5);
    EXPECT_TRUE(light.GetDrawHalo());
    EXPECT_TRUE(light.GetActuallyLightmapped());
    EXPECT_EQ(light.GetFlareID(), 6);
    EXPECT_EQ(light.GetRenderMode(), 1);
    EXPECT_EQ(light.GetCullingMask(), 0x00FF00FFu);
    EXPECT_EQ(light.GetLightmapping(), Light::kBakedOnlyMode);
    EXPECT_EQ(light.GetBounceIntensity(), 3.0f);
}

// Walks the flat node list and returns the first node with this name, at whatever depth it lies.
// An absent name gives 0, which is also the root's position, so callers pass only names the tree
// is known to hold.
size_t FindNode(const TypeTree& tree, const char* name)
{
    for (size_t position = 0; position < tree.NodeCount(); ++position)
        if (std::strcmp(TypeTreeIterator(&tree, position).GetName(), name) == 0)
            return position;
    return 0;
}

TEST_F(LightingTransferTest, ALightsTreeNamesItsFifteenFieldsWithTheirFlagsUnderVersionSix)
{
    TypeTree tree;
    BuildStoredTree(StoredLight(), tree);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 6);
    // Each string gives a child's name, type, flags in hexadecimal and size in bytes, with a type
    // version such as v2 where one is shown. The list has 17 entries: m_GameObject and m_Enabled
    // stand before the light's own fifteen fields.
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ::testing::ElementsAre(
                    "m_GameObject PPtr<GameObject> 0x10041 12", "m_Enabled UInt8 0x4101 1",
                    "m_Type int 0x800 4", "m_Color ColorRGBA 0x200800 16", "m_Intensity float 0x0 4",
                    "m_Range float 0x800 4", "m_SpotAngle float 0x800 4", "m_CookieSize float 0x0 4",
                    "m_Shadows ShadowSettings 0x0 20", "m_Cookie PPtr<Texture> 0x0 12",
                    "m_DrawHalo bool 0x800 1", "m_ActuallyLightmapped bool 0x804001 1",
                    "m_Flare PPtr<Flare> 0x0 12", "m_RenderMode int 0x0 4", "m_CullingMask BitField v2 0x0 4",
                    "m_Lightmapping int 0x0 4", "m_BounceIntensity float 0x0 4"));
}

TEST_F(LightingTransferTest, ALightReadsBackInBothByteOrdersAndThroughItsTree)
{
    ExpectEveryReadOfStoredForm<Light>(MakeStoredForm(StoredLight()), &ExpectStoredLightValues);
}

// Reads current bytes through a tree marked with an older version. Below version 6 the intensity
// of 1 doubles: it becomes 2 in gamma space and about 1.37, which is 2 to the power 1/2.2, in
// linear space. At version 2 the stored cookie size of 7 is replaced by 90, twice the spot angle
// of 45.
TEST_F(LightingTransferTest, OlderLightsGetTheirCookieSizeIntensityAndRenamedBounce)
{
    struct Case
    {
        int32_t version;
        bool linear;
        float intensity;
        float cookieSize;
    };
    for (const Case& c : {Case{6, false, 1.0f, 7.0f}, Case{5, false, 2.0f, 7.0f},
                          Case{5, true, 1.3703510f, 7.0f}, Case{2, false, 2.0f, 90.0f}})
    {
        // Set anew for each case, or the gamma case after the linear one would inherit its colour
        // space.
        colorSpace.colorSpace = c.linear ? kLinearColorSpace : kGammaColorSpace;
        colorSpace.supportsSRGB = true;
        Light& stored = StoredLight();
        stored.SetIntensity(1.0f);
        StoredForm form = MakeStoredForm(stored);
        // Only the tree changes and the bytes stay as they are. The guided read takes the version
        // from the root node and uses it to choose the conversions.
        form.tree.GetNode(0).m_Version = static_cast<int16_t>(c.version);
        // The old name is used in all four cases, version 6 included, so finding the bounce
        // intensity under it doesn't depend on the version.
        form.tree.SetFieldName(FindNode(form.tree, "m_BounceIntensity"), "m_IndirectIntensity");
        Light* read = Produce<Light>();
        ReadGuided(*read, form.tree, form.bytes);
        EXPECT_FLOAT_EQ(read->GetIntensity(), c.intensity) << c.version << c.linear;
        EXPECT_EQ(read->GetCookieSize(), c.cookieSize) << c.version;
        EXPECT_EQ(read->GetBounceIntensity(), 3.0f) << c.version;
    }
}

TEST_F(LightingTransferTest, TheRemapVisitsTheBehaviourThenCookieThenFlare)
{
    Light& light = StoredLight();
    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    light.RemapObjectReferences(transfer);
    // A visit reads as the ID, a slash and the field's flags in decimal: 65601 is 0x10041, the
    // flags of m_GameObject in the tree test. The light has no game object, yet its null reference
    // is visited as well.
    EXPECT_THAT(functor.visits, ::testing::ElementsAre("0/65601", "5/0", "6/0"));
}

// Render settings with a distinct value in the fields the tests read back.
RenderSettings& StoredRenderSettings()
{
    RenderSettings* settings = Produce<RenderSettings>();
    settings->Reset();
    settings->SetFog(true);
    settings->SetFogMode(RenderSettings::kFogLinear);
    settings->SetFogColor(ColorRGBA(0.1f, 0.2f, 0.3f, 0.4f));
    settings->SetLinearFogStart(5.0f);
    settings->SetLinearFogEnd(50.0f);
    settings->SetAmbientSkyColor(ColorRGBA(0.5f, 0.6f, 0.7f, 1.0f));
    settings->SetAmbientEquatorColor(ColorRGBA(0.25f, 0.25f, 0.25f, 1.0f));
    settings->SetAmbientIntensity(0.5f);
    settings->SetAmbientMode(RenderSettings::kAmbientTrilight);
    settings->SetSkyboxMaterialID(7);
    settings->SetHaloTextureID(8);
    settings->SetSpotCookieID(9);
    settings->SetReflectionIntensity(0.5f);
    settings->SetReflectionBounces(3);
    SphericalHarmonicsL2 probe;
    // Coefficients 0 and 26 are the first and last of the 27 floats that make up the 108 bytes of
    // a probe. Marking a different end in each probe shows both a truncated read and an exchange
    // of the two.
    probe.sh[0] = 1.0f;
    SphericalHarmonicsL2 gammaProbe;
    gammaProbe.sh[26] = 2.0f;
    settings->SetStoredAmbientProbes(probe, gammaProbe);
    settings->SetSunID(10);
    return *settings;
}

// The modes are compared with plain numbers instead of the enumerators, which pins the values kept
// in stored data: renumbering kFogLinear or kAmbientTrilight would fail here.
void ExpectStoredSettingsValues(const RenderSettings& settings)
{
    EXPECT_TRUE(settings.GetFog());
    EXPECT_EQ(settings.GetFogMode(), 1);
    EXPECT_EQ(settings.GetFogColor(), ColorRGBA(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(settings.GetLinearFogEnd(), 50.0f);
    EXPECT_EQ(settings.GetAmbientSkyColor(), ColorRGBA(0.5f, 0.6f, 0.7f, 1.0f));
    EXPECT_EQ(settings.GetAmbientIntensity(), 0.5f);
    EXPECT_EQ(settings.GetAmbientMode(), 1);
    EXPECT_EQ(settings.GetSkyboxMaterialID(), 7);
    EXPECT_EQ(settings.GetSpotCookieID(), 9);
    EXPECT_EQ(settings.GetReflectionIntensity(), 0.5f);
    EXPECT_EQ(settings.GetReflectionBounces(), 3);
    EXPECT_EQ(settings.GetStoredAmbientProbe().sh[0], 1.0f);
    EXPECT_EQ(settings.GetStoredAmbientProbeInGamma().sh[26], 2.0f);
    EXPECT_EQ(settings.GetSunID(), 10);
}

TEST_F(LightingTransferTest, RenderSettingsReadBackInEveryFormAndRemapTheirReferencesInOrder)
{
    RenderSettings& stored = StoredRenderSettings();
    StoredForm form = MakeStoredForm(stored);
    EXPECT_EQ(form.tree.Root().GetNode().m_Version, 6);
    const std::vector<std::string> children = DescribeChildren(form.tree.Root());
    // An assertion that stops the test, because the indexing below reaches child 25 and would run
    // past a shorter list.
    ASSERT_EQ(children.size(), 26u);
    EXPECT_EQ(children[0], "m_Fog bool 0x4800 1");
    EXPECT_EQ(children[10], "m_AmbientMode int 0x4000 4");
    EXPECT_EQ(children[11], "m_SkyboxMaterial PPtr<Material> 0x800 12");
    EXPECT_EQ(children[22], "m_AmbientProbe SphericalHarmonicsL2 0x0 108");
    EXPECT_EQ(children[25], "m_Sun PPtr<Light> 0x0 12");
    ExpectEveryReadOfStoredForm<RenderSettings>(form, &ExpectStoredSettingsValues);

    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    stored.RemapObjectReferences(transfer);
    // The skybox material 7 comes first and the sun 10 last, and the two unset references between
    // them are visited as 0. The 2048 is 0x800, the flags the tree gives m_SkyboxMaterial.
    EXPECT_THAT(functor.visits, ::testing::ElementsAre("7/2048", "8/0", "9/0", "0/2048", "0/2048", "10/0"));
}

// Render settings as version 1 stored them: one ambient colour under its old name.
struct VersionOneRenderSettings
{
    ColorRGBA ambient{0.2f, 0.2f, 0.2f, 1.0f};
    float reflectionIntensity = 0.25f;

    // The same type name as the real class, so the tree made from this struct passes for one of
    // RenderSettings.
    static const char* GetTypeString() { return "RenderSettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Puts version 1 on the tree's root, which makes the reader apply its oldest conversions
        // to the two fields that follow.
        transfer.SetVersion(1);
        transfer.Transfer(ambient, "m_Ambient");
        transfer.Transfer(reflectionIntensity, "m_ReflectionIntensity");
    }
};

TEST_F(LightingTransferTest, VersionOneAmbientBecomesThreeEqualColoursInTheFlatMode)
{
    VersionOneRenderSettings older;
    StoredForm form = MakeStoredForm(older);
    RenderSettings* read = Produce<RenderSettings>();
    // The old form holds just two fields, so the rest must have their defaults before the read.
    read->Reset();
    ReadGuided(*read, form.tree, form.bytes);
    const ColorRGBA grey(0.2f, 0.2f, 0.2f, 1.0f);
    EXPECT_EQ(read->GetAmbientSkyColor(), grey);
    EXPECT_EQ(read->GetAmbientEquatorColor(), grey);
    EXPECT_EQ(read->GetAmbientGroundColor(), grey);
    EXPECT_EQ(read->GetAmbientMode(), RenderSettings::kAmbientFlat);
    // The stored 0.25 is taken as linear and converted to gamma, even though the project runs in
    // gamma space here.
    EXPECT_EQ(read->GetReflectionIntensity(), LinearToGammaSpace(0.25f));
    EXPECT_EQ(read->GetAmbientIntensity(), 1.0f) << "gamma colour space";
}
} // namespace
