/*
 * Implements the pixel view's operations by checking for empty images, clipping rectangles and
 * passing the work on. Point, bilinear and plain copies go to PixelBlitter and higher modes to the
 * resampler. Views never own their pixels, so a clipped or copied view writes to the same memory
 * as the one it came from.
 */
#include "Runtime/textures/image/ImageReference.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/textures/image/ImageResampler.h"
#include "Runtime/textures/image/PixelBlitter.h"

#include <algorithm>

namespace
{
BlitterImage BlitterView(const ImageReference& image)
{
    return {static_cast<size_t>(image.GetWidth()), static_cast<size_t>(image.GetHeight()),
            static_cast<size_t>(image.GetRowBytes()), PixelLayoutOfFormat(image.GetFormat()),
            image.GetImageData()};
}
} // namespace

bool IsImageFormat(int32_t format)
{
    return PixelLayoutOfFormat(format) != kNoPixelLayout;
}

int32_t GetImagePixelBytes(int32_t format)
{
    // ABGR32 is no texture format, so its size is answered here before the texture format query.
    if (format == kImageFormatABGR32)
        return 4;
    return IsImageFormat(format) ? GetBytesFromTextureFormat(format) : 0;
}

ImageReference::ImageReference(int32_t width, int32_t height, int32_t rowBytes, int32_t format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes)
{
    // The sizes and format are stored even when the view stays empty, so callers must test IsEmpty
    // and not the width or height.
    if (data != nullptr && width > 0 && height > 0 && format > 0 && IsImageFormat(format))
        m_Image = static_cast<uint8_t*>(data);
}

void ImageReference::BlitImage(const ImageReference& source, int32_t mode)
{
    if (IsEmpty() || source.IsEmpty())
        return;
    if (mode <= kImageBlitBilinear)
        PixelBlitter::Blit(BlitterView(*this), BlitterView(source), mode);
    else
        ResampleImage(*this, source);
}

ImageReference ImageReference::ClipImage(int32_t x, int32_t y, int32_t width, int32_t height) const
{
    if (IsEmpty())
    {
        ImageReference empty;
        empty.m_Format = m_Format;
        return empty;
    }
    // With x = -2 and width 5 the view covers columns 0 to 4. An x at or past the right edge
    // leaves a clipped width of 0, which the constructor turns into an empty view.
    const int32_t x0 = x < 0 ? 0 : std::min(x, m_Width);
    const int32_t y0 = std::clamp(y, 0, m_Height);
    const int32_t clippedWidth = std::max(std::min(x0 + width, m_Width) - x0, 0);
    const int32_t clippedHeight = std::max(std::min(y0 + height, m_Height) - y0, 0);
    return ImageReference(clippedWidth, clippedHeight, m_RowBytes, m_Format,
                          GetRowPtr(y0) + static_cast<intptr_t>(x0) * GetImagePixelBytes(m_Format));
}

void ImageReference::FlipImageY()
{
    if (!IsEmpty())
        PixelBlitter::FlipY(BlitterView(*this));
}

void ImageReference::ClearImage(ColorRGBA32 color, uint32_t channelMask)
{
    if (!IsEmpty())
        PixelBlitter::Clear(BlitterView(*this), color, channelMask);
}

void BlitImageAt(const ImageReference& destination, int32_t x, int32_t y, const ImageReference& source)
{
    if (destination.IsEmpty() || source.IsEmpty())
        return;
    // The overlap is worked out here because ClipImage would not shorten a rectangle with a
    // negative origin. With x = -3, a source 10 wide and a destination 8 wide, left is 0 and right
    // is 7.
    const int32_t left = std::max(x, 0);
    const int32_t bottom = std::max(y, 0);
    const int32_t right = std::min(destination.GetWidth(), x + source.GetWidth());
    const int32_t top = std::min(destination.GetHeight(), y + source.GetHeight());
    if (right <= left || top <= bottom)
        return;
    ImageReference target = destination.ClipImage(left, bottom, right - left, top - bottom);
    // Both views have the same size, so this stays a plain copy; in the example above the source
    // view starts at column 3.
    target.BlitImage(source.ClipImage(left - x, bottom - y, right - left, top - bottom), kImageBlitCopy);
}
