/*
 * Drives the screenshot capture against a recording device whose read-backs carry their own pass,
 * row and column, so that a pixel of the written PNG tells where it came from. A test requests a
 * picture, runs the capture by hand, then reads the file back or looks at the reports and device
 * calls. Files are written on a writer thread, which has to be finished before the file system
 * goes away. Five module hooks forward to one replaceable action, which lets a test look into a
 * capture between its passes. The sub-pixel camera shifts are checked alone and then through a
 * whole capture.
 */
#include "Texture2DTestFixture.h"

#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/entry/QuietShellBridge.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/textures/ScreenshotPicture.h"
#include "Runtime/textures/image/PixelImage.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"
#include "Runtime/textures/screenshots/SupersizedCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// The recording device whose read-backs fill the frame with the colour of the current pass: red is the pass
// counter the frame hooks advance, green the row, blue the column, alpha 255.
class PassFillingDevice : public RecordingGfxDevice
{
public:
    // The base call comes first because it records the call that Count looks for. The buffer is
    // then overwritten even when the device is set to fail, so a failing capture is recognised by
    // the returned flag alone and not by missing pixels. Rows and columns stay below 256 at the
    // 100 x 50 test screen, so each fits its byte without wrapping.
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* destination) override
    {
        RecordingGfxDevice::CaptureScreenshot(x, y, width, height, destination);
        for (int32_t row = 0; row < height; ++row)
            for (int32_t column = 0; column < width; ++column)
            {
                uint8_t* pixel = destination + (row * width + column) * 4;
                pixel[0] = static_cast<uint8_t>(pass);
                pixel[1] = static_cast<uint8_t>(row);
                pixel[2] = static_cast<uint8_t>(column);
                pixel[3] = 255;
            }
        return answers.screenshotCaptured;
    }

    // How many calls of the device started with the name.
    size_t Count(const std::string& name) const
    {
        // Matches by prefix, since a recorded call is the name followed by its arguments.
        // Searching backwards from position 0 can only match at the very start of the string.
        size_t count = 0;
        for (const std::string& call : calls)
            count += call.rfind(name, 0) == 0 ? 1 : 0;
        return count;
    }

    // Stays 0 unless a hook action raises it, so tests without hooks see red 0 in every pixel.
    int32_t pass = 0;
};

// What the frame hooks do, one action a slot; the slots are emptied afterwards.
std::function<void(int32_t)> g_HookAction;
// The hook table is filled with plain functions that are not told their slot, so each slot gets
// its own instantiation carrying the number. An empty action makes the hook do nothing.
template <int32_t Slot> void RunHook()
{
    if (g_HookAction)
        g_HookAction(Slot);
}

class OneDisplayShell : public QuietShellBridge
{
public:
    int32_t DisplayCount() override { return 1; }
};

class ScreenshotTest : public Texture2DTest
{
protected:
    // The file system has to exist before a capture can store its picture. The filling device
    // replaces the one the base fixture set up, and the screen size of 100 x 50 is what the
    // expected pixel positions and camera shifts below are worked out from.
    void SetUp() override
    {
        Texture2DTest::SetUp();
        CreateFileSystem();
        SetGfxDevice(&device);
        device.answers.screenshotCaptured = true;
        screen.Get().width = 100;
        screen.Get().height = 50;
        GetModuleHooks().Set(kHookCanvasSecondPass, &RunHook<kHookCanvasSecondPass>);
        GetModuleHooks().Set(kHookCanvasWillRender, &RunHook<kHookCanvasWillRender>);
        GetModuleHooks().Set(kHookCanvasWithCamera, &RunHook<kHookCanvasWithCamera>);
        GetModuleHooks().Set(kHookGUIRepaint, &RunHook<kHookGUIRepaint>);
        GetModuleHooks().Set(kHookCanvasFullScreen, &RunHook<kHookCanvasFullScreen>);
    }
    void TearDown() override
    {
        // The writer thread goes first: it may still be storing a picture through the file system
        // that is destroyed further down.
        StopScreenshotWriterThread();
        // Actions capture locals of the test body by reference, and those are gone by now.
        g_HookAction = nullptr;
        for (int32_t slot : {kHookCanvasSecondPass, kHookCanvasWillRender, kHookCanvasWithCamera,
                             kHookGUIRepaint, kHookCanvasFullScreen})
            GetModuleHooks().Set(slot, nullptr);
        DestroyFileSystem();
        Texture2DTest::TearDown();
    }
    void RegisterClasses() override
    {
        Texture2DTest::RegisterClasses();
        RegisterObjectModelClasses();
        RegisterCameraClass();
    }

