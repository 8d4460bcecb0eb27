#pragma once
#include "game/screens/SlotTextEntry.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/text/SpriteText.h"

#include <vector>

namespace Morrowcart::SlotNames
{
// The default-name draw both slot entries share, over an entry's slots, usedNames, nameTable and
// shuffledNames: every name is handed out at most once until the used names are forgotten.

// Forgets the used names and the shuffle.
template <typename Entry> void ResetUsed(Entry& entry)
{
    entry.usedNames->Clear();
    entry.shuffledNames = nullptr;
}

// The shuffled copy of the table, made on first use.
template <typename Entry> NameList* ShuffledNames(Entry& entry)
{
    // A scene writes the list not made yet as an empty one: a shuffled copy of the table is never empty.
    if (entry.shuffledNames == nullptr || entry.shuffledNames->GetCount() == 0)
        entry.shuffledNames = ShuffledCopy(entry.nameTable);
    return entry.shuffledNames;
}

// The slot shows the next unused name, which is used from then on; null (and nothing shown) for a slot
// that is not set.
template <typename Entry> ScriptingString* FillSlotRandom(Entry& entry, int32_t slot)
{
    SpriteUI::SpriteText* text = (*Required(entry.slots))[static_cast<uint64_t>(slot)];
    if (!OxlenEngine::Object::op_Implicit(text))
        return nullptr;
    ScriptingString* name = NextUnused(ShuffledNames(entry), entry.usedNames, true);
    text->set_Text(name);
    return name;
}

// Every slot but the leader's shows an unused name; the names shown are then the only used ones.
template <typename Entry> void RandomizeSlots(Entry& entry)
{
    std::vector<ScriptingString*> shown;
    for (int32_t k = 1; k < static_cast<int32_t>(Required(entry.slots)->length); ++k)
        shown.push_back(entry.FillSlotRandom(k));
    ResetUsed(entry);
    for (ScriptingString* name : shown)
        entry.usedNames->Add(name);
}
} // namespace Morrowcart::SlotNames
