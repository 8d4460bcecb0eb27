/*
 * Exercises the GI mapping that ties renderers to systems, systems to atlases and terrains to
 * grids of systems. Small mappings are built by hand, their renderer lookup is rebuilt, and then
 * they are queried, stored and read, or merged and split scene by scene. The entries refer to each
 * other by index, so most checks follow how those indices shift on append and removal, or how a
 * read treats indices that leave their lists. The last test covers the realtime scale-offset of
 * static-batched renderers.
 */
#include "LightingFixture.h"

#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using EnlightenSceneMappingTest = LightingTest;

// Only the first byte differs between two results, so a test can compare bytes[0] alone; HashOf(0)
// equals the zero hash that the lookups return for an unknown renderer.
Hash128 HashOf(uint8_t value)
{
    Hash128 hash = {};
    hash.bytes[0] = value;
    return hash;
}

EnlightenRendererInformation RendererEntry(int32_t instanceID, int32_t systemId)
{
    EnlightenRendererInformation information;
    information.renderer.SetInstanceID(instanceID);
    // Four different powers of two: they survive storage exactly, and a swapped component would
    // show.
    information.dynamicLightmapSTInSystem = Vector4f(0.5f, 0.25f, 0.125f, 0.0625f);
    information.systemId = systemId;
    return information;
}

EnlightenSystemInformation SystemEntry(uint32_t rendererIndex, uint32_t rendererSize, int32_t atlasIndex,
                                       uint8_t inputHash)
{
    EnlightenSystemInformation system;
    system.rendererIndex = rendererIndex;
    system.rendererSize = rendererSize;
    system.atlasIndex = atlasIndex;
    system.inputSystemHash = HashOf(inputHash);
    // The offset of 100 keeps the two hashes of a system apart: input hash 2 goes with radiosity
    // hash 102, so a test can tell which one it was given.
    system.radiositySystemHash = HashOf(static_cast<uint8_t>(inputHash + 100));
    return system;
}

// A scene of `systems` systems of one renderer each (instance IDs from `firstRenderer`, input hashes from
// `firstHash`), each system in an atlas of its own.
EnlightenSceneMapping SceneMapping(int32_t systems, int32_t firstRenderer, uint8_t firstHash)
{
    EnlightenSceneMapping mapping;
    for (int32_t i = 0; i < systems; ++i)
    {
        // The renderer's index, its system's index and its atlas's index are all i here, which
        // lets the tests below read one number for the three.
        mapping.m_Renderers.push_back(RendererEntry(firstRenderer + i, i));
        mapping.m_Systems.push_back(
            SystemEntry(static_cast<uint32_t>(i), 1, i, static_cast<uint8_t>(firstHash + i)));
        mapping.m_SystemAtlases.push_back(EnlightenSystemAtlasInformation{64, HashOf(0), i});
    }
    // The lists were filled directly, which leaves the lookup behind; FindRenderer depends on this
    // rebuild.
    mapping.RebuildRendererLookup();
    return mapping;
}

// The mapping written and read back with the plain read.
EnlightenSceneMapping ReadBack(EnlightenSceneMapping& mapping)
{
    EnlightenSceneMapping read;
    ReadFromBytes<StreamReadTransfer>(read, WriteToBytes(mapping));
    return read;
}
} // namespace

