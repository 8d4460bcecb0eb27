/*
 * Checks the helpers for viewport rounding, pixel and full-screen projections, saved device
 * matrices, frustum planes and screen projection against values that can be worked out by hand. A
 * test sets what a recording device answers, calls a helper, then compares the logged calls or the
 * matrices handed over. Graphics capabilities are global state, so the fixture resets them around
 * each test, and a test that needs the half texel offset switches it on itself.
 */
#include "Runtime/foundation/math/MatrixInversion.h"
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/rendering/helpers/DeviceMatrixState.h"
#include "Runtime/rendering/helpers/FrustumPlanes.h"
#include "Runtime/rendering/helpers/OrthoMatrices.h"
#include "Runtime/rendering/helpers/RectRounding.h"
#include "Runtime/rendering/helpers/ScreenProjection.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
constexpr float kHelpersEpsilon = 1e-5f;

// A recording device that keeps the last projection and view it was given.
class MatrixKeepingDevice : public RecordingGfxDevice
{
public:
    void SetProjectionMatrix(const Matrix4x4f& matrix) override
    {
        // The base class still logs the call, which CallNames relies on; the copy kept afterwards
        // lets a test compare the matrix numerically.
        RecordingGfxDevice::SetProjectionMatrix(matrix);
        projection = matrix;
    }
    void SetViewMatrix(const Matrix4x4f& matrix) override
    {
        RecordingGfxDevice::SetViewMatrix(matrix);
        view = matrix;
    }

    // The names of the calls made, without their arguments.
    std::vector<std::string> CallNames() const
    {
        // A call is logged as its name, a space and its arguments, so "SetViewport -2 0 2 2"
        // becomes "SetViewport". Without a space, find returns npos and substr keeps the whole
        // string.
        std::vector<std::string> names;
        for (const std::string& call : calls)
            names.push_back(call.substr(0, call.find(' ')));
        return names;
    }

    Matrix4x4f projection = IdentityMatrix();
    Matrix4x4f view;
};

class RenderingHelpersTest : public ::testing::Test
{
protected:
    // Reset on both sides, so that a changed needsHalfTexelOffset neither leaks into the next test
    // nor is inherited from an earlier one.
    void SetUp() override { ResetGfxCaps(); }
    void TearDown() override { ResetGfxCaps(); }
};

