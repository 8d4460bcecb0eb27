/*
 * Runs the scene load and unload callbacks on lightmap settings and checks how the lightmaps, GI
 * systems and renderer indices of several scenes share one active object. LoadFirstScene puts the
 * active settings in their manager slot; LoadAddedScene hands further settings over in a post-load
 * queue, from which OnSceneLoaded merges them into the active ones. Each scene owns a range of the
 * joined lightmap list, so adding a scene offsets its renderers' indices and unloading one closes
 * the gap. RecordingGIManager notes what the GI side is told, and ReportCapture collects the
 * warnings.
 */
#include "LightingFixture.h"

#include "Runtime/lighting/settings/LightmapSceneMerging.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/serialization/loading/ClassOrderPostLoadQueue.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The load modes OnSceneLoaded is given as plain integers. Other values can occur: the first test
// passes 5, which merges like kAdditive.
constexpr int32_t kSingle = 0;
constexpr int32_t kAdditive = 1;

// A drawable renderer class of the test (bounds of its own, nothing drawn).
class SceneTestRenderer : public Renderer
{
    OXLEN_CLASS_WITH_ID(SceneTestRenderer, Renderer, 316, false)

public:
    SceneTestRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    void Render(int32_t, const VertexInputMap&) override {}
    void UpdateLocalAABB() override
    {
        // A fixed box around the origin, so the renderer has bounds without a mesh.
        m_TransformInfo.localAABB = AABB(Vector3f(), Vector3f(1.0f, 1.0f, 1.0f));
    }
};

// The GI manager's notices, in order.
class RecordingGIManager final : public IEnlighten
{
public:
    // The albedo and emission requests do nothing and leave no notice, so the list compared by the
    // tests holds scene loads and system updates only.
    bool SetEmissionColor(Renderer&, const ColorRGBA&) override { return false; }
    bool RequestAlbedoUpdate(int32_t) override { return false; }
    void RequestAllAlbedoUpdates() override {}
    void LoadSceneGIData(int32_t sceneHandle) override
    {
        notices.push_back("load " + std::to_string(sceneHandle));
    }
    void UpdateSystems(const char* folder) override
    {
        // The quotes keep an empty folder visible, as in "update ''". The folder is appended to a
        // string and so must not be null.
        notices.push_back(std::string("update '") + folder + "'");
    }
    std::vector<std::string> notices;
};

// Lightmap settings with lightmaps and GI systems merged the way scene loads and unloads run the lighting
// library's scene callbacks, over the renderer scene.
class LightmapSceneMergingTest : public LightingTest
{
protected:
    void SetUp() override
    {
        LightingTest::SetUp();
        CreateSceneRendererList(nullptr);
        SetEnlightenRuntimeManager(&gi);
    }
    void RegisterMoreClasses() override
    {
        RegisterRendererClass();
        RegisterClassOf<SceneTestRenderer>();
    }
    // The GI pointer is cleared first because gi is a member that dies with the fixture. The
    // renderer list goes last, so it still exists while the base class takes down what it set up.
    void TearDown() override
    {
        SetEnlightenRuntimeManager(nullptr);
        LightingTest::TearDown();
        DestroySceneRendererList(nullptr);
    }

    // Lightmap settings with the count of lightmaps (of no texture), the mode and GI atlases (one system
    // each).
    static LightmapSettings& NewSettings(size_t lightmaps, int32_t mode = 1, size_t atlases = 0)
    {
        LightmapSettings* settings = Produce<LightmapSettings>();
        settings->Reset();
        settings->SetLightmapsMode(mode);
        // The entries refer to no texture; the tests need their number and position, not their
        // content.
        settings->GetLightmaps().resize(lightmaps, LightmapData{});
        EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
        for (size_t k = 0; k < atlases; ++k)
        {
            EnlightenSystemInformation system;
            // System k uses atlas k, counted from 0 within this scene's own mapping. Both lists
            // grow together, so each index has its atlas.
            system.atlasIndex = static_cast<int32_t>(k);
            mapping.m_Systems.push_back(system);
            mapping.m_SystemAtlases.push_back(EnlightenSystemAtlasInformation{});
        }
        return *settings;
    }

    // The first scene, loaded in single mode with its settings in slot 23.
    LightmapSettings& LoadFirstScene(int32_t scene, LightmapSettings& settings)
    {
        // The slot must be filled before the callback: the queue is empty here, so the slot is the
        // only way to these settings. Later merges change the same object, which is why tests keep
        // the returned reference as the active settings.
        SetManagerInSlot(kLightmapSettingsSlot, &settings);
        ClassOrderPostLoadQueue queue(kMemTempAlloc);
        OnSceneLoaded(scene, queue, kSingle);
        return settings;
    }