TEST_F(EnlightenSceneMappingTest, TheStoredFormHasItsElementSizesAndReadsInEveryForm)
{
    EnlightenSceneMapping mapping = SceneMapping(2, 40, 1);
    mapping.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{0, 2, 1});
    const std::vector<uint8_t> bytes = WriteToBytes(mapping);
    // Each list is a 4-byte count followed by its elements: 48 bytes a renderer, 52 a system, 24
    // an atlas and 12 a terrain, 276 bytes in all for this mapping.
    EXPECT_EQ(bytes.size(), 4u + 2 * 48 + 4 + 2 * 52 + 4 + 2 * 24 + 4 + 12);
    StoredForm form = MakeStoredForm(mapping);
    EXPECT_THAT(DescribeChildren(form.tree.Root()),
                ::testing::ElementsAre("m_Renderers vector 0x0 -1", "m_Systems vector 0x0 -1",
                                       "m_SystemAtlases vector 0x0 -1", "m_TerrainChunks vector 0x0 -1"));
    // The swapped bytes come from the same stored form, so the three reads below must agree on the
    // same values.
    const std::vector<uint8_t> swapped = SwappedStoredBytes(form);
    for (int kind = 0; kind < 3; ++kind)
    {
        EnlightenSceneMapping read;
        if (kind == 0)
            ReadFromBytes<StreamReadTransfer>(read, bytes);
        else if (kind == 1)
            ReadFromBytes<SwappedStreamReadTransfer>(read, swapped);
        else
            ReadGuided(read, form.tree, bytes);
        ASSERT_EQ(read.m_Systems.size(), 2u) << kind;
        EXPECT_EQ(read.m_Renderers[1].renderer.GetInstanceID(), 41) << kind;
        EXPECT_EQ(read.m_Renderers[1].dynamicLightmapSTInSystem.w, 0.0625f) << kind;
        // The second system has input hash 1 + 1 = 2, hence radiosity hash 2 + 100 = 102.
        EXPECT_EQ(read.m_Systems[1].radiositySystemHash.bytes[0], 102) << kind;
        EXPECT_EQ(read.m_TerrainChunks[0].numChunksInX, 2) << kind;
        // The lookup is rebuilt by the read.
        ASSERT_NE(read.FindRenderer(41), nullptr) << kind;
        EXPECT_EQ(read.FindRenderer(41)->systemId, 1) << kind;
    }
}

TEST_F(EnlightenSceneMappingTest, TheLookupsFindSystemsAtlasesAndTheLowerOfTwoEntriesOfOneRenderer)
{
    EnlightenSceneMapping mapping;
    // Renderer 7 has entries at 0 and 2. The lookup keeps the lower one, so three entries give two
    // keys.
    mapping.m_Renderers = {RendererEntry(7, 0), RendererEntry(5, 0), RendererEntry(7, 1)};
    mapping.m_Systems = {SystemEntry(0, 2, 0, 1), SystemEntry(2, 1, 1, 2)};
    mapping.m_SystemAtlases = {EnlightenSystemAtlasInformation{32, HashOf(50), 0},
                               EnlightenSystemAtlasInformation{64, HashOf(51), 1}};
    mapping.RebuildRendererLookup();
    EXPECT_EQ(mapping.FindRenderer(7), &mapping.m_Renderers[0]);
    EXPECT_EQ(mapping.FindRenderer(5), &mapping.m_Renderers[1]);
    EXPECT_EQ(mapping.FindRenderer(6), nullptr);
    EXPECT_EQ(mapping.m_RendererLookup.size(), 2u);
    EXPECT_EQ(mapping.GetInputSystemHashOfRenderer(5).bytes[0], 1);
    // A renderer without an entry gives the zero hash, not an error.
    EXPECT_EQ(mapping.GetInputSystemHashOfRenderer(9).bytes[0], 0);
    // System 1's block starts at renderer index 2, so the result points at the second entry of
    // renderer 7, which FindRenderer does not return.
    EXPECT_EQ(mapping.GetSystemRenderers(1), &mapping.m_Renderers[2]);
    EXPECT_EQ(mapping.GetSystemRenderers(2), nullptr);
    EXPECT_EQ(mapping.GetSystemRenderers(-1), nullptr);
    EXPECT_EQ(mapping.GetSystemRendererCount(0), 2u);
    EXPECT_EQ(mapping.GetSystemRendererCount(5), 0u);
    EXPECT_EQ(mapping.FindSystemIndex(HashOf(2)), 1);
    EXPECT_EQ(mapping.FindSystem(HashOf(3)), nullptr);
    // Goes from hash to system to atlas: input hash 2 is system 1, whose atlas index 1 has size
    // 64. The atlas's own hash, 51, plays no part in the search.
    EXPECT_EQ(mapping.FindSystemAtlas(HashOf(2))->atlasSize, 64);
    EXPECT_EQ(mapping.FindSystemAtlas(HashOf(3)), nullptr);
    EXPECT_EQ(mapping.GetSystemAtlas(nullptr), nullptr);
    dynamic_array<Hash128> hashes(kMemTempAlloc);
    mapping.GetRadiositySystemHashes(hashes);
    ASSERT_EQ(hashes.size(), 2u);
    EXPECT_EQ(hashes[1].bytes[0], 102);
}

