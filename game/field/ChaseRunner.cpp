/*
 * Walks a runner toward its target, reacts to what it touches and carries out its defeat. Contacts
 * arrive in OnTriggerEnter; a stun or a defeat leaves a flag that Update acts on, with defeat
 * taking precedence over the stun and both over walking. Awake has to run first, since these paths
 * use the body, view and sprite it caches. Defeat stops the runner and reports it, while removal
 * waits for a later update.
 */
#include "game/field/ChaseRunner.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/DirectionalActor.h"
#include "game/field/DropSpawner.h"
#include "game/field/FieldController.h"
#include "game/field/FieldMarkers.h"
#include "game/field/RunnerTexts.h"
#include "game/field/StageDecor.h"
#include "game/field/WalkerBody.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The field's obstacle layer, whose spheres the runners steer round.
constexpr int32_t kObstacleLayer = 14;
// The climb race, whose pursuer follows its leader and reports no defeat.
constexpr int32_t kClimbRaceKind = 20;
// A knock-back lifts a rising runner by this many units of its scale.
constexpr float kKnockBackLift = 20.0f;
// The achievements a defeat advances, in order, and the progress entry it counts for; a walker's defeat
// counts for the walkers' entry as well.
constexpr int32_t kDefeatAchievements[] = {1, 13};
constexpr int32_t kDefeatProgressEntry = 1;
constexpr int32_t kWalkerDefeatProgressEntry = 2;

// A null object counts as not carrying the component, so the result of ParentObjectOf can be
// passed in unchecked.
template <typename T> bool CarriedBy(api::GameObject* gameObject)
{
    return gameObject != nullptr && api::Object::op_Implicit(gameObject->GetComponent<T>());
}

// Null for an object without a parent.
api::GameObject* ParentObjectOf(api::GameObject* gameObject)
{
    api::Transform* parent = gameObject->get_transform()->get_parent();
    return parent != nullptr ? parent->get_gameObject() : nullptr;
}
} // namespace

void ChaseRunner::Awake()
{
    defeated = false;
    // A lookup may find nothing; the cached pointers go through Required where they are used.
    body = GetComponent<api::Rigidbody>();
    view = GetComponent<api::Renderer>();
    runnerSprite = GetComponent<SpriteUI::StateSpriteBase>();
}

void ChaseRunner::OnTriggerEnter(api::Collider* other)
{
    if (defeated)
        return;
    api::GameObject* otherObject = Required(other)->get_gameObject();
    // The first match wins, so an object with several of these components has a single effect, and
    // a marker on the obstacle layer is not steered round.
    if (CarriedBy<FieldMarkerA>(otherObject))
        KnockBack();
    else if (CarriedBy<FieldMarkerB>(otherObject) || CarriedBy<StageDecor>(otherObject))
        Required(linkedActor)->Defeat();
    else if (CarriedBy<HazardArea>(otherObject) || CarriedBy<HazardArea>(ParentObjectOf(otherObject)))
        AddDropSpawner();
    else if (otherObject->get_layer() == kObstacleLayer)
        SetObstacle(otherObject->GetComponent<api::SphereCollider>());
}

void ChaseRunner::AddDropSpawner()
{
    api::Transform* own = get_transform();
    // The children are searched first, so touching more hazards does not pile up spawners.
    for (int32_t index = 0; index < own->get_childCount(); ++index)
        if (CarriedBy<DropSpawner>(own->GetChild(index)->get_gameObject()))
            return;
    api::GameObject* dropper = api::Object::Instantiate(Required(dropperPrefab));
    api::Transform* placed = dropper->get_transform();
    placed->set_parent(own);
    // Set after the parent, so zero means the runner's own position.
    placed->set_localPosition(api::Vector3::get_zero());
    Required(dropper->GetComponent<DropSpawner>())->source = this;
}

void ChaseRunner::KnockBack()
{
    stunned = true;
    Required(body)->set_velocity(api::Vector3::get_zero());
    // A runner that last moved level or down stays where it is. With a y scale of 1.5, a rising
    // one is lifted by a factor of 30.
    if (lastStep.y > 0.0f)
    {
        api::Transform* own = get_transform();
        const float lift = own->get_lossyScale().y * kKnockBackLift;
        const api::Vector3 up = api::Vector3::get_up();
        own->Translate(api::Vector3{up.x * lift, up.y * lift, up.z * lift});
    }
    Required(GetComponentInChildren<api::BoxCollider>())->set_enabled(false);
}

