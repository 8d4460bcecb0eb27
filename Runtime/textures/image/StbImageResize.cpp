// The resampler: Debian's stb_image_resize compiled here, its memory from the engine's TempAlloc label.
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/textures/image/ImageResampler.h"

// stb picks up these allocation hooks only if they are defined before the include; otherwise it
// falls back to malloc and free.
#define STBIR_MALLOC(size, context) ((void)(context), OXLEN_MALLOC_ALIGNED(kMemTempAlloc, (size), 16))
#define STBIR_FREE(pointer, context) ((void)(context), OXLEN_FREE(kMemTempAlloc, (pointer)))
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>

bool ResizePixels(const ImageReference& destination, const ImageReference& source, ResampleChannels channels)
{
    // The filter is chosen per axis: 100 to 50 takes Mitchell, while 50 to 100, or an unchanged
    // size, takes the cubic B-spline.
    const auto filter = [](int32_t from, int32_t to)
    { return to < from ? STBIR_FILTER_MITCHELL : STBIR_FILTER_CUBICBSPLINE; };
    // With an alpha channel named and flags of 0, stb weights the colours by alpha while filtering
    // and divides it out afterwards. The linear colour space leaves the values unconverted.
    return stbir_resize(
               source.GetImageData(), source.GetWidth(), source.GetHeight(), source.GetRowBytes(),
               destination.GetImageData(), destination.GetWidth(), destination.GetHeight(),
               destination.GetRowBytes(), channels.isFloat ? STBIR_TYPE_FLOAT : STBIR_TYPE_UINT8,
               channels.channels, channels.alphaIndex < 0 ? STBIR_ALPHA_CHANNEL_NONE : channels.alphaIndex, 0,
               STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP, filter(source.GetWidth(), destination.GetWidth()),
               filter(source.GetHeight(), destination.GetHeight()), STBIR_COLORSPACE_LINEAR, nullptr) != 0;
}
