/*
 * Moves a chasing body in separate strides tied to its walk animation. MoveStep works out the next
 * position toward the target but sets it only when it sees the animation pass from frame 1 to
 * frame 2. AnimateStep turns the body and restarts a paused animation, and without that running
 * animation MoveStep takes no stride.
 */
#include "game/field/WalkerBody.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Within this square distance the walker is at its target.
constexpr float kWalkerArrivedSq = 10.0f;
// The walk animation's frames between which the stride is taken.
constexpr int32_t kStrideFromFrame = 1;
constexpr int32_t kStrideToFrame = 2;
} // namespace

void WalkerBody::MoveStep()
{
    api::Rigidbody* own = Required(body);
    own->set_velocity(api::Vector3::ClampMagnitude(own->get_velocity(), maxSpeed));
    // Cleared first, so that a walker already at its target leaves a step of zero behind instead
    // of the previous one.
    stepSq = 0.0f;
    const api::Vector3 position = GetPosition();
    api::Vector3 toTarget = api::Vector3::op_Subtraction(target, position);
    toTarget.z = 0.0f;
    if (api::Vector3::SqrMagnitude(toTarget) <= kWalkerArrivedSq)
        return;
    const api::Vector3 direction = api::Vector3::NormalizeValue(toTarget);
    // The speed is a length per stride, not per second: direction (0.6, 0.8) at speed 10 gives a
    // stride of (6, 8).
    const api::Vector3 next =
        MakePosition(position.x + direction.x * speed, position.y + direction.y * speed);
    lastStep = api::Vector3::op_Subtraction(next, position);
    stepSq = api::Vector3::SqrMagnitude(lastStep);

    SpriteUI::StateSpriteBase* walk = Required(runnerSprite);
    if (!walk->get_IsAnimating())
        return;
    const int32_t frame = Required(walk->GetCurAnim())->get_CurrentFrame();
    if (lastFrame == kStrideFromFrame && frame == kStrideToFrame)
        SetPosition(next);
    // Recorded after the test; set before it, both frames would be equal and no stride would be
    // taken.
    lastFrame = frame;
}

void WalkerBody::AnimateStep()
{
    const api::Vector3 toTarget = api::Vector3::op_Subtraction(target, GetPosition());
    FaceToward(toTarget.x, toTarget.y);
    SpriteUI::StateSpriteBase* walk = Required(runnerSprite);
    if (!walk->get_IsAnimating())
        walk->UnpauseAnim();
}

void RegisterWalkerBody(script_runtime::ImageBuilder& image)
{
    image.Class<WalkerBody, ChaseRunner>("", "WalkerBody")
        .Constructor<&WalkerBody::Construct>()
        .Field<&WalkerBody::lastFrame>("lastFrame")
        .Field<&WalkerBody::maxSpeed>("maxSpeed")
        .VirtualMethod<&WalkerBody::MoveStep>("MoveStep")
        .VirtualMethod<&WalkerBody::AnimateStep>("AnimateStep");
}
} // namespace Morrowcart
