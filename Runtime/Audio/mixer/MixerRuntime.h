#pragma once
// The runtime of one mixer asset on the audio kit: a channel group per mixer group under a muted parking
// group, a unit per effect, the snapshot values interpolated each update into group volumes, pitches, wet
// levels and effect parameters, mute, solo and bypass, and the suspension of the whole mixer while it is
// silent. Every non-zero kit result is printed to the console ("FMOD error in %s line %d: code=%s (%d)").
#include "Platform/FMOD/ChannelGroup.h"
#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/System.h"
#include "Runtime/Audio/mixer/MixerDefinition.h"

#include <cstddef>
#include <cstdint>

struct AudioEffectEntry;

// The allocator a mixer's runtime comes from (the animation runtime's shape: allocate with an alignment,
// free).
class MixerAllocator
{
public:
    virtual ~MixerAllocator() = default;
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void Free(void* pointer) = 0;
};

inline constexpr int kMixerMeteredChannels = 8;
inline constexpr int32_t kMixerFaderAppliesGain = 1 << 0;
inline constexpr int32_t kMixerFaderMetersChannels = 1 << 1;
inline constexpr int32_t kMixerFaderMaySuspend = 1 << 2;

struct MixerFaderState
{
    float targetGain;
    float currentGain;
    float rmsCoefficient;
    float peakRelease;
    float levelDecay;
    // The RMS power of the loudest channel (the overall power with kMixerFaderMaySuspend).
    float rmsPower;
    int32_t holdLength;
    int32_t flags;
    // Samples until the mixer may suspend; -1 after a suspension.
    int32_t suspendCountdown;
    float channelRMS[kMixerMeteredChannels];
    float channelPeak[kMixerMeteredChannels];
    float peak;
    float rms;
};

struct MixerEffectSlot
{
    FMOD::DSP* dsp;
    FMOD::DSPConnection* wetConnection;
    FMOD::DSPConnection* dryConnection;
    float wetLevel;
    float previousSendLevel;
    float* sideChainBuffer;
};

// The mixer-owned effect kinds, each made through the effect bridge from a definition of its own.
enum MixerOwnedEffect
{
    kMixerDuckVolume,
    kMixerReceive,
    kMixerSend,
    kMixerEmbeddedFader,
    kMixerVUFader,
    kMixerOwnedEffectCount,
};

struct MixerRuntime
{
    FMOD::ChannelGroup** groupChannelGroups;
    FMOD::DSP** groupFaderDSPs;
    // A unit passing on the group's channels at the bottom of groups with wet levels (null elsewhere): the
    // kit sums a group's channels without a unit, so an effect's dry path needs one to take its input from.
    FMOD::DSP** groupInputDSPs;
    MixerFaderState* embeddedFaderStates;
    MixerFaderState* groupFaderStates;
    MixerEffectSlot* effectSlots;
    uint64_t valueCount;
    float* startValues;
    float* currentValues;
    float* appliedValues;
    uint8_t* changedFlags;
    float* exposedOverrides;
    float transitionProgress;
    float transitionDuration;
    float* directTargets;
    uint8_t directTransition;
    int32_t targetSnapshot;
    uint8_t* mutedGroups;
    FMOD::ChannelGroup* muteGroup;
    float* sideChainMemory;
    const MixerDefinition* definition;
    int32_t outputSampleRate;
    // The bridge entries the mixer-owned units are made from, made on first use.
    AudioEffectEntry* ownedEntries[kMixerOwnedEffectCount];
};

// f(t) of a transition type: 0 linear, 1 smooth, 2 squared, 3 square root, 4 jump at start, 5 jump at end;
// any other type 0.
float MixerTransitionFactor(int32_t type, float t);

MixerRuntime* CreateMixerRuntime(const MixerDefinition& definition, FMOD::System& system,
                                 MixerAllocator& allocator, int32_t startSnapshot, bool enableSuspend);
void UpdateMixerRuntime(const MixerDefinition& definition, MixerRuntime& runtime, FMOD::System& system,
                        float deltaTime, float suspendThresholdPower);
void DestroyMixerRuntime(MixerRuntime* runtime, const MixerDefinition& definition, FMOD::System& system,
                         MixerAllocator& allocator);
// The channel group of the group with the id (the mute group for a muted group), or null.
FMOD::ChannelGroup* GetMixerGroupChannelGroup(const MixerDefinition& definition, MixerRuntime& runtime,
                                              const MixerGroupID& id);
void SetMixerGroupMuted(const MixerDefinition& definition, MixerRuntime& runtime, uint32_t group, bool muted);
void ApplyMixerBypassStates(const MixerDefinition& definition, MixerRuntime& runtime);
void SetMixerSuspended(MixerRuntime& runtime, bool suspended);
// Whether a channel plays in the group or below it (failed queries count as not playing).
bool IsAnyChannelPlaying(FMOD::ChannelGroup* group);
// The parent takes the mixer's master group.
void AttachMixerOutput(MixerRuntime& runtime, FMOD::ChannelGroup& parent);

// The "Duck Volume" definition's parameters, as the mixer's own definitions carry them.
struct AudioEffectParameterDefinition;
const AudioEffectParameterDefinition* MixerDuckVolumeParameters();
inline constexpr int kMixerDuckVolumeParameterCount = 7;
