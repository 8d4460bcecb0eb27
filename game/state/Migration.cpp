// The migration of a save of the older layout: the check at start-up and the placing of the kept run in the
// first free slot.
#include "game/flow/AppLifecycle.h"
#include "game/services/AchievementRecord.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"

namespace Morrowcart
{

namespace
{
// The number part and the mark part of a tracker list, split at its last list separator; two empty parts
// for none or a text without the separator.
std::pair<std::string, std::string> SplitTrackerList(const std::optional<std::string>& text)
{
    const size_t last = text ? text->rfind(StateTexts::kListSeparator) : std::string::npos;
    if (last == std::string::npos)
        return {};
    return {text->substr(0, last), text->substr(last + StateTexts::kListSeparator.size())};
}
} // namespace

void PersistenceStore::CheckMigration()
{
    LogLine(std::string(StateTexts::kMigrationCheckLog1) + (Statics().migrationPending ? "True" : "False") +
            std::string(StateTexts::kMigrationCheckLog2) + GetFilePath(false));
    if (!Statics().migrationPending)
        return;
    Statics().migrationPending = false;
    ReloadThen("OnMigrationLoaded");
}

void PersistenceStore::OnMigrationLoaded()
{
    LogLine(StateTexts::kMigrationMergeLog);
    GameStateStore::Restore();
    MergeKeptProgress();
    SyncRemote(true);
    ClearValues();
    ReloadThen("OnMigrationReloaded");
}

void PersistenceStore::MergeKeptProgress()
{
    const std::array<std::optional<std::string>, 8>& kept = Statics().keptTexts;
    const std::optional<std::string> progress = GetString(StateTexts::kAchievementProgressKey);
    const std::optional<std::string> marks = GetString(StateTexts::kPhraseMarksKey);
    const std::optional<std::string> trackerList = GetString(StateTexts::kTrackerListKey);
    if (kept[7] && !kept[7]->empty())
    {
        const auto [oldNumbers, oldMarks] = SplitTrackerList(kept[7]);
        const auto [numbers, currentMarks] = SplitTrackerList(trackerList);
        SetString(StateTexts::kTrackerListKey,
                  MergeMaxLists(oldNumbers, numbers, StateTexts::kListSeparator) +
                      std::string(StateTexts::kListSeparator) + MergeMaxLists(oldMarks, currentMarks, ""));
    }
    const std::optional<std::string> scaled = ScaleProgressList(kept[5]);
    LogLine(std::string(StateTexts::kMigrationScaleLog1) + kept[5].value_or("") +
            std::string(StateTexts::kMigrationScaleLog2) + scaled.value_or(""));
    const std::string mergedProgress = MergeMaxLists(scaled, progress, ";") + ";";
    const std::string mergedMarks = MergeMaxLists(kept[6], marks, "");
    SetString(StateTexts::kAchievementProgressKey, mergedProgress);
    SetString(StateTexts::kPhraseMarksKey, mergedMarks);
}

void PersistenceStore::OnMigrationReloaded()
{
    const std::array<std::optional<std::string>, 8>& kept = Statics().keptTexts;
    if (kept[1] && kept[1]->starts_with("True"))
        return;
    const std::string_view prefixes[5] = {StateTexts::kRunTextPrefix, StateTexts::kScheduleTextPrefix,
                                          StateTexts::kSlotTextAPrefix, StateTexts::kSlotTextBPrefix,
                                          StateTexts::kTradeStatePrefix};
    int32_t free = -1;
    for (int32_t slot = 0; slot < 4 && free < 0; ++slot)
    {
        const std::optional<std::string> runText = GetString(SlotKey(StateTexts::kRunTextPrefix, slot));
        // A slot holding the kept run already got it from an earlier migration (its file could not be moved).
        if (runText && kept[0] && *runText == *kept[0])
            return;
        if (!runText)
            free = slot;
    }
    if (free < 0)
    {
        LogLine(StateTexts::kMigrationNoSlotLog);
        return;
    }
    LogLine(std::string(StateTexts::kMigrationSlotLog) + std::to_string(free));
    for (size_t i = 0; i < 5; ++i)
        SetString(SlotKey(prefixes[i], free), kept[i].value_or(std::string()));
    SyncRemote(true);
    ReloadThen("OnMigrationDone");
}

void PersistenceStore::OnMigrationDone()
{
    GameStateStore::LoadProgressMarks();
}

std::optional<std::string> PersistenceStore::ScaleProgressList(std::optional<std::string_view> text)
{
    // The achievement targets come from the life-cycle object; without it the text stays as it is.
    AppLifecycle* lifecycle = AppLifecycle::get_Instance();
    if (lifecycle == nullptr || !text)
        return text ? std::optional<std::string>(*text) : std::nullopt;
    std::array<int32_t, kAchievementCount> targets{};
    for (size_t key = 0; key < kAchievementCount; ++key)
        targets[key] = lifecycle->GetAchievementRecord(static_cast<int32_t>(key))->target;
    return ScaleProgressList(*text, targets);
}
} // namespace Morrowcart
