/*
 * Provides two function pointers, one that describes an image format and one that blits between
 * views. A blit wraps both views in temporary references over the caller's pixels, so no pixel
 * memory is owned here. The descriptors are built from the pixel layout table once, on the first
 * lookup.
 */
#include "Runtime/textures/image/ImageLayerServices.h"

#include "Runtime/textures/image/ImageReference.h"
#include "Runtime/textures/image/PixelLayout.h"

#include <array>

namespace
{
std::array<PixelFormatDescriptor, kPixelLayoutCount> MakeDescriptors()
{
    std::array<PixelFormatDescriptor, kPixelLayoutCount> descriptors = {};
    for (int index = 0; index < kPixelLayoutCount; ++index)
    {
        const PixelLayout& layout = kPixelLayouts[index];
        // Float layouts pass zero masks, and the format kind alone tells half from float.
        if (layout.IsFloatKind())
            descriptors[index].Init(layout.bits, 0, 0, 0, 0,
                                    layout.kind == kLayoutHalf ? kPixelFormatHalfFloat : kPixelFormatFloat);
        else
            descriptors[index].Init(layout.bits, layout.channels[0], layout.channels[1], layout.channels[2],
                                    layout.channels[3], kPixelFormatIntegerMasks);
    }
    return descriptors;
}

const PixelFormatDescriptor* DescriptorOf(uint32_t format)
{
    static const std::array<PixelFormatDescriptor, kPixelLayoutCount> descriptors = MakeDescriptors();
    const PixelLayoutIndex layout = PixelLayoutOfFormat(static_cast<int32_t>(format));
    // The pointer leads into the static array, so callers may keep it and must not free it. A
    // format without a layout gives null.
    return layout == kNoPixelLayout ? nullptr : &descriptors[layout];
}

ImageReference ReferenceOf(const ImageView& view)
{
    return ImageReference(view.width, view.height, view.rowBytes, static_cast<int32_t>(view.format),
                          view.data);
}

void BlitViews(const ImageView& destination, const ImageView& source, uint32_t)
{
    ReferenceOf(destination).BlitImage(ReferenceOf(source), kImageBlitCopy);
}
} // namespace

const ImageServices& GetImageLayerServices()
{
    static const ImageServices services = {&DescriptorOf, &BlitViews};
    return services;
}
