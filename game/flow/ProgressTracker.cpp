/*
 * Runs the goals from a reported count to the banner. Advance and SetCount pass through
 * UpdateEntries, which changes the matching entries and hands each to CheckEntry; a reached goal
 * is marked done, announced through NotifyCompleted and replaced with the next one from
 * PickNextGoal. The banner side shares showing and pending: one id is on screen, the others wait
 * until ShowNextQueued is called. Awake has to run before anything that reads entries, and the
 * goals array has to be set in the scene.
 */
#include "game/flow/ProgressTracker.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/GoalBanner.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTexts.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/AvatarList.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Also the number of counts in a saved text. On loading, surplus counts are dropped, and slots
// beyond the saved counts keep the count they have.
constexpr int32_t kEntryCount = 5;
// Opened when no open goal is left for a slot.
constexpr int32_t kAllGoalsStage = 4;

ProgressEntry* NewEntry()
{
    // Construct sets no field, so the empty state (no goal, id 0, count 0) rests on what New hands
    // out.
    ProgressEntry* entry = script_runtime::New<ProgressEntry>();
    entry->Construct();
    return entry;
}
} // namespace

void ProgressTracker::InitializeStatics()
{
    // Run at the end of registration, so PendingMessage is already a string object when
    // LoadProgress reads its text.
    instance = nullptr;
    PendingMessage = NewString("");
}

ProgressTracker* ProgressTracker::get_Instance()
{
    // The engine's own conversion decides whether the instance still counts as present, not a
    // plain null comparison.
    if (!api::Object::op_Implicit(instance))
    {
        LogLine(ProgressTexts::kNoTracker);
        return nullptr;
    }
    return instance;
}

void ProgressTracker::Awake()
{
    instance = this;
    entries = script_runtime::New<ScriptingList<ProgressEntry*>>();
    for (int32_t i = 0; i < kEntryCount; ++i)
        entries->Add(NewEntry());
}

void ProgressTracker::OnEnable()
{
    instance = this;
}

// Shared body of Advance and SetCount, which differ only in the change they pass in.
template <typename Change> void ProgressTracker::UpdateEntries(int32_t id, bool save, Change change)
{
    if (!GameStateStore::RunMode)
        return;
    ScriptingList<ProgressEntry*>& active = *Required(entries);
    bool matched = false;
    for (int32_t i = 0; i < active.GetCount(); ++i)
    {
        ProgressEntry* entry = active[i];
        if (entry->id != id)
            continue;
        // The change comes before the check, because CheckEntry compares the new count and may
        // take the entry out of the list.
        change(*entry);
        matched = true;
        CheckEntry(entry);
    }
    // One save after the walk covers every match, including goals completed on the way; an id that
    // matches nothing writes nothing.
    if (matched && save)
        SaveProgress(true);
}

void ProgressTracker::Advance(int32_t id, int32_t amount, bool save)
{
    UpdateEntries(id, save, [amount](ProgressEntry& entry) { entry.count += amount; });
}

void ProgressTracker::SetCount(int32_t id, int32_t value, bool save)
{
    UpdateEntries(id, save, [value](ProgressEntry& entry) { entry.count = value; });
}

void ProgressTracker::ResetCount(int32_t id)
{
    if (!GameStateStore::RunMode)
        return;
    ScriptingList<ProgressEntry*>& active = *Required(entries);
    for (int32_t i = 0; i < active.GetCount(); ++i)
        if (active[i]->id == id)
            active[i]->count = 0;
}

int32_t ProgressTracker::GetTarget(int32_t id)
{
    if (GameStateStore::RunMode)
    {
        ScriptingList<ProgressEntry*>& active = *Required(entries);
        // Entries without a goal are passed over, so id 0 ends at the error line too.
        for (int32_t i = 0; i < active.GetCount(); ++i)
            if (active[i]->id == id && active[i]->goal != nullptr)
                return static_cast<int32_t>(active[i]->goal->target);
    }
    LogErrorLine(ProgressTexts::kNoActiveGoal);
    return 0;
}

void ProgressTracker::CheckEntry(ProgressEntry* entry)
{
    // An entry without a goal has nothing to reach.
    if (entry->goal == nullptr || static_cast<float>(entry->count) < entry->goal->target)
        return;
    // Has to be set before PickNextGoal: the entry leaves the list below, and a goal neither done
    // nor active would be picked again. With target 10, a count of 9 returned above and 10 gets
    // here.
    entry->goal->done = true;
    NotifyCompleted(entry->id);
    entries->Remove(entry);
    ProgressEntry* next = NewEntry();
    // Adding at the end keeps the entries in definition order, which the save relies on, since it
    // stores counts by position without ids. With goals 1 to 5 active and 2 reached, the slots
    // become 1, 3, 4, 5, 6.
    entries->Add(next);
    if (ProgressGoal* goal = PickNextGoal())
    {
        next->goal = goal;
        next->id = goal->id;
    }
    else
        StateTextTable::UnlockAvatar(kAllGoalsStage);
}

