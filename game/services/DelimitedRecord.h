#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct CategoryEntry;
struct MemberRecord;

// A read-only copy of a saved run, rebuilt from its two save texts (the run text and its companion, the
// slot's schedule text), for the screens and the remote save merge that list or compare saved runs, with a
// one-line summary. A field that does not read stops reading there: what was read stays, the rest keeps its
// construction value, the error line is logged and the class's last-read-failed flag is set.
struct DelimitedRecord : ScriptingObject
{
    static constexpr int32_t kRunTextFields = 102;

    int32_t headerInt;
    bool headerFlag;
    ScriptingString* headerText;
    ScriptingArrayOf<MemberRecord*>* members;
    float value33;
    // The run text's further integers, flags and texts, each at its position (33 to 101).
    ScriptingArrayOf<int32_t>* intValues;
    ScriptingArrayOf<bool>* flagValues;
    ScriptingArrayOf<ScriptingString*>* textValues;
    // None for a pick whose first text is missing or empty.
    ScriptingArrayOf<CategoryEntry*>* picks;
    bool companionFlag1;
    bool companionFlag2;
    int32_t companionInt;
    ScriptingArrayOf<int32_t>* companionList;
    // The companion's integers at positions 10 to 13.
    ScriptingArrayOf<int32_t>* companionInts;
    bool companionFlag14;

    static inline bool LastReadFailed;
    static void InitializeStatics();

    // Reads both texts; a missing first text is a failure, a missing or empty second text is not.
    void Construct(ScriptingString* first, ScriptingString* second);
    // Member 0's name, the run kind, the starting stage and the distance (value 47, 0 when negative).
    ScriptingString* SummaryText();

    bool get_HeaderFlag() { return headerFlag; }
    ScriptingArrayOf<MemberRecord*>* get_Members() { return members; }
    static bool get_LastReadFailed() { return LastReadFailed; }

private:
    void MakeDefaults();
    bool ReadRunText(ScriptingString* text);
    bool ReadCompanion(ScriptingString* text);
};

DelimitedRecord* NewDelimitedRecord(ScriptingString* first, ScriptingString* second);

void RegisterDelimitedRecord(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
