/*
 * Answers capture questions on a platform without a camera: the device list is empty,
 * authorization comes from two process-wide values that SetAuthorizationStatus changes, and a
 * device's abilities come from its description. Frames enter a session through DeliverFrame, which
 * checks the session's state once on arrival and again on the main run loop before the delegate is
 * called.
 */
#include "Platform/AVFoundation/AVCapture.h"

#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <atomic>
#include <cmath>

const char* const AVCaptureSessionPreset352x288 = "AVCaptureSessionPreset352x288";
const char* const AVCaptureSessionPreset640x480 = "AVCaptureSessionPreset640x480";
const char* const AVCaptureSessionPreset1280x720 = "AVCaptureSessionPreset1280x720";
const char* const AVCaptureSessionPreset1920x1080 = "AVCaptureSessionPreset1920x1080";
const char* const AVCaptureSessionPresetHigh = "AVCaptureSessionPresetHigh";

namespace
{
// Atomic, so one thread may read a status while another sets it.
std::atomic<AVAuthorizationStatus> s_VideoAuthorization{AVAuthorizationStatusAuthorized};
std::atomic<AVAuthorizationStatus> s_AudioAuthorization{AVAuthorizationStatusAuthorized};

// 30 frames a second gives llround(33333.33) = 33333 millionths of a second. A rate of zero or
// less gives a default CMTime, which avoids the division by zero.
CMTime DurationOfRate(double rate)
{
    // Durations at a fine timescale, so that fractional rates keep their value.
    return rate > 0.0 ? CMTimeMake(static_cast<int64_t>(std::llround(1000000.0 / rate)), 1000000) : CMTime{};
}
} // namespace

AVFrameRateRange MakeFrameRateRange(double minFrameRate, double maxFrameRate)
{
    // The rates cross over here: the shortest duration comes from the highest rate and the longest
    // from the lowest.
    return AVFrameRateRange{minFrameRate, maxFrameRate, DurationOfRate(maxFrameRate),
                            DurationOfRate(minFrameRate)};
}

std::vector<std::shared_ptr<AVCaptureDevice>> AVCaptureDevice::DevicesWithMediaType(AVMediaType)
{
    return {};
}

AVAuthorizationStatus AVCaptureDevice::AuthorizationStatusForMediaType(AVMediaType mediaType)
{
    if (mediaType == AVMediaTypeVideo)
        return s_VideoAuthorization;
    if (mediaType == AVMediaTypeAudio)
        return s_AudioAuthorization;
    // Media types other than video and audio have no stored status and count as denied.
    return AVAuthorizationStatusDenied;
}

void AVCaptureDevice::SetAuthorizationStatus(AVMediaType mediaType, AVAuthorizationStatus status)
{
    if (mediaType == AVMediaTypeVideo)
        s_VideoAuthorization = status;
    else if (mediaType == AVMediaTypeAudio)
        s_AudioAuthorization = status;
}

bool AVCaptureDevice::SupportsPreset(const std::string& preset) const
{
    const auto& presets = m_Description.supportedPresets;
    return std::find(presets.begin(), presets.end(), preset) != presets.end();
}

bool AVCaptureDevice::LockForConfiguration()
{
    // A device that is not lockable refuses and stays unlocked.
    m_Locked = m_Description.lockable;
    return m_Locked;
}

std::shared_ptr<AVCaptureDeviceInput>
AVCaptureDeviceInput::DeviceInputWithDevice(std::shared_ptr<AVCaptureDevice> device)
{
    if (!device)
        return nullptr;
    auto input = std::make_shared<AVCaptureDeviceInput>();
    input->m_Device = std::move(device);
    return input;
}

void AVCaptureSession::RemoveInput(const std::shared_ptr<AVCaptureDeviceInput>& input)
{
    // An input that is not the attached one leaves the session unchanged.
    if (m_Input == input)
        m_Input.reset();
}

void AVCaptureSession::RemoveOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output)
{
    if (m_Output == output)
        m_Output.reset();
}

bool AVCaptureSession::CanSetSessionPreset(const std::string& preset) const
{
    // Without an input there is no device to ask, so each preset is refused.
    return m_Input && m_Input->Device()->SupportsPreset(preset);
}

void AVCaptureSession::DeliverFrame(CMSampleBuffer* buffer)
{
    if (!m_Running || !m_Output)
        return;
    // Keeps the buffer alive until the queued work runs; that work releases it on each path, even
    // when no delegate is called.
    buffer->Retain();
    std::weak_ptr<AVCaptureSession> session = weak_from_this();
    DispatchAsyncMain(
        [session, buffer]
        {
            // The lock holds the session through the delegate's call. State is read again because
            // the session may have stopped or lost its output since the frame was queued.
            std::shared_ptr<AVCaptureSession> live = session.lock();
            if (live && live->m_Running && live->m_Output &&
                live->m_Output->SampleBufferDelegate() != nullptr)
                live->m_Output->SampleBufferDelegate()->CaptureOutputDidOutputSampleBuffer(*live->m_Output,
                                                                                           buffer);
            buffer->Release();
        });
}
