/*
 * Supplies the fallback pixel-format lookup and blit, bundled as function pointers in one constant
 * ImageServices. A blit clips to the smaller of the two view sizes, looks up both formats in a
 * static table, and then either copies whole rows when the formats match or converts pixel by
 * pixel through a 32-bit word. Conversion is driven by the descriptors' masks, widths and top bits
 * alone, with no code per format. Unknown formats and unsupported conversions go to ErrorString
 * before a byte is written, while null or empty views return silently.
 */
#include "Runtime/foundation/image/BasicImageServices.h"

#include "Runtime/foundation/image/PixelWords.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Pairs a format number with its descriptor, because the descriptor itself does not record which
// format it belongs to.
struct FormatEntry
{
    uint32_t format;
    PixelFormatDescriptor descriptor;
};

// Masks are read from the pixel's bytes as one little-endian word.
FormatEntry MakeEntry(uint32_t format, uint32_t bitsPerPixel, uint32_t red, uint32_t green, uint32_t blue,
                      uint32_t alpha, uint32_t kind)
{
    FormatEntry entry = {format, {}};
    entry.descriptor.Init(bitsPerPixel, red, green, blue, alpha, kind);
    return entry;
}

const FormatEntry* FormatTable(size_t& count)
{
    // Built on the first call and kept for the life of the program, so pointers into it stay
    // valid. Masks follow memory order: ARGB32 has alpha in its first byte, hence alpha mask 0xFF
    // and blue 0xFF000000. The float and half entries have zero masks and therefore zero channel
    // widths, so they must not reach ConvertPixel.
    static const FormatEntry entries[] = {
        MakeEntry(1, 8, 0, 0, 0, 0xFF, kPixelFormatIntegerMasks),                          // Alpha8
        MakeEntry(2, 16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelFormatIntegerMasks),        // ARGB4444
        MakeEntry(3, 24, 0xFF, 0xFF00, 0xFF0000, 0, kPixelFormatIntegerMasks),             // RGB24
        MakeEntry(4, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, kPixelFormatIntegerMasks),    // RGBA32
        MakeEntry(5, 32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF, kPixelFormatIntegerMasks),    // ARGB32
        MakeEntry(6, 128, 0, 0, 0, 0, kPixelFormatFloat),                                  // ARGBFloat
        MakeEntry(7, 16, 0xF800, 0x07E0, 0x001F, 0, kPixelFormatIntegerMasks),             // RGB565
        MakeEntry(8, 24, 0xFF0000, 0xFF00, 0xFF, 0, kPixelFormatIntegerMasks),             // BGR24
        MakeEntry(13, 16, 0xF000, 0x0F00, 0x00F0, 0x000F, kPixelFormatIntegerMasks),       // RGBA4444
        MakeEntry(14, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, kPixelFormatIntegerMasks),   // BGRA32
        MakeEntry(15, 16, 0, 0, 0, 0, kPixelFormatHalfFloat),                              // RHalf
        MakeEntry(16, 32, 0, 0, 0, 0, kPixelFormatHalfFloat),                              // RGHalf
        MakeEntry(17, 64, 0, 0, 0, 0, kPixelFormatHalfFloat),                              // RGBAHalf
        MakeEntry(18, 32, 0, 0, 0, 0, kPixelFormatFloat),                                  // RFloat
        MakeEntry(19, 64, 0, 0, 0, 0, kPixelFormatFloat),                                  // RGFloat
        MakeEntry(20, 128, 0, 0, 0, 0, kPixelFormatFloat),                                 // RGBAFloat
        MakeEntry(23, 96, 0, 0, 0, 0, kPixelFormatFloat),                                  // RGBFloat
        MakeEntry(1000, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF, kPixelFormatIntegerMasks), // ABGR32
    };
    count = sizeof(entries) / sizeof(entries[0]);
    return entries;
}

const PixelFormatDescriptor* FindDescriptor(uint32_t format)
{
    size_t count = 0;
    const FormatEntry* entries = FormatTable(count);
    for (size_t index = 0; index < count; ++index)
    {
        // The numbers have gaps (8 to 13, 20 to 23, then 1000), so the table is searched instead
        // of indexed.
        if (entries[index].format == format)
            return &entries[index].descriptor;
    }
    return nullptr;
}

uint32_t ChannelMaximum(uint32_t width)
{
    // Shifting a 32-bit value by 32 is undefined, so a full-width channel is answered separately.
    // A width of 5 gives 31.
    return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
}

