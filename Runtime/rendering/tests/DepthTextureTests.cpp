/*
 * Runs a camera's depth-texture work against fake texture, shader and device services that record
 * calls as strings, then compares those strings with what the frame should produce. The fixture
 * starts serialization and the object model, builds one camera and one shadow-casting material,
 * and stops both systems in reverse order. Tests typically add renderers, set modes or
 * capabilities, call UpdateDepthTextures with the fixture's cull results and read the call lists,
 * which keep growing until a test clears them. One test feeds a deferred pass's outputs instead,
 * and the last two check the state key and the sort key alone.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/settings/QualitySettings.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/loop/DepthPass.h"
#include "Runtime/rendering/loop/ForwardDepthObjects.h"
#include "Runtime/rendering/loop/LoopLights.h"
#include "Runtime/rendering/loop/RenderQueueBuilding.h"
#include "Runtime/rendering/tests/RenderLoopFixture.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{
// A camera at the origin looking down -z into a 16 x 16 render texture; the quality level allows soft
// particles and the device renders depth render textures. Material 1 "Opaque" has a shadow-caster pass.
class DepthTextureTest : public RenderLoopTest
{
protected:
    // The classes have to be registered before Produce makes objects of them, so both systems
    // start and the classes are post-initialised before the settings and the camera are created.
    void SetUp() override
    {
        StartSerialization();
        StartObjectModel(&RegisterClasses);
        PostInitializeAllClasses();
        quality = Produce<QualitySettings>();
        quality->Reset();
        // Soft particles stay allowed in all tests here, so a keyword found off was decided by the
        // camera or the frame, not by the quality level.
        quality->GetLevels()[static_cast<size_t>(quality->GetCurrentIndex())].softParticles = true;
        SetManagerInSlot(kQualitySettingsSlot, quality);
        ResetGfxCaps();
        GetGfxCaps().renderTextureFormatSupport[1] = true;
        textures.renderTexturesEnabled = true;
        textures.textures[7] = {11, 16, 16};

        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        // The transform is attached before the camera, and activation comes after both, so the
        // object becomes active with its components in place.
        gameObject->AddComponentInternal(transform);
        camera = Produce<Camera>();
        gameObject->AddComponentInternal(camera);
        gameObject->Activate();
        camera->SetTargetTexture(7);

        FakeShaderServices::FakeShader caster;
        caster.subShaders[0].castsShadows = true;
        AddMaterial(1, "Opaque", AddShader(caster));
    }
    // The depth textures are given back while the camera still exists, and the manager slot is
    // emptied before the object model stops, so the slot does not keep a pointer past that point.
    void TearDown() override
    {
        camera->ReleaseDepthTextures();
        ResetGfxCaps();
        SetManagerInSlot(kQualitySettingsSlot, nullptr);
        StopObjectModel();
        StopSerialization();
    }
    // The unused pointer parameter fits the callback StartObjectModel takes. Camera and quality
    // settings are registered beside the shared classes because SetUp produces both.
    static void RegisterClasses(void*)
    {
        RegisterObjectModelClasses();
        RegisterCameraClass();
        RegisterQualitySettingsClass();
    }

    bool SoftParticles() const
    {
        return shaders.enabledKeywords.count(Camera::GetSoftParticlesKeyword()) != 0;
    }
    // The names the frame's temporaries were given, in order.
    std::vector<std::string> Named() const
    {
        std::vector<std::string> names;
        // A recorded call reads SetName 100 Camera DepthTexture. The prefix takes 8 characters, so
        // the search from position 8 finds the space after the ID, at 11, and the name starts at
        // 12 with its own spaces kept.
        for (const std::string& call : textures.calls)
            if (call.rfind("SetName ", 0) == 0)
                names.push_back(call.substr(call.find(' ', 8) + 1));
        return names;
    }
    std::vector<std::string> ShaderCallsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Repeats are kept, which lets ElementsAre prove how often a call was made.
        std::copy_if(shaders.calls.begin(), shaders.calls.end(), std::back_inserter(found),
                     [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
        return found;
    }

    QualitySettings* quality = nullptr;
    Camera* camera = nullptr;
};

// Five renderers go in and two are drawn. Plain has no caster pass, Glass sits in queue 3000 and
// ShadowOnly has its cast-shadows value set to 3. Near, at 2 units, comes before Far, at 20,
// although it was added last.
TEST_F(DepthTextureTest, TheDepthTextureHoldsTheOpaqueCastersFrontToBackAndIsGivenBackAfterTheRender)
{
    FakeShaderServices::FakeShader plain;
    AddMaterial(2, "Plain", AddShader(plain));
    AddMaterial(3, "Glass", 1).customQueue = 3000;
    AddRenderer("Far", {1}, Vector3f(0.0f, 0.0f, -20.0f));
    AddRenderer("Plain", {2});
    AddRenderer("Glass", {3});
    AddRenderer("ShadowOnly", {1}).SetCastShadows(3);
    AddRenderer("Near", {1}, Vector3f(0.0f, 0.0f, -2.0f));
    camera->SetDepthTextureMode(1);

    camera->UpdateDepthTextures(results);

    EXPECT_THAT(textures.calls, Contains("GetTemporary 100 depth 2 format 1 aa 1"));
    EXPECT_THAT(textures.calls, Contains("SetFilterMode 100 0"));
    EXPECT_THAT(textures.calls, Contains("SetActive 100 0 -1"));
    EXPECT_THAT(Named(), ElementsAre("Camera DepthTexture"));
    EXPECT_THAT(device.calls, Contains("Clear 7 1 1 1 1 1 0"));
    EXPECT_THAT(log, ElementsAre("Render Near 0", "Render Far 0"));
    // Near and Far share material 1, so its pass is set up once and serves both draws.
    EXPECT_THAT(ShaderCallsStartingWith("ShadowCaster"), ElementsAre("ShadowCaster Opaque 0"));
    EXPECT_THAT(shaders.calls, Contains("SetGlobalTexture _CameraDepthTexture 100"));
    EXPECT_EQ(camera->GetDepthTextureID(), 100);

    // With the list cleared, a release found below can only come from the clean-up. An ID of 0
    // then means there is no depth texture.
    textures.calls.clear();
    camera->CleanupAfterRender(nullptr);
    EXPECT_THAT(textures.calls, Contains("ReleaseTemporary 100"));
    EXPECT_EQ(camera->GetDepthTextureID(), 0);
}

// The labels explain the numbers: path 1 is forward and 2 legacy deferred; mode 1 asks for depth,
// 2 for depth-normals, 3 for both. Without native depth, legacy deferred makes a depth texture
// even at mode 0; with it, no temporary is made, yet soft particles stay on.
TEST_F(DepthTextureTest, TheModePathAndDeviceDecideWhichTexturesAFrameMakesAndWhetherSoftParticlesReadThem)
{
    shaders.namedShaders["Hidden/Camera-DepthNormalTexture"] = 1;
    AddRenderer("A", {1});
    GetGfxCaps().hasLegacyDeferred = true;
    const struct
    {
        const char* label;
        int32_t path;
        bool orthographic;
        int32_t mode;
        bool nativeDepth;
        std::vector<std::string> made;
        bool softParticles;
    } cases[] = {
        {"forward, nothing asked", 1, false, 0, false, {}, false},
        {"forward depth", 1, false, 1, false, {"Camera DepthTexture"}, true},
        {"orthographic depth", 1, true, 1, false, {"Camera DepthTexture"}, false},
        {"forward both", 1, false, 3, false, {"Camera DepthTexture", "Camera DepthNormalsTexture"}, true},
        {"legacy deferred without native depth", 2, false, 0, false, {"Camera DepthTexture"}, true},
        {"legacy deferred with native depth", 2, false, 1, true, {}, true},
        {"legacy deferred depth-normals", 2, false, 2, true, {}, true},
    };
    for (const auto& testCase : cases)
    {
        textures.calls.clear();
        // The keyword is switched on first, so a false expectation proves that the update turned
        // it off. The orthographic row relies on this: it makes the texture but must not use soft
        // particles.
        shaders.enabledKeywords.insert(Camera::GetSoftParticlesKeyword());
        camera->SetRenderingPath(testCase.path);
        camera->SetOrthographic(testCase.orthographic);
        camera->SetDepthTextureMode(testCase.mode);
        GetGfxCaps().hasDepthTextures = testCase.nativeDepth;

        camera->UpdateDepthTextures(results);

        EXPECT_EQ(Named(), testCase.made) << testCase.label;
        EXPECT_EQ(SoftParticles(), testCase.softParticles) << testCase.label;
        camera->ReleaseDepthTextures();
    }
}

// Where the device collects shadows in screen space, a forward camera whose main directional light casts
// shadows makes the depth texture the collection reads, unless shadows are off, the light casts none or a
// replacement shader that lights nothing draws the frame.
TEST_F(DepthTextureTest, AShadowedMainDirectionalLightNeedsTheDepthTextureWhereShadowsAreCollectedOnScreen)
{
    AddRenderer("A", {1});
    GfxCaps& caps = GetGfxCaps();
    // These capabilities stay on in every row, leaving hasScreenSpaceShadows as the one device
    // property that changes.
    caps.hasRenderTextures = caps.hasRenderToCubemap = caps.hasDepthTextures = caps.hasShadowSamplers = true;
    // This refers into the live settings, so values written in the loop take effect directly. It
    // stays valid only while the level list is not resized.
    QualitySetting& level = quality->GetLevels()[static_cast<size_t>(quality->GetCurrentIndex())];
    level.shadowDistance = 50.0f;
    FakeShaderServices::FakeShader unlit;
    const size_t unlitShader = AddShader(unlit);
    FakeShaderServices::FakeShader lit;
    // The forward-base light mode is the only difference between the two replacement shaders, so
    // it alone makes one count as lit.
    lit.subShaders[0].lightModes = {kLightModeForwardBase};
    const size_t litShader = AddShader(lit);
    ActiveLight sun;
    sun.lightType = kLightDirectional;
    results.activeLights.lights.push_back(sun);
    results.activeLights.hasMainLight = true;
    const struct
    {
        const char* label;
        bool collects;
        int32_t shadowType;
        int32_t qualityShadows;
        int32_t replacement;
        bool made;
    } cases[] = {
        {"collected shadows", true, 1, 1, -1, true},
        {"shadows sampled from the map", false, 1, 1, -1, false},
        {"a light without shadows", true, 0, 1, -1, false},
        {"shadows off", true, 1, 0, -1, false},
        {"an unlit replacement", true, 1, 1, static_cast<int32_t>(unlitShader), false},
        {"a lit replacement", true, 1, 1, static_cast<int32_t>(litShader), true},
    };
    for (const auto& testCase : cases)
    {
        textures.calls.clear();
        caps.hasScreenSpaceShadows = testCase.collects;
        results.activeLights.lights[0].shadowType = testCase.shadowType;
        level.shadows = testCase.qualityShadows;
        results.replacement.shader =
            testCase.replacement >= 0 ? shaders.ShaderAt(static_cast<size_t>(testCase.replacement)) : nullptr;

        // No depth mode is set in this test, so the shadows are the only reason a texture can be
        // made.
        camera->UpdateDepthTextures(results);

        EXPECT_EQ(Named(), testCase.made ? std::vector<std::string>{"Camera DepthTexture"}
                                         : std::vector<std::string>{})
            << testCase.label;
        EXPECT_EQ(SoftParticles(), testCase.made) << testCase.label;
        camera->ReleaseDepthTextures();
    }
}

// The OpenGL ES devices bind the camera's target again once a depth texture was drawn; others leave the
// depth texture bound.
TEST_F(DepthTextureTest, OnOpenGLESTheCamerasTargetIsBoundAgainAfterTheDepthTexture)
{
    AddRenderer("A", {1});
    camera->SetDepthTextureMode(1);
    // kRendererNone is the counter-example: its update must end on some call other than the bind
    // of the camera's target.
    for (const int32_t kind : {kRendererOpenGLES2, kRendererOpenGLES3, kRendererOpenGLESAny, kRendererNone})
    {
        textures.calls.clear();
        device.rendererKind = kind;

        camera->UpdateDepthTextures(results);

        ASSERT_FALSE(textures.calls.empty());
        const std::string bound =
            "SetActive " + std::to_string(camera->GetCurrentTargetTextureID()) + " 0 -1";
        // The bind has to be the last call, since one made earlier would be replaced by the depth
        // texture's own bind.
        EXPECT_EQ(textures.calls.back() == bound, kind != kRendererNone) << "renderer kind " << kind;
        camera->ReleaseDepthTextures();
    }
}

// The depth-normals shader's sub-shader is tagged Opaque. A's material carries the same RenderType
// and is drawn; B's says TransparentCutout, finds no match and is skipped, which leaves one
// SetPass and one draw.
TEST_F(DepthTextureTest, TheDepthNormalsTextureStartsAsAFlatFarNormalAndDrawsEachObjectByItsRenderType)
{
    const int32_t renderType = shaders.Tag("RenderType");
    FakeShaderServices::FakeShader depthNormals;
    depthNormals.subShaders[0].tags[renderType] = shaders.Tag("Opaque");
    shaders.namedShaders["Hidden/Camera-DepthNormalTexture"] = AddShader(depthNormals);
    shaders.materials[1].tags[renderType] = shaders.Tag("Opaque");
    AddMaterial(2, "Cutout", 1).tags[renderType] = shaders.Tag("TransparentCutout");
    AddRenderer("A", {1});
    AddRenderer("B", {2});
    camera->SetDepthTextureMode(2);

    camera->UpdateDepthTextures(results);

    EXPECT_THAT(textures.calls, Contains("GetTemporary 100 depth 1 format 0 aa 1"));
    EXPECT_THAT(Named(), ElementsAre("Camera DepthNormalsTexture"));
    EXPECT_THAT(shaders.calls, Contains("ClearCurrentTarget 7 0.5 0.5 1 1 1 0"));
    EXPECT_THAT(ShaderCallsStartingWith("SetPass"), ElementsAre("SetPass Opaque 0 0"));
    EXPECT_THAT(log, ElementsAre("Render A 0"));
    EXPECT_THAT(shaders.calls, Contains("SetGlobalTexture _CameraDepthNormalsTexture 100"));

    textures.calls.clear();
    // The mode still asks for the texture, but an unsupported shader means none is made. The call
    // list was cleared above, so only the second update is judged.
    shaders.shaders[shaders.namedShaders["Hidden/Camera-DepthNormalTexture"]].supported = false;
    camera->UpdateDepthTextures(results);
    EXPECT_THAT(Named(), IsEmpty());
}

// The objects a forward loop drew after a deferred pass go into the deferred loop's depth texture with their
// shadow-caster passes, only where the device has native depth textures, outside the fallback phase and when
// the camera asks for the depth texture; a texture that is not a whole depth texture is bound as colour with
// the target's depth.
TEST_F(DepthTextureTest,
       ForwardObjectsJoinADeferredDepthTextureOnlyWhenTheCameraAsksAndTheDeviceHasNativeDepth)
{
    AddRenderer("A", {1});
    textures.textures[50] = {51, 16, 16};
    context.camera = camera;
    context.cullResults = &results;
    // This fills the opaqueQueue that the rows below pass on, so the context gets its camera and
    // cull results first. Once is enough, as no row changes the visible objects.
    BuildRenderQueues(context, results);
    const struct
    {
        const char* label;
        int32_t mode;
        bool nativeDepth;
        bool fallbackPhase;
        bool wholeDepthTexture;
        const char* bound;
    } cases[] = {
        {"whole depth texture", 1, true, false, true, "SetActive 50 0 -1"},
        {"colour with the target's depth", 1, true, false, false, "SetTargets 1 50"},
        {"no native depth", 1, false, false, true, nullptr},
        {"fallback phase", 1, true, true, true, nullptr},
        {"mode without depth", 2, true, false, true, nullptr},
    };
    for (const auto& testCase : cases)
    {
        // The rows without a bind check that nothing was drawn, so draws logged by earlier rows
        // must be gone.
        textures.calls.clear();
        shaders.calls.clear();
        log.clear();
        camera->SetDepthTextureMode(testCase.mode);
        GetGfxCaps().hasDepthTextures = testCase.nativeDepth;
        DeferredDepthOutputs outputs;
        outputs.depthTexture = 50;
        outputs.hasDepthTexture = testCase.wholeDepthTexture;

        AddForwardObjectsToDepthTextures(context, outputs, context.opaqueQueue, testCase.fallbackPhase,
                                         false);

        if (testCase.bound != nullptr)
        {
            // Calling front() on an empty vector is undefined, so the test stops here if nothing
            // was bound.
            ASSERT_FALSE(textures.calls.empty()) << testCase.label;
            EXPECT_EQ(textures.calls.front(), testCase.bound) << testCase.label;
            EXPECT_THAT(ShaderCallsStartingWith("ShadowCaster"), ElementsAre("ShadowCaster Opaque 0"))
                << testCase.label;
            EXPECT_THAT(log, ElementsAre("Render A 0")) << testCase.label;
        }
        else
            EXPECT_THAT(log, IsEmpty()) << testCase.label;
    }
}

TEST(DepthPassStateKey, LODFadesShareAStateBySignClassAndSixteenth)
{
    VisibleNode node;
    DepthPassItem item;
    item.node = &node;
    const struct
    {
        float a;
        float b;
        bool equal;
    } cases[] = {
        {0.5f, 0.51f, true},        {0.5f, 0.57f, false},   {0.0f, 0.01f, false},
        {-0.5f, -0.5000005f, true}, {-0.5f, -0.51f, false}, {-0.1f, 0.1f, false},
    };
    for (const auto& testCase : cases)
    {
        node.lodFade = testCase.a;
        // The key must take in the fade when Of runs. The same node is changed before the second
        // key is made, so a key that read the node later would make every pair equal.
        const DepthPassStateKey a = DepthPassStateKey::Of(item);
        node.lodFade = testCase.b;
        EXPECT_EQ(DepthPassStateKey::Equal(a, DepthPassStateKey::Of(item)), testCase.equal)
            << testCase.a << " against " << testCase.b;
    }
}

// The sort key's fields: sub-shader in bits 27-31, the static batch's low byte in 19-26, the depth's sign,
// exponent and top mantissa bit in 9-18, bits 1-5 of the material's ID in 4-8, nothing below.
TEST(DepthPassSortKey, EachFieldLandsInItsOwnBits)
{
    // Static batch 0x1AB loses bit 8 and leaves 0xAB. Material 0x7F leaves 0x1F, while 0x40 is bit
    // 6 alone and adds nothing to the last row. IDs 6 and 7 both give 3, so equal keys do not
    // imply equal materials.
    const struct
    {
        int32_t subShader;
        int32_t staticBatch;
        float depth;
        int32_t material;
        // The type is unsigned because sub-shader 31 sets bit 31. Holding the top bits, the
        // sub-shader outweighs the other fields when keys are compared as numbers.
        uint32_t key;
    } cases[] = {
        {1, 0, 0.0f, 0, 1u << 27},
        {0, 0x1AB, 0.0f, 0, 0xABu << 19},
        // -3 is 0xC0400000: its bits 22-31 are 0x301.
        {0, 0, -3.0f, 0, 0x301u << 9},
        {0, 0, 0.0f, 0x7F, 0x1Fu << 4},
        {31, 0xFF, -3.0f, 0x40, (31u << 27) | (0xFFu << 19) | (0x301u << 9)},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(
            MakeDepthPassSortKey(testCase.subShader, testCase.staticBatch, testCase.depth, testCase.material),
            testCase.key)
            << testCase.subShader << " " << testCase.staticBatch << " " << testCase.depth << " "
            << testCase.material;
}
} // namespace