ProgressGoal* ProgressTracker::PickNextGoal()
{
    ScriptingArrayOf<ProgressGoal*>& definitions = *Required(goals);
    ScriptingList<ProgressEntry*>& active = *Required(entries);
    for (uint64_t g = 0; g < definitions.length; ++g)
    {
        ProgressGoal* goal = definitions[g];
        if (goal == nullptr || goal->done)
            continue;
        bool isActive = false;
        // Compares definitions, not ids. The empty entry CheckEntry has just added holds no goal
        // and so blocks none.
        for (int32_t i = 0; i < active.GetCount() && !isActive; ++i)
            isActive = active[i]->goal == goal;
        if (!isActive)
            return goal;
    }
    return nullptr;
}

void ProgressTracker::NotifyCompleted(int32_t id)
{
    // The avatar list takes turns with the tracker on screen.
    if (showing == 0 && IsAvatarListIdle())
    {
        showing = id;
        ShowPopup(id);
        return;
    }
    if (id == showing)
        return;
    if (pending == nullptr)
        pending = script_runtime::New<ScriptingList<int32_t>>();
    pending->Add(id);
}

void ProgressTracker::ShowPopup(int32_t id)
{
    auto* banner = api::CastTo<api::GameObject>(api::Object::Instantiate(bannerPrefab));
    // Looked up among the definitions, not the entries: by now the goal's entry has left or is
    // about to leave the active list.
    ProgressGoal* goal = Required(FindGoal(id));
    Required(Required(banner)->GetComponent<GoalBanner>())->Show(goal->text);
}

// Moves the queue on by one. With showing 3 and pending 5, 7 it leaves showing 5 and pending 7;
// two more calls bring showing back to 0.
void ProgressTracker::ShowNextQueued()
{
    if (pending == nullptr || pending->GetCount() == 0)
    {
        showing = 0;
        return;
    }
    const int32_t id = (*pending)[0];
    pending->RemoveAt(0);
    showing = id;
    ShowPopup(id);
}

bool ProgressTracker::IsIdle()
{
    return showing == 0 && (pending == nullptr || pending->GetCount() == 0);
}

bool ProgressTracker::AllGoalsDone()
{
    // An empty goals array counts as all done, as 0 >= 0.
    return static_cast<uint64_t>(CountDone()) >= Required(goals)->length;
}

int32_t ProgressTracker::CountDone()
{
    ScriptingArrayOf<ProgressGoal*>& definitions = *Required(goals);
    int32_t done = 0;
    for (uint64_t g = 0; g < definitions.length; ++g)
        done += definitions[g] != nullptr && definitions[g]->done ? 1 : 0;
    return done;
}

ProgressGoal* ProgressTracker::FindGoal(int32_t id)
{
    ScriptingArrayOf<ProgressGoal*>& definitions = *Required(goals);
    for (uint64_t g = 0; g < definitions.length; ++g)
        if (definitions[g] != nullptr && definitions[g]->id == id)
            return definitions[g];
    return nullptr;
}

void RegisterProgressTracker(script_runtime::ImageBuilder& image)
{
    // SaveEntries and LoadEntries are bound to the same members as SaveProgress and LoadProgress,
    // so a change to either member reaches both script names.
    image.Class<ProgressTracker, api::MonoBehaviour>("", "ProgressTracker")
        .Field<&ProgressTracker::bannerPrefab>("bannerPrefab")
        .Field<&ProgressTracker::goals>("goals")
        .Field<&ProgressTracker::entries>("entries")
        .Field<&ProgressTracker::showing>("showing")
        .Field<&ProgressTracker::pending>("pending")
        .StaticField("instance", &ProgressTracker::instance)
        .StaticField("PendingMessage", &ProgressTracker::PendingMessage)
        .Method<&ProgressTracker::get_Instance>("get_Instance")
        .Method<&ProgressTracker::Awake>("Awake")
        .Method<&ProgressTracker::OnEnable>("OnEnable")
        .Method<&ProgressTracker::Advance>("Advance")
        .Method<&ProgressTracker::AdvanceByOne>("AdvanceByOne")
        .Method<&ProgressTracker::SetCount>("SetCount")
        .Method<&ProgressTracker::ResetCount>("ResetCount")
        .Method<&ProgressTracker::GetTarget>("GetTarget")
        .Method<&ProgressTracker::CheckEntry>("CheckEntry")
        .Method<&ProgressTracker::PickNextGoal>("PickNextGoal")
        .Method<&ProgressTracker::NotifyCompleted>("NotifyCompleted")
        .Method<&ProgressTracker::ShowPopup>("ShowPopup")
        .Method<&ProgressTracker::ShowNextQueued>("ShowNextQueued")
        .Method<&ProgressTracker::IsIdle>("IsIdle")
        .Method<&ProgressTracker::IsIdle>("IsEntryDone")
        .Method<&ProgressTracker::AllGoalsDone>("AllGoalsDone")
        .Method<&ProgressTracker::CountDone>("CountDone")
        .Method<&ProgressTracker::FindGoal>("FindGoal")
        .Method<&ProgressTracker::SaveProgress>("SaveProgress")
        .Method<&ProgressTracker::SaveProgress>("SaveEntries")
        .Method<&ProgressTracker::LoadProgress>("LoadProgress")
        .Method<&ProgressTracker::LoadProgress>("LoadEntries");
    ProgressTracker::InitializeStatics();
}
} // namespace Morrowcart
