/*
 * Drives the GI runtime manager as a scene and its frames would, against system and probe set
 * files kept in a memory file system. The fixture lists systems in the lightmap settings and
 * writes their files under the hashes the mapping names. UpdateSystems then brings the manager's
 * systems, atlases and probe buffer in line with that mapping, and Update carries changed inputs
 * to the kit and finished outputs to the textures. A test therefore maps and writes first, calls
 * UpdateSystems next, and runs frames before it looks at texels or probe values. The worker count
 * and the debug view size are checked without the fixture.
 */
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/lighting/gi/EnlightenRuntimeManager.h"
#include "Runtime/lighting/gi/GIChangeHashes.h"
#include "Runtime/lighting/gi/GIDebugDisplay.h"
#include "Runtime/lighting/gi/GIDebugDrawing.h"
#include "Runtime/lighting/gi/GITextureReadBack.h"
#include "Runtime/lighting/gi/HLRTManager.h"
#include "Runtime/lighting/tests/GISystemFiles.h"
#include "Runtime/lighting/tests/LightingFixture.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Wide enough for two of the 4-texel windows that MapSystem places side by side.
constexpr int32_t kManagerAtlasSize = 8;

// The first byte tells the hashes apart and the fixed last byte keeps each one non-zero. Tests use
// k for a system's input, 100 + k for its radiosity data, 90 for the atlas, and 50 and 51 for a
// probe set; a new hash has to stay clear of these.
Hash128 GIHash(uint8_t first)
{
    Hash128 hash = {};
    hash.bytes[0] = first;
    hash.bytes[15] = 0x3C;
    return hash;
}

// The process's manager (made by the lighting start) over a memory folder of GI data, with render settings
// of a flat grey ambient in slot 22 and lightmap settings in slot 23 whose mapping a test fills: systems of
// 2 x 2 outputs in one 8 x 8 atlas. The manager is cleaned up before the objects go.
class GIRuntimeManagerTest : public LightingTest
{
protected:
    void SetUp() override
    {
        LightingTest::SetUp();
        // The file system has to exist before a test writes GI data or the manager looks for it.
        files.Open();
        NewRenderSettings().SetAmbientMode(RenderSettings::kAmbientFlat);
        settings = Produce<LightmapSettings>();
        settings->Reset();
        // The settings are reset before they go into the slot, so the manager meets a complete
        // object with an empty mapping.
        SetManagerInSlot(kLightmapSettingsSlot, settings);
        manager = EnlightenRuntimeManager::Get();
        ASSERT_NE(manager, nullptr);
        reports.Ignore("worker threads for Enlighten",
                       "the kit's thread group starts with the update manager");
        reports.Ignore("Thread -> id", "each kit worker names itself");
    }
    void TearDown() override
    {
        // The manager goes while the store, the files and the scene objects still exist. Close
        // then drops the store ahead of its file system, and the base class comes last.
        CleanupEnlighten();
        files.Close();
        LightingTest::TearDown();
    }
    void RegisterMoreClasses() override
    {
        RegisterMeshClass();
        RegisterRendererClass();
        RegisterMeshRendererClass();
    }

