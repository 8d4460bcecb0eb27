/*
 * Plays a source's sound through FMOD: one main channel, fed by the clip or, without a clip, by
 * the first filter DSP of the game object, plus a list of one-shot channels that run beside it.
 * Channels feed the dry group, which passes through the wet group with the filter DSPs or goes
 * straight to one of the audio manager's four output groups. Play builds the groups first, then
 * the channel, filters and parameters, and hands the source to the manager for scheduling, while
 * PlayOneShot starts its channel itself through UpdatePauseState. Position, velocity and distance
 * gain are refreshed from Update or FixedUpdate, depending on the velocity mode. Stop has to run
 * before filters and groups are released, as Cleanup does.
 */
#include "Platform/FMOD/ErrorText.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/filters/AudioCustomFilter.h"
#include "Runtime/Audio/filters/AudioFilter.h"
#include "Runtime/Audio/filters/LowPassFilter.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/manager/RolloffGain.h"
#include "Runtime/Audio/sound/SoundLayerChecks.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/threads/ThreadOwnerCheck.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/PhysicsModule.h"
#include "Runtime/player/time/TimeManager.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr const char* kPlaybackSource = "Runtime/Audio/sources/AudioSourcePlayback.cpp";
constexpr int32_t kVelocityFixedStep = 1;
constexpr int32_t kVelocityPerFrame = 2;
constexpr float kSmallestFrameDelta = 1e-5f;
constexpr float kOpenLowPassCutoff = 22000.0f;
constexpr float kLowPassCutoffRange = 21990.0f;

// Calls the function on each built-in filter of the game object, in component order.
template <typename Function> void ForEachAudioFilter(GameObject* gameObject, Function function)
{
    for (size_t index = 0; gameObject != nullptr && index < gameObject->GetComponentCount(); ++index)
        if (IsDerivedFrom(gameObject->GetComponentClassIDAtIndex(index), ClassID::AudioFilter))
            function(static_cast<AudioFilter&>(gameObject->GetComponentAtIndex(index)));
}

// Calls the function with the custom filter of each script behaviour of the game object that has one, in
// component order.
template <typename Function> void ForEachCustomFilter(GameObject* gameObject, Function function)
{
    for (size_t index = 0; gameObject != nullptr && index < gameObject->GetComponentCount(); ++index)
        if (IsDerivedFrom(gameObject->GetComponentClassIDAtIndex(index), ClassID::MonoBehaviour))
            if (AudioCustomFilter* filter = AudioCustomFilter::FindFor(
                    static_cast<MonoBehaviour&>(gameObject->GetComponentAtIndex(index))))
                function(*filter);
}

// Reports the result together with the caller's line, which must be passed in because __LINE__
// taken here would name this function for every call. True only for FMOD_OK.
bool CheckPlaybackCall(FMOD_RESULT result, int line, const char* call)
{
    return ReportKitCall(result, kPlaybackSource, line, call) == FMOD_OK;
}

// The running audio manager with audio enabled, or null.
AudioManager* EnabledAudio()
{
    AudioManager* audio = GetAudioManagerPtr();
    return audio != nullptr && !audio->IsAudioDisabled() ? audio : nullptr;
}

// 1 / the frame's delta (1 for a delta too small to divide by, or without a time manager).
float InverseFrameDelta()
{
    const auto* time = static_cast<const TimeManager*>(FindManagerInTable(kTimeManagerSlot));
    const float delta = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // A delta of 0.02 gives 50. At 1e-5 or below the factor is 1, so a paused or first frame
    // yields the plain displacement as velocity instead of a huge or infinite value.
    return delta > kSmallestFrameDelta ? 1.0f / delta : 1.0f;
}

// The linear velocity of the rigid body on the game object itself, answered by the physics module; false
// without a body or without a module. The body's class derives from Component alone, so the component is the
// body the module takes.
bool RigidbodyVelocity(const GameObject* gameObject, Vector3f& velocity)
{
    IPhysics* physics = GetPhysicsModule();
    const Component* body =
        gameObject != nullptr ? gameObject->FindComponentExact(ClassID::Rigidbody) : nullptr;
    // On false the velocity is left untouched, so the caller has to work it out itself, as
    // UpdateChannels3D does from the change in position.
    if (physics == nullptr || body == nullptr)
        return false;
    velocity = physics->GetRigidbodyVelocity(*reinterpret_cast<const Rigidbody*>(body));
    return true;
}
} // namespace

