#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Passes a kit control's click on to a target object as messages by name, in their order, where one control
// starts more than one operation (the fishing pond's cast hint begins the charge and starts the music).
struct ClickRelay : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* target;
    ScriptingArrayOf<ScriptingString*>* messages;

    // Each message sent to the target; a target without a receiver of one is passed over.
    void Relay();
};

void RegisterClickRelay(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
