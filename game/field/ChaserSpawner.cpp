/*
 * Keeps a field stocked with chasers without creating new ones during play. ChaserSpawner::Update
 * moves a chaser from pool to active and switches it on, and Recycle moves it back, so the two
 * lists together hold the maxActive copies made in Start. Chasers return by two routes, both
 * through the static Instance: Chaser::Update when the vehicle has left one far behind, and
 * CrashHandler when a trigger is touched. Instance therefore has to be set before a chaser is
 * enabled, updated or hit.
 */
#include "game/field/ChaserSpawner.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ArcadeTexts.h"
#include "game/field/SteeringBody.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Quaternion.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <algorithm>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
using ChaserList = ScriptingList<Chaser*>;

// Nearer than this a chaser runs at the vehicle; left further than kLeftBehind behind it goes back to the
// pool.
constexpr float kPursuitDistance = 80.0f;
// Larger than kPursuitDistance on purpose of the logic in Chaser::Update: a chaser 80 to 150
// behind neither runs nor is recycled, but stands still.
constexpr float kLeftBehind = 150.0f;
// The vehicle slower than this, or as fast, leaves a chaser it touches in play.
constexpr float kRunOverSpeed = 20.0f;

// A linear search by pointer, which is cheap because a list holds at most maxActive chasers.
bool Contains(ChaserList* list, Chaser* chaser)
{
    for (int32_t i = 0; i < list->GetCount(); ++i)
        if ((*list)[i] == chaser)
            return true;
    return false;
}

ChaserSpawner& Spawner()
{
    return *Required(ChaserSpawner::get_Instance());
}
} // namespace

void ChaserSpawner::Start()
{
    // Set before the clones are made, because Chaser::OnEnable looks the spawner up through it.
    Instance = this;
    spawnTimer = spawnInterval;
    active = script_runtime::New<ChaserList>();
    pool = script_runtime::New<ChaserList>();
    for (int32_t copy = 0; copy < maxActive; ++copy)
    {
        auto* clone = api::Object::Instantiate<api::GameObject>(Required(chaserPrefab));
        Chaser* chaser = Required(clone)->GetComponent<Chaser>();
        // Copies wait switched off, so that neither Chaser::Update nor physics works on them while
        // they are pooled.
        clone->SetActiveRecursively(false);
        pool->Add(chaser);
    }
}

void ChaserSpawner::Update()
{
    // Chosen anew each frame, so a change of bonusMode counts from the next placement on. The
    // chosen collider must be set even on frames that place nothing.
    api::Collider& area = *Required(bonusMode ? bonusArea : normalArea);
    if (spawnTimer > 0.0f)
        spawnTimer -= api::Time::get_deltaTime();
    if (spawnTimer > 0.0f || active->GetCount() >= maxActive)
        return;
    // Restarts at a full interval instead of adding one, so time spent waiting for a free slot is
    // not made up by a burst of chasers.
    spawnTimer = spawnInterval;
    const api::Vector3 centre = area.get_transform()->get_position();
    // Extents are half sizes: a centre x of 10 with an extent of 4 draws x from 6 to 14.
    const api::Vector3 extents = area.get_bounds().get_extents();
    const float x = api::Random::Range(centre.x - extents.x, centre.x + extents.x);
    const float y = api::Random::Range(centre.y - extents.y, centre.y + extents.y);
    // The pool has an entry here: active is below maxActive, and whatever is not active is pooled.
    Chaser* chaser = (*pool)[0];
    pool->RemoveAt(0);
    api::Transform* place = Required(chaser)->get_transform();
    place->set_position({x, y, 0.0f});
    // A recycled chaser may still lean from its last run, so it is set upright before it shows.
    place->set_rotation(api::Quaternion::get_identity());
    // Switching it on runs OnEnable, which fixes the side for this placement.
    chaser->get_gameObject()->SetActiveRecursively(true);
    active->Add(chaser);
}

void ChaserSpawner::Recycle(Chaser* chaser)
{
    // Without this check a chaser returned twice would sit in the pool twice and later be handed
    // out while already in play.
    if (Contains(pool, chaser))
        return;
    active->Remove(chaser);
    Required(chaser)->get_gameObject()->SetActiveRecursively(false);
    pool->Add(chaser);
}

void Chaser::Start()
{
    sprite = GetComponent<SpriteUI::StateSpriteBase>();
}

void Chaser::OnEnable()
{
    // Kept for the whole placement, so a chaser placed before bonus mode is still judged by the
    // old driving direction after the mode changes.
    bonusAtSpawn = Spawner().bonusMode;
}

void Chaser::Update()
{
    const api::Vector3 vehicle = Required(SteeringBody::get_Instance())->get_transform()->get_position();
    const api::Vector3 here = get_transform()->get_position();
    // The distance counts height as well as x, and applies on both sides of the vehicle.
    if (api::Vector3::Distance(vehicle, here) < kPursuitDistance)
    {
        Pursue(vehicle.x);
        return;
    }
    // Before bonus mode the vehicle drives toward -x and leaves chasers behind on the +x side; after it,
    // back toward +x.
    const float behind = here.x - vehicle.x;
    // With the vehicle at x 100 and a chaser at 260, behind is 160, so one placed before bonus
    // mode is recycled. One placed in bonus mode needs the reverse, such as vehicle 260 and chaser
    // 100, giving -160. A chaser on the other side stays, however far off.
    const bool leftBehind = bonusAtSpawn ? vehicle.x > here.x && behind < -kLeftBehind
                                         : vehicle.x < here.x && behind > kLeftBehind;
    if (leftBehind)
        Spawner().Recycle(this);
    else
        Required(sprite)->StopAnim();
}

