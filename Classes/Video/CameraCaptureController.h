#pragma once
#include "Classes/Video/VideoTextureCache.h"
#include "Platform/AVFoundation/AVCapture.h"

#include <memory>
#include <optional>
#include <string>

// Streams the frames of a capture device into a texture the engine samples: a capture session for the
// device with the preset closest to the requested width and the frame-rate range closest to the requested
// rate; every frame becomes a texture (CMVideoSampling) handed to the engine with the engine's record
// (user data, a CameraFrameRecord).
class CameraCaptureController : public AVCaptureVideoDataOutputSampleBufferDelegate
{
public:
    explicit CameraCaptureController(void* userData) : _userData(userData) {}
    ~CameraCaptureController() override;

    // False when camera access is refused or no input or output can be made.
    bool initCapture(std::shared_ptr<AVCaptureDevice> device, int width, int height, float fps);
    void start();
    void pause();
    void stop();

    std::string pickPresetFromWidth(int width, int height);
    std::optional<AVFrameRateRange> pickFrameRateRange(float fps);

    void CaptureOutputDidOutputSampleBuffer(AVCaptureVideoDataOutput& output,
                                            CMSampleBuffer* buffer) override;

    const std::shared_ptr<AVCaptureDevice>& captureDevice() const { return _captureDevice; }
    const std::shared_ptr<AVCaptureSession>& captureSession() const { return _captureSession; }
    const std::shared_ptr<AVCaptureDeviceInput>& captureInput() const { return _captureInput; }
    const std::shared_ptr<AVCaptureVideoDataOutput>& captureOutput() const { return _captureOutput; }
    uint64_t width() const { return _width; }
    uint64_t height() const { return _height; }

private:
    std::shared_ptr<AVCaptureDevice> _captureDevice;
    std::shared_ptr<AVCaptureSession> _captureSession;
    std::shared_ptr<AVCaptureDeviceInput> _captureInput;
    std::shared_ptr<AVCaptureVideoDataOutput> _captureOutput;
    CMVideoSampling _cmVideoSampling;
    void* _userData;
    uint64_t _width = 0;
    uint64_t _height = 0;
};