    PassFillingDevice device;
    ScopedTestScreen screen;
    TemporaryFolder folder;
};
} // namespace

// A factor of 0, 1 or -1 takes the plain path: one read-back at screen size, with the request
// pending until the capture runs.
TEST_F(ScreenshotTest, FactorsBelowTwoReadTheScreenBackOnce)
{
    for (int32_t factor : {0, 1, -1})
    {
        SCOPED_TRACE(factor);
        // Adding 1 gives the files the numbers 1, 2 and 0, so no run can pass on the picture of an
        // earlier one.
        const std::string path = folder.Join("plain" + std::to_string(factor + 1) + ".png");
        device.calls.clear();
        RequestScreenshot(path.c_str(), factor);
        EXPECT_TRUE(IsScreenshotPending());
        CaptureScreenshotNow();
        EXPECT_FALSE(IsScreenshotPending());
        EXPECT_EQ(device.Count("CaptureScreenshot"), 1u);
        int32_t width = 0;
        int32_t height = 0;
        const std::vector<uint8_t> pixels = ReadScreenshotPicture(path, width, height);
        ASSERT_EQ(width, 100);
        ASSERT_EQ(height, 50);
        // Row 0 of the read-back is the bottom of the frame, the file's last row; alpha is dropped.
        EXPECT_THAT(std::vector<uint8_t>(pixels.end() - 8, pixels.end()),
                    ElementsAre(0, 0, 98, 255, 0, 0, 99, 255));
        // The file's first pixel comes from the top row of the frame, row 49 of 0 to 49, at column
        // 0.
        EXPECT_THAT(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), ElementsAre(0, 49, 0, 255));
    }
}

// Walks through the ways a capture can end without a picture: no request, a failed read-back, a
// failed write and a size that is too large.
TEST_F(ScreenshotTest, FailuresAreReportedAndTheRequestIsConsumed)
{
    // Without a pending request the capture must not touch the device.
    CaptureScreenshotNow();
    EXPECT_EQ(device.Count("CaptureScreenshot"), 0u);

    device.answers.screenshotCaptured = false;
    const std::string path = folder.Join("failed.png");
    {
        ReportCapture reports;
        RequestScreenshot(path.c_str(), 1);
        CaptureScreenshotNow();
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, "Failed to capture screen shot");
    }
    // A failed capture still uses up its request; otherwise the same failure would come back on
    // the next frame.
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_TRUE(PictureFiles::ReadFile(path).empty());

    device.answers.screenshotCaptured = true;
    ReportCapture reports;
    RequestScreenshot(folder.Join("no/such/folder/shot.png").c_str(), 1);
    CaptureScreenshotNow();
    // The write fails on the writer thread, so the thread has to end before the reports are
    // complete.
    StopScreenshotWriterThread();
    reports.Ignore("no/such/folder", "the file system's own report of the failed write");
    reports.ExpectTexts(testing::ElementsAre("Failed to store screen shot"));

    // A supersized picture beyond 2^31 bytes is not attempted.
    device.calls.clear();
    ReportCapture tooLarge;
    // 1000 times 100 x 50 is 100,000 x 50,000, or 5,000,000,000 pixels, which exceeds 2^31 even at
    // one byte each.
    RequestScreenshot(path.c_str(), 1000);
    CaptureScreenshotNow();
    ASSERT_TRUE(tooLarge.ExpectReportCount(1));
    EXPECT_EQ(tooLarge.Reports()[0].text, "Failed to capture screen shot");
    // The report text is the same as for a failed read-back; that the device was never asked is
    // what tells the two apart.
    EXPECT_EQ(device.Count("CaptureScreenshot"), 0u);
}

