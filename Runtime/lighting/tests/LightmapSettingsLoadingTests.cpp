/*
 * Covers lightmap settings from their stored form to what rendering gets from them. The first
 * tests write StoredSettings, read it back in several ways and then pass it off as older versions
 * by editing its type tree. The others use live settings: AwakeFromLoad resolves the lightmap
 * references into texture IDs, and the library services answer probe and render loop queries from
 * whichever settings occupy the manager slot. Several results depend on the fixture's colour
 * space, which tests switch midway, so the order of the steps within a test matters.
 */
#include "LightingFixture.h"

#include "Runtime/lighting/services/LightingLibraryServices.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"
#include "Runtime/textures/TextureDecodeValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
using LightmapSettingsLoadingTest = LightingTest;

// Lightmap settings with two lightmaps (references 5, 6 and 7, 0), the probes 8, mode 2, GI settings off
// their defaults, CPU usage 50 and one mapped renderer 9.
LightmapSettings& StoredSettings()
{
    LightmapSettings* settings = Produce<LightmapSettings>();
    settings->Reset();
    LightmapData first;
    // These IDs belong to no objects made here. Storing and remapping need only the numbers, and
    // the second lightmap's indirect reference stays 0 so that a null one is covered too.
    first.m_Lightmap.SetInstanceID(5);
    first.m_IndirectLightmap.SetInstanceID(6);
    LightmapData second;
    second.m_Lightmap.SetInstanceID(7);
    settings->GetLightmaps() = {first, second};
    settings->SetLightProbesID(8);
    settings->SetLightmapsMode(2);
    GISettings& gi = settings->GetGISettings();
    gi.m_AlbedoBoost = 2.0f;
    gi.m_EnvironmentLightingMode = 2;
    gi.m_EnableBakedLightmaps = false;
    gi.m_EnableRealtimeLightmaps = false;
    EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    EnlightenRendererInformation renderer;
    renderer.renderer.SetInstanceID(9);
    mapping.m_Renderers.push_back(renderer);
    mapping.m_Systems.push_back(EnlightenSystemInformation{0, 1, 0, 0, 0, {}, {}});
    mapping.m_SystemAtlases.push_back(EnlightenSystemAtlasInformation{});
    return *settings;
}

// Returns the first node with this name, searching the whole tree in its flat order. If none
// matches, the result is 0, the root's position, and an edit meant for a field would land on the
// root.
size_t NodeNamed(const TypeTree& tree, const char* name)
{
    for (size_t position = 0; position < tree.NodeCount(); ++position)
        if (std::strcmp(TypeTreeIterator(&tree, position).GetName(), name) == 0)
            return position;
    return 0;
}
} // namespace

