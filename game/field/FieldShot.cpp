/*
 * Moves a shot in a straight line each frame and decides, when it enters a trigger, whether it is
 * used up, flies on or counts as a miss. Launch casts its aim rays from the shot's current
 * position, so the shot has to be placed before that call; Update then moves it along the chosen
 * direction. The trigger tests run from the specific targets down to the kinds that let a shot
 * through, and what remains is a miss. Flights end in ShotPool::Despawn, after which no handler
 * here touches the shot again.
 */
#include "game/field/FieldShot.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/BossBody.h"
#include "game/field/CarrierBody.h"
#include "game/field/ChaseRunner.h"
#include "game/field/CrossingWalker.h"
#include "game/field/DriftObstacle.h"
#include "game/field/EightWayActor.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldController.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldPools.h"
#include "game/field/HazardZone.h"
#include "game/field/LivesHud.h"
#include "game/field/PointerActor.h"
#include "game/field/RisingTarget.h"
#include "game/field/ShotTexts.h"
#include "game/field/SkittishBody.h"
#include "game/field/StageDecor.h"
#include "game/field/ThreeStageTarget.h"
#include "game/field/Thrower.h"
#include "game/field/ThrowerBody.h"
#include "game/field/ThrownObject.h"
#include "game/field/ToughBody.h"
#include "game/field/WanderingTarget.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/services/PlatformServices.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Geometry.h"
#include "script_api/physics/Physics.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"

#include <cmath>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Degrees in one radian (180 / pi), for the result of atan2; the next constant is its inverse, for
// the arguments of cos and sin.
constexpr float kShotDegreesPerRadian = 57.29578f;
constexpr float kShotRadiansPerDegree = 0.017453292f;
// The shot pool's kind of the shots.
constexpr int32_t kShotKind = 0;
// The shot mode of the spread, whose shots are never corrected.
constexpr int32_t kSpreadMode = 2;
// The area kind whose shots try seven candidate directions instead of five.
constexpr int32_t kWideAimKind = 11;
// Length of each test ray in world units; a target that lies wholly beyond it does not turn the
// shot.
constexpr float kAimReach = 2000.0f;
// The hit-streak achievement a miss resets.
constexpr int32_t kHitStreakKey = 13;
// The field's obstacle layer, which shots fly through.
constexpr int32_t kObstacleLayer = 14;
// Beyond the screen's edge by more than this, a shot has missed.
constexpr float kScreenMargin = 32.0f;

// A null object counts as carrying nothing, so the result of ParentOf can be passed in unchecked.
template <typename T> bool Carries(api::GameObject* gameObject)
{
    return gameObject != nullptr && api::Object::op_Implicit(gameObject->GetComponent<T>());
}

// Null for an object at the top of the hierarchy. The argument itself must not be null, as it is
// used without a check.
api::GameObject* ParentOf(api::GameObject* gameObject)
{
    api::Transform* parent = gameObject->get_transform()->get_parent();
    return parent != nullptr ? parent->get_gameObject() : nullptr;
}

// The kinds a shot flies through without acting on them.
// An obstacle whose setting lets shots through.
bool IsPassableObstacle(api::GameObject* gameObject)
{
    if (gameObject == nullptr)
        return false;
    // An obstacle with the setting off is not passable by this test, but still lets the shot
    // through when it is on the obstacle layer, which LetsShotsPass checks separately.
    auto* obstacle = gameObject->GetComponent<FieldObstacle>();
    return api::Object::op_Implicit(obstacle) && obstacle->shotsPass;
}

// Asked only after the tests for targets, so a target that also sits on the obstacle layer is
// still hit. For shots and obstacles the parent is looked at too, which covers a collider on a
// child object; the other kinds count only on the object itself.
bool LetsShotsPass(api::GameObject* other)
{
    return Carries<FieldMarkerB>(other) || Carries<HazardZone>(other) ||
           other->get_layer() == kObstacleLayer || Carries<FieldShot>(other) || Carries<ShotMarker>(other) ||
           Carries<FieldMarkerA>(other) || Carries<LivesHud>(other) || IsPassableObstacle(other) ||
           Carries<PointerActor>(other) || Carries<ThrownObject>(other) || Carries<StageDecor>(other) ||
           Carries<ThrowerBody>(other) || Carries<FieldShot>(ParentOf(other)) ||
           IsPassableObstacle(ParentOf(other));
}
} // namespace

