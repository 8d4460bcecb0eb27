/*
 * Steers an actor with the mouse through a shared target point. Update rewrites the target's
 * height, takes the movement step, turns the actor and picks its animation, in that order, so
 * later steps use what earlier ones left. The frozen flag holds back movement, facing and
 * animation while the target still follows the pointer. Being beaten and escaping to the right
 * both end the field with the failure flag.
 */
#include "game/field/PointerActor.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ActorTexts.h"
#include "game/field/FieldController.h"
#include "game/field/WanderingTarget.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/cameras/Camera.h"
#include "script_api/input/Input.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/support/KitCameras.h"

#include <algorithm>
#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kPointerSequenceKind = 19;
constexpr int32_t kPointerEscapeKind = 16;
// Within it of the target's x the second look ends.
constexpr float kPointerLookReach = 10.0f;
} // namespace

void PointerActor::Update()
{
    FollowPointer();
    // The step can clear altLook, so playing the animation last shows that change in the same
    // frame.
    MoveStep();
    FaceTarget();
    PlayStageAnimation();
}

void PointerActor::Register()
{
    if (api::Object::op_Implicit(controller))
        controller->practiceGuide = this;
}

void PointerActor::Defeat()
{
    LogLine(ActorTexts::kPointerDefeated);
    FieldController::EndField(false);
}

void PointerActor::FaceTarget()
{
    if (frozen)
        return;
    const api::Vector3 at = GetPosition();
    FaceToward(target.x - at.x, target.y - at.y);
}

void PointerActor::PlayStageAnimation()
{
    if (frozen)
        return;
    // Each stage owns two neighbouring animations: stage 3 plays 6, or 7 while altLook is set.
    Required(GetSprite())->DoAnimIndex(2 * GameStateStore::get_StageIndex() + (altLook ? 1 : 0));
}

void PointerActor::FollowPointer()
{
    // Saved first because the assignment below overwrites the whole target with the mouse's world
    // point.
    const float x = target.x;
    api::Camera* camera = Required(SpriteUI::CameraOf(Required(SceneController::get_MainObject())));
    target = camera->ScreenToWorldPoint(api::Input::get_mousePosition());
    const bool sequence = Required(FieldController::get_Instance())->areaKind == kPointerSequenceKind;
    const float bottom = static_cast<float>(sequence ? bottomLimitMode19 : bottomLimit);
    const float top = static_cast<float>(sequence ? topLimitMode19 : topLimit);
    // With limits of -50 and 120, a pointer at 200 gives 120 and one at -80 gives -50.
    const float y = std::min(std::max(target.y, bottom), top);
    target = {x, y, get_transform()->get_localPosition().z};
}

// Of the point only x outlasts the next Update, as FollowPointer writes y and z anew. The look
// stays until MoveStep finds the actor close enough or another call changes it.
void PointerActor::SetTargetLook(bool look, api::Vector3 point)
{
    target = point;
    altLook = look;
}

void PointerActor::MoveStep()
{
    if (frozen)
    {
        // Skipping the step alone would leave the body's last velocity in force, so it is zeroed
        // on each frozen step.
        Required(GetComponent<api::Rigidbody>())->set_velocity({0.0f, 0.0f, 0.0f});
        return;
    }
    FieldBody::MoveStep();
    // With the target at x 100, the look is cleared at 95 but not at exactly 90, since the
    // comparison is strict.
    if (altLook && std::fabs(target.x - get_transform()->get_localPosition().x) < kPointerLookReach)
        altLook = false;
    if (Required(FieldController::get_Instance())->areaKind == kPointerEscapeKind &&
        get_transform()->get_position().x > FieldController::InnerHalfWidth())
        FieldController::EndField(false);
}

void PointerActor::TakeDamage(int32_t amount)
{
    // A condition of 3 less a damage of 5 is written as 0, not -2, so the test below can ask for
    // exactly 0.
    GameStateStore::set_Condition(std::max(GameStateStore::get_Condition() - amount, 0));
    if (GameStateStore::get_Condition() == 0)
        Defeat();
}

void PointerActor::OnTriggerEnter(OxlenEngine::Collider* other)
{
    auto* wanderer = Required(other)->get_gameObject()->GetComponent<WanderingTarget>();
    if (OxlenEngine::Object::op_Implicit(wanderer))
        wanderer->TakeShot();
}

void PointerActor::SetFrozen(bool value)
{
    frozen = value;
    // Only freezing touches the sprite. After a release, PlayStageAnimation takes over again at
    // the next Update.
    if (value)
        Required(GetSprite())->PauseAnim();
}

void RegisterPointerActor(script_runtime::ImageBuilder& image)
{
    image.Class<PointerActor, DirectionalActor>("", "PointerActor")
        .Constructor<&PointerActor::Construct>()
        .Field<&PointerActor::controller>("controller")
        .Field<&PointerActor::topLimit>("topLimit")
        .Field<&PointerActor::bottomLimit>("bottomLimit")
        .Field<&PointerActor::topLimitMode19>("topLimitMode19")
        .Field<&PointerActor::bottomLimitMode19>("bottomLimitMode19")
        .Field<&PointerActor::altLook>("altLook")
        .Method<&PointerActor::Awake>("Awake")
        .Method<&PointerActor::Update>("Update")
        .Method<&PointerActor::OnDestroy>("OnDestroy")
        .Method<&PointerActor::ClearController>("ClearController")
        .Method<&PointerActor::Register>("Register")
        .Method<&PointerActor::StartMoving>("StartMoving")
        .Method<&PointerActor::Idle>("Idle")
        .VirtualMethod<&PointerActor::Defeat>("Defeat")
        .Method<&PointerActor::FaceTarget>("FaceTarget")
        .Method<&PointerActor::PlayStageAnimation>("PlayStageAnimation")
        .Method<&PointerActor::FollowPointer>("FollowPointer")
        .Method<&PointerActor::SetTargetLook>("SetTargetLook")
        .VirtualMethod<&PointerActor::MoveStep>("MoveStep")
        .Method<&PointerActor::TakeDamage>("TakeDamage")
        .Method<&PointerActor::OnTriggerEnter>("OnTriggerEnter")
        .VirtualMethod<&PointerActor::SetFrozen>("SetFrozen");
}
} // namespace Morrowcart
