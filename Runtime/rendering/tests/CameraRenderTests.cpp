/*
 * Drives cameras through whole frames on a device that records its calls, and checks the order of
 * messages, the published values, the culling input and the command buffers without reading
 * pixels. CameraWorld makes the cameras, and a script on them writes their messages to a shared
 * log and runs a hook, through which tests enable, destroy or render cameras in the middle of a
 * pass. The graphics capabilities and the current device are global, so the fixture resets them
 * around a test. Cameras with a target texture render in an off-screen pass of their own, apart
 * from the on-screen list.
 */
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/platform_ios/CameraService.h"
#include "Runtime/player/services/RenderingServices.h"
#include "Runtime/rendering/commands/CommandBufferEvents.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/rendering/culling/CullResults.h"
#include "Runtime/rendering/culling/CullScene.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/rendering/loop/BuiltinValueIndices.h"
#include "Runtime/rendering/services/GUILayerRendering.h"
#include "Runtime/rendering/startup/RenderingSeams.h"
#include "Runtime/rendering/tests/CameraWorld.h"
#include "Runtime/rendering/tests/RendererFixture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A component of the GUI layer's class, which the camera's drawing step looks for.
class StandInGUILayer final : public Behaviour
{
    // Registered under the GUI layer's class id, which is how the camera's search can find it
    // without the real GUI code.
    OXLEN_CLASS_WITH_ID(StandInGUILayer, Behaviour, ClassID::GUILayer, false)

public:
    StandInGUILayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

// The camera world on the recording device, with a shell of one display and the texture and shader doubles.
class CameraRenderTest : public ::testing::Test, protected CameraFrameDoubles
{
protected:
    void SetUp() override
    {
        // Tests write to the global capabilities, so they are reset both before and after a test;
        // neither a leftover from elsewhere nor one of these reaches the next.
        ResetGfxCaps();
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        ResetGfxCaps();
    }

    static void TestClasses()
    {
        RegisterClassOf<TestRenderer>();
        RegisterClassOf<StandInGUILayer>();
    }

    static std::vector<std::string>& Log() { return CameraScript::Log(); }
    // A renderer in front of a camera at the origin, in the scene.
    static TestRenderer* NewVisibleRenderer()
    {
        GameObject& gameObject = CameraWorld::NewGameObject(Vector3f(0.0f, 0.0f, 5.0f));
        TestRenderer* renderer = Produce<TestRenderer>();
        gameObject.AddComponentInternal(renderer);
        gameObject.Activate();
        Renderer::FlushPendingSceneUpdates(true);
        return renderer;
    }
    // The labels of the cameras that got the message, in order.
    static std::vector<std::string> Got(const std::string& message)
    {
        std::vector<std::string> labels;
        // Log entries read as label, space, message. For "A OnPreRender" and its 11 letter
        // message, 13 - 11 - 1 leaves a label of one letter. The size check comes first because
        // the unsigned subtraction would wrap on a shorter entry.
        for (const std::string& entry : Log())
            if (entry.size() > message.size() &&
                entry.compare(entry.size() - message.size(), message.size(), message) == 0)
                labels.push_back(entry.substr(0, entry.size() - message.size() - 1));
        return labels;
    }
    static std::vector<Camera*> Resolved(const std::list<PPtr<Camera>>& cameras)
    {
        return std::vector<Camera*>(cameras.begin(), cameras.end());
    }
    // Render texture 7, 16 x 16, with surfaces of its own.
    void AddTargetTexture() { textures.textures[7] = {11, 16, 16, &targetColor, &targetDepth}; }

