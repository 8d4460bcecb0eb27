#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/loop/ForwardLightBlock.h"
#include "Runtime/rendering/loop/ForwardRenderLoop.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/RenderLoop.h"
#include "Runtime/rendering/loop/RenderQueueBuilding.h"
#include "Runtime/rendering/shadows/ShadowBuiltinValues.h"
#include "Runtime/rendering/shadows/ShadowCullData.h"
#include "Runtime/rendering/shadows/ShadowMapCache.h"
#include "Runtime/rendering/shadows/ShadowMapSetup.h"
#include "Runtime/rendering/tests/RenderLoopFixture.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using ::testing::Contains;
using ::testing::Not;

namespace
{
// The forward light selection of one directional light: every object's first light is its main light.
class SunLighting final : public FakeLightingServices
{
public:
    void SetupObjectLightsForward(const ObjectLightEntry* lights, size_t count, const ActiveLights& active,
                                  const VisibleNode&, const ForwardLightConfig&, ForwardLightBlock& block,
                                  dynamic_array<const ActiveLight*>&) override
    {
        if (count > 0)
            block.mainLight = &active.lights[static_cast<size_t>(lights[0].lightIndex)];
    }
};

int32_t Keyword(ShadowKeyword keyword)
{
    return kFirstShadowKeyword + keyword;
}

// A camera at the origin looking along +z at three objects lit by one hard-shadowed directional light, all
// three in its shadow-caster list: "A" and the receiver "B" behind it share a material whose shader casts
// shadows, and "C", which receives no shadows, has one whose shader casts none. The quality level has hard
// shadows to 50 and the device shadow map render textures.
class ForwardShadowTest : public RenderLoopTest
{
protected:
    void SetUp() override
    {
        StartSerialization();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        quality = Produce<QualitySettings>();
        quality->Reset();
        QualitySetting& level = quality->GetLevels()[static_cast<size_t>(quality->GetCurrentIndex())];
        level.shadows = 1;
        level.shadowDistance = 50.0f;
        level.shadowProjection = 0;
        level.shadowCascades = 1;
        SetManagerInSlot(kQualitySettingsSlot, quality);
        savedCaps = GetGfxCaps();
        GfxCaps& caps = GetGfxCaps();
        caps.hasRenderTextures = caps.hasRenderToCubemap = caps.hasDepthTextures = caps.hasShadowSamplers =
            true;
        caps.renderTextureFormatSupport[3] = true;
        caps.videoMemoryMB = 512.0f;
        caps.maxTextureSize = 4096;

        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        camera = Produce<Camera>();
        gameObject->AddComponentInternal(camera);
        gameObject->Activate();
        context.camera = camera;
        context.cullResults = &results;

        FakeShaderServices::FakeShader lit;
        lit.subShaders[0].lightModes = {kLightModeForwardBase};
        lit.subShaders[0].castsShadows = true;
        AddMaterial(1, "Lit", AddShader(lit)).shadowCasterStateKey = 7;
        lit.subShaders[0].castsShadows = false;
        AddMaterial(2, "Plain", AddShader(lit));
        AddRenderer("A", {1}, Vector3f(0.0f, 0.0f, 5.0f));
        AddRenderer("B", {1}, Vector3f(0.0f, 0.0f, 8.0f));
        AddRenderer("C", {2}, Vector3f(2.0f, 0.0f, 8.0f)).SetReceiveShadows(false);
        for (const VisibleNode& node : results.visibleNodes)
        {
            sceneNodes.push_back(SceneNode{});
            sceneNodes.back().renderer = node.renderer;
            sceneBounds.push_back(node.transformInfo.worldAABB);
        }
        results.parameters.renderers[kDynamicRenderers] =
            RendererList{sceneBounds.data(), sceneNodes.data(), sceneNodes.size()};
        SetupShadowCullData(ShadowCullViewOf(*camera), camera, nullptr, -1, results.parameters,
                            results.shadowCullData);
        results.hasShadowCullData = true;

        ActiveLight sun;
        sun.lightType = kLightDirectional;
        sun.shadowType = 1;
        sun.shadowsVisible = true;
        results.activeLights.lights.push_back(sun);
        auto* casters = OXLEN_NEW(ShadowCasterCullResult, kMemTempAlloc, 0);
        IndexList& list = casters->casters[kDynamicRenderers];
        list.Allocate(3);
        list.size = 3;
        for (int32_t index = 0; index < list.size; ++index)
            list.indices[index] = index;
        results.shadowedLights.push_back(casters);
        results.activeLights.lights[0].shadowResult = casters;
        results.objectLightOffsets.push_back(0);
        for (size_t node = 0; node < results.visibleNodes.size(); ++node)
        {
            results.objectLightEntries.push_back(ObjectLightEntry{0, 1.0f});
            results.objectLightOffsets.push_back(static_cast<uint32_t>(results.objectLightEntries.size()));
        }
    }
    void TearDown() override
    {
        // The tests run the camera's loop without its render, which would empty the cache of the maps drawn.
        if (camera != nullptr)
            ShadowMapCache::Clear(camera->GetShadowMapCache());
        GetGfxCaps() = savedCaps;
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        StopObjectModel();
        StopSerialization();
    }
    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterCameraClass();
        RegisterQualitySettingsClass();
    }

