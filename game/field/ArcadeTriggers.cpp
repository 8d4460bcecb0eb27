/*
 * Turns the vehicle's contacts with the arcade track into calls on the run manager. The engine
 * calls a trigger's OnTriggerEnter, the collider is tested for a SteeringBody, and one
 * ArcadeRunManager method is called for the event. Only pickups keep state between entries, in
 * their used flag; whether bonus mode is on is read from the ChaserSpawner.
 */
#include "game/field/ArcadeTriggers.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ArcadeRunManager.h"
#include "game/field/ChaserSpawner.h"
#include "game/field/SteeringBody.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
bool IsVehicle(api::Collider* other)
{
    // GetComponent looks on the collider's own object, not on its parents, so a child collider
    // without a SteeringBody does not count as the vehicle.
    return api::Object::op_Implicit(Required(other)->GetComponent<SteeringBody>());
}

ArcadeRunManager& RunManager()
{
    return *Required(ArcadeRunManager::get_Instance());
}
} // namespace

void SegmentTrigger::OnTriggerEnter(api::Collider* other)
{
    if (IsVehicle(other))
        RunManager().ShowSegmentsAround(index);
}

void PickupTrigger::OnTriggerEnter(api::Collider* other)
{
    if (!IsVehicle(other) || used)
        return;
    // Marked used after the event, so that bonus mode's re-arming leaves the bonus pickup itself used.
    bool armed = false;
    // The order decides for mixed flags: bonus wins over goal, and goodKind matters only when
    // neither is set.
    if (bonus)
        RunManager().StartBonusMode();
    else if (goal)
    {
        // Before bonus mode armed becomes true, so used stays false and a later pass can still
        // reach the goal.
        armed = !Required(ChaserSpawner::get_Instance())->bonusMode;
        if (!armed)
            RunManager().ReachGoal();
    }
    else if (goodKind)
        RunManager().RandomGoodEvent();
    else
        RunManager().RandomMixedEvent();
    used = !armed;
}

void HazardTrigger::OnTriggerEnter(api::Collider* other)
{
    // There is no used flag here, so each entry of the vehicle strikes again.
    if (IsVehicle(other))
        RunManager().StrikeSickness();
}

void WreckTrigger::OnTriggerEnter(api::Collider* other)
{
    if (IsVehicle(other))
        RunManager().EndRun();
}

void RegisterArcadeTriggers(script_runtime::ImageBuilder& image)
{
    image.Class<SegmentTrigger, api::MonoBehaviour>("", "SegmentTrigger")
        .Field<&SegmentTrigger::index>("index")
        .Method<&SegmentTrigger::OnTriggerEnter>("OnTriggerEnter");
    image.Class<PickupTrigger, api::MonoBehaviour>("", "PickupTrigger")
        .Field<&PickupTrigger::goodKind>("goodKind")
        .Field<&PickupTrigger::bonus>("bonus")
        .Field<&PickupTrigger::goal>("goal")
        .Field<&PickupTrigger::used>("used")
        .Method<&PickupTrigger::OnTriggerEnter>("OnTriggerEnter");
    image.Class<HazardTrigger, api::MonoBehaviour>("", "HazardTrigger")
        .Method<&HazardTrigger::OnTriggerEnter>("OnTriggerEnter");
    image.Class<WreckTrigger, api::MonoBehaviour>("", "WreckTrigger")
        .Method<&WreckTrigger::OnTriggerEnter>("OnTriggerEnter");
    image.Class<ArcadeMarker, api::MonoBehaviour>("", "ArcadeMarker");
}
} // namespace Morrowcart
