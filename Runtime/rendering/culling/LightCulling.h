#pragma once
#include <cstddef>
#include <cstdint>

struct ActiveLight;
struct CullResults;

// The light's importance for picking the main light: its base importance, x 16 when it casts shadows.
float MainLightImportance(const ActiveLight& light);
// The index of the main light among the lights: the one of strictly the greatest importance above -1 that is
// not "not important" (the first of equals); -1 when there is none. The lighting library picks the sun by
// the same rule.
int32_t FindMainLight(const ActiveLight* lights, size_t count);

// Main thread, while the scene culling jobs run: the camera's active lights from the lighting library (none
// without it or without lights), the main light first among the directional lights, and a shadow caster
// result for every shadowed light that reaches the view (spot and point lights only when the quality level
// has shadows and the render path is not vertex-lit). Their casters are culled by the shadow code.
void CullLightsAndShadowCasters(CullResults& results);
