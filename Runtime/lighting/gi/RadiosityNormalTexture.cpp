/*
 * Reads a stored normal texture into a single allocation, header first and texels right behind it,
 * so one free releases both.
 */
#include "Runtime/lighting/gi/RadiosityNormalTexture.h"

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/lighting/gi/GIObjectReaders.h"

#include <new>

RadiosityNormalTexture* ReadRadiosityNormalTexture(Geo::IGeoStream& stream)
{
    int32_t width = 0;
    int32_t height = 0;
    if (stream.Read(&width, sizeof(int32_t), 1) != 1 || stream.Read(&height, sizeof(int32_t), 1) != 1)
        return nullptr;
    if (width < 0 || height < 0)
        return nullptr;
    const uint64_t texelCount = uint64_t(width) * uint64_t(height);
    // Dividing the bytes left avoids multiplying an unchecked count: with 100 bytes left, 5 x 5
    // texels pass and 13 x 2 are refused.
    if (texelCount > RemainingBytes(stream) / 4)
        return nullptr;
    void* block =
        Geo::AlignedMalloc(texelCount * 4 + sizeof(RadiosityNormalTexture), 16, "imageSize + 16 16");
    if (block == nullptr)
        return nullptr;
    RadiosityNormalTexture* texture = new (block)
        RadiosityNormalTexture{width, height, static_cast<uint8_t*>(block) + sizeof(RadiosityNormalTexture)};
    // An empty texture is valid and skips the read; otherwise a partial read frees the block, so
    // no half-filled texture gets out.
    if (texelCount > 0 && stream.Read(texture->texels, 4, texelCount) != texelCount)
    {
        ReleaseRadiosityNormalTexture(texture);
        return nullptr;
    }
    return texture;
}

void ReleaseRadiosityNormalTexture(RadiosityNormalTexture* texture)
{
    Geo::AlignedFree(texture, "tex");
}
