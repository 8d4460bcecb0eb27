/*
 * Checks how a screen-space root canvas drives its own rect transform: its size, position,
 * rotation and scale come from the screen or from its camera. Setting the scale factor drives it
 * at once, and the module hooks do so again each time they are called. One hook refreshes the
 * layout from the screen, the other puts a camera canvas at its plane distance. The tests compare
 * exact floats nearly everywhere, so the expected values repeat the order and precision of the
 * calculation. World and nested canvases, and a canvas that holds its own camera, must be left
 * alone.
 */
#include "CanvasFixture.h"

#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/transform/TransformMath.h"
#include "Runtime/player/loop/ModuleHooks.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace
{
using CanvasRectTransformTest = CanvasTest;
using ::testing::ElementsAre;

std::vector<std::string> TransformChanges(const std::vector<std::string>& log)
{
    std::vector<std::string> changes;
    // Keeps the transform messages in their order and drops other recorded ones, so a test can
    // count transform changes alone.
    std::copy_if(log.begin(), log.end(), std::back_inserter(changes),
                 [](const std::string& entry)
                 { return entry.find("OnTransformChanged") != std::string::npos; });
    return changes;
}

// A camera-mode root canvas over the camera.
Canvas& CameraCanvas(GameObject& gameObject, const Camera& camera)
{
    // The fixture's Add needs its class name here because this is a free function.
    Canvas& canvas = CanvasTest::Add<Canvas>(gameObject);
    canvas.SetWorldCameraID(camera.GetInstanceID());
    canvas.SetRenderMode(RenderMode::Camera);
    return canvas;
}

TEST_F(CanvasRectTransformTest, AnOverlayRootFillsTheScreenAndSendsOneChangeForItsScaleAndRotation)
{
    GameObject& gameObject = NewObject("Root");
    Record(gameObject);
    Canvas& canvas = Add<Canvas>(gameObject);
    canvas.SetRenderMode(RenderMode::Overlay);
    RectTransform& transform = *canvas.GetRectTransform();
    // Gives the driven update a rotation to undo; without it the reset to identity further down
    // would prove nothing.
    transform.SetRotation(EulerToQuaternion(Vector3f(0.0f, 0.0f, 0.5f)));
    TakeLog();

    canvas.SetScaleFactor(2.0f);
    // The 800 x 600 screen divided by the factor 2 gives the size. The position is the middle of
    // the screen in undivided pixels, also 400 x 300, because the anchors are at the lower left
    // and the pivot is central.
    EXPECT_EQ(transform.GetSizeDelta(), Vector2f(400.0f, 300.0f));
    EXPECT_EQ(transform.GetAnchoredPosition(), Vector2f(400.0f, 300.0f));
    EXPECT_EQ(transform.GetAnchorMin(), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(transform.GetAnchorMax(), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(transform.GetPivot(), Vector2f(0.5f, 0.5f));
    EXPECT_EQ(transform.GetRotation(), Quaternionf::Identity());
    EXPECT_EQ(transform.GetLocalScale(), Vector3f(2.0f, 2.0f, 2.0f));
    // Rotation and scale both changed, but they must arrive as a single transform message.
    EXPECT_THAT(TransformChanges(TakeLog()), ElementsAre("Root OnTransformChanged a"));

    // The frame hook drives it again from the screen's new size; nothing changes the second time.
    screen.Get().width = 1024;
    GetModuleHooks().Call(kHookCanvasUpdate);
    // 1024 / 2 = 512; the height is still 600 / 2 = 300.
    EXPECT_EQ(transform.GetSizeDelta(), Vector2f(512.0f, 300.0f));
    TakeLog();
    GetModuleHooks().Call(kHookCanvasUpdate);
    EXPECT_THAT(TakeLog(), ElementsAre());
}

TEST_F(CanvasRectTransformTest, ACameraRootIsScaledToItsCamerasPixels)
{
    Camera& camera = NewCamera("Camera");
    GameObject& gameObject = NewObject("Root");
    Canvas& canvas = CameraCanvas(gameObject, camera);
    Transform& transform = *canvas.GetTransform();

    // Perspective, 60 degrees over 600 pixels at plane 100: the plane product in double precision.
    volatile float fieldOfView = 60.0f;
    const double product =
        2.0 * 100.0 * static_cast<double>(std::tan(fieldOfView * 0.5f / 360.0f * 2.0f * 3.1415927f));
    // 2 * 100 * tan(30 degrees) is about 115.47, and over 600 pixels about 0.1925 world units per
    // pixel.
    const float perspective = static_cast<float>(product / 600.0);
    EXPECT_EQ(transform.GetLocalScale(), Vector3f(perspective, perspective, perspective));
    EXPECT_EQ(canvas.GetRectTransform()->GetSizeDelta(), Vector2f(800.0f, 600.0f));

    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3.0f);
    canvas.SetScaleFactor(2.0f);
    // Twice the half height 3 spread over 600 pixels is 0.01 per pixel, times the scale factor 2
    // gives 0.02.
    const float orthographic = 2.0f * 3.0f / 600.0f * 2.0f;
    EXPECT_EQ(transform.GetLocalScale(), Vector3f(orthographic, orthographic, orthographic));

    // A pixel rectangle of no height counts one world unit per pixel.
    camera.SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 0.0f));
    canvas.SetScaleFactor(1.5f);
    EXPECT_EQ(transform.GetLocalScale(), Vector3f(1.5f, 1.5f, 1.5f));
}

