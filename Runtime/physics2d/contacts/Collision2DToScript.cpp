/*
 * Turns one contact record into the script collision object, oriented for the side about to
 * receive it. The record's flipped byte is read once, and that single choice selects the other
 * side's body and collider and the signs of both velocity and normals. The point array is built
 * first with the same choice, then the collision object is allocated and filled field by field.
 * The record is only read, so the sender can set the flipped byte and convert the same record
 * again for the next receiver.
 */
#include "Runtime/physics2d/contacts/Collision2DToScript.h"

#include "Runtime/Mono/ScriptingFieldValue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/physics2d/colliders/Collider2D.h"
#include "Runtime/physics2d/contacts/ContactTable2D.h"

#include <algorithm>
#include <cstring>

namespace
{
// The record of one script ContactPoint2D.
struct ScriptContactPoint2D
{
    Vector2f point;
    Vector2f normal;
    ScriptingObject* collider = nullptr;
    ScriptingObject* otherCollider = nullptr;
};
// Elements are written straight into the script array, so the layout must match exactly: two
// vectors of 8 bytes and two pointers of 8 make 32 with no padding.
static_assert(sizeof(void*) != 8 || sizeof(ScriptContactPoint2D) == 32);

ScriptingArray* ContactPoints2DToScript(const ContactRecord2D& record, bool flipped, ScriptingObject* other,
                                        ScriptingObject* receiver)
{
    constexpr int32_t kElementSize = sizeof(ScriptContactPoint2D);
    ScriptingClass* contactClass = GetScriptingManager().GetCommonClasses().contactPoint2D;
    if (contactClass == nullptr)
        return nullptr;
    // The manifold's point array holds b2_maxManifoldPoints entries, so the clamp bounds the reads
    // below. A count of 0 gives an empty array, not null.
    const int32_t count = std::clamp(record.pointCount, 0, static_cast<int32_t>(b2_maxManifoldPoints));
    ScriptingArray* contacts = ScriptingArrayNew(contactClass, kElementSize, static_cast<uint32_t>(count));
    if (contacts == nullptr)
        return nullptr;
    const b2Vec2 normal = record.worldManifold.normal;
    for (int32_t index = 0; index < count; ++index)
    {
        const b2Vec2 point = record.worldManifold.points[index];
        ScriptContactPoint2D contact;
        contact.point = Vector2f(point.x, point.y);
        // Box2D's world normal runs from A to B, which already points toward a receiver on side B.
        // For side A it is negated: (0, 1) becomes (0, -1).
        contact.normal = flipped ? Vector2f(-normal.x, -normal.y) : Vector2f(normal.x, normal.y);
        contact.collider = other;
        contact.otherCollider = receiver;
        *static_cast<ScriptContactPoint2D*>(ScriptingArrayElementAddress(contacts, index, kElementSize)) =
            contact;
    }
    return contacts;
}
} // namespace

ScriptingObject* ConvertContactToScript(const ContactRecord2D& record)
{
    ScriptingClass* collisionClass = GetScriptingManager().GetCommonClasses().collision2D;
    if (collisionClass == nullptr)
        return nullptr;
    const bool flipped = record.flipped != 0;
    PhysicsBody2D* otherBody = flipped ? record.bodyB : record.bodyA;
    ScriptingObject* otherCollider =
        GetOrCreateScriptingWrapper(flipped ? record.colliderB : record.colliderA);
    ScriptingObject* receiverCollider =
        GetOrCreateScriptingWrapper(flipped ? record.colliderA : record.colliderB);
    // The record stores B less A. With A at rest and B moving at (0, -3), side B gets (0, -3) and
    // side A gets (0, 3).
    const Vector2f relativeVelocity = flipped
                                          ? Vector2f(-record.relativeVelocity[0], -record.relativeVelocity[1])
                                          : Vector2f(record.relativeVelocity[0], record.relativeVelocity[1]);
    ScriptingObject* bodyWrapper = GetOrCreateScriptingWrapper(otherBody);
    ScriptingArray* contacts = ContactPoints2DToScript(record, flipped, otherCollider, receiverCollider);

    ScriptingObject* collision = ScriptingObjectNew(collisionClass);
    if (collision == nullptr)
        return nullptr;
    SetScriptingFieldByName(collision, collisionClass, "m_Rigidbody", bodyWrapper);
    SetScriptingFieldByName(collision, collisionClass, "m_Collider", otherCollider);
    SetScriptingFieldByName(collision, collisionClass, "m_Contacts", contacts);
    SetScriptingFieldByName(collision, collisionClass, "m_RelativeVelocity", relativeVelocity);
    SetScriptingFieldByName(collision, collisionClass, "m_Enabled", static_cast<bool>(record.enabled != 0));
    return collision;
}
