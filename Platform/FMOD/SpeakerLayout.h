#pragma once
// The speakers of each speaker mode the kit mixes: their count and order (front left, front right, centre,
// low frequency, back left, back right, side left, side right, as far as the mode has them) and the angle of
// each around the listener. 3D channels pan between the two speakers on either side of their direction with
// constant power; the low-frequency speaker takes no part in that.
#include "Platform/FMOD/FmodNumbers.h"

namespace FMOD
{
inline constexpr int kMaximumOutputChannels = 8;

struct SpeakerLayout
{
    int channels = 2;
    // Degrees clockwise from straight ahead (so the right is +90); the low-frequency speaker has none.
    float angles[kMaximumOutputChannels] = {};
    bool directional[kMaximumOutputChannels] = {};
};

// The layout of a mode the kit mixes (1 to 7; Pro Logic, 7, is mixed as stereo), or null for another.
const SpeakerLayout* LayoutOfMode(FMOD_SPEAKERMODE mode);

// The gains of a sound from the direction (degrees clockwise from ahead) on each of the layout's speakers:
// the pair around it shares constant power (g1² + g2² = 1), every other speaker is silent.
void DirectionalGains(const SpeakerLayout& layout, float degrees, float* gains);
} // namespace FMOD
