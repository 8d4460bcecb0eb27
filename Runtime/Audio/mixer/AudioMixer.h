#pragma once
// What the mixer runtime needs of a mixer asset, and the asset-level operations on it. The asset classes
// themselves (their loading, stored fields and script side) are not built here: a mixer reaches the runtime
// through this view, which tests (and a later asset class) implement.
#include "Platform/FMOD/ChannelGroup.h"
#include "Runtime/Audio/mixer/MixerRuntime.h"
#include "Runtime/foundation/containers/IntrusiveList.h"

#include <cstddef>
#include <cstdint>

class AudioMixer;

// A group of a mixer as another mixer's output names it.
struct AudioMixerGroupReference
{
    AudioMixer* mixer = nullptr;
    MixerGroupID id;
};

class AudioMixer
{
public:
    virtual ~AudioMixer() = default;

    // The definition blob; null (size 0) while the asset has none.
    virtual const uint8_t* GetDefinitionBytes(size_t& size) = 0;
    virtual MixerAllocator& GetAllocator() = 0;
    virtual int32_t GetStartSnapshot() const = 0;
    virtual bool GetEnableSuspend() const = 0;
    // Decibels.
    virtual float GetSuspendThreshold() const = 0;
    // The group this mixer outputs into; its mixer is null without one.
    virtual AudioMixerGroupReference GetOutputGroup() const = 0;
    virtual const char* GetMixerName() const = 0;
    // Called once the runtime was made.
    virtual void OnRuntimeCreated() {}

    // Nothing with audio disabled. The runtime exists, or was made now (then the hook, the mute and solo
    // states and the bypass states); false without a definition or when it cannot be made.
    bool EnsureRuntime();
    // Parents the master group under "FX_UseVol" or under the output group's channel group.
    void RouteOutput();
    FMOD::ChannelGroup* GetGroupChannelGroup(const MixerGroupID& id);
    // Resumes this mixer and the mixers its output leads into.
    void WakeOutputChain();
    void Update(float deltaTime);
    // The groups muted as their mute and solo flags say, then every source and mixer routed again.
    void ApplyMuteSolo();
    void ReleaseRuntime();

    MixerRuntime* GetRuntime() const { return m_Runtime; }
    const MixerDefinition& GetDefinition() const { return m_Definition; }

    // Membership of the audio manager's list of mixers.
    IntrusiveListNode<AudioMixer> m_MixerNode{this};

private:
    MixerDefinition m_Definition;
    // The blob is read once: a definition it refuses stays refused until the runtime is released.
    bool m_DefinitionRead = false;
    bool m_DefinitionValid = false;
    MixerRuntime* m_Runtime = nullptr;
};
