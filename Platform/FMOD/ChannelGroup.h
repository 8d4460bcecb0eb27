#pragma once
// A channel group: channels and child groups under one volume, mute and pitch. The master group, made by
// init, is the root; every other group hangs under a parent (the master until addGroup moves it).
#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/DSP.h"
#include "Platform/FMOD/Memory.h"

#include <vector>

namespace FMOD
{
class Mixer;

class ChannelGroup : public KitObject
{
public:
    ChannelGroup(const ChannelGroup&) = delete;
    ChannelGroup& operator=(const ChannelGroup&) = delete;

    // Moves group (with everything under it) from its parent to this one. A group cannot go under itself,
    // under something below it, or be the master (FMOD_ERR_INVALID_PARAMETER).
    FMOD_RESULT addGroup(ChannelGroup* group);
    // Null for the master.
    FMOD_RESULT getParentGroup(ChannelGroup** parent);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT getMute(bool* mute);
    // Scales the frequency of every channel below the group.
    FMOD_RESULT setPitch(float pitch);
    FMOD_RESULT getPitch(float* pitch);
    FMOD_RESULT getNumGroups(int* count);
    FMOD_RESULT getGroup(int index, ChannelGroup** group);
    // The channels playing in this group itself.
    FMOD_RESULT getNumChannels(int* count);
    FMOD_RESULT getChannel(int index, Channel** channel);
    // Puts a unit directly below the group's head (units run in the order added); connection may be null.
    FMOD_RESULT addDSP(DSP* dsp, DSPConnection** connection);
    FMOD_RESULT getDSPHead(DSP** head);
    // Frees the group; its channels and child groups move to the master. The master is freed by close.
    FMOD_RESULT release();

private:
    friend class Mixer;
    explicit ChannelGroup(Mixer& mixer) : m_Mixer(mixer) {}
    ~ChannelGroup() = default;
    void Detach();
    bool IsBelow(const ChannelGroup& ancestor) const;

    Mixer& m_Mixer;
    ChannelGroup* m_Parent = nullptr;
    std::vector<ChannelGroup*, KitAllocator<ChannelGroup*>> m_Children;
    DSP* m_Head = nullptr;
    // Units below the head, the first added lowest.
    std::vector<DSP*, KitAllocator<DSP*>> m_Units;
    // The channels' mix of the block, summed into the lowest unit of the chain.
    KitBuffer<float> m_VoiceMix{FMOD_MEMORY_DSP_BUFFER};
    // Whether a channel was mixed into m_VoiceMix this block; until one is, the mix holds nothing of the
    // block (it is cleared for the first) and the chain reads silence.
    bool m_VoicesMixed = false;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Mute = false;
};
} // namespace FMOD
