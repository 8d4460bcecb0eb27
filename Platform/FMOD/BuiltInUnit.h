#pragma once
// The kit's own units, made by type (System::createDSPByType) or by the system ("SFX Reverb" at the output):
// each processes interleaved float blocks of the output's channels at the output's rate, on the mixing
// thread, keeping its state from block to block. Parameters are set and read back by index; a value outside
// a parameter's range is refused (FMOD_ERR_INVALID_PARAMETER) and leaves the unit as it was.
#include "Platform/FMOD/FmodNumbers.h"
#include "Platform/FMOD/Memory.h"

#include <cstddef>

enum FMOD_DSP_TYPE : int
{
    FMOD_DSP_TYPE_UNKNOWN = 0,
    FMOD_DSP_TYPE_LOWPASS = 1,
    FMOD_DSP_TYPE_HIGHPASS = 5,
    FMOD_DSP_TYPE_ECHO = 6,
    FMOD_DSP_TYPE_SFXREVERB = 17,
};

// The low-pass filter: a two-pole filter of Q 1/√2.
inline constexpr int FMOD_DSP_LOWPASS_CUTOFF = 0; // hertz, 10 to 22000 (held below half the output rate)
// The high-pass filter: a two-pole filter of the resonance's Q.
inline constexpr int FMOD_DSP_HIGHPASS_CUTOFF = 0;    // hertz, 10 to 22000 (held below half the output rate)
inline constexpr int FMOD_DSP_HIGHPASS_RESONANCE = 1; // Q, 1 to 10
// The echo: each repeat comes a delay after the one before, the decay ratio quieter.
inline constexpr int FMOD_DSP_ECHO_DELAY = 0;      // milliseconds, 10 to 5000
inline constexpr int FMOD_DSP_ECHO_DECAYRATIO = 1; // 0 to 1
inline constexpr int FMOD_DSP_ECHO_DRYMIX = 2;     // 0 to 1
inline constexpr int FMOD_DSP_ECHO_WETMIX = 3;     // 0 to 1
// The reverb: early reflections and a late tail, levels in millibels (-10000 silent, 0 unchanged).
inline constexpr int FMOD_DSP_SFXREVERB_DRYLEVEL = 0;     // -10000 to 0
inline constexpr int FMOD_DSP_SFXREVERB_ROOM = 1;         // -10000 to 0: the level of everything reverberant
inline constexpr int FMOD_DSP_SFXREVERB_DECAYTIME = 2;    // seconds to fall by 60 dB, 0.1 to 20
inline constexpr int FMOD_DSP_SFXREVERB_DECAYHFRATIO = 3; // high frequencies' decay time to it, 0.1 to 2
inline constexpr int FMOD_DSP_SFXREVERB_REFLECTIONSLEVEL = 4; // -10000 to 1000
inline constexpr int FMOD_DSP_SFXREVERB_REFLECTIONSDELAY = 5; // seconds, 0 to 0.3
inline constexpr int FMOD_DSP_SFXREVERB_REVERBLEVEL = 6;      // -10000 to 2000
inline constexpr int FMOD_DSP_SFXREVERB_REVERBDELAY = 7;      // seconds after the reflections, 0 to 0.1
inline constexpr int FMOD_DSP_SFXREVERB_DIFFUSION = 8;        // percent, 0 to 100
inline constexpr int FMOD_DSP_SFXREVERB_DENSITY = 9;          // percent, 0 to 100

namespace FMOD
{
// A level in millibels as a gain: 10^(mB / 2000); -10000 and below are silence.
float GainOfMillibels(float millibels);

class BuiltInUnit : public KitObject
{
public:
    virtual ~BuiltInUnit() = default;
    // Processes frames frames of channels channels from in to out (different buffers).
    virtual void Process(const float* in, float* out, size_t frames, int channels) = 0;
    virtual FMOD_RESULT SetParameter(int index, float value) = 0;
    virtual FMOD_RESULT GetParameter(int index, float& value) const = 0;
    // False when the unit gives silence whatever reaches it (its wet and dry levels both off).
    virtual bool Audible() const { return true; }
    // True for a reverb whose reverberant level is on: what channels send it is heard.
    virtual bool Reverberates() const { return false; }
};

// The unit of a type at the output's rate and channels, or null for a type the kit does not build or memory
// that cannot be had (answered in result).
BuiltInUnit* MakeBuiltInUnit(FMOD_DSP_TYPE type, int rate, int channels, FMOD_RESULT& result);
// The name a unit of the type reports (getInfo).
const char* BuiltInUnitName(FMOD_DSP_TYPE type);
} // namespace FMOD
