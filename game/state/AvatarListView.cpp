#include "game/state/AvatarListView.h"

namespace Morrowcart
{
bool AvatarListView::IsDateMatch() const
{
    return StateA == 28 && StateB == 6 && ShownEntryId == kNoEntryShown &&
           (!PendingEntryIds || PendingEntryIds->empty());
}

void AvatarListView::ShowListedEntry(int32_t entry)
{
    if (IsDateMatch() && IsTrackerEntryDone())
    {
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
