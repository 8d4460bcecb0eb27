#include "game/flow/LevelWithoutRun.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/RunEventGenerator.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/EventPopup.h"
#include "game/screens/TravelScreen.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
float Clock()
{
    return SceneController::get_GameTime();
}

bool TravelKeyHeld()
{
    return Store::PickHasKey(1, RunTexts::kTravelKey);
}

// The condition's distance rule: condition 4 keeps it, 5, 2, 1 and 3 keep it with their pick's key; any
// other case halves it.
bool KeepsDistance(int32_t condition)
{
    switch (condition)
    {
    case 4:
        return true;
    case 5:
        return Store::PickHasKey(0, RunTexts::kKeepsDistanceCondition5);
    case 2:
        return Store::PickHasKey(2, RunTexts::kKeepsDistanceCondition2);
    case 1:
        return Store::PickHasKey(2, RunTexts::kKeepsDistanceCondition1);
    case 3:
        return Store::PickHasKey(2, RunTexts::kKeepsDistanceCondition3);
    default:
        return false;
    }
}

ScriptingString* Pop(RunController::TextStack* stack)
{
    ScriptingString* text = (*stack)[stack->GetCount() - 1];
    stack->RemoveAt(stack->GetCount() - 1);
    return text;
}

bool IsFirstEntry(RunController* controller, RouteEntry* entry)
{
    return Required(entry) == (*Required(controller->routeEntries))[0];
}

bool NamedAsFirstEntry(RunController* controller, RouteEntry* entry)
{
    return Utf8(Required(entry)->name) == Utf8((*Required(controller->routeEntries))[0]->name);
}

// A party staying at a stop spends no road turns there: only the stop's own hours (its wait, its activity)
// pass, and the departure starts the turns again. A scripted run still turns, and so does a normal run at its
// start entry, whose first turn leaves it.
bool StandsAtAStop(RunController* controller)
{
    return !Store::ScriptedRun && (Store::RunMode || !IsFirstEntry(controller, controller->GetActiveEntry()));
}

bool StaysAtAStop(RunController* controller)
{
    return Store::TurnState == Store::kStayingPhase && StandsAtAStop(controller);
}

// A run scene loaded again while the party's arrival shows (back from an interlude or an encounter taken on
// the arriving turn) starts that arrival again; the party has reached the stop, and its arrival's end makes
// it stay there, so no turn starts meanwhile.
bool AwaitsItsArrival(RunController* controller)
{
    return Store::TurnState == Store::kArrivedPhase && controller->HasArrived() && StandsAtAStop(controller);
}

bool RouteHasEntry(RunController* controller, int32_t id)
{
    ScriptingList<RouteEntry*>* entries = Required(controller->routeEntries);
    for (int32_t i = 0; i < entries->GetCount(); ++i)
        if ((*entries)[i] != nullptr && (*entries)[i]->id == id)
            return true;
    return false;
}

// Whether the route holds every entry the saved normal run names (the entries reached and the current one);
// a save made on another route names entries this one lacks. A route without entries has none to place the
// run on.
bool RouteHoldsRunsEntries(RunController* controller)
{
    if (Required(controller->routeEntries)->GetCount() == 0)
        return true;
    if (Store::EntryHistory != nullptr)
        for (int32_t i = 0; i < Store::EntryHistory->GetCount(); ++i)
            if (!RouteHasEntry(controller, (*Store::EntryHistory)[i]))
                return false;
    return RouteHasEntry(controller, Store::EntryIndex);
}
} // namespace

void RunController::QueueDepartureNotice()
{
    QueueNotice(NewString(std::to_string(GetDistanceToNext()) + std::string(RunTexts::kDistanceTo) +
                          Utf8(GetDestinationTitle())));
}

void RunController::StartArrivalRoutine()
{
    ArrivalPresenter* presenter = Required(arrivalPresenter);
    // Only an arrived party's routine moves the phase on; a staying party's leaves it.
    arrivalStarted = Store::TurnState == Store::kArrivedPhase;
    if (Store::RunMode)
    {
        StartCoroutine_Auto(api::EnumeratorOf(presenter->MakeEndlessArrivalRoutine()));
        return;
    }
    RouteEntry* active = Required(GetActiveEntry());
    StartCoroutine_Auto(api::EnumeratorOf(presenter->MakeArrivalRoutine(active->name, active->id)));
}

