#pragma once
#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/serialization/scenes/SceneLoadServices.h"

#include "Platform/FMOD/DSP.h"

#include <cstdint>

class AudioClip;
class AudioCustomFilter;
class WWW;

// The audio library as the player loop, the pause handling, the quit and the single scene load reach it:
// the services of their seams, installed while the module exists.
//   SetPaused        -> AudioManager::SetApplicationPause
//   FixedStep        -> AudioManager::FixedUpdate
//   LateStep         -> AudioManager::Update, then SoundManager::Update when one exists
//   Shutdown, RenderStep, SceneChangeStep, OnSceneChange -> the media-object walks
// The media walks go over the objects registered as media; nothing in this system registers one, so they
// have no work. The script behaviours' custom filters are made, released and switched through it.
class AudioModule final : public IAudio, public AudioSceneChange, public ScriptAudioFilterModule
{
public:
    static AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour& behaviour);
    // Nothing for null.
    static void DestroyAudioCustomFilter(AudioCustomFilter* filter);
    static FMOD::DSP* GetOrCreateDSP(AudioCustomFilter& filter);
    static FMOD::DSP* GetDSP(const AudioCustomFilter& filter);
    static FMOD_RESULT SetBypass(FMOD::DSP& dsp, bool bypass);

    void* CreateCustomFilter(MonoBehaviour& behaviour) override;
    void ReleaseCustomFilter(MonoBehaviour& behaviour, void* filter) override;
    // The filter's unit, made when missing.
    void* GetFilterUnit(void* filter) override;
    void SetBypass(void* unit, bool bypass) override;

    void SetPaused(bool paused) override;
    void FixedStep() override;
    void LateStep() override;
    void Shutdown() override;
    void RenderStep() override;
    void SceneChangeStep() override;
    void OnSceneChange() override;
};

// Adds the module's creation (which publishes it and installs its services), a step before creation that
// does nothing, and its destruction (which removes them) to the engine's module lists.
void RegisterAudioModule();
// The reverse: the module's functions leave the lists.
void UnregisterAudioModule();
// Creates the module and installs its services (nothing when it exists).
void InitAudioModule();
// Removes the module's services and frees it.
void ShutAudioModule();
// The module while it exists, else null.
AudioModule* GetAudioModuleInstance();

// A run-time clip playing the web stream, or null (nothing left behind) when it cannot.
AudioClip* CreateAudioClipFromWWW(WWW* webStream, bool stream, bool compressed, int32_t audioType);
// Whether a clip can be made from a file of the extension.
bool IsAudioFormatSupported(const char* extension);
// The audio manager's awake with the mode: its settings applied again.
void ApplyAudioSettings(int32_t mode);
