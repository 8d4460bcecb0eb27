#pragma once
#include "Runtime/foundation/hash/Hash128.h"
#include "Runtime/foundation/math/ColorRGBA.h"

class RadiosityData;
struct EnlightenSceneMapping;
struct SystemRadiosityData;

// Refreshes the albedo and emissive buffers of the system of the input hash from its renderers' Meta passes
// (drawn at twice the albedo size and reduced, the system's grid as chart map when it has the drawn size);
// the emission is zero unless asked for, then realtime-emissive materials (flags 2) and also baked-emissive
// ones with bakedEmission (flags 6). False when the mapping or the store lacks the system or a draw fails.
bool UpdateSystemAlbedoAndEmission(const EnlightenSceneMapping& mapping, RadiosityData& store,
                                   const Hash128& inputSystemHash, bool renderEmission, bool bakedEmission);
// Writes one renderer's emissive colour (linearised, alpha kept) into the charts of its material in the
// system's emissive buffer; false without the system's albedo size, buffer or material data, or when the
// kit writes nothing.
bool SetRendererEmissiveColor(const Hash128& instanceHash, SystemRadiosityData* system,
                              const ColorRGBA& colour);
