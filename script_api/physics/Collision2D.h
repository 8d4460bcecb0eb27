#pragma once
#include "script_api/math/Vector2.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/physics/Physics2D.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// One contact of a 2D collision as the receiving side sees it (32 bytes): the point, the normal from the
// other collider toward the receiver, the other collider and the receiver's.
struct ContactPoint2D
{
    Vector2 m_Point;
    Vector2 m_Normal;
    Collider2D* m_Collider;
    Collider2D* m_OtherCollider;

    Vector2 get_point() const { return m_Point; }
    Vector2 get_normal() const { return m_Normal; }
    Collider2D* get_collider() const { return m_Collider; }
    Collider2D* get_otherCollider() const { return m_OtherCollider; }
};
static_assert(sizeof(void*) != 8 || sizeof(ContactPoint2D) == 32);

// A 2D collision message's record, made by the 2D physics module for the side it is delivered to: the other
// side's body (a Component, null without one) and collider, the contacts, the relative velocity (the
// receiver's less the other's) and whether the contact was enabled.
struct Collision2D : ScriptingObject
{
    Component* m_Rigidbody;
    Collider2D* m_Collider;
    ScriptingArrayOf<ContactPoint2D>* m_Contacts;
    Vector2 m_RelativeVelocity;
    bool m_Enabled;

    Component* get_rigidbody() { return m_Rigidbody; }
    Collider2D* get_collider() { return m_Collider; }
    ScriptingArrayOf<ContactPoint2D>* get_contacts() { return m_Contacts; }
    Vector2 get_relativeVelocity() { return m_RelativeVelocity; }
    bool get_enabled() { return m_Enabled; }
};

// ContactPoint2D and Collision2D.
void RegisterCollision2D(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
