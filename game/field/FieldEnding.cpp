// The field's frame loop and its one way out: the end of a field in success or failure.
#include "game/field/FieldController.h"
#include "game/field/FieldTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/cameras/Camera.h"

#include <string>

namespace Morrowcart
{
namespace
{
constexpr int32_t kEndingCameraKind = 19;
// The camera's clear flags of a solid colour.
constexpr int32_t kSolidColourClear = 2;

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

// The store's first-event flag paired with each of the field's event flags, in the order they are examined.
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
            return;
        }
}

void EndingApplyOutcome(FieldController& field, bool success)
{
    switch (field.areaKind)
    {
    case 0:
    case 4:
    case 6:
    case 17:
    case 7:
    case 9:
    case 11:
    case 15:
        if (field.areaKind == 9)
            EndingHide(field.kind9Set);
        else if (field.areaKind == 11)
            EndingHide(field.kind11Set);
        if (!success)
            EndingHitLeader(field.healthChange);
        break;
    case 1:
        break;
    case 5:
        EndingHide(field.kind5Set);
        if (!success)
        {
            for (int32_t index = 0; index < static_cast<int32_t>(Required(GameStateStore::Members)->length);
                 ++index)
                EndingMember(index)->ChangeHealth(field.healthChange);
            GameStateStore::Save(true, true);
        }
        break;
    case 8:
        EndingHide(field.kind8Set);
        if (!success)
        {
            EndingMember(0)->ChangeHealth(field.healthChange);
            GameStateStore::set_Condition(GameStateStore::get_Condition() - field.healthChange);
            GameStateStore::Save(true, true);
        }
        break;
    case 12:
        EndingHide(field.kind12Set);
        break;
    case 16:
        EndingHide(field.kind16Set);
        break;
    case 13:
        EndingHide(field.kind13Set);
        RecordFactory::PendingAmount = static_cast<int32_t>(static_cast<float>(field.score) / 5.0f);
        break;
    case 18:
        if (!success)
            EndingMember(0)->ChangeHealth(field.healthChange);
        break;
    case 19:
        if (!success)
            GameStateStore::EndRun(ValueRecord::MakeKind20(), 1);
        break;
    case 20:
        if (!success)
            EndingHitLeader(field.healthChange);
        break;
    default:
        LogErrorLine(std::string(FieldTexts::kUnknownKindError) + FieldTexts::AreaKindName(field.areaKind));
        break;
    }
}
} // namespace

void FieldController::Update()
{
    TickSpawns();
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
    if (SoundPlayer* sounds = SoundPlayer::instance)
        sounds->StopMusic();
    Required(field.hud)->get_gameObject()->SetActive(true);
    if (GameStateStore::ScriptedRun)
    {
        if (!success)
            EndingHide(field.kind9Set);
    }
    else
    {
        if (success)
            EndingMarkFirstEvent(field);
        EndingApplyOutcome(field, success);
    }
    field.get_gameObject()->SetActive(false);
}
} // namespace Morrowcart
