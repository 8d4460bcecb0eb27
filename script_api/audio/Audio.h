#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// AudioSettings.AudioConfigurationChangeHandler: told whether the output device changed.
struct AudioConfigurationChangeHandler : Delegate
{
    void Invoke(bool deviceWasChanged);
};

// The output configuration's change notification, raised by the engine through
// InvokeOnAudioConfigurationChanged.
struct AudioSettings : ScriptingObject
{
    static inline AudioConfigurationChangeHandler* OnAudioConfigurationChanged = nullptr;

    // Raises the event when a handler is set; nothing otherwise.
    static void InvokeOnAudioConfigurationChanged(bool deviceWasChanged);
};

// AudioClip.PCMReadCallback: fills the sample buffer.
struct PCMReadCallback : Delegate
{
    void Invoke(ScriptingArrayOf<float>* data);
};

// AudioClip.PCMSetPositionCallback: told the new sample position.
struct PCMSetPositionCallback : Delegate
{
    void Invoke(int32_t position);
};

// The handle of an engine audio clip with the script callbacks of a clip made by script code.
struct AudioClip : Object
{
    PCMReadCallback* m_PCMReadCallback;
    PCMSetPositionCallback* m_PCMSetPositionCallback;

    void Construct() {}
    // Called by the engine, possibly on the mixing thread; each does nothing without its callback.
    void InvokePCMReadCallback(ScriptingArrayOf<float>* data);
    void InvokePCMSetPositionCallback(int32_t position);
};

// The pause of every sound.
struct AudioListener : Behaviour
{
    void Construct() {}
    static void set_pause(bool value);
};

// The handle of an engine audio source. Every member is one binding call.
struct AudioSource : Behaviour
{
    void Construct() {}
    float get_volume();
    void set_volume(float value);
    float get_pitch();
    void set_pitch(float value);
    int32_t get_timeSamples();
    void set_timeSamples(int32_t value);
    AudioClip* get_clip();
    void set_clip(AudioClip* value);
    // The delay counts samples at 44100 per second.
    void Play(uint64_t delay);
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    static void INTERNAL_CALL_Pause(AudioSource* self);
    static void INTERNAL_CALL_UnPause(AudioSource* self);
    bool get_isPlaying();
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void PlayOneShot(AudioClip* clip);
};

void RegisterAudio(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
