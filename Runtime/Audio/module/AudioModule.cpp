/*
 * Ties the engine's module lists, player loop and script behaviours to the audio library through
 * one AudioModule object. InitAudioModule creates it and publishes it in the audio-module slot and
 * two service slots; ShutAudioModule takes it out of them again before deleting it. The step
 * methods look up the audio manager at each call and do nothing while there is none, so the module
 * may exist without a manager. The free functions at the end create clips from web streams and
 * pass format and settings requests on.
 */
#include "Runtime/Audio/module/AudioModule.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/filters/AudioCustomFilter.h"
#include "Runtime/Audio/manager/AudioManager.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/objects/registry/ObjectDestruction.h"

namespace
{
// Kept apart from the published slots, so that ShutAudioModule can tell whether a slot still holds
// this module.
AudioModule* g_AudioModule = nullptr;

void NoAudioWorkBeforeModuleCreation() {}
} // namespace

void InitAudioModule()
{
    if (g_AudioModule != nullptr)
        return;
    g_AudioModule = OXLEN_NEW(AudioModule, kMemAudio);
    SetAudioModule(g_AudioModule);
    ServiceSlot<AudioSceneChange>::Install(g_AudioModule);
    ServiceSlot<ScriptAudioFilterModule>::Install(g_AudioModule);
}

void ShutAudioModule()
{
    if (g_AudioModule == nullptr)
        return;
    // A slot is emptied only while it still points at this module; one that was given another
    // object in the meantime keeps it.
    if (GetAudioModule() == g_AudioModule)
        SetAudioModule(nullptr);
    if (ServiceSlot<AudioSceneChange>::Get() == g_AudioModule)
        ServiceSlot<AudioSceneChange>::Install(nullptr);
    if (ServiceSlot<ScriptAudioFilterModule>::Get() == g_AudioModule)
        ServiceSlot<ScriptAudioFilterModule>::Install(nullptr);
    // Behaviours destroyed later no longer reach the module, so no filter would be deleted.
    AudioCustomFilter::DestroyAll();
    // Freed after the slots have let go of it, and nulled so that a later InitAudioModule creates
    // a new one.
    OXLEN_DELETE(g_AudioModule, kMemAudio);
    g_AudioModule = nullptr;
}

void AudioModule::SetPaused(bool paused)
{
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->SetApplicationPause(paused);
}

void AudioModule::FixedStep()
{
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->FixedUpdate();
}

void AudioModule::LateStep()
{
    AudioManager* audio = GetAudioManagerPtr();
    if (audio == nullptr)
        return;
    audio->Update();
    if (SoundManager* sounds = audio->GetSoundManager())
        sounds->Update();
}

void AudioModule::Shutdown() {}

AudioCustomFilter* AudioModule::CreateAudioCustomFilter(MonoBehaviour& behaviour)
{
    return OXLEN_NEW(AudioCustomFilter, kMemAudio, behaviour);
}

void AudioModule::DestroyAudioCustomFilter(AudioCustomFilter* filter)
{
    if (filter != nullptr)
        OXLEN_DELETE(filter, kMemAudio);
}

FMOD::DSP* AudioModule::GetOrCreateDSP(AudioCustomFilter& filter)
{
    return filter.GetOrCreateDSP();
}

FMOD::DSP* AudioModule::GetDSP(const AudioCustomFilter& filter)
{
    return filter.GetDSP();
}

FMOD_RESULT AudioModule::SetBypass(FMOD::DSP& dsp, bool bypass)
{
    return dsp.setBypass(bypass);
}

void* AudioModule::CreateCustomFilter(MonoBehaviour& behaviour)
{
    // Callers hold the filter as a plain void pointer. ReleaseCustomFilter and GetFilterUnit cast
    // it back, so they must be given only what this returned, or null.
    return CreateAudioCustomFilter(behaviour);
}

void AudioModule::ReleaseCustomFilter(MonoBehaviour&, void* filter)
{
    DestroyAudioCustomFilter(static_cast<AudioCustomFilter*>(filter));
}

void* AudioModule::GetFilterUnit(void* filter)
{
    return filter != nullptr ? GetOrCreateDSP(*static_cast<AudioCustomFilter*>(filter)) : nullptr;
}

void AudioModule::SetBypass(void* unit, bool bypass)
{
    // The FMOD::DSP reference picks the static overload, so this does not call itself.
    if (unit != nullptr)
        SetBypass(*static_cast<FMOD::DSP*>(unit), bypass);
}

void AudioModule::RenderStep() {}

void AudioModule::SceneChangeStep() {}

void AudioModule::OnSceneChange() {}

void RegisterAudioModule()
{
    RegisterEngineModule({&NoAudioWorkBeforeModuleCreation, &InitAudioModule, &ShutAudioModule});
}

void UnregisterAudioModule()
{
    UnregisterEngineModule({&NoAudioWorkBeforeModuleCreation, &InitAudioModule, &ShutAudioModule});
}

AudioModule* GetAudioModuleInstance()
{
    return g_AudioModule;
}

AudioClip* CreateAudioClipFromWWW(WWW* webStream, bool stream, bool compressed, int32_t audioType)
{
    auto* clip =
        static_cast<AudioClip*>(ProduceObject(ClassID::AudioClip, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip == nullptr)
        return nullptr;
    clip->Reset();
    if (clip->InitStream(webStream, nullptr, stream, compressed, static_cast<FMOD_SOUND_TYPE>(audioType)))
        return clip;
    // The clip is already a produced engine object at this point, so it is destroyed as one
    // instead of being left without a stream.
    DestroySingleObject(clip);
    return nullptr;
}

bool IsAudioFormatSupported(const char* extension)
{
    return AudioClip::IsFormatSupported(extension);
}

void ApplyAudioSettings(int32_t mode)
{
    if (AudioManager* audio = GetAudioManagerPtr())
        audio->AwakeFromLoad(static_cast<AwakeFromLoadMode>(mode));
}
