#pragma once
#include <cstdint>

struct DeferredFrame;
struct DeferredReflectionProbe;

// The slot of the render loop context's built-in texture table that holds "Deferred Reflections".
constexpr int32_t kBuiltinSlotDeferredReflections = 14;

// The order the probes are drawn in: importance ascending, then the larger boxes (squared length of the
// extents) first.
bool ReflectionProbeLess(const DeferredReflectionProbe& a, const DeferredReflectionProbe& b);

// The reflection buffer of a deferred shading camera, between camera events 21 and 22: "Deferred
// Reflections" (slot 14, half-float for a high-dynamic-range camera where the device renders it) cleared to
// black, the render settings' default reflection over the whole screen, then each active reflection probe
// over its box (the cube mesh, with a stencil pre-pass when the box lies between the near and far planes, as
// a full-screen quad when it crosses both), blended over what is there. Then, when the reflection shader has
// a second pass, the buffer is combined into the lighting buffer (RT3). Without the reflection material or
// the buffer a warning is reported and nothing is drawn.
void RenderDeferredReflections(DeferredFrame& frame);
