/*
 * Keeps the counts that decide a field and reports the outcome to the field controller. There are
 * two separate ways to win: collectCount reaching collectGoal, or remainingTargets running down
 * through ReceiveItem and Deliver. Things picked up wait in carriedCount and reduce
 * remainingTargets only when delivered. CountCollected also moves the practice script along, whose
 * step lives in GameStateStore and so is shared beyond any one actor.
 */
#include "game/field/DirectionalActor.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ActorTexts.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/LivesHud.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

#include <cmath>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Pi divided by 180.
constexpr float kActorRadiansPerDegree = 0.017453292f;
constexpr int32_t kFailedFieldAchievement = 15;

// The practice steps a collection advances: from, to, and the count it needs (0: any).
struct PracticeAdvance
{
    int32_t from;
    int32_t to;
    int32_t count;
};
// Step 2 moves to 3 on any collection, 4 to 5 when the count is exactly 3, and 7 to 8 when it is
// exactly 9. Each from value appears once, so at most one row fits a step.
constexpr PracticeAdvance kPracticeAdvances[] = {{2, 3, 0}, {4, 5, 3}, {7, 8, 9}};
constexpr int32_t kPracticeEndStep = 8;
} // namespace

void DirectionalActor::CountCollected()
{
    collectCount += 1;
    // The count rises by one, so equality holds on a single collection and later ones do not end
    // the field again. The zero test keeps a field without a goal from ending this way.
    if (collectCount == collectGoal && collectGoal != 0)
        FieldController::EndField(true);
    for (const PracticeAdvance& advance : kPracticeAdvances)
    {
        if (GameStateStore::ScriptedStep != advance.from)
            continue;
        // The row for this step was found but its count is not met; no other row can match, so the
        // search ends.
        if (advance.count != 0 && collectCount != advance.count)
            return;
        GameStateStore::ScriptedStep = advance.to;
        if (advance.to == kPracticeEndStep)
        {
            // The state, notes and records are saved before the scene load is requested, with the
            // new step already stored.
            GameStateStore::Save(true, true);
            GameStateStore::SaveNotes(true);
            GameStateStore::SaveRecordList(true);
            SceneController::LoadLevelSimple(NewString(ActorTexts::kPracticeEndScene));
        }
        return;
    }
}

void DirectionalActor::ReceiveItem(FieldTarget* item)
{
    Required(item);
    LogLine(ActorTexts::kItemReceived);
    LogLine(std::to_string(item->kind));
    FieldController::AddToTally(item->kind, item->amount);
    // The value before the decrement is kept so that only the step from 1 to 0 wins; a field that
    // began with no targets goes to -1 and does not end here.
    const int32_t before = remainingTargets;
    remainingTargets -= 1;
    // The goal line counts every item taken: one walked onto counts as much as one carried home.
    if (FieldController* field = FieldController::get_Instance();
        field != nullptr && api::Object::op_Implicit(field->livesHud))
        FieldController::RefreshCarryDisplay(carriedCount);
    if (before == 1)
        FieldController::EndField(true);
}

// Leaves remainingTargets alone and does not apply the limit of CanCarry itself.
void DirectionalActor::PickUp()
{
    carriedCount += 1;
    FieldController::RefreshCarryDisplay(carriedCount);
}

void DirectionalActor::Deliver()
{
    if (carriedCount > 0)
    {
        // With 3 targets left and 2 carried, 1 remains and the field goes on; a later delivery of
        // 1 wins it.
        remainingTargets -= carriedCount;
        carriedCount = 0;
    }
    FieldController::RefreshCarryDisplay(carriedCount);
    if (remainingTargets == 0)
        FieldController::EndField(true);
}

void DirectionalActor::Release()
{
    // A successful capture returns early, so the actor's frozen state is left as it is.
    if (Required(FieldController::get_Instance())->TryCapture(this))
        return;
    SetFrozen(false);
}

void DirectionalActor::FailField(bool award)
{
    // The field ends whether or not an award is due; only the achievement depends on the flag and
    // on the lifecycle object being present.
    FieldController::EndField(false);
    if (!award)
        return;
    if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
        lifecycle->AdvanceAchievement(kFailedFieldAchievement);
}

api::Vector2 DirectionalActor::Rotate2D(float x, float y, float degrees)
{
    const float angle = degrees * kActorRadiansPerDegree;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    // Positive degrees turn anticlockwise with y up: (1, 0) by 90 gives about (0, 1).
    return {x * cosine - y * sine, y * cosine + x * sine};
}

void RegisterDirectionalActor(script_runtime::ImageBuilder& image)
{
    image.Class<DirectionalActor, FieldBody>("", "DirectionalActor")
        .Constructor<&DirectionalActor::Construct>()
        .Field<&DirectionalActor::mode>("mode")
        .Field<&DirectionalActor::remainingTargets>("remainingTargets")
        .Field<&DirectionalActor::collectGoal>("collectGoal")
        .Field<&DirectionalActor::collectCount>("collectCount")
        .Field<&DirectionalActor::invertDrag>("invertDrag")
        .Field<&DirectionalActor::rawAim>("rawAim")
        .Field<&DirectionalActor::armoured>("armoured")
        .Field<&DirectionalActor::aimShown>("aimShown")
        .Field<&DirectionalActor::carriedCount>("carriedCount")
        .Field<&DirectionalActor::captured>("captured")
        .Field<&DirectionalActor::frozen>("frozen")
        .VirtualMethod<&DirectionalActor::SetFrozen>("SetFrozen")
        .VirtualMethod<&DirectionalActor::CountCollected>("CountCollected")
        .Method<&DirectionalActor::ReceiveItem>("ReceiveItem")
        .Method<&DirectionalActor::PickUp>("PickUp")
        .Method<&DirectionalActor::CanCarry>("CanCarry")
        .Method<&DirectionalActor::Deliver>("Deliver")
        .Method<&DirectionalActor::Release>("Release")
        .Method<&DirectionalActor::FailField>("FailField")
        .Method<&DirectionalActor::Rotate2D>("Rotate2D");
}
} // namespace Morrowcart
