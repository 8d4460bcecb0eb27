/*
 * Fills the space around an image that is smaller than its storage, either by repeating edge
 * pixels or by copying compressed blocks and zeroing the rest. Both functions write straight into
 * the caller's memory and return without writing when a size is out of range. The compressed rows
 * are taken to be tightly packed, whereas the pixel version follows the image's own row stride.
 */
#include "Runtime/textures/image/ImagePadding.h"

#include "Runtime/foundation/image/TextureFormat.h"

#include <algorithm>
#include <cstring>

void PadImageBorder(const ImageReference& image, int32_t validWidth, int32_t validHeight)
{
    if (image.IsEmpty() || validWidth < 1 || validHeight < 1 || validWidth > image.GetWidth() ||
        validHeight > image.GetHeight())
        return;
    const size_t pixelBytes = static_cast<size_t>(GetImagePixelBytes(image.GetFormat()));
    const auto fillRight = [&](uint8_t* row)
    {
        // With 3 valid pixels in a row of 5, pixel 2 is copied to columns 3 and 4.
        const uint8_t* last = row + (validWidth - 1) * pixelBytes;
        for (int32_t column = validWidth; column < image.GetWidth(); ++column)
            std::memcpy(row + column * pixelBytes, last, pixelBytes);
    };
    for (int32_t row = 0; row < validHeight; ++row)
        fillRight(image.GetRowPtr(row));
    // This row is copied only after its right side has been filled, so the corner beyond both
    // edges gets the last valid pixel too.
    const uint8_t* lastRow = image.GetRowPtr(validHeight - 1);
    for (int32_t row = validHeight; row < image.GetHeight(); ++row)
        std::memcpy(image.GetRowPtr(row), lastRow, static_cast<size_t>(image.GetWidth()) * pixelBytes);
}

void PadCompressedImage(int32_t format, const uint8_t* source, int32_t sourceWidth, int32_t sourceHeight,
                        uint8_t* destination, int32_t destinationWidth, int32_t destinationHeight, bool clear)
{
    if (source == nullptr || destination == nullptr || sourceWidth <= 0 || sourceHeight <= 0 ||
        destinationWidth <= 0 || destinationHeight <= 0)
        return;
    const bool smallBlocks = format == kTexFormatDXT1 || format == kTexFormatETC_RGB4 ||
                             format == kTexFormatATC_RGB4 || format == kTexFormatCompressed41 ||
                             format == kTexFormatCompressed42 || format == kTexFormatETC2_RGB4 ||
                             format == kTexFormatETC2_RGBA4;
    const size_t blockBytes = smallBlocks ? 8 : 16;
    // Partial blocks count as whole ones: a width of 5 takes (5 + 3) / 4 = 2 blocks, or 16 bytes a
    // row with 8-byte blocks.
    const size_t sourceRowBytes = static_cast<size_t>((sourceWidth + 3) / 4) * blockBytes;
    const size_t destinationRowBytes = static_cast<size_t>((destinationWidth + 3) / 4) * blockBytes;
    const int32_t destinationRows = (destinationHeight + 3) / 4;
    const int32_t copiedRows = std::min((sourceHeight + 3) / 4, destinationRows);
    const size_t copiedBytes = std::min(sourceRowBytes, destinationRowBytes);
    for (int32_t row = 0; row < copiedRows; ++row)
    {
        uint8_t* target = destination + row * destinationRowBytes;
        std::memcpy(target, source + row * sourceRowBytes, copiedBytes);
        // Without clear, the bytes beyond the copied blocks keep whatever the destination held.
        if (clear)
            std::memset(target + copiedBytes, 0, destinationRowBytes - copiedBytes);
    }
    if (clear)
        for (int32_t row = copiedRows; row < destinationRows; ++row)
            std::memset(destination + row * destinationRowBytes, 0, destinationRowBytes);
}
