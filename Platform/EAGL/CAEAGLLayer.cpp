/*
 * Turns a layer's bounds into whole pixels and keeps the image of its last present. A present
 * either takes a buffer to fill or records an empty image, and both raise the present count.
 */
#include "Platform/EAGL/CAEAGLLayer.h"

#include <cmath>

uint32_t CAEAGLLayer::PixelWidth() const
{
    // Rounded to the nearest pixel, so a product just below a whole number does not lose one.
    return static_cast<uint32_t>(std::lround(Bounds().size.width * ContentsScale()));
}

uint32_t CAEAGLLayer::PixelHeight() const
{
    return static_cast<uint32_t>(std::lround(Bounds().size.height * ContentsScale()));
}

std::span<const uint8_t> CAEAGLLayer::PresentedImage() const
{
    // Sized by the last present, not by the capacity, which may be larger.
    return {m_Presented.get(), static_cast<size_t>(m_PresentedWidth) * m_PresentedHeight * 4};
}

uint8_t* CAEAGLLayer::PresentedImageStorage(uint32_t width, uint32_t height)
{
    const size_t size = static_cast<size_t>(width) * height * 4;
    if (size > m_PresentedCapacity)
    {
        // Growing frees the old buffer, so spans taken earlier are no longer valid.
        m_Presented = std::make_unique_for_overwrite<uint8_t[]>(size);
        m_PresentedCapacity = size;
    }
    m_PresentedWidth = width;
    m_PresentedHeight = height;
    ++m_PresentCount;
    return m_Presented.get();
}

void CAEAGLLayer::PresentWithoutImage()
{
    // Only the size is cleared; the buffer stays for the next read-back.
    m_PresentedWidth = 0;
    m_PresentedHeight = 0;
    ++m_PresentCount;
}
