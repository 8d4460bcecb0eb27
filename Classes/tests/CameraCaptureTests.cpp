/*
 * Checks how the camera controller picks a session preset and frame rate range, when it refuses to
 * start, and how a delivered frame reaches the game's texture. The first three tests need no
 * graphics, and pass the controller a null frame record. The last one builds an OpenGL ES context,
 * a shell double and a graphics device, then sends the same frame while the session is idle,
 * running and paused. Frames arrive through the main run loop, so it has to be turned after each
 * delivery. Authorization status, current context and graphics device are global, and are put back
 * at the end of the test that changes them.
 */
#include "Classes/Video/CameraCaptureController.h"

#include "Classes/Video/CameraFrames.h"
#include "Platform/EAGL/EAGLContext.h"
#include "Platform/Foundation/RunLoop.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/testsupport/RequireDisplay.h"
#include "support/VideoShellDouble.h"

#include <gtest/gtest.h>

namespace
{
const std::vector<std::string> kAllPresets = {AVCaptureSessionPreset352x288, AVCaptureSessionPreset640x480,
                                              AVCaptureSessionPreset1280x720,
                                              AVCaptureSessionPreset1920x1080};

// Builds a camera from the given presets and frame rate ranges. The device is handed straight to
// initCapture, so the tests do not depend on one being listed by the system.
std::shared_ptr<AVCaptureDevice> CaptureCamera(std::vector<std::string> presets,
                                               std::vector<AVFrameRateRange> ranges = {
                                                   MakeFrameRateRange(2, 30)})
{
    AVCaptureDevice::Description description;
    description.uniqueID = "test-camera";
    description.supportedPresets = std::move(presets);
    description.activeFormat = AVCaptureDeviceFormat{std::move(ranges)};
    return std::make_shared<AVCaptureDevice>(description);
}
} // namespace

// The nearest width wins: 800 is 160 from 640 and 480 from 1280, and 496 is 144 from both 352 and
// 640. A width beyond the list takes the largest preset on offer, and a camera without any of them
// gets the high preset.
TEST(CameraCapture, PresetClosestToTheWidthAmongThoseTheSessionTakes)
{
    const struct
    {
        int width;
        std::vector<std::string> presets;
        const char* chosen;
    } cases[] = {
        {800, kAllPresets, AVCaptureSessionPreset640x480},
        // Equally far from 352 and 640: the smaller stays.
        {496, kAllPresets, AVCaptureSessionPreset352x288},
        {5000,
         {AVCaptureSessionPreset352x288, AVCaptureSessionPreset640x480, AVCaptureSessionPreset1280x720},
         AVCaptureSessionPreset1280x720},
        {100, {AVCaptureSessionPreset1920x1080}, AVCaptureSessionPreset1920x1080},
        {640, {}, AVCaptureSessionPresetHigh},
    };
    for (const auto& c : cases)
    {
        CameraCaptureController controller(nullptr);
        ASSERT_TRUE(controller.initCapture(CaptureCamera(c.presets), c.width, 0, 30.0f));
        EXPECT_EQ(controller.captureSession()->SessionPreset(), c.chosen) << c.width;
        controller.stop();
    }
}

// A rate outside every range goes to the nearest edge: 59 is 1 from 60 but 29 from 30, so the
// second range wins. 45 is 15 from both, so the first one stays. 24 lies inside the first range,
// and 1 is just below it.
TEST(CameraCapture, FrameRateRangeClosestToTheRateFirstOneWinningTies)
{
    const struct
    {
        float rate;
        std::vector<AVFrameRateRange> ranges;
        int chosen;
    } cases[] = {
        {24, {MakeFrameRateRange(2, 30), MakeFrameRateRange(60, 60)}, 0},
        {45, {MakeFrameRateRange(2, 30), MakeFrameRateRange(60, 120)}, 0},
        {59, {MakeFrameRateRange(2, 30), MakeFrameRateRange(60, 120)}, 1},
        {1, {MakeFrameRateRange(2, 30), MakeFrameRateRange(60, 120)}, 0},
        {30, {}, -1},
    };
    for (const auto& c : cases)
    {
        CameraCaptureController controller(nullptr);
        std::shared_ptr<AVCaptureDevice> device = CaptureCamera(kAllPresets, c.ranges);
        ASSERT_TRUE(controller.initCapture(device, 640, 480, c.rate));
        // A chosen index of -1 marks the case where the camera offers no range at all.
        if (c.chosen < 0)
        {
            EXPECT_FALSE(controller.pickFrameRateRange(c.rate).has_value());
            // Without a range the output's minimum duration carries the rate.
            EXPECT_EQ(controller.captureOutput()->minFrameDuration.timescale, static_cast<int32_t>(c.rate));
        }
        else
        {
            const AVFrameRateRange& expected = c.ranges[c.chosen];
            // The times are compared by value, so equal durations with different timescales match.
            // The shortest duration belongs to the highest rate: for 2 to 30 it is 1/30 s, and the
            // longest is 1/2 s.
            EXPECT_EQ(CMTimeCompare(device->ActiveVideoMinFrameDuration(), expected.minFrameDuration), 0)
                << c.rate;
            EXPECT_EQ(CMTimeCompare(device->ActiveVideoMaxFrameDuration(), expected.maxFrameDuration), 0)
                << c.rate;
        }
        // Setting the durations needs the device's configuration lock, which must have been given
        // back by now.
        EXPECT_FALSE(device->IsLockedForConfiguration());
        controller.stop();
    }
}

