#include "game/flow/SoundPlayer.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "game/flow/FlowTexts.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/math/Mathf.h"
#include "script_api/time/Time.h"
#include "sprite_ui/support/KitSounds.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kCrossFadeSeconds = 1.0f;
constexpr float kFadeFloor = 0.1f;

// The installed audio service; none (the first time with a log line) while audio has not landed.
SpriteUI::KitSounds* Sounds()
{
    SpriteUI::KitSounds* sounds = ServiceSlot<SpriteUI::KitSounds>::Get();
    static bool reported = false;
    if (sounds == nullptr && !reported)
    {
        reported = true;
        LogLine(FlowTexts::kNoAudioService);
    }
    return sounds;
}

// "name (type)" of a clip, "null" for none.
std::string ClipName(api::Object* clip)
{
    return clip != nullptr ? Utf8(clip->ToString()) : "null";
}

std::string VolumeText(float volume)
{
    return ValueText(StoredValue{volume});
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
    ClickSoundHook::instance = this;
}

void SoundPlayer::PlayOneShot(api::Object* clip)
{
    if (SpriteUI::KitSounds* sounds = Sounds())
        sounds->PlayOneShot(Required(effectsSource), clip, 1.0f);
}

void SoundPlayer::PlayClip(api::Object* clip)
{
    if (SpriteUI::KitSounds* sounds = Sounds())
        sounds->PlayOneShot(Required(interfaceSource), clip, 1.0f);
}

void SoundPlayer::PlayDelayed(api::Object* clip, float delay)
{
    StartCoroutine_Auto(api::EnumeratorOf(PlayAfter(clip, delay)));
}

script_runtime::ScriptIterator SoundPlayer::PlayAfter(api::Object* clip, float delay)
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(delay);
    co_yield wait;
    PlayOneShot(clip);
}

void SoundPlayer::PlayMusic(api::Object* clip, bool immediate, int32_t position)
{
    if (!api::Object::op_Implicit(clip))
        return;
    SpriteUI::KitSounds* sounds = Sounds();
    if (sounds == nullptr)
        return;
    api::Component* source = Required(musicSource);
    api::Object* current = sounds->GetClip(source);
    const float volume = sounds->GetVolume(source);
    if (api::Object::op_Equality(current, clip) && volume == musicVolume)
        return;
    const bool playing = sounds->IsPlaying(source);
    LogWarningLine(std::string(FlowTexts::kMusicChange) + ClipName(current) +
                   std::string(FlowTexts::kMusicChangeTo) + ClipName(clip) +
                   std::string(FlowTexts::kMusicSourceVolume) + VolumeText(volume) +
                   std::string(FlowTexts::kMusicTargetVolume) + VolumeText(musicVolume) +
                   std::string(FlowTexts::kMusicPlaying) + (playing ? "True" : "False"));
    if (api::Object::op_Implicit(current) && volume != 0.0f && !immediate && playing)
        CrossFade(clip, position, kCrossFadeSeconds);
    else
        PlayMusicNow(clip, position);
}

void SoundPlayer::PlayMusicNow(api::Object* clip, int32_t position)
{
    SpriteUI::KitSounds* sounds = Sounds();
    if (sounds == nullptr)
        return;
    api::Component* source = Required(musicSource);
    if (api::Object::op_Equality(sounds->GetClip(source), clip))
        return;
    sounds->SetVolume(source, musicVolume);
    sounds->SetClip(source, clip);
    sounds->SetTimeSamples(source, position);
    sounds->Play(source);
    fading = false;
}

void SoundPlayer::CrossFade(api::Object* clip, int32_t position, float duration)
{
    if (fadeRoutine != nullptr)
        StopCoroutine_Auto(fadeRoutine);
    fadeRoutine = StartCoroutine_Auto(api::EnumeratorOf(FadeMusic(clip, position, duration)));
}

script_runtime::ScriptIterator SoundPlayer::FadeMusic(api::Object* clip, int32_t position, float duration)
{
    fading = true;
    while (fading)
    {
        SpriteUI::KitSounds* sounds = Sounds();
        if (sounds == nullptr)
            break;
        api::Component* source = Required(musicSource);
        const float volume = sounds->GetVolume(source);
        if (!(volume > kFadeFloor))
            break;
        sounds->SetVolume(source, api::Mathf::Lerp(volume, 0.0f, api::Time::get_deltaTime() / duration));
        co_yield nullptr;
    }
    SpriteUI::KitSounds* sounds = Sounds();
    if (fading && sounds != nullptr)
    {
        api::Component* source = Required(musicSource);
        if (api::Object::op_Implicit(clip))
        {
            sounds->SetVolume(source, musicVolume);
            sounds->SetClip(source, clip);
            sounds->SetTimeSamples(source, position);
            sounds->Play(source);
        }
        else
        {
            sounds->Stop(source);
            sounds->SetVolume(source, musicVolume);
        }
    }
    fading = false;
}

void SoundPlayer::PauseMusic()
{
    if (SpriteUI::KitSounds* sounds = Sounds())
        sounds->Pause(Required(musicSource));
}

void SoundPlayer::UnpauseMusic()
{
    if (SpriteUI::KitSounds* sounds = Sounds())
        sounds->UnPause(Required(musicSource));
}

void SoundPlayer::StopMusic()
{
    if (SpriteUI::KitSounds* sounds = Sounds())
    {
        sounds->Stop(Required(musicSource));
        sounds->SetClip(musicSource, nullptr);
    }
}

int32_t SoundPlayer::get_MusicTimeSamples()
{
    SpriteUI::KitSounds* sounds = Sounds();
    return sounds != nullptr ? sounds->GetTimeSamples(Required(musicSource)) : 0;
}

void SoundPlayer::SetVolumes(float music, float effects, float interfaceVolume)
{
    musicVolume = music;
    if (SpriteUI::KitSounds* sounds = Sounds())
    {
        sounds->SetVolume(Required(musicSource), music);
        sounds->SetVolume(Required(effectsSource), effects);
        sounds->SetVolume(Required(interfaceSource), interfaceVolume);
    }
}

void RegisterSoundPlayer(script_runtime::ImageBuilder& image)
{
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
