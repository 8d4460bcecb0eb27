/*
 * Holds the one shared clock record, zeroed until first written.
 */
#include "Runtime/Audio/manager/AudioClock.h"

AudioClock& GetAudioClock()
{
    static AudioClock clock;
    return clock;
}
