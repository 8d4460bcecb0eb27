/*
 * Chooses a common format for a resampling blit and brings both images to it. Where an image is in
 * another format, a temporary PixelImage holds its converted or resized pixels, and the filter
 * itself runs in ResizePixels. If no format fits or the resize is refused, the destination is left
 * as it was.
 */
#include "Runtime/textures/image/ImageResampler.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/textures/image/PixelImage.h"

namespace
{
constexpr int32_t kNoResampleFormat = 0;

// The formats resampled as they are, in the order they are preferred.
constexpr int32_t kResampleFormats[] = {kTexFormatAlpha8,   kTexFormatRGB24,     kTexFormatBGR24,
                                        kTexFormatRGBA32,   kTexFormatBGRA32,    kTexFormatARGB32,
                                        kTexFormatRGBFloat, kTexFormatARGBFloat, kTexFormatRGBAFloat};

// The order of the list decides when both formats are in it: for an RGB24 source and an RGBA32
// destination RGB24 wins, so alpha is not filtered and is filled in by the final conversion.
// Packed 16-bit formats count only when neither image has a listed format.
int32_t ResampleFormatOf(int32_t destination, int32_t source)
{
    for (int32_t format : kResampleFormats)
        if (format == destination || format == source)
            return format;
    const auto either = [&](int32_t format) { return destination == format || source == format; };
    if (either(kTexFormatARGB4444))
        return kTexFormatARGB32;
    if (either(kTexFormatRGBA4444))
        return kTexFormatRGBA32;
    // RGB565 has no 8-bit channels to resample: it goes through RGB24.
    if (either(kTexFormatRGB565))
        return kTexFormatRGB24;
    return kNoResampleFormat;
}

// Only the number of channels and the position of alpha matter to the filter, so RGB24 and BGR24
// share a description while ARGB32 and RGBA32 differ.
ResampleChannels ChannelsOf(int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return {false, 1, -1}; // one plain 8-bit channel
    case kTexFormatRGB24:
    case kTexFormatBGR24:
        return {false, 3, -1};
    case kTexFormatRGBA32:
    case kTexFormatBGRA32:
        return {false, 4, 3};
    case kTexFormatARGB32:
        return {false, 4, 0};
    case kTexFormatARGBFloat:
        return {true, 4, 0};
    case kTexFormatRGBAFloat:
        return {true, 4, 3};
    default:
        return {true, 3, -1}; // RGBFloat
    }
}
} // namespace

void ResampleImage(const ImageReference& destination, const ImageReference& source)
{
    if (destination.IsEmpty() || source.IsEmpty())
        return;
    const int32_t format = ResampleFormatOf(destination.GetFormat(), source.GetFormat());
    if (format == kNoResampleFormat)
        return;
    const ResampleChannels channels = ChannelsOf(format);
    const bool sourceIn = source.GetFormat() == format;
    const bool destinationIn = destination.GetFormat() == format;
    if (sourceIn && destinationIn)
    {
        ResizePixels(destination, source, channels);
        return;
    }
    if (sourceIn)
    {
        PixelImage resized(destination.GetWidth(), destination.GetHeight(), format);
        // BlitImage is not const, so it is called on a copy of the view, which still writes the
        // destination's pixels.
        if (ResizePixels(resized, source, channels))
            ImageReference(destination).BlitImage(resized, kImageBlitCopy);
        return;
    }
    // Conversion comes before resizing, at the source's size, so the filter sees a format it can
    // handle.
    PixelImage converted(source.GetWidth(), source.GetHeight(), format);
    converted.BlitImage(source, kImageBlitCopy);
    if (destinationIn)
    {
        ResizePixels(destination, converted, channels);
        return;
    }
    // Neither image is in the working format: ARGB4444 to RGBA4444 is converted to ARGB32, resized
    // there and then converted to RGBA4444.
    PixelImage resized(destination.GetWidth(), destination.GetHeight(), format);
    if (ResizePixels(resized, converted, channels))
        ImageReference(destination).BlitImage(resized, kImageBlitCopy);
}
