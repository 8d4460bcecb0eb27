#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "game/flow/ClickSoundHook.h"
#include "script_api/audio/Audio.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Coroutine;
}

namespace Morrowcart
{
struct OptionsPanel;

// The game's one place for sound: one-shot effects, the controls' clicks, delayed effects and the music with
// cross-fades, pause and resume and a remembered playback position. The last one awoken is the instance and
// the click hook. A missing source raises the null-reference error, as script code's member access does.
struct SoundPlayer : ClickSoundHook
{
    // The options screen; its volume sliders mirror the volumes.
    OptionsPanel* optionsPanel;
    OxlenEngine::AudioSource* musicSource;
    // The volume every new clip starts at.
    float musicVolume;
    OxlenEngine::AudioSource* effectsSource;
    OxlenEngine::AudioSource* interfaceSource;
    // A music fade is under way; clearing it ends the fade at its next step.
    bool fading;
    OxlenEngine::Coroutine* fadeRoutine;

    static inline SoundPlayer* instance;

    // The static initialisation: no instance.
    static void InitializeStatics();

    // The instance; none (after a log line) when there is none.
    static SoundPlayer* get_Instance();
    // Becomes the instance and the click hook; no check for a second player.
    void Awake();
    float get_MusicVolume() { return musicVolume; }
    // Stores the value only: what plays keeps its volume until the next clip.
    void set_MusicVolume(float value) { musicVolume = value; }

    // The effects source plays the clip once.
    void PlayOneShot(OxlenEngine::AudioClip* clip);
    // The instance's PlayOneShot when there is an instance; nothing (and no log line) without one.
    static void PlayOneShotIfPresent(OxlenEngine::AudioClip* clip);
    // The click hook's operation: the interface source plays the clip once.
    void PlayClip(OxlenEngine::AudioClip* clip) override;
    // The clip on the effects source after the delay in scaled game time.
    void PlayDelayed(OxlenEngine::AudioClip* clip, float delay);
    void PlayMusicFrom(OxlenEngine::AudioClip* clip, int32_t position) { PlayMusic(clip, false, position); }
    // Nothing for no clip or the clip already playing at the music volume; otherwise a warning, then a
    // one-second cross-fade when music is audible and not immediate, else the clip at once.
    void PlayMusic(OxlenEngine::AudioClip* clip, bool immediate, int32_t position);
    // The clip from the position at the music volume, ending any fade; nothing when it is the source's clip.
    void PlayMusicNow(OxlenEngine::AudioClip* clip, int32_t position);
    // Stops the last fade and starts a new one to the clip (none: the music stops at its end).
    void CrossFade(OxlenEngine::AudioClip* clip, int32_t position, float duration);
    void StartFade(int32_t position, float duration) { CrossFade(nullptr, position, duration); }
    void FadeOutMusic() { StartFade(0, 1.0f); }
    // The fade coroutine: the music falls by the fraction frame time ÷ duration of itself each frame while
    // above 0.1, then the clip starts (or the music stops) at the music volume.
    script_runtime::ScriptIterator FadeMusic(OxlenEngine::AudioClip* clip, int32_t position, float duration);
    void PauseMusic();
    void UnpauseMusic();
    // Stops the music and clears its clip.
    void StopMusic();
    int32_t get_MusicTimeSamples();
    // The three sources' volumes (the first also the music volume); then the options screen's sliders, when
    // it is set.
    void SetVolumes(float music, float effects, float interfaceVolume);

private:
    script_runtime::ScriptIterator PlayAfter(OxlenEngine::AudioClip* clip, float delay);
};

void RegisterSoundPlayer(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
