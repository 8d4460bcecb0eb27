#pragma once
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sources/AudioBehaviour.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/curves/AnimationCurve.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

class AudioClip;
class NamedObject;

namespace FMOD
{
class ChannelGroup;
class DSP;
} // namespace FMOD

// The component that plays sound at its game object's position: its clip on one main channel, extra clips
// once each on channels of their own. Its channels play into its dry group, which hangs below its wet group
// (or straight below the output with effects bypassed), below one of the audio manager's output groups.
// Play only prepares a paused channel and hands the source to the audio manager, whose next update starts it.
//
// Stored form (version 4) after the behaviour's: "OutputAudioMixerGroup", "m_audioClip", "m_PlayOnAwake"
// (meta 2048, aligned), "m_Volume", "m_Pitch", "Loop", "Mute", "Spatialize" (aligned), "Priority",
// "DopplerLevel", "MinDistance", "MaxDistance", "Pan2D", "rolloffMode", "BypassEffects",
// "BypassListenerEffects", "BypassReverbZones" (aligned), then the rolloff, pan level, spread and reverb zone
// mix curves.
class AudioSource : public AudioBehaviour, public SoundChannelOwner
{
    OXLEN_CLASS(AudioSource, AudioBehaviour)

public:
    AudioSource(MemoryLabel label, ObjectCreationMode mode);
    ~AudioSource() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Leaves the manager's lists and lets go of every channel, on the main thread.
    void CleanupBeforeDestroy() override;
    void Reset() override;
    void CheckConsistency() override;
    void Update() override;
    void FixedUpdate() override;
    // Plays on awake.
    void AddToManager() override;
    // Stops (one-shots included) and releases the groups.
    void RemoveFromManager() override;
    // Stops every channel and releases the source's kit objects.
    void Cleanup();

    OXLEN_DECLARE_TRANSFER

    // time 0: now; below 0: after -time seconds; above 0: at that mixer time in seconds.
    void Play(double time = 0.0);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    void Pause();
    void UnPause();
    bool IsPlaying();
    uint32_t GetTimeSamples();
    void SetTimeSamples(uint32_t samples);
    // Another clip stops the source (one-shots included) first.
    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const;

