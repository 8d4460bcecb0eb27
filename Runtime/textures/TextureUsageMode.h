#pragma once
#include <cstdint>

// How a texture's texels are encoded (serialized by 2D textures as m_LightmapFormat); other values mean plain
// colour.
enum TextureUsageMode : int32_t
{
    kTexUsageNone = 0,
    kTexUsageLightmapDoubleLDR = 1, // colour stored doubled
    kTexUsageLightmapRGBM = 2,      // multiplier kept in alpha
    kTexUsageNormalmapPlain = 4,    // unsigned normal vectors
    kTexUsageRGBMEncoded = 5,       // multiplier kept in alpha
    kTexUsageAlwaysPadded = 6,      // padded only: no scaled copy is made on upload
    kTexUsageDoubleLDR = 7,         // colour stored doubled
};
