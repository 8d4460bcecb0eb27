// The progress tracker's save text: the five entry counts, each followed by the separator, then one mark per
// goal.
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressGoalsText.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/ProgressTracker.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

#include <string>
#include <string_view>

namespace Morrowcart
{

// Counts go by slot and marks by definition. With S for the separator, counts 3, 0, 7, 0, 0 and
// six goals of which the first is done give 3S0S7S0S0S, one done mark and five open marks.
void ProgressTracker::SaveProgress(bool upload)
{
    std::string text;
    ScriptingList<ProgressEntry*>& active = *Required(entries);
    for (int32_t i = 0; i < active.GetCount(); ++i)
        text += std::to_string(active[i]->count) + std::string(ProgressTexts::kSeparator);
    ScriptingArrayOf<ProgressGoal*>& definitions = *Required(goals);
    for (uint64_t g = 0; g < definitions.length; ++g)
        text += Required(definitions[g])->done ? ProgressTexts::kDoneMark : ProgressTexts::kOpenMark;
    ScriptingString* value = NewString(text);
    // The last argument picks the direction: true stores the value, false in LoadProgress fills
    // it. The store comes before SyncRemote, so the hand-off follows the new text.
    GameStateStore::SyncString(NewString(ProgressTexts::kGoalsKey), value, true);
    if (upload)
        PersistenceStore::SyncRemote(true);
}

void ProgressTracker::LoadProgress(bool retried)
{
    ScriptingString* stored = nullptr;
    GameStateStore::SyncString(NewString(ProgressTexts::kGoalsKey), stored, false);
    const std::string savedText = stored != nullptr ? Utf8(stored) : std::string();
    ScriptingList<ProgressEntry*>& active = *Required(entries);
    ScriptingArrayOf<ProgressGoal*>& definitions = *Required(goals);
    if (!savedText.empty())
    {
        const GoalsReading reading = ReadGoalsText(savedText, ProgressTexts::kSeparator);
        // Counts beyond the entry slots are read over and dropped.
        for (size_t i = 0; i < reading.counts.size(); ++i)
        {
            if (!reading.counts[i])
            {
                LogErrorLine(ProgressTexts::kBadCountLog);
                // The note depends on what is already waiting: from an empty message, one bad
                // count leaves the first note and two leave the second.
                PendingMessage = NewString(Utf8(PendingMessage).empty() ? ProgressTexts::kFirstNote
                                                                        : ProgressTexts::kSecondNote);
            }
            if (static_cast<int32_t>(i) < active.GetCount())
                active[static_cast<int32_t>(i)]->count = reading.counts[i].value_or(0);
        }
        const std::string_view text = reading.marks;
        // Compares bytes with goals, so each mark has to stay one byte long.
        if (text.size() != definitions.length && !retried)
        {
            LogWarningLine(ProgressTexts::kMarksMismatchLog);
            PendingMessage = NewString(ProgressTexts::kSecondNote);
            // The counts are already in their slots, so this save keeps them and writes one mark
            // for each goal. Passing true below allows no second repair.
            SaveProgress(true);
            LoadProgress(true);
            return;
        }
        for (uint64_t g = 0; g < definitions.length && g < text.size(); ++g)
            Required(definitions[g])->done = text[g] == ProgressTexts::kDoneMark[0];
    }
    // Runs after the marks are applied, because PickNextGoal skips done goals. Counts stay in
    // their slots and meet their goals by position: on fresh entries, with goals 1 and 3 of ten
    // done, the slots take 2, 4, 5, 6, 7.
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