// A null device and denied access both make initCapture answer false, and after the refusal no
// session is left behind.
TEST(CameraCapture, NoCameraOrRefusedAccessAnswersNo)
{
    EXPECT_TRUE(AVCaptureDevice::DevicesWithMediaType(AVMediaTypeVideo).empty());
    CameraCaptureController withoutDevice(nullptr);
    EXPECT_FALSE(withoutDevice.initCapture(nullptr, 640, 480, 30.0f));

    AVCaptureDevice::SetAuthorizationStatus(AVMediaTypeVideo, AVAuthorizationStatusDenied);
    CameraCaptureController refused(nullptr);
    EXPECT_FALSE(refused.initCapture(CaptureCamera(kAllPresets), 640, 480, 30.0f));
    EXPECT_EQ(refused.captureSession(), nullptr);
    // The status is shared by the whole process. Left denied, it would make initCapture fail in
    // tests that run later.
    AVCaptureDevice::SetAuthorizationStatus(AVMediaTypeVideo, AVAuthorizationStatusAuthorized);
}

// The frame's texture is filed in the OpenGL ES device's texture map on Mesa.
TEST(CameraCapture, AFrameUpdatesTheRecordAndTheDevicesTextureMap)
{
    std::unique_ptr<EAGLContext> context = EAGLContext::Create(3);
    OXLEN_REQUIRE_DISPLAY(context != nullptr);
    EAGLContext::SetCurrentContext(context.get());
    VideoShellDouble shell;
    shell.glesContext = context.get();
    ScopedService<ShellBridge> installedShell(&shell);
    // The device must exist before a frame arrives, because the frame's texture is filed in its
    // map.
    ASSERT_TRUE(CreatePlayerGfxDevice());
    // Clears work left on the shared main loop, so only this test's deliveries run when it is
    // turned.
    RunLoop::Main().Reset();

    CameraFrameRecord record;
    // Any unused id will do, but the same one is needed for the lookup and the unregistering
    // below.
    record.textureID = 77;
    CameraCaptureController controller(&record);
    ASSERT_TRUE(controller.initCapture(CaptureCamera(kAllPresets), 640, 480, 30.0f));
    EXPECT_TRUE(controller.captureOutput()->alwaysDiscardsLateVideoFrames);
    EXPECT_EQ(controller.captureOutput()->pixelFormat, kCVPixelFormatType_32BGRA);

    CVPixelBufferAttributes attributes;
    attributes.openGLESCompatible = true;
    CVPixelBuffer* pixels = nullptr;
    ASSERT_EQ(CVPixelBufferCreate(640, 480, kCVPixelFormatType_32BGRA, attributes, &pixels), 0);
    CMSampleBuffer* frame = new CMSampleBuffer(pixels, CMTimeMake(1, 30));
    pixels->Release();

    // Not running: nothing arrives.
    controller.captureSession()->DeliverFrame(frame);
    // The loop is turned even though nothing is expected. Without that, the zero could just mean
    // the delivery was still waiting.
    RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
    EXPECT_EQ(record.frameUpdated, 0);

    controller.start();
    controller.captureSession()->DeliverFrame(frame);
    RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
    EXPECT_EQ(record.frameUpdated, 1);
    EXPECT_NE(record.nativeTexture, 0u);
    EXPECT_EQ(controller.width(), 640u);
    EXPECT_EQ(controller.height(), 480u);
    // The device's map must give the same native texture under the record's id as the record
    // itself holds.
    EXPECT_EQ(static_cast<uint64_t>(GetRealGfxDevice().GetNativeTexturePointer(77)), record.nativeTexture);

    controller.pause();
    // Cleared by hand, since the earlier frame left it at 1 and a paused session would not change
    // it.
    record.frameUpdated = 0;
    controller.captureSession()->DeliverFrame(frame);
    RunLoop::Main().RunOnce(RunLoop::Clock::now() + std::chrono::milliseconds(50));
    EXPECT_EQ(record.frameUpdated, 0);

    // Stopping lets go of both the session and the device, so the controller holds neither
    // afterwards.
    controller.stop();
    EXPECT_EQ(controller.captureSession(), nullptr);
    EXPECT_EQ(controller.captureDevice(), nullptr);
    frame->Release();
    // The record's texture is the test's own: its release, as a texture's deletion would, ends the device's
    // record of it.
    GetRealGfxDevice().UnregisterNativeTexture(77);
    // The graphics device goes while its context is still current, and only then is the context
    // released.
    DestroyPlayerGfxDevice();
    EAGLContext::SetCurrentContext(nullptr);
}
