/*
 * Drives cameras through their script handles and checks the effect on the native camera, the
 * render camera list and the physics doubles, or sets the native side and reads it through the
 * handle. Camera events are observed with listener objects from a small script image: each notes
 * its id and the camera's name in one shared list, so the order of calls can be read from it. The
 * fixture empties that list before each test and resets the graphics capabilities around it.
 */
#include "Platform/script_runtime/Registration.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "support/CameraScriptFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;

std::vector<std::string> g_CameraCalls;

// A script object whose Record method is a camera callback: notes "<id> <camera's object name>".
struct CameraListener : ScriptingObject
{
    int32_t id;

    void Record(api::Camera* cam)
    {
        g_CameraCalls.push_back(std::to_string(id) + " " + script_runtime::StringToUtf8(cam->get_name()));
    }
};

// Listener looks the class and its Record method up by these names, so they must stay in step.
void RegisterListenerImage(script_runtime::ImageBuilder& image)
{
    image.Class<CameraListener, ScriptingObject>("Tests", "CameraListener")
        .Field<&CameraListener::id>("id")
        .Method<&CameraListener::Record>("Record");
}

class CameraApiTest : public CameraScriptTest
{
protected:
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"CameraListeners.dll", &RegisterListenerImage}};
    }
    void SetUp() override
    {
        // Done before the base fixture starts and again after it ends, because the rendering path
        // test changes the capabilities and they are global.
        ResetGfxCaps();
        CameraScriptTest::SetUp();
        g_CameraCalls.clear();
    }
    void TearDown() override
    {
        CameraScriptTest::TearDown();
        ResetGfxCaps();
    }

    // A delegate bound to a new listener object, so Record runs with that object's id and the
    // calls of several listeners can be told apart.
    static api::CameraCallback* Listener(int32_t id)
    {
        ScriptingClass* listenerClass = ScriptingClassFromName(
            script_runtime::FindImage("CameraListeners.dll"), "Tests", "CameraListener");
        auto* listener = static_cast<CameraListener*>(ScriptingObjectNew(listenerClass));
        listener->id = id;
        return static_cast<api::CameraCallback*>(
            api::Delegate::Create(script_runtime::ClassOf<api::CameraCallback>(), listener,
                                  ScriptingClassFindMethod(listenerClass, "Record", 1)));
    }
    static api::CameraCallback* Combined(int32_t first, int32_t second)
    {
        return static_cast<api::CameraCallback*>(api::Delegate::Combine(Listener(first), Listener(second)));
    }

    // A render texture of the texture double, 16 x 16, with surfaces of its own.
    api::RenderTexture* NewTargetTexture()
    {
        RenderTexture* texture = Produce<RenderTexture>();
        // The texture double is a table keyed by instance ID; this entry is what makes the bare
        // texture usable as a target.
        textures.textures[texture->GetInstanceID()] = {11, 16, 16, &targetColor, &targetDepth};
        return HandleOf<api::RenderTexture>(texture);
    }

    // The double's entry holds pointers to these two surfaces, so they belong to the fixture and
    // not to the helper that makes the texture.
    RenderSurfaceBase targetColor;
    RenderSurfaceBase targetDepth;
};
} // namespace

