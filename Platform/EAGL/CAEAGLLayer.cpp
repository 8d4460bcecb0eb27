#include "Platform/EAGL/CAEAGLLayer.h"

#include <cmath>

uint32_t CAEAGLLayer::PixelWidth() const
{
    return static_cast<uint32_t>(std::lround(Bounds().size.width * ContentsScale()));
}

uint32_t CAEAGLLayer::PixelHeight() const
{
    return static_cast<uint32_t>(std::lround(Bounds().size.height * ContentsScale()));
}

void CAEAGLLayer::StorePresentedImage(std::vector<uint8_t> pixels, uint32_t width, uint32_t height)
{
    m_Presented = std::move(pixels);
    m_PresentedWidth = width;
    m_PresentedHeight = height;
    ++m_PresentCount;
}