    // System k: input hash GIHash(k), radiosity hash GIHash(100 + k), at (4 k, 0) of the atlas.
    void MapSystem(uint8_t k)
    {
        EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
        // The atlas is listed with the first system; later calls add their systems to the same
        // one.
        if (mapping.m_SystemAtlases.empty())
            mapping.m_SystemAtlases.push_back({kManagerAtlasSize, GIHash(90), 0});
        EnlightenSystemInformation system;
        // k counts from 1: system 1 starts at x = 0 and system 2 at x = 4, the right half of the
        // 8-texel atlas.
        system.atlasOffsetX = 4 * (k - 1);
        system.inputSystemHash = GIHash(k);
        system.radiositySystemHash = GIHash(uint8_t(100 + k));
        mapping.m_Systems.push_back(system);
    }
    // A mesh renderer listed by the mapping in system k.
    MeshRenderer& MapRenderer(uint8_t k)
    {
        MeshRenderer* renderer = Produce<MeshRenderer>();
        EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
        EnlightenRendererInformation information;
        information.renderer.SetInstanceID(renderer->GetInstanceID());
        // Scale 1 and offset 0 give the renderer the system's whole window.
        information.dynamicLightmapSTInSystem = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
        // An index into m_Systems, so systems have to be mapped in the order 1, 2, ... for k - 1
        // to name the right one.
        information.systemId = k - 1;
        mapping.m_Renderers.push_back(information);
        // The lookup is derived from m_Renderers and would miss the new entry without a rebuild.
        mapping.RebuildRendererLookup();
        return *renderer;
    }
    // The files are named by the radiosity hash 100 + k, while the GUID inside the core is the
    // input hash k. That is why tests find a loaded system by GIHash(k) but its atlas texture by
    // GIHash(100 + k). `leftOut` names one extension to skip, which makes the system fail to load.
    static void WriteSystem(uint8_t k, int32_t points = 4, const std::string& leftOut = "")
    {
        GISystemFiles::WriteSystem(GIHash(uint8_t(100 + k)), GIHash(k), 2, 2, points, leftOut);
    }

    // Frames until the kit's solve of the queued inputs is committed and uploaded.
    void RunFrames()
    {
        // The first Update queues the inputs, Flush waits for the kit to work them off, and the
        // second Update takes up the results. After a single Update the outputs could still be
        // those of the earlier solve.
        manager->Update();
        manager->GetUpdateManager()->Flush();
        manager->Update();
    }

    GISystemFiles files;
    LightmapSettings* settings = nullptr;
    EnlightenRuntimeManager* manager = nullptr;
    ReportCapture reports;
};

TEST(GIRuntimeManagerCountTest, WorkersTakeTheirShareOfTheProcessors)
{
    // Usage is a percentage of the processors, held between 1 and their number: 25 of 8 gives 2,
    // 200 of 8 would be 16 and stops at 8, and 0 or -10 still leaves one worker.
    const struct
    {
        float usage;
        int32_t processors;
        int32_t workers;
    } cases[] = {{0, 4, 1}, {25, 4, 1}, {25, 8, 2}, {50, 6, 3}, {200, 8, 8}, {100, 1, 1}, {-10, 8, 1}};
    for (const auto& entry : cases)
        EXPECT_EQ(CalculateGIWorkerCount(entry.usage, entry.processors), entry.workers)
            << entry.usage << " " << entry.processors;
}

