/*
 * Passes a click sound to whichever hook object is registered in the static instance, and drops it
 * when there is none.
 */
#include "game/flow/ClickSoundHook.h"

#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
void ClickSoundHook::InitializeStatics()
{
    instance = nullptr;
}

void ClickSoundHook::Play(OxlenEngine::AudioClip* clip)
{
    // The engine's own test, which also fails for an object already destroyed, while the static
    // pointer can still name it.
    if (OxlenEngine::Object::op_Implicit(instance))
        instance->PlayClip(clip);
}

void RegisterClickSoundHook(script_runtime::ImageBuilder& image)
{
    image.Class<ClickSoundHook, OxlenEngine::MonoBehaviour>("", "ClickSoundHook")
        .StaticField("Instance", &ClickSoundHook::instance)
        .Method<&ClickSoundHook::get_Instance>("get_Instance")
        .Method<&ClickSoundHook::Play>("Play")
        .VirtualMethod<&ClickSoundHook::PlayClip>("PlayClip");
    ClickSoundHook::InitializeStatics();
}
} // namespace Morrowcart