TEST_F(RenderingHelpersTest, RoundingFloorsTheOriginAndTruncatesTheFarEdges)
{
    // The sizes come from the rounded edges, not from the rect's own size. With a half added
    // first, 20.6 gives 21 and the far edge 20.6 + 50.2 = 70.8 gives 71, so the height is 71 - 21
    // = 50. For x = -1.7 the origin floors to -2 while the far edge 0.3 gives 0, so the width is
    // 2.
    struct Case
    {
        Rectf rect;
        RectInt expected;
    } cases[] = {
        {{-0.5f, -0.5f, 1, 1}, {0, 0, 1, 1}},
        {{-1.7f, 0, 2, 2}, {-2, 0, 2, 2}},
        {{10.4f, 20.6f, 99.8f, 50.2f}, {10, 21, 100, 50}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const RectInt rounded = RoundRectToInt(c.rect);
        EXPECT_EQ(rounded.x, c.expected.x) << c.rect.x;
        EXPECT_EQ(rounded.y, c.expected.y) << c.rect.y;
        EXPECT_EQ(rounded.width, c.expected.width) << c.rect.x;
        EXPECT_EQ(rounded.height, c.expected.height) << c.rect.y;
    }
    RecordingGfxDevice device;
    SetViewportFromRect(device, Rectf(-1.7f, 0, 2, 2));
    EXPECT_THAT(device.calls, ElementsAre("SetViewport -2 0 2 2"));
}

TEST_F(RenderingHelpersTest, PixelProjectionsMapTheRectangleAndShiftByHalfATexelWhereNeeded)
{
    Matrix4x4f ortho;
    MakeOrthoFromRect(Rectf(10, 20, 100, 50), ortho);
    // The rect's opposite corners, (10, 20) and (110, 70), must land on opposite corners of clip
    // space.
    const Vector3f low = ortho.MultiplyPoint3(Vector3f(10, 20, 0));
    const Vector3f high = ortho.MultiplyPoint3(Vector3f(110, 70, 0));
    EXPECT_NEAR(low.x, -1.0f, kHelpersEpsilon);
    EXPECT_NEAR(low.y, -1.0f, kHelpersEpsilon);
    EXPECT_NEAR(high.x, 1.0f, kHelpersEpsilon);
    EXPECT_NEAR(high.y, 1.0f, kHelpersEpsilon);
    EXPECT_NEAR(ortho[10], -2.0f / 101.0f, kHelpersEpsilon);

    MatrixKeepingDevice device;
    Matrix4x4f unchanged = ortho;
    ApplyHalfTexelOffset(device, false, unchanged);
    EXPECT_EQ(unchanged[12], ortho[12]);

    GetGfxCaps().needsHalfTexelOffset = true;
    // ySign is 1 when exactly one of the two flags is set and -1 otherwise: a bound render texture
    // and flipY each reverse the y shift, and together they cancel out.
    struct Case
    {
        bool renderTextureBound;
        bool flipY;
        float ySign;
    } cases[] = {{false, false, -1}, {true, false, 1}, {false, true, 1}, {true, true, -1}};
    for (const Case& c : cases)
    {
        // The device's own address merely serves as a non-null pointer. No RenderTexture lives
        // there, so nothing may be read through it.
        device.activeRenderTextures[0] =
            c.renderTextureBound ? reinterpret_cast<RenderTexture*>(&device) : nullptr;
        Matrix4x4f shifted = ortho;
        ApplyHalfTexelOffset(device, c.flipY, shifted);
        // A pixel is ortho[0] = 2 / 100 = 0.02 wide in clip space, so x moves from -1.2 to -1.21.
        // In y a pixel is 2 / 50 = 0.04, so -1.8 becomes -1.78 for ySign -1 and -1.82 for ySign 1.
        EXPECT_NEAR(shifted[12], ortho[12] - 0.5f * ortho[0], kHelpersEpsilon);
        EXPECT_NEAR(shifted[13], ortho[13] - c.ySign * 0.5f * ortho[5], kHelpersEpsilon)
            << c.renderTextureBound << c.flipY;
    }
    // The last case left a texture bound; the set-up below is meant to run against the back
    // buffer.
    device.activeRenderTextures[0] = nullptr;

    device.calls.clear();
    SetupPixelProjection(Rectf(10, 20, 100, 50), device, true, false);
    EXPECT_THAT(device.CallNames(), ElementsAre("SetProjectionMatrix", "SetViewMatrix"));
    EXPECT_NEAR(device.projection[12], ortho[12] - 0.5f * ortho[0], kHelpersEpsilon);
    EXPECT_TRUE(CompareApproximately(device.view, RecordingGfxDevice::IdentityMatrix(), 0.0f));
}

TEST_F(RenderingHelpersTest, TheFullScreenOrthoMatrixCoversZeroToOne)
{
    MatrixKeepingDevice device;
    device.answers.viewport = {0, 0, 64, 32};
    LoadFullScreenOrthoMatrix(false, device, -1.0f, 100.0f);
    Matrix4x4f expected;
    expected.SetOrthographic(0, 1, 0, 1, -1, 100);
    EXPECT_TRUE(CompareApproximately(device.projection, expected, kHelpersEpsilon));
    EXPECT_THAT(device.CallNames(), ElementsAre("SetProjectionMatrix", "SetViewMatrix"));

    // Half a pixel of the viewport, downwards on the back buffer; none when asked for none.
    GetGfxCaps().needsHalfTexelOffset = true;
    LoadFullScreenOrthoMatrix(false, device, -1.0f, 100.0f);
    // Half a pixel is 0.5 / 64 = 0.0078125 across and 0.5 / 32 = 0.015625 up, since the volume is
    // one unit wide and high.
    expected.SetOrthographic(0.5f / 64, 1 + 0.5f / 64, -0.5f / 32, 1 - 0.5f / 32, -1, 100);
    EXPECT_TRUE(CompareApproximately(device.projection, expected, kHelpersEpsilon));
    // The capability is still on here, so the plain 0 to 1 volume is due to the first argument
    // alone.
    LoadFullScreenOrthoMatrix(true, device, -1.0f, 100.0f);
    expected.SetOrthographic(0, 1, 0, 1, -1, 100);
    EXPECT_TRUE(CompareApproximately(device.projection, expected, kHelpersEpsilon));
}

TEST_F(RenderingHelpersTest, MatrixStatesRestoreProjectionThenViewThenWorldThenTheClipPlanes)
{
    MatrixKeepingDevice device;
    // Each matrix gets its own axis and amount, so that a mix-up between projection and view shows
    // in the elements compared below.
    device.answers.projectionMatrix.SetTranslation(Vector3f(1, 0, 0));
    device.answers.viewMatrix.SetTranslation(Vector3f(0, 2, 0));
    device.answers.worldMatrix.SetTranslation(Vector3f(0, 0, 3));
    {
        DeviceMatrixState saved(device);
        // Clearing inside the scope drops what the constructor logged; what remains comes from the
        // destructor. The two Get calls at the end of the list belong to the clip planes, which
        // are worked out from the matrices just restored.
        device.calls.clear();
    }
    EXPECT_THAT(device.CallNames(), ElementsAre("SetProjectionMatrix", "SetViewMatrix", "SetWorldMatrix",
                                                "GetDeviceProjectionMatrix", "GetViewMatrix"));
    EXPECT_EQ(device.projection[12], 1.0f);
    EXPECT_EQ(device.view[13], 2.0f);

    {
        DeviceViewProjectionState saved(device);
        device.calls.clear();
    }
    EXPECT_THAT(device.CallNames(), ElementsAre("SetProjectionMatrix", "SetViewMatrix",
                                                "GetDeviceProjectionMatrix", "GetViewMatrix"));
}

TEST_F(RenderingHelpersTest, FrustumPlanesOfAnOrthographicVolumeAndTheClipPlaneVectors)
{
    Matrix4x4f ortho;
    ortho.SetOrthographic(-2, 2, -1, 1, 0.5f, 10);
    Plane planes[kFrustumPlaneCount];
    ExtractFrustumPlanes(ortho, planes);
    // A point is inside when normal . p + distance is not negative. The near plane (0, 0, -1,
    // -0.5) thus means z <= -0.5, as the camera looks down -z. The normals have unit length: the
    // raw left plane 0.5x + 1 becomes x + 2.
    const Vector4f expected[] = {{1, 0, 0, 2},  {-1, 0, 0, 2},     {0, 1, 0, 1},
                                 {0, -1, 0, 1}, {0, 0, -1, -0.5f}, {0, 0, 1, 10}};
    for (int index = 0; index < kFrustumPlaneCount; ++index)
    {
        EXPECT_NEAR(planes[index].normal.x, expected[index].x, kHelpersEpsilon) << index;
        EXPECT_NEAR(planes[index].normal.y, expected[index].y, kHelpersEpsilon) << index;
        EXPECT_NEAR(planes[index].normal.z, expected[index].z, kHelpersEpsilon) << index;
        EXPECT_NEAR(planes[index].distance, expected[index].w, kHelpersEpsilon) << index;
    }

    RecordingGfxDevice device;
    device.answers.deviceProjectionMatrix = ortho;
    // View z is world z - 1, so in world space the near plane -(z - 1) - 0.5 has the distance 0.5
    // and the far plane (z - 1) + 10 has the distance 9.
    device.answers.viewMatrix.SetTranslation(Vector3f(0, 0, -1));
    UpdateCameraWorldClipPlanes(device);
    BuildBuiltinValueNameTables();
    for (int index = 0; index < kFrustumPlaneCount; ++index)
    {
        int32_t vector = -1;
        ASSERT_TRUE(
            LookupBuiltinVectorName(("oxlen_CameraWorldClipPlanes" + std::to_string(index)).c_str(), vector));
        // The view moves the world 1 along -z: the near and far planes move with it.
        const float shift = index == kFrustumPlaneNear ? 1.0f : (index == kFrustumPlaneFar ? -1.0f : 0.0f);
        EXPECT_NEAR(device.builtinValues.vectors[vector].z, expected[index].z, kHelpersEpsilon) << index;
        EXPECT_NEAR(device.builtinValues.vectors[vector].w, expected[index].w + shift, kHelpersEpsilon)
            << index;
    }
    FreeBuiltinValueNameTables();
}

TEST_F(RenderingHelpersTest, ProjectionToAndFromTheScreenFailsInTheCameraPlane)
{
    Matrix4x4f cameraToWorld;
    cameraToWorld.SetIdentity();
    Matrix4x4f perspective;
    perspective.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
    const RectInt viewport{10, 20, 200, 100};
    // Starting from ones makes it visible that a failed call resets the output.
    Vector3f out(1, 1, 1);
    EXPECT_FALSE(ProjectPointToScreen(Vector3f(5, 5, 0), cameraToWorld, perspective, viewport, out));
    EXPECT_EQ(out, Vector3f());
    // A point on the view axis lands in the viewport's middle, 10 + 200 / 2 = 110 and 20 + 100 / 2
    // = 70; z is the distance ahead of the camera.
    ASSERT_TRUE(ProjectPointToScreen(Vector3f(0, 0, -10), cameraToWorld, perspective, viewport, out));
    EXPECT_NEAR(out.x, 110.0f, 1e-4f);
    EXPECT_NEAR(out.y, 70.0f, 1e-4f);
    EXPECT_NEAR(out.z, 10.0f, 1e-4f);

    // A clip-to-world matrix that takes clip depth 0.95 into the camera plane.
    Matrix4x4f ortho;
    // With near -39 and far 1, clip depth is 0.95 - z / 20, so depth 0.95 leads back to z = 0. A
    // point there gives no direction that could be stretched to the wanted distance of 5.
    ortho.SetOrthographic(-1, 1, -1, 1, -39, 1);
    Matrix4x4f clipToWorld;
    ASSERT_TRUE(InvertMatrixGeneral(ortho, clipToWorld));
    out = Vector3f(1, 1, 1);
    EXPECT_FALSE(UnprojectScreenPoint(Vector3f(50, 50, 5), cameraToWorld, clipToWorld, viewport, out));
    EXPECT_EQ(out, Vector3f());
    Matrix4x4f flat;
    // A matrix of zeros yields w = 0 for any point, which leaves nothing to divide by.
    std::fill(std::begin(flat.m_Data), std::end(flat.m_Data), 0.0f);
    EXPECT_FALSE(UnprojectScreenPoint(Vector3f(50, 50, 5), cameraToWorld, flat, viewport, out));
}
} // namespace
