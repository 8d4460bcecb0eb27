/*
 * Moves a body toward a target point and, once it stands there, has it throw shots at live runners
 * at a fixed interval. SetTarget, FollowAt and FollowObject write the target; Update decides on
 * arrival, throws, refreshes a followed target and then takes the step. ThrowAt and ThrowAtRunner
 * both end in ThrowAtPoint, which stores the direction that Update later faces. The flags arrived,
 * keepWalking and standStill are independent of each other, and each gates a different part of
 * Update.
 */
#include "game/field/ThrowerBody.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ChaseRunner.h"
#include "game/field/FacingChoosers.h"
#include "game/field/FieldController.h"
#include "game/field/FieldShot.h"
#include "game/field/ObstacleClearer.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The field's obstacle layer, whose spheres the thrower steers round.
constexpr int32_t kThrowerObstacleLayer = 14;
// The practice step at which a standing thrower throws by itself.
constexpr int32_t kThrowingPracticeStep = 7;
// Within this distance of its target the thrower has arrived.
constexpr float kArrivalDistance = 15.0f;
// Where a thrower following at an object stands, from it.
constexpr api::Vector3 kFollowAtOffset{220.0f, 80.0f, 0.0f};
// A throw aims this far below the object's point; the shot starts this much nearer the viewer.
constexpr float kAimDrop = 30.0f;
constexpr float kShotLead = 2.0f;

// The followed object's point moved along x by one field length; height and depth are kept. The
// object must not be null.
api::Vector3 FollowPointOf(api::Component* object)
{
    const api::Vector3 at = Required(object)->get_transform()->get_position();
    return api::Vector3{at.x + FieldController::FieldLength(), at.y, at.z};
}
} // namespace

void ThrowerBody::Construct()
{
    FieldBody::Construct();
    throwInterval = kDefaultThrowInterval;
}

void ThrowerBody::Start()
{
    BeginMove();
    get_transform()->Rotate(0.0f, 180.0f, 0.0f);
}

void ThrowerBody::SetTarget(api::Vector3 point)
{
    // Clearing the arrival along with the new target makes Update measure the distance again and
    // holds back throws until the new point is reached.
    target = point;
    arrived = false;
}

void ThrowerBody::FollowAt(api::Component* object)
{
    anchorObject = object;
    // The position is read once, so the target stays put if the object moves later. An object at
    // (100, 50, 0) gives the target (320, 130, 0).
    const api::Vector3 at = Required(object)->get_transform()->get_position();
    target = api::Vector3{at.x + kFollowAtOffset.x, at.y + kFollowAtOffset.y, at.z + kFollowAtOffset.z};
}

void ThrowerBody::FollowObject(api::Component* object)
{
    // Keeping the object lets Update refresh the target and also stops arrival from being
    // declared.
    followedObject = object;
    target = FollowPointOf(object);
}

void ThrowerBody::ThrowAt(api::GameObject* object)
{
    ThrowAtPoint(Required(object)->get_transform()->get_position());
}

void ThrowerBody::ThrowAtRunner()
{
    auto* runners = static_cast<ScriptingArrayOf<ChaseRunner*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<ChaseRunner>()));
    ChaseRunner* chosen = nullptr;
    ChaseRunner* lastLive = nullptr;
    // A null list skips the loop. The first live runner that was not thrown at last wins: with A
    // and B alive, in that order, the throws go to A, B, A and so on.
    for (uint64_t index = 0; runners != nullptr && index < runners->length; ++index)
    {
        ChaseRunner* runner = (*runners)[index];
        if (runner->defeated)
            continue;
        // Remembered as the fallback for when the previous runner is the only one still alive.
        lastLive = runner;
        if (runner != currentRunner)
        {
            chosen = runner;
            break;
        }
    }
    if (chosen == nullptr)
        chosen = lastLive;
    if (chosen != nullptr)
    {
        currentRunner = chosen;
        ThrowAtPoint(chosen->get_transform()->get_position());
    }
    // Stamped whether or not a runner was found, so the costly search over all objects runs once
    // per interval and not every frame.
    lastThrow = SceneController::GameTime;
}

