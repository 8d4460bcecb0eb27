#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

// The natives of OxlenEngine.AudioListener and OxlenEngine.AudioSource. The source is required: a null or
// destroyed one raises System.NullReferenceException, except where a call returns before it looks at it.
namespace audio_natives
{
void SetListenerPause(bool pause);
float GetVolume(ScriptingObject* self);
void SetVolume(ScriptingObject* self, float volume);
float GetPitch(ScriptingObject* self);
// Infinite and NaN pitches are refused with a warning (no exception).
void SetPitch(ScriptingObject* self, float pitch);
int32_t GetTimeSamples(ScriptingObject* self);
// The value is taken as unsigned.
void SetTimeSamples(ScriptingObject* self, int32_t samples);
ScriptingObject* GetClip(ScriptingObject* self);
void SetClip(ScriptingObject* self, ScriptingObject* clip);
// The delay counts samples at 44100 per second whatever the output rate; other than 0 it is deprecated.
void Play(ScriptingObject* self, uint64_t delay);
void Stop(ScriptingObject* self);
void Pause(ScriptingObject* self);
void UnPause(ScriptingObject* self);
bool GetIsPlaying(ScriptingObject* self);
// Nothing happens for a null or destroyed clip, whatever the source.
void PlayOneShot(ScriptingObject* self, ScriptingObject* clip, float volumeScale);
} // namespace audio_natives
