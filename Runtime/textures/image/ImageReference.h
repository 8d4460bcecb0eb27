#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstdint>

// How ImageReference::BlitImage copies: 0 converts the overlap at (0, 0); 1 and 2 scale to the destination's
// size by point sampling or bilinear filtering when the sizes differ; 3 and above resample with a cubic
// filter.
enum ImageBlitMode : int32_t
{
    kImageBlitCopy = 0,
    kImageBlitPoint = 1,
    kImageBlitBilinear = 2,
    kImageBlitResample = 3,
};

// The image-only layout ABGR32: bytes alpha, blue, green, red. No texture uses it.
inline constexpr int32_t kImageFormatABGR32 = 1000;

// Whether an image can hold memory in the format: texture formats 1-8, 13-21, 23 and ABGR32.
bool IsImageFormat(int32_t format);
// Bytes of one pixel of an image format (ABGR32: 4); 0 for any other number.
int32_t GetImagePixelBytes(int32_t format);

// A view of pixel memory: rows of rowBytes bytes in increasing address order, row 0 first. A view made with a
// null pointer, a size that is not positive or a format that is no image format is empty: every operation on
// an empty image, as source or destination, does nothing.
class ImageReference
{
public:
    ImageReference() = default;
    ImageReference(int32_t width, int32_t height, int32_t rowBytes, int32_t format, void* data);

    int32_t GetFormat() const { return m_Format; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Image; }
    bool IsEmpty() const { return m_Image == nullptr; }
    uint8_t* GetRowPtr(int32_t row) const { return m_Image + static_cast<intptr_t>(row) * m_RowBytes; }

    // Copies the source into this image, converting its format and, by mode, scaling it.
    void BlitImage(const ImageReference& source, int32_t mode);
    // The view of a sub-rectangle, cut to the image; a negative x or y starts at 0 without shortening the
    // requested size.
    ImageReference ClipImage(int32_t x, int32_t y, int32_t width, int32_t height) const;
    // Reverses the order of the rows.
    void FlipImageY();
    // Sets the colour channels (bit 0 of the mask) and the alpha channel (bit 1) of every pixel.
    void ClearImage(ColorRGBA32 color, uint32_t channelMask);

protected:
    int32_t m_Format = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RowBytes = 0;
    uint8_t* m_Image = nullptr;
};

// Copies the whole source, converted but unscaled, so that its pixel (0, 0) lands on destination pixel (x,
// y); what falls outside the destination is dropped.
void BlitImageAt(const ImageReference& destination, int32_t x, int32_t y, const ImageReference& source);
