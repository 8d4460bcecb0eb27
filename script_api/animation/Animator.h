#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The handle of the controller an Animator plays.
struct RuntimeAnimatorController : Object
{
    void Construct() {}
};

// The component that plays an animator controller: scripts set and reset its triggers by name.
struct Animator : Behaviour
{
    void Construct() {}

    void SetTrigger(ScriptingString* name);
    void ResetTrigger(ScriptingString* name);
    RuntimeAnimatorController* get_runtimeAnimatorController();
    // The CRC-32 of the name's UTF-8 bytes as a signed value; null and empty give 0.
    static int32_t StringToHash(ScriptingString* name);

    // Bindings.
    void SetTriggerString(ScriptingString* name);
    void ResetTriggerString(ScriptingString* name);
};

// RuntimeAnimatorController and Animator.
void RegisterAnimator(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
