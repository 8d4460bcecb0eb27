/*
 * Resolves the game object behind a 3D collision and registers the collision records for scripts.
 * The contact is a value type, while the collision and the controller hit are sealed classes
 * deriving from the script object. Their fields are private and their accessors only read, so
 * scripts see what the engine filled in but have no setter to change it.
 */
#include "script_api/physics/Collision.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/physics/PhysicsComponents.h"

namespace OxlenEngine
{
// The body is preferred to the collider, so when the collider sits on a child of the body's
// object, the result is the body's object.
GameObject* Collision::get_gameObject()
{
    // This is the engine's liveness test rather than a pointer comparison: a body reference that
    // is not null but no longer live also falls through to the collider.
    if (Object::op_Implicit(m_Rigidbody))
        return m_Rigidbody->get_gameObject();
    // Here only a null pointer is tested. The raise must not return, because the next statement
    // calls through the collider.
    if (m_Collider == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return m_Collider->get_gameObject();
}

void RegisterCollision(script_runtime::ImageBuilder& image)
{
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    // The two instance IDs are registered as fields without accessors. They fill the last 8 of the
    // 32 bytes the header asserts, after two vectors of 12 bytes each.
    image.ValueType<ContactPoint>("OxlenEngine", "ContactPoint")
        .Field<&ContactPoint::m_Point>("m_Point", kFieldAttributePrivate)
        .Field<&ContactPoint::m_Normal>("m_Normal", kFieldAttributePrivate)
        .Field<&ContactPoint::m_ThisColliderInstanceID>("m_ThisColliderInstanceID", kFieldAttributePrivate)
        .Field<&ContactPoint::m_OtherColliderInstanceID>("m_OtherColliderInstanceID", kFieldAttributePrivate)
        .Method<&ContactPoint::get_point>("get_point")
        .Method<&ContactPoint::get_normal>("get_normal");
    // m_Events has no accessor, so scripts can't read the event bits through a method.
    // get_gameObject is the one method here that computes its result instead of returning a field.
    image.Class<Collision, ScriptingObject>("OxlenEngine", "Collision", kSealed)
        .Field<&Collision::m_Impulse>("m_Impulse", kFieldAttributePrivate)
        .Field<&Collision::m_Events>("m_Events", kFieldAttributePrivate)
        .Field<&Collision::m_RelativeVelocity>("m_RelativeVelocity", kFieldAttributePrivate)
        .Field<&Collision::m_Rigidbody>("m_Rigidbody", kFieldAttributePrivate)
        .Field<&Collision::m_Collider>("m_Collider", kFieldAttributePrivate)
        .Field<&Collision::m_Contacts>("m_Contacts", kFieldAttributePrivate)
        .Method<&Collision::get_impulse>("get_impulse")
        .Method<&Collision::get_relativeVelocity>("get_relativeVelocity")
        .Method<&Collision::get_rigidbody>("get_rigidbody")
        .Method<&Collision::get_collider>("get_collider")
        .Method<&Collision::get_contacts>("get_contacts")
        .Method<&Collision::get_gameObject>("get_gameObject");
    // m_Push is likewise a field without an accessor.
    image.Class<ControllerColliderHit, ScriptingObject>("OxlenEngine", "ControllerColliderHit", kSealed)
        .Field<&ControllerColliderHit::m_Controller>("m_Controller", kFieldAttributePrivate)
        .Field<&ControllerColliderHit::m_Collider>("m_Collider", kFieldAttributePrivate)
        .Field<&ControllerColliderHit::m_Point>("m_Point", kFieldAttributePrivate)
        .Field<&ControllerColliderHit::m_Normal>("m_Normal", kFieldAttributePrivate)
        .Field<&ControllerColliderHit::m_MoveDirection>("m_MoveDirection", kFieldAttributePrivate)
        .Field<&ControllerColliderHit::m_MoveLength>("m_MoveLength", kFieldAttributePrivate)
        .Field<&ControllerColliderHit::m_Push>("m_Push", kFieldAttributePrivate)
        .Method<&ControllerColliderHit::get_controller>("get_controller")
        .Method<&ControllerColliderHit::get_collider>("get_collider")
        .Method<&ControllerColliderHit::get_point>("get_point")
        .Method<&ControllerColliderHit::get_normal>("get_normal")
        .Method<&ControllerColliderHit::get_moveDirection>("get_moveDirection")
        .Method<&ControllerColliderHit::get_moveLength>("get_moveLength");
}
} // namespace OxlenEngine