TEST_F(EnlightenSceneMappingTest, ATerrainsChunkGridGivesEachChunkItsPartOfTheOutput)
{
    // A terrain (renderer 90) split into 4 x 2 chunk systems after one other system.
    EnlightenSceneMapping mapping = SceneMapping(9, 80, 10);
    // Replaces renderer 81, the one of system 1, where the terrain's chunks begin. The lookup has
    // to be rebuilt after the ID changes.
    mapping.m_Renderers[1].renderer.SetInstanceID(90);
    mapping.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{1, 4, 2});
    mapping.RebuildRendererLookup();
    Vector4f scaleOffset;
    // Hash 16 is system 6, which is chunk 5 counted from the terrain's first system, 1. In a grid
    // 4 wide that is column 5 % 4 = 1 and row 5 / 4 = 1, so the scale is (1/4, 1/2) and the offset
    // (1 * 1/4, 1 * 1/2).
    ASSERT_TRUE(mapping.GetTerrainChunkLightmapST(scaleOffset, 90, HashOf(10 + 1 + 5)));
    EXPECT_EQ(scaleOffset, Vector4f(0.25f, 0.5f, 0.25f, 0.5f));
    // Hash 10 is system 0, just before the terrain's range; on the next line the hash is a chunk's
    // but renderer 80 is no terrain.
    EXPECT_FALSE(mapping.GetTerrainChunkLightmapST(scaleOffset, 90, HashOf(10)));
    EXPECT_FALSE(mapping.GetTerrainChunkLightmapST(scaleOffset, 80, HashOf(16)));
    int32_t first = -1;
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(mapping.FindTerrainChunks(90, first, &x, &y));
    EXPECT_EQ(first, 1);
    // Packs both counts into one check: 4 chunks in x and 2 in y give 42.
    EXPECT_EQ(x * 10 + y, 42);
    EXPECT_FALSE(mapping.FindTerrainChunks(80, first));
    // The counts are found by the hash of the terrain's first system (11, system 1); the hash of
    // its second chunk (12) finds none.
    ASSERT_TRUE(mapping.GetTerrainChunkCounts(HashOf(11), x, y));
    EXPECT_FALSE(mapping.GetTerrainChunkCounts(HashOf(12), x, y));
}