AudioSource::AudioSource(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode) {}

AudioSource::~AudioSource()
{
    // A source cleaned up before destruction is deleted on the batch deletion's thread while the main thread
    // may change the manager's lists or end channels: the clean-up has let go of both already.
    if (!m_CleanedUp)
        LeaveManagerAndChannels();
}

void AudioSource::CleanupBeforeDestroy()
{
    LeaveManagerAndChannels();
    m_CleanedUp = true;
    Super::CleanupBeforeDestroy();
}

// Unlinks the source from the manager's lists and clears the owner of its channels before dropping
// them, so that no channel keeps a pointer to a source that is going away.
void AudioSource::LeaveManagerAndChannels()
{
    m_ScheduleNode.Unlink();
    m_SourceNode.Unlink();
    ForEachChannel([](SoundChannelInstance& channel) { channel.SetOwner(nullptr); });
    m_MainChannel = SoundChannel();
    // The list owns its OneShot objects. The loop moves on because deleting the front object also
    // takes its embedded node off the list.
    while (!m_OneShotChannels.IsEmpty())
        OXLEN_DELETE(m_OneShotChannels.Front().GetOwner(), kMemAudio);
}

// Counts by walking the list, so the cost grows with the number of one-shots. Entries are counted
// without asking whether their channel is still valid.
size_t AudioSource::GetOneShotCount() const
{
    size_t count = 0;
    for (const IntrusiveListNode<OneShot>* node =
             const_cast<IntrusiveList<OneShot>&>(m_OneShotChannels).Begin();
         node != m_OneShotChannels.End(); node = node->GetNext())
        ++count;
    return count;
}

AudioClip* AudioSource::GetAudioClip() const
{
    return m_AudioClip;
}

Vector3f AudioSource::GetWorldPosition() const
{
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransformComponent() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f();
}

float AudioSource::ListenerDistance(const Vector3f& position) const
{
    // The listener's position as the manager kept it at its last walk of the listeners.
    const AudioManager* audio = GetAudioManagerPtr();
    Vector3f listener;
    // Without a manager or an active listener the distance is 0, so rolloff and distance curves
    // are evaluated as if the listener stood at the source.
    return audio != nullptr && audio->GetActiveListenerPosition(listener) ? Magnitude(position - listener)
                                                                          : 0.0f;
}

void AudioSource::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GameObject* gameObject = GetGameObject();
    if (GetEnabled() && gameObject != nullptr && gameObject->IsActiveInHierarchy())
    {
        ApplyAllParameters();
        // In these modes the last position is taken afresh, so that the next velocity derived from
        // movement does not include a jump from an outdated position.
        if ((mode & (1 | 4 | 8)) != 0)
            m_LastPosition = GetWorldPosition();
    }
    Super::AwakeFromLoad(mode);
}

// Play refuses a source for which IsAddedToManager is false, so this relies on the source already
// counting as added when it is called.
void AudioSource::AddToManager()
{
    if (m_PlayOnAwake)
        Play(0.0);
}

void AudioSource::RemoveFromManager()
{
    Stop(true);
    Cleanup();
}

// The order matters: channels stop first, so nothing plays through the DSPs while they are
// released, and the groups go last because the DSPs were attached to the wet group.
void AudioSource::Cleanup()
{
    Stop(true);
    ForEachAudioFilter(GetGameObject(), [](AudioFilter& filter) { filter.ReleaseDSP(); });
    ForEachCustomFilter(GetGameObject(), [](AudioCustomFilter& filter) { filter.Release(); });
    ReleaseOutputGroups();
}

void AudioSource::ReleaseOutputGroups()
{
    if (m_DryGroup != nullptr)
        CheckPlaybackCall(m_DryGroup->release(), __LINE__, "m_dryGroup->release()");
    if (m_WetGroup != nullptr)
        CheckPlaybackCall(m_WetGroup->release(), __LINE__, "m_wetGroup->release()");
    // The pointers are cleared even when a release reports an error. Null is what makes
    // CreateOutputGroups build a new pair on the next play, and what AssignOutputGroups and
    // ApplyFilters take as nothing to do.
    m_DryGroup = nullptr;
    m_WetGroup = nullptr;
}

