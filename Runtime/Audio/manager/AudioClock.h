#pragma once
#include <cstdint>

// The process-wide audio clock: written by the audio manager on the main thread and advanced by the master
// DSP on the mixing thread; DSP code reads it without locks (plain 32- and 64-bit stores).
struct AudioClock
{
    // Output frames mixed since the kit started.
    uint64_t dspClock = 0;
    // Bit 0: the manager has updated at least once; bit 1: the player is paused.
    uint32_t flags = 0;
    uint32_t sampleRate = 0;
    uint32_t dspBufferSize = 0;
};

AudioClock& GetAudioClock();
