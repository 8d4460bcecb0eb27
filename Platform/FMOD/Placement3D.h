#pragma once
// The laws that place a 3D channel around the listener (docs/audio.md): its attenuation by distance, its pan
// from its direction in the listener's frame, its Doppler shift from the velocities along the line between
// them, each blended with the channel's 2D mix by its 3D pan level.
#include "Platform/FMOD/FmodVector.h"
#include "Platform/FMOD/Voice.h"

namespace FMOD
{
struct Listener
{
    FMOD_VECTOR position{0.0f, 0.0f, 0.0f};
    FMOD_VECTOR velocity{0.0f, 0.0f, 0.0f};
    FMOD_VECTOR forward{0.0f, 0.0f, 1.0f};
    FMOD_VECTOR up{0.0f, 1.0f, 0.0f};
};

struct Settings3D
{
    float dopplerScale = 1.0f;
    float distanceFactor = 1.0f;
    float rolloffScale = 1.0f;
};

// The speed of sound in world units per second at a distance factor of 1.
inline constexpr float kSpeedOfSound = 340.0f;

struct Placement
{
    // Factors of the channel's volume and frequency, and the pan that takes the place of its 2D pan.
    float gain = 1.0f;
    float frequency = 1.0f;
    float pan = 0.0f;
    // For outputs of more than two speakers: the direction of the source in degrees clockwise from the
    // listener's forward (0 when it sits on the listener), the share of it panned by that direction (the
    // channel's 3D pan level; the rest is its 2D mix) and how far it spreads over every speaker (0 to 1).
    float degrees = 0.0f;
    float level = 1.0f;
    float spread = 0.0f;
};

float DistanceToListener(const Voice& voice, const Listener& listener);
// The attenuation without a rolloff callback: min / (min + rolloff scale × (d - min)), d kept within
// min..max.
float InverseRolloff(const Voice& voice, float distance, const Settings3D& settings);
// attenuation is the rolloff callback's answer, or InverseRolloff's.
Placement Place(const Voice& voice, const Listener& listener, const Settings3D& settings, float attenuation);
} // namespace FMOD
