/*
 * Translates an image format number into the index of its row in kPixelLayouts, where the pixel
 * size and channel masks are found. Enumerators and table rows are matched by position alone, so a
 * new layout needs an enumerator, a row at the same place and a case in this switch.
 */
#include "Runtime/textures/image/PixelLayout.h"

#include "Runtime/foundation/image/TextureFormat.h"

namespace
{
constexpr int32_t kABGR32 = 1000;
}

PixelLayoutIndex PixelLayoutOfFormat(int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return kLayoutAlpha8;
    case kTexFormatARGB4444:
        return kLayoutARGB4444;
    case kTexFormatRGB24:
        return kLayoutRGB24;
    case kTexFormatRGBA32:
        return kLayoutRGBA32;
    case kTexFormatARGB32:
        return kLayoutARGB32;
    case kTexFormatARGBFloat:
        return kLayoutARGBFloat;
    case kTexFormatRGB565:
        return kLayoutRGB565;
    case kTexFormatBGR24:
        return kLayoutBGR24;
    case kTexFormatRGBA4444:
        return kLayoutRGBA4444;
    case kTexFormatBGRA32:
        return kLayoutBGRA32;
    case kTexFormatRHalf:
        return kLayoutRHalf;
    case kTexFormatRGHalf:
        return kLayoutRGHalf;
    case kTexFormatRGBAHalf:
        return kLayoutRGBAHalf;
    case kTexFormatRFloat:
        return kLayoutRFloat;
    case kTexFormatRGFloat:
        return kLayoutRGFloat;
    case kTexFormatRGBAFloat:
        return kLayoutRGBAFloat;
    case kTexFormatYUV422:
        return kLayoutYUV422;
    case kTexFormatRGBFloat:
        return kLayoutRGBFloat;
    case kABGR32:
        return kLayoutABGR32;
    // This is -1, so callers must test for it before indexing kPixelLayouts; BlitterImage::IsEmpty
    // counts such an image as empty.
    default:
        return kNoPixelLayout;
    }
}
