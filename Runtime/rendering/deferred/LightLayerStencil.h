#pragma once
#include <cstdint>

struct ActiveLight;

// Which layers own one of the stencil bits 0 to 3 that keep the lights off the layers they exclude: the mask
// of layers some light excludes, each layer's bit (-1 for none) and how many layers the mask holds. The first
// four layers of the mask, in increasing order, get bits 3, 2, 1 and 0; later ones get none and so are lit by
// every light.
struct LightLayerStencilTable
{
    static constexpr int32_t kLayerCount = 32;
    static constexpr int32_t kStencilBitCount = 4;

    uint32_t mask = 0;
    int32_t layerBits[kLayerCount] = {};
    int32_t count = 0;
};

// The layers some light of the light list excludes: the complement of the AND of every light's culling mask
// other than 0; 0 when no light has a culling mask (or without the lighting library).
uint32_t GetLightExcludedLayers();
// Fills the table from the mask of excluded layers.
void BuildLightLayerStencilTable(LightLayerStencilTable& table, uint32_t mask);
// The stencil bits of the layers the light leaves out that own a bit; 0 for a light that lights every layer.
uint32_t GetLightExcludedStencilBits(const ActiveLight& light, const LightLayerStencilTable& table);