// Runs on every Play and PlayOneShot, but creates only the groups that do not exist yet. Routing
// and 3D state are refreshed each time, so changed bypass settings take effect on an existing pair
// too. A missing spatializer only warns and does not stop playback.
void AudioSource::CreateOutputGroups()
{
    AudioManager& audio = GetAudioManager();
    FMOD::System* system = audio.GetFMODSystem();
    if (system == nullptr)
        return;
    if (m_DryGroup == nullptr)
        CheckPlaybackCall(
            system->createChannelGroup("ASrcDryGroup", &m_DryGroup), __LINE__,
            "GetAudioManager().GetFMODSystem()->createChannelGroup(\"ASrcDryGroup\", &m_dryGroup)");
    if (m_WetGroup == nullptr)
        CheckPlaybackCall(
            system->createChannelGroup("ASrcWetGroup", &m_WetGroup), __LINE__,
            "GetAudioManager().GetFMODSystem()->createChannelGroup(\"ASrcWetGroup\", &m_wetGroup)");
    if (m_Spatialize && audio.FindSpatializer() == nullptr)
        WarningString(
            "Failed to initialize spatializer. No plugin has been selected. Please check that the project "
            "audio settings and the plugin importer settings have been set up correctly.");
    AssignOutputGroups();
    UpdateChannels3D();
}