// Factor 2 renders 2 x 2 passes, each shifted by a part of a pixel, and weaves their read-backs
// into one picture of twice the width and height.
TEST_F(ScreenshotTest, ASupersizedCaptureInterleavesItsPasses)
{
    std::vector<int32_t> hooks;
    g_HookAction = [&](int32_t slot)
    {
        hooks.push_back(slot);
        // The full-screen canvas is the last hook of a pass and runs before the read-back, so the
        // first read-back already carries 1.
        if (slot == kHookCanvasFullScreen)
            ++device.pass;
    };
    const std::string path = folder.Join("supersized.png");
    RequestScreenshot(path.c_str(), 2);
    CaptureScreenshotNow();
    EXPECT_EQ(device.Count("CaptureScreenshot"), 4u);
    const std::vector<int32_t> frame = {kHookCanvasSecondPass, kHookCanvasWillRender, kHookCanvasWithCamera,
                                        kHookGUIRepaint, kHookCanvasFullScreen};
    // Five hooks in each of four passes. The size is asserted first because the next line reads
    // five elements.
    ASSERT_EQ(hooks.size(), 20u);
    EXPECT_EQ(std::vector<int32_t>(hooks.begin(), hooks.begin() + 5), frame);

    int32_t width = 0;
    int32_t height = 0;
    const std::vector<uint8_t> pixels = ReadScreenshotPicture(path, width, height);
    ASSERT_EQ(width, 200);
    ASSERT_EQ(height, 100);
    // Pass p (column k = p % 2, row j = p / 2; counted from 1 as the hooks ran first) holds the pixels
    // (x * 2 + k, y * 2 + j), the file's rows counted from the bottom.
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 200; ++x)
        {
            const uint8_t* pixel = &pixels[((99 - y) * 200 + x) * 4];
            // For x = 3, y = 2 this gives 0 * 2 + 1 + 1 = pass 2, and the pixel must be row 1,
            // column 1 of that pass, found in row 97 of the file.
            const int32_t pass = (y % 2) * 2 + x % 2 + 1;
            ASSERT_THAT(std::vector<uint8_t>(pixel, pixel + 3), ElementsAre(pass, y / 2, x / 2))
                << x << ", " << y;
        }
}

// While the passes run, textures with mips get a lower bias and the anisotropy limits go up;
// afterwards both must be back at the values set here.
TEST_F(ScreenshotTest, TexturesSampleSharperDuringASupersizedCapture)
{
    Texture2D* mipped = MakeTexture2D(16, 16, kTexFormatRGBA32, kTextureCreateMipMaps);
    Texture2D* plain = MakeTexture2D(16, 16, kTexFormatRGBA32);
    mipped->SetMipMapBias(0.25f);
    Texture::SetAnisoLimits(2, 9);
    std::vector<float> biases;
    std::vector<int32_t> anisoLimits;
    g_HookAction = [&](int32_t slot)
    {
        // Acting on one slot only gives one sample a pass.
        if (slot != kHookCanvasSecondPass)
            return;
        biases.insert(biases.end(), {mipped->GetMipMapBias(), plain->GetMipMapBias()});
        int32_t minimum = 0;
        int32_t maximum = 0;
        Texture::GetAnisoLimits(minimum, maximum);
        anisoLimits.insert(anisoLimits.end(), {minimum, maximum});
    };
    RequestScreenshot(folder.Join("sharp.png").c_str(), 4);
    CaptureScreenshotNow();
    // Factor 4 makes 16 passes with two values noted in each.
    ASSERT_EQ(biases.size(), 32u);
    // The bias set before is kept as the base: 0.25 lowered by 3 is -2.75. The texture without
    // mips is left at 0.
    EXPECT_THAT(std::vector<float>(biases.begin(), biases.begin() + 2), ElementsAre(-2.75f, 0.0f));
    EXPECT_THAT(std::vector<int32_t>(anisoLimits.begin(), anisoLimits.begin() + 2), ElementsAre(16, 16));
    EXPECT_EQ(mipped->GetMipMapBias(), 0.25f);
    EXPECT_EQ(plain->GetMipMapBias(), 0.0f);
    int32_t minimum = 0;
    int32_t maximum = 0;
    Texture::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 2);
    EXPECT_EQ(maximum, 9);
}

