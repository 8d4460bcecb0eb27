/*
 * Shows the tracker's first five entries as selectable rows and, apart from that, writes one
 * remark into a text box. GoalsPanel::Start prepares the rows and then either shows the all-done
 * text or calls SelectRow(0), the same method the five row wrappers use later. Entries are read
 * from ProgressTracker on each selection and not kept; the panel itself remembers only
 * selectedRow. RemarkBox needs FillRemarks to run before ShowRemark, which their registration as
 * Awake and Start provides.
 */
#include "game/screens/GoalsPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/screens/GoalsTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/RouteEntry.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/random/Random.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace
{
// Compared for equality with the tracker's done count, so it has to follow the number of goals; at
// 39 done the panel still selects row 0.
constexpr int32_t kGoalCount = 40;
constexpr int32_t kRowCount = 5;
// The extra the special remark unlocks, and the goal every shown remark counts for.
constexpr int32_t kSpecialExtra = 10;
constexpr int32_t kRemarksGoal = 31;

void SetRowObject(ScriptingArrayOf<OxlenEngine::Component*>* rows, int32_t row, bool active)
{
    // With five rows, both -1 and 5 raise here before the array is indexed.
    if (row < 0 || static_cast<uint64_t>(row) >= Required(rows)->length)
        RaiseIndexOutOfRange();
    Required(Required((*rows)[static_cast<uint64_t>(row)])->get_gameObject())->SetActive(active);
}

// Row and list position are the same index, so Start needs at least five entries in the tracker;
// with four, row 4 raises. The returned entry may still have a null goal, which SelectRow handles.
ProgressEntry* EntryAt(ProgressTracker* tracker, int32_t row)
{
    ScriptingList<ProgressEntry*>& entries = *Required(Required(tracker)->entries);
    if (row < 0 || row >= entries.GetCount())
        RaiseIndexOutOfRange();
    return Required(entries[row]);
}
} // namespace

void GoalsPanel::Start()
{
    ProgressTracker* tracker = Required(ProgressTracker::get_Instance());
    for (int32_t row = 0; row < kRowCount; ++row)
    {
        // Id 0 marks an empty slot. Rows are only ever hidden here, never switched on again.
        if (EntryAt(tracker, row)->id == 0)
            SetRowObject(rowItems, row, false);
        SetRowObject(rowHighlights, row, false);
    }
    const int32_t done = tracker->CountDone();
    if (done == kGoalCount)
    {
        Required(goalText)->set_Text(NewString(GoalsTexts::kAllDone));
        Required(progressText)->get_gameObject()->SetActive(false);
    }
    else
    {
        SelectRow(0);
    }
    // Written in both cases; 12 goals done gives "Goals completed: 12".
    Required(totalText)->set_Text(NewString(std::string(GoalsTexts::kCompletedLabel) + std::to_string(done)));
}

void GoalsPanel::SelectRow(int32_t row)
{
    // The old highlight goes off before the new one goes on; in the other order, choosing the
    // selected row again would leave it dark. The old value is used as an index first, so
    // selectedRow must be in range even on the first call.
    SetRowObject(rowHighlights, selectedRow, false);
    selectedRow = row;
    SetRowObject(rowHighlights, row, true);
    ProgressEntry* entry = EntryAt(Required(ProgressTracker::get_Instance()), row);
    // An empty slot (no goal left for it) has no text or progress to show.
    ProgressGoal* goal = entry->goal;
    // A count of 3 and a stored target of 10 read "Progress: 3 of 10". A null goal empties both
    // texts, so nothing of the previous row remains.
    Required(goalText)->set_Text(goal != nullptr ? goal->text : NewString(""));
    Required(progressText)
        ->set_Text(goal != nullptr
                       ? NewString(std::string(GoalsTexts::kProgressLabel) + std::to_string(entry->count) +
                                   std::string(GoalsTexts::kProgressSeparator) +
                                   ValueText(StoredValue(goal->target)))
                       : NewString(""));
}