void RunController::Start()
{
    // Without a run the controller stays unregistered: the scene controller steps no turn of it.
    if (LeaveLevelWithoutRun(this))
        return;
    instance = this;
    // No popup of this controller is open yet: a run left with one open (the pause menu's way to the title)
    // kept the flag, and the run continued from its slot then waited for that popup at every turn.
    popupOpen = false;
    // A normal run whose save names entries this route lacks is placed on the route by its distance, as the
    // older run text without its entries is.
    if (Store::LoadedSlot == Store::StoreIntD || (!Store::RunMode && !RouteHoldsRunsEntries(this)))
        Store::RebuildRouteProgress();
    lastTurnTime = Clock() + turnInterval;
    notices = script_runtime::New<TextStack>();
    messages = script_runtime::New<TextStack>();
    LogLine(std::string(RunTexts::kPhaseLog) + std::to_string(Store::TurnState));
    RouteEntry* current = Store::GetCurrentEntry();
    if (Store::StoreIntB == 0 && (current == nullptr || IsFirstEntry(this, current)))
    {
        LogLine(std::string(RunTexts::kFreshRunLog) + Utf8(current != nullptr ? current->name : nullptr) +
                " " + std::to_string(Store::StoreIntB));
        if (Store::RunMode)
        {
            // A new endless party has taken no offer yet, so its destination is where it stands, whatever
            // target an earlier run of this session left in the store (a new run keeps it): its first turn
            // then takes the first offer instead of walking towards that old target.
            if (Store::EntryHistory == nullptr || Store::EntryHistory->GetCount() == 0)
                Store::ScheduledAt = Store::StoreIntB;
            if (ProgressTracker* tracker = ProgressTracker::get_Instance())
                tracker->AdvanceByOne(27, true);
        }
        Required(startSwitcherA)->ShowPanel(startPanelA);
        Required(startSwitcherB)->ShowPanel(startPanelB);
        return;
    }
    RouteEntry* active = GetActiveEntry();
    if (IsFirstEntry(this, active) && !Store::RunMode)
    {
        state = 0;
        QueueDepartureNotice();
        Store::TurnState = 0;
        Store::Save(true, true);
        return;
    }
    switch (Store::TurnState)
    {
    case 1:
    case 2:
        SceneController::ArrivalFlag = true;
        StartArrivalRoutine();
        break;
    case 3:
        // A run saved as it left a stop for the departure scene: the party stood at that stop, as the
        // departure's own load had it (the flag is not saved).
        SceneController::ArrivalFlag = true;
        state = 4;
        SceneController::LoadLevelSimple(NewString(RunTexts::kDepartureScene));
        break;
    default:
        state = 4;
    }
}

void RunController::Step()
{
    if (!SceneController::RunActive)
        return;
    switch (state)
    {
    case 0:
        StepTurnStart();
        break;
    case 1:
        StepNotices();
        break;
    case 2:
        StepWait();
        break;
    case 3:
        StepMessages();
        break;
    case 4:
        StepTravel();
        break;
    default:
        break;
    }
}

void RunController::StepTurnStart()
{
    // A run continued from its slot while its party stayed at a stop starts here, showing the stop's arrival
    // again: the party still stays, so no turn passes until it departs. One whose arrival still shows waits
    // here for it to end.
    if (AwaitsItsArrival(this))
        return;
    if (StaysAtAStop(this))
    {
        state = 4;
        return;
    }
    dayDistance = Store::TravelAdvance();
    if (SceneController::DetourObject != nullptr)
        SceneController::LoadLevelSimple(NewString(RunTexts::kDetourScene));
    // A party that has arrived at the first entry has no way ahead yet: the route screen on the second start
    // panel chooses and departs (in endless mode its first offer). Without that screen the turn ends here
    // with the null-reference error: the party has no leg to walk. An endless run stands at the first entry
    // by name at every stop, but a stay there spends no turns (the returns above), so this is a fresh run's
    // first turn.
    if (HasArrived() && NamedAsFirstEntry(this, Store::GetCurrentEntry()))
    {
        LogLine(RunTexts::kBackAtStartLog);
        Required(Required(startPanelB)->GetComponent<PlayScreen>())->AutoAdvance();
    }
    if (Store::TurnState == 4)
    {
        QueueDepartureNotice();
        Store::TurnState = 0;
    }
    if (Store::EffectHours >= 1)
    {
        if (--Store::EffectHours == 0)
        {
            Store::SetEffect(0, 0);
            QueueNotice(NewString(RunTexts::kConditionOver));
        }
    }
    else if (Store::EffectKind != 0)
    {
        Store::SetEffect(0, 0);
        QueueNotice(NewString(RunTexts::kConditionOver));
    }
    const int32_t specialAt = Store::RunMode ? Store::StoreIntJ : Store::StoreIntI;
    RunEvent* event = nullptr;
    if (specialAt != 0 && Store::StoreIntB + dayDistance >= specialAt)
        event = RunEventGenerator::MakeSpecialEvent();
    else
        event = Required(RunEventGenerator::get_Instance())->RollEvent();
    currentEvent = event;
    if (event != nullptr && event->body != nullptr)
        LogLine(std::string(RunTexts::kEventLog) + Utf8(event->body->get_Title()));
    if (!KeepsDistance(Store::EffectKind))
        dayDistance /= 2;
    if (dayDistance > 0 && Store::PickHasKey(0, RunTexts::kSpeedKey))
        dayDistance = static_cast<int32_t>(static_cast<float>(dayDistance) * 1.15f);
    if (Store::Supply1 == 0.0f)
        dayDistance = TravelKeyHeld() ? 5 : 0;
    if (dayDistance == 0)
        stoppedThisTurn = true;
    const int32_t toNext = GetDistanceToNext();
    const bool reaches = dayDistance >= toNext && !NamedAsFirstEntry(this, GetActiveEntry());
    if (reaches || (toNext < 0 && GetPathLength() != 0))
    {
        dayDistance = toNext;
        // A party already staying at the entry it arrived at is not announced again at each turn: its stop's
        // panel stays in view until it departs.
        if (!Store::ScriptedRun && Store::TurnState != Store::kStayingPhase)
        {
            SceneController::ArrivalFlag = true;
            Store::TurnState = Store::kArrivedPhase;
            arrivalStarted = false;
            RunEvent* pending = static_cast<RunEvent*>(currentEvent);
            if (pending != nullptr && pending->get_Kind() == 3)
                currentEvent = nullptr;
        }
    }
    if (notices->GetCount() != 0)
        state = 1;
    else
    {
        state = 2;
        nextPopupTime = Clock() + popupDelay;
    }
}

