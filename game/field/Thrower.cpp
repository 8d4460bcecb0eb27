/*
 * Runs a creature through a cycle of waiting, winding up and throwing, driven by Update against
 * the shared game clock. BeginWindup fixes the aim, the wind-up frames show it through
 * FaceDirection, and Throw hands it to a pooled ThrownObject as its velocity. TakeShot sets the
 * hit flag, which Update tests before anything else, so a hit creature neither winds up nor throws
 * again and is removed after a short delay. Start has to run before the first Update, because it
 * stamps the clock and rolls the delay that the idle state compares against.
 */
#include "game/field/Thrower.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/CreatureTexts.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldController.h"
#include "game/field/FieldPools.h"
#include "game/field/ThrownObject.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <algorithm>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Seconds of wind-up before the level number is taken off.
constexpr float kLongestWindup = 6.5f;
// The level number shortens the wind-up by at most this much.
constexpr int32_t kWindupLevelCap = 4;
constexpr float kThrowerRemoveDelay = 0.5f;
// Bounds in seconds of the idle delay, which Start rolls once; the same delay then applies after
// every throw.
constexpr float kThrowerDelayLow = 2.0f;
constexpr float kThrowerDelayHigh = 4.0f;
// Has to be the kind under which ThrownObject returns itself to the shot pool, also 1.
constexpr int32_t kThrowerThrownKind = 1;
constexpr float kThrowerThrowDepth = 2.0f;
constexpr int32_t kThrowerProgressEntry = 6;
} // namespace

void Thrower::Construct()
{
    // Level 1 gives 6.5 - 1 = 5.5 seconds, level 4 gives 2.5, and level 9 also gives 2.5 because
    // of the cap.
    windup = kLongestWindup -
             static_cast<float>(std::min(kWindupLevelCap, GameStateStore::EffectiveStartOption()));
    removeDelay = kThrowerRemoveDelay;
}

void Thrower::Start()
{
    lastThrow = SceneController::GameTime;
    delay = api::Random::Range(kThrowerDelayLow, kThrowerDelayHigh);
}

void Thrower::Update()
{
    const float clock = SceneController::GameTime;
    // Tested first, so a hit during the wind-up cancels the pending throw.
    if (hit)
    {
        if (clock > hitTime + removeDelay)
            Remove(get_gameObject());
        return;
    }
    if (windingUp)
    {
        // Repeated every frame of the wind-up with the aim stored at its start, so the creature
        // does not follow a target that moves meanwhile.
        FaceDirection(aim);
        if (clock > windupStart + windup)
        {
            Throw();
            // Cleared even when the pool gave no object, so a failed throw still costs a full
            // delay before the next wind-up.
            windingUp = false;
            lastThrow = clock;
        }
        return;
    }
    Required(GetComponent<SpriteUI::StateSpriteBase>())
        ->DoAnimName(NewString(CreatureTexts::kThrowerIdleAnim));
    // With a throw at 20.0 and a delay of 3.0, the next wind-up begins on the first frame after
    // 23.0.
    if (clock > lastThrow + delay)
        BeginWindup();
}

void Thrower::BeginWindup()
{
    windingUp = true;
    windupStart = SceneController::GameTime;
    FieldController* field = Required(FieldController::get_Instance());
    // The random value is drawn only while the helper is out; then about half of the wind-ups aim
    // at the partner.
    const bool atPartner = field->IsHelperOut() && api::Random::get_value() > 0.5f;
    aimPoint = atPartner ? Required(field->partnerObject)->get_transform()->get_position()
                         : Required(targetActor)->get_transform()->get_position();
    const api::Vector3 own = get_transform()->get_position();
    // Depth is left out, so the aim is a unit vector in the screen plane: from (0, 0) to (30, -40)
    // it is (0.6, -0.8).
    aim = api::Vector2{aimPoint.x - own.x, aimPoint.y - own.y}.get_normalized();
}

void Thrower::FaceDirection(api::Vector2 direction)
{
    const TurretFacing choice = ChooseTurretFacing(direction.x, direction.y);
    SpriteUI::StateSpriteBase* own = Required(GetComponent<SpriteUI::StateSpriteBase>());
    own->DoAnimName(NewString(FacingRoleName(choice.role)));
    facingRight = choice.facesRight;
    // One set of frames serves both sides: a half turn about the vertical axis mirrors the sprite
    // when it faces left.
    get_transform()->set_eulerAngles(api::Vector3{0.0f, choice.facesRight ? 0.0f : 180.0f, 0.0f});
    // Pausing after the name is set holds the facing as a still picture.
    own->PauseAnim();
}

void Thrower::Throw()
{
    const api::Vector3 at = get_transform()->get_position();
    api::GameObject* thrownObject =
        ShotPool::Spawn(kThrowerThrownKind, api::Vector3{at.x, at.y, at.z - kThrowerThrowDepth},
                        api::Quaternion::get_identity());
    // The pool may give nothing; the throw is then dropped without a sound or an error.
    if (thrownObject == nullptr)
        return;
    // A sibling of the thrower, not a child, so the thrower's turns in FaceDirection do not swing
    // the object in flight.
    thrownObject->get_transform()->set_parent(get_transform()->get_parent());
    ThrownObject* thrown = Required(thrownObject->GetComponent<ThrownObject>());
    // The length is 1, so the object's own speedFactor decides how fast it flies.
    thrown->velocity = api::Vector3{aim.x, aim.y, 0.0f};
    // Set to the target actor's component even when the aim was at the partner; ThrownObject copes
    // with a missing target.
    thrown->target = Required(targetActor)->GetComponent<AimingActor>();
}

void Thrower::TakeShot()
{
    Required(targetActor)->CountCollected();
    hit = true;
    // With the box off, the creature cannot be struck through it again and counted twice during
    // the removal delay.
    Required(GetComponentInChildren<api::BoxCollider>())->set_enabled(false);
    hitTime = SceneController::GameTime;
    Required(GetComponent<SpriteUI::StateSpriteBase>())
        ->PlayAnimName(NewString(CreatureTexts::kThrowerHitAnim));
    // The clip and the sound player are both optional, as is the tracker below; the hit counts
    // without them.
    if (hitClip != nullptr && SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(hitClip);
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->AdvanceByOne(kThrowerProgressEntry, false);
}

// The strings are separate from the C++ identifiers, so renaming a member here does not rename it
// for the runtime.
void RegisterThrower(script_runtime::ImageBuilder& image)
{
    image.Class<Thrower, FieldObject>("", "Thrower")
        .Constructor<&Thrower::Construct>()
        .Field<&Thrower::delay>("delay")
        .Field<&Thrower::windup>("windup")
        .Field<&Thrower::lastThrow>("lastThrow")
        .Field<&Thrower::windupStart>("windupStart")
        .Field<&Thrower::windingUp>("windingUp")
        .Field<&Thrower::targetActor>("targetActor")
        .Field<&Thrower::aimPoint>("aimPoint")
        .Field<&Thrower::aim>("aim")
        .Field<&Thrower::facingRight>("facingRight")
        .Field<&Thrower::hit>("hit")
        .Field<&Thrower::hitClip>("hitClip")
        .Field<&Thrower::removeDelay>("removeDelay")
        .Field<&Thrower::hitTime>("hitTime")
        .Method<&Thrower::Start>("Start")
        .Method<&Thrower::Update>("Update")
        .Method<&Thrower::FaceDirection>("FaceDirection")
        .Method<&Thrower::TakeShot>("TakeShot");
}
} // namespace Morrowcart