// Connects the groups as dry to wet to output, or as dry to output when effects are bypassed. A
// group is moved only if its current parent differs, so repeated calls leave a correct tree alone.
void AudioSource::AssignOutputGroups()
{
    if (m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    const AudioManager& audio = GetAudioManager();
    // The two flags pick one of four outputs. For example, bypassing listener effects while
    // keeping the listener volume selects the NoFX_UseVolume group.
    FMOD::ChannelGroup* output = m_BypassListenerEffects
                                     ? (m_SkipListenerVolume ? audio.GetChannelGroup_NoFX_IgnoreVolume()
                                                             : audio.GetChannelGroup_NoFX_UseVolume())
                                     : (m_SkipListenerVolume ? audio.GetChannelGroup_FX_IgnoreVolume()
                                                             : audio.GetChannelGroup_FX_UseVolume());
    if (output == nullptr)
        return;
    FMOD::ChannelGroup* parentGroup = nullptr;
    CheckPlaybackCall(m_DryGroup->getParentGroup(&parentGroup), __LINE__,
                      "m_dryGroup->getParentGroup(&parentGroup)");
    // With effects bypassed only the dry group moves. The wet group keeps its place and its DSPs,
    // but the source's channels no longer pass through it.
    if (m_BypassEffects)
    {
        if (parentGroup != output)
            CheckPlaybackCall(output->addGroup(m_DryGroup), __LINE__, "newParentGroup->addGroup(m_dryGroup)");
    }
    else
    {
        if (parentGroup != m_WetGroup)
            CheckPlaybackCall(m_WetGroup->addGroup(m_DryGroup), __LINE__, "m_wetGroup->addGroup(m_dryGroup)");
        // The variable still holds the dry group's parent. Clearing it makes a failed query look
        // like no parent, so the wet group is attached again rather than wrongly taken as in
        // place.
        parentGroup = nullptr;
        CheckPlaybackCall(m_WetGroup->getParentGroup(&parentGroup), __LINE__,
                          "m_wetGroup->getParentGroup(&parentGroup)");
        if (parentGroup != output)
            CheckPlaybackCall(output->addGroup(m_WetGroup), __LINE__, "newParentGroup->addGroup(m_wetGroup)");
    }
    const bool active = !m_BypassEffects;
    ForEachAudioFilter(GetGameObject(),
                       [active](AudioFilter& filter)
                       {
                           if (FMOD::DSP* dsp = filter.GetDSP(true))
                               CheckPlaybackCall(dsp->setActive(active), __LINE__,
                                                 "dsp->setActive(!m_BypassEffects)");
                       });
}

// Collects the DSPs of built-in and script filters in component order, leaving out those that have
// none, so the result holds no null entries. The create flag matters for script behaviours only:
// without it, just the custom filters that already exist are asked. The order is significant,
// since PlayFirstFilter plays the first entry.
dynamic_array<FMOD::DSP*> AudioSource::GetFilterDSPs(bool create)
{
    dynamic_array<FMOD::DSP*> dsps(kMemTempAlloc);
    GameObject* gameObject = GetGameObject();
    for (size_t index = 0; gameObject != nullptr && index < gameObject->GetComponentCount(); ++index)
    {
        const int32_t classID = gameObject->GetComponentClassIDAtIndex(index);
        Component& component = gameObject->GetComponentAtIndex(index);
        FMOD::DSP* dsp = nullptr;
        if (IsDerivedFrom(classID, ClassID::AudioFilter))
            dsp = static_cast<AudioFilter&>(component).GetDSP(true);
        else if (IsDerivedFrom(classID, ClassID::MonoBehaviour))
        {
            auto& behaviour = static_cast<MonoBehaviour&>(component);
            if (create)
                dsp = static_cast<FMOD::DSP*>(behaviour.GetOrCreateAudioFilter());
            else if (AudioCustomFilter* filter = AudioCustomFilter::FindFor(behaviour))
                dsp = filter->GetDSP();
        }
        if (dsp != nullptr)
            dsps.push_back(dsp);
    }
    return dsps;
}

// Takes each DSP out of wherever it is connected and adds it to the wet group again, so the chain
// follows the current component order and no DSP is added twice.
void AudioSource::ApplyFilters()
{
    if (m_WetGroup == nullptr)
        return;
    for (FMOD::DSP* dsp : GetFilterDSPs(true))
    {
        // This DSP generates the main channel's sound. Removing it here would cut it off from its
        // own channel.
        if (dsp == m_PlayingDSP)
            continue;
        CheckPlaybackCall(dsp->remove(), __LINE__, "dsp->remove()");
        CheckPlaybackCall(m_WetGroup->addDSP(dsp, nullptr), __LINE__, "m_wetGroup->addDSP(dsp, 0)");
    }
}

void AudioSource::ApplyLowPassCurves(float distance)
{
    GameObject* gameObject = GetGameObject();
    for (size_t index = 0; gameObject != nullptr && index < gameObject->GetComponentCount(); ++index)
    {
        if (!IsDerivedFrom(gameObject->GetComponentClassIDAtIndex(index), ClassID::LowPassFilter))
            continue;
        auto& filter = static_cast<LowPassFilter&>(gameObject->GetComponentAtIndex(index));
        // The curve may leave the 0 to 1 range. Clamping keeps the cutoff between 10 and 22000:
        // level 0 gives 22000, level 0.5 gives 22000 - 10995 = 11005, and level 1 gives 10.
        const float level =
            std::clamp(EvaluateDistanceCurve(filter.GetLowpassLevelCurve(), distance), 0.0f, 1.0f);
        if (FMOD::DSP* dsp = filter.GetDSP(false))
            CheckPlaybackCall(dsp->setParameter(0, kOpenLowPassCutoff - kLowPassCutoffRange * level),
                              __LINE__, "dsp->setParameter(0, cutoff)");
    }
}

// Starts, restarts or resumes the main channel. One-shots already running are not stopped. If no
// channel can be made, the method returns before scheduling, and the groups stay for the next
// attempt.
void AudioSource::Play(double time)
{
    AudioManager* audio = EnabledAudio();
    if (audio == nullptr)
        return;
    if (!IsAddedToManager())
    {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    if (audio->GetFMODSystem() == nullptr || GetSoundManager() == nullptr)
        return;
    // The groups must exist before a channel is assigned to the dry group and before ApplyFilters,
    // which does nothing without a wet group.
    CreateOutputGroups();
    AudioClip* clip = m_AudioClip;
    if (clip != nullptr && clip->GetLoadState() == kSoundNoInstance)
        clip->LoadAudioData();

    if (SoundChannelInstance* main = m_MainChannel.Get())
    {
        main->setChannelGroup(m_DryGroup);
        // A paused channel carries on from where it stands, with fresh parameters and without
        // being scheduled again. A channel that is not paused is stopped and replaced by a new
        // one.
        if (main->IsPaused())
        {
            ApplyAllParameters();
            m_UserPaused = false;
            UpdatePauseState();
            return;
        }
        Stop(false);
    }

    if (!m_MainChannel.IsValid())
    {
        if (clip == nullptr)
        {
            if (!PlayFirstFilter())
                return;
        }
        else
        {
            m_MainChannel = clip->CreateChannel(true, 0);
            if (!m_MainChannel.IsValid())
                return;
            m_MainChannel->SetOwner(this);
        }
    }

    m_MainChannel->setChannelGroup(m_DryGroup);
    ApplyFilters();
    ApplyAllParameters();
    m_UserPaused = false;
    // Each fresh start begins at the stored sample position, so a SetTimeSamples call made before
    // Play decides where the sound begins.
    m_MainChannel->SetPositionPCM(m_StartSamplePosition);
    // The time has to be stored before scheduling, because ScheduleSource is handed the source
    // alone.
    m_ScheduledTime = time;
    audio->ScheduleSource(*this);
}

// Uses the first filter DSP as the sound generator of the main channel. Needs a valid FMOD system,
// which Play has checked. On false there is no main channel and no playing DSP, and a claimed
// custom filter has been given back.
bool AudioSource::PlayFirstFilter()
{
    const dynamic_array<FMOD::DSP*> dsps = GetFilterDSPs(true);
    if (dsps.empty())
    {
        WarningString(
            Format("Only custom filters can be played. Please add a custom filter or an audioclip to "
                   "the audiosource (%s).",
                   GetGameObject() != nullptr ? GetGameObject()->GetName() : "")
                .c_str());
        return false;
    }
    FMOD::DSP* dsp = dsps[0];
    AudioCustomFilter* filter = AudioCustomFilter::FromDSP(dsp);
    // A custom filter has a single DSP, which cannot serve a listener and a source at once, so the
    // listener that already holds it keeps it. A built-in filter gives null here and skips the
    // check.
    if (filter != nullptr && filter->GetListenerOwner() != nullptr)
    {
        WarningStringObject("GameObject has both an AudioSource and an AudioListener attached. While "
                            "built-in filters like lowpass "
                            "are instantiated separately, the custom script DSP filter components may only "
                            "be used by either the "
                            "AudioSource or AudioListener at a time. In this case it was attached to the "
                            "AudioListener first, so "
                            "it remains connected to this.",
                            GetInstanceID());
        return false;
    }
    if (filter != nullptr)
        filter->SetPlayingSource(this);
    m_PlayingDSP = dsp;
    FMOD::System* system = GetAudioManager().GetFMODSystem();
    // The DSP may still sit in the wet group from an earlier ApplyFilters call and has to leave it
    // before it can drive a channel. It is then started paused.
    CheckPlaybackCall(dsp->remove(), __LINE__, "m_PlayingDSP->remove()");
    FMOD::Channel* channel = nullptr;
    const FMOD_RESULT result = system->playDSP(FMOD_CHANNEL_FREE, dsp, true, &channel);
    if (result != FMOD_OK)
    {
        if (result == FMOD_ERR_OUT_OF_CHANNELS)
            WarningStringObject("Ran out of virtual channels. Sound will not be played.", GetInstanceID());
        else
            ErrorString(
                Format("Sound could not be played. FMOD Error: %s", FMOD_ErrorString(result)).c_str());
        if (filter != nullptr)
            filter->SetPlayingSource(nullptr);
        m_PlayingDSP = nullptr;
        return false;
    }
    channel->setMode(FMOD_MODE_SOFTWARE | FMOD_MODE_3D | FMOD_LOOP_NORMAL);
    int sampleRate = 0;
    system->getSoftwareFormat(&sampleRate, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The DSP produces samples at the mixer's rate, so the channel runs at the same rate: with a
    // 48000 Hz mixer the frequency is 48000 and nothing is resampled.
    channel->setFrequency(static_cast<float>(sampleRate));
    // There is no sound asset behind this channel, hence the empty handle. The wrapper lets the
    // rest of the class treat it like a clip's channel.
    m_MainChannel = SoundChannel::Create(SoundHandle(), true);
    m_MainChannel->SetFMODChannel(channel);
    m_MainChannel->SetOwner(this);
    return true;
}

// Plays the clip on a channel of its own, so several one-shots can overlap each other and the main
// channel. The volume scale belongs to that channel and leaves the source's volume as it is.
void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    AudioManager* audio = EnabledAudio();
    if (audio == nullptr)
        return;
    if (!IsAddedToManager())
    {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    if (audio->GetFMODSystem() == nullptr || GetSoundManager() == nullptr)
        return;
    CreateOutputGroups();
    if (clip.GetLoadState() == kSoundNoInstance)
        clip.LoadAudioData();

    auto* oneShot = OXLEN_NEW(OneShot, kMemAudio);
    oneShot->channel = clip.CreateChannel(true, 0);
    SoundChannelInstance* channel = oneShot->channel.Get();
    // The entry is not linked into the list yet, so on failure it can simply be deleted.
    if (channel == nullptr)
    {
        OXLEN_DELETE(oneShot, kMemAudio);
        return;
    }
    channel->SetOneShot(true);
    channel->SetOneShotVolume(volumeScale);
    channel->UpdateVolume();
    // A looping channel would not end by itself, and its entry would stay in the list until the
    // source is stopped.
    channel->SetLoop(false);
    channel->SetOwner(this);
    ApplyFilters();
    if (m_DryGroup != nullptr)
        channel->setChannelGroup(m_DryGroup);
    const Vector3f position = GetWorldPosition();
    const FMOD_VECTOR kitPosition{position.x, position.y, position.z};
    channel->set3DAttributes(&kitPosition, nullptr);
    // The entry joins the list before the calls below, so that walks over the source's channels,
    // such as the one in UpdatePauseState, reach the new channel as well.
    m_OneShotChannels.PushBack(oneShot->node);

    ApplyAllParameters();
    UpdateChannel3D(*channel, position, Vector3f(), ListenerDistance(position));
    audio->AddSource(*this);
    // The user's pause is one flag for the whole source, so starting a one-shot also lifts an
    // earlier Pause.
    m_UserPaused = false;
    UpdatePauseState();
}

// Ends the main channel and, if asked, the one-shots, then gives up the playing DSP. Calling it
// with nothing playing is fine, since every step checks for something to stop.
void AudioSource::Stop(bool stopOneShots)
{
    m_HasScheduledStart = false;
    if (SoundChannelInstance* main = m_MainChannel.Get())
    {
        // The handle is read again after the stop, because the instance may be gone by then.
        main->Stop();
        // The source lets go of the channel now; its end is no longer the source's business.
        if (SoundChannelInstance* stillThere = m_MainChannel.Get())
            stillThere->SetOwner(nullptr);
    }
    m_MainChannel = SoundChannel();

    if (stopOneShots)
    {
        // Works on a copy of the handles, since a channel that ends can lead to OnChannelEnded,
        // which deletes list entries and would break a walk of the list itself. Each handle is
        // resolved again just before its stop.
        std::vector<SoundChannel> stopList;
        for (IntrusiveListNode<OneShot>* node = m_OneShotChannels.Begin(); node != m_OneShotChannels.End();
             node = node->GetNext())
            if (node->GetOwner()->channel.IsValid())
                stopList.push_back(node->GetOwner()->channel);
        for (SoundChannel& channel : stopList)
            if (SoundChannelInstance* instance = channel.Get())
                instance->Stop();
    }

    if (m_PlayingDSP != nullptr)
    {
        CheckPlaybackCall(m_PlayingDSP->remove(), __LINE__, "m_PlayingDSP->remove()");
        if (AudioCustomFilter* filter = AudioCustomFilter::FromDSP(m_PlayingDSP))
            filter->SetPlayingSource(nullptr);
        m_PlayingDSP = nullptr;
    }

    // Remaining one-shots still need the filters and the manager's updates, so both are kept until
    // the list is empty.
    if (!m_OneShotChannels.IsEmpty())
        return;
    ForEachAudioFilter(GetGameObject(),
                       [](AudioFilter& filter)
                       {
                           if (FMOD::DSP* dsp = filter.GetDSP(false))
                               CheckPlaybackCall(dsp->remove(), __LINE__, "dsp->remove()");
                       });
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->RemoveSource(*this);
}

// Combines the manager's pause with the user's and applies the result to the channels.
// m_PauseStartClock doubles as the mark of a manager pause: 0 means none is being timed, any other
// value is the DSP clock at which it began.
void AudioSource::UpdatePauseState()
{
    AudioManager* audio = GetAudioManagerPtr();
    if (audio == nullptr)
        return;
    const bool paused = audio->IsPaused(m_SkipListenerPause);
    if (paused && m_PauseStartClock == 0)
        m_PauseStartClock = audio->GetDSPClock();
    else if (!paused && m_PauseStartClock != 0)
    {
        SoundChannelInstance* main = m_MainChannel.Get();
        if (m_HasScheduledStart && main != nullptr)
        {
            unsigned int high = 0;
            unsigned int low = 0;
            main->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
            // A start still pending is pushed back by the length of the pause, as the DSP clock
            // ran on meanwhile. With a start at 100000, a pause from 60000 to 84000 moves it to
            // 124000. FMOD keeps the 64-bit clock as two 32-bit halves, which are joined here and
            // split again below.
            const uint64_t start =
                ((static_cast<uint64_t>(high) << 32) | low) + (audio->GetDSPClock() - m_PauseStartClock);
            main->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, static_cast<unsigned int>(start >> 32),
                           static_cast<unsigned int>(start & 0xFFFFFFFFu));
        }
        m_PauseStartClock = 0;
    }
    const bool channelPaused = paused || m_UserPaused;
    ForEachChannel(
        [channelPaused](SoundChannelInstance& channel)
        {
            channel.SetPaused(channelPaused);
            channel.UpdatePauseState();
        });
}

// The flag outlives a manager pause, so when the manager resumes, a source the user paused stays
// silent until UnPause, Play or PlayOneShot clears it.
void AudioSource::Pause()
{
    m_UserPaused = true;
    UpdatePauseState();
}

void AudioSource::UnPause()
{
    m_UserPaused = false;
    UpdatePauseState();
}

bool AudioSource::IsPlaying()
{
    const AudioManager* audio = GetAudioManagerPtr();
    // A source waiting for its scheduled start already counts as playing, as does one with
    // one-shots left. A manager pause does not change these answers; only the user's pause does.
    if (audio != nullptr && audio->IsScheduled(*this) && !m_UserPaused)
        return true;
    if (!m_OneShotChannels.IsEmpty() && !m_UserPaused)
        return true;
    SoundChannelInstance* main = m_MainChannel.Get();
    if (main == nullptr)
        return false;
    bool playing = false;
    if (main->isPlaying(&playing) != FMOD_OK)
        return false;
    if (!m_UserPaused)
        return true;
    return playing && !main->IsPaused();
}

// Without a main channel the answer is the stored start position, so a value given to
// SetTimeSamples before playback reads back unchanged.
uint32_t AudioSource::GetTimeSamples()
{
    SoundChannelInstance* main = m_MainChannel.Get();
    if (main == nullptr)
        return m_StartSamplePosition;
    unsigned int position = 0;
    main->GetPositionPCM(&position);
    return position;
}

// The position is kept for the next Play and also moves a main channel that exists now.
void AudioSource::SetTimeSamples(uint32_t samples)
{
    m_StartSamplePosition = samples;
    if (SoundChannelInstance* main = m_MainChannel.Get())
        main->SetPositionPCM(samples);
}

void AudioSource::SetAudioClip(AudioClip* clip)
{
    // Clips are compared by instance ID, with 0 for none, so assigning the same clip again does
    // not interrupt playback.
    const int32_t newID = clip != nullptr ? clip->GetInstanceID() : 0;
    if (newID == m_AudioClip.GetInstanceID())
        return;
    // Everything stops before the reference changes, one-shots included, even those playing other
    // clips.
    Stop(true);
    m_AudioClip = clip;
}

// Mode 0 means not decided yet. Whichever of Update and FixedUpdate runs first asks the manager
// and stores the answer; after that at most one of the two moves the channels, so a movement is
// not measured twice.
void AudioSource::Update()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == kVelocityPerFrame && IsAddedToManager())
        UpdateChannels3D();
}

