#pragma once
#include "Platform/Enlighten/InputLight.h"

class Light;

// The light as the kit's input light: spot, directional and point lights that bounce (bounce intensity not
// 0) with their cached position, forward axis, linear colour times the bounce intensity, range and cone
// angles, pointing at the falloff table. False when the light takes no part in GI: any other type (the
// record's type then -1) or no bounce.
bool ConvertLightForGI(const Light& light, const float* falloffTable, Enlighten::InputLight& out);