// With 0 degrees this gives back (x, y) scaled to length 1. Positive degrees turn clockwise with y
// pointing up: (1, 0) has the angle 180, and 2 more make 182, which gives about (0.999, -0.035).
api::Vector3 FieldShot::DirectionAtOffset(float x, float y, float degrees)
{
    const float angle = std::atan2(y, -x) * kShotDegreesPerRadian + degrees;
    const float radians = angle * kShotRadiansPerDegree;
    return api::Vector3{-std::cos(radians), std::sin(radians), 0.0f};
}

// The best distance carries over from ray to ray, so the nearest target of the whole fan wins, not
// the first one found. The comparisons are strict: at equal distance the earlier candidate stays.
api::Vector3 CorrectedAim(api::Vector3 origin, float dx, float dy, int32_t candidates,
                          bool (*isTarget)(api::GameObject*))
{
    // Stands for no target found. From an origin near the world's centre it is about 17300 units
    // away, far past the reach of a ray, so the first target met replaces it.
    const api::Vector3 none{9999.0f, 9999.0f, 9999.0f};
    api::Vector3 best = none;
    api::Vector3 chosen{dx, dy, 0.0f};
    for (int32_t i = 0; i < candidates; ++i)
    {
        // Steps of two degrees centred on the launch direction: 5 candidates give -4, -2, 0, 2 and
        // 4, and 7 give -6 to 6. An odd count keeps the unturned direction in the fan.
        const api::Vector3 candidate =
            FieldShot::DirectionAtOffset(dx, dy, static_cast<float>(2 * i - (candidates - 1)));
        api::Ray ray{origin, candidate};
        ScriptingArrayOf<api::RaycastHit>* hits =
            api::Physics::RaycastAll(ray, kAimReach, api::Physics::kDefaultRaycastLayers);
        // Goes through all hits of the ray, so an object that is no target does not screen a
        // target behind it.
        for (uint64_t h = 0; hits != nullptr && h < hits->length; ++h)
        {
            const api::RaycastHit& hit = (*hits)[h];
            api::GameObject* hitObject = hit.get_collider()->get_gameObject();
            if (!isTarget(hitObject))
                continue;
            if (api::Vector3::Distance(origin, hit.get_point()) < api::Vector3::Distance(origin, best))
            {
                best = hit.get_point();
                chosen = candidate;
            }
            if (api::Vector3::Distance(origin, hitObject->get_transform()->get_position()) <
                api::Vector3::Distance(origin, best))
            {
                best = hit.get_point();
                chosen = candidate;
            }
        }
    }
    // With no target met the launch direction goes back with the length it came with, while a
    // chosen candidate has length 1. Update multiplies by this vector, so its length counts in the
    // speed.
    if (api::Vector3::op_Equality(best, none))
        return api::Vector3{dx, dy, 0.0f};
    return api::Vector3{chosen.x, chosen.y, 0.0f};
}

void FieldShot::Launch(float dx, float dy)
{
    direction = api::Vector3{dx, dy, 0.0f};
    if (!PlatformServices::FacingFlag() || SceneController::ShotMode == kSpreadMode)
        return;
    // Without a field the fan has 5 candidates.
    FieldController* field = FieldController::get_Instance();
    const int32_t candidates = field != nullptr && field->areaKind == kWideAimKind ? 7 : 5;
    direction = CorrectedAim(get_transform()->get_position(), dx, dy, candidates, &IsAimTarget);
}

// Not the same set as the one OnTriggerEnter acts on: a thrower counts even while idle, when the
// shot would be lost on it, and rising, three-stage and hit-counting targets do not turn the aim.
bool FieldShot::IsAimTarget(api::GameObject* candidate)
{
    if (Carries<CreatureHitBox>(candidate))
    {
        if (api::GameObject* parent = ParentOf(candidate); parent != nullptr)
        {
            // A runner on the parent decides alone: a defeated one ends the test with false, and a
            // carrier or boss beside it is not looked at. HitCreature keeps the same order, so the
            // two must change together.
            if (auto* runner = parent->GetComponent<ChaseRunner>(); api::Object::op_Implicit(runner))
                return !runner->defeated;
            if (auto* carrier = parent->GetComponent<CarrierBody>(); api::Object::op_Implicit(carrier))
                return !carrier->defeated;
            if (Carries<BossBody>(parent))
                return true;
        }
    }
    // Also reached by a hit box without a parent, or whose parent has none of the three; its own
    // components then decide.
    return Carries<Thrower>(candidate) || Carries<ToughBody>(candidate) ||
           Carries<CrossingWalker>(candidate) || Carries<SkittishBody>(candidate) ||
           Carries<WanderingTarget>(candidate) || Carries<DriftObstacle>(candidate);
}