void AudioSource::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::GetAutomaticUpdateMode(GetGameObject());
    if (m_VelocityUpdateMode == kVelocityFixedStep && IsAddedToManager())
        UpdateChannels3D();
}

// Takes the rigid body's velocity if there is one and otherwise derives it from the movement since
// the last call. Going from x = 2.0 to 2.5 in 0.02 seconds gives 0.5 * 50 = 25 units per second.
void AudioSource::UpdateChannels3D()
{
    const Vector3f position = GetWorldPosition();
    Vector3f velocity;
    if (!RigidbodyVelocity(GetGameObject(), velocity))
    {
        const float inverseDelta = InverseFrameDelta();
        velocity = Vector3f((position.x - m_LastPosition.x) * inverseDelta,
                            (position.y - m_LastPosition.y) * inverseDelta,
                            (position.z - m_LastPosition.z) * inverseDelta);
    }
    const float distance = ListenerDistance(position);
    ForEachChannel([&](SoundChannelInstance& channel)
                   { UpdateChannel3D(channel, position, velocity, distance); });
    // Stored only after the velocity has been computed, since that is measured from the previous
    // value. It is also kept up to date when a rigid body supplies the velocity.
    m_LastPosition = position;
    SetVolume(m_Volume);
}

void AudioSource::UpdateChannel3D(SoundChannelInstance& channel, const Vector3f& position,
                                  const Vector3f& velocity, float distance)
{
    bool playing = false;
    // Only the result code matters here, not the playing flag: an invalid handle means FMOD no
    // longer has this channel, so there is nothing to position.
    if (channel.isPlaying(&playing) == FMOD_ERR_INVALID_HANDLE)
        return;
    const FMOD_VECTOR kitPosition{position.x, position.y, position.z};
    const FMOD_VECTOR kitVelocity{velocity.x, velocity.y, velocity.z};
    channel.set3DAttributes(&kitPosition, &kitVelocity);
    // The kit's rolloff callback answers this gain while mixing, until the next 3D update hands another.
    channel.set3DDistanceGain(DistanceGainAt(distance));
    // The low-pass filters belong to the game object, not to a channel, so with several channels
    // the same cutoff is written once for each.
    ApplyLowPassCurves(distance);
    ApplySpatialParameters(channel, distance);
}

