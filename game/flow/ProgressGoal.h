#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// One goal definition, set up in the scene: its id (0 is no goal), its banner text, the count that reaches it
// and whether it is done (restored from the save).
struct ProgressGoal : ScriptingObject
{
    int32_t id;
    ScriptingString* text;
    float target;
    bool done;

    void Construct() {}
};

// One active goal: its definition (none when no open goal was left for the slot), its id (0 then) and its
// count.
struct ProgressEntry : ScriptingObject
{
    ProgressGoal* goal;
    int32_t id;
    int32_t count;

    void Construct() {}
};

void RegisterProgressGoals(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