    size_t CasterCalls() const
    {
        return static_cast<size_t>(std::count_if(shaders.calls.begin(), shaders.calls.end(),
                                                 [](const std::string& c)
                                                 { return c.rfind("ShadowCaster", 0) == 0; }));
    }

    SunLighting lighting;
    ScopedLightingServices installedLighting{&lighting};
    QualitySettings* quality = nullptr;
    GfxCaps savedCaps;
    Camera* camera = nullptr;
    std::vector<SceneNode> sceneNodes;
    std::vector<AABB> sceneBounds;
};
} // namespace

TEST_F(ForwardShadowTest, TheOpaquePhaseDrawsTheSunsMapFirstAndItsReceiversSampleIt)
{
    BuildRenderQueues(context, results);
    ForwardRenderLoop(context, context.opaqueQueue, true, true, false);

    // "A" and "B" draw into the map with one set-up of their material's shadow-caster pass before any object
    // draws; "C" casts nothing.
    ASSERT_FALSE(shaders.calls.empty());
    EXPECT_EQ(shaders.calls.front(), "ShadowCaster Lit 0");
    EXPECT_EQ(CasterCalls(), 1u);
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2),
              std::vector<std::string>({"Render A 0", "Render B 0"}));
    ASSERT_EQ(shaders.deviceTextures.count("_ShadowMapTexture"), 1u);
    EXPECT_NE(shaders.deviceTextures["_ShadowMapTexture"].first, 0);

    // "A" and "B" share one set-up, the receivers' screen variant (native with shadow map textures); "C"
    // receives none and draws unshadowed.
    ASSERT_EQ(shaders.keywordsAtSetPass.size(), 2u);
    const std::set<int32_t>& receiving = shaders.keywordsAtSetPass[0];
    EXPECT_THAT(receiving, Contains(Keyword(kShadowsScreen)));
    EXPECT_THAT(receiving, Contains(Keyword(kShadowsNative)));
    EXPECT_THAT(receiving, Not(Contains(Keyword(kShadowsOff))));
    EXPECT_THAT(shaders.keywordsAtSetPass[1], Contains(Keyword(kShadowsOff)));
    EXPECT_THAT(shaders.keywordsAtSetPass[1], Not(Contains(Keyword(kShadowsScreen))));
    // After the phase only "SHADOWS_OFF" stays.
    EXPECT_THAT(shaders.enabledKeywords, Contains(Keyword(kShadowsOff)));
    EXPECT_THAT(shaders.enabledKeywords, Not(Contains(Keyword(kShadowsScreen))));
    // The receivers' values: no shadow is lighter than 1 - strength.
    EXPECT_EQ(device.builtinValues.vectors[kBuiltinVectorLightShadowData].x, 0.0f);
}

TEST_F(ForwardShadowTest, TheTransparentPhaseAndALightWithoutCastersDrawNoMap)
{
    BuildRenderQueues(context, results);
    ForwardRenderLoop(context, context.opaqueQueue, false, true, false);
    EXPECT_EQ(CasterCalls(), 0u);
    EXPECT_EQ(shaders.deviceTextures.count("_ShadowMapTexture"), 0u);

    shaders.calls.clear();
    results.shadowedLights[0]->casters[kDynamicRenderers].size = 0;
    ForwardRenderLoop(context, context.opaqueQueue, true, true, false);
    EXPECT_EQ(CasterCalls(), 0u);
    for (const std::set<int32_t>& keywords : shaders.keywordsAtSetPass)
        EXPECT_THAT(keywords, Contains(Keyword(kShadowsOff)));
}

