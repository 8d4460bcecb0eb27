#pragma once
#include "Runtime/foundation/math/SphericalHarmonics.h"

class BaseRenderer;
struct AABB;

// Whether the renderer takes its lighting from the probes: usage 1 while blending is available (the probes
// have cells and positions), usage 2 while probes are available (they have positions), and in both cases
// neither of its lightmap indices names a lightmap.
bool IsRendererLitByProbes(const BaseRenderer& renderer, bool blendingAvailable, bool probesAvailable);

// The renderer's probe lighting from the current scene's lightmap settings: usage 2 the probe of its probe
// index; usage 1 the blend at its probe anchor's position when the anchor is a live transform, else at the
// bounds' centre, starting from and updating its cached cell (true also when no cell holds the point: the
// record is then zero). Any other usage (or no lightmap settings) answers false and leaves the record.
bool GetRendererProbeLighting(BaseRenderer& renderer, const AABB& worldBounds, SphericalHarmonicsL2& result);

// The probe lighting while probes are available and the renderer has it, else a copy of the ambient record.
void GetRendererLightingSH(BaseRenderer& renderer, const AABB& worldBounds,
                           const SphericalHarmonicsL2& ambient, bool probesAvailable,
                           SphericalHarmonicsL2& result);