TEST_F(CanvasRectTransformTest, ACameraCanvasStandsAtItsPlaneInFrontOfTheCamera)
{
    Camera& camera = NewCamera("Camera");
    Transform& cameraTransform = *camera.GetGameObject()->GetTransformComponent();
    const Quaternionf turned = EulerToQuaternion(Vector3f(0.0f, 0.5f, 0.0f));
    cameraTransform.SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    cameraTransform.SetRotation(turned);
    GameObject& gameObject = NewObject("Root");
    Record(gameObject);
    Canvas& canvas = CameraCanvas(gameObject, camera);
    canvas.SetPlaneDistance(10.0f);
    Transform& transform = *canvas.GetTransform();

    TakeLog();
    GetModuleHooks().Call(kHookCanvasSecondPass);
    // The rect transform takes the new position into its anchored position, moving it by its layout's
    // rounding (the "41" it sends within the canvas's one change).
    const Vector3f expected =
        Vector3f(1.0f, 2.0f, 3.0f) + RotateVectorByQuat(turned, Vector3f(0.0f, 0.0f, 10.0f));
    const Vector3f position = transform.GetPosition();
    // Only x needs a tolerance; y and z must come out exact.
    EXPECT_NEAR(position.x, expected.x, 1e-5f);
    EXPECT_EQ(position.y, expected.y);
    EXPECT_EQ(position.z, expected.z);
    EXPECT_EQ(transform.GetRotation(), turned);
    EXPECT_THAT(TransformChanges(TakeLog()),
                ElementsAre("Root OnTransformChanged 41", "Root OnTransformChanged 1"));
}

TEST_F(CanvasRectTransformTest, ACanvasAboveItsCameraIsNotMoved)
{
    GameObject& gameObject = NewObject("Root");
    gameObject.GetTransformComponent()->SetPosition(Vector3f(4.0f, 5.0f, 6.0f));
    GameObject& cameraObject = NewObject("Camera", &gameObject);
    Camera& camera = Add<Camera>(cameraObject);
    cameraObject.GetTransformComponent()->SetLocalPosition(Vector3f(0.0f, 0.0f, -10.0f));
    Canvas& canvas = CameraCanvas(gameObject, camera);
    EXPECT_EQ(canvas.GetRenderMode(), RenderMode::Camera);
    // The camera is a child of the canvas, so moving the canvas would carry the camera along and
    // it would never reach its plane. The result is zero and the position stays.
    EXPECT_EQ(canvas.AlignWithCamera(), 0u);
    EXPECT_EQ(canvas.GetTransform()->GetPosition(), Vector3f(4.0f, 5.0f, 6.0f));
}

TEST_F(CanvasRectTransformTest, OnlyScreenSpaceRootsDriveTheirRectTransform)
{
    Canvas& world = NewCanvas("World");
    Canvas& nested = NewCanvas("Nested", world.GetGameObject());
    world.UpdateBatches(true);
    // Even after a forced update, both keep the 100 x 100 size that they started with.
    for (Canvas* canvas : {&world, &nested})
        EXPECT_EQ(canvas->GetRectTransform()->GetSizeDelta(), Vector2f(100.0f, 100.0f));

    // A camera canvas whose camera is gone is an overlay canvas.
    Camera& camera = NewCamera("Camera");
    Canvas& cameraRoot = CameraCanvas(NewObject("Camera root"), camera);
    DestroyObjectImmediate(camera.GetGameObject(), false);
    EXPECT_EQ(cameraRoot.GetRenderMode(), RenderMode::Overlay);
    // Called directly and not through a hook: the canvas is now placed like an overlay, in the
    // middle of the 800 x 600 screen.
    cameraRoot.UpdateCanvasRectTransform(false);
    EXPECT_EQ(cameraRoot.GetRectTransform()->GetAnchoredPosition(), Vector2f(400.0f, 300.0f));
}
} // namespace
