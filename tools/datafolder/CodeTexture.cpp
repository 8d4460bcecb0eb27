/*
 * Draws textures from a colour function called once per pixel. Both makers share the pixel buffer
 * and the creation of the named texture: one hands the pixels straight to it, the other encodes
 * them as PNG in memory and has the image loading fill it from those bytes. A failed creation,
 * encode or decode gives null.
 */
#include "tools/datafolder/CodeTexture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/textures/Texture2D.h"
#include "Runtime/textures/codecs/ImageLoading.h"
#include "Runtime/textures/codecs/PngEncoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// Rows from the bottom.
std::vector<ColorRGBA32> DrawnPixels(int32_t width, int32_t height,
                                     const std::function<ColorRGBA32(int32_t, int32_t)>& pixel)
{
    std::vector<ColorRGBA32> pixels;
    // The cast comes before the product, so the count is worked out in size_t. The loops fill
    // whole rows, which puts pixel (x, y) at index y * width + x: (1, 2) at width 4 is index 9.
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels.push_back(pixel(x, y));
    return pixels;
}

Texture2D* NewNamedTexture(const char* name)
{
    auto* texture =
        static_cast<Texture2D*>(ProduceObject(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetName(name);
    return texture;
}

void AppendBytes(void* output, const uint8_t* data, size_t size)
{
    // The output must be the byte vector MakePngTexture hands to the encoder; each call appends,
    // so the pieces keep their order.
    auto& bytes = *static_cast<std::vector<uint8_t>*>(output);
    bytes.insert(bytes.end(), data, data + size);
}
} // namespace

Texture2D* MakeCodeTexture(const char* name, int32_t width, int32_t height,
                           const std::function<ColorRGBA32(int32_t, int32_t)>& pixel)
{
    Texture2D* texture = NewNamedTexture(name);
    if (texture == nullptr || !texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, 1, 0))
        return nullptr;
    const std::vector<ColorRGBA32> pixels = DrawnPixels(width, height, pixel);
    texture->SetPixels32(0, pixels.data(), static_cast<int32_t>(pixels.size()));
    return texture;
}

Texture2D* MakePngTexture(const char* name, int32_t side,
                          const std::function<ColorRGBA32(int32_t, int32_t)>& pixel)
{
    // Encoding comes before the texture is created, so a failed encode leaves no texture object
    // behind.
    const std::vector<ColorRGBA32> pixels = DrawnPixels(side, side, pixel);
    std::vector<uint8_t> png;
    if (!EncodePNGImage(reinterpret_cast<const uint8_t*>(pixels.data()), side, side,
                        side * static_cast<int32_t>(sizeof(ColorRGBA32)), kTexFormatRGBA32, &png,
                        &AppendBytes))
        return nullptr;
    Texture2D* texture = NewNamedTexture(name);
    if (texture == nullptr || !LoadImageIntoTexture(*texture, png.data(), png.size(), false, false))
        return nullptr;
    return texture;
}
