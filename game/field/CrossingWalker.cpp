/*
 * Drives a walker through three phases held in the flags passed, hit and rising, which Update
 * reads anew each frame. MoveStep carries it towards target, so a phase changes its course by
 * writing target and speed. TakeShot, reached here through the trigger, may come before or after
 * the pass; it starts the clock that leads to rising. Arriving home while rising credits
 * targetActor and removes the object. The waits are measured on the scene controller's game time,
 * and the strict comparisons make each act on the first frame past its due time.
 */
#include "game/field/CrossingWalker.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/AimingActor.h"
#include "game/field/CreatureTexts.h"
#include "game/field/FieldController.h"
#include "game/field/FieldPools.h"
#include "game/field/PointerActor.h"
#include "game/field/ThrownObject.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kWalkerHitDelay = 1.0f;
constexpr float kWalkerThrowInterval = 2.0f;
constexpr float kWalkerCrossing = 2000.0f;
// Arrival is a distance below this rather than an exact match, so a step that ends beside home
// still counts.
constexpr float kWalkerHomeReach = 50.0f;
constexpr int32_t kWalkerThrownKind = 1;
// A thrown object starts this much nearer the viewer than its thrower.
constexpr float kWalkerThrowDepth = 2.0f;
constexpr int32_t kWalkerProgressEntry = 6;
} // namespace

void CrossingWalker::Construct()
{
    FieldBody::Construct();
    hitDelay = kWalkerHitDelay;
    throwInterval = kWalkerThrowInterval;
}

void CrossingWalker::Start()
{
    Required(child)->get_gameObject()->SetActive(false);
    home = get_transform()->get_localPosition();
    // Target and home are local positions, while the comparisons with the actor use world
    // positions. A start at local x 900 gives a target at x -1100.
    target = api::Vector3{home.x - kWalkerCrossing, home.y, home.z};
}

void CrossingWalker::OnTriggerEnter(api::Collider* other)
{
    if (api::Object::op_Implicit(Required(other)->get_gameObject()->GetComponent<PointerActor>()))
        TakeShot();
}

void CrossingWalker::TakeShot()
{
    FieldController::ReleaseObject(this);
    // With the collider off the pointer actor cannot trigger a second hit, which would quarter the
    // speed again and advance the counter twice.
    Required(GetComponent<api::Collider>())->set_enabled(false);
    hit = true;
    PlayWalkerClip(hitClip1);
    PlayWalkerClip(hitClip2);
    target = home;
    // The slowdown is relative to the present speed: 100 becomes 25 here, and the rise doubles
    // that to 50, half the original pace.
    speed *= 0.25f;
    hitTime = SceneController::GameTime;
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->AdvanceByOne(kWalkerProgressEntry, true);
}

// Decides both the passed look and the throw's direction; equal heights count as not above.
bool CrossingWalker::AboveActor()
{
    return get_transform()->get_position().y > Required(targetActor)->get_transform()->get_position().y;
}

void CrossingWalker::Update()
{
    const float clock = SceneController::GameTime;
    MoveStep();
    // The rising test makes this run once; without it the speed would double every frame after the
    // delay.
    if (hit && !rising && clock > hitTime + hitDelay)
    {
        rising = true;
        Required(child)->get_gameObject()->SetActive(true);
        speed *= 2.0f;
        // The pass branch below can have replaced the target since the hit, so home is set again.
        target = home;
    }
    if (!passed)
    {
        if (get_transform()->get_position().x < Required(targetActor)->get_transform()->get_position().x)
        {
            passed = true;
            // Its own position as target halts it where it passed.
            target = get_transform()->get_localPosition();
            // Stamping the pass makes the first throw wait a full interval: a pass at 10 with an
            // interval of 2 throws once the clock is beyond 12.
            lastThrow = clock;
            PlayWalkerClip(passClip);
        }
    }
    else if (!hit && clock > lastThrow + throwInterval)
    {
        // Stamped before the throw, so an attempt for which the pool yields nothing also uses up
        // the interval.
        lastThrow = clock;
        PlayWalkerClip(throwClip);
        Throw();
    }
    SpriteUI::StateSpriteBase* own = Required(GetSprite());
    if (rising)
    {
        const api::Vector3 at = get_transform()->get_localPosition();
        // Tested in the same frame that sets rising, so a walker already within reach of home is
        // counted without another step.
        if (api::Vector3::Distance(at, target) < kWalkerHomeReach)
        {
            Required(targetActor)->CountCollected();
            Remove(get_gameObject());
            // Leaves before any animation is chosen for an object that has just been removed.
            return;
        }
        own->DoAnimName(NewString(CreatureTexts::kWalkerRiseAnim));
        Required(Required(child)->GetComponent<SpriteUI::StateSpriteBase>())->DoAnimIndex(0);
        return;
    }
    if (hit)
        own->DoAnimName(NewString(CreatureTexts::kWalkerHitAnim));
    else if (passed)
        own->DoAnimName(NewString(AboveActor() ? CreatureTexts::kWalkerPassedAboveAnim
                                               : CreatureTexts::kWalkerPassedBelowAnim));
    else
        own->DoAnimName(NewString(CreatureTexts::kWalkerWalkAnim));
}

void CrossingWalker::Throw()
{
    const api::Vector3 at = get_transform()->get_position();
    api::GameObject* thrownObject =
        ShotPool::Spawn(kWalkerThrownKind, api::Vector3{at.x, at.y, at.z - kWalkerThrowDepth},
                        api::Quaternion::get_identity());
    if (thrownObject == nullptr)
        return;
    // Made a sibling of the walker, not its child, so it does not follow the walker's later
    // movement.
    thrownObject->get_transform()->set_parent(get_transform()->get_parent());
    ThrownObject* thrown = Required(thrownObject->GetComponent<ThrownObject>());
    // Only the vertical sign is chosen here: down from above the actor, up otherwise.
    thrown->velocity = api::Vector3{0.0f, AboveActor() ? -1.0f : 1.0f, 0.0f};
    thrown->target = Required(targetActor)->GetComponent<AimingActor>();
}

void CrossingWalker::PlayWalkerClip(api::AudioClip* clip)
{
    // A clip left unset or an absent sound player means silence, so callers need no checks of
    // their own.
    if (clip != nullptr && SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(clip);
}

void RegisterCrossingWalker(script_runtime::ImageBuilder& image)
{
    image.Class<CrossingWalker, FieldBody>("", "CrossingWalker")
        .Constructor<&CrossingWalker::Construct>()
        .Field<&CrossingWalker::targetActor>("targetActor")
        .Field<&CrossingWalker::hitClip1>("hitClip1")
        .Field<&CrossingWalker::hitClip2>("hitClip2")
        .Field<&CrossingWalker::passClip>("passClip")
        .Field<&CrossingWalker::throwClip>("throwClip")
        .Field<&CrossingWalker::passed>("passed")
        .Field<&CrossingWalker::hit>("hit")
        .Field<&CrossingWalker::rising>("rising")
        .Field<&CrossingWalker::home>("home")
        .Field<&CrossingWalker::child>("child")
        .Field<&CrossingWalker::hitDelay>("hitDelay")
        .Field<&CrossingWalker::hitTime>("hitTime")
        .Field<&CrossingWalker::throwInterval>("throwInterval")
        .Field<&CrossingWalker::lastThrow>("lastThrow")
        .Method<&CrossingWalker::Start>("Start")
        .Method<&CrossingWalker::OnTriggerEnter>("OnTriggerEnter")
        .Method<&CrossingWalker::TakeShot>("TakeShot")
        .Method<&CrossingWalker::Update>("Update");
}
} // namespace Morrowcart