// Drops the source's hold on a channel that has ended. For the main channel the pending start and
// the manager's schedule entry go too, so that IsPlaying does not go on reporting a scheduled
// source.
void AudioSource::OnChannelEnded(SoundChannelInstance& channel)
{
    if (&channel == m_MainChannel.Get())
    {
        m_MainChannel = SoundChannel();
        m_HasScheduledStart = false;
        if (AudioManager* audio = GetAudioManagerPtr())
            audio->UnscheduleSource(*this);
        return;
    }
    for (IntrusiveListNode<OneShot>* node = m_OneShotChannels.Begin(); node != m_OneShotChannels.End();)
    {
        OneShot* oneShot = node->GetOwner();
        // The next node is fetched first, because deleting the entry destroys the node embedded in
        // it.
        node = node->GetNext();
        if (oneShot->channel.Get() == &channel)
            OXLEN_DELETE(oneShot, kMemAudio);
    }
}

// Reads the transform and the manager's listener position, so it must be called off the mixing
// thread. The mixer works from the gain stored by UpdateChannel3D instead.
float AudioSource::GetDistanceAttenuation()
{
    CheckNotOnMixingThread("AudioSource::GetDistanceAttenuation");
    return DistanceGainAt(ListenerDistance(GetWorldPosition()));
}

// Without a manager the rolloff scale is 1, which leaves the source's own distances and mode to
// decide the gain.
float AudioSource::DistanceGainAt(float distance) const
{
    const AudioManager* audio = GetAudioManagerPtr();
    const float rolloffScale = audio != nullptr ? audio->GetRolloffScale() : 1.0f;
    return ComputeRolloffGain(m_RolloffMode, m_MinDistance, m_MaxDistance, rolloffScale, distance,
                              &m_RolloffCustomCurve);
}
