/*
 * Tests how the lights' culling masks become a set of excluded layers, and how a table then hands
 * those layers stencil bits. A fake lighting service supplies the masks, and the resulting layer
 * set goes into the table builder. A single light's mask is then looked up against the table to
 * get the bits of the layers it must not light.
 */
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/culling/ActiveLights.h"
#include "Runtime/rendering/deferred/LightLayerStencil.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
class MaskLighting : public NullDeferredLightingServices
{
public:
    explicit MaskLighting(std::vector<uint32_t> lightMasks) : masks(std::move(lightMasks)) {}
    void GetLightCullingMasks(dynamic_array<uint32_t>& out) override
    {
        for (uint32_t mask : masks)
            out.push_back(mask);
    }
    std::vector<uint32_t> masks;
};

// The service is installed for this one call only. Locals are destroyed in reverse order, so
// scoped ends before the lighting object it points to.
uint32_t ExcludedLayersWith(std::vector<uint32_t> masks)
{
    MaskLighting lighting(std::move(masks));
    ScopedService<DeferredLightingServices> scoped(&lighting);
    return GetLightExcludedLayers();
}

TEST(DeferredLightLayerTest, ExcludedLayersAreWhatSomeLightsMaskLeavesOut)
{
    EXPECT_EQ(GetLightExcludedLayers(), 0u) << "without the lighting library";
    EXPECT_EQ(ExcludedLayersWith({}), 0u);
    // All layers and "nothing" (0) both count as no culling mask.
    EXPECT_EQ(ExcludedLayersWith({0xFFFFFFFFu, 0u}), 0u);
    // The masks leave out layer 4, nothing, and layers 9 and 31; their union is 0x80000210.
    EXPECT_EQ(ExcludedLayersWith({~(1u << 4), 0u, ~(1u << 9 | 1u << 31)}), 1u << 4 | 1u << 9 | 1u << 31);
}

TEST(DeferredLightLayerTest, NoExcludedLayerGivesNoStencilBits)
{
    LightLayerStencilTable table;
    BuildLightLayerStencilTable(table, ExcludedLayersWith({0xFFFFFFFFu}));
    EXPECT_EQ(table.mask, 0u);
    EXPECT_EQ(table.count, 0);
    for (int32_t bit : table.layerBits)
        EXPECT_EQ(bit, -1);
    // This light leaves out layer 3, but the table holds -1 for it, so no bit results.
    ActiveLight light;
    light.cullingMask = ~(1u << 3);
    EXPECT_EQ(GetLightExcludedStencilBits(light, table), 0u);
}

// Five excluded layers: in increasing layer order bits 3, 2, 1, 0 and none for the fifth, whose objects every
// light lights.
TEST(DeferredLightLayerTest, FirstFourExcludedLayersGetBitsThreeDownToZero)
{
    const uint32_t layers = 1u << 2 | 1u << 5 | 1u << 8 | 1u << 20 | 1u << 30;
    LightLayerStencilTable table;
    BuildLightLayerStencilTable(table, layers);
    // The count includes the fifth layer, which gets no bit, so it can exceed the number of bits
    // in use.
    EXPECT_EQ(table.count, 5);
    EXPECT_EQ(table.layerBits[2], 3);
    EXPECT_EQ(table.layerBits[5], 2);
    EXPECT_EQ(table.layerBits[8], 1);
    EXPECT_EQ(table.layerBits[20], 0);
    EXPECT_EQ(table.layerBits[30], -1);
    EXPECT_EQ(table.layerBits[0], -1);

    const struct
    {
        uint32_t cullingMask;
        // Expected union of the left-out layers' bits: without layers 2 and 20 it is 8 | 1 = 9. A
        // light mask of 0 leaves out every layer here and gives 0xF, unlike in the excluded-layer
        // set, where 0 counts as no mask.
        uint32_t bits;
    } lights[] = {
        {0xFFFFFFFFu, 0u},
        {~(1u << 5), 1u << 2},
        {~(1u << 2 | 1u << 20), 1u << 3 | 1u << 0},
        // The fifth layer owns no bit; a layer outside the mask owns none either.
        {~(1u << 30 | 1u << 7), 0u},
        {0u, 0xFu},
    };
    for (const auto& row : lights)
    {
        ActiveLight light;
        light.cullingMask = row.cullingMask;
        EXPECT_EQ(GetLightExcludedStencilBits(light, table), row.bits) << std::hex << row.cullingMask;
    }
}
} // namespace