void FieldShot::Arm()
{
    if (SoundPlayer::instance != nullptr && AppLifecycle::Instance != nullptr &&
        AppLifecycle::Instance->CanPause())
        SoundPlayer::instance->PlayOneShot(launchClip);
    NamedFlagList* flags = NamedFlagList::get_Instance();
    // Doubles the current flightSpeed, not a stored base, so a second call without RestoreSpeed in
    // between doubles it again: 300 becomes 600, then 1200.
    if (flags != nullptr && flags->IsSet(NewString(ShotTexts::kFastShotsFlag)))
        flightSpeed *= 2.0f;
}

void FieldShot::Update()
{
    api::Transform* transform = get_transform();
    const float step = api::Time::get_deltaTime() * flightSpeed;
    api::Vector3 position = transform->get_position();
    position = api::Vector3{position.x + direction.x * step, position.y + direction.y * step,
                            position.z + direction.z * step};
    transform->set_position(position);
    // The bounds are taken around the world's origin. An extent of 1136 by 640 gives 568 + 32 =
    // 600 and 320 + 32 = 352, so a shot at x = 600 still flies and one at 601 is gone.
    const api::Vector2 extent = SceneController::get_ScreenExtent();
    const float halfWidth = 0.5f * extent.x + kScreenMargin;
    const float halfHeight = 0.5f * extent.y + kScreenMargin;
    if (position.x < -halfWidth || position.x > halfWidth || position.y < -halfHeight ||
        position.y > halfHeight)
    {
        // Leaving the screen costs the hit streak like a miss on an object, but plays no miss
        // clip.
        ResetHitStreak();
        ShotPool::Despawn(kShotKind, get_gameObject());
    }
}

void FieldShot::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    // A creature's hit box, looked at on its parent: a live runner (or, without one, a live carrier) is
    // defeated, a boss takes the shot, and either uses it up; a defeated one, or a parent with none of them,
    // lets the shot fly on.
    if (Carries<CreatureHitBox>(otherObject))
    {
        if (HitCreature(ParentOf(otherObject)))
            UseUp();
        return;
    }
    // A runner's or a carrier's own body, which a quick shot (or one fired at a runner standing on the
    // actor) may meet in the same step as the hit box or before it: as its hit box.
    if (Carries<ChaseRunner>(otherObject) || Carries<CarrierBody>(otherObject))
    {
        if (HitCreature(otherObject))
            UseUp();
        return;
    }
    if (auto* rising = otherObject->GetComponent<RisingTarget>(); api::Object::op_Implicit(rising))
    {
        rising->Push();
        UseUp();
        return;
    }
    // The three-stage target is looked for on the parent only, so its collider has to be on a
    // direct child.
    api::GameObject* parent = ParentOf(otherObject);
    if (auto* staged = parent != nullptr ? parent->GetComponent<ThreeStageTarget>() : nullptr;
        api::Object::op_Implicit(staged))
    {
        staged->Advance();
        UseUp();
        return;
    }
    // True means the shot has been dealt with and is already back in the pool, so nothing more may
    // be done with it here.
    if (HitShootable(otherObject))
        return;
    if (auto* counter = otherObject->GetComponent<HitCounter>(); api::Object::op_Implicit(counter))
    {
        counter->RegisterHit();
        UseUp();
        return;
    }
    // The actor stops the shot, with the hit clip, but is not told of it.
    if (Carries<EightWayActor>(otherObject))
    {
        UseUp();
        return;
    }
    if (auto* target = otherObject->GetComponent<SpriteResetTarget>(); api::Object::op_Implicit(target))
    {
        target->Reset();
        UseUp();
        return;
    }
    if (LetsShotsPass(otherObject))
        return;
    // Reached only by an object that no test above recognised. A new kind of object counts as a
    // miss until it gets a test of its own or joins LetsShotsPass.
    ResetHitStreak();
    LogLine(std::string(ShotTexts::kMissLog) + Utf8(otherObject->get_name()));
    PlayClip(missClip);
    ShotPool::Despawn(kShotKind, get_gameObject());
}