    // A scene loaded additively: its settings and renderers in the load's queue.
    static void LoadAddedScene(int32_t scene, LightmapSettings& settings,
                               const std::vector<Renderer*>& renderers, int32_t mode = kAdditive)
    {
        // The settings travel in the queue and not through the slot, which still holds the active
        // ones. The load may destroy the object passed in, so callers don't touch it afterwards.
        // Renderers outside the queue aren't part of the added scene.
        ClassOrderPostLoadQueue queue(kMemTempAlloc);
        queue.Add(settings);
        for (Renderer* renderer : renderers)
            queue.Add(*renderer);
        OnSceneLoaded(scene, queue, mode);
    }

    // A renderer in the renderer scene with the two lightmap indices.
    static Renderer& NewSceneRenderer(uint16_t lightmap, uint16_t dynamicLightmap = 0xFFFF)
    {
        // Builds a game object with a transform and the renderer, activates it and flushes the
        // pending updates, which puts the renderer into the scene. The indices are set after that,
        // on a renderer already there. The default 0xFFFF marks a renderer without a dynamic
        // lightmap.
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        SceneTestRenderer* renderer = Produce<SceneTestRenderer>();
        gameObject->AddComponentInternal(renderer);
        gameObject->Activate();
        Renderer::FlushPendingSceneUpdates(true);
        renderer->SetLightmapIndex(lightmap);
        renderer->SetLightmapIndexDynamic(dynamicLightmap);
        return *renderer;
    }

    // Turns each range into a triple of scene handle, first index and count, so that a whole list
    // can be compared at once.
    static std::vector<std::vector<int32_t>> Ranges(const LightmapSettings& settings)
    {
        std::vector<std::vector<int32_t>> ranges;
        for (const SceneIndexRange& range : settings.GetSceneLightmapRanges())
            ranges.push_back({range.sceneHandle, range.firstIndex, range.count});
        return ranges;
    }

    RecordingGIManager gi;
};
} // namespace

TEST_F(LightmapSceneMergingTest, AnAddedScenesLightmapsFollowTheCurrentOnesAndItsRenderersMoveWithThem)
{
    ReportCapture reports;
    LightmapSettings& active = LoadFirstScene(1, NewSettings(2));
    EXPECT_EQ(Ranges(active), (std::vector<std::vector<int32_t>>{{1, 0, 2}}));

    LightmapSettings& added = NewSettings(3);
    LightProbes* probes = Produce<LightProbes>();
    added.SetLightProbesID(probes->GetInstanceID());
    // Taken before the load, since the object is gone when the ID is looked up again.
    const int32_t addedID = added.GetInstanceID();
    std::vector<Renderer*> renderers = {&NewSceneRenderer(0), &NewSceneRenderer(1), &NewSceneRenderer(2),
                                        &NewSceneRenderer(0xFFFF)};
    LoadAddedScene(2, added, renderers);
    std::vector<uint16_t> indices;
    for (Renderer* renderer : renderers)
        indices.push_back(renderer->GetLightmapIndex());
    // The active settings had two lightmaps, so the offset is 2 and the indices 0, 1 and 2 become
    // 2, 3 and 4. The marker 0xFFFF stays as it is.
    EXPECT_EQ(indices, (std::vector<uint16_t>{2, 3, 4, 0xFFFF}));
    EXPECT_EQ(Ranges(active), (std::vector<std::vector<int32_t>>{{1, 0, 2}, {2, 2, 3}}));
    EXPECT_EQ(active.GetLightmapTextureIDs().size(), 5u);
    EXPECT_EQ(active.GetLightProbesID(), probes->GetInstanceID()) << "the added scene's probes replace";
    EXPECT_FALSE(IsInstanceIDRegistered(addedID)) << "the loaded settings are destroyed at once";

    // A scene without probes keeps them; a mode 5 load merges as an additive one.
    LoadAddedScene(3, NewSettings(1), {}, 5);
    EXPECT_EQ(active.GetLightProbesID(), probes->GetInstanceID());
    EXPECT_EQ(active.GetLightmaps().size(), 6u);
    EXPECT_EQ(gi.notices, (std::vector<std::string>{"load 1", "load 2", "load 3"}));
    EXPECT_TRUE(reports.ExpectNoReports());
}