// Uses SupersizedCameras directly: Record remembers each camera, Jitter shifts it for one pass,
// Restore undoes it all.
TEST_F(ScreenshotTest, CamerasAreShiftedBySubPixelsAndRestored)
{
    Camera* orthographic = Produce<Camera>();
    orthographic->Reset();
    orthographic->SetOrthographic(true);
    orthographic->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.5f, 1.0f));
    Camera* perspective = Produce<Camera>();
    perspective->Reset();
    const Matrix4x4f orthographicProjection = orthographic->GetProjectionMatrix();
    const Matrix4x4f perspectiveProjection = perspective->GetProjectionMatrix();

    SupersizedCameras cameras;
    cameras.Record(*orthographic);
    cameras.Record(*perspective);
    // Pass (0, 1) of 2: half a pixel left and nothing up; the orthographic camera is 50 x 50 pixels, the
    // perspective one 100 x 50.
    orthographic->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.5f, 1.0f));
    cameras.Jitter(0, 1, 2);
    Matrix4x4f expected = orthographicProjection;
    // Clip space is 2 wide, so half of one of 50 pixels is 0.5 * 2 / 50 = 1/50. An orthographic
    // projection does not divide by depth, so the shift goes into the translation column.
    expected.Get(0, 3) += 1.0f / 50.0f;
    EXPECT_THAT(orthographic->GetProjectionMatrix().m_Data, ElementsAreArray(expected.m_Data));
    expected = perspectiveProjection;
    // Half of one of 100 pixels is 1/100. Here the term is multiplied by the view depth, which is
    // negative in front of the camera, and then divided by its opposite, so the sign is turned
    // round to move the image the same way.
    expected.Get(0, 2) -= 1.0f / 100.0f;
    EXPECT_THAT(perspective->GetProjectionMatrix().m_Data, ElementsAreArray(expected.m_Data));

    // The passes do not add up, a destroyed camera is skipped, and the restore brings the viewport and the
    // implicit projection back.
    cameras.Jitter(1, 1, 2);
    // The last column and row of a pass grid have no shift. Getting the untouched matrix shows
    // that each shift starts from the recorded projection, not from the previous pass.
    EXPECT_THAT(perspective->GetProjectionMatrix().m_Data, ElementsAreArray(perspectiveProjection.m_Data));
    orthographic->SetNormalizedViewportRect(Rectf(0.5f, 0.5f, 0.25f, 0.25f));
    // Destroyed between Record and the later calls, so both Jitter and Restore meet a recorded
    // camera that no longer exists.
    DestroyObjectByInstanceID(perspective->GetInstanceID());
    cameras.Jitter(0, 0, 2);
    cameras.Restore();
    EXPECT_EQ(orthographic->GetNormalizedViewportRect().width, 0.5f);
    EXPECT_EQ(orthographic->GetNormalizedViewportRect().x, 0.0f);
    EXPECT_THAT(orthographic->GetProjectionMatrix().m_Data, ElementsAreArray(orthographicProjection.m_Data));
    // A projection that had been left set explicitly would ignore the new size; the change proves
    // that the camera computes its own again.
    orthographic->SetOrthographicSize(10.0f);
    EXPECT_NE(orthographic->GetProjectionMatrix().Get(0, 0), orthographicProjection.Get(0, 0));
}

// The x term of the third projection column of each camera rendered.
std::vector<float> g_RenderedShifts;
// Registered as a plain function, which is why the shifts are gathered in a variable outside the
// test.
void NoteRenderedShift(Camera& camera)
{
    g_RenderedShifts.push_back(camera.GetProjectionMatrix().Get(0, 2));
}

TEST_F(ScreenshotTest, ASupersizedCaptureRendersTheListedCamerasInEveryPass)
{
    OneDisplayShell shell;
    ScopedService<ShellBridge> installedShell(&shell);
    // The list is created before the object is activated, so that the camera can enter it.
    CreateRenderCameraList();
    GameObject* gameObject = Produce<GameObject>();
    gameObject->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    Camera* camera = Produce<Camera>();
    gameObject->AddComponentInternal(camera);
    gameObject->Activate();
    g_RenderedShifts.clear();
    GetGlobalCallbacks().Register(kBeforeCameraRenderCallbacks, &NoteRenderedShift);

    RequestScreenshot(folder.Join("cameras.png").c_str(), 2);
    CaptureScreenshotNow();
    // The callback is taken out again so that it does not outlive this test's use of it.
    GetGlobalCallbacks().Unregister(kBeforeCameraRenderCallbacks, &NoteRenderedShift);
    // Column 0 of 2 moves half a pixel of the 100-pixel-wide camera left, column 1 not at all.
    EXPECT_THAT(g_RenderedShifts, ElementsAre(-0.01f, 0.0f, -0.01f, 0.0f));
    // The last pass has no shift anyway, but the matrix must also read as unshifted once the
    // capture is over.
    EXPECT_EQ(camera->GetProjectionMatrix().Get(0, 2), 0.0f);
    DestroyRenderCameraList();
}

// Two captures in a row must not lose or mix their files, although the first may still be in the
// writer's hands when the second begins.
TEST_F(ScreenshotTest, ANewCaptureWaitsForThePreviousWriter)
{
    const std::string first = folder.Join("first.png");
    const std::string second = folder.Join("second.png");
    RequestScreenshot(first.c_str(), 1);
    CaptureScreenshotNow();
    RequestScreenshot(second.c_str(), 1);
    CaptureScreenshotNow();
    // The second capture joined the first writer before starting its own: the first file is complete now.
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_FALSE(PictureFiles::ReadFile(first).empty());
    // No hook action raises the pass counter, so both frames hold the same pixels.
    EXPECT_EQ(ReadScreenshotPicture(first, width, height), ReadScreenshotPicture(second, width, height));
}
