#include "Runtime/foundation/image/ImageServices.h"

#include "Runtime/foundation/image/BasicImageServices.h"

namespace
{
const ImageServices* g_Services = nullptr;

const ImageServices& Services()
{
    return g_Services != nullptr ? *g_Services : GetBasicImageServices();
}
} // namespace

void SetImageServices(const ImageServices* services)
{
    g_Services = services;
}

const PixelFormatDescriptor* GetPixelFormatDescriptor(uint32_t format)
{
    return Services().getPixelFormatDescriptor(format);
}

void BlitImageViews(const ImageView& destination, const ImageView& source, uint32_t flags)
{
    Services().blitImageViews(destination, source, flags);
}
