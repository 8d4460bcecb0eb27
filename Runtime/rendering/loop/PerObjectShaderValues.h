#pragma once
#include "Runtime/foundation/math/Vector4.h"

#include <cstdint>

class DrawBatcher;
class GfxDevice;
class RenderLoopLightingServices;
struct LightmapSettingsView;
struct ReflectionProbeBlend;
struct RenderQueueEntry;
struct VisibleNode;

// The per-object shader values every render loop sets between draws. Values that go with a draw are
// written into the device's built-in values and into the draw batcher's per-draw properties, after the
// draws the batcher held back were submitted.

// The 27 spherical harmonics coefficients (nine per colour channel r, g, b) as "oxlen_SHAr" to "oxlen_SHC".
void SetSHConstants(DrawBatcher& batcher, const float coefficients[27]);
// The two reflection probes' cubes, decode values, boxes and positions.
void SetReflectionProbeValues(DrawBatcher& batcher, const ReflectionProbeBlend& probes);

// The entry's renderer's blended reflection probes (left as they are without the lighting library), sent
// with SetReflectionProbeValues only when they differ from the current ones, which they then replace.
void UpdateReflectionProbes(RenderLoopLightingServices* lighting, const RenderQueueEntry& entry,
                            ReflectionProbeBlend& current, DrawBatcher& batcher);
// The lightmap settings of the lighting library; no lightmaps without it.
const LightmapSettingsView& GetCurrentLightmapSettings();
// The directional, static and realtime lightmap keywords and the built-in lightmap textures for a renderer's
// static (low 16 bits) and realtime (high 16 bits) lightmap indices.
void SetLightmapKeywordsAndTextures(const LightmapSettingsView& settings, uint32_t lightmapIndices);
// The realtime lightmaps' decode values: (5, 1/2.2, 0, 0) in gamma colour space, (5, 1, 0, 0) in linear
// colour space and without player settings.
Vector4f RealtimeLightmapDecodeValues();
// The global "oxlen_Lightmap_HDR" and "oxlen_DynamicLightmap_HDR".
void SetLightmapHDRDecodeValues(const LightmapSettingsView& settings);

// The node's world matrix with the transform type.
void SetWorldMatrixFromNode(GfxDevice& device, const VisibleNode& node);

// The current quality level's soft vegetation flag; off without quality settings.
bool IsSoftVegetationEnabled();
// The options passes may require that the quality level has on: bit 0 soft vegetation.
uint32_t GetQualityPassOptions();
