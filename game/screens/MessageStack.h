#pragma once
#include "Platform/script_runtime/CoreTypes.h"

namespace Morrowcart
{
// The texts a panel shows one after another (the hours' event messages), in the order they were added.
using MessageStack = ScriptingList<ScriptingString*>;

// Adds the text unless there is none (an event that rolled no message).
inline void PushIfSet(MessageStack* stack, ScriptingString* text)
{
    if (text != nullptr)
        stack->Add(text);
}
} // namespace Morrowcart
