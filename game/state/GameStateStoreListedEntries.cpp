// The listed entries: marking an entry once, its text, and the third flag set that leads to entry 16.
#include "game/screens/AvatarList.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"

namespace Morrowcart
{
namespace
{
constexpr int32_t kClosingStage = 5;
constexpr int32_t kFlagSetCEntry = 16;

bool& MarkAt(ScriptingArrayOf<bool>* marks, int32_t index)
{
    if (marks == nullptr)
        RaiseNullReference();
    if (index < 0 || static_cast<uint64_t>(index) >= marks->length)
        RaiseIndexOutOfRange();
    return (*marks)[static_cast<uint64_t>(index)];
}
} // namespace

void GameStateStore::FindListedEntry(int32_t entry, bool force)
{
    if (StageIndex == kClosingStage && !force)
        return;
    bool& mark = MarkAt(FlagSetA, entry);
    if (mark)
        return;
    mark = true;
    if (entry == 13)
    {
        MarkAt(FlagSetA, 14) = true;
        MarkAt(FlagSetA, 15) = true;
    }
    else if (entry == 11)
        MarkAt(FlagSetA, 12) = true;
    Required(AvatarList::get_Instance())->QueueMilestonePopup(entry);
    SaveFlagSetsAB(true);
}

void GameStateStore::MarkFlagSetC(int32_t index)
{
    MarkAt(FlagSetC, index) = true;
    for (uint64_t i = 0; i < FlagSetC->length; ++i)
        if (!(*FlagSetC)[i])
            return;
    FindListedEntry(kFlagSetCEntry, true);
}

ScriptingString* GameStateStore::GetListedEntryText(int32_t entry)
{
    // Entries 0 to 16 by their text; any other number has the last text.
    constexpr int kTextOfEntry[17] = {0, 1, 0, 1, 2, 1, 2, 1, 3, 4, 5, 6, 6, 7, 7, 7, 8};
    const bool listed = entry >= 0 && entry < 17;
    return NewString(StateTexts::kListedEntryTexts[listed ? kTextOfEntry[entry] : 9]);
}
} // namespace Morrowcart
