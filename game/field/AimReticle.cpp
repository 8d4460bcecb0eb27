/*
 * Spreads four pieces around a centre, draws them together at a steady rate and turns where they
 * stand into the scatter of one shot. Start takes the field hold and Finish gives it back, so both
 * ways out, the timeout in Update and the shot in Fire, go through Finish. Fire can come before
 * the pieces have closed; the sooner it comes, the wider the range of points it draws from.
 */
#include "game/field/AimReticle.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/SmallObjectTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The pieces close until the left one reaches this local x.
constexpr float kReticleClosedX = -24.0f;
// How far inside the pieces the aim point is drawn.
constexpr float kReticleInset = 10.0f;

api::Vector3 LocalOf(api::GameObject* piece)
{
    return Required(piece)->get_transform()->get_localPosition();
}

void MoveLocal(api::GameObject* piece, float dx, float dy)
{
    api::Transform* transform = Required(piece)->get_transform();
    api::Vector3 position = transform->get_localPosition();
    position.x += dx;
    position.y += dy;
    transform->set_localPosition(position);
}
} // namespace

void AimReticle::Construct()
{
    spread = 100.0f;
    speed = 100.0f;
    holdTime = 1.0f;
    stamp = -1.0f;
}

void AimReticle::Start()
{
    SceneController::SetFieldHold(true);
    MoveLocal(leftPiece, -spread, 0.0f);
    MoveLocal(rightPiece, spread, 0.0f);
    MoveLocal(bottomPiece, 0.0f, -spread);
    MoveLocal(topPiece, 0.0f, spread);
}

void AimReticle::Update()
{
    const float now = SceneController::get_GameTime();
    // The left piece alone is tested; the other three move by the same step, so the four stay in
    // balance. At speed 100 a frame of 0.02 seconds moves each piece 2 units.
    if (LocalOf(leftPiece).x < kReticleClosedX)
    {
        const float step = speed * api::Time::get_deltaTime();
        MoveLocal(leftPiece, step, 0.0f);
        MoveLocal(rightPiece, -step, 0.0f);
        MoveLocal(bottomPiece, 0.0f, step);
        MoveLocal(topPiece, 0.0f, -step);
    }
    else if (stamp < 0.0f)
    {
        // The negative start value marks the stamp as unset, so it is taken once, in the first
        // frame that finds the pieces closed. Closed at 12 with a hold time of 1, the reticle goes
        // in the first frame after 13.
        stamp = now;
    }
    if (stamp >= 0.0f && now > stamp + holdTime)
        Finish();
}

void AimReticle::Fire()
{
    api::Transform* own = get_transform();
    const api::Vector3 at = own->get_localPosition();
    // Piece positions are relative to the reticle, so its own place is added to reach the parent's
    // frame. With the left and right pieces at -24 and 24 and the reticle at x 200, x falls
    // between 186 and 214.
    const float x =
        api::Random::Range(LocalOf(leftPiece).x + kReticleInset, LocalOf(rightPiece).x - kReticleInset) +
        at.x;
    const float y =
        api::Random::Range(LocalOf(bottomPiece).y + kReticleInset, LocalOf(topPiece).y - kReticleInset) +
        at.y;
    api::GameObject* actorObject =
        Required(api::GameObject::Find(NewString(SmallObjectTexts::kAimingActorName)));
    auto* actor = Required(actorObject->GetComponent<AimingActor>());
    // The actor's place in the reticle's parent frame, where the reticle's own place is given.
    api::Vector3 from = actor->get_transform()->get_position();
    // Without a parent, local and world positions are the same, so no conversion is needed.
    if (api::Transform* parent = own->get_parent(); api::Object::op_Implicit(parent))
        from = parent->InverseTransformPoint(from);
    // The shot flies in the field's plane: the depths of the two places do not shorten its direction.
    const api::Vector3 direction = api::Vector3::NormalizeValue(api::Vector3{x - from.x, y - from.y, 0.0f});
    actor->Shoot(direction.x, direction.y);
    Finish();
}

void AimReticle::Finish()
{
    SceneController::SetFieldHold(false);
    api::Object::DestroyNow(get_gameObject());
}

void RegisterAimReticle(script_runtime::ImageBuilder& image)
{
    image.Class<AimReticle, api::MonoBehaviour>("", "AimReticle")
        .Constructor<&AimReticle::Construct>()
        .Field<&AimReticle::leftPiece>("leftPiece")
        .Field<&AimReticle::rightPiece>("rightPiece")
        .Field<&AimReticle::bottomPiece>("bottomPiece")
        .Field<&AimReticle::topPiece>("topPiece")
        .Field<&AimReticle::centrePiece>("centrePiece")
        .Field<&AimReticle::spread>("spread")
        .Field<&AimReticle::speed>("speed")
        .Field<&AimReticle::holdTime>("holdTime")
        .Field<&AimReticle::stamp>("stamp")
        .Method<&AimReticle::Start>("Start")
        .Method<&AimReticle::Update>("Update")
        .Method<&AimReticle::Fire>("Fire");
}
} // namespace Morrowcart