TEST_F(LightmapSettingsLoadingTest, TheVersionFiveFormReadsInEveryFormAndRemapsInOrder)
{
    LightmapSettings& stored = StoredSettings();
    StoredForm form = MakeStoredForm(stored);
    EXPECT_EQ(form.tree.Root().GetNode().m_Version, 5);
    // A size of -1 marks a field whose length varies because it contains arrays.
    EXPECT_THAT(DescribeChildren(form.tree.Root()),
                ::testing::ElementsAre("m_EnlightenSceneMapping EnlightenSceneMapping 0x0 -1",
                                       "m_LightProbes PPtr<LightProbes> 0x0 12", "m_Lightmaps vector 0x0 -1",
                                       "m_LightmapsMode int 0x4000 4", "m_GISettings GISettings v2 0x8000 22",
                                       "m_RuntimeCPUUsage int 0x0 4"));
    // The mapping (48 + 52 + 24 bytes and four counts), the probes, two lightmaps, the mode, 24 bytes of GI
    // settings and the CPU usage.
    EXPECT_EQ(form.bytes.size(), 4u * 4 + 48 + 52 + 24 + 12 + 4 + 2 * 24 + 4 + 24 + 4);

    const std::vector<uint8_t> swapped = SwappedStoredBytes(form);
    // Kinds 0 and 1 read the plain stream in native and swapped byte order, and kinds 2 and 3 do
    // the same guided by the tree. Each kind gets a fresh object, so no value can be left over
    // from the read before; the number is printed on failure.
    for (int kind = 0; kind < 4; ++kind)
    {
        LightmapSettings* read = Produce<LightmapSettings>();
        if (kind == 0)
            ReadFromBytes<StreamReadTransfer>(*read, form.bytes);
        else if (kind == 1)
            ReadFromBytes<SwappedStreamReadTransfer>(*read, swapped);
        else
            ReadGuided(*read, form.tree, kind == 2 ? form.bytes : swapped,
                       kind == 2 ? kNoTransferOptions : kTransferSwapEndianess);
        ASSERT_EQ(read->GetLightmaps().size(), 2u) << kind;
        EXPECT_EQ(read->GetLightmaps()[0].m_IndirectLightmap.GetInstanceID(), 6) << kind;
        EXPECT_EQ(read->GetLightProbesID(), 8) << kind;
        EXPECT_EQ(read->GetLightmapsMode(), 2) << kind;
        EXPECT_EQ(read->GetGISettings().m_AlbedoBoost, 2.0f) << kind;
        EXPECT_EQ(read->GetGISettings().m_EnvironmentLightingMode, 2u) << kind;
        EXPECT_FALSE(read->GetGISettings().m_EnableBakedLightmaps) << kind;
        EXPECT_NE(read->GetEnlightenSceneMapping().FindRenderer(9), nullptr) << kind;
    }

    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    stored.RemapObjectReferences(transfer);
    // The order follows the stored fields: the mapped renderer 9, the probes 8, then both
    // references of each lightmap. The null one at the end is visited too.
    EXPECT_THAT(functor.visits, ::testing::ElementsAre("9/0", "8/0", "5/0", "6/0", "7/0", "0/0"));
}

// Each case marks the settings and the nested GI settings with versions of their own, as the two
// are converted separately. Below version 5 the cases expect mode 1 in place of the stored 2, and
// version 1 also turns baked lightmaps on and realtime ones off. GI version 1 replaces the stored
// environment mode 2 by 0, or by 1 when the old flag is present and false.
TEST_F(LightmapSettingsLoadingTest, OlderFilesGetModeOneBakedLightmapsAndTheOldEnvironmentFlag)
{
    struct Case
    {
        int16_t version;
        int16_t giVersion;
        // The stored bool renamed "m_DynamicEnv": -1 none, else the stored baked flag's value.
        int dynamicEnvironment;
        int32_t mode;
        bool baked;
        bool realtime;
        uint32_t environment;
    };
    for (const Case& c : {Case{5, 2, -1, 2, false, true, 2}, Case{3, 2, -1, 1, false, true, 2},
                          Case{1, 2, -1, 1, true, false, 2}, Case{5, 1, -1, 2, false, true, 0},
                          Case{5, 1, 1, 2, true, true, 0}, Case{5, 1, 0, 2, true, true, 1}})
    {
        LightmapSettings& stored = StoredSettings();
        // StoredSettings switches realtime lightmaps off. They are on here, so the false expected
        // for version 1 can only come from the conversion.
        stored.GetGISettings().m_EnableRealtimeLightmaps = true;
        // The baked flag's byte doubles as the old environment flag once its node is renamed, so
        // it must hold the value the case asks for.
        stored.GetGISettings().m_EnableBakedLightmaps = c.dynamicEnvironment == 1;
        StoredForm form = MakeStoredForm(stored);
        // The edits touch only the tree; the bytes keep the current layout, which the guided read
        // can still follow.
        form.tree.GetNode(0).m_Version = c.version;
        form.tree.GetNode(NodeNamed(form.tree, "m_GISettings")).m_Version = c.giVersion;
        if (c.dynamicEnvironment >= 0)
            form.tree.SetFieldName(NodeNamed(form.tree, "m_EnableBakedLightmaps"), "m_DynamicEnv");
        LightmapSettings* read = Produce<LightmapSettings>();
        ReadGuided(*read, form.tree, form.bytes);
        const std::string what = std::to_string(c.version) + "/" + std::to_string(c.giVersion) + "/" +
                                 std::to_string(c.dynamicEnvironment);
        EXPECT_EQ(read->GetLightmapsMode(), c.mode) << what;
        EXPECT_EQ(read->GetGISettings().m_EnableBakedLightmaps, c.baked) << what;
        // Where the node was renamed, no field named m_EnableBakedLightmaps is left to read, and
        // baked lightmaps come out on whatever the byte held.
        EXPECT_EQ(read->GetGISettings().m_EnableRealtimeLightmaps, c.realtime) << what;
        EXPECT_EQ(read->GetGISettings().m_EnvironmentLightingMode, c.environment) << what;
    }
}

