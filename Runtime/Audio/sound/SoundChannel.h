#pragma once
#include "Platform/FMOD/Channel.h"
#include "Platform/FMOD/FmodVector.h"
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/Audio/sound/SoundUserData.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/containers/WeakPtr.h"
#include "Runtime/foundation/threads/ThreadOwnerCheck.h"

#include <cstdint>

namespace FMOD
{
class ChannelGroup;
}

class SoundChannelInstance;

// Who plays on a channel (the audio source): told when the channel ends, and when a channel that waited for
// its sound is stopped before it started.
class SoundChannelOwner
{
public:
    virtual void OnChannelEnded(SoundChannelInstance& channel) = 0;

protected:
    ~SoundChannelOwner() = default;
};

// The engine's wrapper of one kit channel. It exists before the kit channel does (the sound may still be
// loading), so every setting goes into a buffer first and is replayed onto the kit channel when it is bound.
// Destroyed when the kit reports the end of play.
class SoundChannelInstance
{
public:
    // The settings kept for the kit channel, each with a dirty bit.
    struct ParameterBuffer
    {
        enum Field : uint32_t
        {
            kMute = 1u << 0,
            kLoop = 1u << 1,
            kPositionPCM = 1u << 2,
            kChannelGroup = 1u << 3,
            kPriority = 1u << 4,
            kReverb = 1u << 5,
            kStartDelay = 1u << 6,
            kEndDelay = 1u << 7,
            kPauseDelay = 1u << 8,
            kPan = 1u << 9,
            kPosition3D = 1u << 10,
            kVelocity3D = 1u << 11,
            kDopplerLevel = 1u << 12,
            kMinMaxDistance = 1u << 13,
            kPanLevel = 1u << 14,
            kSpread = 1u << 15,
            kDistanceGain = 1u << 16,
        };
        static constexpr int kDelayTypeCount = 4;

        // Replays the dirty fields in order (mute, loop, PCM position, group, priority, reverb, delays 1 to
        // 3, pan, 3D attributes, Doppler level, distances, pan level, spread, distance gain) as buffered,
        // unclamped.
        void Apply(FMOD::Channel& channel);
        void MarkDirty(uint32_t field)
        {
            dirty |= field;
            buffered = true;
        }

        FMOD_VECTOR position{};
        FMOD_VECTOR velocity{};
        float dopplerLevel = 0.0f;
        float minDistance = 0.0f;
        float maxDistance = 0.0f;
        float panLevel = 0.0f;
        float spread = 0.0f;
        float distanceGain = 1.0f;
        FMOD::ChannelGroup* channelGroup = nullptr;
        unsigned int delayHigh[kDelayTypeCount] = {};
        unsigned int delayLow[kDelayTypeCount] = {};
        float pan = 0.0f;
        unsigned int positionPCM = 0;
        int priority = 0;
        FMOD_REVERB_CHANNELPROPERTIES reverb{};
        bool mute = false;
        bool loop = false;
        uint32_t dirty = 0;
        // The fields the bound kit channel holds as given: setting one to the same value again is skipped.
        uint32_t sent = 0;
        bool buffered = false;
    };

    SoundChannelInstance(const SoundHandle& sound, bool paused);
    virtual ~SoundChannelInstance();
    SoundChannelInstance(const SoundChannelInstance&) = delete;
    SoundChannelInstance& operator=(const SoundChannelInstance&) = delete;

