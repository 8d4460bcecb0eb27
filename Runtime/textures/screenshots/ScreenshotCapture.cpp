/*
 * Holds one pending capture request and carries it through to a PNG on disk. CaptureScreenshotNow
 * turns the request into a PixelImage, by one read-back of the screen or through
 * CaptureSupersized, and hands it with a copy of the path to a writer thread that encodes and
 * frees it. The request variables have no lock, so RequestScreenshot lets a threaded device finish
 * before it changes them.
 */
#include "Runtime/textures/screenshots/ScreenshotCapture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/screen/ScreenManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/helpers/RectRounding.h"
#include "Runtime/textures/codecs/PngEncoder.h"
#include "Runtime/textures/image/PixelImage.h"
#include "Runtime/textures/screenshots/SupersizedCapture.h"

#include <cstring>
#include <limits>
#include <string>

namespace
{
// The writer's record: it owns the picture and is deleted by the writer.
struct ScreenshotJob
{
    std::string path;
    PixelImage* image;
};

// Doubles as the pending flag: null means no request, so it must be reset whenever its buffer is
// freed.
char* s_PendingPath = nullptr;
int32_t s_Supersize = 0;
Thread s_Writer;

void ClearRequest()
{
    if (s_PendingPath != nullptr)
        OXLEN_FREE(kMemString, s_PendingPath);
    s_PendingPath = nullptr;
}

void* StoreScreenshotJob(void* userData)
{
    auto* job = static_cast<ScreenshotJob*>(userData);
    PixelImage& image = *job->image;
    // Drops the alpha channel. Doing it here keeps the conversion, like the encoding, off the
    // capturing thread.
    image.ReformatImage(image.GetWidth(), image.GetHeight(), kTexFormatRGB24, kImageBlitCopy);
    if (!SaveImageToPNGFile(image, EngineString(job->path.c_str())))
        ErrorString("Failed to store screen shot");
    // The image goes first because it is reached through the job; both are freed even when saving
    // failed.
    OXLEN_DELETE(job->image, kScreenshotLabel);
    OXLEN_DELETE(job, kScreenshotLabel);
    return nullptr;
}

// The screen as whole pixels; both devices use a viewport rectangle as it is.
RectInt ScreenRect()
{
    const ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return {0, 0, 0, 0};
    return RoundRectToInt(
        Rectf(0.0f, 0.0f, static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight())));
}

PixelImage* Capture(int32_t supersize)
{
    // Without a screen manager the rectangle is empty, so the size test below covers that case
    // too.
    const RectInt rect = ScreenRect();
    if (!IsGfxDeviceCreated() || rect.width <= 0 || rect.height <= 0)
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    if (supersize >= 2)
    {
        // A picture whose bytes would not fit 32 bits cannot be made.
        const int64_t bytes = static_cast<int64_t>(rect.width) * supersize * rect.height * supersize * 4;
        // For a 1920 x 1080 screen a factor of 16 needs 2,123,366,400 bytes and passes; 17 needs
        // 2,397,081,600 and is refused.
        if (bytes > std::numeric_limits<int32_t>::max())
            return nullptr;
        // Cameras of both lists are recorded before the first pass shifts them; entries that
        // resolve to null are skipped.
        SupersizedCameras cameras;
        if (RenderCameraList* list = GetRenderCameraList())
            for (const std::list<PPtr<Camera>>* listed :
                 {&list->GetOnscreenCameras(), &list->GetOffscreenCameras()})
                for (const PPtr<Camera>& entry : *listed)
                    if (Camera* camera = entry)
                        cameras.Record(*camera);
        return CaptureSupersized(device, rect, supersize, cameras);
    }
    auto* image = OXLEN_NEW(PixelImage, kScreenshotLabel, rect.width, rect.height, kTexFormatRGBA32);
    if (!device.CaptureScreenshot(rect.x, rect.y, rect.width, rect.height, image->GetImageData()))
    {
        // No job owns the image yet, so a failed read-back has to free it here.
        OXLEN_DELETE(image, kScreenshotLabel);
        return nullptr;
    }
    return image;
}
} // namespace

void RequestScreenshot(const char* path, int32_t supersize)
{
    // A threaded device presents, and so captures, on its worker, one frame behind at most: its frames so
    // far are finished first, so that the request is the next frame's and is made while the worker waits.
    if (IsGfxDeviceCreated() && GetGfxThreadingMode() == 1)
        GetGfxDevice().FinishRendering();
    ClearRequest();
    const size_t length = std::strlen(path);
    // The extra byte holds the terminator, which the copy below includes.
    s_PendingPath = static_cast<char*>(OXLEN_MALLOC(kMemString, length + 1));
    std::memcpy(s_PendingPath, path, length + 1);
    s_Supersize = supersize;
}

bool IsScreenshotPending()
{
    return s_PendingPath != nullptr;
}

void CaptureScreenshotNow()
{
    if (s_PendingPath == nullptr)
        return;
    if (PixelImage* image = Capture(s_Supersize))
    {
        // The job keeps the path in its own string, so ClearRequest can free the pending buffer
        // while the writer is still running.
        auto* job = OXLEN_NEW(ScreenshotJob, kScreenshotLabel, ScreenshotJob{s_PendingPath, image});
        // One thread object serves every picture, so the previous run must end before it is named
        // and started again. A slow write therefore blocks this call.
        s_Writer.Join();
        s_Writer.SetName("Screenshot writer");
        s_Writer.Run(&StoreScreenshotJob, job);
    }
    else
        ErrorString("Failed to capture screen shot");
    ClearRequest();
}

void StopScreenshotWriterThread()
{
    s_Writer.Join();
}
