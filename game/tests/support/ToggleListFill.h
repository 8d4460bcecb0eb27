#pragma once
#include "Platform/script_runtime/Strings.h"
#include "game/field/NamedToggleList.h"
#include "game/state/ScriptValues.h"

#include <initializer_list>
#include <utility>

// Gives the list one entry per name, on as given, in order, and makes it the instance.
inline Morrowcart::NamedToggleList*
FillToggleList(Morrowcart::NamedToggleList* list, std::initializer_list<std::pair<const char*, bool>> entries)
{
    list->entries = Morrowcart::NewArray<Morrowcart::NamedToggleEntry*>(entries.size());
    uint64_t i = 0;
    for (const auto& [name, on] : entries)
    {
        auto* entry = script_runtime::New<Morrowcart::NamedToggleEntry>();
        entry->name = script_runtime::NewStringFromUtf8(name);
        entry->on = on;
        (*list->entries)[i++] = entry;
    }
    list->Awake();
    return list;
}
