#include "tools/datafolder/CodeTexture.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/textures/Texture2D.h"

#include <cstddef>
#include <vector>

Texture2D* MakeCodeTexture(const char* name, int32_t width, int32_t height,
                           const std::function<ColorRGBA32(int32_t, int32_t)>& pixel)
{
    auto* texture =
        static_cast<Texture2D*>(ProduceObject(ClassID::Texture2D, 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetName(name);
    if (!texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, 1, 0))
        return nullptr;
    std::vector<ColorRGBA32> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            pixels.push_back(pixel(x, y));
    texture->SetPixels32(0, pixels.data(), static_cast<int32_t>(pixels.size()));
    return texture;
}
