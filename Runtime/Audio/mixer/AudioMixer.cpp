/*
 * Makes a mixer's runtime on demand from its definition blob and applies routing, waking, updating
 * and muting to it. The operations first ask MixerAudio for a usable manager, and most then go
 * through EnsureRuntime, which keeps the result in m_Runtime until ReleaseRuntime. Making a
 * runtime also applies mute and solo, which has the manager route every listed source and mixer
 * again and so comes back into RouteOutput.
 */
#include "Runtime/Audio/mixer/AudioMixer.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/mixer/MixerLevels.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"

namespace
{
constexpr const char* kMixerNotInitialized = "Mixer is not initialized";

// The running audio manager with a system and audio enabled, or null.
AudioManager* MixerAudio()
{
    AudioManager* audio = GetAudioManagerPtr();
    return audio != nullptr && !audio->IsAudioDisabled() && audio->GetFMODSystem() != nullptr ? audio
                                                                                              : nullptr;
}
} // namespace

bool AudioMixer::EnsureRuntime()
{
    // Asked before looking at m_Runtime, so the answer is false while audio is unavailable even if
    // a runtime exists.
    AudioManager* audio = MixerAudio();
    if (audio == nullptr)
        return false;
    if (m_Runtime != nullptr)
        return true;
    if (!m_DefinitionRead)
    {
        size_t size = 0;
        const uint8_t* bytes = GetDefinitionBytes(size);
        // Missing bytes leave m_DefinitionRead unset, so a later call asks again; a blob that was
        // read and refused is not retried.
        if (bytes == nullptr)
            return false;
        m_DefinitionRead = true;
        m_DefinitionValid = ReadMixerDefinition(bytes, size, m_Definition);
    }
    if (!m_DefinitionValid)
        return false;
    m_Runtime = CreateMixerRuntime(m_Definition, *audio->GetFMODSystem(), GetAllocator(), GetStartSnapshot(),
                                   GetEnableSuspend());
    if (m_Runtime == nullptr)
        return false;
    OnRuntimeCreated();
    // m_Runtime must be set by now: the rerouting this starts calls EnsureRuntime on listed
    // mixers, and this one then returns at once instead of being made again.
    ApplyMuteSolo();
    ApplyMixerBypassStates(m_Definition, *m_Runtime);
    return true;
}

void AudioMixer::RouteOutput()
{
    AudioManager* audio = MixerAudio();
    if (audio == nullptr)
        return;
    if (!EnsureRuntime())
    {
        ErrorString(kMixerNotInitialized);
        return;
    }
    FMOD::ChannelGroup* parent = audio->GetChannelGroup_FX_UseVolume();
    const AudioMixerGroupReference output = GetOutputGroup();
    if (output.mixer != nullptr)
    {
        // Asking the output mixer for its group may create that mixer's runtime. If the group is
        // not found, the parent chosen above stays in use.
        if (FMOD::ChannelGroup* group = output.mixer->GetGroupChannelGroup(output.id))
            parent = group;
        else
            ErrorString(
                Format("Invalid AudioMixerGroup output for mixer: %s, routing directly to device output.",
                       GetMixerName())
                    .c_str());
    }
    if (parent != nullptr)
        AttachMixerOutput(*m_Runtime, *parent);
}

FMOD::ChannelGroup* AudioMixer::GetGroupChannelGroup(const MixerGroupID& id)
{
    if (MixerAudio() == nullptr || !EnsureRuntime())
        return nullptr;
    return GetMixerGroupChannelGroup(m_Definition, *m_Runtime, id);
}

void AudioMixer::WakeOutputChain()
{
    if (MixerAudio() == nullptr)
        return;
    // Each mixer of the chain is visited once, so outputs that lead back around end the walk.
    AudioMixer* mixer = this;
    // The visit count is what ends a loop: two mixers that output into each other are resumed 128
    // times each before the walk stops.
    for (int visited = 0; mixer != nullptr && visited < 256; ++visited)
    {
        if (!mixer->EnsureRuntime())
        {
            ErrorString(kMixerNotInitialized);
            return;
        }
        SetMixerSuspended(*mixer->m_Runtime, false);
        mixer = mixer->GetOutputGroup().mixer;
    }
}

void AudioMixer::Update(float deltaTime)
{
    AudioManager* audio = MixerAudio();
    if (audio == nullptr)
        return;
    if (!EnsureRuntime())
    {
        ErrorString(kMixerNotInitialized);
        return;
    }
    const float threshold = GetEnableSuspend() ? MixerThresholdPower(GetSuspendThreshold()) : 0.0f;
    UpdateMixerRuntime(m_Definition, *m_Runtime, *audio->GetFMODSystem(), deltaTime, threshold);
}

void AudioMixer::ApplyMuteSolo()
{
    AudioManager* audio = MixerAudio();
    if (audio == nullptr || m_Runtime == nullptr)
        return;
    const std::vector<MixerGroupEntry>& groups = m_Definition.groups;
    bool anySolo = false;
    for (const MixerGroupEntry& group : groups)
        anySolo = anySolo || group.solo;
    // Parents come before their children, so each group's ancestors are settled before it.
    std::vector<uint8_t> soloed(groups.size(), 0);
    std::vector<uint8_t> muted(groups.size(), 0);
    // One pass is enough, because a parent's result is final when its children read it; a solo or
    // mute on a group thus reaches everything below it.
    for (size_t index = 0; index < groups.size(); ++index)
    {
        const int32_t parent = groups[index].parent;
        soloed[index] = groups[index].solo || (parent >= 0 && soloed[parent] != 0);
        muted[index] = groups[index].mute || (parent >= 0 && muted[parent] != 0);
    }
    // Any solo overrides the mute flags. With groups 1 and 3 under master 0, and 2 under 1,
    // soloing 1 passes muted for 0 and 3 and unmuted for 1 and 2.
    for (size_t index = 0; index < groups.size(); ++index)
        SetMixerGroupMuted(m_Definition, *m_Runtime, static_cast<uint32_t>(index),
                           anySolo ? soloed[index] == 0 : muted[index] != 0);
    audio->UpdateAllOutputRouting();
}

void AudioMixer::ReleaseRuntime()
{
    AudioManager* audio = GetAudioManagerPtr();
    if (audio == nullptr || audio->IsAudioDisabled() || m_Runtime == nullptr)
        return;
    if (FMOD::System* system = audio->GetFMODSystem())
        DestroyMixerRuntime(m_Runtime, m_Definition, *system, GetAllocator());
    m_Runtime = nullptr;
    // Forgetting the earlier read makes the next EnsureRuntime fetch and check the blob again, so
    // changed bytes are picked up.
    m_DefinitionRead = false;
    m_DefinitionValid = false;
}
