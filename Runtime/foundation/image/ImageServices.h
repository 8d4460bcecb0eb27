#pragma once
#include "Runtime/foundation/image/ImageView.h"
#include "Runtime/foundation/image/PixelFormatDescriptor.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdint>

// The pixel-format table and the converting blit of the texture subsystem, as far as the foundation's
// image helpers use them. The texture subsystem installs its own at start-up with
// ServiceSlot<const ImageServices>; until then, and after it removes them, a built-in one serves the
// uncompressed formats (BasicImageServices.h). Installed services are not copied: they must outlive their
// installation.
struct ImageServices
{
    // The descriptor of a texture format, or null for a format the service does not know.
    const PixelFormatDescriptor* (*getPixelFormatDescriptor)(uint32_t format);
    // Copies the overlap of the two views starting at their first pixels, converting between formats.
    void (*blitImageViews)(const ImageView& destination, const ImageView& source, uint32_t flags);
};

const PixelFormatDescriptor* GetPixelFormatDescriptor(uint32_t format);
void BlitImageViews(const ImageView& destination, const ImageView& source, uint32_t flags);
