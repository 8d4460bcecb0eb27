/*
 * Models a capture chain: a device wrapped in an input belongs to a session, which hands sample
 * buffers to the delegate of its video output. A device is built from a Description whose fields
 * decide how it answers, so code can meet devices with or without formats, frame durations or
 * locking. Devices, inputs and outputs are shared, while the delegate is a plain pointer that the
 * output does not own. An input has to be attached before a preset can be accepted, and the
 * session has to run before frames pass.
 */
#pragma once
#include "Platform/CoreMedia/CoreMedia.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Capture devices, sessions and video data outputs (see README.md: no camera exists on this platform).

enum AVMediaType : int32_t
{
    AVMediaTypeVideo = 1,
    AVMediaTypeAudio = 2,
};

enum AVAuthorizationStatus : int32_t
{
    AVAuthorizationStatusNotDetermined = 0,
    AVAuthorizationStatusRestricted = 1,
    AVAuthorizationStatusDenied = 2,
    AVAuthorizationStatusAuthorized = 3,
};

extern const char* const AVCaptureSessionPreset352x288;
extern const char* const AVCaptureSessionPreset640x480;
extern const char* const AVCaptureSessionPreset1280x720;
extern const char* const AVCaptureSessionPreset1920x1080;
extern const char* const AVCaptureSessionPresetHigh;

struct AVFrameRateRange
{
    double minFrameRate = 0.0;
    double maxFrameRate = 0.0;
    // Pairs with maxFrameRate, not minFrameRate: for 15 to 30 frames a second this is about 1/30
    // second and maxFrameDuration about 1/15.
    CMTime minFrameDuration;
    CMTime maxFrameDuration;
};

// A range of rates with the durations that go with them.
AVFrameRateRange MakeFrameRateRange(double minFrameRate, double maxFrameRate);

struct AVCaptureDeviceFormat
{
    std::vector<AVFrameRateRange> videoSupportedFrameRateRanges;
};

class AVCaptureDevice
{
public:
    struct Description
    {
        std::string uniqueID;
        // Compared as whole strings, case included; an empty list supports no preset.
        std::vector<std::string> supportedPresets;
        // None when the device does not answer for an active format.
        std::optional<AVCaptureDeviceFormat> activeFormat;
        bool answersFrameDurations = true;
        // When false, LockForConfiguration fails.
        bool lockable = true;
    };

    explicit AVCaptureDevice(Description description) : m_Description(std::move(description)) {}

    // The devices of a media type: none on this platform.
    static std::vector<std::shared_ptr<AVCaptureDevice>> DevicesWithMediaType(AVMediaType mediaType);
    static AVAuthorizationStatus AuthorizationStatusForMediaType(AVMediaType mediaType);
    static void SetAuthorizationStatus(AVMediaType mediaType, AVAuthorizationStatus status);

    const std::string& UniqueID() const { return m_Description.uniqueID; }
    bool SupportsPreset(const std::string& preset) const;
    bool RespondsToActiveFormat() const { return m_Description.activeFormat.has_value(); }
    // Points into the device's own description, so it is valid only while the device lives. Null
    // when the description has no format.
    const AVCaptureDeviceFormat* ActiveFormat() const
    {
        return m_Description.activeFormat ? &*m_Description.activeFormat : nullptr;
    }
    bool RespondsToFrameDurations() const { return m_Description.answersFrameDurations; }

    // The lock is a flag and not a count: one unlock ends it however often it was taken. Check the
    // result, since a device may refuse.
    bool LockForConfiguration();
    void UnlockForConfiguration() { m_Locked = false; }
    bool IsLockedForConfiguration() const { return m_Locked; }
    // Both duration setters store the value as given; they check neither the lock nor the format's
    // ranges.
    void SetActiveVideoMinFrameDuration(CMTime duration) { m_ActiveMinFrameDuration = duration; }
    void SetActiveVideoMaxFrameDuration(CMTime duration) { m_ActiveMaxFrameDuration = duration; }
    CMTime ActiveVideoMinFrameDuration() const { return m_ActiveMinFrameDuration; }
    CMTime ActiveVideoMaxFrameDuration() const { return m_ActiveMaxFrameDuration; }

private:
    Description m_Description;
    bool m_Locked = false;
    CMTime m_ActiveMinFrameDuration;
    CMTime m_ActiveMaxFrameDuration;
};

class AVCaptureDeviceInput
{
public:
    // None without a device.
    static std::shared_ptr<AVCaptureDeviceInput>
    DeviceInputWithDevice(std::shared_ptr<AVCaptureDevice> device);
    const std::shared_ptr<AVCaptureDevice>& Device() const { return m_Device; }

private:
    std::shared_ptr<AVCaptureDevice> m_Device;
};

class AVCaptureVideoDataOutput;

class AVCaptureVideoDataOutputSampleBufferDelegate
{
public:
    virtual ~AVCaptureVideoDataOutputSampleBufferDelegate() = default;
    // The buffer is borrowed for the call. The session releases its reference right afterwards, so
    // a delegate that keeps the buffer must retain it.
    virtual void CaptureOutputDidOutputSampleBuffer(AVCaptureVideoDataOutput& output,
                                                    CMSampleBuffer* buffer) = 0;
};

class AVCaptureVideoDataOutput
{
public:
    bool alwaysDiscardsLateVideoFrames = false;
    CMTime minFrameDuration;
    uint32_t pixelFormat = 0;

    // The delegate gets the frames on the main queue; it must outlive the output's use.
    void SetSampleBufferDelegate(AVCaptureVideoDataOutputSampleBufferDelegate* delegate)
    {
        m_Delegate = delegate;
    }
    AVCaptureVideoDataOutputSampleBufferDelegate* SampleBufferDelegate() const { return m_Delegate; }

private:
    AVCaptureVideoDataOutputSampleBufferDelegate* m_Delegate = nullptr;
};

// Must be owned by a shared_ptr: DeliverFrame queues a weak reference to the session, and without
// an owner that reference is empty and the frame is dropped.
class AVCaptureSession : public std::enable_shared_from_this<AVCaptureSession>
{
public:
    // The session holds one input and one output; adding another replaces the one before.
    void AddInput(std::shared_ptr<AVCaptureDeviceInput> input) { m_Input = std::move(input); }
    void RemoveInput(const std::shared_ptr<AVCaptureDeviceInput>& input);
    void AddOutput(std::shared_ptr<AVCaptureVideoDataOutput> output) { m_Output = std::move(output); }
    void RemoveOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output);
    const std::shared_ptr<AVCaptureDeviceInput>& Input() const { return m_Input; }
    const std::shared_ptr<AVCaptureVideoDataOutput>& Output() const { return m_Output; }

    // A preset the input's device supports.
    bool CanSetSessionPreset(const std::string& preset) const;
    // Stores any name unchecked, so ask CanSetSessionPreset first.
    void SetSessionPreset(const std::string& preset) { m_Preset = preset; }
    const std::string& SessionPreset() const { return m_Preset; }

    // Running needs neither input nor output; DeliverFrame looks for the output itself.
    void StartRunning() { m_Running = true; }
    void StopRunning() { m_Running = false; }
    bool IsRunning() const { return m_Running; }

    // A frame of the session's device: while running, the output's delegate gets it on a later turn of the
    // main run loop (a session stopped by then delivers nothing).
    void DeliverFrame(CMSampleBuffer* buffer);

private:
    std::shared_ptr<AVCaptureDeviceInput> m_Input;
    std::shared_ptr<AVCaptureVideoDataOutput> m_Output;
    std::string m_Preset = AVCaptureSessionPresetHigh;
    bool m_Running = false;
};