// Turns, pushes and steadies the chaser for one frame. Equal x counts as left.
void Chaser::Pursue(float vehicleX)
{
    Required(sprite)->DoAnimIndex(0);
    api::Rigidbody& body = *Required(GetComponent<api::Rigidbody>());
    api::Transform* pose = get_transform();
    const bool right = vehicleX > pose->get_position().x;
    body.AddRelativeForce(api::Vector3::op_MultiplyVectorScalar(
        right ? api::Vector3::get_right() : api::Vector3::get_left(), runForce));
    pose->set_localScale({right ? 1.0f : -1.0f, 1.0f, 1.0f});
    // For a turn about z alone, the quaternion's z is the sine of half the angle: a lean of 60
    // degrees gives 0.5, so the torque is half of uprightFactor against the lean, and it fades as
    // the chaser straightens.
    body.AddRelativeTorque({0.0f, 0.0f, -(uprightFactor * pose->get_rotation().z)});
    const api::Vector3 v = body.get_velocity();
    // Sideways speed is limited both ways but vertical speed only upward, so falling is not
    // slowed. With maxSpeed 30, (-45, 40) becomes (-30, 30), while a y of -60 stays. The zero z
    // keeps the chaser in the plane.
    body.set_velocity({std::clamp(v.x, -maxSpeed, maxSpeed), std::min(maxSpeed, v.y), 0.0f});
}

void CrashHandler::OnTriggerEnter(api::Collider* other)
{
    api::GameObject* touching = Required(other)->get_gameObject();
    // No return follows, so a tagged collider that also carries a SteeringBody goes on to the
    // speed test; Recycle puts up with the second call.
    if (Utf8(touching->get_tag()) == ArcadeTexts::kChaserRemovalTag)
        Spawner().Recycle(Required(chaserObject)->GetComponent<Chaser>());
    if (!api::Object::op_Implicit(other->GetComponent<SteeringBody>()))
        return;
    // The magnitude ignores direction: a velocity of (-12, 16) is exactly 20 and spares the
    // chaser, while (-15, 20) is 25 and runs it over.
    const float speed =
        api::Vector3::Magnitude(Required(other->GetComponent<api::Rigidbody>())->get_velocity());
    if (speed <= kRunOverSpeed)
        return;
    api::Object::InstantiatePlaced(Required(splatPrefab), get_transform()->get_position(),
                                   api::Quaternion::get_identity());
    Spawner().Recycle(Required(chaserObject)->GetComponent<Chaser>());
}

void RegisterChaserSpawner(script_runtime::ImageBuilder& image)
{
    image.Class<ChaserSpawner, api::MonoBehaviour>("", "ChaserSpawner")
        .Field<&ChaserSpawner::chaserPrefab>("chaserPrefab")
        .Field<&ChaserSpawner::normalArea>("normalArea")
        .Field<&ChaserSpawner::bonusArea>("bonusArea")
        .Field<&ChaserSpawner::bonusMode>("bonusMode")
        .Field<&ChaserSpawner::maxActive>("maxActive")
        .Field<&ChaserSpawner::active>("active")
        .Field<&ChaserSpawner::pool>("pool")
        .Field<&ChaserSpawner::spawnInterval>("spawnInterval")
        .Field<&ChaserSpawner::spawnTimer>("spawnTimer")
        .StaticField("Instance", &ChaserSpawner::Instance)
        .Method<&ChaserSpawner::Start>("Start")
        .Method<&ChaserSpawner::Update>("Update")
        .Method<&ChaserSpawner::Recycle>("Recycle")
        .Method<&ChaserSpawner::get_Instance>("get_Instance");
    image.Class<Chaser, api::MonoBehaviour>("", "Chaser")
        .Field<&Chaser::runForce>("runForce")
        .Field<&Chaser::uprightFactor>("uprightFactor")
        .Field<&Chaser::maxSpeed>("maxSpeed")
        .Field<&Chaser::sprite>("sprite")
        .Field<&Chaser::bonusAtSpawn>("bonusAtSpawn")
        .Method<&Chaser::Start>("Start")
        .Method<&Chaser::OnEnable>("OnEnable")
        .Method<&Chaser::Update>("Update");
    image.Class<CrashHandler, api::MonoBehaviour>("", "CrashHandler")
        .Field<&CrashHandler::splatPrefab>("splatPrefab")
        .Field<&CrashHandler::chaserObject>("chaserObject")
        .Method<&CrashHandler::OnTriggerEnter>("OnTriggerEnter");
    // Instance is null from here until a spawner's Start, and Spawner() must not be called in
    // between.
    ChaserSpawner::InitializeStatics();
}
} // namespace Morrowcart
