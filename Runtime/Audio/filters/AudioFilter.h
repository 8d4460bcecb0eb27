#pragma once
#include "Runtime/objects/behaviours/Behaviour.h"

namespace FMOD
{
class DSP;
}

// The base of the built-in filter components: each owns one kit unit, made on demand, which the audio source
// on its game object runs in its wet group. Abstract; the player registers no built-in filter, so only
// classes derived elsewhere (tests) exist.
class AudioFilter : public Behaviour
{
    OXLEN_ABSTRACT_CLASS(AudioFilter, Behaviour)

public:
    AudioFilter(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    // The filter's unit; made when missing and create is set, else null when missing.
    virtual FMOD::DSP* GetDSP(bool create) = 0;
    virtual void ReleaseDSP() = 0;
};
