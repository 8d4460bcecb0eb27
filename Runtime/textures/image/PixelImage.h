#pragma once
#include "Runtime/textures/image/ImageReference.h"

// An image that owns its memory: height x rowBytes + 16 bytes, 16-byte aligned, under the engine's array
// label, not cleared; none when the size or format describes no image. Usable wherever a view is.
class PixelImage : public ImageReference
{
public:
    PixelImage(int32_t width, int32_t height, int32_t format);
    ~PixelImage();
    PixelImage(const PixelImage&) = delete;
    PixelImage& operator=(const PixelImage&) = delete;

    // New size and format (rowBytes width x bytes per pixel). The memory is kept when it is large enough
    // (exactly as large with exactSize), else replaced; the pixels are unspecified afterwards.
    void SetImageSize(int32_t width, int32_t height, int32_t format, bool exactSize);
    // Becomes a converted copy of the source (nothing when the source is this image).
    void SetImage(const ImageReference& source, bool exactSize);
    // Converts and scales the image in place into the new size and format (nothing when they are the same).
    void ReformatImage(int32_t width, int32_t height, int32_t format, int32_t mode);
};