TEST_F(GIRuntimeManagerTest, TheFirstSceneUpdateMakesTheKitAtTheDefaultsAndSendsTheEnvironmentAgain)
{
    // Without lightmap settings the manager has to fall back on its defaults, which are the values
    // checked below.
    SetManagerInSlot(kLightmapSettingsSlot, nullptr);
    // A frame alone does not make the update manager; the scene update does, even with an empty
    // folder.
    manager->Update();
    EXPECT_EQ(manager->GetUpdateManager(), nullptr);
    manager->UpdateSystems("");
    ASSERT_NE(manager->GetUpdateManager(), nullptr);
    EXPECT_EQ(manager->GetWorkerCount(), CalculateGIWorkerCount(25.0f, GetProcessorCount()));
    // The worker properties are read after the queue has been worked off.
    manager->GetUpdateManager()->Flush();
    const Enlighten::UpdateManagerWorkerProperties& pushed =
        manager->GetUpdateManager()->GetWorkerProperties();
    EXPECT_EQ(pushed.mode, 1);
    EXPECT_FLOAT_EQ(pushed.bounceScale, 1.0f);
    EXPECT_FLOAT_EQ(pushed.indirectOutputScale, 1.0f);
    EXPECT_FLOAT_EQ(pushed.temporalCoherenceThreshold, 1.0f);
    EXPECT_FLOAT_EQ(pushed.fixedPointTwo, 0.2f);
    EXPECT_FLOAT_EQ(pushed.outputScale, 1.0f);

    // All ones marks the environment as not yet sent. Update replaces it with the hash of the
    // current ambient, and the next scene update puts the mark back, so the following frame sees a
    // difference again.
    Hash128 allOnes;
    std::memset(allOnes.bytes, 0xFF, sizeof(allOnes.bytes));
    EXPECT_TRUE(Hash128Equal(manager->GetEnvironmentKey(), allOnes));
    manager->Update();
    EXPECT_TRUE(Hash128Equal(manager->GetEnvironmentKey(), ComputeEnvironmentLightingHash()));
    manager->UpdateSystems("");
    EXPECT_TRUE(Hash128Equal(manager->GetEnvironmentKey(), allOnes));

    // The table is zero at both ends and rises between them, from about 0.079 at index 2 to 0.887
    // at index 14. The second call returns the same address, so a caller's pointer stays good
    // across calls.
    const float* falloff = manager->GetFalloffTable();
    EXPECT_EQ(falloff[0], 0.0f);
    EXPECT_EQ(falloff[1], 0.0f);
    EXPECT_NEAR(falloff[2], 0.0793201f, 1e-6f);
    EXPECT_NEAR(falloff[8], 0.3902439f, 1e-6f);
    EXPECT_NEAR(falloff[14], 0.8868778f, 1e-6f);
    EXPECT_EQ(falloff[15], 0.0f);
    EXPECT_EQ(manager->GetFalloffTable(), falloff);
}

TEST_F(GIRuntimeManagerTest, SettingsChangesReachTheKitInTheNextFrame)
{
    // This makes the update manager that the following frames send their settings to.
    manager->UpdateSystems("");
    manager->Update();
    settings->GetGISettings().m_TemporalCoherenceThreshold = 0.5f;
    manager->Update();
    manager->GetUpdateManager()->Flush();
    EXPECT_FLOAT_EQ(manager->GetUpdateManager()->GetWorkerProperties().temporalCoherenceThreshold, 0.5f);

    // Baked lightmaps on and realtime ones off: only lights of bake mode 0 stay in the kit.
    Light& unbaked = NewLight(Light::kPoint);
    // Mode 0 is set by hand; the second light keeps the mode NewLight gives it, which is the one
    // dropped once realtime lightmaps are off.
    unbaked.SetLightmapping(0);
    NewLight(Light::kPoint, Vector3f(1.0f, 0.0f, 0.0f));
    manager->Update();
    EXPECT_EQ(manager->GetCurrentLights().size(), 2u);
    settings->GetGISettings().m_EnableRealtimeLightmaps = false;
    manager->Update();
    ASSERT_EQ(manager->GetCurrentLights().size(), 1u);
    EXPECT_EQ(manager->GetCurrentLights()[0].instanceID, unbaked.GetInstanceID());

    // A frame whose inputs did not change uploads nothing.
    RunFrames();
    // The count is taken after RunFrames has brought in the solve for the light change, which
    // would otherwise upload in the frame being checked.
    const int32_t uploads = manager->GetOutputTextureUpdateCounter();
    manager->Update();
    EXPECT_EQ(manager->GetOutputTextureUpdateCounter(), uploads);
}

