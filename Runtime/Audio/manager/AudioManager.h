#pragma once
#include "Platform/FMOD/System.h"
#include "Runtime/Audio/effects/AudioEffectWrapper.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/managers/GameManager.h"

#include <cstdint>

class AudioClip;
class AudioListener;
class AudioMixer;
class AudioScriptBuffers;
class AudioSource;
class GameObject;
class SoundManager;
class WWW;

// The global manager of audio (managers-table slot 3): the project's audio settings and the audio kit's
// system with the channel-group tree and the master DSP built on it.
//
// Stored form: the base, "m_Volume" (meta 0x800), "Rolloff Scale", "Doppler Factor", "Default Speaker Mode",
// "m_SampleRate", "m_DSPBufferSize", "m_VirtualVoiceCount", "m_RealVoiceCount", "m_SpatializerPlugin"
// (aligned), "m_DisableAudio" (aligned). Loading keeps each value within its bounds.
class AudioManager : public GlobalGameManager
{
    OXLEN_CLASS(AudioManager, GlobalGameManager)

public:
    // The numbers of the kit's start-up that a loaded setting is compared with.
    struct KitSettings
    {
        int32_t speakerMode = FMOD_SPEAKERMODE_STEREO;
        int32_t sampleRate = 0;
        int32_t dspBufferSize = 0;
        int32_t virtualVoiceCount = 512;
        int32_t realVoiceCount = 32;

        bool operator==(const KitSettings&) const = default;
    };

    AudioManager(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    // Starts the kit when it is not running, restarts it when a kit setting changed, then applies the
    // volume and the 3D settings; nothing with audio disabled.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Closes and releases the kit's system.
    void CleanupBeforeDestroy() override;

    OXLEN_DECLARE_TRANSFER

    // The kit's start-up; false (with the last error kept) when a step fails or audio is disabled.
    bool InitFMOD();
    // Releases what start-up built and closes the system; the system object stays for the next start-up.
    void CloseFMOD();
    // Closes and starts the kit again.
    void ReloadFMODSounds();
    // Moves the kit's reverb unit below the master group's chain.
    void RerouteReverbDSP();

    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume) { m_Volume = volume; }
    float GetRolloffScale() const { return m_RolloffScale; }
    void SetRolloffScale(float scale) { m_RolloffScale = scale; }
    float GetDopplerFactor() const { return m_DopplerFactor; }
    bool IsAudioDisabled() const { return m_DisableAudio; }
    void SetAudioDisabled(bool disabled) { m_DisableAudio = disabled; }
    const KitSettings& GetConfiguredSettings() const { return m_Configured; }
    KitSettings& GetConfiguredSettings() { return m_Configured; }
    const KitSettings& GetActiveSettings() const { return m_Active; }
    const EngineString& GetSpatializerPlugin() const { return m_SpatializerPlugin; }
    void SetSpatializerPlugin(const char* name) { m_SpatializerPlugin = name; }
    float GetAppliedVolume() const { return m_AppliedVolume; }
    int32_t GetDriverSpeakerMode() const { return m_DriverSpeakerMode; }
    const EngineString& GetLastErrorText() const { return m_LastErrorText; }
    int32_t GetLastErrorCode() const { return m_LastErrorCode; }

    FMOD::System* GetFMODSystem() const { return m_FMODSystem; }
    FMOD::ChannelGroup* GetChannelGroup_FMODMaster() const { return m_ChannelGroup_FMODMaster; }
    FMOD::ChannelGroup* GetChannelGroup_FX_IgnoreVolume() const { return m_ChannelGroup_FX_IgnoreVolume; }
    FMOD::ChannelGroup* GetChannelGroup_FX_UseVolume() const { return m_ChannelGroup_FX_UseVolume; }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_IgnoreVolume() const { return m_ChannelGroup_NoFX_IgnoreVolume; }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_UseVolume() const { return m_ChannelGroup_NoFX_UseVolume; }
    FMOD::DSP* GetMasterDSP() const { return m_MasterDSP; }
    // The output start-up selects: a device (the default, no sound when there is none), or the capture
    // output whose mixed frames the caller pulls.
    void SetKitOutput(FMOD_OUTPUTTYPE output) { m_KitOutput = output; }
    // Made by start-up, destroyed by close; null while the kit does not run.
    SoundManager* GetSoundManager() const { return m_SoundManager; }
    // The script arrays the mixing thread fills, made (empty) on first use; destroyed with the manager.
    AudioScriptBuffers& GetScriptBuffers();
    // The script domain's arrays made again (the holder made when absent), for every live manager.
    static void ReallocateScriptBuffers();

    // The kit sound of a clip played from a web stream (read through the stream's file callbacks); null,
    // with the last error kept, when the kit refuses it.
    FMOD::Sound* CreateFMODSoundFromWWW(WWW* webStream, FMOD_SOUND_TYPE audioType, FMOD_SOUND_FORMAT format,
                                        int32_t frequency, int32_t channels, bool stream, bool compressed);
    // The endless 16-bit mono sound of a clip that plays its queued data.
    FMOD::Sound* CreateFMODSoundFromQueue(AudioClip& clip);

