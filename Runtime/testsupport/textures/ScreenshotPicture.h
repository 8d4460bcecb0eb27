#pragma once
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/testsupport/textures/PictureFiles.h"
#include "Runtime/textures/codecs/PngDecoder.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"

#include <cstdint>
#include <string>
#include <vector>

// The screenshot written to the path once the writer has finished, decoded as RGBA32 without the flip (its
// first row, the top of the frame, first); empty when it does not decode.
inline std::vector<uint8_t> ReadScreenshotPicture(const std::string& path, int32_t& width, int32_t& height)
{
    StopScreenshotWriterThread();
    const std::vector<uint8_t> bytes = PictureFiles::ReadFile(path);
    PngDecoder decoder;
    decoder.SetMemorySource(bytes.data(), bytes.size());
    width = decoder.GetWidth();
    height = decoder.GetHeight();
    if (width <= 0 || height <= 0)
        return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    decoder.Decode(pixels.data(), width * 4, false, kTexFormatRGBA32);
    return decoder.HasFailed() ? std::vector<uint8_t>() : pixels;
}
