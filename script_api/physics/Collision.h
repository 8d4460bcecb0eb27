#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Collider;
struct Rigidbody;

// One contact of a collision as the receiving side sees it (32 bytes): the point, the normal, the instance
// IDs of the receiver's collider and of the other one.
struct ContactPoint
{
    Vector3 m_Point;
    Vector3 m_Normal;
    int32_t m_ThisColliderInstanceID;
    int32_t m_OtherColliderInstanceID;

    Vector3 get_point() const { return m_Point; }
    Vector3 get_normal() const { return m_Normal; }
};
static_assert(sizeof(ContactPoint) == 32);

// A collision message's record, made by the physics module for the side it is delivered to: the summed
// contact impulse and the pair's events (4 enter, 8 stay, 16 exit), the relative velocity, the other side's
// rigid body (null when it has none) and collider, and the contacts.
struct Collision : ScriptingObject
{
    Vector3 m_Impulse;
    int32_t m_Events;
    Vector3 m_RelativeVelocity;
    Rigidbody* m_Rigidbody;
    Collider* m_Collider;
    ScriptingArrayOf<ContactPoint>* m_Contacts;

    Vector3 get_impulse() { return m_Impulse; }
    Vector3 get_relativeVelocity() { return m_RelativeVelocity; }
    Rigidbody* get_rigidbody() { return m_Rigidbody; }
    Collider* get_collider() { return m_Collider; }
    ScriptingArrayOf<ContactPoint>* get_contacts() { return m_Contacts; }
    // The game object of the rigid body when its handle is live, else of the collider; a null collider there
    // raises System.NullReferenceException.
    GameObject* get_gameObject();
};

struct CharacterController;

// An "OnControllerColliderHit" message's record, made by the engine for each collider a move touched: the
// moving controller, the collider, the contact point and normal, the direction and length of the motion that
// met it, and a field the engine sets to 0.
struct ControllerColliderHit : ScriptingObject
{
    CharacterController* m_Controller;
    Collider* m_Collider;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength;
    int32_t m_Push;

    CharacterController* get_controller() { return m_Controller; }
    Collider* get_collider() { return m_Collider; }
    Vector3 get_point() { return m_Point; }
    Vector3 get_normal() { return m_Normal; }
    Vector3 get_moveDirection() { return m_MoveDirection; }
    float get_moveLength() { return m_MoveLength; }
};

// ContactPoint, Collision and ControllerColliderHit.
void RegisterCollision(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