    // The texture double holds pointers to these two surfaces, and cameras may target them, so
    // they are declared before the world and outlive it.
    RenderSurfaceBase targetColor;
    RenderSurfaceBase targetDepth;
    CameraWorld world{&TestClasses};
    RecordingGfxDevice device;
};

TEST_F(CameraRenderTest, CamerasRenderByDepthAndOneEnabledDuringTheOnScreenPassJoinsTheNextFrame)
{
    Camera& a = CameraWorld::NewCamera("A", 1.0f);
    CameraWorld::NewCamera("B", 0.0f);
    CameraWorld::NewCamera("C", 1.0f);
    Camera& d = CameraWorld::NewCamera("D", 0.5f);
    d.SetEnabled(false);
    CameraWorld::ScriptOf(a).onMessage = [&d](const std::string& message)
    {
        if (message == "OnPreRender")
            d.SetEnabled(true);
    };

    CameraWorld::List().RenderCameras();
    // Depth 0 goes first, and A and C with the same depth 1 keep the order in which they were
    // made. D is absent although it was enabled before C rendered: the list is not changed under
    // the running pass.
    EXPECT_THAT(Got("OnPreRender"), ElementsAre("B", "A", "C"));
    EXPECT_THAT(Got("OnPostRender"), ElementsAre("B", "A", "C"));
    EXPECT_EQ(CameraWorld::List().GetCurrentCamera(), CameraWorld::List().GetOnscreenCameras().back());

    Log().clear();
    CameraWorld::List().RenderCameras();
    // Added at the end of the pass, the new camera sorts by its depth from the next frame on.
    EXPECT_THAT(Got("OnPreRender"), ElementsAre("B", "D", "A", "C"));
}

TEST_F(CameraRenderTest, ACameraEnabledByAnOffscreenCameraRendersInTheSameFrame)
{
    AddTargetTexture();
    Camera& offscreen = CameraWorld::NewCamera("T");
    offscreen.SetTargetTexture(7);
    Camera& late = CameraWorld::NewCamera("L", 5.0f);
    late.SetEnabled(false);
    CameraWorld::ScriptOf(offscreen).onMessage = [&late](const std::string& message)
    {
        if (message == "OnPreRender")
            late.SetEnabled(true);
    };

    // The off-screen pass comes first in this frame; when it ends, L is already in the on-screen
    // list and joins the pass that follows.
    CameraWorld::List().RenderOffscreenCameras();
    CameraWorld::List().RenderCameras();
    EXPECT_THAT(Got("OnPreRender"), ElementsAre("T", "L"));
    // The off-screen camera bound its texture's surfaces as its target.
    EXPECT_THAT(textures.calls, ::testing::Contains("SetTargets 1 7"));
}

TEST_F(CameraRenderTest, DestroyingTheCameraOrARendererFromAnyCallbackIsSafe)
{
    for (const char* message : {"OnPreCull", "OnPreRender", "OnPostRender"})
        for (const bool destroyCamera : {true, false})
        {
            SCOPED_TRACE(std::string(message) + (destroyCamera ? " camera" : " renderer"));
            Camera& first = CameraWorld::NewCamera("first", 0.0f);
            // With the greater depth the doomed camera renders after the first one, and from z -5
            // it has the renderer at z 5 in view.
            Camera& doomed = CameraWorld::NewCamera("doomed", 1.0f, Vector3f(0.0f, 0.0f, -5.0f));
            TestRenderer* renderer = NewVisibleRenderer();
            CameraWorld::ScriptOf(doomed).onMessage = [&, message, destroyCamera](const std::string& got)
            {
                if (got != message)
                    return;
                // The first case removes the camera component while its own message is being sent;
                // the second removes a game object that the cull may already have picked.
                if (destroyCamera)
                    DestroyObjectImmediate(&doomed, false);
                else if (renderer != nullptr)
                {
                    DestroyObjectImmediate(renderer->GetGameObject(), false);
                    renderer = nullptr;
                }
            };
            CameraWorld::List().RenderCameras();
            CameraWorld::List().RenderCameras();
            if (destroyCamera)
            {
                EXPECT_THAT(Resolved(CameraWorld::List().GetOnscreenCameras()), ElementsAre(&first));
                EXPECT_EQ(CameraWorld::List().GetCurrentCamera(), &first);
            }
            else
                EXPECT_EQ(renderer, nullptr);
            // The rounds share one world, and a camera left over from one of them would show up in
            // the lists of the next.
            DestroyObjectImmediate(first.GetGameObject(), false);
            if (!destroyCamera)
                DestroyObjectImmediate(doomed.GetGameObject(), false);
            if (renderer != nullptr)
                DestroyObjectImmediate(renderer->GetGameObject(), false);
        }
}

TEST_F(CameraRenderTest, ACameraDisabledBeforeCullingIsNeitherCulledNorRendered)
{
    Camera& camera = CameraWorld::NewCamera("A");
    CameraWorld::ScriptOf(camera).onMessage = [&camera](const std::string& message)
    {
        // The check for an enabled camera comes after OnPreCull, so a script can still cancel the
        // render from there; no later message follows.
        if (message == "OnPreCull")
            camera.SetEnabled(false);
    };
    CameraWorld::List().RenderCameras();
    EXPECT_THAT(Log(), ElementsAre("A OnPreCull"));
}

TEST_F(CameraRenderTest, CamerasOfAnotherDisplayOrWithoutViewportWidthStaySilent)
{
    // The second display has to exist, or the camera aimed at it would not stay enabled; the size
    // check below makes sure that both cameras are skipped by the pass and not missing from the
    // list.
    shell.displays = 2;
    Camera& secondDisplay = CameraWorld::NewCamera("display 1");
    secondDisplay.SetTargetDisplay(1);
    Camera& flat = CameraWorld::NewCamera("flat");
    flat.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.0f, 1.0f));
    ASSERT_EQ(CameraWorld::List().GetOnscreenCameras().size(), 2u);

    ReportCapture reports;
    device.calls.clear();
    CameraWorld::List().RenderCameras();
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_THAT(device.calls, IsEmpty());
    reports.ExpectNoReports();
}

