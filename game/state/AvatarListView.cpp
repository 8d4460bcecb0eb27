/*
 * Shows a listed entry at once or appends it to the waiting queue, which nothing here drains.
 */
#include "game/state/AvatarListView.h"

#include "game/flow/ProgressTracker.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
bool AvatarListView::IsDateMatch() const
{
    return StateA == 28 && StateB == 6 && ShownEntryId == kNoEntryShown &&
           (!PendingEntryIds || PendingEntryIds->empty());
}

void AvatarListView::ShowListedEntry(int32_t entry)
{
    if (IsDateMatch() && Required(ProgressTracker::get_Instance())->IsIdle())
    {
        // Set before ShowNow, so a nested call for another entry queues behind this one.
        ShownEntryId = entry;
        ShowNow(entry);
        return;
    }
    if (entry == ShownEntryId)
        return;
    if (!PendingEntryIds)
        PendingEntryIds.emplace();
    PendingEntryIds->push_back(entry);
}
} // namespace Morrowcart
