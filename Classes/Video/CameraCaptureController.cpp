/*
 * Runs a capture session and hands each sample buffer to the engine as a texture. initCapture
 * builds the input, output and session and must succeed before start or pause, which use the
 * session directly. The output then calls back with each buffer, which goes through the sampler to
 * CameraCaptureFrameArrived together with the user data. stop drops the device and session, so
 * streaming again takes a new initCapture.
 */
#include "Classes/Video/CameraCaptureController.h"

#include "Classes/Video/CameraFrames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/platform_ios/DeviceFactsText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace
{
struct CapturePreset
{
    int width;
    const char* name;
};

// The presets in the order they are tried, with the width each stands for.
const CapturePreset* CapturePresets()
{
    static const CapturePreset presets[] = {
        {352, AVCaptureSessionPreset352x288},
        {640, AVCaptureSessionPreset640x480},
        {1280, AVCaptureSessionPreset1280x720},
        {1920, AVCaptureSessionPreset1920x1080},
    };
    return presets;
}
// Bounds the loop in pickPresetFromWidth, so it must change together with the table above.
constexpr int kCapturePresetCount = 4;
} // namespace

CameraCaptureController::~CameraCaptureController()
{
    VideoSamplingStop(&_cmVideoSampling);
}

bool CameraCaptureController::initCapture(std::shared_ptr<AVCaptureDevice> device, int width, int height,
                                          float fps)
{
    // Only a refusal ends setup here; other authorization states carry on.
    if (GetMediaAuthorization(kMediaTypeVideo) == 2)
        return false;
    _captureDevice = std::move(device);
    _captureInput = AVCaptureDeviceInput::DeviceInputWithDevice(_captureDevice);
    _captureOutput = std::make_shared<AVCaptureVideoDataOutput>();
    if (!_captureOutput || !_captureInput)
        return false;
    _captureOutput->alwaysDiscardsLateVideoFrames = true;
    // AVFoundation requires this lock for changing frame durations. If it is not obtained, the
    // rates stay as they are and setup continues.
    if (_captureDevice->LockForConfiguration())
    {
        if (std::optional<AVFrameRateRange> range = pickFrameRateRange(fps))
        {
            if (_captureDevice->RespondsToFrameDurations())
            {
                // Both limits come from the chosen range, not from fps: asking for 15 in a 2-30
                // range lets the device run anywhere from 2 to 30.
                _captureDevice->SetActiveVideoMinFrameDuration(range->minFrameDuration);
                _captureDevice->SetActiveVideoMaxFrameDuration(range->maxFrameDuration);
            }
        }
        else
            _captureOutput->minFrameDuration = CMTimeMake(1, static_cast<int32_t>(fps));
        _captureDevice->UnlockForConfiguration();
    }
    _captureOutput->SetSampleBufferDelegate(this);
    _captureOutput->pixelFormat = kCVPixelFormatType_32BGRA;

    _captureSession = std::make_shared<AVCaptureSession>();
    _captureSession->AddInput(_captureInput);
    _captureSession->AddOutput(_captureOutput);
    // Follows AddInput because the presets a session accepts depend on its input device.
    _captureSession->SetSessionPreset(pickPresetFromWidth(width, height));

    VideoSamplingStart(&_cmVideoSampling);
    // The size stays 0 until the first buffer arrives and VideoSamplingTakeFrame writes it.
    _width = _height = 0;
    return true;
}

void CameraCaptureController::CaptureOutputDidOutputSampleBuffer(AVCaptureVideoDataOutput&,
                                                                 CMSampleBuffer* buffer)
{
    const intptr_t handle = VideoSamplingTakeFrame(&_cmVideoSampling, buffer, &_width, &_height);
    CameraCaptureFrameArrived(handle, _userData);
}

void CameraCaptureController::start()
{
    _captureSession->StartRunning();
}

void CameraCaptureController::pause()
{
    _captureSession->StopRunning();
}

void CameraCaptureController::stop()
{
    // An initCapture that returned early leaves no session but may have set the other members, so
    // their resets stand outside this check.
    if (_captureSession)
    {
        _captureSession->StopRunning();
        _captureSession->RemoveInput(_captureInput);
        _captureSession->RemoveOutput(_captureOutput);
    }
    _captureDevice.reset();
    _captureInput.reset();
    _captureOutput.reset();
    _captureSession.reset();
    VideoSamplingStop(&_cmVideoSampling);
}

std::string CameraCaptureController::pickPresetFromWidth(int width, int)
{
    // Far from real widths, so the first preset the session accepts is taken: for 640 the starting
    // distance is 10640.
    int bestWidth = -10000;
    const char* chosen = nullptr;
    for (int index = 0; index < kCapturePresetCount; ++index)
    {
        const CapturePreset& preset = CapturePresets()[index];
        // Ties keep the earlier preset: 960 is 320 away from both 640 and 1280, so an accepted 640
        // stays.
        if (std::abs(width - preset.width) >= std::abs(width - bestWidth))
            continue;
        if (_captureSession->CanSetSessionPreset(preset.name))
        {
            chosen = preset.name;
            bestWidth = preset.width;
        }
    }
    if (chosen == nullptr)
    {
        ErrorString("Cannot pick capture preset");
        return AVCaptureSessionPresetHigh;
    }
    return chosen;
}

std::optional<AVFrameRateRange> CameraCaptureController::pickFrameRateRange(float fps)
{
    // An empty result sends initCapture to the output's minFrameDuration instead.
    if (!_captureDevice->RespondsToActiveFormat())
        return std::nullopt;
    const AVCaptureDeviceFormat* format = _captureDevice->ActiveFormat();
    double bestDistance = std::numeric_limits<double>::infinity();
    std::optional<AVFrameRateRange> best;
    for (const AVFrameRateRange& range : format->videoSupportedFrameRateRanges)
    {
        const double rate = fps;
        // Clamps the rate into the range, so distance 0 means the range contains it. For 60, a
        // 2-30 range gives 30 and a 2-60 range gives 0; among equals the first wins.
        const double clamped = rate > range.maxFrameRate   ? range.maxFrameRate
                               : rate > range.minFrameRate ? rate
                                                           : range.minFrameRate;
        const double distance = std::fabs(rate - clamped);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = range;
        }
    }
    if (!best)
        ErrorString("Cannot pick frame rate range");
    return best;
}
