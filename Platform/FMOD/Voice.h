#pragma once
// One virtual voice of the mixer: the play a channel handle names.
#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/FmodVector.h"
#include "Platform/FMOD/Memory.h"

#include <cstdint>

namespace FMOD
{
class ChannelGroup;
class DSP;
class Sound;
class StreamFeed;

// Handles per voice: a handle names its voice and its play's generation modulo this count.
inline constexpr uint32_t kHandleGenerations = 64;
// Frames are positions in 32.32 fixed point.
inline constexpr int kFractionBits = 32;

struct Voice
{
    enum class State
    {
        Free,
        Playing,
        // Ended, its end callback not delivered yet: the handle stays valid until then.
        Ended,
    };

    State state = State::Free;
    uint32_t generation = 0;

    Sound* sound = nullptr;
    // The frames of a sample, read in place (floats, or 16-bit PCM); other sounds are read from their
    // feed's ring through the window.
    const float* samples = nullptr;
    const int16_t* samples16 = nullptr;
    StreamFeed* feed = nullptr;
    // A unit played as the source (System::playDSP).
    DSP* source = nullptr;
    int channels = 0;
    int rate = 0;
    uint64_t length = 0;

    ChannelGroup* group = nullptr;
    float volume = 1.0f;
    float pan = 0.0f;
    float frequency = 0.0f;
    bool mute = false;
    bool paused = false;
    int priority = 128;
    bool loop = false;
    uint64_t loopStart = 0;
    uint64_t loopEnd = 0;
    int64_t position = 0;
    // DSP clock frames by delay type (0: none).
    uint64_t delays[4] = {};
    FMOD_CHANNEL_CALLBACK callback = nullptr;
    void* userData = nullptr;

    // Placement of a 3D sound's channel (docs/audio.md gives the laws).
    bool is3D = false;
    FMOD_VECTOR place{0.0f, 0.0f, 0.0f};
    FMOD_VECTOR velocity{0.0f, 0.0f, 0.0f};
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
    float panLevel = 1.0f;
    float spread = 0.0f;
    float dopplerLevel = 1.0f;
    // What the caller computed for the rolloff callback to answer (set3DDistanceGain); not applied by the
    // kit.
    float distanceGain = 1.0f;
    // Kept for the caller; not applied.
    float coneInside = 360.0f;
    float coneOutside = 360.0f;
    float coneOutsideVolume = 1.0f;
    FMOD_VECTOR coneOrientation{0.0f, 0.0f, 1.0f};
    FMOD_REVERB_CHANNELPROPERTIES reverb{};

    // A feed's frames [windowStart, windowStart + windowFrames), taken from its ring.
    KitBuffer<float> window{FMOD_MEMORY_STREAM_DECODE};
    uint64_t windowStart = 0;
    size_t windowFrames = 0;
    bool feedEnded = false;
    // The feed's ring was empty at the frame the play is at: it stays there, silent, until data arrives.
    bool starved = false;

    bool IsSample() const { return samples || samples16; }
};
} // namespace FMOD
