/*
 * Drives a play field's player actor from move and aim input. OnAxis either steps the actor's
 * target point at once or adds to the aim sum of the current frame. Update compares that sum with
 * the previous one, chooses between letting go, aiming and doing nothing, and starts a new sum.
 * The static Driving holds the listener that WalksActor answers for. MoveTarget, Release and Aim
 * use the cached actor directly, so their callers check Actor() first.
 */
#include "game/input/FieldAimInput.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/FieldController.h"
#include "game/input/InputTexts.h"
#include "game/input/ListenerSubscription.h"
#include "script_api/math/Mathf.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/time/Time.h"

#include <cmath>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kSmoothingStep = 0.005f;

// Zero on either side is no flip: 0.4 to -0.3 counts, 0.4 to 0 does not.
bool Flipped(float before, float now)
{
    return (before > 0.0f && now < 0.0f) || (before < 0.0f && now > 0.0f);
}

void ShowMarker(AimingActor& actor, bool shown)
{
    if (api::Object::op_Implicit(actor.aimRoot))
        actor.aimRoot->SetActive(shown);
}
} // namespace

void FieldAimInput::Construct()
{
    moveStep = 1.0f;
    releaseSpeed = 1.0f;
    deadZone = 0.05f;
    aimSmoothing = 0.5f;
}

void FieldAimInput::OnEnable()
{
    SubscribeIfDriving(this, fieldController);
    // Set only with a controller, because WalksActor reaches the actor and the lock through it.
    if (api::Object::op_Implicit(fieldController))
        Driving = this;
}

void FieldAimInput::OnDisable()
{
    UnsubscribeListener(this);
    // Another listener may have been enabled in the meantime; its claim must survive this one
    // being disabled.
    if (Driving == this)
        Driving = nullptr;
}

bool FieldAimInput::WalksActor(AimingActor* walked)
{
    // The actor passed in must not be null: a listener without an actor would compare equal to it,
    // and its mode would then be read.
    return api::Object::op_Implicit(Driving) && Driving->Actor() == walked && walked->mode == 0 &&
           !Driving->IsLocked();
}

AimingActor* FieldAimInput::Actor()
{
    // Looked up again once the cached actor is gone, so a new player actor is picked up without
    // enabling the listener again. A player of another type leaves the cache empty.
    if (!api::Object::op_Implicit(actor) && api::Object::op_Implicit(fieldController))
        actor = api::AsInstanceOf<AimingActor>(fieldController->player);
    return api::Object::op_Implicit(actor) ? actor : nullptr;
}

bool FieldAimInput::IsLocked()
{
    return InputSourceRegistry::IsFieldControlLocked(fieldController);
}

bool FieldAimInput::IsOutsideDeadZone(api::Vector2 aim) const
{
    return aim.get_magnitude() > deadZone;
}

void FieldAimInput::OnAxis(AxisAction action, ScriptingString*, int32_t, float value)
{
    if (Actor() == nullptr || IsLocked())
        return;
    // In mode 0 the move axes walk the actor; in any other mode they feed the aim together with
    // the aim axes. Walking tests the dead zone on each value, whereas aim values are added
    // unfiltered and Update tests the length of the whole sum.
    const bool freeAim = actor->mode != 0;
    if (action == AxisAction::AimX || (freeAim && action == AxisAction::MoveX))
        aimInput.x += value;
    else if (action == AxisAction::AimY || (freeAim && action == AxisAction::MoveY))
        aimInput.y -= value;
    else if (!freeAim && std::fabs(value) > deadZone)
        MoveTarget(action, value);
}

void FieldAimInput::MoveTarget(AxisAction action, float value)
{
    if (action == AxisAction::MoveX || action == AxisAction::AltMoveX)
        actor->target.x += moveStep * value;
    else if (action == AxisAction::MoveY || action == AxisAction::AltMoveY)
        actor->target.y -= moveStep * value;
    else
        return;
    const api::Vector3 position = actor->GetPosition();
    // While the aim is shown the step is thrown away and the target put back on the actor, so it
    // stands still.
    if (actor->aimShown)
    {
        actor->target = position;
        return;
    }
    // Keeps the target within one step of the actor however many events arrive: at position 10
    // with step 1, a target of 10.8 moved by 0.5 would be 11.3 and is held at 11.
    actor->target.x = api::Mathf::ClampFloat(actor->target.x, position.x - moveStep, position.x + moveStep);
    actor->target.y = api::Mathf::ClampFloat(actor->target.y, position.y - moveStep, position.y + moveStep);
}

