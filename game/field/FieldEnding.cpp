// The field's frame loop and its one way out: the end of a field in success or failure.
#include "game/field/AimingActor.h"
#include "game/field/DirectionalActor.h"
#include "game/field/EightWayActor.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldTexts.h"
#include "game/field/KindSets.h"
#include "game/field/LivesHud.h"
#include "game/field/SlideInMover.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/StateTextTable.h"
#include "game/input/MenuNavigator.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/cameras/Camera.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace Morrowcart
{
namespace
{
constexpr int32_t kEndingCameraKind = 19;
// The camera's clear flags of a solid colour.
constexpr int32_t kSolidColourClear = 2;
constexpr int32_t kLivesKind = 1;
constexpr int32_t kEndingMemberCount = 5;
// The unlock step of event C, the listed entry and the unlock step of event D.
constexpr int32_t kEventCUnlock = 5;
constexpr int32_t kEventDEntry = 9;
constexpr int32_t kEventDUnlock = 3;
// Four first events seen advance this achievement.
constexpr int32_t kFirstsNeeded = 4;
constexpr int32_t kFirstsAchievement = 9;

// True while an end runs: an end reached from inside it (an item credited in the hand-over that completes
// the goal) returns at once, so that the outcome is applied once.
bool g_FieldEndRunning = false;

void EndingHide(OxlenEngine::Component* set)
{
    Required(set)->get_gameObject()->SetActive(false);
}

MemberRecord* EndingMember(int32_t index)
{
    return Required((*Required(GameStateStore::Members))[index]);
}

void EndingHitLeader(int32_t change)
{
    EndingMember(0)->ChangeHealth(change);
    GameStateStore::Save(true, true);
}

// A kind-18 success: a new member named after the store's name text joins as the selected member and the
// run goes on to its event.
void EndingJoinNewMember()
{
    ScriptingString*& name = GameStateStore::SavedMemberName;
    if (name == nullptr || name->length == 0)
        name = NewString(FieldTexts::kNewMemberDefaultName);
    MemberRecord* member = NewMemberRecord();
    member->Name =
        NewString(script_runtime::StringToUtf8(name) + std::string(FieldTexts::kNewMemberNameSuffix));
    SceneController::set_SelectedMember(member);
    GameStateStore::EndRun(ValueRecord::MakeKind2(), 1);
}

// The kind's outcome and its result panel; the sets of a kind are hidden first, on success and failure alike.
void EndingApplyOutcome(FieldController& field, bool success)
{
    FieldHud& hud = *Required(field.hud);
    switch (field.areaKind)
    {
    case 0:
    case 4:
    case 6:
    case 17:
        if (success)
            hud.ShowHaul(field.tallies);
        else
        {
            EndingHitLeader(field.healthChange);
            hud.ShowHaulFailed(field.tallies);
        }
        break;
    case 1:
        if (success)
            hud.ShowRouteWin();
        break;
    case 5:
        EndingHide(field.kind5Set);
        if (success)
            hud.ShowKind5Won();
        else
        {
            for (int32_t index = 0; index < static_cast<int32_t>(Required(GameStateStore::Members)->length);
                 ++index)
                EndingMember(index)->ChangeHealth(field.healthChange);
            GameStateStore::Save(true, true);
            hud.ShowKind5Lost();
        }
        break;
    case 7:
    case 15:
        if (success)
            field.areaKind == 7 ? hud.ShowKind7Won() : hud.ShowKind15Won();
        else
        {
            EndingHitLeader(field.healthChange);
            hud.ShowLostB();
        }
        break;
    case 8:
        EndingHide(field.kind8Set);
        if (success)
            hud.ShowWonA();
        else
        {
            // The change is a loss (negative): the condition falls with the leader's health.
            EndingMember(0)->ChangeHealth(field.healthChange);
            GameStateStore::set_Condition(GameStateStore::get_Condition() + field.healthChange);
            GameStateStore::Save(true, true);
            hud.ShowKind8Lost();
        }
        break;
    case 9:
        EndingHide(field.kind9Set);
        if (success)
            hud.ShowWonA();
        else
        {
            EndingHitLeader(field.healthChange);
            hud.ShowKind9Lost();
        }
        break;
    case 11:
        EndingHide(field.kind11Set);
        if (success)
            hud.ShowKind11Won();
        else
        {
            EndingHitLeader(field.healthChange);
            hud.ShowKind11Lost();
        }
        break;
    case 12:
    case 16:
        if (field.areaKind == 12)
            EndingHide(field.kind12Set);
        else
            EndingHide(field.kind16Set);
        if (success)
            hud.ShowSetWon();
        else
            hud.ShowLosses();
        break;
    case 13:
        EndingHide(field.kind13Set);
        RecordFactory::PendingAmount = static_cast<int32_t>(static_cast<float>(field.score) / 5.0f);
        hud.ShowKind13Done();
        break;
    case 18:
        if (success)
            EndingJoinNewMember();
        else
        {
            EndingMember(0)->ChangeHealth(field.healthChange);
            hud.ShowLosses();
        }
        break;
    case 19:
        if (success)
            hud.ShowKind19Won();
        else
            GameStateStore::EndRun(ValueRecord::MakeKind20(), 1);
        break;
    case 20:
        if (success)
            hud.ShowKind20Won();
        else
        {
            hud.ShowKind20Lost();
            EndingHitLeader(field.healthChange);
        }
        break;
    default:
        LogErrorLine(std::string(FieldTexts::kUnknownKindError) + FieldTexts::AreaKindName(field.areaKind));
        break;
    }
}

// A lost life takes the helper out: beaten unless it is down already, then hidden with its collider off
// and ready to be sent again.
void EndingPutHelperAway(const FieldController& field)
{
    EightWayActor* helper = field.HelperOut();
    if (helper == nullptr)
        return;
    if (!helper->down)
        helper->Defeat();
    helper->down = false;
    field.helperObject->SetActive(false);
    Required(helper->GetComponent<OxlenEngine::BoxCollider>())->set_enabled(false);
}

// The item the helper still carries is credited to player one's aiming actor.
void EndingHandOverHelperItem(const FieldController& field)
{
    EightWayActor* helper = field.HelperOut();
    if (helper == nullptr || helper->down || !OxlenEngine::Object::op_Implicit(helper->targetItem))
        return;
    Required(Required(field.playerObjectA)->GetComponent<AimingActor>())->ReceiveItem(helper->targetItem);
}

// A lost life of the lives field: one member marked lost, the run sent to its event once when the last life
// but one is reached, and the player back at the respawn marker. False when no life is left and the field
// ends.
bool EndingLoseLife(FieldController& field)
{
    LivesHud& hud = *Required(field.livesHud);
    hud.lives -= 1;
    hud.lifeLost = true;
    if (SoundPlayer* sounds = SoundPlayer::instance)
        sounds->PlayOneShot(field.lifeLostClip);
    if (hud.lives < 1)
    {
        for (int32_t index = 1; index < kEndingMemberCount; ++index)
            EndingMember(index)->Kill();
        GameStateStore::EndRun(ValueRecord::MakeKind20(), 1);
        return false;
    }
    SceneController::LifeLossCount += 1;
    LogLine(std::string(FieldTexts::kLifeLossLog) + std::to_string(SceneController::LifeLossCount));
    MemberRecord* marked = nullptr;
    for (int32_t index = kEndingMemberCount - 1; index >= 1 && marked == nullptr; --index)
    {
        MemberRecord* member = EndingMember(index);
        if (member->Status != MemberRecord::kWell && member->Status != MemberRecord::kUnderCondition)
            continue;
        member->Status = MemberRecord::kDown;
        GameStateStore::Save(true, true);
        marked = member;
    }
    DirectionalActor& player = *Required(field.player);
    if (marked != nullptr && hud.lives == 1 && !SceneController::FieldLossFlag)
    {
        SceneController::ResumeCount = player.remainingTargets;
        SceneController::FieldLossFlag = true;
        SceneController::set_SelectedMember(marked);
        GameStateStore::EndRun(ValueRecord::MakeKind2(), 1);
    }
    FieldController::ResetScroll();
    OxlenEngine::Transform* placed = player.get_transform();
    const OxlenEngine::Vector3 hitAt = placed->get_position();
    placed->set_position(Required(hud.respawnMarker)->get_transform()->get_position());
    player.target = placed->get_localPosition();
    field.SpawnDropsAt(player.carriedCount, hitAt);
    player.carriedCount = 0;
    FieldController::RefreshCarryDisplay(0);
    hud.Refresh();
    EndingPutHelperAway(field);
    return true;
}

// A success: the first of the field's events not yet seen by the store is marked; events C and D unlock.
void EndingMarkFirstEvent(const FieldController& field)
{
    const std::pair<bool, bool*> pairs[] = {{field.eventAHappened, &GameStateStore::FieldEventSeen2},
                                            {field.eventBHappened, &GameStateStore::FieldEventSeen1},
                                            {field.kind5EventHappened, &GameStateStore::FieldEventSeen0},
                                            {field.eventCHappened, &GameStateStore::FieldEventSeen3},
                                            {field.eventDHappened, &GameStateStore::FieldEventSeen4},
                                            {field.specialFound, &GameStateStore::FieldEventSeen5}};
    for (const auto& [happened, seen] : pairs)
        if (happened && !*seen)
        {
            *seen = true;
            FieldController::CheckFirstsAchievement();
            break;
        }
    if (field.eventCHappened)
        StateTextTable::UnlockAvatar(kEventCUnlock);
    if (field.eventDHappened)
    {
        GameStateStore::FindListedEntryAt(kEventDEntry);
        StateTextTable::UnlockAvatar(kEventDUnlock);
    }
}
} // namespace

void FieldController::Update()
{
    ScrollView();
    FillBars();
    ShowCondition();
    HandleActionButton();
    TickDrops();
    TickSpawns();
    TickEvents();
    BlinkBanner();
    CheckTimeUp();
    if (DebugEndKeyPressed())
        EndField(true);
}

void FieldController::CheckTimeUp()
{
    if (IsTimeUp())
        EndField(true);
}

void FieldController::EndField(bool success)
{
    if (g_FieldEndRunning)
        return;
    g_FieldEndRunning = true;
    struct EndGuard
    {
        ~EndGuard() { g_FieldEndRunning = false; }
    } guard;
    FieldController& field = *Required(Instance);
    if (field.areaKind == kEndingCameraKind)
        Required(Required(SceneController::get_MainObject())->GetComponent<OxlenEngine::Camera>())
            ->set_clearFlags(static_cast<OxlenEngine::CameraClearFlags>(kSolidColourClear));
    if (field.areaKind == kLivesKind && !success && EndingLoseLife(field))
        return;
    EndingHandOverHelperItem(field);
    if (SoundPlayer* sounds = SoundPlayer::instance)
        sounds->StopMusic();
    GameStateStore::StoreTextC = NewString("");
    Required(field.hud)->get_gameObject()->SetActive(true);
    if (GameStateStore::ScriptedRun)
    {
        if (!success)
        {
            EndingHide(field.kind9Set);
            field.hud->ShowPracticeFailed();
        }
    }
    else
    {
        if (success)
            EndingMarkFirstEvent(field);
        EndingApplyOutcome(field, success);
    }
    field.get_gameObject()->SetActive(false);
    // Keys and pads reach the result screen's panel and its way on.
    MenuNavigator::FocusPanel(field.hud->get_gameObject());
}

void FieldController::CheckFirstsAchievement()
{
    const bool seen[] = {GameStateStore::FieldEventSeen0, GameStateStore::FieldEventSeen1,
                         GameStateStore::FieldEventSeen2, GameStateStore::FieldEventSeen3,
                         GameStateStore::FieldEventSeen4, GameStateStore::FieldEventSeen5};
    if (std::count(std::begin(seen), std::end(seen), true) < kFirstsNeeded)
        return;
    if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
        lifecycle->AdvanceAchievement(kFirstsAchievement);
}
} // namespace Morrowcart
