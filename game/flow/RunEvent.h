#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct KindDefinition;

// The event of a turn: its message, its record (none for the empty event) and a kind-0 event's drawn size.
struct RunEvent : ScriptingObject
{
    ScriptingString* text;
    KindDefinition* body;
    float amount;

    void Construct() {}
    // The body's kind; 7 without a body.
    int32_t get_Kind();
};

RunEvent* NewRunEvent(KindDefinition* body, ScriptingString* text);
} // namespace Morrowcart
