#pragma once
#include "Runtime/lighting/reflection/ReflectionProbes.h"

#include <cstdint>

class BaseRenderer;
struct AABB;

// The volume the renderer's bounds and a probe box share: -1 when they are apart on an axis, else at least
// 1e-5 (so boxes that only touch count).
float ProbeOverlapVolume(const AABB& bounds, const ProbeBox& box);

// The weight of the first of the chosen probes against the second (v1 0 when there is only one), with the
// bounds' volume V = max(1e-5, volume): a more important first probe v0 / V; of equal importance v0 / V when
// the first box lies inside the second, 1 - v1 / V when the second lies inside the first, else
// v0 / (v0 + v1); one probe: v0 / V within 0..1 for usage 2 (the default reflection takes the rest), else 1.
float ProbeBlendWeight(int32_t importance0, const ProbeBox& box0, int32_t importance1, const ProbeBox& box1,
                       const AABB& bounds, int32_t usage, float v0, float v1);

// The renderer's reflection probes: with a probe usage of 1 or more the manager's choice for its bounds and
// probe anchor, else (or without a manager) the fallback.
void GetRendererReflectionProbes(const BaseRenderer& renderer, const AABB& worldBounds,
                                 const ReflectionProbeBlend& fallback, ReflectionProbeBlend& out);

// Every field zero.
void ClearReflectionProbeBlend(ReflectionProbeBlend& record);
