/*
 * Builds the managed Collision object that scripts receive from a native CollisionReport.
 * PhysicsScriptCollisions casts the untyped message data and hands it to CollisionToScript, which
 * picks the other side's body and collider, has ContactsToScript fill the contact array, and
 * writes the fields by name. The record's flipped flag drives each choice of side, so one record
 * serves both receivers without being changed.
 */
#include "Runtime/physics/module/CollisionToScript.h"

#include "Runtime/Mono/ScriptingFieldValue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/physics/colliders/Collider.h"
#include "Runtime/physics/manager/SimulationEventRecords.h"

#include <cstring>

namespace
{
// The record of one script ContactPoint.
struct ScriptContactPoint
{
    Vector3f point;
    Vector3f normal;
    int32_t thisColliderInstanceID = 0;
    int32_t otherColliderInstanceID = 0;
};
// Elements are written straight into the script array's memory, so the size must stay 12 + 12 + 4
// + 4 = 32 bytes.
static_assert(sizeof(ScriptContactPoint) == 32);

int32_t InstanceIDOf(const Collider* collider)
{
    // An ID of 0 stands for no collider.
    return collider != nullptr ? collider->GetInstanceID() : 0;
}

ScriptingArray* ContactsToScript(const CollisionReport& record, bool flipped)
{
    constexpr int32_t kElementSize = sizeof(ScriptContactPoint);
    ScriptingClass* contactClass = GetScriptingManager().GetCommonClasses().contactPoint;
    // A null array does not stop the conversion: the Collision is still made, with a null
    // m_Contacts.
    if (contactClass == nullptr)
        return nullptr;
    ScriptingArray* contacts =
        ScriptingArrayNew(contactClass, kElementSize, static_cast<uint32_t>(record.contacts.size()));
    if (contacts == nullptr)
        return nullptr;
    for (size_t index = 0; index < record.contacts.size(); ++index)
    {
        const ContactPointNode& node = record.contacts[index];
        ScriptContactPoint contact;
        contact.point = node.point;
        // With flipped set, a normal (0, 1, 0) between colliders 10 and 20 is delivered as (0, -1,
        // 0) with this = 20 and other = 10.
        contact.normal = flipped ? -node.normal : node.normal;
        const int32_t thisID = InstanceIDOf(node.thisCollider);
        const int32_t otherID = InstanceIDOf(node.otherCollider);
        contact.thisColliderInstanceID = flipped ? otherID : thisID;
        contact.otherColliderInstanceID = flipped ? thisID : otherID;
        *static_cast<ScriptContactPoint*>(
            ScriptingArrayElementAddress(contacts, static_cast<int32_t>(index), kElementSize)) = contact;
    }
    return contacts;
}
} // namespace

ScriptingObject* CollisionToScript(const CollisionReport& record)
{
    ScriptingClass* collisionClass = GetScriptingManager().GetCommonClasses().collision;
    if (collisionClass == nullptr)
        return nullptr;
    const bool flipped = record.flipped != 0;
    Component* otherBody = flipped ? record.body0 : record.body1;
    Collider* otherCollider = flipped ? record.collider0 : record.collider1;
    // The sign runs opposite to the normals: side 0 gets the negated value. A stored (3, 0, 0)
    // reaches side 0 as (-3, 0, 0) and side 1 unchanged.
    const Vector3f relativeVelocity = flipped ? record.relativeVelocity : -record.relativeVelocity;
    ScriptingObject* bodyWrapper = GetOrCreateScriptingWrapper(otherBody);
    ScriptingObject* colliderWrapper = GetOrCreateScriptingWrapper(otherCollider);
    ScriptingArray* contacts = ContactsToScript(record, flipped);

    ScriptingObject* collision = ScriptingObjectNew(collisionClass);
    if (collision == nullptr)
        return nullptr;
    SetScriptingFieldByName(collision, collisionClass, "m_Impulse", record.impulse);
    SetScriptingFieldByName(collision, collisionClass, "m_Events", record.events);
    SetScriptingFieldByName(collision, collisionClass, "m_RelativeVelocity", relativeVelocity);
    SetScriptingFieldByName(collision, collisionClass, "m_Rigidbody", bodyWrapper);
    SetScriptingFieldByName(collision, collisionClass, "m_Collider", colliderWrapper);
    SetScriptingFieldByName(collision, collisionClass, "m_Contacts", contacts);
    return collision;
}

ScriptingObject* PhysicsScriptCollisions::MakeCollision(void* collisionData)
{
    if (collisionData == nullptr)
        return nullptr;
    // The void pointer must really point to a CollisionReport; the cast cannot check it.
    return CollisionToScript(*static_cast<const CollisionReport*>(collisionData));
}
