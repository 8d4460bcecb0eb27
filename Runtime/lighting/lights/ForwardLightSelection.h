#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class BaseRenderer;
struct AABB;
struct ActiveLight;
struct ActiveLights;
struct ForwardLightBlock;
struct ForwardLightConfig;
struct ObjectLightEntry;

// Folds a light into the block's spherical harmonics as a directional light, weighted: a directional light
// from its backward axis at its final colour; another light from the direction of the bounds centre to it,
// attenuated at the larger of its distance and the bounds' size (and by range^2 / size^2 when the bounds
// outgrow its range).
void AddLightToSH(const AABB& bounds, const ActiveLight& light, ForwardLightBlock& block, float weight);

// One renderer's forward lights from its light list (sorted by importance): the main light, per-pixel lights
// within the budget, up to four vertex lights and the rest folded into the harmonics over the ambient ones,
// with the cross-fades at the per-pixel and vertex boundaries. The block's lights are appended to the loop's
// light list from `block.firstLight` on, per-pixel first. Lights off the screen serve only vertex-lit
// renderers, which take the first eight lights as vertex lights. A renderer lit by probes (the config's probe
// flags; null: none) keeps no baked-only main light and takes the probes' harmonics in place of the ambient
// ones.
void SelectForwardLights(const ObjectLightEntry* entries, size_t count, const ActiveLights& activeLights,
                         BaseRenderer* renderer, const AABB& bounds, uint32_t layer,
                         const ForwardLightConfig& config, ForwardLightBlock& block,
                         dynamic_array<const ActiveLight*>& lightList);