// Only acts on the owner; the shot itself is left to the caller, which uses it up on true and lets
// it fly on when false, as for a null owner.
bool FieldShot::HitCreature(api::GameObject* owner)
{
    if (owner == nullptr)
        return false;
    if (auto* runner = owner->GetComponent<ChaseRunner>(); api::Object::op_Implicit(runner))
    {
        // Tested before the call, so a runner already marked defeated is not defeated again and
        // does not stop the shot.
        if (runner->defeated)
            return false;
        runner->Defeat();
        return true;
    }
    if (auto* carrier = owner->GetComponent<CarrierBody>(); api::Object::op_Implicit(carrier))
    {
        if (carrier->defeated)
            return false;
        carrier->Defeat();
        return true;
    }
    auto* boss = owner->GetComponent<BossBody>();
    if (!api::Object::op_Implicit(boss))
        return false;
    boss->TakeShot(0);
    return true;
}

// The first matching component takes the hit, so an object carrying two of these kinds reacts as
// the earlier one only.
bool FieldShot::HitShootable(api::GameObject* otherObject)
{
    if (auto* thrower = otherObject->GetComponent<Thrower>(); api::Object::op_Implicit(thrower))
    {
        // Only a thrower that winds up can be hit; at an idle one the shot is lost.
        if (!thrower->windingUp)
        {
            // Returns true although nothing was hit, so that OnTriggerEnter stops. Unlike the
            // general miss, this one leaves the hit streak alone.
            PlayClip(missClip);
            ShotPool::Despawn(kShotKind, get_gameObject());
            return true;
        }
        thrower->TakeShot();
    }
    else if (auto* tough = otherObject->GetComponent<ToughBody>(); api::Object::op_Implicit(tough))
        tough->TakeHit(direction);
    else if (auto* walker = otherObject->GetComponent<CrossingWalker>(); api::Object::op_Implicit(walker))
        walker->TakeShot();
    else if (auto* skittish = otherObject->GetComponent<SkittishBody>(); api::Object::op_Implicit(skittish))
        skittish->Scare();
    else if (auto* wanderer = otherObject->GetComponent<WanderingTarget>();
             api::Object::op_Implicit(wanderer))
        wanderer->TakeShot();
    else if (auto* obstacle = otherObject->GetComponent<DriftObstacle>(); api::Object::op_Implicit(obstacle))
        obstacle->Swap();
    else
        return false;
    // Shared end of the branches that acted; the target is told first, while the shot and its
    // direction are still in use.
    UseUp();
    return true;
}

void FieldShot::UseUp()
{
    PlayClip(hitClip);
    ShotPool::Despawn(kShotKind, get_gameObject());
}

// Does nothing when there is no lifecycle object.
void FieldShot::ResetHitStreak()
{
    if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
        lifecycle->ResetAchievementCount(kHitStreakKey, false);
}

void FieldShot::PlayClip(api::AudioClip* clip)
{
    SoundPlayer::PlayOneShotIfPresent(clip);
}

// The quoted names are what the script runtime sees, so they must stay when a C++ member is
// renamed. Arm is entered under two names, and both run the same code.
void RegisterFieldShot(script_runtime::ImageBuilder& image)
{
    image.Class<FieldShot, FieldBody>("", "FieldShot")
        .Constructor<&FieldShot::Construct>()
        .Field<&FieldShot::direction>("direction")
        .Field<&FieldShot::flightSpeed>("flightSpeed")
        .Field<&FieldShot::savedSpeed>("savedSpeed")
        .Field<&FieldShot::launchClip>("launchClip")
        .Field<&FieldShot::hitClip>("hitClip")
        .Field<&FieldShot::missClip>("missClip")
        .Field<&FieldShot::spareReference>("spareReference")
        .Method<&FieldShot::Launch>("Launch")
        .Method<&FieldShot::Arm>("Start")
        .Method<&FieldShot::Arm>("Arm")
        .Method<&FieldShot::SaveSpeed>("SaveSpeed")
        .Method<&FieldShot::RestoreSpeed>("RestoreSpeed")
        .Method<&FieldShot::Update>("Update")
        .Method<&FieldShot::OnTriggerEnter>("OnTriggerEnter")
        .Method<&FieldShot::DirectionAtOffset>("DirectionAtOffset")
        .Method<&FieldShot::IsAimTarget>("IsAimTarget");
}
} // namespace Morrowcart
