#pragma once
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/math/ColorRGBA.h"

#include <cstdint>
#include <vector>

class Light;
class Material;

// The render settings' ambient colours with each of the four channels times the ambient intensity; black
// without render settings.
ColorRGBA GetGIAmbientSkyColor();
ColorRGBA GetGIAmbientEquatorColor();
ColorRGBA GetGIAmbientGroundColor();

// The hashes by which realtime GI sees that its inputs changed; SpookyHash chains from the zero state. They
// are compared only within one run.
//
// The environment: zero for an ambient intensity of 0 or less; in skybox mode with a skybox material the
// material's hash with the quantised sun direction, the colour space and the intensity; in trilight mode the
// three scaled colours and the colour space; otherwise (flat, or skybox without material) the scaled sky
// colour, zero when its red, green and blue are all 0.
Hash128 ComputeEnvironmentLightingHash();
// The saved properties (textures by scale and offset only, floats, colours) in any order, the lightmap
// flags and the keywords; zero for a null material.
Hash128 ComputeMaterialHash(const Material* material);
// Type, position and rotation (only the rotation for a directional light), range, spot angle, colour,
// intensity, bounce intensity and shadow type; also the light's identifier towards the kit.
Hash128 ComputeLightHash(const Light& light);

// The float as hashed: truncated v x 1000 + 0.5.
int32_t QuantiseForHash(float value);

// Appends, in the light list's order, each light enabled on an active game object that is not being
// destroyed whose bake mode has no bit outside the mask (every such light with includeAll); answers the
// number appended.
size_t CollectGILights(std::vector<Light*>& lights, int32_t bakeModeMask, bool includeAll);
size_t CollectGILightsByMask(std::vector<Light*>& lights, int32_t bakeModeMask);
