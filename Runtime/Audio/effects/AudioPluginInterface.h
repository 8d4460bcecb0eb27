/*
 * Fixes the memory layout that the engine and its plug-ins must agree on. A plug-in supplies a
 * definition with its parameters and callbacks; the engine answers with a state for each instance,
 * which it passes to every callback. The assertions stop the build when a field moves, since a
 * plug-in compiled earlier would then read the wrong bytes.
 */
#pragma once
// The audio effect plug-in interface: plain records shared with separately compiled plug-ins. Their sizes and
// offsets are part of the interface (little-endian, 64-bit pointers).
#include <cstddef>
#include <cstdint>

namespace FMOD
{
class DSP;
}
class AudioEffectWrapper;
struct AudioEffectState;

constexpr uint32_t kAudioEffectHostVersion = 0x10300;
// Definition flags are a different set from the state flags below: the side-chain target is bit 0
// here but bit 3 in a state, and CreateDSP translates one into the other.
constexpr uint64_t kAudioEffectFlagSideChainTarget = 1u << 0;
constexpr uint64_t kAudioEffectFlagSpatializer = 1u << 1;
// State flags: bits 0-1 follow the audio clock record's flags, bit 2 muted, bit 3 side-chain target.
constexpr uint32_t kAudioEffectStateClockFlags = 0x3u;
constexpr uint32_t kAudioEffectStateMuted = 1u << 2;
constexpr uint32_t kAudioEffectStateSideChainTarget = 1u << 3;

using AudioEffectCallback = int32_t (*)(AudioEffectState* state);
using AudioEffectProcessCallback = int32_t (*)(AudioEffectState* state, float* in, float* out,
                                               uint32_t length, int32_t inChannels, int32_t outChannels);
using AudioEffectSetPositionCallback = int32_t (*)(AudioEffectState* state, uint32_t position);
using AudioEffectSetFloatParameterCallback = int32_t (*)(AudioEffectState* state, int32_t index, float value);
using AudioEffectGetFloatParameterCallback = int32_t (*)(AudioEffectState* state, int32_t index, float* value,
                                                         char* valueText);
using AudioEffectGetFloatBufferCallback = int32_t (*)(AudioEffectState* state, const char* name,
                                                      float* buffer, int32_t sampleCount);

// Two names of 16 bytes, an 8-byte pointer, five floats and the explicit padding add up to 64, so
// an array of these has the same stride on both sides.
struct AudioEffectParameterDefinition
{
    char name[16];
    char unit[16];
    // May be null. The wrapper duplicates the text, so the plug-in keeps ownership of its own.
    const char* description;
    float minimum;
    float maximum;
    float defaultValue;
    // The scale and exponent stay in the wrapper's copy of the parameter; the kit's parameter
    // record is not given them.
    float displayScale;
    float displayExponent;
    uint32_t padding;
};
static_assert(sizeof(AudioEffectParameterDefinition) == 64);
static_assert(offsetof(AudioEffectParameterDefinition, minimum) == 40);
static_assert(offsetof(AudioEffectParameterDefinition, maximum) == 44);
static_assert(offsetof(AudioEffectParameterDefinition, defaultValue) == 48);

// Six 32-bit fields take 24 bytes, the flags 8, the name 32 and the nine pointers 72, which gives
// 136.
struct AudioEffectDefinition
{
    uint32_t structSize;
    uint32_t parameterStructSize;
    uint32_t interfaceVersion;
    uint32_t pluginVersion;
    uint32_t channels;
    // Counts the entries of the parameters array and is taken as zero when that pointer is null.
    uint32_t parameterCount;
    uint64_t flags;
    char name[32];
    // The trampolines accept null for the callbacks they forward to and then report success; a
    // callback that is present returns 0 for success.
    AudioEffectCallback create;
    AudioEffectCallback release;
    AudioEffectCallback reset;
    AudioEffectProcessCallback process;
    AudioEffectSetPositionCallback setPosition;
    AudioEffectParameterDefinition* parameters;
    AudioEffectSetFloatParameterCallback setFloatParameter;
    AudioEffectGetFloatParameterCallback getFloatParameter;
    AudioEffectGetFloatBufferCallback getFloatBuffer;
};
static_assert(sizeof(AudioEffectDefinition) == 136);
static_assert(offsetof(AudioEffectDefinition, flags) == 24);
static_assert(offsetof(AudioEffectDefinition, name) == 32);
static_assert(offsetof(AudioEffectDefinition, create) == 64);
static_assert(offsetof(AudioEffectDefinition, process) == 88);
static_assert(offsetof(AudioEffectDefinition, parameters) == 104);
static_assert(offsetof(AudioEffectDefinition, getFloatBuffer) == 128);

// What a spatializer instance gets: the listener's and the source's matrices (identity at creation) and the
// values its source fills.
struct AudioEffectSpatializerData
{
    // Two matrices of 64 bytes and six floats of 4 make 152 bytes.
    float listenerMatrix[16];
    float sourceMatrix[16];
    float sourceValues[6];
};
static_assert(sizeof(AudioEffectSpatializerData) == 152);

// The links of the ring of states made from one registry entry.
struct AudioEffectRingLinks
{
    AudioEffectRingLinks* previous;
    AudioEffectRingLinks* next;
};

// One effect instance. A plug-in sees the first 80 bytes; the rest is the engine's.
struct AudioEffectState
{
    uint32_t structSize;
    uint32_t sampleRate;
    uint64_t currentDSPTick;
    // Tick of the last processed block, zero before the first one; the read trampoline compares it
    // with the current tick to find gaps.
    uint64_t previousDSPTick;
    // Supplied by the caller of CreateDSP and not freed with the state. The read trampoline clears
    // length × in channels floats of it.
    float* sideChainBuffer;
    void* effectData;
    uint32_t flags;
    uint32_t reservedFlags;
    // Points at the shared audio clock, which is cast back on each refresh, so it must not be
    // changed.
    void* internal;
    // Allocated by the create trampoline for spatializers and freed with the state; null for other
    // effects.
    AudioEffectSpatializerData* spatializerData;
    uint32_t dspBufferSize;
    uint32_t hostVersion;
    uint64_t reservedVisible;

    // The engine's part starts here, at offset 80. The ring links point at this field, not at the
    // start of the state.
    AudioEffectRingLinks links;
    AudioEffectWrapper* wrapper;
    // Null until createDSP has returned successfully.
    FMOD::DSP* dsp;
    uint8_t reservedEngine[32];
};
static_assert(offsetof(AudioEffectState, sideChainBuffer) == 24);
static_assert(offsetof(AudioEffectState, effectData) == 32);
static_assert(offsetof(AudioEffectState, flags) == 40);
static_assert(offsetof(AudioEffectState, internal) == 48);
static_assert(offsetof(AudioEffectState, spatializerData) == 56);
static_assert(offsetof(AudioEffectState, dspBufferSize) == 64);
static_assert(offsetof(AudioEffectState, hostVersion) == 68);
static_assert(offsetof(AudioEffectState, links) == 80);
static_assert(sizeof(AudioEffectState) == 144);
