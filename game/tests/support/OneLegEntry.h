#pragma once
#include "game/state/RouteEntry.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
// A named route entry with one leg, to the target id over the base length.
inline RouteEntry* OneLegEntry(const char* name, int32_t id, int32_t target, int32_t length)
{
    auto* entry = script_runtime::New<RouteEntry>();
    entry->name = NewString(name);
    entry->id = id;
    entry->legs = NewArray<RouteLeg*>(1);
    auto* leg = script_runtime::New<RouteLeg>();
    leg->targetId = target;
    leg->baseLength = length;
    (*entry->legs)[0] = leg;
    return entry;
}
} // namespace Morrowcart