TEST_F(EnlightenSceneMappingTest, ScenesAppendBehindEachOtherAndRemoveWithTheirAtlases)
{
    EnlightenSceneMapping active = SceneMapping(2, 10, 1);
    // Makes the systems already present the range of scene 100, so that the appended scenes get
    // ranges 1, 2 and 3.
    active.ResetSceneRanges(100);
    EnlightenSceneMapping second = SceneMapping(1, 20, 5);
    EnlightenSceneMapping third = SceneMapping(2, 30, 7);
    third.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{1, 1, 1});
    // Appending shifts the indices of the added scene by what is already there. The second scene
    // becomes system 2 and the third systems 3 and 4, so the third's local system 1, its renderer,
    // atlas and terrain all move to 4.
    active.AppendScene(200, second);
    active.AppendScene(300, third);
    // An empty scene still gets a range, with count 0, so it can be found and removed like the
    // others.
    active.AppendScene(400, EnlightenSceneMapping());
    ASSERT_EQ(active.m_SceneSystemRanges.size(), 4u);
    EXPECT_EQ(active.m_SceneSystemRanges[2].firstIndex, 3);
    EXPECT_EQ(active.m_SceneSystemRanges[3].count, 0);
    EXPECT_EQ(active.FindSceneRange(300), 2);
    EXPECT_EQ(active.FindSceneRange(999), -1);
    EXPECT_EQ(active.FindRenderer(31)->systemId, 4);
    EXPECT_EQ(active.m_Systems[4].rendererIndex, 4u);
    EXPECT_EQ(active.m_Systems[4].atlasIndex, 4);
    EXPECT_EQ(active.m_SystemAtlases[4].firstSystemId, 4);
    EXPECT_EQ(active.m_TerrainChunks[0].firstSystemId, 4);

    // The empty last scene goes without moving anything; then the second scene's one system and atlas.
    EXPECT_EQ(active.RemoveScene(3), std::make_pair(0xFFFFFFFFu, 0));
    // The result is the old index of the first entry that moved and the shift applied to it: what
    // stood at 3 and 4 now stands at 2 and 3. When nothing moves, the pair is 0xFFFFFFFF and 0.
    EXPECT_EQ(active.RemoveScene(active.FindSceneRange(200)), std::make_pair(3u, -1));
    EXPECT_EQ(active.FindRenderer(20), nullptr);
    ASSERT_NE(active.FindRenderer(31), nullptr);
    // The address shows that the lookup follows the moved entry, from index 4 to 3, and does not
    // keep its old place.
    EXPECT_EQ(active.FindRenderer(31), &active.m_Renderers[3]);
    EXPECT_EQ(active.FindRenderer(31)->systemId, 3);
    EXPECT_EQ(active.m_Systems[3].rendererIndex, 3u);
    EXPECT_EQ(active.m_Systems[3].atlasIndex, 3);
    EXPECT_EQ(active.m_SystemAtlases[3].firstSystemId, 3);
    EXPECT_EQ(active.m_SceneSystemRanges[1].firstIndex, 2);
    EXPECT_EQ(active.m_TerrainChunks[0].firstSystemId, 3);

    // The last scene: nothing needs moving, and its terrain goes with its systems.
    EXPECT_EQ(active.RemoveScene(active.FindSceneRange(300)), std::make_pair(0xFFFFFFFFu, 0));
    EXPECT_TRUE(active.m_TerrainChunks.empty());
    EXPECT_EQ(active.m_Systems.size(), 2u);
    EXPECT_EQ(active.m_SystemAtlases.size(), 2u);
    EXPECT_EQ(active.m_RendererLookup.size(), 2u);
    // One range is left, so 5 is out of bounds; the call changes nothing and answers as for a
    // removal that moves nothing.
    EXPECT_EQ(active.RemoveScene(5), std::make_pair(0xFFFFFFFFu, 0));
}

TEST_F(EnlightenSceneMappingTest, ATerrainBeforeTheRemovedSceneStaysAndOneAfterMoves)
{
    EnlightenSceneMapping active = SceneMapping(1, 10, 1);
    active.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{0, 1, 1});
    active.ResetSceneRanges(1);
    EnlightenSceneMapping removed = SceneMapping(2, 20, 3);
    removed.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{1, 1, 1});
    EnlightenSceneMapping after = SceneMapping(1, 30, 6);
    after.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{0, 1, 1});
    // After both appends the terrains start at systems 0, 1 + 1 = 2 and 3 + 0 = 3.
    active.AppendScene(2, removed);
    active.AppendScene(3, after);
    // The argument is the position of the range, not the scene's handle: this removes scene 2,
    // with its two systems. The terrain at 3 then moves to 3 - 2 = 1.
    active.RemoveScene(1);
    ASSERT_EQ(active.m_TerrainChunks.size(), 2u);
    EXPECT_EQ(active.m_TerrainChunks[0].firstSystemId, 0);
    EXPECT_EQ(active.m_TerrainChunks[1].firstSystemId, 1);
    int32_t first = -1;
    EXPECT_TRUE(active.FindTerrainChunks(30, first));
    EXPECT_EQ(first, 1);
}

