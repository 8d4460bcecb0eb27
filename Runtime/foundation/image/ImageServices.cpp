/*
 * Forwards each image call to the installed services, or to the built-in ones when none are
 * installed.
 */
#include "Runtime/foundation/image/ImageServices.h"

#include "Runtime/foundation/image/BasicImageServices.h"

namespace
{
const ImageServices& Services()
{
    // Looked up on every call, so an installation or removal takes effect from the next call.
    const ImageServices* installed = ServiceSlot<const ImageServices>::Get();
    return installed != nullptr ? *installed : GetBasicImageServices();
}
} // namespace

const PixelFormatDescriptor* GetPixelFormatDescriptor(uint32_t format)
{
    return Services().getPixelFormatDescriptor(format);
}

void BlitImageViews(const ImageView& destination, const ImageView& source, uint32_t flags)
{
    Services().blitImageViews(destination, source, flags);
}
