/*
 * Moves a field body toward its target, steers it round an obstacle and shows the animation that
 * fits its heading. Step runs MoveStep and then AnimateStep, which are joined by stepSq and
 * heading: the first writes them, the second reads them. Facing goes through FaceByAngle, a
 * chooser and ShowFacing, which changes the sprite only where needed. NextTarget picks a goal from
 * two timed phases that Startle begins. Motion in the plane comes from forces on the rigid body,
 * whose velocity is cleared again and again so that it doesn't build up.
 */
#include "game/field/FieldBody.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/EightWayActor.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FacingTexts.h"
#include "game/field/FieldController.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/debug/Debug.h"
#include "script_api/math/Color.h"
#include "script_api/math/Mathf.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/support/KitStrings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Morrowcart
{
namespace
{
constexpr float kDegreesPerRadian = 57.29578f;
// Beyond this many radii from its centre an obstacle is forgotten.
constexpr float kObstacleReach = 1.5f;
// Multiplies a closeness between 0 and 1, so the push weighs 5 at the obstacle's centre.
constexpr float kAvoidWeight = 5.0f;
constexpr float kSteerLineLength = 30.0f;
constexpr float kStepLineLength = 50.0f;
// Above this fraction of the frame time, the square step counts as walking.
constexpr float kWalkingStep = 0.4f;

float BodyAngleOf(OxlenEngine::Vector3 v)
{
    // With x negated, left is 0, up 90, right 180 and down -90, the form the facing choosers
    // expect.
    return std::atan2(v.y, -v.x) * kDegreesPerRadian;
}

OxlenEngine::Vector3 BodyScaled(OxlenEngine::Vector3 v, float factor)
{
    return OxlenEngine::Vector3{v.x * factor, v.y * factor, v.z * factor};
}

OxlenEngine::Vector3 BodyPlus(OxlenEngine::Vector3 a, OxlenEngine::Vector3 b)
{
    return OxlenEngine::Vector3{a.x + b.x, a.y + b.y, a.z + b.z};
}

OxlenEngine::Vector3 BodyMinus(OxlenEngine::Vector3 a, OxlenEngine::Vector3 b)
{
    return OxlenEngine::Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}

OxlenEngine::Color BodyGrey()
{
    return OxlenEngine::Color{0.5f, 0.5f, 0.5f, 1.0f};
}
} // namespace

void FieldBody::Construct()
{
    forceFactor = kDefaultForceFactor;
    companionChance = 0.1f;
    // Far enough in the past that neither phase is running on a clock that starts at 0: they would
    // have ended at -994 and -998.8.
    companionPhaseStart = -999.0f;
    holdPhaseStart = -999.0f;
    companionPhaseLength = 5.0f;
    holdPhaseLength = 0.2f;
}

// The base ignores what is relayed; a derived body overrides this to react.
void FieldBody::ReceiveRelayed(ScriptingObject*) {}

SpriteUI::StateSpriteBase* FieldBody::GetSprite()
{
    // Looked up on first use and again if the kept sprite is gone. The answer can be null, so
    // callers wrap it in Required.
    if (!OxlenEngine::Object::op_Implicit(sprite))
        sprite = GetComponent<SpriteUI::StateSpriteBase>();
    return sprite;
}

void FieldBody::BeginMove()
{
    // The zero vector stands for no target, so a body can't be sent to exactly that point: it goes
    // to the controller's position instead.
    if (OxlenEngine::Vector3::op_Equality(target, OxlenEngine::Vector3::get_zero()))
        target = FieldController::GetControllerPosition();
    moving = true;
}

OxlenEngine::Vector3 FieldBody::StepToward(OxlenEngine::Vector3 point)
{
    OxlenEngine::Vector3 toward = BodyMinus(point, GetPosition());
    toward.z = 0.0f;
    // The length depends on speed and frame time, not on the distance: a speed of 60 over 0.02 s
    // gives 1.2. A nearer point would be overshot, which is why MoveStep tests for arrival first.
    return BodyScaled(OxlenEngine::Vector3::NormalizeValue(toward),
                      OxlenEngine::Time::get_deltaTime() * speed);
}

void FieldBody::MoveStep()
{
    // Cleared before the early returns, so a body that doesn't move reads as standing and
    // AnimateStep pauses it.
    stepSq = 0.0f;
    OxlenEngine::Vector3 toTarget = BodyMinus(target, GetPosition());
    toTarget.z = 0.0f;
    auto* body = GetComponent<OxlenEngine::Rigidbody>();
    if (body == nullptr)
        return;
    // Drops what earlier forces left behind, so each step starts from rest. Kinematic bodies are
    // left alone.
    if (!body->get_isKinematic())
        body->set_velocity(OxlenEngine::Vector3::get_zero());
    const float frameTime = OxlenEngine::Time::get_deltaTime();
    // Closer than one step counts as arrived; without this the body would swing back and forth
    // over its target.
    if (OxlenEngine::Vector3::Magnitude(toTarget) <= speed * frameTime)
        return;

    OxlenEngine::Vector3 step = StepToward(target);
    const OxlenEngine::Vector3 p = GetPosition();
    OxlenEngine::Vector3 desired{p.x + step.x, p.y + step.y, 0.0f};
    // Kept apart from p: the obstacle's centre is in world space, so distances to it are measured
    // from here, while the step is worked out from p.
    const OxlenEngine::Vector3 world = get_transform()->get_position();
    const OxlenEngine::Vector3 next{world.x + step.x, world.y + step.y, 0.0f};
    if (OxlenEngine::Object::op_Implicit(obstacle))
    {
        const OxlenEngine::Vector3 centre = obstacle->get_transform()->TransformPoint(obstacle->get_center());
        const float radius = obstacle->get_radius();
        const float fromObstacle = PlanarDistance(next, centre);
        // Tested at the place the step leads to. With a radius of 10 the obstacle is dropped
        // beyond 15, and this frame's step stays as it was.
        if (fromObstacle > kObstacleReach * radius)
            obstacle = nullptr;
        else
        {
            // The way left from p to the target, laid off from the world position, so that it can
            // be compared with the obstacle's distance.
            const OxlenEngine::Vector3 goal = BodyPlus(world, BodyMinus(target, p));
            // A goal nearer than the obstacle's centre is approached directly; otherwise the push
            // could keep the body from reaching it.
            if (fromObstacle < PlanarDistance(next, goal))
            {
                const OxlenEngine::Vector3 away = BodyMinus(next, centre);
                // At distance 4 from a radius of 10 this is (1 - 0.4) × 5 = 3. From one radius
                // outward it is 0, so up to 1.5 radii the obstacle is remembered but doesn't bend
                // the path.
                const float weight =
                    std::max(0.0f, 1.0f - PlanarDistance(world, centre) / radius) * kAvoidWeight;
                // Measured in step lengths: weight 3 with an avoidStrength of 1 pushes three times
                // as far as the step itself.
                const OxlenEngine::Vector3 push = BodyScaled(OxlenEngine::Vector3::NormalizeValue(away),
                                                             avoidStrength * weight * speed * frameTime);
                const OxlenEngine::Vector3 pushed = StepToward(BodyPlus(desired, push));
                // Halfway between the plain and the pushed direction, the short way round: 170 and
                // -170 give 180, not 0.
                const float blended =
                    OxlenEngine::Mathf::LerpAngle(BodyAngleOf(step), BodyAngleOf(pushed), 0.5f);
                OxlenEngine::Debug::DrawLine(world, BodyPlus(world, BodyScaled(step, kSteerLineLength)),
                                             OxlenEngine::Color::get_red());
                OxlenEngine::Debug::DrawLine(world, BodyPlus(world, BodyScaled(pushed, kSteerLineLength)),
                                             OxlenEngine::Color::get_red());
                const float radians = blended / kDegreesPerRadian;
                // Turns the angle back into a direction, the reverse of BodyAngleOf: 180 gives (1,
                // 0). StepToward then restores the full length, so avoiding changes the course but
                // not the pace.
                step = StepToward(
                    BodyPlus(p, OxlenEngine::Vector3{-std::cos(radians), std::sin(radians), 0.0f}));
                desired = OxlenEngine::Vector3{p.x + step.x, p.y + step.y, 0.0f};
            }
        }
    }
    OxlenEngine::Debug::DrawLine(world, BodyPlus(world, BodyScaled(step, kStepLineLength)), BodyGrey());

    // Only reported: the body still moves, but with a rate of 0 its heading can't follow.
    if (turnRate == 0.0f)
        LogErrorLine(std::string(FacingTexts::kNoTurnRatePrefix) + Utf8(get_gameObject()->get_name()) +
                     std::string(FacingTexts::kNoTurnRateSuffix));
    // The heading trails the step, by at most 3.6 degrees in 0.02 s at a rate of 180. It serves
    // the facing; the force below follows the step at once.
    heading = OxlenEngine::Mathf::MoveTowardsAngle(heading, BodyAngleOf(step), turnRate * frameTime);
    while (heading > 360.0f)
        heading -= 360.0f;
    while (heading < 0.0f)
        heading += 360.0f;

    lastStep = BodyMinus(desired, p);
    stepSq = OxlenEngine::Vector3::SqrMagnitude(lastStep);
    // Only the depth is renewed here, to match the present height. The move across the plane is
    // left to the force.
    SetPosition(OxlenEngine::Vector3{p.x, p.y, DepthFor(p.y)});
    body->AddForce(BodyScaled(OxlenEngine::Vector3{step.x, step.y, 0.0f}, forceFactor));
}

float FieldBody::PlanarDistance(OxlenEngine::Vector3 a, OxlenEngine::Vector3 b)
{
    // Depth is left out because it follows from the height and would distort the distance.
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

void FieldBody::HoldStepMotion()
{
    // Entered under the name FixedUpdate, so the velocity is also cleared apart from MoveStep. It
    // accepts a missing rigid body.
    auto* body = GetComponent<OxlenEngine::Rigidbody>();
    if (OxlenEngine::Object::op_Implicit(body) && !body->get_isKinematic())
        body->set_velocity(OxlenEngine::Vector3::get_zero());
}

void FieldBody::AnimateStep()
{
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    // The limit grows with the frame time: 0.008 for a frame of 0.02 s. A stepSq of 0 never passes
    // it.
    if (stepSq > OxlenEngine::Time::get_deltaTime() * kWalkingStep)
    {
        FaceByAngle(heading);
        // Asked after FaceByAngle, which may have started an animation already; an override that
        // leaves the sprite alone still gets it resumed here.
        if (!own->get_IsAnimating())
            own->UnpauseAnim();
    }
    else
        own->PauseAnim();
}

void FieldBody::Step()
{
    // The order matters: AnimateStep would otherwise show the previous frame's step and heading.
    MoveStep();
    AnimateStep();
}

void FieldBody::FaceToward(float x, float y)
{
    // Turns at once, without turnRate, and leaves heading untouched, so the next walking step
    // faces by heading again. (1, 0) gives 180, which the chooser reduces to 90: BodyA2, facing 2.
    FaceByAngle(std::atan2(y, -x) * kDegreesPerRadian);
}

void FieldBody::FaceByAngle(float angle)
{
    const FacingChoice choice = ChooseBodyFacing(angle);
    facing = choice.index;
    ShowFacing(choice);
}

void FieldBody::ShowFacing(const FacingChoice& choice)
{
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    const auto role = static_cast<int32_t>(choice.role);
    // Playing the name again on each call would restart the animation, so it is played only if the
    // role changed, something else took over the sprite or the animation stopped.
    if (facingAnim == nullptr || own->GetCurAnim() != facingAnim || facingAnimRole != role ||
        !own->get_IsAnimating())
    {
        ScriptingString* name = NewString(FacingRoleName(choice.role));
        own->DoAnimName(name);
        SpriteUI::UVAnimation* shown = own->GetCurAnim();
        // If the sprite didn't take up the wanted name, null is kept and the next call tries
        // again.
        facingAnim = shown != nullptr && SpriteUI::NamesEqual(shown->name, name) ? shown : nullptr;
        facingAnimRole = role;
    }
    // Set on each call, since the side can change while the role stays: reduced angles 170 and 190
    // both give BodyA4, and only the second is mirrored.
    get_transform()->set_eulerAngles(OxlenEngine::Vector3{0.0f, choice.mirrored ? 180.0f : 0.0f, 0.0f});
}

bool FieldBody::InCompanionPhase()
{
    // The end is excluded: begun at 20 with a length of 5, the phase is over at 25.
    return SceneController::GameTime < companionPhaseStart + companionPhaseLength;
}

void FieldBody::Startle()
{
    // One draw starts one phase and leaves the other's start alone: at the default 0.1, about one
    // startle in ten sends the body after the helper and the rest make it pause.
    if (OxlenEngine::Random::get_value() < companionChance)
        companionPhaseStart = SceneController::GameTime;
    else
        holdPhaseStart = SceneController::GameTime;
}

OxlenEngine::Vector3 FieldBody::NextTarget()
{
    const float clock = SceneController::GameTime;
    // Tested first, so a hold interrupts a companion phase still running; that phase's time goes
    // on meanwhile. The target is then the place where the body stands.
    if (clock < holdPhaseStart + holdPhaseLength)
        return get_transform()->get_localPosition();
    if (clock < companionPhaseStart + companionPhaseLength)
    {
        EightWayActor* helper = Required(FieldController::get_Instance())->Helper();
        // With no helper, or one that is down, the body falls back to the chase target although
        // the phase hasn't ended.
        if (helper != nullptr && !helper->down)
            return FieldController::GetHelperPosition();
    }
    return FieldController::GetChaseTarget();
}

// Movement, facing and target choice are entered as virtual so that derived bodies can replace
// them. The record of the shown animation, facingAnim and facingAnimRole, isn't in the list.
void RegisterFieldBody(script_runtime::ImageBuilder& image)
{
    image.Class<FieldBody, FieldObject>("", "FieldBody")
        .Constructor<&FieldBody::Construct>()
        .Field<&FieldBody::sprite>("sprite")
        .Field<&FieldBody::speed>("speed")
        .Field<&FieldBody::turnRate>("turnRate")
        .Field<&FieldBody::forceFactor>("forceFactor")
        .Field<&FieldBody::target>("target")
        .Field<&FieldBody::moving>("moving")
        .Field<&FieldBody::stepSq>("stepSq")
        .Field<&FieldBody::lastStep>("lastStep")
        .Field<&FieldBody::heading>("heading")
        .Field<&FieldBody::facing>("facing")
        .Field<&FieldBody::avoidStrength>("avoidStrength")
        .Field<&FieldBody::obstacle>("obstacle")
        .Field<&FieldBody::companionChance>("companionChance")
        .Field<&FieldBody::companionPhaseStart>("companionPhaseStart")
        .Field<&FieldBody::holdPhaseStart>("holdPhaseStart")
        .Field<&FieldBody::companionPhaseLength>("companionPhaseLength")
        .Field<&FieldBody::holdPhaseLength>("holdPhaseLength")
        .VirtualMethod<&FieldBody::ReceiveRelayed>("ReceiveRelayed")
        .VirtualMethod<&FieldBody::MoveStep>("MoveStep")
        .VirtualMethod<&FieldBody::AnimateStep>("AnimateStep")
        .VirtualMethod<&FieldBody::FaceToward>("FaceToward")
        .VirtualMethod<&FieldBody::FaceByAngle>("FaceByAngle")
        .VirtualMethod<&FieldBody::Startle>("Startle")
        .VirtualMethod<&FieldBody::NextTarget>("NextTarget")
        .VirtualMethod<&FieldBody::Defeat>("Defeat")
        .VirtualMethod<&FieldBody::EmptyHook1>("EmptyHook1")
        .VirtualMethod<&FieldBody::EmptyHook2>("EmptyHook2")
        .VirtualMethod<&FieldBody::EmptyHook3>("EmptyHook3")
        .Method<&FieldBody::GetSprite>("GetSprite")
        .Method<&FieldBody::BeginMove>("BeginMove")
        .Method<&FieldBody::StepToward>("StepToward")
        .Method<&FieldBody::SetObstacle>("SetObstacle")
        .Method<&FieldBody::Step>("Step")
        .Method<&FieldBody::InCompanionPhase>("InCompanionPhase")
        .Method<&FieldBody::HoldStepMotion>("FixedUpdate");
}
} // namespace Morrowcart
