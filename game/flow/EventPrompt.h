#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The component of the event prompt prefab that SceneController::SpawnEventPrompt clones: it holds the two
// values of the spawn and is the scene's running sequence. The sequence is one frame long: the frame after
// it starts it clears SceneController::EventPromptOpen and removes its game object, so that what waits for
// the flag goes on.
struct EventPrompt : OxlenEngine::MonoBehaviour
{
    int32_t valueA;
    int32_t valueB;

    void Start();
    // Waits one frame, then clears the open flag and destroys the prompt's game object.
    script_runtime::ScriptIterator EndNextFrame();
    // A prompt removed before its frame (its scene unloaded) ends the sequence too, so that nothing waits
    // for a flag that no prompt will clear.
    void OnDestroy();
};

void RegisterEventPrompt(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