void GoalsPanel::ResumeFromMenu()
{
    if (RunController::get_Instance() != nullptr)
        RunController::Resume();
    Required(SceneController::get_UiRoot())->SetActive(false);
    // The interface root and UiRootShown change together or not at all, which keeps the flag in
    // step with the object.
    if (Utf8(OxlenEngine::Application::get_loadedLevelName()) != GoalsTexts::kNoRootLevel)
    {
        Required(SceneController::get_InterfaceRoot())->SetActive(true);
        SceneController::UiRootShown = true;
    }
}

void RemarkBox::FillRemarks()
{
    // An existing list keeps its contents and is added to, so a second call would leave each
    // remark in it twice and 76 in all.
    if (remarks == nullptr)
        remarks = script_runtime::New<ScriptingList<ScriptingString*>>();
    for (std::string_view remark : GoalsTexts::kRemarks)
        remarks->Add(NewString(remark));
}

void RemarkBox::ShowRemark()
{
    const float roll = OxlenEngine::Random::Range(0.0f, 10.0f);
    // About one roll in ten ends here, and the early return means the fallback does not count
    // towards the remarks goal.
    if (roll <= 1.0f)
    {
        Required(remarkText)->set_Text(NewString(GoalsTexts::kFallbackRemark));
        return;
    }
    RunController* run = RunController::get_Instance();
    RouteEntry* active = run != nullptr ? run->GetActiveEntry() : nullptr;
    ScriptingArrayOf<bool>* unlocks = GameStateStore::FlagSetA;
    // A null or short array reads as not unlocked; index 10 needs at least 11 flags.
    const bool unlocked = unlocks != nullptr && static_cast<uint64_t>(kSpecialExtra) < unlocks->length &&
                          (*unlocks)[static_cast<uint64_t>(kSpecialExtra)];
    if (!unlocked && active != nullptr && active->name != nullptr &&
        Utf8(active->name) == GoalsTexts::kSpecialRouteName)
    {
        Required(remarkText)->set_Text(NewString(GoalsTexts::kSpecialRemark));
        // Must use the index tested above, since that flag is what stops the special remark from
        // coming up again.
        GameStateStore::FindListedEntryAt(kSpecialExtra);
    }
    else
    {
        // The count is the exclusive upper bound: 38 remarks give indexes 0 to 37.
        const int32_t index = OxlenEngine::Random::RandomRangeInt(0, Required(remarks)->GetCount());
        Required(remarkText)->set_Text((*remarks)[index]);
    }
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->AdvanceByOne(kRemarksGoal, true);
}

void RemarkBox::ClearText()
{
    remarkText = nullptr;
}

void RegisterGoalsPanel(script_runtime::ImageBuilder& image)
{
    image.Class<GoalsPanel, OxlenEngine::MonoBehaviour>("", "GoalsPanel")
        .Field<&GoalsPanel::rowItems>("rowItems")
        .Field<&GoalsPanel::rowHighlights>("rowHighlights")
        .Field<&GoalsPanel::goalText>("goalText")
        .Field<&GoalsPanel::progressText>("progressText")
        .Field<&GoalsPanel::totalText>("totalText")
        .Field<&GoalsPanel::selectedRow>("selectedRow")
        .Method<&GoalsPanel::Start>("Start")
        .Method<&GoalsPanel::SelectRow>("SelectRow")
        .Method<&GoalsPanel::SelectRow0>("SelectRow0")
        .Method<&GoalsPanel::SelectRow1>("SelectRow1")
        .Method<&GoalsPanel::SelectRow2>("SelectRow2")
        .Method<&GoalsPanel::SelectRow3>("SelectRow3")
        .Method<&GoalsPanel::SelectRow4>("SelectRow4")
        .Method<&GoalsPanel::ResumeFromMenu>("ResumeFromMenu");
    image.Class<RemarkBox, OxlenEngine::MonoBehaviour>("", "RemarkBox")
        .Field<&RemarkBox::remarks>("remarks")
        .Field<&RemarkBox::remarkText>("remarkText")
        .Method<&RemarkBox::FillRemarks>("FillRemarks")
        .Method<&RemarkBox::FillRemarks>("Awake")
        .Method<&RemarkBox::ShowRemark>("ShowRemark")
        .Method<&RemarkBox::ShowRemark>("Start")
        .Method<&RemarkBox::ClearText>("ClearText");
}
} // namespace Morrowcart
