/*
 * Keeps the pixels of a texture, one or more images each with its mip levels, in a single memory
 * block and copies levels out of it. Uncompressed levels are reached through a view that points
 * into the block and owns nothing, so it must not outlive the block. Extraction picks the stored
 * level closest to the wanted size, decompresses it if needed and draws it into the destination.
 * Copying a level into another block builds on that, except for unscaled block-compressed data,
 * which is copied as blocks. The block's allocation can fail, which the constructor, the clone and
 * the view check for.
 */
#include "Runtime/textures/SharedTextureData.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/player/pvrtc/TextureImageDecompression.h"
#include "Runtime/textures/image/ImagePadding.h"
#include "Runtime/textures/image/PixelImage.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint8_t kFillByte = 205;

// Rounds up to whole 4 x 4 blocks: 5 gives 8 / 4 * 4 = 8, and 8 stays 8.
int32_t RoundUpToFour(int32_t value)
{
    return (value + 3) / 4 * 4;
}

// Either stretches the source over the whole destination or copies it pixel for pixel and fills
// the rest from the border.
void BlitLevel(ImageReference destination, const ImageReference& source, bool scale)
{
    if (scale)
    {
        destination.BlitImage(source, kImageBlitBilinear);
        return;
    }
    destination.BlitImage(source, kImageBlitCopy);
    // The smaller edges give the area the copy really covered. A 30 x 30 source in a 32 x 32
    // destination leaves two columns and two rows to pad.
    PadImageBorder(destination, std::min(source.GetWidth(), destination.GetWidth()),
                   std::min(source.GetHeight(), destination.GetHeight()));
}
} // namespace

SharedTextureData::SharedTextureData(MemoryLabel dataLabel, int32_t width, int32_t height, int32_t format,
                                     int32_t imageSize, int32_t imageCount, int32_t mipCount, bool fill)
    : ThreadSharedObject(kMemTexture), m_Data(nullptr), m_DataLabel(dataLabel), m_Width(width),
      m_Height(height), m_Format(format), m_ImageSize(imageSize), m_ImageCount(imageCount),
      m_MipCount(mipCount)
{
    // Some formats need extra bytes after the pixels. They belong to the block, so the fill and
    // Clone include them.
    const size_t bytes = GetDataSize() + static_cast<size_t>(GetTextureFormatPadding(format));
    // At least one byte is requested, so a null pointer means a failed allocation and not an empty
    // texture.
    m_Data = static_cast<uint8_t*>(OXLEN_MALLOC(m_DataLabel, std::max<size_t>(bytes, 1)));
    if (m_Data != nullptr && fill)
        std::memset(m_Data, kFillByte, bytes);
}

SharedTextureData::~SharedTextureData()
{
    OXLEN_FREE(m_DataLabel, m_Data);
}

// The copy is made without the fill, since every byte, padding included, is overwritten. If only
// its pixel allocation fails, a copy without data is returned. The caller has to check for that as
// well as for null.
SharedTextureData* SharedTextureData::Clone() const
{
    SharedTextureData* copy = NewSharedTextureData(m_DataLabel, m_Width, m_Height, m_Format, m_ImageSize,
                                                   m_ImageCount, m_MipCount, false);
    if (copy != nullptr && copy->m_Data != nullptr && m_Data != nullptr)
        std::memcpy(copy->m_Data, m_Data,
                    GetDataSize() + static_cast<size_t>(GetTextureFormatPadding(m_Format)));
    return copy;
}

// Compressed formats are refused because they have no rows of single pixels to point at. On
// failure the reference is left untouched.
bool SharedTextureData::GetImageReference(ImageReference& reference, int32_t image, int32_t level) const
{
    if (m_Data == nullptr || GetDataSize() == 0 || IsCompressedTextureFormat(m_Format) || image < 0 ||
        image >= m_ImageCount || level < 0 || level >= m_MipCount)
        return false;
    const int32_t width = GetMipLevelEdge(m_Width, level);
    const int32_t height = GetMipLevelEdge(m_Height, level);
    // Rows follow each other without gaps: a 64 x 32 level in a format of 4 bytes a pixel has rows
    // of 256 bytes.
    reference =
        ImageReference(width, height, width * GetBytesFromTextureFormat(m_Format), m_Format,
                       GetImageData(image) + CalculateMipMapOffset(m_Width, m_Height, m_Format, level));
    return true;
}

