#include "artifacts/generated/common/runtime/AudioNatives.h"

#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cmath>

namespace audio_natives
{
namespace
{
constexpr double kScriptDelaySampleRate = 44100.0;

AudioSource* UnwrapSource(ScriptingObject* handle)
{
    return ScriptingObjectToObject<AudioSource>(handle);
}

// The source as a report's context: its instance ID while it lives, else none.
int32_t SourceContext(ScriptingObject* handle)
{
    Object* source = ScriptingObjectGetCachedPtr(handle);
    return source != nullptr ? source->GetInstanceID() : 0;
}
} // namespace

void SetListenerPause(bool pause)
{
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->SetListenerPause(pause);
}

float GetVolume(ScriptingObject* self)
{
    return UnwrapSource(self)->GetVolume();
}

void SetVolume(ScriptingObject* self, float volume)
{
    UnwrapSource(self)->SetVolume(volume);
}

float GetPitch(ScriptingObject* self)
{
    return UnwrapSource(self)->GetPitch();
}

void SetPitch(ScriptingObject* self, float pitch)
{
    if (std::isinf(pitch))
    {
        WarningStringObject("Attempt to set pitch to infinite value from script ignored!",
                            SourceContext(self));
        return;
    }
    if (std::isnan(pitch))
    {
        WarningStringObject("Attempt to set pitch to NaN value from script ignored!", SourceContext(self));
        return;
    }
    UnwrapSource(self)->SetPitch(pitch);
}

int32_t GetTimeSamples(ScriptingObject* self)
{
    return static_cast<int32_t>(UnwrapSource(self)->GetTimeSamples());
}

void SetTimeSamples(ScriptingObject* self, int32_t samples)
{
    UnwrapSource(self)->SetTimeSamples(static_cast<uint32_t>(samples));
}

ScriptingObject* GetClip(ScriptingObject* self)
{
    return GetOrCreateScriptingWrapper(UnwrapSource(self)->GetAudioClip());
}

void SetClip(ScriptingObject* self, ScriptingObject* clip)
{
    AudioSource* source = UnwrapSource(self);
    source->SetAudioClip(static_cast<AudioClip*>(ScriptingObjectGetCachedPtr(clip)));
}

void Play(ScriptingObject* self, uint64_t delay)
{
    AudioSource* source = UnwrapSource(self);
    if (delay != 0)
        WarningStringObject(
            "Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
            source->GetInstanceID());
    source->Play(-(static_cast<double>(delay) / kScriptDelaySampleRate));
}

void Stop(ScriptingObject* self)
{
    UnwrapSource(self)->Stop(true);
}

void Pause(ScriptingObject* self)
{
    UnwrapSource(self)->Pause();
}

void UnPause(ScriptingObject* self)
{
    UnwrapSource(self)->UnPause();
}

bool GetIsPlaying(ScriptingObject* self)
{
    return UnwrapSource(self)->IsPlaying();
}

void PlayOneShot(ScriptingObject* self, ScriptingObject* clip, float volumeScale)
{
    auto* nativeClip = static_cast<AudioClip*>(ScriptingObjectGetCachedPtr(clip));
    if (nativeClip == nullptr)
        return;
    UnwrapSource(self)->PlayOneShot(*nativeClip, volumeScale);
}
} // namespace audio_natives