void ThrowerBody::ThrowAtPoint(api::Vector3 point)
{
    const api::Vector3 own = get_transform()->get_position();
    // From (0, 0) toward a point at (30, 70), the drop of 30 gives (30, 40), which becomes the
    // direction (0.6, 0.8). The point's depth plays no part.
    api::Vector2 toward{point.x - own.x, point.y - kAimDrop - own.y};
    throwDirection = toward.get_normalized();
    auto* shot = api::CastTo<api::GameObject>(
        api::Object::InstantiatePlaced(Required(shotPrefab), api::Vector3{own.x, own.y, own.z - kShotLead},
                                       api::Quaternion::get_identity()));
    // Placed beside the thrower in the hierarchy, so the shot does not move or turn with it.
    shot->get_transform()->set_parent(get_transform()->get_parent());
    Required(shot->GetComponent<FieldShot>())->Launch(throwDirection.x, throwDirection.y);
}

void ThrowerBody::Update()
{
    if (keepWalking || !arrived)
    {
        // Depth does not count toward the distance. While keepWalking is set this test runs every
        // frame, so the stamp keeps being renewed near the target and a full interval passes after
        // the walking ends.
        if (PlanarDistance(target, GetPosition()) < kArrivalDistance && followedObject == nullptr)
        {
            arrived = true;
            lastThrow = SceneController::GameTime;
        }
    }
    if (arrived && !keepWalking)
    {
        // The throw comes before the facing below, so the body turns to the new direction in the
        // same frame. A body set to standStill can still throw; it just does not turn.
        if (SceneController::GameTime > lastThrow + throwInterval &&
            GameStateStore::ScriptedStep == kThrowingPracticeStep)
            ThrowAtRunner();
        if (!standStill)
            FaceToward(throwDirection.x, throwDirection.y);
    }
    // Refreshed before the step, so the body heads for where the object is now. With keepWalking
    // set, the target stays where it was last put.
    if (!keepWalking && followedObject != nullptr)
        target = FollowPointOf(followedObject);
    if (!standStill)
    {
        MoveStep();
        AnimateStep();
    }
}

void ThrowerBody::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* otherObject = Required(other)->get_gameObject();
    // Tested before the layer, so touching a clearer removes the thrower even if that object also
    // lies on the obstacle layer.
    if (api::Object::op_Implicit(otherObject->GetComponent<ObstacleClearer>()))
        Remove(get_gameObject());
    else if (otherObject->get_layer() == kThrowerObstacleLayer)
        SetObstacle(otherObject->GetComponent<api::SphereCollider>());
}

void ThrowerBody::FaceByAngle(float angle)
{
    // Depends on the exact target and not on the arrived flag: a body 10 units short of its target
    // has arrived but still counts as walking here.
    const bool walking = !api::Vector3::op_Equality(target, get_transform()->get_localPosition());
    const FacingChoice choice = ChooseSixteenWayFacing(angle, walking);
    facing = choice.index;
    ShowFacing(choice);
}

// FaceByAngle is registered as virtual because it overrides the field body's method; the private
// ThrowAtPoint is not registered.
void RegisterThrowerBody(script_runtime::ImageBuilder& image)
{
    image.Class<ThrowerBody, FieldBody>("", "ThrowerBody")
        .Constructor<&ThrowerBody::Construct>()
        .Field<&ThrowerBody::throwInterval>("throwInterval")
        .Field<&ThrowerBody::lastThrow>("lastThrow")
        .Field<&ThrowerBody::currentRunner>("currentRunner")
        .Field<&ThrowerBody::shotPrefab>("shotPrefab")
        .Field<&ThrowerBody::anchorObject>("anchorObject")
        .Field<&ThrowerBody::followedObject>("followedObject")
        .Field<&ThrowerBody::throwDirection>("throwDirection")
        .Field<&ThrowerBody::arrived>("arrived")
        .Field<&ThrowerBody::keepWalking>("keepWalking")
        .Field<&ThrowerBody::standStill>("standStill")
        .Method<&ThrowerBody::Start>("Start")
        .Method<&ThrowerBody::SetTarget>("SetTarget")
        .Method<&ThrowerBody::FollowAt>("FollowAt")
        .Method<&ThrowerBody::FollowObject>("FollowObject")
        .Method<&ThrowerBody::ThrowAt>("ThrowAt")
        .Method<&ThrowerBody::ThrowAtRunner>("ThrowAtRunner")
        .Method<&ThrowerBody::Update>("Update")
        .Method<&ThrowerBody::OnTriggerEnter>("OnTriggerEnter")
        .VirtualMethod<&ThrowerBody::FaceByAngle>("FaceByAngle");
}
} // namespace Morrowcart
