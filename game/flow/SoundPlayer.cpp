/*
 * Routes clips to three audio sources, one for music and two for one-shots, and moves the music
 * from one clip to the next. PlayMusic either swaps the clip at once or hands over to a fade
 * coroutine. The two paths meet in the fading flag: the coroutine sets it and tests it each frame,
 * and PlayMusicNow clears it so that a running fade drops its own swap. The sources have to be set
 * before anything plays.
 */
#include "game/flow/SoundPlayer.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/FlowTexts.h"
#include "game/screens/OptionsPanel.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/math/Mathf.h"
#include "script_api/time/Time.h"
#include "sprite_ui/controls/UISlider.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kCrossFadeSeconds = 1.0f;
// A fade takes a share of the remaining volume each frame and only creeps towards zero, so this
// floor decides when it is finished.
constexpr float kFadeFloor = 0.1f;

// "name (type)" of a clip, "null" for none.
std::string ClipName(api::AudioClip* clip)
{
    return clip != nullptr ? Utf8(clip->ToString()) : "null";
}

std::string VolumeText(float volume)
{
    return ValueText(StoredValue{volume});
}

// The source plays the clip from the position at the volume.
void StartClip(api::AudioSource* source, api::AudioClip* clip, int32_t position, float volume)
{
    // The position counts samples of the assigned clip, so the clip goes in first; Play comes last
    // so that nothing sounds at the old volume or position.
    source->set_volume(volume);
    source->set_clip(clip);
    source->set_timeSamples(position);
    source->Play();
}
} // namespace

void SoundPlayer::InitializeStatics()
{
    instance = nullptr;
}

SoundPlayer* SoundPlayer::get_Instance()
{
    if (!api::Object::op_Implicit(instance))
    {
        LogLine(FlowTexts::kNoSoundPlayer);
        return nullptr;
    }
    return instance;
}

void SoundPlayer::Awake()
{
    instance = this;
    // SoundPlayer's own instance hides the base's member of the same name, so the hook has to be
    // set by its qualified name as well.
    ClickSoundHook::instance = this;
}

void SoundPlayer::PlayOneShot(api::AudioClip* clip)
{
    Required(effectsSource)->PlayOneShot(clip, 1.0f);
}

void SoundPlayer::PlayOneShotIfPresent(api::AudioClip* clip)
{
    if (instance != nullptr)
        instance->PlayOneShot(clip);
}

void SoundPlayer::PlayClip(api::AudioClip* clip)
{
    Required(interfaceSource)->PlayOneShot(clip, 1.0f);
}

void SoundPlayer::PlayDelayed(api::AudioClip* clip, float delay)
{
    // The coroutine's handle is not kept: delayed clips run side by side and cannot be called off
    // singly.
    StartCoroutine_Auto(api::EnumeratorOf(PlayAfter(clip, delay)));
}

script_runtime::ScriptIterator SoundPlayer::PlayAfter(api::AudioClip* clip, float delay)
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(delay);
    co_yield wait;
    PlayOneShot(clip);
}

void SoundPlayer::PlayMusic(api::AudioClip* clip, bool immediate, int32_t position)
{
    if (!api::Object::op_Implicit(clip))
        return;
    api::AudioSource* source = Required(musicSource);
    api::AudioClip* current = source->get_clip();
    const float volume = source->get_volume();
    if (api::Object::op_Equality(current, clip) && volume == musicVolume)
        return;
    const bool playing = source->get_isPlaying();
    LogWarningLine(std::string(FlowTexts::kMusicChange) + ClipName(current) +
                   std::string(FlowTexts::kMusicChangeTo) + ClipName(clip) +
                   std::string(FlowTexts::kMusicSourceVolume) + VolumeText(volume) +
                   std::string(FlowTexts::kMusicTargetVolume) + VolumeText(musicVolume) +
                   std::string(FlowTexts::kMusicPlaying) + (playing ? "True" : "False"));
    // A fade needs something audible to lower: with no current clip, a volume of 0 or a source
    // that is not playing, the new clip goes straight to PlayMusicNow.
    if (api::Object::op_Implicit(current) && volume != 0.0f && !immediate && playing)
        CrossFade(clip, position, kCrossFadeSeconds);
    else
        PlayMusicNow(clip, position);
}

void SoundPlayer::PlayMusicNow(api::AudioClip* clip, int32_t position)
{
    api::AudioSource* source = Required(musicSource);
    if (api::Object::op_Equality(source->get_clip(), clip))
        return;
    StartClip(source, clip, position, musicVolume);
    // Makes a running FadeMusic leave its loop at the next step without starting its own clip over
    // this one.
    fading = false;
}

void SoundPlayer::CrossFade(api::AudioClip* clip, int32_t position, float duration)
{
    // Two fades at once would both lower the same source and share one flag, so the old one is
    // stopped first. It may leave fading set; the new one sets it anyway.
    if (fadeRoutine != nullptr)
        StopCoroutine_Auto(fadeRoutine);
    fadeRoutine = StartCoroutine_Auto(api::EnumeratorOf(FadeMusic(clip, position, duration)));
}

