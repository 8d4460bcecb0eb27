#pragma once
#include "Platform/Enlighten/GeoStream.h"

#include <cstdint>

// A system's radiosity normals: width x height texels of 4 bytes behind this header, in one 16-byte aligned
// block of the kit's allocator. Stored (the "rnt" file) as int32 width, int32 height, then the texels row by
// row.
struct RadiosityNormalTexture
{
    int32_t width;
    int32_t height;
    uint8_t* texels;
};
static_assert(sizeof(RadiosityNormalTexture) == 16);

// Null when a size does not read, is negative or names more texels than the stream has bytes left (refused
// before anything is allocated), the memory is not there, or the texels do not all read.
RadiosityNormalTexture* ReadRadiosityNormalTexture(Geo::IGeoStream& stream);
void ReleaseRadiosityNormalTexture(RadiosityNormalTexture* texture);