TEST_F(CameraRenderTest, CullingOrRenderingACameraFromItsOwnCallbacksIsRefused)
{
    const struct
    {
        const char* message;
        const char* report;
    } cases[] = {
        {"OnPreCull", "Recursive culling with the same camera is not possible."},
        {"OnPreRender",
         "Attempting to render from a camera that is currently rendering. Create a copy of the "
         "camera (Camera.CopyFrom) if you wish to do this."},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.message);
        Camera& camera = CameraWorld::NewCamera("A");
        // The flag stops the hook from starting another render out of the messages that the nested
        // one may send, so one report is expected per case.
        bool inside = false;
        CameraWorld::ScriptOf(camera).onMessage = [&](const std::string& message)
        {
            if (message != testCase.message || inside)
                return;
            inside = true;
            camera.StandaloneRender(0, nullptr, "");
            inside = false;
        };
        ReportCapture reports;
        CameraWorld::List().RenderCameras();
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, testCase.report);
        EXPECT_EQ(reports.Reports()[0].instanceID, camera.GetInstanceID());
        DestroyObjectImmediate(camera.GetGameObject(), false);
    }
}

TEST_F(CameraRenderTest, AStandaloneRenderDrawsADisabledCameraAndAReplacementOneSendsNoRenderMessages)
{
    Camera& camera = CameraWorld::NewCamera("A");
    camera.SetEnabled(false);
    camera.StandaloneRender(0, nullptr, "");
    EXPECT_THAT(Log(), ElementsAre("A OnPreCull", "A OnPreRender", "A OnPostRender"));

    Log().clear();
    // The address of an int gives a non-null Shader pointer: being set is enough to make the
    // render a replacement one, and there is no shader behind it to read.
    int replacementShader = 0;
    camera.StandaloneRender(0, reinterpret_cast<Shader*>(&replacementShader), "");
    EXPECT_THAT(Log(), ElementsAre("A OnPreCull"));
}

TEST_F(CameraRenderTest, TheDeferredPathsNeedTheirCapabilityAPerspectiveCameraAndRenderTextures)
{
    Camera& camera = CameraWorld::NewCamera("A");
    GetGfxCaps().hasLegacyDeferred = true;
    textures.renderTexturesEnabled = true;
    // Paths 0 and 1 are used as set. Path 2 needs all three conditions and otherwise becomes 1, as
    // in the row {2, true, true, 1} for an orthographic camera. Path 3 becomes 1 even where 2
    // would hold, with just the legacy capability set.
    const struct
    {
        int32_t path;
        bool orthographic;
        bool renderTextures;
        int32_t used;
    } cases[] = {
        {0, false, true, 0}, {1, true, true, 1},   {2, false, true, 2},
        {2, true, true, 1},  {2, false, false, 1}, {3, false, true, 1},
    };
    for (const auto& testCase : cases)
    {
        camera.SetRenderingPath(testCase.path);
        camera.SetOrthographic(testCase.orthographic);
        textures.renderTexturesEnabled = testCase.renderTextures;
        EXPECT_EQ(camera.GetRenderingPath(), testCase.used)
            << testCase.path << " " << testCase.orthographic << " " << testCase.renderTextures;
    }
}