    // One 3D update of every live channel: position, velocity, the spatial settings at the listener distance.
    void UpdateChannels3D();
    // The manager's pause or the user's on every channel; a scheduled start moves by the time spent paused.
    void UpdatePauseState();
    // The distance gain of the rolloff rule at the distance to the listener, on the main thread; each 3D
    // update hands it to the source's channels for the kit's rolloff callback.
    float GetDistanceAttenuation();
    void OnChannelEnded(SoundChannelInstance& channel) override;
    // Routes the dry and wet groups to the output group the bypass flags choose.
    void AssignOutputGroups();
    void ApplyAllParameters();
    // Moves the units of the game object's filters (but the one played as the sound) into the wet group, in
    // component order.
    void ApplyFilters();

    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    // Refuses infinite and NaN pitches, and negative ones for clips that do not decode to samples.
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetPriority(int32_t priority);
    void SetDopplerLevel(float level);
    void SetMinDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMaxDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetLoop(bool loop);
    bool GetLoop() const { return m_Loop; }
    void SetMute(bool mute);
    void SetSpatialize(bool spatialize);
    int32_t GetRolloffMode() const { return m_RolloffMode; }
    void SetRolloffMode(int32_t mode) { m_RolloffMode = mode; }
    void SetPan2D(float pan) { m_Pan2D = pan; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetBypassEffects(bool bypass) { m_BypassEffects = bypass; }
    void SetBypassListenerEffects(bool bypass) { m_BypassListenerEffects = bypass; }
    void SetBypassReverbZones(bool bypass) { m_BypassReverbZones = bypass; }
    void SetSkipListenerPause(bool skip) { m_SkipListenerPause = skip; }
    void SetSkipListenerVolume(bool skip) { m_SkipListenerVolume = skip; }
    AnimationCurve& GetRolloffCurve() { return m_RolloffCustomCurve; }
    AnimationCurve& GetPanLevelCurve() { return m_PanLevelCustomCurve; }
    AnimationCurve& GetSpreadCurve() { return m_SpreadCustomCurve; }
    AnimationCurve& GetReverbZoneMixCurve() { return m_ReverbZoneMixCustomCurve; }

    const SoundChannel& GetMainChannel() const { return m_MainChannel; }
    FMOD::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    FMOD::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    FMOD::DSP* GetPlayingDSP() const { return m_PlayingDSP; }
    size_t GetOneShotCount() const;
    bool HasScheduledStart() const { return m_HasScheduledStart; }
    void SetHasScheduledStart(bool scheduled) { m_HasScheduledStart = scheduled; }
    double GetScheduledTime() const { return m_ScheduledTime; }

    // The curve's value at the distance (normalised by MaxDistance), or its first key's with one key or no
    // range.
    float EvaluateDistanceCurve(AnimationCurve& curve, float distance) const;
    // The settings one channel gets at a listener distance: spatial blend, spread, pan, reverb zone mix.
    void ApplySpatialParameters(SoundChannelInstance& channel, float distance);

    // Memberships in the audio manager's lists of active and of waiting sources.
    IntrusiveListNode<AudioSource> m_SourceNode{this};
    IntrusiveListNode<AudioSource> m_ScheduleNode{this};

private:
    static constexpr int32_t kRolloffLogarithmicMode = 0;
    static constexpr int32_t kRolloffCustomMode = 2;

    // One channel started by PlayOneShot.
    struct OneShot
    {
        IntrusiveListNode<OneShot> node{this};
        SoundChannel channel;
    };

    void CreateOutputGroups();
    // The units of the game object's filters in component order: the built-in filters' (made on demand),
    // the script behaviours' custom filters' (made only with create).
    dynamic_array<FMOD::DSP*> GetFilterDSPs(bool create);
    // Plays the first filter unit as the main channel of a source without a clip; false when nothing plays.
    bool PlayFirstFilter();
    // The low-pass filters' cutoffs from their level curves at the distance.
    void ApplyLowPassCurves(float distance);
    // The channel's 3D placement and settings; false when its kit channel is gone.
    void UpdateChannel3D(SoundChannelInstance& channel, const Vector3f& position, const Vector3f& velocity,
                         float distance);
    Vector3f GetWorldPosition() const;
    float ListenerDistance(const Vector3f& position) const;
    // The rolloff rule's gain at the listener distance.
    float DistanceGainAt(float distance) const;
    void ReleaseOutputGroups();
    // Out of the manager's lists, every channel without its owner, the one-shots gone.
    void LeaveManagerAndChannels();
    template <typename Function> void ForEachChannel(Function function);
    template <typename TransferFunction> void TransferLegacyRolloff(TransferFunction& transfer);
    void BuildLegacyRolloffCurve(float minVolume, float maxVolume, float rolloffFactor);

    IntrusiveList<OneShot> m_OneShotChannels;
    PPtr<AudioClip> m_AudioClip;
    PPtr<NamedObject> m_OutputAudioMixerGroup;
    SoundChannel m_MainChannel;
    double m_ScheduledTime = 0.0;
    FMOD::ChannelGroup* m_DryGroup = nullptr;
    FMOD::ChannelGroup* m_WetGroup = nullptr;
    // The custom filter's unit played as the main channel (no clip).
    FMOD::DSP* m_PlayingDSP = nullptr;
    bool m_SkipListenerVolume = false;
    bool m_SkipListenerPause = false;
    bool m_HasScheduledStart = false;
    int32_t m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition;
    uint64_t m_PauseStartClock = 0;
    uint32_t m_StartSamplePosition = 0;
    bool m_UserPaused = true;
    bool m_LoadedFromOldVersion = false;
    // Set by the clean-up before destruction (main thread), after which the destructor has nothing to leave.
    bool m_CleanedUp = false;

    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_Spatialize = false;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan2D = 0.0f;
    int32_t m_RolloffMode = 0;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;
    AnimationCurve m_ReverbZoneMixCustomCurve;
};

// Runs the function on each live one-shot channel, in list order, then on the live main channel.
template <typename Function> inline void AudioSource::ForEachChannel(Function function)
{
    for (IntrusiveListNode<OneShot>* node = m_OneShotChannels.Begin(); node != m_OneShotChannels.End();)
    {
        OneShot* oneShot = node->GetOwner();
        node = node->GetNext();
        if (SoundChannelInstance* channel = oneShot->channel.Get())
            function(*channel);
    }
    if (SoundChannelInstance* channel = m_MainChannel.Get())
        function(*channel);
}

void RegisterAudioSourceClass();
