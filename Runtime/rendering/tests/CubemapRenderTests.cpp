/*
 * Renders a camera into cube targets through RenderToCubemap and checks what it borrows, what each
 * face sees and what it puts back. The fixture makes the recording device the global one and
 * registers the targets with the texture double. A script callback on OnPreRender samples the
 * camera in the middle of a face, since its state is restored by the time the call returns. Target
 * errors are read from captured reports, and the call logs show how far a render got.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/tests/CameraWorld.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first two IDs appear as plain digits in the expected call texts, as in "ReadFace 9 0 16" and
// "SetActive 10 0 1", so changing one means changing those strings too.
constexpr int32_t kCubemapID = 9;
constexpr int32_t kCubeRenderTextureID = 10;
constexpr int32_t kFlatRenderTextureID = 11;

// A camera of the camera world rendering into the texture double's cube targets on the recording device,
// which offers cube render textures.
class CubemapRenderTest : public ::testing::Test, protected CameraFrameDoubles
{
protected:
    void SetUp() override
    {
        ResetGfxCaps();
        GetGfxCaps().hasRenderTextures = true;
        GetGfxCaps().hasRenderToCubemap = true;
        SetGfxDevice(&device);
        // After the kind come the readable flag, the format, the dimension and the size. The tests
        // rely on 5 being an accepted cubemap format, and on dimension 4 marking a cube render
        // texture where 2 marks a flat one.
        textures.cubeTargets[kCubemapID] = {CubeTargetFacts::kCubemapTexture, true, 5, 0, 16};
        textures.cubeTargets[kCubeRenderTextureID] = {CubeTargetFacts::kRenderTexture, false, 2, 4, 32};
        textures.cubeTargets[kFlatRenderTextureID] = {CubeTargetFacts::kRenderTexture, false, 0, 2, 32};
    }
    void TearDown() override
    {
        // The global pointer refers to a member of this fixture, so it is cleared here, before the
        // members are destroyed.
        SetGfxDevice(nullptr);
        ResetGfxCaps();
    }
    long Count(const std::vector<std::string>& calls, const std::string& prefix) const
    {
        return std::count_if(calls.begin(), calls.end(),
                             [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }

    // Declared before the device and therefore destroyed after it; TearDown has already detached
    // the device by the time the cameras go.
    CameraWorld world;
    RecordingGfxDevice device;
};

TEST_F(CubemapRenderTest, MaskZeroBorrowsAndRestoresTheCameraAndAnswersTrue)
{
    Camera& camera = CameraWorld::NewCamera("A");
    // Values a cube face would not use, so that a missing restore is noticed: faces render with a
    // field of view of 90.
    camera.SetFieldOfView(45.0f);
    camera.SetAspect(1.5f);
    EXPECT_TRUE(camera.RenderToCubemap(kCubemapID, 0, nullptr, nullptr));
    EXPECT_THAT(textures.calls, ElementsAre("GetTemporary 100 depth 2 format 0 aa 1", "SetActive 0 0 -1",
                                            "ReleaseTemporary 100", "ApplySRGB 9"))
        << "the device state restored";
    EXPECT_THAT(CameraScript::Log(), IsEmpty());
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 45.0f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.5f);
    // The aspect was set by hand, so it has to come back as an explicit value and not as one
    // derived from the target.
    EXPECT_FALSE(camera.IsAspectImplicit());
    EXPECT_EQ(camera.GetTargetTextureID(), 0);
    EXPECT_EQ(Count(device.calls, "SetUserBackfaceMode 1"), 1);
    EXPECT_EQ(device.calls.back(), "EndFrame") << "the frame begun for the render ends with it";
}

TEST_F(CubemapRenderTest, EachFaceOfTheMaskRendersForwardWithAFieldOfView90AndIsReadBackOrCopied)
{
    // With deferred support on, path 3 really takes effect. The ASSERT before the render confirms
    // it, so the path 1 seen in the faces comes from the cubemap render and not from a fallback.
    GetGfxCaps().hasDeferred = true;
    textures.renderTexturesEnabled = true;
    Camera& camera = CameraWorld::NewCamera("A", 0.0f, Vector3f(1.0f, 2.0f, 3.0f));
    camera.SetRenderingPath(3);
    std::vector<int32_t> paths;
    std::vector<float> fields;
    std::vector<int32_t> targets;
    std::vector<Vector3f> views;
    // Runs once per rendered face, while the borrowed state is in place. It captures the local
    // vectors by reference and stays attached for the second render below.
    CameraWorld::ScriptOf(camera).onMessage = [&](const std::string& message)
    {
        if (message != "OnPreRender")
            return;
        paths.push_back(camera.GetRenderingPath());
        targets.push_back(camera.GetTargetTextureID());
        fields.push_back(camera.GetFieldOfView());
        // The view direction in world space: minus the third row of the world-to-camera matrix.
        const Matrix4x4f& view = camera.GetWorldToCameraMatrix();
        views.push_back(Vector3f(-view.Get(2, 0), -view.Get(2, 1), -view.Get(2, 2)));
    };
    ASSERT_EQ(camera.GetRenderingPath(), 3);
    // Bits 0, 2 and 5 select +x, +y and -z, rendered in ascending order; the three view directions
    // further down follow from that.
    EXPECT_TRUE(camera.RenderToCubemap(kCubemapID, 0b100101, nullptr, nullptr));
    EXPECT_THAT(paths, ElementsAre(1, 1, 1));
    EXPECT_THAT(fields, ElementsAre(90.0f, 90.0f, 90.0f));
    EXPECT_THAT(targets, ElementsAre(100, 100, 100)) << "the temporary borrowed as the target";
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0], Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(views[1], Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(views[2], Vector3f(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(camera.GetRenderingPathSetting(), 3) << "the deferred camera keeps its path";
    // The last face looked along -z, which makes this element 1. The unrotated camera looks along
    // +z, which makes it -1, so the value tells a reset view from a leftover one.
    EXPECT_EQ(camera.GetWorldToCameraMatrix().Get(2, 2), -1.0f) << "the transform's view again";
    std::vector<std::string> reads;
    for (const std::string& call : textures.calls)
        if (call.rfind("ReadFace", 0) == 0)
            reads.push_back(call);
    EXPECT_THAT(reads, ElementsAre("ReadFace 9 0 16", "ReadFace 9 2 16", "ReadFace 9 5 16"));

    textures.calls.clear();
    // This render also appends to the vectors, so the checks on their contents have to stay above
    // it. A render texture target is filled by a copy on the device, without ReadFace or
    // ApplySRGB.
    EXPECT_TRUE(camera.RenderToCubemap(kCubeRenderTextureID, 0b10, nullptr, nullptr));
    EXPECT_EQ(textures.calls.front(), "GetTemporary 101 depth 2 format 2 aa 1")
        << "the render texture's own format";
    EXPECT_EQ(Count(textures.calls, "SetActive 10 0 1"), 1) << "face 1 bound for the copy";
    EXPECT_EQ(Count(textures.calls, "ApplySRGB"), 0);
}

TEST_F(CubemapRenderTest, AnExplicitProjectionIsKeptForTheFaces)
{
    Camera& camera = CameraWorld::NewCamera("A");
    Matrix4x4f projection;
    // Neither the angle of 30 nor the aspect of 2 fits a cube face, so a projection rebuilt for
    // the face would differ from this one.
    projection.SetPerspective(30.0f, 2.0f, 0.5f, 50.0f);
    camera.SetProjectionMatrix(projection);
    std::vector<Matrix4x4f> seen;
    CameraWorld::ScriptOf(camera).onMessage = [&](const std::string& message)
    {
        if (message == "OnPreRender")
            seen.push_back(camera.GetProjectionMatrix());
    };
    EXPECT_TRUE(camera.RenderToCubemap(kCubemapID, 1, nullptr, nullptr));
    ASSERT_EQ(seen.size(), 1u);
    for (int32_t index = 0; index < 16; ++index)
        EXPECT_EQ(seen[0][index], projection[index]) << index;
}

TEST_F(CubemapRenderTest, UnusableTargetsFailBeforeRenderingWithTheirMessages)
{
    Camera& camera = CameraWorld::NewCamera("A");
    // Each of these differs from the good target 9 in one field: 12 is not readable, 13 has format
    // 4 instead of 5. ID 77 in the table is never registered.
    textures.cubeTargets[12] = {CubeTargetFacts::kCubemapTexture, false, 5, 0, 16};
    textures.cubeTargets[13] = {CubeTargetFacts::kCubemapTexture, true, 4, 0, 16};
    const struct
    {
        int32_t target;
        const char* message;
        // Whether the report names the camera as its object; if not, the instance ID must be 0.
        bool cameraContext;
    } cases[] = {
        {12, "Unable to render to cubemap, make sure it's marked as'Readable'", false},
        {13, "Unsupported cubemap format - needs to be ARGB32 or RGB24", true},
        {kFlatRenderTextureID, "Render texture must be a cubemap", true},
        {77, "A valid Cubemap texture or render texture must be provided", true},
    };
    for (const auto& testCase : cases)
    {
        // A new capture per case, so the count of 1 covers this case's report alone.
        ReportCapture reports;
        EXPECT_FALSE(camera.RenderToCubemap(testCase.target, 0x3F, nullptr, nullptr));
        ASSERT_TRUE(reports.ExpectReportCount(1)) << testCase.message;
        EXPECT_EQ(reports.Reports()[0].text, testCase.message);
        EXPECT_EQ(reports.Reports()[0].instanceID, testCase.cameraContext ? camera.GetInstanceID() : 0);
    }
    EXPECT_THAT(textures.calls, IsEmpty());
    EXPECT_THAT(CameraScript::Log(), IsEmpty());

    GetGfxCaps().hasRenderToCubemap = false;
    ReportCapture reports;
    EXPECT_FALSE(camera.RenderToCubemap(kCubemapID, 0x3F, nullptr, nullptr));
    // The capability is switched back on before the second call, so that failure can come only
    // from the device's invalid state.
    device.answers.validState = false;
    GetGfxCaps().hasRenderToCubemap = true;
    EXPECT_FALSE(camera.RenderToCubemap(kCubemapID, 0x3F, nullptr, nullptr));
    EXPECT_TRUE(reports.ExpectNoReports()) << "no cube render textures and a lost device fail silently";
    EXPECT_THAT(textures.calls, IsEmpty());
}
} // namespace
