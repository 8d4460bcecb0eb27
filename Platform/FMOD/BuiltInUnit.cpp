/*
 * Maps a DSP type number to a newly allocated unit and to its display name. MakeBuiltInUnit hands
 * the caller a unit it owns, or null with the reason in result; units that need buffers are
 * returned only after their Allocate succeeded. The two switches list the same types, so a new
 * type needs a case in both.
 */
#include "Platform/FMOD/BuiltInUnit.h"

#include "Platform/FMOD/BiquadFilter.h"
#include "Platform/FMOD/EchoUnit.h"
#include "Platform/FMOD/ReverbUnit.h"

#include <new>

namespace FMOD
{
BuiltInUnit* MakeBuiltInUnit(FMOD_DSP_TYPE type, int rate, int channels, FMOD_RESULT& result)
{
    // Set first because the echo and reverb branches return null on failure without touching
    // result again.
    result = FMOD_ERR_OUT_OF_MEMORY;
    switch (type)
    {
    case FMOD_DSP_TYPE_LOWPASS:
    case FMOD_DSP_TYPE_HIGHPASS:
    {
        // One class serves both filter types, told apart by the flag.
        auto* filter = new (std::nothrow) BiquadFilter(type == FMOD_DSP_TYPE_HIGHPASS, rate);
        result = filter ? FMOD_OK : FMOD_ERR_OUT_OF_MEMORY;
        return filter;
    }
    case FMOD_DSP_TYPE_ECHO:
    {
        auto* echo = new (std::nothrow) EchoUnit(rate, channels);
        // The constructor can succeed while Allocate fails, so the unit is deleted here; deleting
        // null does nothing.
        if (!echo || !echo->Allocate())
        {
            delete echo;
            return nullptr;
        }
        result = FMOD_OK;
        return echo;
    }
    case FMOD_DSP_TYPE_SFXREVERB:
    {
        auto* reverb = new (std::nothrow) ReverbUnit(rate);
        if (!reverb || !reverb->Allocate())
        {
            delete reverb;
            return nullptr;
        }
        result = FMOD_OK;
        return reverb;
    }
    default:
        result = FMOD_ERR_NOT_OFFERED;
        return nullptr;
    }
}

const char* BuiltInUnitName(FMOD_DSP_TYPE type)
{
    switch (type)
    {
    case FMOD_DSP_TYPE_LOWPASS:
        return "Lowpass";
    case FMOD_DSP_TYPE_HIGHPASS:
        return "Highpass";
    case FMOD_DSP_TYPE_ECHO:
        return "Echo";
    case FMOD_DSP_TYPE_SFXREVERB:
        return "SFX Reverb";
    default:
        return "";
    }
}
} // namespace FMOD
