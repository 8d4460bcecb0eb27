/*
 * Obtains, resizes and converts the pixel memory of an owning image, from the constructor's
 * allocation to the destructor's release. A resize keeps the current block when it measures large
 * enough, and copying another image resizes first and then blits into the result. Converting in
 * place blits into a second block before the first is given up.
 */
#include "Runtime/textures/image/PixelImage.h"

#include "Runtime/foundation/memory/MemoryManager.h"

namespace
{
constexpr MemoryLabel kPixelImageLabel = kMemNewDelete;
constexpr size_t kPixelImagePadding = 16;

bool DescribesImage(int32_t width, int32_t height, int32_t format)
{
    return width > 0 && height > 0 && format > 0 && IsImageFormat(format);
}

uint8_t* AllocatePixels(int32_t width, int32_t height, int32_t format)
{
    if (!DescribesImage(width, height, format))
        return nullptr;
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(GetImagePixelBytes(format));
    return static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(
        kPixelImageLabel, static_cast<size_t>(height) * rowBytes + kPixelImagePadding, 16));
}

// Only compared with another measure, never used to allocate. With 4-byte pixels, 4 x 4 gives 4 *
// 16 + 4 = 68 and 2 x 8 gives 8 * 8 + 4 = 68, so even exactSize keeps the block between those two.
int64_t Measure(int32_t height, int32_t rowBytes, int32_t format)
{
    return static_cast<int64_t>(height) * rowBytes + GetImagePixelBytes(format);
}
} // namespace

PixelImage::PixelImage(int32_t width, int32_t height, int32_t format)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = width * GetImagePixelBytes(format);
    m_Image = AllocatePixels(width, height, format);
}

PixelImage::~PixelImage()
{
    OXLEN_FREE(kPixelImageLabel, m_Image);
}

void PixelImage::SetImageSize(int32_t width, int32_t height, int32_t format, bool exactSize)
{
    // Must be taken before the fields change, as they are the only record of the block's size. A
    // large block kept for a smaller image is measured by the smaller size next time, so growing
    // back replaces it.
    const int64_t oldMeasure = Measure(m_Height, m_RowBytes, m_Format);
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = width * GetImagePixelBytes(format);
    const int64_t newMeasure = Measure(m_Height, m_RowBytes, m_Format);
    const bool keep = exactSize ? oldMeasure == newMeasure : oldMeasure >= newMeasure;
    if (keep && m_Image != nullptr && DescribesImage(width, height, format))
        return;
    OXLEN_FREE(kPixelImageLabel, m_Image);
    m_Image = AllocatePixels(width, height, format);
}

void PixelImage::SetImage(const ImageReference& source, bool exactSize)
{
    if (&source == this)
        return;
    SetImageSize(source.GetWidth(), source.GetHeight(), source.GetFormat(), exactSize);
    BlitImage(source, kImageBlitCopy);
}

void PixelImage::ReformatImage(int32_t width, int32_t height, int32_t format, int32_t mode)
{
    if (width == m_Width && height == m_Height && format == m_Format)
        return;
    uint8_t* pixels = AllocatePixels(width, height, format);
    const int32_t rowBytes = width * GetImagePixelBytes(format);
    // The blit reads this image's old pixels and size, so the old block is freed and the fields
    // are updated only afterwards.
    ImageReference(width, height, rowBytes, format, pixels).BlitImage(*this, mode);
    OXLEN_FREE(kPixelImageLabel, m_Image);
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
    m_Image = pixels;
}
