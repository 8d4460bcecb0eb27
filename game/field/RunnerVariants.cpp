/*
 * Gives two chase runners their own frame update on top of the shared stepping. The freezing one
 * reacts to contacts and to relayed events, which cut its speed, and its update lets the speed
 * grow back. The watched one compares its own facing index with the linked actor's and either
 * holds still or steps. Its index is written when it turns to its target, after the comparison, so
 * each test uses the facing left by an earlier frame.
 */
#include "game/field/RunnerVariants.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/DirectionalActor.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldController.h"
#include "game/field/RunnerTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kRunnerObstacleLayer = 14;
// A body that moved more than this share of the frame time (squared step) is walking.
constexpr float kRunnerWalkingStep = 0.4f;
constexpr int32_t kFacingCount = 8;
} // namespace

void FreezingRunner::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    LogLine(std::string(RunnerTexts::kFreezeContactLog) + Utf8(otherObject->get_name()));
    // Tested before the layer, so an aiming actor on the obstacle layer is frozen and not steered
    // round.
    if (auto* actor = otherObject->GetComponent<AimingActor>(); api::Object::op_Implicit(actor))
        actor->SetFrozen(true);
    else if (otherObject->get_layer() == kRunnerObstacleLayer)
    {
        LogLine(RunnerTexts::kFreezeObstacleLog);
        SetObstacle(otherObject->GetComponent<api::SphereCollider>());
    }
}

void FreezingRunner::ReceiveRelayed(ScriptingObject*)
{
    SlowDown();
}

void FreezingRunner::Update()
{
    MoveStep();
    AnimateStep();
    target = FieldController::GetChaseTarget();
    // With speed 2, rate 0.5 and a 0.02 s frame the factor is 1.01, giving 2.02; being a factor,
    // it cannot lift a speed of 0.
    if (speed < baseSpeed)
        speed *= recoveryRate * api::Time::get_deltaTime() + 1.0f;
}

bool WatchedRunner::IsNotFacedBy(int32_t otherIndex)
{
    if (otherIndex > 7)
    {
        LogErrorLine(RunnerTexts::kFacingIndexError);
        return true;
    }
    // For index 7 the sums 10, 11 and 12 wrap to 2, 3 and 4, the facings that count as opposite.
    for (int32_t beside = 3; beside <= 5; ++beside)
        if (facing == (otherIndex + beside) % kFacingCount)
            return false;
    return true;
}

void WatchedRunner::Update()
{
    api::Rigidbody* own = Required(body);
    // Velocity the body has picked up is cleared even on frames that end early below, so a held
    // runner does not drift on.
    if (api::Vector3::op_Inequality(own->get_velocity(), api::Vector3::get_zero()))
        own->set_velocity(api::Vector3::get_zero());
    if (HoldDefeated(false) || HoldStunned())
        return;
    const bool faced = !IsNotFacedBy(Required(linkedActor)->facing);
    // Both are needed: a runner that is faced but not visible still steps.
    if (faced && IsVisible())
        AnimateStep(true);
    else
    {
        MoveStep();
        AnimateStep(false);
    }
    // Chosen on held frames too, so the runner has a current target when it is released.
    target = NextTarget();
}

void WatchedRunner::AnimateStep(bool normalSet)
{
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    // stepSq is a squared length: at a 0.02 s frame the limit is 0.008, a step of about 0.09.
    if (stepSq > kRunnerWalkingStep * api::Time::get_deltaTime())
    {
        const api::Vector3 position = GetPosition();
        FaceDirection(api::Vector3{target.x - position.x, target.y - position.y, target.z - position.z},
                      normalSet);
        if (!own->get_IsAnimating())
            own->UnpauseAnim();
    }
    else
        own->PauseAnim();
}

void WatchedRunner::FaceDirection(api::Vector3 direction, bool normalSet)
{
    const DirectionFacing choice = ChooseDirectionFacing(direction.x, direction.y, normalSet);
    facing = choice.index;
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    ScriptingString* name = NewString(FacingRoleName(choice.role));
    if (choice.restartingPlay)
        own->PlayAnimName(name);
    else
        own->DoAnimName(name);
    // The half turn about y mirrors the sprite, so one animation can serve both a left and a right
    // facing.
    get_transform()->set_eulerAngles(api::Vector3{0.0f, choice.mirrored ? 180.0f : 0.0f, 0.0f});
}

void RegisterRunnerVariants(script_runtime::ImageBuilder& image)
{
    image.Class<FreezingRunner, ChaseRunner>("", "FreezingRunner")
        .Constructor<&FreezingRunner::Construct>()
        .Field<&FreezingRunner::slowFactor>("slowFactor")
        .Field<&FreezingRunner::recoveryRate>("recoveryRate")
        .Field<&FreezingRunner::baseSpeed>("baseSpeed")
        .Method<&FreezingRunner::Start>("Start")
        .Method<&FreezingRunner::OnTriggerEnter>("OnTriggerEnter")
        .Method<&FreezingRunner::SlowDown>("SlowDown")
        .VirtualMethod<&FreezingRunner::ReceiveRelayed>("ReceiveRelayed")
        .Method<&FreezingRunner::Update>("Update");
    // The using declaration makes AnimateStep overloaded, so the cast is needed to pick the one
    // taking a flag.
    image.Class<WatchedRunner, ChaseRunner>("", "WatchedRunner")
        .Constructor<&WatchedRunner::Construct>()
        .Method<&WatchedRunner::Update>("Update")
        .Method<&WatchedRunner::IsNotFacedBy>("IsNotFacedBy")
        .Method<static_cast<void (WatchedRunner::*)(bool)>(&WatchedRunner::AnimateStep)>("AnimateStep")
        .Method<&WatchedRunner::FaceDirection>("FaceDirection");
}
} // namespace Morrowcart
