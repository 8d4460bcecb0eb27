#pragma once
#include <cstddef>
#include <cstdint>

class Light;
struct ActiveLight;

// A light as the main-light choice reads it: its brightness (intensity x (0.3 r + 0.59 g + 0.11 b) of its
// colour), its shadow kind and its render mode.
ActiveLight MakeMainLightCandidate(const Light& light);
// The index of the main light among the lights by the rendering pipeline's rule (FindMainLight over
// MainLightImportance); -1 when none qualifies.
int32_t FindMainLight(const Light* const* lights, size_t count);
// The one FindMainLight picks among every directional light of the light list, renderable or not; null when
// there is none.
Light* FindBrightestDirectionalLight();
