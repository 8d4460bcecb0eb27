#pragma once
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/textures/image/ImageReference.h"

#include <cstddef>
#include <cstdint>

// The pixel data of a texture, shared by reference count between the texture and the device uploads and
// copied on write: `imageCount` images back to back, each holding its mip levels 0 .. mipCount - 1 back to
// back (level offsets by CalculateMipMapOffset). The object is made under the texture label (OXLEN_NEW, as
// the device releases it); its bytes, image size x image count plus the format's padding, under the label
// given.
class SharedTextureData : public ThreadSharedObject
{
public:
    // `fill` writes the byte 205 over the whole allocation.
    SharedTextureData(MemoryLabel dataLabel, int32_t width, int32_t height, int32_t format, int32_t imageSize,
                      int32_t imageCount, int32_t mipCount, bool fill);
    ~SharedTextureData() override;

    // A new data object with a copy of these bytes and the same description.
    SharedTextureData* Clone() const;

    uint8_t* GetData() const { return m_Data; }
    // Bytes of all images (without the padding).
    size_t GetDataSize() const
    {
        return static_cast<size_t>(m_ImageSize) * static_cast<size_t>(m_ImageCount);
    }
    uint8_t* GetImageData(int32_t image) const { return m_Data + static_cast<size_t>(image) * m_ImageSize; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetFormat() const { return m_Format; }
    int32_t GetImageSize() const { return m_ImageSize; }
    int32_t GetImageCount() const { return m_ImageCount; }
    int32_t GetMipCount() const { return m_MipCount; }

    // The view of one level of one image; false for compressed formats, without data, or for an image or
    // level the data does not hold.
    bool GetImageReference(ImageReference& reference, int32_t image, int32_t level) const;
    // Fills the destination from the level closest to its size: scaled bilinearly with `scale`, else copied
    // into its top-left corner and the border repeated over the rest. Compressed levels are decompressed
    // first; false when that fails.
    bool ExtractImage(const ImageReference& destination, bool scale, int32_t image) const;
    // Fills one level of one image of the destination, a device copy of this data: compressed blocks are
    // copied unscaled (padded) when `unscaled` is set and the destination is compressed (4 x 4 block formats
    // only: PVRTC and ASTC levels are left as they are); otherwise the level is extracted, scaled unless
    // `unscaled` is set.
    void CopyLevelInto(SharedTextureData& destination, int32_t image, int32_t level, bool unscaled) const;

private:
    uint8_t* m_Data;
    MemoryLabel m_DataLabel;
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_Format;
    int32_t m_ImageSize;
    int32_t m_ImageCount;
    int32_t m_MipCount;
};

// A new pixel data object under the texture label.
SharedTextureData* NewSharedTextureData(MemoryLabel dataLabel, int32_t width, int32_t height, int32_t format,
                                        int32_t imageSize, int32_t imageCount, int32_t mipCount, bool fill);
