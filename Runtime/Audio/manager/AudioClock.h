#pragma once
#include <atomic>
#include <cstdint>

// The process-wide audio clock: written by the audio manager on the main thread and advanced by the master
// DSP on the mixing thread; DSP code reads it without locks. Every access goes through the two functions
// below, which read or write one field whole (relaxed atomic accesses: plain 32- and 64-bit loads and stores
// on the target), so that the record keeps its plain layout for effect plug-ins.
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

template <typename Field> Field ReadClockField(const Field& field)
{
    return std::atomic_ref<Field>(const_cast<Field&>(field)).load(std::memory_order_relaxed);
}

template <typename Field> void WriteClockField(Field& field, Field value)
{
    std::atomic_ref<Field>(field).store(value, std::memory_order_relaxed);
}
