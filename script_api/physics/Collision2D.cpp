/*
 * Registers the 2D contact and collision records for scripts, the contact as a value type and the
 * collision as a class. Every field is private and paired with a getter, and there are no setters.
 */
#include "script_api/physics/Collision2D.h"

#include "Platform/script_runtime/Registration.h"

namespace OxlenEngine
{
void RegisterCollision2D(script_runtime::ImageBuilder& image)
{
    // Sealed keeps script classes from deriving from the collision record.
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    // The contact holds collider references rather than instance IDs, so its size depends on the
    // pointer width: 8 + 8 + 8 + 8 = 32 bytes with 64-bit pointers. That is why the header's size
    // assertion applies only there.
    image.ValueType<ContactPoint2D>("OxlenEngine", "ContactPoint2D")
        .Field<&ContactPoint2D::m_Point>("m_Point", kFieldAttributePrivate)
        .Field<&ContactPoint2D::m_Normal>("m_Normal", kFieldAttributePrivate)
        .Field<&ContactPoint2D::m_Collider>("m_Collider", kFieldAttributePrivate)
        .Field<&ContactPoint2D::m_OtherCollider>("m_OtherCollider", kFieldAttributePrivate)
        .Method<&ContactPoint2D::get_point>("get_point")
        .Method<&ContactPoint2D::get_normal>("get_normal")
        .Method<&ContactPoint2D::get_collider>("get_collider")
        .Method<&ContactPoint2D::get_otherCollider>("get_otherCollider");
    // The body is typed as a plain Component, so that is the type get_rigidbody gives native
    // callers.
    image.Class<Collision2D, ScriptingObject>("OxlenEngine", "Collision2D", kSealed)
        .Field<&Collision2D::m_Rigidbody>("m_Rigidbody", kFieldAttributePrivate)
        .Field<&Collision2D::m_Collider>("m_Collider", kFieldAttributePrivate)
        .Field<&Collision2D::m_Contacts>("m_Contacts", kFieldAttributePrivate)
        .Field<&Collision2D::m_RelativeVelocity>("m_RelativeVelocity", kFieldAttributePrivate)
        .Field<&Collision2D::m_Enabled>("m_Enabled", kFieldAttributePrivate)
        .Method<&Collision2D::get_rigidbody>("get_rigidbody")
        .Method<&Collision2D::get_collider>("get_collider")
        .Method<&Collision2D::get_contacts>("get_contacts")
        .Method<&Collision2D::get_relativeVelocity>("get_relativeVelocity")
        .Method<&Collision2D::get_enabled>("get_enabled");
}
} // namespace OxlenEngine