TEST_F(CameraRenderTest, HighDynamicRangeNeedsTheCameraSettingAndTheDevicesFormat)
{
    Camera& camera = CameraWorld::NewCamera("A");
    camera.SetHDR(true);
    GetGfxCaps().hasLegacyDeferred = true;
    textures.renderTexturesEnabled = true;
    EXPECT_FALSE(camera.CalculateUsingHDR());
    GetGfxCaps().renderTextureFormatSupport[device.GetDefaultHDRRenderTextureFormat()] = true;
    EXPECT_TRUE(camera.CalculateUsingHDR());

    camera.SetHDR(false);
    EXPECT_FALSE(camera.CalculateUsingHDR());
}

TEST_F(CameraRenderTest, TheSetUpBindsTheTargetAndPublishesTheCamerasValues)
{
    AddTargetTexture();
    Camera& camera = CameraWorld::NewCamera("A", 0.0f, Vector3f(1.0f, 2.0f, 3.0f));
    camera.SetTargetTexture(7);
    camera.SetupRenderDefault(kRenderSetTargets);

    EXPECT_EQ(camera.GetCurrentTargetTextureID(), 7);
    EXPECT_THAT(textures.calls, ElementsAre("SetTargets 1 7"));
    const Vector4f* vectors = device.builtinValues.vectors;
    EXPECT_EQ(vectors[kBuiltinVectorWorldSpaceCameraPos], Vector4f(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(vectors[kBuiltinVectorScreenParams], Vector4f(16.0f, 16.0f, 1.0625f, 1.0625f));
    const float near = 0.3f;
    const float far = 1000.0f;
    EXPECT_EQ(vectors[kBuiltinVectorProjectionParams], Vector4f(1.0f, near, far, 1.0f / far));
    // Compared exactly, so the expected value is built from the same float steps: 1000 / 0.3 gives
    // the ratio of about 3333.33, and the last two terms are the first two divided by far.
    const float ratio = far / near;
    EXPECT_EQ(vectors[kBuiltinVectorZBufferParams],
              Vector4f(1.0f - ratio, ratio, (1.0f - ratio) / far, ratio / far));
    EXPECT_NEAR(vectors[kBuiltinVectorZBufferParams].y, 3333.33f, 0.01f);
    // The size 5 times the aspect 1, then the size itself; the last value is 0 for a perspective
    // camera.
    EXPECT_EQ(vectors[kBuiltinVectorOrthoParams], Vector4f(5.0f, 5.0f, 0.0f, 0.0f));
    // The camera-to-world matrix puts the camera's origin at its position.
    EXPECT_EQ(device.builtinValues.matrices[kBuiltinMatrixCameraToWorld].GetPosition(),
              Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_THAT(device.calls, ::testing::Contains(::testing::StartsWith("SetViewport 0 0 16 16")));
}

TEST_F(CameraRenderTest, CullingPlanesAndLayerDistancesFollowTheCameraTransform)
{
    Camera& camera = CameraWorld::NewCamera("A", 0.0f, Vector3f(0.0f, 0.0f, 5.0f));
    std::array<float, Camera::kLayerCount> distances = {};
    distances[3] = 50.0f;
    camera.SetLayerCullDistances(distances);
    {
        CullResults results;
        camera.StandardCull(results);
        ASSERT_TRUE(results.valid);
        const SceneCullingParameters& parameters = results.parameters;
        EXPECT_EQ(parameters.cullDistanceMode, kCullDistancePlanar);
        // Planar distances are measured along the view direction from the world origin, so the
        // camera's z of 5 is added. Layer 0, left at 0, falls back to the far distance of 1000,
        // while layer 3 keeps its 50.
        EXPECT_FLOAT_EQ(parameters.layerCullDistances[0], 5.0f + 1000.0f);
        EXPECT_FLOAT_EQ(parameters.layerCullDistances[3], 5.0f + 50.0f);
        const Plane& nearPlane = parameters.cullingPlanes[kFrustumPlaneNear];
        EXPECT_EQ(nearPlane.normal, Vector3f(0.0f, 0.0f, 1.0f));
        // The plane at z 5 + 0.3 with normal +z satisfies z - 5.3 = 0; its distance is the negated
        // offset from the origin.
        EXPECT_FLOAT_EQ(nearPlane.distance, -5.3f);
        EXPECT_TRUE(parameters.cullLights);
        EXPECT_TRUE(parameters.isForwardPath);
        // Culling jobs may still be writing to the results, so they have to finish before the
        // results leave the scope.
        results.WaitForJobs();
    }
    camera.SetLayerCullSpherical(true);
    CullResults results;
    camera.StandardCull(results);
    EXPECT_EQ(results.parameters.cullDistanceMode, kCullDistanceSpherical);
    // Spherical distances are measured from the camera itself, so no offset is added, and 0 stays
    // as the mark of a layer without a distance of its own.
    EXPECT_EQ(results.parameters.layerCullDistances[0], 0.0f);
    EXPECT_EQ(results.parameters.layerCullDistances[3], 50.0f);
    results.WaitForJobs();
}

TEST_F(CameraRenderTest, RenderingMeasuresTheVelocityAndSetsTheCurrentCamera)
{
    Camera& camera = CameraWorld::NewCamera("A");
    CameraWorld::List().RenderCameras();
    camera.GetGameObject()->GetTransformComponent()->SetPosition(Vector3f(2.0f, 0.0f, 0.0f));
    CameraWorld::List().RenderCameras();
    // The velocity comes from the positions at two renders, so the first pass is needed to record
    // the starting point; the move of 2 counts as one time step here.
    EXPECT_EQ(camera.GetVelocity(), Vector3f(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(CameraWorld::List().GetCurrentCamera(), &camera);
}

TEST_F(CameraRenderTest, TheSeamsReachTheCameraList)
{
    InstallRenderingSeams();
    Camera& camera = CameraWorld::NewCamera("A");
    ServiceSlot<RenderingServices>::Get()->RenderCameras();
    EXPECT_THAT(Got("OnPreRender"), ElementsAre("A"));
    ServiceSlot<RenderingServices>::Get()->SetLODBias(2.5f);
    EXPECT_EQ(GetLODGroupManager()->GetLODBias(), 2.5f);

    camera.SetAspect(3.0f);
    camera.ResetAspect();
    camera.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.5f, 1.0f));
    AddTargetTexture();
    camera.SetTargetTexture(7);
    ReportCapture reports;
    // The camera is found by its surfaces and not by the texture id; its target is reset to 0 and
    // the loss is reported once.
    ReleaseCamerasRenderingInto(textures.textures[7].colorSurface, textures.textures[7].depthSurface);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Releasing render texture that is set as Camera.targetTexture!");
    EXPECT_EQ(camera.GetTargetTextureID(), 0);
    RemoveRenderingSeams();
    EXPECT_EQ(ServiceSlot<RenderingServices>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<CameraService>::Get(), nullptr);
}
} // namespace

// A display's surfaces going: the camera drawing into them through its buffers (no texture, so in the
// on-screen list) draws into the back buffer again, unreported; the texture's camera and a camera of the
// screen keep their targets. The release of a render texture's surfaces leaves the display's camera alone.
TEST_F(CameraRenderTest, ADisplaysSurfacesGoingSendItsCamerasBackToTheBackBuffer)
{
    RenderSurfaceBase screenColor;
    device.backBufferColor = &screenColor;
    RenderSurfaceBase displayColor;
    RenderSurfaceBase displayDepth;
    Camera& onDisplay = CameraWorld::NewCamera("D");
    RenderSurfaceBase* displaySurfaces[] = {&displayColor};
    const int32_t noTexture = 0;
    onDisplay.SetTargetBuffers(0, 1, displaySurfaces, &displayDepth, &noTexture);
    Camera& onScreen = CameraWorld::NewCamera("S");
    AddTargetTexture();
    Camera& onTexture = CameraWorld::NewCamera("T");
    onTexture.SetTargetTexture(7);

    ReportCapture reports;
    ReleaseCamerasRenderingInto(&displayColor, &displayDepth);
    EXPECT_EQ(onDisplay.GetTargetColorSurface(0), &displayColor);
    ReleaseCamerasRenderingIntoDisplay(&displayColor, &displayDepth);
    EXPECT_EQ(onDisplay.GetTargetColorSurface(0), &screenColor);
    // The test gives the device no back buffer depth, so the null shows that the display's depth
    // surface was dropped too.
    EXPECT_EQ(onDisplay.GetTargetDepthSurface(), nullptr);
    EXPECT_EQ(onScreen.GetTargetColorSurface(0), &screenColor);
    EXPECT_EQ(onTexture.GetTargetColorSurface(0), &targetColor);
    EXPECT_TRUE(reports.ExpectNoReports());

    // The depth surface alone is enough.
    onDisplay.SetTargetBuffers(0, 1, displaySurfaces, &displayDepth, &noTexture);
    ReleaseCamerasRenderingIntoDisplay(nullptr, &displayDepth);
    EXPECT_EQ(onDisplay.GetTargetColorSurface(0), &screenColor);
}

// After the scene and OnRenderObject the camera draws the enabled GUI layer of its game object through the
// GUI's seam; a replacement render and a disabled layer draw none.
TEST_F(CameraRenderTest, TheCameraDrawsTheEnabledGUILayerOfItsGameObjectAfterItRendered)
{
    // Static because the hook is a plain function pointer and its lambda cannot capture a local;
    // cleared because it outlives a run of the test.
    static std::vector<int32_t> drawn;
    drawn.clear();
    ScopedService<GUILayerRenderer> installed(+[](Behaviour& layer)
                                              { drawn.push_back(layer.GetInstanceID()); });
    Camera& camera = CameraWorld::NewCamera("A");
    auto* layer = Produce<StandInGUILayer>();
    camera.GetGameObject()->AddComponentInternal(layer);

    // The first render draws the layer and the replacement one skips it, so with the disabled pass
    // below one id is expected from three renders.
    for (const uint32_t flags :
         {uint32_t{kRenderStandalone}, uint32_t{kRenderStandalone | kRenderReplacement}})
    {
        CullResults results;
        camera.StandardCull(results);
        camera.Render(results, flags);
    }
    layer->SetEnabled(false);
    CameraWorld::List().RenderCameras();
    EXPECT_THAT(drawn, ElementsAre(layer->GetInstanceID()));
}

TEST_F(CameraRenderTest, TheCamerasCommandBuffersRunAtTheirEventsInFrameOrder)
{
    Camera& camera = CameraWorld::NewCamera("A");
    camera.SetClearFlags(2);
    // Added in reverse, so that the expected rising order can come from the events alone and not
    // from the order of adding.
    const int32_t events[] = {20, 17, 16, 11, 10};
    for (int32_t event : events)
    {
        RenderingCommandBuffer* buffer = OXLEN_NEW(RenderingCommandBuffer, kMemRenderer, "Events");
        buffer->ClearRenderTarget({static_cast<float>(event), 0.0f, 0.0f, 0.0f}, 0, 1.0f, 0);
        camera.GetCommandBufferLists().Add(event, *buffer);
        // The event list keeps its own reference, so the creator's one is given up here and the
        // buffer lives on in the list.
        buffer->Release();
    }
    CameraWorld::List().RenderCameras();
    std::vector<std::string> cleared;
    // The red value written above is the event number, and it follows the 8 characters of the
    // prefix: "Clear 0 10" gives "10". This needs events of two digits.
    for (const std::string& call : device.calls)
        if (call.rfind("Clear 0 ", 0) == 0)
            cleared.push_back(call.substr(8, 2));
    EXPECT_THAT(cleared, ElementsAre("10", "11", "16", "17", "20"))
        << "an empty queue still runs both events of each phase";
}

TEST_F(CameraRenderTest, TheCleanUpGivesBackTheTemporariesOfTheCamerasAndItsShadowedLightsBuffers)
{
    struct LightWithBuffers final : FakeLightingServices
    {
        CommandBufferEventLists* FindLightCommandBuffers(int32_t lightInstanceID) override
        {
            return lightInstanceID == 77 ? &lists : nullptr;
        }
        CommandBufferEventLists lists{kLightEventCount};
    } lighting;
    ScopedLightingServices installedLighting(&lighting);
    Camera& camera = CameraWorld::NewCamera("A");
    RenderingCommandBuffer* buffer = OXLEN_NEW(RenderingCommandBuffer, kMemRenderer, "Shadows");
    buffer->GetTemporaryRT(3, 8, 8, 0, 0, 0, 0, 1);
    // Running the buffer once takes the temporary texture, so there is something for the clean-up
    // to give back.
    buffer->Execute();
    lighting.lists.Add(kLightEventAfterShadowMap, *buffer);
    buffer->Release();

    CullResults results;
    ActiveLight light;
    // The id ties the pieces together: the shadowed light stands for the active light at index 0,
    // whose id 77 leads the lighting double to the buffers.
    light.lightInstanceID = 77;
    results.activeLights.lights.push_back(light);
    results.shadowedLights.push_back(OXLEN_NEW(ShadowCasterCullResult, kMemTempAlloc, 0));
    textures.calls.clear();
    camera.CleanupAfterRender(&results);
    EXPECT_THAT(textures.calls, ElementsAre("ReleaseTemporary 100"));
}
