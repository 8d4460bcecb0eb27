#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct ChaseRunner;

// Sits on a child of a chase runner and hands what it is sent (by name, from an animation event or another
// object) to the runner's relay slot, which the runner's own class answers.
struct RunnerEventRelay : OxlenEngine::MonoBehaviour
{
    ChaseRunner* runner;

    // The runner of the parent object.
    void Start();
    // The argument passed on unchanged to the runner's relay slot.
    void Relay(ScriptingObject* argument);
    void OnDestroy() { runner = nullptr; }
};

void RegisterRunnerEventRelay(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