void FieldAimInput::OnButton(ButtonAction action, ButtonState, ScriptingString*, int32_t)
{
    if (Actor() == nullptr || IsLocked())
        return;
    std::string_view text;
    if (action == ButtonAction::ShoulderRight)
    {
        // The value has no limits here; Aim limits its product with the frame time instead.
        aimSmoothing += kSmoothingStep;
        text = InputTexts::kAimSmoothingUp;
    }
    else if (action == ButtonAction::ShoulderLeft)
    {
        aimSmoothing -= kSmoothingStep;
        text = InputTexts::kAimSmoothingDown;
    }
    else
        return;
    LogLine(std::string(text) + std::to_string(aimSmoothing));
}

void FieldAimInput::Update()
{
    // OnAxis adds nothing while locked, so after the lock the comparison goes on from the sums
    // held before it.
    if (IsLocked() || Actor() == nullptr)
        return;
    // Both components have to change sign: (0.6, 0.5) to (-0.6, -0.5) lets go, while (0.6, 0.5) to
    // (-0.6, 0.5) does not.
    const bool flipped = Flipped(previousAimInput.x, aimInput.x) && Flipped(previousAimInput.y, aimInput.y);
    const bool sprangBack = !IsOutsideDeadZone(aimInput) && IsOutsideDeadZone(previousAimInput);
    if (flipped || sprangBack)
        Release();
    else if (IsOutsideDeadZone(aimInput) && FieldController::AimInputOpen)
        Aim();
    // The sum has to be copied before it is cleared, as the next frame's comparison needs it.
    previousAimInput = aimInput;
    aimInput = {0.0f, 0.0f};
}

// Shoots along the smoothed aim, because the current input is by now near zero or reversed. An aim
// of (0.3, 0.4) with release speed 1 shoots with (0.6, 0.8); an aim that was never built up is
// zero and just hides the marker.
void FieldAimInput::Release()
{
    const api::Vector2 direction =
        api::Vector2::op_MultiplyVectorScalar(aimVelocity.get_normalized(), releaseSpeed);
    if (api::Vector2::op_Inequality(direction, api::Vector2::get_zero()))
        actor->Shoot(direction.x, direction.y);
    actor->aimShown = false;
    ShowMarker(*actor, false);
    aimVelocity = {0.0f, 0.0f};
}

void FieldAimInput::Aim()
{
    actor->aimShown = true;
    // Moves the aim part of the way to the input: smoothing 0.5 and a frame of 0.02 seconds cover
    // 1 percent of the gap. The limit to 1 keeps a long frame from overshooting.
    aimVelocity = api::Vector2::Lerp(aimVelocity, aimInput,
                                     api::Mathf::Clamp01(aimSmoothing * api::Time::get_deltaTime()));
    ShowMarker(*actor, true);
    // Dots and facing need just the direction, so they are right even while the smoothed aim is
    // still short.
    const api::Vector2 direction = aimVelocity.get_normalized();
    actor->PlaceAimDots({direction.x, direction.y, 0.0f});
    actor->FaceToward(direction.x, direction.y);
}

void RegisterFieldAimInput(script_runtime::ImageBuilder& image)
{
    image.Class<FieldAimInput, api::MonoBehaviour>("", "FieldAimInput")
        .StaticField("Driving", &FieldAimInput::Driving)
        .Field<&FieldAimInput::moveStep>("moveStep")
        .Field<&FieldAimInput::releaseSpeed>("releaseSpeed")
        .Field<&FieldAimInput::deadZone>("deadZone")
        .Field<&FieldAimInput::fieldController>("fieldController")
        .Field<&FieldAimInput::actor>("actor")
        .Field<&FieldAimInput::aimSmoothing>("aimSmoothing")
        .Field<&FieldAimInput::aimVelocity>("aimVelocity")
        .Field<&FieldAimInput::previousAimInput>("previousAimInput")
        .Field<&FieldAimInput::aimInput>("aimInput")
        .Constructor<&FieldAimInput::Construct>()
        .Method<&FieldAimInput::OnEnable>("OnEnable")
        .Method<&FieldAimInput::OnDisable>("OnDisable")
        .Method<&FieldAimInput::OnButton>("OnButton")
        .Method<&FieldAimInput::OnAxis>("OnAxis")
        .Method<&FieldAimInput::Update>("Update")
        .Method<&FieldAimInput::WalksActor>("WalksActor");
    FieldAimInput::InitializeStatics();
}
} // namespace Morrowcart