// Where the device collects shadows in screen space, the sun's map is resolved into the screen-space mask
// right after it is drawn: the receivers sample the mask in the screen variant (not native, since the mask is
// a plain texture, and single-cascade for the one cascade) and the mask goes back to the pool when the loop
// ends.
TEST_F(ForwardShadowTest, WhereTheDeviceCollectsShadowsTheReceiversSampleTheScreenSpaceMask)
{
    GetGfxCaps().hasScreenSpaceShadows = true;
    BuildRenderQueues(context, results);
    ForwardRenderLoop(context, context.opaqueQueue, true, true, false);

    EXPECT_THAT(textures.calls, Contains("SetName 100 Screenspace ShadowMap"));
    EXPECT_THAT(shaders.calls, Contains("SetGlobalTexture _ShadowMapTexture 100"));
    ASSERT_EQ(shaders.keywordsAtSetPass.size(), 2u);
    EXPECT_THAT(shaders.keywordsAtSetPass[0], Contains(Keyword(kShadowsScreen)));
    EXPECT_THAT(shaders.keywordsAtSetPass[0], Not(Contains(Keyword(kShadowsNative))));
    EXPECT_THAT(shaders.keywordsAtSetPass[0], Contains(Keyword(kShadowsSingleCascade)));
    ASSERT_FALSE(textures.calls.empty());
    EXPECT_EQ(textures.calls.back(), "ReleaseTemporary 100");
}

// The legacy deferred loop does the same for its sun where the device collects shadows: the map drawn for the
// light is resolved into the mask, the light's pass samples the mask, the map goes back to the pool instead
// of the cache, and the mask goes back once the light is drawn.
TEST_F(ForwardShadowTest, ALegacyDeferredSunWhereTheDeviceCollectsShadowsIsDrawnWithTheScreenSpaceMask)
{
    GetGfxCaps().hasScreenSpaceShadows = true;
    FakeShaderServices::FakeShader deferred;
    deferred.subShaders[0].passCount = 2;
    deferred.subShaders[0].lightModes = {kLightModePrePassBase, kLightModePrePassFinal};
    deferred.subShaders[0].castsShadows = true;
    deferred.prepassBaseSubShader = 0;
    const size_t deferredShader = AddShader(deferred);
    shaders.materials[1].shader = deferredShader;
    FakeShaderServices::FakeShader light;
    light.subShaders[0].passCount = 2;
    AddMaterial(9, "Light", AddShader(light));
    shaders.legacyDeferredLightMaterial = 9;
    constexpr int32_t kLegacyDeferredPath = 2;
    DoRenderLoop(context, kLegacyDeferredPath, results);

    const auto named = std::find_if(textures.calls.begin(), textures.calls.end(),
                                    [](const std::string& call)
                                    { return call.find(" Screenspace ShadowMap") != std::string::npos; });
    ASSERT_NE(named, textures.calls.end());
    const size_t idStart = std::string("SetName ").size();
    const std::string mask = named->substr(idStart, named->find(' ', idStart) - idStart);
    const auto lightPass = std::find(shaders.calls.begin(), shaders.calls.end(), "SetPass Light 0");
    ASSERT_NE(lightPass, shaders.calls.end());
    EXPECT_THAT(textures.calls, Contains("ReleaseTemporary " + mask));
    EXPECT_EQ(ShadowMapCache::Find(camera->GetShadowMapCache(), 0), nullptr)
        << "the map went back to the pool";
}

TEST_F(ForwardShadowTest, ALightsMapIsDrawnOncePerCameraRenderAndTheCameraEmptiesItsCacheAfterIt)
{
    BuildRenderQueues(context, results);
    ForwardRenderLoop(context, context.opaqueQueue, true, true, false);
    const int32_t map = shaders.deviceTextures["_ShadowMapTexture"].first;
    ASSERT_NE(map, 0);
    ASSERT_NE(ShadowMapCache::Find(camera->GetShadowMapCache(), 0), nullptr);

    // A second opaque phase of the same render samples the cached map without drawing it again.
    shaders.calls.clear();
    shaders.deviceTextures.clear();
    ForwardRenderLoop(context, context.opaqueQueue, true, true, false);
    EXPECT_EQ(CasterCalls(), 0u);
    EXPECT_EQ(shaders.deviceTextures["_ShadowMapTexture"].first, map);

    camera->CleanupAfterRender(nullptr);
    EXPECT_EQ(camera->GetShadowMapCache().Size(), 0u);
    shaders.calls.clear();
    ForwardRenderLoop(context, context.opaqueQueue, true, true, false);
    EXPECT_EQ(CasterCalls(), 1u) << "the next render draws the map anew";

    // A camera gone before its render emptied the cache gives back the map the cache holds.
    device.calls.clear();
    DestroySingleObject(camera);
    camera = nullptr;
    context.camera = nullptr;
    EXPECT_EQ(std::count_if(device.calls.begin(), device.calls.end(),
                            [](const std::string& call)
                            { return call.rfind("DestroyRenderSurface", 0) == 0; }),
              2)
        << "the map's colour and depth surfaces";
}