TEST_F(CameraApiTest, SettersReachTheCameraAndItsMatricesAndTheConversionsUseThem)
{
    Camera* camera = NewCamera("Main");
    api::Camera* handle = HandleOf(camera);

    // The vertical scale of the projection is 1 / tan(half the angle): for 90 degrees that is 1 /
    // tan(45) = 1.
    handle->set_fieldOfView(90.0f);
    EXPECT_EQ(camera->GetFieldOfView(), 90.0f);
    EXPECT_NEAR(camera->GetProjectionMatrix().Get(1, 1), 1.0f, 1e-6f);
    // Setting the aspect makes it explicit, and the horizontal scale becomes the vertical one
    // divided by it: 1 / 2 = 0.5.
    handle->set_aspect(2.0f);
    EXPECT_FALSE(camera->IsAspectImplicit());
    EXPECT_NEAR(camera->GetProjectionMatrix().Get(0, 0), 0.5f, 1e-6f);
    handle->set_orthographic(true);
    // The orthographic size is half the height of the view, so the vertical scale is 1 / 4 = 0.25.
    handle->set_orthographicSize(4.0f);
    EXPECT_EQ(handle->get_orthographicSize(), 4.0f);
    EXPECT_NEAR(camera->GetProjectionMatrix().Get(1, 1), 0.25f, 1e-6f);
    // Back to perspective, which the conversions further down rely on.
    handle->set_orthographic(false);

    handle->set_cullingMask(0x300);
    handle->set_clearFlags(api::CameraClearFlags{3});
    handle->set_renderingPath(api::RenderingPath{0});
    handle->set_hdr(true);
    handle->set_useOcclusionCulling(false);
    handle->set_backgroundColor(api::Color{0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_EQ(handle->get_cullingMask(), 0x300);
    EXPECT_EQ(handle->get_clearFlags(), api::CameraClearFlags{3});
    EXPECT_EQ(camera->GetRenderingPathSetting(), 0);
    EXPECT_TRUE(camera->GetHDR());
    EXPECT_FALSE(camera->GetOcclusionCulling());
    EXPECT_EQ(camera->GetBackgroundColor().b, 0.75f);
    EXPECT_EQ(handle->get_backgroundColor().g, 0.5f);
    EXPECT_EQ(handle->get_eventMask(), -1);
    EXPECT_EQ(handle->get_depth(), 0.0f);
    EXPECT_EQ(handle->get_nearClipPlane(), camera->GetNear());
    EXPECT_EQ(handle->get_farClipPlane(), camera->GetFar());

    // The right half of the 640 x 480 screen.
    handle->set_rect(api::Rect{0.5f, 0.0f, 0.5f, 1.0f});
    // The rectangle is given in fractions of the screen and read back in pixels: x is 0.5 * 640 =
    // 320, the width is 320 and the height the full 480.
    const api::Rect pixels = handle->get_pixelRect();
    EXPECT_EQ(pixels.x, 320.0f);
    EXPECT_EQ(pixels.width, 320.0f);
    EXPECT_EQ(handle->get_pixelWidth(), 320);
    EXPECT_EQ(handle->get_pixelHeight(), 480);

    // With the field of view of 90 degrees over a square-pixel aspect, a point 5 ahead at the edge of the
    // view lands at the rectangle's right edge.
    handle->set_aspect(320.0f / 480.0f);
    // Height 5 at distance 5 lies on the 45 degree edge, so y is the top of the screen, 480. The
    // point is centred sideways, so x is the middle of the right half, 320 + 160 = 480. The z is
    // the distance from the camera.
    const api::Vector3 screen = handle->WorldToScreenPoint(api::Vector3{0.0f, 5.0f, 5.0f});
    EXPECT_NEAR(screen.x, 480.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 480.0f, 1e-3f);
    EXPECT_NEAR(screen.z, 5.0f, 1e-4f);
    // The way back: the middle of the rectangle at distance 5 is the point straight ahead of the
    // camera.
    const api::Vector3 world = handle->ScreenToWorldPoint(api::Vector3{480.0f, 240.0f, 5.0f});
    EXPECT_NEAR(world.x, 0.0f, 1e-4f);
    EXPECT_NEAR(world.z, 5.0f, 1e-4f);
    // Measured within the camera's rectangle and not the screen: (480 - 320) / 320 = 0.5 and 120 /
    // 480 = 0.25. The z passes through unchanged.
    const api::Vector3 viewport = handle->ScreenToViewportPoint(api::Vector3{480.0f, 120.0f, 7.0f});
    EXPECT_NEAR(viewport.x, 0.5f, 1e-6f);
    EXPECT_NEAR(viewport.y, 0.25f, 1e-6f);
    EXPECT_EQ(viewport.z, 7.0f);
    // Through the middle of the rectangle the ray points straight ahead with length 1; the 99 in z
    // does not tilt or stretch it.
    const api::Ray ray = handle->ScreenPointToRay(api::Vector3{480.0f, 240.0f, 99.0f});
    EXPECT_NEAR(ray.m_Direction.x, 0.0f, 1e-6f);
    EXPECT_NEAR(ray.m_Direction.z, 1.0f, 1e-6f);

    api::Vector3 origin{};
    EXPECT_EQ(RaisedBy([&] { api::Camera::INTERNAL_CALL_ScreenPointToRay(nullptr, origin); }),
              "System.NullReferenceException: ");
}

TEST_F(CameraApiTest, TheActualRenderingPathFollowsThePlayerSettingsAndFallsBackToForward)
{
    Camera* camera = NewCamera("Main");
    api::Camera* handle = HandleOf(camera);
    // Path -1 leaves the choice to the player settings, which give 1 here and 0 once they are
    // replaced below.
    handle->set_renderingPath(api::RenderingPath{-1});
    EXPECT_EQ(handle->get_actualRenderingPath(), api::RenderingPath{1});
    // Settings made without a reset keep vertex lit, path 0.
    SetManagerInSlot(kPlayerSettingsSlot, Produce<PlayerSettings>());
    EXPECT_EQ(handle->get_actualRenderingPath(), api::RenderingPath{0});

    // With both of these on, path 2 is kept. They stay on for the last check, so it is the
    // orthographic projection alone that brings the camera back to path 1.
    GetGfxCaps().hasLegacyDeferred = true;
    textures.renderTexturesEnabled = true;
    handle->set_renderingPath(api::RenderingPath{2});
    EXPECT_EQ(handle->get_actualRenderingPath(), api::RenderingPath{2});
    handle->set_orthographic(true);
    EXPECT_EQ(handle->get_actualRenderingPath(), api::RenderingPath{1});
}

TEST_F(CameraApiTest, TheMainCameraIsTheFirstEnabledCameraOfTheMainCameraTag)
{
    EXPECT_EQ(api::Camera::get_main(), nullptr);
    Camera* untagged = NewCamera("Untagged");
    Camera* disabled = NewCamera("Disabled");
    Camera* enabled = NewCamera("Enabled");
    // Both cameras get the tag, and the disabled one was made first, so finding the other shows
    // that disabled cameras are skipped.
    for (Camera* camera : {disabled, enabled})
        camera->GetGameObject()->SetTag(5);
    disabled->SetEnabled(false);
    EXPECT_EQ(api::Camera::get_main(), HandleOf(enabled));
    enabled->SetEnabled(false);
    // The untagged camera is still enabled, yet it is not taken as a substitute.
    EXPECT_EQ(api::Camera::get_main(), nullptr);
    EXPECT_NE(untagged, nullptr);
}

TEST_F(CameraApiTest, AllCamerasAreTheScreenCamerasThenTheTextureCameras)
{
    // Made in the reverse of their depth order, so the expected list cannot come from the order of
    // creation. The texture camera has the lowest depth, 0, and still comes last.
    Camera* second = NewCamera("Second", 2.0f);
    Camera* first = NewCamera("First", 1.0f);
    Camera* offscreen = NewCamera("Texture");
    api::RenderTexture* target = NewTargetTexture();
    HandleOf(offscreen)->set_targetTexture(target);
    EXPECT_EQ(HandleOf(offscreen)->get_targetTexture(), target);
    EXPECT_EQ(HandleOf(first)->get_targetTexture(), nullptr);
    EXPECT_EQ(api::Camera::get_allCamerasCount(), 3);

    const std::vector<api::Camera*> expected = {HandleOf(first), HandleOf(second), HandleOf(offscreen)};
    ScriptingArrayOf<api::Camera*>* all = api::Camera::get_allCameras();
    ASSERT_EQ(all->length, 3u);
    EXPECT_EQ(std::vector<api::Camera*>(all->Elements(), all->Elements() + 3), expected);

    // Fills the array with a live handle, so that a null found in it later must have been written
    // by the call.
    auto newArray = [&](uint32_t length)
    {
        auto* array = static_cast<ScriptingArrayOf<api::Camera*>*>(
            ScriptingArrayNew(script_runtime::ClassOf<api::Camera>(), sizeof(ScriptingObject*), length));
        for (uint32_t i = 0; i < length; ++i)
            (*array)[i] = HandleOf(first);
        return array;
    };
    ScriptingArrayOf<api::Camera*>* longer = newArray(5);
    EXPECT_EQ(api::Camera::GetAllCameras(longer), 3);
    EXPECT_EQ(std::vector<api::Camera*>(longer->Elements(), longer->Elements() + 3), expected);
    // Three cameras in five places: the two places left over are cleared, and do not keep what the
    // array held before.
    EXPECT_EQ((*longer)[3], nullptr);
    EXPECT_EQ((*longer)[4], nullptr);

    EXPECT_EQ(RaisedBy([] { api::Camera::GetAllCameras(nullptr); }), "System.NullReferenceException: (null)");
    ScriptingArrayOf<api::Camera*>* shorter = newArray(2);
    EXPECT_EQ(
        RaisedBy([&] { api::Camera::GetAllCameras(shorter); }),
        "System.ArgumentException: Passed in array to fill with cameras is to small to hold the number of "
        "cameras. Use Camera.allCamerasCount to get the needed size.");
    EXPECT_EQ((*shorter)[0], HandleOf(first));

    // Without its texture the camera draws to the screen again, first by its depth of 0.
    HandleOf(offscreen)->set_targetTexture(nullptr);
    EXPECT_EQ(HandleOf(offscreen)->get_targetTexture(), nullptr);
    EXPECT_EQ(GetRenderCameraList()->GetOffscreenCameras().size(), 0u);
    EXPECT_EQ((*api::Camera::get_allCameras())[0], HandleOf(offscreen));
}

TEST_F(CameraApiTest, RaycastsGoThroughThePhysicsModulesOnTheCameraLayersOnly)
{
    Camera* camera = NewCamera("Main");
    api::Camera* handle = HandleOf(camera);
    GameObject* ignored = NewObject("Ignored", 2);
    GameObject* target = NewObject("Target", 8);
    // A direction of length 2, so that the unit direction the double receives further down shows
    // that the ray was normalised.
    const api::Ray ahead{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}};

    // Without physics modules nothing is hit.
    EXPECT_EQ(handle->RaycastTry(ahead, 10.0f, -1), nullptr);
    EXPECT_EQ(handle->RaycastTry2D(ahead, 10.0f, -1), nullptr);

    TestRaycast raycast;
    ScopedService<IRaycast> installedRaycast{&raycast};
    TestPhysics2D physics2D;
    ScopedService<IPhysics2D> installedPhysics2D{&physics2D};
    // Both doubles are offered the same two objects, on layers 2 and 8, and the mask handed to
    // them decides which one is hit.
    raycast.underPointer = physics2D.underPointer = {ignored, target};
    // Each case is rejected before the physics module is asked, as the cast count of 0 after the
    // loop shows. 1e-7 is just under the float epsilon of about 1.19e-7, and a direction of length
    // 1e-6 is too short to normalise.
    const struct
    {
        const char* name;
        api::Ray ray;
        float distance;
    } misses[] = {
        {"distance 0", ahead, 0.0f},
        {"distance below the float epsilon", ahead, 1e-7f},
        {"no direction", {{0.0f, 0.0f, 0.0f}, {0.0f, 1e-6f, 0.0f}}, 10.0f},
    };
    for (const auto& miss : misses)
    {
        EXPECT_EQ(handle->RaycastTry(miss.ray, miss.distance, -1), nullptr) << miss.name;
        EXPECT_EQ(handle->RaycastTry2D(miss.ray, miss.distance, -1), nullptr) << miss.name;
    }
    EXPECT_EQ(raycast.casts + physics2D.casts, 0);

    // The layer mask argument is not used: the culling and event masks without layer 2 are.
    camera->SetCullingMask(0xFF0F);
    // 0xFF0F and 0x0FFF share 0x0F0F; without layer 2, which is bit 0x4, that leaves 0x0F0B. Layer
    // 8 is bit 0x100 and is in it, so the target is hit even with 0 as the argument.
    camera->SetEventMask(0x0FFF);
    EXPECT_EQ(handle->RaycastTry(ahead, 10.0f, 0), HandleOf<api::GameObject>(target));
    EXPECT_EQ(raycast.lastMask, 0x0F0Bu);
    EXPECT_EQ(raycast.lastTriggerInteraction, 0);
    EXPECT_EQ(raycast.lastDistance, 10.0f);
    EXPECT_EQ(raycast.lastRay.direction, Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(handle->RaycastTry2D(ahead, 10.0f, 0), HandleOf<api::GameObject>(target));
    EXPECT_EQ(physics2D.lastMask, 0x0F0Bu);

    // The shared layers are now 0x000F, or 0x000B without layer 2. Bit 0x100 is gone, so the
    // target is missed although the argument of -1 names every layer.
    camera->SetEventMask(0x00FF);
    EXPECT_EQ(handle->RaycastTry(ahead, 10.0f, -1), nullptr);
    EXPECT_EQ(handle->RaycastTry2D(ahead, 10.0f, -1), nullptr);
}

TEST_F(CameraApiTest, TheFireMethodsCallTheirDelegatesInTheOrderTheyWereCombined)
{
    Camera* camera = NewCamera("Main");
    // Run before a delegate is assigned: without one the three methods raise nothing and call
    // nobody.
    for (auto fire :
         {&api::Camera::FireOnPreCull, &api::Camera::FireOnPreRender, &api::Camera::FireOnPostRender})
        EXPECT_EQ(RaisedBy([&] { fire(HandleOf(camera)); }), "");
    EXPECT_TRUE(g_CameraCalls.empty());

    api::Camera::onPreCull = Combined(1, 2);
    api::Camera::FireOnPreCull(HandleOf(camera));
    EXPECT_THAT(g_CameraCalls, ElementsAre("1 Main", "2 Main"));

    // A native function cannot take a camera.
    EXPECT_EQ(RaisedBy(
                  [] {
                      // The error comes when the delegate is made and not when it is called,
                      // because its signature takes a camera.
                      api::Delegate::FromNativeFunction(script_runtime::ClassOf<api::CameraCallback>(),
                                                        nullptr, nullptr);
                  }),
              "System.NotSupportedException: Cannot marshal type 'OxlenEngine.Camera'.");
}

// Nothing is fired by hand here: rendering the camera list has to raise the three events itself.
// The ids differ, so the shared list shows the order across the events.
TEST_F(CameraApiTest, TheEngineRaisesTheCameraEventsAsItCullsAndRenders)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    FakeShaderServices shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
    NewCamera("Main");
    api::Camera::onPreCull = Listener(1);
    api::Camera::onPreRender = Listener(2);
    api::Camera::onPostRender = Listener(3);
    GetRenderCameraList()->RenderCameras();
    EXPECT_THAT(g_CameraCalls, ElementsAre("1 Main", "2 Main", "3 Main"));
    // The device is a local of this test, so the global pointer to it must be cleared before it
    // goes out of scope.
    SetGfxDevice(nullptr);
}
