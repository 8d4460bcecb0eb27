#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The hook through which the controls' click sounds reach what plays sounds in the game: the behaviour that
// last ran a deriving class's Awake (the sound player). It is not cleared when that object is destroyed;
// Play tests that it is alive.
struct ClickSoundHook : OxlenEngine::MonoBehaviour
{
    static inline ClickSoundHook* instance;

    // The static initialisation: no hook.
    static void InitializeStatics();

    static ClickSoundHook* get_Instance() { return instance; }
    // PlayClip on the hook when it is alive; otherwise nothing.
    static void Play(OxlenEngine::AudioClip* clip);
    // The base plays nothing.
    virtual void PlayClip(OxlenEngine::AudioClip*) {}
};

void RegisterClickSoundHook(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
