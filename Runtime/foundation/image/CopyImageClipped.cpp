/*
 * Draws one image into another at an offset by finding the visible rectangle in destination
 * coordinates and handing two equally sized sub-views to BlitImageViews. The sub-views keep the
 * original strides and formats; only size and data pointer change. Both formats need a descriptor,
 * because the column offset in bytes depends on the pixel size.
 */
#include "Runtime/foundation/image/CopyImageClipped.h"

#include "Runtime/foundation/image/ImageServices.h"
#include "Runtime/foundation/image/RectInt.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstdio>

namespace
{
// On failure the error is reported here and the output is left unset, so callers must test the
// result first.
bool BytesPerPixel(uint32_t format, int32_t& bytesPerPixel)
{
    const PixelFormatDescriptor* descriptor = GetPixelFormatDescriptor(format);
    if (descriptor == nullptr)
    {
        char message[96];
        std::snprintf(message, sizeof(message), "Cannot copy an image of unknown pixel format %u", format);
        ErrorString(message);
        return false;
    }
    bytesPerPixel = static_cast<int32_t>(descriptor->GetBytesPerPixel());
    return true;
}
} // namespace

void CopyImageClipped(const ImageView& destination, int32_t x, int32_t y, const ImageView& source)
{
    if (destination.data == nullptr || source.data == nullptr)
        return;
    RectInt region = {0, 0, destination.width, destination.height};
    // With a 10-pixel-wide source at x = -3 and a destination 8 wide, the region starts at 0 with
    // width 7.
    IntersectRect(region, RectInt{x, y, source.width, source.height});
    if (region.width == 0 || region.height == 0)
        return;

    int32_t destinationBytes = 0;
    int32_t sourceBytes = 0;
    if (!BytesPerPixel(destination.format, destinationBytes) || !BytesPerPixel(source.format, sourceBytes))
        return;

    ImageView destinationRegion;
    destinationRegion.Init(region.width, region.height, destination.rowBytes, destination.format,
                           destination.data + static_cast<ptrdiff_t>(region.y) * destination.rowBytes +
                               static_cast<ptrdiff_t>(region.x) * destinationBytes);
    // Subtracting the offset turns destination coordinates into source ones: in that example the
    // source is read from column 0 - (-3) = 3.
    ImageView sourceRegion;
    sourceRegion.Init(region.width, region.height, source.rowBytes, source.format,
                      source.data + static_cast<ptrdiff_t>(region.y - y) * source.rowBytes +
                          static_cast<ptrdiff_t>(region.x - x) * sourceBytes);
    BlitImageViews(destinationRegion, sourceRegion, 0);
}