TEST_F(EnlightenSceneMappingTest, AMappingWhoseIndicesLeaveItsListsIsEmptiedWithAnError)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*damage)(EnlightenSceneMapping&);
    };
    const Case cases[] = {
        {"atlas index past the atlases", [](EnlightenSceneMapping& m) { m.m_Systems[1].atlasIndex = 2; }},
        {"atlases going back",
         [](EnlightenSceneMapping& m)
         {
             // Each index is valid by itself; the fault is the order, since the atlas indices run
             // 1, 0 and may not decrease from one system to the next.
             m.m_Systems[1].atlasIndex = 0;
             m.m_Systems[0].atlasIndex = 1;
         }},
        {"renderer block past the renderers",
         [](EnlightenSceneMapping& m) { m.m_Systems[1].rendererSize = 5; }},
        {"renderers naming another system", [](EnlightenSceneMapping& m) { m.m_Renderers[0].systemId = 1; }},
        {"blocks overlapping", [](EnlightenSceneMapping& m) { m.m_Systems[1].rendererIndex = 0; }},
        {"atlas's first system past the systems",
         [](EnlightenSceneMapping& m) { m.m_SystemAtlases[0].firstSystemId = 2; }},
        {"terrain grid past the systems",
         [](EnlightenSceneMapping& m) {
             // A 2 x 1 grid from system 1 needs systems 1 and 2, but the mapping ends at 1.
             m.m_TerrainChunks.push_back(EnlightenTerrainChunksInformation{1, 2, 1});
         }},
    };
    for (const Case& c : cases)
    {
        ReportCapture reports;
        EnlightenSceneMapping mapping = SceneMapping(2, 10, 1);
        c.damage(mapping);
        // Writing stores the damaged indices as they are; the check is part of the read, which
        // empties the lists, the sound ones included, and the lookup with them.
        EnlightenSceneMapping read = ReadBack(mapping);
        EXPECT_TRUE(read.m_Renderers.empty() && read.m_Systems.empty() && read.m_SystemAtlases.empty() &&
                    read.m_TerrainChunks.empty() && read.m_RendererLookup.empty())
            << c.what;
        EXPECT_TRUE(reports.ExpectReports({"The scene's GI mapping refers to renderers, systems or atlases"}))
            << c.what;
    }
    ReportCapture reports;
    // The same mapping without damage reads back whole and silently, so the errors above come from
    // the damage and not from the builder.
    EnlightenSceneMapping valid = SceneMapping(2, 10, 1);
    EXPECT_EQ(ReadBack(valid).m_Systems.size(), 2u);
    EXPECT_TRUE(reports.ExpectNoReports());
}

namespace
{
// A renderer that may be drawn from a combined static-batch mesh, with a realtime scale-offset.
class BatchedRenderer final : public BaseRenderer
{
public:
    BatchedRenderer(int32_t staticBatchMeshID, const Vector4f& realtimeST)
        : BaseRenderer(kRendererMesh), m_StaticBatchMeshID(staticBatchMeshID)
    {
        m_LightmapTilingOffsetDynamic = realtimeST;
    }
    void Render(int32_t, const VertexInputMap&) override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    int32_t GetMaterialID(int32_t) const override { return 0; }
    // Zero means not batched; a non-zero ID is what makes GetRealtimeLightmapST take the
    // renderer's own scale-offset out.
    int32_t GetStaticBatchMeshID() const override { return m_StaticBatchMeshID; }
    const TransformInfo& GetTransformInfo() override { return m_TransformInfo; }

private:
    int32_t m_StaticBatchMeshID;
    TransformInfo m_TransformInfo;
};
} // namespace

TEST_F(EnlightenSceneMappingTest, AStaticBatchedRendererHasItsOwnRealtimeScaleOffsetTakenOut)
{
    EnlightenRendererInformation information = RendererEntry(1, 0);
    information.dynamicLightmapSTInSystem = Vector4f(0.5f, 0.25f, 0.1f, 0.2f);
    const Vector4f own(2.0f, 0.5f, 0.4f, 0.8f);
    EXPECT_EQ(GetRealtimeLightmapST(nullptr, information), information.dynamicLightmapSTInSystem);
    const BatchedRenderer unbatched(0, own);
    EXPECT_EQ(GetRealtimeLightmapST(&unbatched, information), information.dynamicLightmapSTInSystem);
    // (sx / a, sy / b, ox - sx c / a, oy - sy d / b)
    const BatchedRenderer batched(3, own);
    // Applying the renderer's own scale-offset first and this result second gives the system's
    // value again: in x, 0.25 * (2u + 0.4) + 0 = 0.5u + 0.1. The y offset is 0.2 - 0.4 = -0.2, so
    // an offset may be negative.
    EXPECT_EQ(GetRealtimeLightmapST(&batched, information),
              Vector4f(0.25f, 0.5f, 0.1f - 0.5f * 0.4f / 2.0f, 0.2f - 0.25f * 0.8f / 0.5f));
}