    // The running manager. Per frame: the kit's clock record, the kit's update, a reset a failed device
    // change asked for, then the configuration-changed callback. Nothing without a system.
    void Update() override;
    void FixedUpdate();
    // Each pause flag; while either is set the DSP clocks count as paused.
    void SetListenerPause(bool pause);
    void SetApplicationPause(bool pause);
    bool IsPaused(bool ignoreListenerPause) const
    {
        return m_ApplicationPause || (m_ListenerPause && !ignoreListenerPause);
    }
    bool GetListenerPause() const { return m_ListenerPause; }
    // The DSP clocks of finished pauses.
    uint64_t GetPausedDSPClocks() const { return m_PausedDSPClocks; }
    // The kit's DSP clock; 0 without a system.
    uint64_t GetDSPClock() const;
    // Listener 0 of the kit: position, velocity, forward, up.
    void SetListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                               const Vector3f& forward);
    // The kit's device-list callback: selects driver 0 and marks a configuration change, or asks for a reset.
    static FMOD_RESULT DeviceChangeCallback(FMOD_SYSTEM* system, FMOD_SYSTEM_CALLBACKTYPE type, void* data1,
                                            void* data2);
    // The kit's rolloff callback, on the mixing thread: the distance gain the main thread last handed to the
    // channel (an audio source's, at its 3D update), 1 for every channel no audio source plays on. It reads
    // nothing of the engine's.
    static float RolloffCallback(FMOD_CHANNEL* channel, float distance);
    // The active sources and those waiting for their start (a source keeps its start time; one scheduled
    // again goes to the end).
    // A listener already in the list moves to its end, becoming the active one.
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    // The listener added last, or null.
    AudioListener* GetActiveListener();
    // The active listener's world position as the main thread last took it (after each change of the
    // listeners and each walk of them), so that the sources' distances need no walk of the list; false
    // without one.
    bool GetActiveListenerPosition(Vector3f& position) const;
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void ScheduleSource(AudioSource& source);
    void UnscheduleSource(AudioSource& source);
    bool IsScheduled(const AudioSource& source) const;
    // The mixers: updated first in each frame, routed with the sources, their runtimes released at close.
    void AddMixer(AudioMixer& mixer);
    void RemoveMixer(AudioMixer& mixer);
    // Every source's groups and every mixer's output routed again (after a routing change).
    void UpdateAllOutputRouting();
    // 1 (fixed step) when the game object or an ancestor has a rigid body, else 2 (per frame).
    static int32_t GetAutomaticUpdateMode(GameObject* gameObject);
    // Starts the waiting sources: a start delay on the DSP clock for a non-zero time, then into the active
    // list.
    void ProcessScheduledSources();
    // Calls the scripts' configuration-changed handler once per pending change, refusing deep recursion.
    void InvokeOnAudioConfigurationChanged();
    bool IsResetRequested() const { return m_ResetRequested; }

    // The effects of the registered native plug-ins, refreshed: one entry per definition name, entries whose
    // definition has gone destroyed with their DSPs. Null (count 0) with audio disabled.
    AudioEffectEntry** GetRegisteredEffects(size_t& count);
    // The refreshed entries whose definition is a spatializer.
    dynamic_array<AudioEffectEntry*> GetSpatializers();
    // The spatializer entry named by m_SpatializerPlugin, or null.
    AudioEffectEntry* FindSpatializer();

private:
    // The output, driver, speaker mode, buffer, format, voices and init of the system.
    bool InitNormal();
    // Keeps a failing step's kit text and code and reports the step's message followed by the text.
    bool CheckStep(FMOD_RESULT result, const char* message);
    void ReleaseChannelGroups();
    void UpdatePauseState();
    void KeepActiveListenerPosition();
    // Keeps a refused sound's kit text and code.
    FMOD::Sound* KeepSoundResult(FMOD_RESULT result, FMOD::Sound* sound);

    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_DopplerFactor = 1.0f;
    KitSettings m_Configured;
    EngineString m_SpatializerPlugin;
    bool m_DisableAudio = false;

    float m_AppliedVolume = 1.0f;
    bool m_ListenerPause = false;
    bool m_ApplicationPause = false;

    FMOD::System* m_FMODSystem = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FMODMaster = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FX_IgnoreVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FX_UseVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_NoFX_IgnoreVolume = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_NoFX_UseVolume = nullptr;
    FMOD_CAPS m_DriverCaps = FMOD_CAPS_NONE;
    int32_t m_DriverSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    KitSettings m_Active;
    EngineString m_LastErrorText;
    int32_t m_LastErrorCode = FMOD_OK;
    FMOD::DSP* m_MasterDSP = nullptr;
    // The bridge's entry of the master DSP, made at the first start-up.
    AudioEffectEntry* m_MasterDSPEntry = nullptr;
    dynamic_array<AudioEffectEntry*> m_EffectRegistry{kMemDynamicArray};
    SoundManager* m_SoundManager = nullptr;
    AudioScriptBuffers* m_ScriptBuffers = nullptr;
    bool m_ScriptBuffersCallbackRegistered = false;
    IntrusiveList<AudioListener> m_Listeners;
    Vector3f m_ActiveListenerPosition;
    bool m_HasActiveListener = false;
    IntrusiveList<AudioSource> m_Sources;
    IntrusiveList<AudioSource> m_ScheduledSources;
    IntrusiveList<AudioMixer> m_Mixers;
    FMOD_OUTPUTTYPE m_KitOutput = FMOD_OUTPUTTYPE_DEVICE;
    uint64_t m_PausedDSPClocks = 0;
    // The DSP clock a pause began at; 0 while none runs.
    uint64_t m_PauseStartClock = 0;
    bool m_ConfigurationChangePending = false;
    bool m_DeviceWasChanged = false;
    bool m_ResetRequested = false;
    int32_t m_CallbackDepth = 0;
};

// Slot 3's manager; GetAudioManagerPtr answers null before it exists.
AudioManager& GetAudioManager();
AudioManager* GetAudioManagerPtr();

void RegisterAudioManagerClass();
