#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A named on/off flag of the scene's list, with its display text.
struct NamedFlag : ScriptingObject
{
    ScriptingString* name;
    ScriptingString* displayText;
    bool isSet;
};

// The scene's list of named flags, saved as one text: the names of the set flags, each followed by the
// separator.
struct NamedFlagList : OxlenEngine::MonoBehaviour
{
    ScriptingArrayOf<NamedFlag*>* entries;

    static inline NamedFlagList* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    static NamedFlagList* get_Instance() { return Instance; }

    void Awake() { Instance = this; }
    // The first entry of the name (ordinal comparison); none when there is none.
    NamedFlag* Find(ScriptingString* name);
    bool IsSet(ScriptingString* name);
    NamedFlag* PickRandom();
    // The set entries' names in order, each followed by the separator; empty when none is set.
    ScriptingString* JoinSetNames();
    // Sets the entry of every name followed by a separator; a last part without one is ignored, a name
    // without an entry skipped.
    void SetFromJoined(ScriptingString* text);
    // Every flag cleared, then the store saved without the hand-off (Save with false and true).
    void ClearAll();
};

void RegisterNamedFlagList(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