void RunController::StepNotices()
{
    if (popupOpen)
        return;
    if (notices->GetCount() != 0)
    {
        ShowMessagePopup(Pop(notices));
        return;
    }
    nextPopupTime = Clock() + popupDelay;
    state = 2;
}

void RunController::StepWait()
{
    if (Clock() < nextPopupTime && !stoppedThisTurn)
        return;
    auto* event = static_cast<RunEvent*>(currentEvent);
    if ((event != nullptr && event->body != nullptr) || messages->GetCount() != 0)
        state = 3;
    else
    {
        lastTurnTime = Clock();
        state = 4;
    }
    ApplyTurnUpdates();
    stoppedThisTurn = false;
    if (api::Object::op_Implicit(travelView))
        travelView->RefreshStatus();
}

void RunController::StepMessages()
{
    if (popupOpen || SceneController::IsTransitionActive())
        return;
    if (Store::TurnState == 4 && !HasArrived())
    {
        Store::TurnState = 0;
        Store::Save(true, true);
        return;
    }
    if (messages->GetCount() != 0)
    {
        ShowMessagePopup(Pop(messages));
        return;
    }
    if (Store::ScriptedStep == 12)
    {
        Store::ScriptedStep = 13;
        Store::Save(true, true);
        SceneController::LoadLevelSimple(NewString(RunTexts::kTitleScene));
        return;
    }
    auto* event = static_cast<RunEvent*>(currentEvent);
    if (event != nullptr && event->body != nullptr)
    {
        const int32_t kind = event->get_Kind();
        if (kind == 3 || kind == 4)
        {
            ShowChoicePopup(event->text, kind);
            currentEvent = nullptr;
            return;
        }
        if (kind == 6)
        {
            EndRunWithItem(event->body->get_ItemName());
            currentEvent = nullptr;
            return;
        }
    }
    lastTurnTime = Clock();
    state = 4;
}

void RunController::EndRunWithItem(ScriptingString* itemName)
{
    if (itemName == nullptr)
        return;
    if (itemNames == nullptr)
    {
        itemNames = script_runtime::New<ScriptingList<ScriptingString*>>();
        for (std::string_view name : RunTexts::kItemNames)
            itemNames->Add(NewString(name));
    }
    const std::string name = Utf8(itemName);
    int32_t index = -1;
    for (int32_t i = 0; i < itemNames->GetCount() && index < 0; ++i)
        if (Utf8((*itemNames)[i]) == name)
            index = i;
    ValueRecord* record = nullptr;
    switch (index)
    {
    case 0:
        record =
            ValueRecord::MakeKind8(0, 0, 12, 0, NewString(RunTexts::kItemEndTexts[0]), 0, 0.2f, 0, 0, 0, 1);
        break;
    case 1:
        record = ValueRecord::MakeKind10();
        break;
    case 2:
        record =
            ValueRecord::MakeKind5(0, 0, 20, 0, NewString(RunTexts::kItemEndTexts[2]), 40, 0, 0, 5, 35, 1);
        break;
    case 3:
        record =
            ValueRecord::MakeKind16(0, 0, 50, 0, NewString(RunTexts::kItemEndTexts[3]), 40, 0, 0, 5, 35, 1);
        break;
    default:
        return;
    }
    Store::EndRun(record, 0);
}

