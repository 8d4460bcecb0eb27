/*
 * Shares four stencil bits among the layers that some light leaves out, so that a light's pass can
 * tell those objects by their stencil. The lights' masks give the excluded layers, the table is
 * built from them, and each light then asks it for its bits. Fill the table first: a fresh one
 * holds 0, a valid bit, for every layer.
 */
#include "Runtime/rendering/deferred/LightLayerStencil.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/services/DeferredLightingServices.h"

uint32_t GetLightExcludedLayers()
{
    DeferredLightingServices* lighting = ServiceSlot<DeferredLightingServices>::Get();
    if (lighting == nullptr)
        return 0;
    dynamic_array<uint32_t> masks(kMemTempAlloc);
    lighting->GetLightCullingMasks(masks);
    // Masks 0xFFFFFFFE and 0xFFFFFFFB leave 0xFFFFFFFA lit by both, so the result is 0x5, layers 0
    // and 2.
    uint32_t lit = 0xFFFFFFFFu;
    for (uint32_t mask : masks)
        if (mask != 0)
            lit &= mask;
    return ~lit;
}

void BuildLightLayerStencilTable(LightLayerStencilTable& table, uint32_t mask)
{
    table.mask = mask;
    table.count = 0;
    for (int32_t layer = 0; layer < LightLayerStencilTable::kLayerCount; ++layer)
    {
        table.layerBits[layer] = -1;
        if ((mask & (1u << layer)) == 0)
            continue;
        // For mask 0x5, layer 0 gets bit 3 and layer 2 gets bit 2. The count goes on rising past
        // four.
        if (table.count < LightLayerStencilTable::kStencilBitCount)
            table.layerBits[layer] = LightLayerStencilTable::kStencilBitCount - 1 - table.count;
        ++table.count;
    }
}

uint32_t GetLightExcludedStencilBits(const ActiveLight& light, const LightLayerStencilTable& table)
{
    if (light.cullingMask == 0xFFFFFFFFu)
        return 0;
    uint32_t bits = 0;
    for (int32_t layer = 0; layer < LightLayerStencilTable::kLayerCount; ++layer)
        if ((light.cullingMask & (1u << layer)) == 0 && table.layerBits[layer] >= 0)
            bits |= 1u << table.layerBits[layer];
    return bits;
}
