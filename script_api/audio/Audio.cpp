/*
 * Gives script code its audio classes by forwarding their calls to engine functions and by passing
 * engine events to script delegates. Calls on AudioSource and AudioListener go through a table of
 * named slots, which starts empty and is exposed by AudioBindingSlots, so a slot must be filled
 * before the member using it is called. In the other direction, the Invoke members of
 * AudioSettings and AudioClip raise a delegate if one is set. RegisterAudio describes all these
 * types to the runtime and must run before scripts use them.
 */
#include "script_api/audio/Audio.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/delegates/DelegateClass.h"

namespace OxlenEngine
{
namespace
{
// Indexes into g_AudioBindings. The order must match the table's rows exactly, since nothing
// checks it: a row added in only one of the two places would shift the later members onto the
// wrong engine functions.
enum AudioBinding
{
    kAudioListenerSetPause,
    kAudioSourceGetVolume,
    kAudioSourceSetVolume,
    kAudioSourceGetPitch,
    kAudioSourceSetPitch,
    kAudioSourceGetTimeSamples,
    kAudioSourceSetTimeSamples,
    kAudioSourceGetClip,
    kAudioSourceSetClip,
    kAudioSourcePlay,
    kAudioSourceStop,
    kAudioSourcePause,
    kAudioSourceUnPause,
    kAudioSourceGetIsPlaying,
    kAudioSourcePlayOneShot,
};

// Each row pairs a script signature with a slot that starts empty. The text names the parameter
// types, which tells overloads apart, and must agree with the function type given to Get where the
// slot is used.
NamedBindingSlot g_AudioBindings[] = {
    {"OxlenEngine.AudioListener::set_pause(System.Boolean)", {}},
    {"OxlenEngine.AudioSource::get_volume()", {}},
    {"OxlenEngine.AudioSource::set_volume(System.Single)", {}},
    {"OxlenEngine.AudioSource::get_pitch()", {}},
    {"OxlenEngine.AudioSource::set_pitch(System.Single)", {}},
    {"OxlenEngine.AudioSource::get_timeSamples()", {}},
    {"OxlenEngine.AudioSource::set_timeSamples(System.Int32)", {}},
    {"OxlenEngine.AudioSource::get_clip()", {}},
    {"OxlenEngine.AudioSource::set_clip(OxlenEngine.AudioClip)", {}},
    {"OxlenEngine.AudioSource::Play(System.UInt64)", {}},
    {"OxlenEngine.AudioSource::Stop()", {}},
    {"OxlenEngine.AudioSource::INTERNAL_CALL_Pause(OxlenEngine.AudioSource)", {}},
    {"OxlenEngine.AudioSource::INTERNAL_CALL_UnPause(OxlenEngine.AudioSource)", {}},
    {"OxlenEngine.AudioSource::get_isPlaying()", {}},
    {"OxlenEngine.AudioSource::PlayOneShot(OxlenEngine.AudioClip,System.Single)", {}},
};
} // namespace

// The span views the table itself and not a copy, so slots filled through it are the ones the
// members below call.
std::span<NamedBindingSlot> AudioBindingSlots()
{
    return g_AudioBindings;
}

void AudioConfigurationChangeHandler::Invoke(bool deviceWasChanged)
{
    // A value argument is passed by address. It points at this call's parameter, so it is valid
    // only until Invoke returns and must not be kept by a handler.
    void* arguments[] = {&deviceWasChanged};
    InvokeWithArguments(arguments);
}

void AudioSettings::InvokeOnAudioConfigurationChanged(bool deviceWasChanged)
{
    // The event is null until a handler is assigned, so raising it without listeners is normal and
    // must not reach Invoke.
    if (OnAudioConfigurationChanged != nullptr)
        OnAudioConfigurationChanged->Invoke(deviceWasChanged);
}

void PCMReadCallback::Invoke(ScriptingArrayOf<float>* data)
{
    // An array is an object, so its pointer goes in directly, without the address-of used for bool
    // and int32_t arguments. Handlers therefore write into the caller's own buffer.
    void* arguments[] = {data};
    InvokeWithArguments(arguments);
}

void PCMSetPositionCallback::Invoke(int32_t position)
{
    // The position is a value and goes in by address, unlike the sample array above.
    void* arguments[] = {&position};
    InvokeWithArguments(arguments);
}

void AudioClip::InvokePCMReadCallback(ScriptingArrayOf<float>* data)
{
    // Both callback fields are optional and independent: a clip may have a read callback and no
    // position callback, so each is tested on its own.
    if (m_PCMReadCallback != nullptr)
        m_PCMReadCallback->Invoke(data);
}

void AudioClip::InvokePCMSetPositionCallback(int32_t position)
{
    if (m_PCMSetPositionCallback != nullptr)
        m_PCMSetPositionCallback->Invoke(position);
}

void AudioListener::set_pause(bool value)
{
    // Static, so the engine function gets no object, only the flag. The members of AudioSource
    // pass the source as the first argument instead.
    g_AudioBindings[kAudioListenerSetPause].Get<void (*)(bool)>()(value);
}

float AudioSource::get_volume()
{
    // The pattern for the members below: Get turns the untyped slot into the function type written
    // here. That type must match the engine function in parameters and result, as the compiler
    // can't check it; a float read as an int32_t, for example, would give a meaningless value.
    return g_AudioBindings[kAudioSourceGetVolume].Get<float (*)(ScriptingObject*)>()(this);
}

void AudioSource::set_volume(float value)
{
    g_AudioBindings[kAudioSourceSetVolume].Get<void (*)(ScriptingObject*, float)>()(this, value);
}

float AudioSource::get_pitch()
{
    return g_AudioBindings[kAudioSourceGetPitch].Get<float (*)(ScriptingObject*)>()(this);
}

void AudioSource::set_pitch(float value)
{
    g_AudioBindings[kAudioSourceSetPitch].Get<void (*)(ScriptingObject*, float)>()(this, value);
}

int32_t AudioSource::get_timeSamples()
{
    return g_AudioBindings[kAudioSourceGetTimeSamples].Get<int32_t (*)(ScriptingObject*)>()(this);
}

void AudioSource::set_timeSamples(int32_t value)
{
    g_AudioBindings[kAudioSourceSetTimeSamples].Get<void (*)(ScriptingObject*, int32_t)>()(this, value);
}

AudioClip* AudioSource::get_clip()
{
    // The slot returns a plain object, and the cast to AudioClip isn't checked at run time. A null
    // result stays null.
    return static_cast<AudioClip*>(
        g_AudioBindings[kAudioSourceGetClip].Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

void AudioSource::set_clip(AudioClip* value)
{
    g_AudioBindings[kAudioSourceSetClip].Get<void (*)(ScriptingObject*, ScriptingObject*)>()(this, value);
}

void AudioSource::Play(uint64_t delay)
{
    g_AudioBindings[kAudioSourcePlay].Get<void (*)(ScriptingObject*, uint64_t)>()(this, delay);
}

void AudioSource::Play()
{
    // Shares the slot of the delayed form, with a delay of zero samples; there is no separate row
    // for it in the table.
    Play(uint64_t{0});
}

void AudioSource::Stop()
{
    g_AudioBindings[kAudioSourceStop].Get<void (*)(ScriptingObject*)>()(this);
}

void AudioSource::Pause()
{
    // Goes through a static helper that takes the source as an explicit parameter, matching the
    // INTERNAL_CALL signature in the table. UnPause works the same way.
    INTERNAL_CALL_Pause(this);
}

void AudioSource::UnPause()
{
    INTERNAL_CALL_UnPause(this);
}

void AudioSource::INTERNAL_CALL_Pause(AudioSource* self)
{
    g_AudioBindings[kAudioSourcePause].Get<void (*)(ScriptingObject*)>()(self);
}

void AudioSource::INTERNAL_CALL_UnPause(AudioSource* self)
{
    g_AudioBindings[kAudioSourceUnPause].Get<void (*)(ScriptingObject*)>()(self);
}

bool AudioSource::get_isPlaying()
{
    return g_AudioBindings[kAudioSourceGetIsPlaying].Get<bool (*)(ScriptingObject*)>()(this);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    // The clip is handed over with the call and isn't assigned to the source through set_clip.
    g_AudioBindings[kAudioSourcePlayOneShot].Get<void (*)(ScriptingObject*, ScriptingObject*, float)>()(
        this, clip, volumeScale);
}

void AudioSource::PlayOneShot(AudioClip* clip)
{
    // Full scale: the clip plays at a factor of 1 through the same slot as the scaled form.
    PlayOneShot(clip, 1.0f);
}

void RegisterAudio(script_runtime::ImageBuilder& image)
{
    // A handler left by an earlier runtime of the process is an object of its heap, which is gone.
    AudioSettings::OnAudioConfigurationChanged = nullptr;
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    // The outer class is kept because the delegate type below is nested in it, so it has to be
    // registered first. The static field is registered by address, which makes script code and
    // InvokeOnAudioConfigurationChanged share one handler.
    ScriptingClass* settings =
        image.Class<AudioSettings, ScriptingObject>("OxlenEngine", "AudioSettings", kSealed)
            .StaticField("OnAudioConfigurationChanged", &AudioSettings::OnAudioConfigurationChanged)
            .Method<&AudioSettings::InvokeOnAudioConfigurationChanged>("InvokeOnAudioConfigurationChanged",
                                                                       kPrivate)
            .Get();
    RegisterDelegateClass<AudioConfigurationChangeHandler>(image, "", "AudioConfigurationChangeHandler")
        .NestedIn(settings);

    // Kept for the same reason: both PCM delegate types are nested in it. The callback fields and
    // the members that raise them are private to script code.
    ScriptingClass* clip =
        image.Class<AudioClip, Object>("OxlenEngine", "AudioClip", kSealed)
            .Field<&AudioClip::m_PCMReadCallback>("m_PCMReadCallback", kFieldAttributePrivate)
            .Field<&AudioClip::m_PCMSetPositionCallback>("m_PCMSetPositionCallback", kFieldAttributePrivate)
            .Constructor<&AudioClip::Construct>()
            .Method<&AudioClip::InvokePCMReadCallback>("InvokePCMReadCallback", kPrivate)
            .Method<&AudioClip::InvokePCMSetPositionCallback>("InvokePCMSetPositionCallback", kPrivate)
            .Get();
    RegisterDelegateClass<PCMReadCallback>(image, "", "PCMReadCallback").NestedIn(clip);
    RegisterDelegateClass<PCMSetPositionCallback>(image, "", "PCMSetPositionCallback").NestedIn(clip);

    image.Class<AudioListener, Behaviour>("OxlenEngine", "AudioListener", kSealed)
        .Constructor<&AudioListener::Construct>()
        .Method<&AudioListener::set_pause>("set_pause");

    using PlayWithDelay = void (AudioSource::*)(uint64_t);
    using PlayAtOnce = void (AudioSource::*)();
    using PlayOneShotScaled = void (AudioSource::*)(AudioClip*, float);
    using PlayOneShotFull = void (AudioSource::*)(AudioClip*);
    // Play and PlayOneShot are overloaded, so their addresses are ambiguous until a cast picks one
    // signature. Both forms are registered under one script name and differ there by their
    // parameters.
    image.Class<AudioSource, Behaviour>("OxlenEngine", "AudioSource", kSealed)
        .Constructor<&AudioSource::Construct>()
        .Method<&AudioSource::get_volume>("get_volume")
        .Method<&AudioSource::set_volume>("set_volume")
        .Method<&AudioSource::get_pitch>("get_pitch")
        .Method<&AudioSource::set_pitch>("set_pitch")
        .Method<&AudioSource::get_timeSamples>("get_timeSamples")
        .Method<&AudioSource::set_timeSamples>("set_timeSamples")
        .Method<&AudioSource::get_clip>("get_clip")
        .Method<&AudioSource::set_clip>("set_clip")
        .Method<static_cast<PlayWithDelay>(&AudioSource::Play)>("Play")
        .Method<static_cast<PlayAtOnce>(&AudioSource::Play)>("Play")
        .Method<&AudioSource::Stop>("Stop")
        .Method<&AudioSource::Pause>("Pause")
        .Method<&AudioSource::INTERNAL_CALL_Pause>("INTERNAL_CALL_Pause", kPrivate)
        .Method<&AudioSource::UnPause>("UnPause")
        .Method<&AudioSource::INTERNAL_CALL_UnPause>("INTERNAL_CALL_UnPause", kPrivate)
        .Method<&AudioSource::get_isPlaying>("get_isPlaying")
        .Method<static_cast<PlayOneShotScaled>(&AudioSource::PlayOneShot)>("PlayOneShot")
        .Method<static_cast<PlayOneShotFull>(&AudioSource::PlayOneShot)>("PlayOneShot");
}
} // namespace OxlenEngine
