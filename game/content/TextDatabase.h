#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// An event's condition; none or empty means always eligible.
struct TextSnippet : ScriptingObject
{
    ScriptingString* condition;

    void Construct() {}
};

// A keyed text of an event: its body and its choices, each a caption with the outcome script at the same
// position.
struct TextRecord : ScriptingObject
{
    ScriptingString* id;
    ScriptingString* text;
    ScriptingList<ScriptingString*>* choices;
    ScriptingList<ScriptingString*>* outcomes;

    void Construct();
};

// The game's event texts: one snippet per event (event p + 1 at position p) and the keyed records. The last
// database that awoke is the instance; which events a run has used is kept in the game state's used-text
// marks, indexed by snippet position.
struct TextDatabase : OxlenEngine::MonoBehaviour
{
    static inline TextDatabase* Instance;
    ScriptingList<TextSnippet*>* snippets;
    ScriptingList<TextRecord*>* records;
    // The condition test's scratch list, cleared at the start of every test.
    ScriptingList<ScriptingString*>* tokens;

    // The static initialisation: no instance.
    static void InitializeStatics();

    static TextDatabase* get_Instance() { return Instance; }
    // Becomes the instance, creates the three lists and fills the content.
    void Awake();
    // No instance any more; the content lists are dropped.
    void Teardown();
    // The index of the first record of a random eligible event not used in the run (any eligible event once
    // all are used), marked used and saved with the hand-off; 0 after error lines when the event has no first
    // record or no event is eligible.
    int32_t PickUnusedRecord();
    // Whether the game state meets the snippet's condition; every clause is evaluated and logged.
    bool MatchesState(TextSnippet* snippet);
    // The index of the first record with the key (exact text); 0 when none has it.
    int32_t FindRecordIndex(ScriptingString* key);
    // Tests every snippet's condition for its log lines.
    void TestAllConditions();
    // Adds the event content's snippets and records, stage words taken now.
    void Fill();
};

void RegisterTextDatabase(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