script_runtime::ScriptIterator SoundPlayer::FadeMusic(api::AudioClip* clip, int32_t position, float duration)
{
    fading = true;
    while (fading)
    {
        api::AudioSource* source = Required(musicSource);
        const float volume = source->get_volume();
        // The negated test also ends the loop for a NaN volume. A fade that begins at 0.1 or below
        // swaps the clip in its first step, without waiting a frame.
        if (!(volume > kFadeFloor))
            break;
        // The duration is a rate, not a total: from 1.0 with a duration of 1 and frames of 0.02 s
        // the volume runs 0.98, 0.9604 and so on, and passes 0.1 after 114 frames, about 2.3 s. A
        // frame time of 0 leaves it where it is.
        source->set_volume(api::Mathf::Lerp(volume, 0.0f, api::Time::get_deltaTime() / duration));
        co_yield nullptr;
    }
    // The break at the floor leaves the flag set while PlayMusicNow clears it, which tells a
    // finished fade from a cancelled one.
    if (fading)
    {
        api::AudioSource* source = Required(musicSource);
        if (api::Object::op_Implicit(clip))
            StartClip(source, clip, position, musicVolume);
        else
        {
            source->Stop();
            // Undoes the fade's lowering, after the stop so that the jump in volume is not heard.
            source->set_volume(musicVolume);
        }
    }
    fading = false;
}

void SoundPlayer::PauseMusic()
{
    Required(musicSource)->Pause();
}

void SoundPlayer::UnpauseMusic()
{
    Required(musicSource)->UnPause();
}

void SoundPlayer::StopMusic()
{
    Required(musicSource)->Stop();
    // With the clip gone, a later request for the same music counts as a change and starts it;
    // PlayMusicNow would otherwise return early.
    musicSource->set_clip(nullptr);
}

int32_t SoundPlayer::get_MusicTimeSamples()
{
    return Required(musicSource)->get_timeSamples();
}

void SoundPlayer::SetVolumes(float music, float effects, float interfaceVolume)
{
    // Stored volume and source change together, so that PlayMusic can still recognise the current
    // clip as playing at the right volume. A fade under way goes on falling from the new value.
    musicVolume = music;
    Required(musicSource)->set_volume(music);
    Required(effectsSource)->set_volume(effects);
    Required(interfaceSource)->set_volume(interfaceVolume);
    if (!api::Object::op_Implicit(optionsPanel))
        return;
    // The sliders get what the sources report rather than the arguments, so they show the volumes
    // in force.
    Required(optionsPanel->musicSlider)->set_Value(musicSource->get_volume());
    Required(optionsPanel->effectsSlider)->set_Value(effectsSource->get_volume());
    Required(optionsPanel->thirdSlider)->set_Value(interfaceSource->get_volume());
}

void RegisterSoundPlayer(script_runtime::ImageBuilder& image)
{
    // PlayMusicFrom and PlayMusic share one script name as overloads with different parameters;
    // PlayClip is virtual because it overrides the click hook's operation.
    image.Class<SoundPlayer, ClickSoundHook>("", "SoundPlayer")
        .Field<&SoundPlayer::optionsPanel>("optionsPanel")
        .Field<&SoundPlayer::musicSource>("musicSource")
        .Field<&SoundPlayer::musicVolume>("musicVolume")
        .Field<&SoundPlayer::effectsSource>("effectsSource")
        .Field<&SoundPlayer::interfaceSource>("interfaceSource")
        .Field<&SoundPlayer::fading>("fading")
        .Field<&SoundPlayer::fadeRoutine>("fadeRoutine")
        .StaticField("Instance", &SoundPlayer::instance)
        .Method<&SoundPlayer::get_Instance>("get_Instance")
        .Method<&SoundPlayer::Awake>("Awake")
        .Method<&SoundPlayer::get_MusicVolume>("get_MusicVolume")
        .Method<&SoundPlayer::set_MusicVolume>("set_MusicVolume")
        .Method<&SoundPlayer::PlayOneShot>("PlayOneShot")
        .VirtualMethod<&SoundPlayer::PlayClip>("PlayClip")
        .Method<&SoundPlayer::PlayDelayed>("PlayDelayed")
        .Method<&SoundPlayer::PlayMusicFrom>("PlayMusic")
        .Method<&SoundPlayer::PlayMusic>("PlayMusic")
        .Method<&SoundPlayer::PlayMusicNow>("PlayMusicNow")
        .Method<&SoundPlayer::CrossFade>("CrossFade")
        .Method<&SoundPlayer::StartFade>("StartFade")
        .Method<&SoundPlayer::FadeOutMusic>("FadeOutMusic")
        .Method<&SoundPlayer::FadeMusic>("FadeMusic")
        .Method<&SoundPlayer::PauseMusic>("PauseMusic")
        .Method<&SoundPlayer::UnpauseMusic>("UnpauseMusic")
        .Method<&SoundPlayer::StopMusic>("StopMusic")
        .Method<&SoundPlayer::get_MusicTimeSamples>("get_MusicTimeSamples")
        .Method<&SoundPlayer::SetVolumes>("SetVolumes");
    SoundPlayer::InitializeStatics();
}
} // namespace Morrowcart
