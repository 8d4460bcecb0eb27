#pragma once
// A reverb zone's reverb: its activity, its place and distances, and its properties are kept and given back.
// No reverb is synthesised (docs/audio.md).
#include "Platform/FMOD/FmodNumbers.h"
#include "Platform/FMOD/FmodVector.h"
#include "Platform/FMOD/Memory.h"

// The properties of a reverb, 80 bytes as the audio manager's preset table holds them; kept as given.
struct FMOD_REVERB_PROPERTIES
{
    int instance;
    int environment;
    float environmentDiffusion;
    int room;
    int roomHighFrequency;
    int roomLowFrequency;
    float decayTime;
    float decayHighRatio;
    float decayLowRatio;
    int reflections;
    float reflectionsDelay;
    int reverb;
    float reverbDelay;
    float modulationTime;
    float modulationDepth;
    float highFrequencyReference;
    float lowFrequencyReference;
    float diffusion;
    float density;
    unsigned int flags;
};
static_assert(sizeof(FMOD_REVERB_PROPERTIES) == 80);

namespace FMOD
{
class System;

class Reverb : public KitObject
{
public:
    FMOD_RESULT setActive(bool active);
    FMOD_RESULT getActive(bool* active);
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, float minDistance, float maxDistance);
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, float* minDistance, float* maxDistance);
    FMOD_RESULT setProperties(const FMOD_REVERB_PROPERTIES* properties);
    FMOD_RESULT getProperties(FMOD_REVERB_PROPERTIES* properties);
    FMOD_RESULT release();

private:
    friend class System;
    explicit Reverb(System& system) : m_System(system) {}
    ~Reverb() = default;

    System& m_System;
    bool m_Active = true;
    FMOD_VECTOR m_Position{0.0f, 0.0f, 0.0f};
    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.0f;
    FMOD_REVERB_PROPERTIES m_Properties{};
};
} // namespace FMOD