void ChaseRunner::Defeat()
{
    defeated = true;
    Required(runnerSprite)->PlayAnimName(NewString(RunnerTexts::kDefeatAnim));
    heldPosition = get_transform()->get_localPosition();
    api::BoxCollider* box = Required(GetComponentInChildren<api::BoxCollider>());
    box->set_isTrigger(false);
    box->set_enabled(false);
    if (defeatClip != nullptr && SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayOneShot(defeatClip);
    // The steps above apply in every area. In the climb race the runner still falls, but no count,
    // list or tracker changes.
    if (Required(FieldController::get_Instance())->areaKind == kClimbRaceKind)
        return;
    Required(linkedActor)->CountCollected();
    FieldController::ReleaseObject(this);
    FieldController::OnObjectGone();
    // Either singleton may be missing; its part of the report is then skipped.
    if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
        for (const int32_t key : kDefeatAchievements)
            lifecycle->AdvanceAchievement(key);
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
    {
        tracker->AdvanceByOne(kDefeatProgressEntry, true);
        if (CarriedBy<WalkerBody>(get_gameObject()))
            tracker->AdvanceByOne(kWalkerDefeatProgressEntry, true);
    }
}

bool ChaseRunner::IsVisible()
{
    return Required(view)->get_isVisible();
}

// A true result tells the caller to do nothing more this frame, even when the runner has just been
// removed.
bool ChaseRunner::HoldDefeated(bool onlyOnceSeen)
{
    if (!defeated)
        return false;
    get_transform()->set_localPosition(heldPosition);
    // With onlyOnceSeen, a runner defeated before it was ever marked as seen is kept; without it,
    // being off-screen is enough.
    if (!IsVisible() && (seen || !onlyOnceSeen))
        Remove(get_gameObject());
    return true;
}

bool ChaseRunner::HoldStunned()
{
    // A runner whose sprite lacks the stun animation is not held: it walks on although stunned is
    // set.
    if (!stunned || Required(runnerSprite)->GetAnim(NewString(RunnerTexts::kStunAnim)) == nullptr)
        return false;
    runnerSprite->DoAnimName(
        NewString(lastStep.y > 0.0f ? RunnerTexts::kStunAnim : RunnerTexts::kStunLowAnim));
    Required(body)->set_velocity(api::Vector3::get_zero());
    // With the target on its own position, the step has no distance to cover.
    target = get_transform()->get_localPosition();
    MoveStep();
    return true;
}

void ChaseRunner::Update()
{
    // The order matters: a defeated runner does not reach HoldStunned, which would replace its
    // defeat animation with a stun one.
    if (HoldDefeated(true) || HoldStunned())
        return;
    // Noted only on live, unstunned updates. HoldDefeated relies on it to tell a runner that has
    // left the screen from one that has not yet appeared.
    if (!seen && IsVisible())
        seen = true;
    MoveStep();
    AnimateStep();
    // Chosen after the step, so it guides the next update. A climb race runner without a leader
    // falls back to NextTarget.
    if (Required(FieldController::get_Instance())->areaKind == kClimbRaceKind && leader != nullptr)
        target = leader->get_transform()->get_localPosition();
    else
        target = NextTarget();
}

void RegisterChaseRunner(script_runtime::ImageBuilder& image)
{
    // HoldDefeated, HoldStunned and AddDropSpawner are helpers for the C++ side and are not
    // registered.
    image.Class<ChaseRunner, FieldBody>("", "ChaseRunner")
        .Constructor<&ChaseRunner::Construct>()
        .Field<&ChaseRunner::linkedActor>("linkedActor")
        .Field<&ChaseRunner::defeated>("defeated")
        .Field<&ChaseRunner::heldPosition>("heldPosition")
        .Field<&ChaseRunner::leader>("leader")
        .Field<&ChaseRunner::seen>("seen")
        .Field<&ChaseRunner::stunned>("stunned")
        .Field<&ChaseRunner::dropperPrefab>("dropperPrefab")
        .Field<&ChaseRunner::defeatClip>("defeatClip")
        .Field<&ChaseRunner::body>("body")
        .Field<&ChaseRunner::view>("view")
        .Field<&ChaseRunner::runnerSprite>("runnerSprite")
        .Method<&ChaseRunner::Awake>("Awake")
        .Method<&ChaseRunner::OnTriggerEnter>("OnTriggerEnter")
        .Method<&ChaseRunner::KnockBack>("KnockBack")
        .VirtualMethod<&ChaseRunner::Defeat>("Defeat")
        .Method<&ChaseRunner::Update>("Update")
        .Method<&ChaseRunner::IsVisible>("IsVisible");
}
} // namespace Morrowcart