bool SharedTextureData::ExtractImage(const ImageReference& destination, bool scale, int32_t image) const
{
    // The closest level is worked out from sizes alone, so it is limited to the levels really
    // stored.
    const int32_t level =
        std::min(m_MipCount - 1, CalculateClosestMipLevel(m_Width, m_Height, destination.GetWidth(),
                                                          destination.GetHeight()));
    if (!IsCompressedTextureFormat(m_Format))
    {
        ImageReference source;
        if (!GetImageReference(source, image, level))
            return false;
        BlitLevel(destination, source, scale);
        return true;
    }
    const int32_t width = GetMipLevelEdge(m_Width, level);
    const int32_t height = GetMipLevelEdge(m_Height, level);
    // Decompression writes whole blocks, so the buffer is rounded up: a 30 x 30 level needs 32 x
    // 32.
    PixelImage decompressed(RoundUpToFour(width), RoundUpToFour(height), kTexFormatRGBA32);
    const uint8_t* levelData =
        GetImageData(image) + CalculateMipMapOffset(m_Width, m_Height, m_Format, level);
    if (decompressed.IsEmpty() ||
        !DecompressTextureImage(m_Format, width, height, levelData, decompressed.GetWidth(),
                                decompressed.GetHeight(), decompressed.GetImageData()))
        return false;
    // Clipped back to the level's real size, so the surplus pixels of the last blocks do not reach
    // the destination.
    BlitLevel(destination, decompressed.ClipImage(0, 0, width, height), scale);
    return true;
}

// The level number belongs to the destination. The source level is found by size, because the two
// mip chains may start at different sizes.
void SharedTextureData::CopyLevelInto(SharedTextureData& destination, int32_t image, int32_t level,
                                      bool unscaled) const
{
    const int32_t width = GetMipLevelEdge(destination.m_Width, level);
    const int32_t height = GetMipLevelEdge(destination.m_Height, level);
    const int32_t format = destination.m_Format;
    if (unscaled && IsCompressedTextureFormat(format))
    {
        // Block rows are copied for the 4 x 4 block formats only: PVRTC and ASTC data are laid out otherwise,
        // and their levels keep the fill bytes rather than be read and written past their ends.
        if (GetTextureSizeAlignment(format) != 4)
            return;
        const int32_t sourceLevel =
            std::min(m_MipCount - 1, CalculateClosestMipLevel(m_Width, m_Height, width, height));
        const uint8_t* source =
            GetImageData(image) + CalculateMipMapOffset(m_Width, m_Height, m_Format, sourceLevel);
        uint8_t* target = destination.GetImageData(image) +
                          CalculateMipMapOffset(destination.m_Width, destination.m_Height, format, level);
        // Blocks are copied without conversion, so on this path both textures must have the same
        // format.
        PadCompressedImage(format, source, GetMipLevelEdge(m_Width, sourceLevel),
                           GetMipLevelEdge(m_Height, sourceLevel), target, width, height, false);
        return;
    }
    ImageReference target;
    // A level that gives no view, such as one of a compressed destination when scaling, is skipped
    // and keeps its bytes.
    if (destination.GetImageReference(target, image, level))
        ExtractImage(target, !unscaled, image);
}

// The object itself is allocated under the texture label, its pixels under the label passed in.
SharedTextureData* NewSharedTextureData(MemoryLabel dataLabel, int32_t width, int32_t height, int32_t format,
                                        int32_t imageSize, int32_t imageCount, int32_t mipCount, bool fill)
{
    return OXLEN_NEW(SharedTextureData, kMemTexture, dataLabel, width, height, format, imageSize, imageCount,
                     mipCount, fill);
}