// Rescales every channel to the destination's width; a channel the source lacks reads as its maximum
// (colour white, alpha opaque).
uint32_t ConvertPixel(uint32_t value, const PixelFormatDescriptor& from, const PixelFormatDescriptor& to)
{
    // Bits that belong to no destination channel stay 0.
    uint32_t result = 0;
    for (int channel = 0; channel < 4; ++channel)
    {
        const uint32_t toWidth = to.widths[channel];
        if (toWidth == 0)
            continue;
        const uint32_t toMaximum = ChannelMaximum(toWidth);
        uint32_t converted = toMaximum;
        const uint32_t fromWidth = from.widths[channel];
        if (fromWidth != 0)
        {
            // The index of the channel's lowest bit: red of RGB565 has top 15 and width 5, so the
            // shift is 11.
            const uint32_t fromShift = static_cast<uint32_t>(from.tops[channel]) + 1 - fromWidth;
            const uint32_t fromMaximum = ChannelMaximum(fromWidth);
            const uint64_t raw = (value & from.masks[channel]) >> fromShift;
            // Adding half the divisor rounds to the nearest value, and the 64-bit product leaves
            // room for wide channels. Widening 5 bits to 8 turns 16 into (16 * 255 + 15) / 31 =
            // 132, and 31 into exactly 255.
            converted = static_cast<uint32_t>((raw * toMaximum + fromMaximum / 2) / fromMaximum);
        }
        const uint32_t toShift = static_cast<uint32_t>(to.tops[channel]) + 1 - toWidth;
        result |= (converted << toShift) & to.masks[channel];
    }
    return result;
}

void ReportUnsupported(const char* format, uint32_t first, uint32_t second)
{
    // snprintf cuts a longer text to fit. The format string must hold exactly two %u conversions,
    // matching the two arguments.
    char message[160];
    std::snprintf(message, sizeof(message), format, first, second);
    ErrorString(message);
}

// The flags parameter is unnamed because this blit ignores it.
void BlitBasic(const ImageView& destination, const ImageView& source, uint32_t)
{
    if (destination.data == nullptr || source.data == nullptr)
        return;
    // Empty overlaps return before the format lookup, so they report nothing even when a format is
    // unknown.
    const int32_t width = std::min(destination.width, source.width);
    const int32_t height = std::min(destination.height, source.height);
    if (width <= 0 || height <= 0)
        return;

    const PixelFormatDescriptor* to = FindDescriptor(destination.format);
    const PixelFormatDescriptor* from = FindDescriptor(source.format);
    if (to == nullptr || from == nullptr)
    {
        ReportUnsupported("Cannot copy pixels between formats %u and %u: unknown pixel format", source.format,
                          destination.format);
        return;
    }

    const uint32_t toBytes = to->GetBytesPerPixel();
    const uint32_t fromBytes = from->GetBytesPerPixel();
    // Equal formats need no masks, so this path also serves the float and half formats. memmove
    // allows the two byte ranges of a row to overlap, and bytes beyond the copied width are left
    // alone.
    if (destination.format == source.format)
    {
        for (int32_t row = 0; row < height; ++row)
            std::memmove(destination.data + static_cast<ptrdiff_t>(row) * destination.rowBytes,
                         source.data + static_cast<ptrdiff_t>(row) * source.rowBytes,
                         static_cast<size_t>(width) * toBytes);
        return;
    }
    // Both sides need channel masks from here on. The integer formats in the table have at most 32
    // bits, which is what a pixel word can hold.
    if (to->GetKind() != kPixelFormatIntegerMasks || from->GetKind() != kPixelFormatIntegerMasks)
    {
        ReportUnsupported("Converting pixels from format %u to format %u is not supported", source.format,
                          destination.format);
        return;
    }
    // Both pointers are recomputed from the row index, so padding at the end of a row is skipped
    // and the two strides may differ.
    for (int32_t row = 0; row < height; ++row)
    {
        const uint8_t* sourcePixel = source.data + static_cast<ptrdiff_t>(row) * source.rowBytes;
        uint8_t* destinationPixel = destination.data + static_cast<ptrdiff_t>(row) * destination.rowBytes;
        for (int32_t column = 0; column < width; ++column)
        {
            // RGB24 bytes 10 20 30 (hex) read as 0x302010. For BGRA32 they become 0xFF102030, with
            // the missing alpha filled in, and are written as 30 20 10 FF.
            WritePixelWord(destinationPixel, toBytes,
                           ConvertPixel(ReadPixelWord(sourcePixel, fromBytes), *from, *to));
            sourcePixel += fromBytes;
            destinationPixel += toBytes;
        }
    }
}

const ImageServices kBasicImageServices = {&FindDescriptor, &BlitBasic};
} // namespace

const ImageServices& GetBasicImageServices()
{
    return kBasicImageServices;
}
