/*
 * Looks switches up by name and moves their on flags to and from one joined text in the game
 * state. Saving walks the entries in list order and writes the names that are on; loading splits
 * the text and looks each name up again. Names, not positions, therefore tie a save to the list:
 * entries may be reordered, but a renamed one loses its saved flag.
 */
#include "game/field/NamedToggleList.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ToggleNamesText.h"
#include "game/field/ToggleTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

// A linear scan that stops at the first match, so a later entry with the same name is out of reach
// for IsOn and for loading.
NamedToggleEntry* NamedToggleList::Find(std::string_view name)
{
    for (uint64_t i = 0; i < Required(entries)->length; ++i)
    {
        NamedToggleEntry* entry = Required((*entries)[i]);
        // A null name does not match even an empty search text; the other overload finds such
        // entries.
        if (entry->name != nullptr && Utf8(entry->name) == name)
            return entry;
    }
    return nullptr;
}

NamedToggleEntry* NamedToggleList::Find(ScriptingString* name)
{
    // A null name is a search of its own, for the first entry without a name.
    if (name == nullptr)
    {
        for (uint64_t i = 0; i < Required(entries)->length; ++i)
            if (Required((*entries)[i])->name == nullptr)
                return (*entries)[i];
        return nullptr;
    }
    // The view points into the temporary text made by Utf8, which lives until this full expression
    // ends, and so until Find has returned.
    return Find(std::string_view(Utf8(name)));
}

bool NamedToggleList::IsOn(ScriptingString* name)
{
    return Required(Find(name))->on;
}

bool NamedToggleList::IsOn(std::string_view name)
{
    return Required(Find(name))->on;
}

void NamedToggleList::SaveOnEntries(bool alsoRemote)
{
    std::string joined;
    for (uint64_t i = 0; i < Required(entries)->length; ++i)
    {
        NamedToggleEntry* entry = Required((*entries)[i]);
        // With entries a, b and c of which a and c are on, the text is a, separator, c, separator.
        // No entry on gives an empty text, which is still handed to the store.
        if (entry->on)
            joined += (entry->name != nullptr ? Utf8(entry->name) : std::string()) +
                      std::string(ToggleTexts::kSeparator);
    }
    ScriptingString* text = NewString(joined);
    // The last argument sets the direction: true writes the text, while false in LoadOnEntries
    // fills the variable passed in.
    GameStateStore::SyncString(NewString(ToggleTexts::kStoreKey), text, true);
    if (alsoRemote)
        PersistenceStore::SyncRemote(true);
}

void NamedToggleList::LoadOnEntries()
{
    ScriptingString* stored = nullptr;
    GameStateStore::SyncString(NewString(ToggleTexts::kStoreKey), stored, false);
    // With nothing read from the store, the entries keep the flags they came with.
    if (stored == nullptr)
        return;
    for (const std::string& name : ReadToggleNames(Utf8(stored), ToggleTexts::kSeparator))
    {
        // An older save may name a toggle this list no longer has.
        if (NamedToggleEntry* entry = Find(std::string_view(name)))
            entry->on = true;
        else
            LogWarningLine(std::string(ToggleTexts::kUnknownNameWarning) + name);
    }
}

void NamedToggleList::ClearAll()
{
    for (uint64_t i = 0; i < Required(entries)->length; ++i)
        Required((*entries)[i])->on = false;
    // Saving after the loop replaces the stored names, so a later load does not switch the entries
    // on again.
    SaveOnEntries(false);
}

void RegisterNamedToggleList(script_runtime::ImageBuilder& image)
{
    using List = NamedToggleList;
    image.Class<NamedToggleEntry, ScriptingObject>("", "NamedToggleEntry")
        .Flags(kTypeAttributeSerializable)
        .Field<&NamedToggleEntry::name>("name")
        .Field<&NamedToggleEntry::label>("label")
        .Field<&NamedToggleEntry::value>("value")
        .Field<&NamedToggleEntry::on>("on")
        .Field<&NamedToggleEntry::goalsNeeded>("goalsNeeded");
    image.Class<List, api::MonoBehaviour>("", "NamedToggleList")
        .Field<&List::entries>("entries")
        .StaticField("Instance", &List::Instance)
        .Method<&List::get_Instance>("get_Instance")
        .Method<&List::Awake>("Awake")
        .Method<static_cast<NamedToggleEntry* (List::*)(ScriptingString*)>(&List::Find)>("Find")
        .Method<static_cast<bool (List::*)(ScriptingString*)>(&List::IsOn)>("IsOn")
        .Method<&List::SaveOnEntries>("SaveOnEntries")
        .Method<&List::SaveOnEntries>("SaveToggles")
        .Method<&List::SaveOnEntries>("SaveActive")
        .Method<&List::LoadOnEntries>("LoadOnEntries")
        .Method<&List::LoadOnEntries>("RestoreToggles")
        .Method<&List::ClearAll>("ClearAll")
        .Method<&List::ClearAll>("ResetAll");
    NamedToggleList::InitializeStatics();
}
} // namespace Morrowcart