TEST_F(GIRuntimeManagerTest, SystemsFollowTheScenesDataAndTheirAtlasesGoAFrameAfterThem)
{
    MapSystem(1);
    MapSystem(2);
    WriteSystem(1);
    // Without its "vis" file system 2 cannot load. It is reported and left out, while system 1
    // from the same mapping is still added.
    WriteSystem(2, 4, "vis");
    manager->UpdateSystems(GISystemFiles::kDataFolder);
    EXPECT_TRUE(reports.ExpectReports(
        {"Failed opening GI file",
         "Failed loading system data for hash: 0x" + std::string(Hash128ToString(GIHash(102)).c_str())}));
    ASSERT_EQ(manager->GetCurrentSystems().size(), 1u);
    EXPECT_TRUE(Hash128Equal(manager->GetCurrentSystems()[0].guid, GIHash(1)));
    ASSERT_EQ(settings->GetRealtimeLightmapTextureIDs().size(), 1u);
    Texture2D* irradiance = manager->GetSystemAtlasTexture(GIHash(101), 0);
    ASSERT_NE(irradiance, nullptr);
    // The settings hold the texture's device ID, not its object, so shaders and the manager's
    // atlas must agree on it.
    EXPECT_EQ(settings->GetRealtimeLightmapTextureIDs()[0].color, irradiance->GetTextureID());

    // The solve lights the system's window with the ambient; the other window stays black.
    RunFrames();
    // With 4 bytes a texel, byte 3 is the alpha of texel (0, 0) in system 1's window, and byte 4 *
    // 4 + 3 = 19 that of texel (4, 0), where system 2 would begin.
    const uint8_t* texels = irradiance->GetTextureData()->GetImageData(0);
    EXPECT_NE(texels[3], 0);
    EXPECT_EQ(texels[4 * 4 + 3], 0);

    // With the file in place the next scene update tries system 2 again; the earlier failure is
    // not remembered against it.
    WriteSystem(2);
    manager->UpdateSystems(GISystemFiles::kDataFolder);
    EXPECT_EQ(manager->GetCurrentSystems().size(), 2u);
    // This frame empties the albedo requests of the system just added, so that a request found
    // after the repeated update could come from that update alone.
    manager->Update();
    EXPECT_TRUE(manager->GetAlbedoRefreshRequests().empty());
    // The same mapping again changes nothing in the kit: no system is added (and asked for its albedo).
    manager->UpdateSystems(GISystemFiles::kDataFolder);
    EXPECT_EQ(manager->GetCurrentSystems().size(), 2u);
    EXPECT_TRUE(manager->GetAlbedoRefreshRequests().empty());

    // Systems and their radiosity records go within the scene update, but the atlas they used is
    // still counted until the next frame.
    settings->GetEnlightenSceneMapping().Clear();
    manager->UpdateSystems("");
    EXPECT_EQ(manager->GetCurrentSystems().size(), 0u);
    EXPECT_EQ(manager->GetRadiosityData().GetSystemRecordCount(), 0u);
    EXPECT_EQ(manager->GetAtlases().GetAtlasCount(), 1u);
    manager->Update();
    EXPECT_EQ(manager->GetAtlases().GetAtlasCount(), 0u);
}

TEST_F(GIRuntimeManagerTest, AChangedProbeCountGivesAFreshBufferThatTheProbeSetsWriteAgain)
{
    LightProbes* probes = Produce<LightProbes>();
    probes->GetData().m_Positions.resize(3, Vector3f());
    // The set starts at probe 1 and holds 2 probes, so it writes probes 1 and 2 of the three and
    // leaves probe 0 at zero.
    probes->GetData().m_ProbeSets.push_back({GIHash(50), 1, 2});
    settings->SetLightProbesID(probes->GetInstanceID());
    GISystemFiles::WriteProbeSet(GIHash(50), GIHash(51), 2);
    manager->UpdateSystems(GISystemFiles::kDataFolder);
    ASSERT_EQ(manager->GetProbeOutput().size(), 3u);
    // The asset points at the manager's own buffer, so the link has to be right again after the
    // buffer is replaced below.
    EXPECT_EQ(probes->GetRealtimeCoefficients(), &manager->GetProbeOutput());
    RunFrames();
    const float grey = manager->GetProbeOutput()[1].values[0];
    EXPECT_GT(grey, 0.0f);
    EXPECT_EQ(manager->GetProbeOutput()[0].values[0], 0.0f);

    probes->GetData().m_Positions.resize(5, Vector3f());
    // The set moves to probes 3 and 4 of the now five.
    probes->GetData().m_ProbeSets[0].m_Offset = 3;
    manager->UpdateSystems(GISystemFiles::kDataFolder);
    ASSERT_EQ(manager->GetProbeOutput().size(), 5u);
    // Probe 1 was grey in the old buffer. Zero here shows that old values are not carried over to
    // places no set may write again.
    EXPECT_EQ(manager->GetProbeOutput()[1].values[0], 0.0f);
    EXPECT_EQ(probes->GetRealtimeCoefficients(), &manager->GetProbeOutput());
    ASSERT_EQ(manager->GetCurrentProbeSets().size(), 1u);
    EXPECT_EQ(manager->GetCurrentProbeSets()[0].probeOffset, 3);
    RunFrames();
    // The same ambient gives exactly the same value at the new offset.
    EXPECT_EQ(manager->GetProbeOutput()[3].values[0], grey);
    EXPECT_EQ(manager->GetProbeOutput()[4].values[0], grey);
}