TEST_F(LightmapSceneMergingTest, OnlyAnAddedSceneWithLightmapsOrSystemsWarnsOfAnotherMode)
{
    LightmapSettings& active = LoadFirstScene(1, NewSettings(1, 1));
    ReportCapture reports;
    // Mode 2 differs from the active mode 1, but with no lightmaps and no systems there is nothing
    // the difference could affect, and the load stays silent.
    LoadAddedScene(2, NewSettings(0, 2), {});
    EXPECT_TRUE(reports.ExpectNoReports());
    // One GI system is enough for the warning, even without lightmaps. The system is merged all
    // the same and the active mode remains 1.
    LoadAddedScene(3, NewSettings(0, 0, 1), {});
    EXPECT_TRUE(reports.ExpectReports({"The loaded level has a different lightmaps mode than the current "
                                       "one. Current: 1. Loaded: 0. Will use: 1."}));
    EXPECT_EQ(active.GetLightmapsMode(), 1);
    EXPECT_EQ(active.GetEnlightenSceneMapping().m_Systems.size(), 1u);
}

TEST_F(LightmapSceneMergingTest, UnloadingASceneMovesTheIndicesOfTheScenesAfterIt)
{
    LightmapSettings& active = LoadFirstScene(1, NewSettings(2, 1, 1));
    Renderer& first = NewSceneRenderer(1, 0);
    LoadAddedScene(2, NewSettings(3, 1, 1), {});
    Renderer& last = NewSceneRenderer(0, 0);
    LoadAddedScene(3, NewSettings(1, 1, 1), {&last});
    // Two lightmaps of scene 1 and three of scene 2 come before it: 0 + 2 + 3 = 5.
    EXPECT_EQ(last.GetLightmapIndex(), 5);
    EXPECT_EQ(last.GetLightmapIndexDynamic(), 2) << "behind the two atlases before it";

    gi.notices.clear();
    OnSceneUnloaded(2);
    // Scene 2 owned the indices 2 to 4. Removing three lightmaps and one atlas moves scene 3's
    // start from 5 to 2 and the last renderer from 5 and 2 to 2 and 1, while the first renderer
    // lies below the gap and keeps its indices.
    EXPECT_EQ(Ranges(active), (std::vector<std::vector<int32_t>>{{1, 0, 2}, {3, 2, 1}}));
    EXPECT_EQ(active.GetLightmaps().size(), 3u);
    EXPECT_EQ(last.GetLightmapIndex(), 2);
    EXPECT_EQ(last.GetLightmapIndexDynamic(), 1);
    EXPECT_EQ(first.GetLightmapIndex(), 1);
    EXPECT_EQ(first.GetLightmapIndexDynamic(), 0);
    EXPECT_EQ(gi.notices, (std::vector<std::string>{"update ''"}));

    // The last scene's unload moves nothing; a scene without ranges changes nothing.
    OnSceneUnloaded(3);
    EXPECT_EQ(active.GetLightmaps().size(), 2u);
    // Index 2 belonged to the removed range itself. Only indices behind a range move, so the value
    // stays although two lightmaps remain.
    EXPECT_EQ(last.GetLightmapIndex(), 2);
    EXPECT_EQ(first.GetLightmapIndex(), 1);
    gi.notices.clear();
    OnSceneUnloaded(9);
    EXPECT_EQ(Ranges(active), (std::vector<std::vector<int32_t>>{{1, 0, 2}}));
    EXPECT_TRUE(gi.notices.empty());
}

TEST_F(LightmapSceneMergingTest, NoMoreThan65533LightmapsAreActiveAndMovedIndicesStopBeforeTheMarkers)
{
    // One below the limit, so the next lightmap reaches 65533 exactly and is still accepted.
    LightmapSettings& active = LoadFirstScene(1, NewSettings(65532));
    ReportCapture reports;
    LoadAddedScene(2, NewSettings(1), {});
    EXPECT_EQ(active.GetLightmaps().size(), 65533u);
    EXPECT_TRUE(reports.ExpectNoReports());

    Renderer& renderer = NewSceneRenderer(2);
    LoadAddedScene(3, NewSettings(1), {&renderer});
    EXPECT_TRUE(reports.ExpectReports(
        {"Can't append 1 lightmaps, since that would exceed the 65533 lightmaps limit. "}));
    EXPECT_EQ(active.GetLightmaps().size(), 65533u);
    // The refused scene gets no range; only scenes 1 and 2 have one.
    EXPECT_EQ(Ranges(active).size(), 2u);
    // Added up, 2 + 65533 is 65535, which is 0xFFFF and would read as having no lightmap. The
    // index stops at 65533 instead, one past the last valid entry.
    EXPECT_EQ(renderer.GetLightmapIndex(), 0xFFFD) << "past the end, not the marker 0xFFFF";
}
