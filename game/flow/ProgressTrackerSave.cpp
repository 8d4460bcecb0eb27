// The progress tracker's save text: the five entry counts, each followed by the separator, then one mark per
// goal.
#include "Runtime/foundation/strings/ParseInteger.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

#include <optional>
#include <string>

namespace Morrowcart
{
using namespace ProgressTexts;

void ProgressTracker::SaveProgress(bool upload)
{
    std::string text;
    ScriptingList<ProgressEntry*>& active = *Required(entries);
    for (int32_t i = 0; i < active.GetCount(); ++i)
        text += std::to_string(active[i]->count) + std::string(kSeparator);
    ScriptingArrayOf<ProgressGoal*>& definitions = *Required(goals);
    for (uint64_t g = 0; g < definitions.length; ++g)
        text += Required(definitions[g])->done ? kDoneMark : kOpenMark;
    ScriptingString* value = NewString(text);
    GameStateStore::SyncString(NewString(kGoalsKey), value, true);
    if (upload)
        PersistenceStore::SyncRemote(true);
}

void ProgressTracker::LoadProgress(bool retried)
{
    ScriptingString* stored = nullptr;
    GameStateStore::SyncString(NewString(kGoalsKey), stored, false);
    std::string text = stored != nullptr ? Utf8(stored) : std::string();
    ScriptingList<ProgressEntry*>& active = *Required(entries);
    ScriptingArrayOf<ProgressGoal*>& definitions = *Required(goals);
    if (!text.empty())
    {
        // Counts beyond the entry slots are read over and dropped.
        for (int32_t i = 0;; ++i)
        {
            const size_t separator = text.find(kSeparator);
            if (separator == std::string::npos)
                break;
            const std::optional<int32_t> count =
                ParseInteger<int32_t>(std::string_view(text).substr(0, separator));
            if (!count)
            {
                LogErrorLine(kBadCountLog);
                PendingMessage = NewString(Utf8(PendingMessage).empty() ? kFirstNote : kSecondNote);
            }
            if (i < active.GetCount())
                active[i]->count = count.value_or(0);
            text.erase(0, separator + kSeparator.size());
        }
        if (text.size() != definitions.length && !retried)
        {
            LogWarningLine(kMarksMismatchLog);
            PendingMessage = NewString(kSecondNote);
            SaveProgress(true);
            LoadProgress(true);
            return;
        }
        for (uint64_t g = 0; g < definitions.length && g < text.size(); ++g)
            Required(definitions[g])->done = text[g] == kDoneMark[0];
    }
    for (int32_t i = 0; i < active.GetCount(); ++i)
    {
        ProgressEntry* entry = active[i];
        entry->goal = nullptr;
        if (ProgressGoal* goal = PickNextGoal())
        {
            entry->goal = goal;
            entry->id = goal->id;
        }
    }
}
} // namespace Morrowcart