TEST_F(GIRuntimeManagerTest, ReadBackCopiesTheSystemsDataAndKeysFollowTheirCounters)
{
    // With no system loaded each texture type gives null, and the point count is -1 rather than 0.
    for (int32_t type = 0; type <= 7; ++type)
        EXPECT_EQ(manager->CreateGITexture(GIHash(1), type), nullptr) << type;
    EXPECT_EQ(manager->GetInputPointCount(GIHash(1)), -1);

    MapSystem(1);
    WriteSystem(1, 10);
    manager->UpdateSystems(GISystemFiles::kDataFolder);
    EXPECT_EQ(manager->GetInputPointCount(GIHash(1)), 10);
    RunFrames();
    Texture2D* lit = manager->CreateGITexture(GIHash(1), kGITextureInputLighting);
    ASSERT_NE(lit, nullptr);
    // Ten points go into a picture 3 wide and 4 high, which leaves two of its 12 texels over.
    EXPECT_EQ(lit->GetName(), std::string("Oxlen GI textype:7 (3x4)"));
    ASSERT_EQ(lit->GetDataWidth(), 3);
    ASSERT_EQ(lit->GetDataHeight(), 4);
    const uint8_t* pixels = lit->GetTextureData()->GetImageData(0);
    // Point 9 is the last one, at bytes 36 to 39; it is opaque and lit. Bytes 40 to 47 belong to
    // the two spare texels and stay zero.
    EXPECT_EQ(pixels[9 * 4 + 3], 255);
    EXPECT_NE(pixels[9 * 4], 0);
    for (int32_t byte = 10 * 4; byte < 12 * 4; ++byte)
        EXPECT_EQ(pixels[byte], 0) << byte;
    // The read-back is a new texture that the caller has to destroy.
    DestroySingleObject(lit);

    Texture2D* irradiance = manager->CreateGITexture(GIHash(1), kGITextureIrradiance);
    ASSERT_NE(irradiance, nullptr);
    // The copy is the system's 2 x 2 window, not the 8 x 8 atlas.
    EXPECT_EQ(irradiance->GetDataWidth(), 2);
    EXPECT_NE(irradiance->GetTextureData()->GetImageData(0)[3], 0);
    DestroySingleObject(irradiance);

    // A frame that uploads the atlas moves the keys of the outputs and keeps those of albedo and emission
    // (their counter moves only with an albedo issue).
    const int32_t types[] = {kGITextureAlbedo, kGITextureEmission, kGITextureIrradiance,
                             kGITextureDirectionality, kGITextureInputLighting};
    // Indexed by texture type, the highest of which is 7; entries of types not listed stay unset.
    Hash128 keys[8];
    for (const int32_t type : types)
        keys[type] = manager->GetGITextureKey(GIHash(1), type);
    const int32_t albedoIssues = manager->GetAlbedoUpdateCounter();
    // A new bounce scale forces a solve and an upload without touching any albedo.
    settings->GetGISettings().m_BounceScale = 2.0f;
    RunFrames();
    EXPECT_EQ(manager->GetAlbedoUpdateCounter(), albedoIssues);
    for (const int32_t type : types)
    {
        const bool followsAlbedo = type == kGITextureAlbedo || type == kGITextureEmission;
        EXPECT_EQ(Hash128Equal(keys[type], manager->GetGITextureKey(GIHash(1), type)), followsAlbedo) << type;
    }
    // No renderer is mapped in this test, so the ID matches nothing and the request is refused.
    EXPECT_FALSE(manager->RequestAlbedoUpdate(12345));
}
TEST(GIDebugDrawingTest, TheViewFitsTheScreenAtItsShapeOrKeepsItsOwnSize)
{
    const struct
    {
        // At scale 1 the 2:1 texture gets 1024 - 10 = 1014 by 507. At 0.5 the upright one is bound
        // by height: (768 - 10) / 2 = 379, and half of that, cut to 189, is its width. Scale 0
        // keeps the texture's own size.
        int32_t textureWidth, textureHeight, screenWidth, screenHeight;
        float scale;
        int32_t width, height;
    } cases[] = {{128, 64, 1024, 768, 1.0f, 1014, 507},
                 {128, 64, 1024, 768, 0.0f, 128, 64},
                 {64, 128, 1024, 768, 0.5f, 189, 379}};
    for (const auto& entry : cases)
    {
        int32_t width = 0, height = 0;
        GetGITextureDebugViewSize(entry.textureWidth, entry.textureHeight, entry.screenWidth,
                                  entry.screenHeight, entry.scale, width, height);
        EXPECT_EQ(width, entry.width) << entry.scale;
        EXPECT_EQ(height, entry.height) << entry.scale;
    }
}

