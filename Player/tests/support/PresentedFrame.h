#pragma once
#include "Classes/PlayerEntry.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/textures/ScreenshotPicture.h"
#include "Runtime/textures/screenshots/ScreenshotCapture.h"
#include "support/SmallScreenFrames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// A colour as the frame holds it: 8 bits a channel.
struct Rgb
{
    int32_t r;
    int32_t g;
    int32_t b;
};

// Within llvmpipe's rounding of the colour.
inline testing::AssertionResult Near(const Rgb& actual, const Rgb& expected)
{
    constexpr int32_t kTolerance = 3;
    if (std::abs(actual.r - expected.r) <= kTolerance && std::abs(actual.g - expected.g) <= kTolerance &&
        std::abs(actual.b - expected.b) <= kTolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r << ", "
           << expected.g << ", " << expected.b << ")";
}

// The next presented frame, written through the engine's screenshot and read back: top row first.
class PresentedFrame
{
public:
    explicit PresentedFrame(void (*runFrame)())
    {
        const std::string path = m_Folder.Join("frame.png");
        {
            const ReadFrameAnisotropy quality;
            RequestScreenshot(path.c_str(), 1);
            runFrame();
            // A threaded device presents, and writes the picture, on its worker: the frame is finished first.
            PlayerFinishRendering();
        }
        m_Pixels = ReadScreenshotPicture(path, width, height);
        decoded = !m_Pixels.empty();
    }

    Rgb At(int32_t x, int32_t y) const
    {
        const size_t offset =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {m_Pixels[offset], m_Pixels[offset + 1], m_Pixels[offset + 2]};
    }

    int32_t width = 0;
    int32_t height = 0;
    bool decoded = false;

private:
    TemporaryFolder m_Folder;
    std::vector<uint8_t> m_Pixels;
};
