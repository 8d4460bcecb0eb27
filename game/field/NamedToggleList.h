#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// One named switch of the toggle list, with the text the screens show, a percentage modifier and the number
// of done goals from which the player may switch it.
struct NamedToggleEntry : ScriptingObject
{
    ScriptingString* name;
    ScriptingString* label;
    float value;
    bool on;
    int32_t goalsNeeded;
};

// The scene's fixed list of named switches; the names of those that are on are stored as one text of the
// game state, each followed by the separator.
struct NamedToggleList : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<NamedToggleEntry*>* entries;

    // The list that awoke last; nothing clears it.
    static inline NamedToggleList* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    static NamedToggleList* get_Instance() { return Instance; }

    void Awake() { Instance = this; }
    // The first entry of the name (ordinal comparison); none when there is none.
    NamedToggleEntry* Find(ScriptingString* name);
    NamedToggleEntry* Find(std::string_view name);
    // The on flag of the name's entry; a name without one is the null-reference error.
    bool IsOn(ScriptingString* name);
    bool IsOn(std::string_view name);
    // The on entries' names, each followed by the separator, stored under the list's key; with alsoRemote
    // the save is handed on.
    void SaveOnEntries(bool alsoRemote);
    // Switches on the entry of every stored name followed by the separator; the others keep their flags, a
    // name without an entry is passed over with a warning.
    void LoadOnEntries();
    // Every entry off, then saved without the hand-off.
    void ClearAll();
};

void RegisterNamedToggleList(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