// The display steps through the mapping's renderers and fetches its texture again only when its key moved.
TEST_F(GIRuntimeManagerTest, TheDebugDisplayStepsThroughTheRenderersAndFetchesOnlyChangedTextures)
{
    GIDebugDisplay* display = GIDebugDisplay::Get();
    ASSERT_NE(display, nullptr);
    // Drawing without a chosen renderer is allowed and fetches nothing.
    display->Draw();
    EXPECT_EQ(display->GetTexture(), nullptr) << "no target";

    MapSystem(1);
    WriteSystem(1);
    const MeshRenderer& first = MapRenderer(1);
    const MeshRenderer& second = MapRenderer(1);
    manager->UpdateSystems(GISystemFiles::kDataFolder);
    // A step back from no target wraps to the last of the two renderers, index 1; the step forward
    // from there wraps to the first.
    display->Step(-1);
    EXPECT_EQ(display->GetCurrentIndex(), 1);
    EXPECT_EQ(display->GetTargetID(), second.GetInstanceID());
    display->Step(1);
    EXPECT_EQ(display->GetTargetID(), first.GetInstanceID());

    RunFrames();
    display->Draw();
    Texture2D* fetched = display->GetTexture();
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->GetDataWidth(), 2);
    // The ID is kept because the texture object may be gone once the display has fetched another,
    // and a new object could reuse its address.
    const int32_t fetchedID = fetched->GetInstanceID();
    display->Draw();
    EXPECT_EQ(display->GetTexture()->GetInstanceID(), fetchedID);
    // The new solve moves the output counter and with it the key of the shown texture, so this
    // Draw fetches again where the one before did not.
    settings->GetGISettings().m_BounceScale = 2.0f;
    RunFrames();
    display->Draw();
    ASSERT_NE(display->GetTexture(), nullptr);
    EXPECT_NE(display->GetTexture()->GetInstanceID(), fetchedID);
}
} // namespace
