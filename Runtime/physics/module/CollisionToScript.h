#pragma once
#include "Runtime/Mono/ScriptBehaviourModules.h"

struct CollisionReport;

// The script Collision object of a collision record, as the side the record is being delivered to sees it
// (the record's flipped flag: clear for side 0, set for side 1):
// - m_Impulse (Vector3) and m_Events (int32), copied from the record;
// - m_RelativeVelocity (Vector3): the record's body 0 less body 1, negated for side 0;
// - m_Rigidbody, m_Collider: the script objects of the other side's body (null for a static one) and
// collider;
// - m_Contacts: a ContactPoint array (32 bytes each: point, normal, this collider's instance ID, the other's)
//   in the record's order, the normals negated and the two IDs swapped for side 1.
// Null when the script image has no Collision class.
ScriptingObject* CollisionToScript(const CollisionReport& record);

// The physics module's part of the script collision objects: collision messages carry a CollisionReport.
class PhysicsScriptCollisions final : public ScriptCollisionObjects
{
public:
    ScriptingObject* MakeCollision(void* collisionData) override;
};