TEST_F(LightmapSettingsLoadingTest, AwakingGivesEachLightmapItsTexturesOrTheBlackTexture)
{
    LightmapSettings* settings = Produce<LightmapSettings>();
    // Awaking without lightmaps must work: the ID list is empty, and the decode values are those
    // of usage mode 0.
    settings->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_TRUE(settings->GetLightmapTextureIDs().empty());
    EXPECT_EQ(settings->GetLightmapDecodeValues(), GetTextureDecodeValues(0, false));

    Texture2D& color = NewTexture(4, 4);
    color.SetUsageModeNoApply(2);
    color.SetStoredColorSpaceNoApply(1);
    Texture2D& indirect = NewTexture(4, 4);
    LightmapData first;
    first.m_Lightmap.SetInstanceID(color.GetInstanceID());
    first.m_IndirectLightmap.SetInstanceID(indirect.GetInstanceID());
    LightmapData unresolved;
    // An ID no object has, standing for a lightmap whose texture can't be found.
    unresolved.m_Lightmap.SetInstanceID(123456);
    settings->GetLightmaps() = {first, unresolved};
    settings->AwakeFromLoad(kAwakeLoadedFromFile);
    ASSERT_EQ(settings->GetLightmapTextureIDs().size(), 2u);
    // Without this check the comparisons below could pass with both sides 0, that is, with no
    // black texture at all.
    ASSERT_NE(GetBlackTextureID(), 0);
    EXPECT_EQ(settings->GetLightmapTextureIDs()[0].color, color.GetTextureID());
    EXPECT_EQ(settings->GetLightmapTextureIDs()[0].directional, indirect.GetTextureID());
    EXPECT_EQ(settings->GetLightmapTextureIDs()[1].color, GetBlackTextureID());
    EXPECT_EQ(settings->GetLightmapTextureIDs()[1].directional, GetBlackTextureID());
    EXPECT_EQ(GetTextureIDOrBlack(nullptr), GetBlackTextureID());

    // The first lightmap's usage mode; its linear flag only in linear colour space.
    EXPECT_EQ(settings->GetLightmapDecodeValues(), GetTextureDecodeValues(2, false));
    // The settings aren't awakened again, so the new decode values show that the colour space is
    // consulted when they are asked for.
    UseLinearColorSpace();
    EXPECT_EQ(settings->GetLightmapDecodeValues(), GetTextureDecodeValues(2, true));

    // The third number of each entry is the normal texture, hence 6 for the second. A count of 0
    // clears the list even though the pointer isn't null.
    const LightmapTextureIDs realtime[] = {{1, 2, 3}, {4, 5, 6}};
    settings->SetRealtimeLightmapTextureIDs(realtime, 2);
    ASSERT_EQ(settings->GetRealtimeLightmapTextureIDs().size(), 2u);
    EXPECT_EQ(settings->GetRealtimeLightmapTextureIDs()[1].normal, 6);
    settings->SetRealtimeLightmapTextureIDs(realtime, 0);
    EXPECT_TRUE(settings->GetRealtimeLightmapTextureIDs().empty());
}

TEST_F(LightmapSettingsLoadingTest, TheRealtimeDecodeValueIsOneOutsideGammaColourSpace)
{
    // The second component is the exponent 1/2.2, about 0.4545, in gamma space and 1 otherwise.
    EXPECT_EQ(LightmapSettings::GetRealtimeLightmapDecodeValues(), Vector4f(5.0f, 0.45454547f, 0.0f, 0.0f));
    UseLinearColorSpace();
    EXPECT_EQ(LightmapSettings::GetRealtimeLightmapDecodeValues(), Vector4f(5.0f, 1.0f, 0.0f, 0.0f));
    // Back to gamma first, so the exponent of 1 can only be due to the missing player settings.
    colorSpace.colorSpace = kGammaColorSpace;
    colorSpace.playerSettingsExist = false;
    EXPECT_EQ(LightmapSettings::GetRealtimeLightmapDecodeValues(), Vector4f(5.0f, 1.0f, 0.0f, 0.0f));
}