void RunController::StepTravel()
{
    if (SceneController::IsTransitionActive())
        return;
    if (SceneController::DetourObject != nullptr)
    {
        SceneController::LoadLevelSimple(NewString(RunTexts::kDetourScene));
        return;
    }
    if (Store::TurnState == Store::kArrivedPhase && (Store::RunMode || !IsFirstEntry(this, GetActiveEntry())))
    {
        // The routine moves the phase on a frame after it starts, and that frame's step comes first.
        if (arrivalStarted)
            return;
        exitRequested = false;
        if (!Store::RunMode)
            PlayRouteMusic();
        StartArrivalRoutine();
        return;
    }
    if (exitRequested)
    {
        exitRequested = false;
        lastTurnTime = -1.0f;
        if (api::Object::op_Implicit(travelView))
            travelView->StopTravel();
        return;
    }
    const bool cartStands = Store::Condition == 0 || Store::AnySupplyFlagCleared();
    // The turn that broke the cart picked this state before its updates queued their texts; no turn starts
    // any more to show them, so they show now, once, and the run stands here after them.
    if (cartStands && messages->GetCount() != 0)
    {
        state = 3;
        return;
    }
    const bool canMove = TravelKeyHeld() || Store::Supply1 != 0.0f;
    if (!canMove || cartStands || lastTurnTime == -1.0f || Clock() <= lastTurnTime + turnInterval ||
        StaysAtAStop(this))
        return;
    state = 0;
    if (dayDistance >= 1)
    {
        if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        {
            tracker->Advance(16, dayDistance, true);
            if (Store::TravelLevel == 2)
                tracker->Advance(10, dayDistance, true);
            else if (Store::TravelLevel == 0)
                tracker->Advance(9, dayDistance, true);
            if (Store::ConsumptionLevel == 2)
                tracker->Advance(11, dayDistance, true);
            else if (Store::ConsumptionLevel == 0)
                tracker->Advance(12, dayDistance, true);
            tracker->Advance(14, dayDistance, true);
            tracker->Advance(15, dayDistance, true);
            tracker->Advance(13, dayDistance, true);
        }
    }
    if (Store::RunMode && Store::StoreIntB > 9999)
        Store::FindListedEntry(13, false);
}

void RunController::ApplyTurnUpdates()
{
    auto* event = static_cast<RunEvent*>(currentEvent);
    ScriptingString* eventText = nullptr;
    if (event != nullptr)
    {
        const int32_t kind = event->get_Kind();
        if (kind == 0 || kind == 2 || kind == 5 || kind == 6)
            eventText = Required(RunEventGenerator::get_Instance())->ResolveEvent(event);
    }
    QueueMessages(Store::UpdateMembersForTurn(0));
    QueueMessages(Store::UpdateCondition());
    Store::UpdateStoreIntC();
    if (!stoppedThisTurn)
    {
        Store::AdvanceProgress();
        QueueMessage(Store::UseSupply1());
    }
    QueueMessage(Store::UpdateSupply2());
    QueueMessage(eventText);
    Store::Save(true, true);
}

void RunController::ShowMessagePopup(ScriptingString* text)
{
    popupOpen = true;
    auto* popup = api::AsInstanceOf<api::GameObject>(api::Object::Instantiate(Required(messagePopupPrefab)));
    api::Transform* root = Required(popup)->get_transform();
    root->set_parent(get_transform());
    api::Transform* holder = root->Find(NewString(RunTexts::kPopupTextChild));
    if (holder == nullptr)
        holder = root;
    if (auto* label = holder->GetComponentInChildren<SpriteUI::SpriteText>())
        label->set_Text(text);
}

void RunController::ShowChoicePopup(ScriptingString* text, int32_t kind)
{
    popupOpen = true;
    auto* popup = api::AsInstanceOf<api::GameObject>(api::Object::Instantiate(Required(choicePopupPrefab)));
    Required(popup)->get_transform()->set_parent(get_transform());
    auto* choice = Required(popup->GetComponent<EndingPopup>());
    Required(choice->messageText)->set_Text(text);
    choice->endingKind = kind;
}

void RunController::OnPopupClosed()
{
    PlayRouteMusic();
    popupOpen = false;
}

void RunController::OnChoiceClosed()
{
    popupOpen = false;
    lastTurnTime = Clock();
}

void RunController::Resume()
{
    api::Time::set_timeScale(1.0f);
    SceneController::pauseMenuOpen = false;
}
} // namespace Morrowcart