    // Setters: buffered while no kit channel is bound (success), else passed to the kit (its result).
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity);
    FMOD_RESULT set3DDopplerLevel(float level);
    // The kit gets min raised to 0 and max raised to that min.
    FMOD_RESULT set3DMinMaxDistance(float minDistance, float maxDistance);
    // The kit gets the level within [0, 1].
    FMOD_RESULT set3DPanLevel(float level);
    // The kit gets the angle within [0, 360].
    FMOD_RESULT set3DSpread(float angle);
    // The owner's distance gain, handed to the kit channel for the rolloff callback to answer while mixing.
    FMOD_RESULT set3DDistanceGain(float gain);
    FMOD_RESULT setChannelGroup(FMOD::ChannelGroup* group);
    FMOD_RESULT setDelay(FMOD_DELAYTYPE type, unsigned int high, unsigned int low);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT setPan(float pan);
    FMOD_RESULT setPriority(int priority);
    FMOD_RESULT setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* properties);
    FMOD_RESULT SetLoop(bool loop);
    // Always succeeds; a stream that is not ready keeps the position dirty and Update retries it.
    FMOD_RESULT SetPositionPCM(unsigned int position);

    // The buffered words of the delay type.
    FMOD_RESULT getDelay(FMOD_DELAYTYPE type, unsigned int* high, unsigned int* low) const;
    // The buffered properties, then the kit's when bound.
    FMOD_RESULT getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* properties) const;
    // The kit's position when bound, else the buffered one.
    FMOD_RESULT GetPositionPCM(unsigned int* position) const;
    // False while not bound.
    FMOD_RESULT isPlaying(bool* playing) const;

    // Binds the kit channel: user data, end callback, its frequency as the base, then the buffered settings,
    // volume, pitch and pause state.
    void SetFMODChannel(FMOD::Channel* channel);
    void ApplyBufferedParameters();
    void UpdateVolume();
    void UpdatePitch();
    void UpdatePauseState();
    // A channel still waiting for its sound tells its owner at once and never starts; a bound one is
    // stopped at the kit (whose end callback destroys it).
    void Stop();
    // Retries a PCM position the kit was not ready for.
    void Update();

    void SetSourceVolume(float volume) { m_SourceVolume = volume; }
    void SetOneShotVolume(float volume) { m_OneShotVolume = volume; }
    void SetOneShot(bool oneShot) { m_Flags = oneShot ? (m_Flags | kOneShot) : (m_Flags & ~kOneShot); }
    void SetPitch(float pitch) { m_Pitch = pitch; }
    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }
    void SetOwner(SoundChannelOwner* owner) { m_Owner = owner; }
    SoundChannelOwner* GetOwner() const
    {
        CheckNotOnMixingThread("SoundChannelInstance::GetOwner");
        return m_Owner;
    }
    FMOD::Channel* GetFMODChannel() const { return m_FMODChannel; }
    const SoundHandle& GetSound() const { return m_Sound; }
    bool WasStoppedBeforeStart() const { return m_StoppedBeforeStart; }
    const ParameterBuffer& GetParameterBuffer() const { return m_Parameters; }
    WeakPtr<SoundChannelInstance>::SharedData* GetSharedData() const { return m_SharedData; }

    // The kit's end callback: destroys the instance named by a channel's user data of this type.
    static FMOD_RESULT FMODChannelCallback(FMOD_CHANNEL* channel, FMOD_CHANNEL_CALLBACKTYPE type, void* data1,
                                           void* data2);

    IntrusiveListNode<SoundChannelInstance> m_SoundNode{this};
    IntrusiveListNode<SoundChannelInstance> m_PendingNode{this};
    IntrusiveListNode<SoundChannelInstance> m_ManagerNode{this};

private:
    // The result; the field counts as held by the kit channel only when it succeeded.
    FMOD_RESULT KeepSent(FMOD_RESULT result, uint32_t field);
    static constexpr uint32_t kOneShot = 1u << 0;

    void TellOwnerEnded();

    ParameterBuffer m_Parameters;
    SoundUserDataGeneric m_UserData;
    FMOD::Channel* m_FMODChannel = nullptr;
    SoundHandle m_Sound;
    float m_SourceVolume = 1.0f;
    float m_OneShotVolume = 1.0f;
    // The mix volume the bound kit channel holds, negative before the first.
    float m_SentVolume = -1.0f;
    float m_Pitch = 1.0f;
    float m_BaseFrequency = 1.0f;
    bool m_Paused;
    bool m_StoppedBeforeStart = false;
    SoundChannelOwner* m_Owner = nullptr;
    uint32_t m_Flags = 0;
    WeakPtr<SoundChannelInstance>::SharedData* m_SharedData;
};

// The weak handle of a channel instance: null once the instance is gone.
class SoundChannel
{
public:
    SoundChannel() = default;
    explicit SoundChannel(SoundChannelInstance* instance);

    // Main thread only; null once the instance is gone.
    SoundChannelInstance* operator->() const;
    SoundChannelInstance* Get() const { return m_Pointer.Get(); }
    bool IsValid() const { return m_Pointer.Get() != nullptr; }

    // A new instance on the sound with that pause state.
    static SoundChannel Create(const SoundHandle& sound, bool paused);

private:
    WeakPtr<SoundChannelInstance> m_Pointer;
};