TEST_F(LightmapSettingsLoadingTest, TheProbeQueriesAndTheRenderLoopsViewFollowTheSceneInSlotTwentyThree)
{
    LightingLibraryInterfaces& services = GetLightingLibraryServices();
    // The slot is still empty, and the services must answer with no probes and no lightmaps.
    EXPECT_FALSE(services.HasProbePositions());
    EXPECT_EQ(services.GetLightmapSettings().lightmapCount, 0u);

    LightmapSettings& settings = StoredSettings();
    SetManagerInSlot(kLightmapSettingsSlot, &settings);
    settings.SetLightProbesID(0);
    EXPECT_EQ(settings.GetLightProbes(), nullptr);
    EXPECT_FALSE(services.HasProbePositions());
    EXPECT_FALSE(services.HasProbeTetrahedra());

    LightProbes* probes = Produce<LightProbes>();
    // The new probes exist but the settings don't refer to them yet; the global query finds probes
    // through the ID held by the settings in the slot.
    EXPECT_EQ(GetLightProbes(), nullptr);
    settings.SetLightProbesID(probes->GetInstanceID());
    EXPECT_EQ(GetLightProbes(), probes);
    // Probes that resolve but hold no positions count as none.
    EXPECT_FALSE(services.HasProbePositions());
    probes->GetData().m_Positions.push_back(Vector3f());
    SphericalHarmonicsL2 baked;
    baked.sh[4] = 3.0f;
    // One set of coefficients for the one position, so that probe 0 can be read below.
    probes->GetBakedCoefficients().push_back(baked);
    EXPECT_TRUE(services.HasProbePositions());
    // Positions alone don't make tetrahedra; the two queries look at separate data.
    EXPECT_FALSE(services.HasProbeTetrahedra());
    probes->GetData().m_Tetrahedralization.m_Tetrahedra.push_back(Tetrahedron());
    EXPECT_TRUE(services.HasProbeTetrahedra());

    // The realtime part comes scaled by the indirect output scale.
    dynamic_array<RealtimeProbeCoefficients> realtime(kMemTempAlloc);
    realtime.push_back(RealtimeProbeCoefficients{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}});
    probes->SetRealtimeCoefficients(&realtime);
    settings.GetGISettings().m_IndirectOutputScale = 4.0f;
    UseLinearColorSpace();
    SphericalHarmonicsL2 lighting;
    ASSERT_TRUE(settings.GetLightProbe(0, lighting));
    // The realtime 1 times the scale 4 gives 4, while the baked 3 in coefficient 4 comes through
    // unscaled.
    EXPECT_EQ(lighting.sh[0], 4.0f);
    EXPECT_EQ(lighting.sh[4], 3.0f);
    probes->SetRealtimeCoefficients(nullptr);

    // Fills the texture IDs that the view hands out. Reference 7 leads to no texture, so the
    // second lightmap shows the black one.
    settings.AwakeFromLoad(kAwakeLoadedFromFile);
    const LightmapSettingsView& view = services.GetLightmapSettings();
    EXPECT_EQ(view.lightmapCount, 2u);
    EXPECT_EQ(view.lightmaps[1].color, GetBlackTextureID());
    EXPECT_EQ(view.lightmapsMode, 2);
    EXPECT_EQ(view.realtimeLightmapCount, 0u);
    EXPECT_EQ(view.defaultEntry.color, 0);
}

// Reset restores the mode and the GI settings to their defaults but leaves the references and
// lists alone. Code that wants empty settings can't rely on it to drop the two lightmaps, the
// mapped renderer or the probes 8.
TEST_F(LightmapSettingsLoadingTest, AResetKeepsTheLightmapsTheMappingAndTheProbes)
{
    LightmapSettings& settings = StoredSettings();
    settings.Reset();
    EXPECT_EQ(settings.GetLightmapsMode(), 1);
    EXPECT_TRUE(settings.GetGISettings().m_EnableBakedLightmaps);
    EXPECT_EQ(settings.GetLightmaps().size(), 2u);
    EXPECT_EQ(settings.GetLightProbesID(), 8);
    EXPECT_EQ(settings.GetEnlightenSceneMapping().m_Renderers.size(), 1u);
}
