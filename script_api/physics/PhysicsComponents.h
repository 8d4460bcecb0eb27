#pragma once
#include "script_api/math/Geometry.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/physics/Physics.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The handle of a rigid body. The four force operations exist in the one-argument form only and always hand
// the engine mode 0 (Force).
struct Rigidbody : Component
{
    void Construct() { Component::Construct(); }

    Vector3 get_velocity();
    // Components on frozen position axes are zeroed by the engine.
    void set_velocity(Vector3 value);
    bool get_isKinematic();
    void AddForce(Vector3 force);
    // In the body's own frame.
    void AddRelativeForce(Vector3 force);
    void AddTorque(Vector3 torque);
    void AddRelativeTorque(Vector3 torque);

    // The pass-throughs of the bindings.
    void INTERNAL_get_velocity(Vector3& value);
    void INTERNAL_set_velocity(Vector3& value);
    static void INTERNAL_CALL_AddForce(Rigidbody* self, Vector3& force, ForceMode mode);
    static void INTERNAL_CALL_AddRelativeForce(Rigidbody* self, Vector3& force, ForceMode mode);
    static void INTERNAL_CALL_AddTorque(Rigidbody* self, Vector3& torque, ForceMode mode);
    static void INTERNAL_CALL_AddRelativeTorque(Rigidbody* self, Vector3& torque, ForceMode mode);
};

// The handle of a collider, the base of the collider kinds.
struct Collider : Component
{
    void Construct() { Component::Construct(); }

    bool get_enabled();
    void set_enabled(bool value);
    // Null for a static collider.
    Rigidbody* get_attachedRigidbody();
    bool get_isTrigger();
    void set_isTrigger(bool value);
    // In world space.
    Bounds get_bounds();
    // This collider alone; the hit's collider is this one.
    bool Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance);

    // The pass-throughs of the bindings.
    void INTERNAL_get_bounds(Bounds& value);
    static bool INTERNAL_CALL_Internal_Raycast(Collider* self, Ray& ray, RaycastHit& hitInfo,
                                               float maxDistance);
};

struct BoxCollider : Collider
{
    void Construct() { Collider::Construct(); }

    Vector3 get_center();
    void set_center(Vector3 value);
    Vector3 get_size();
    void set_size(Vector3 value);

    void INTERNAL_get_center(Vector3& value);
    void INTERNAL_set_center(Vector3& value);
    void INTERNAL_get_size(Vector3& value);
    void INTERNAL_set_size(Vector3& value);
};

struct SphereCollider : Collider
{
    void Construct() { Collider::Construct(); }

    Vector3 get_center();
    void set_center(Vector3 value);
    float get_radius();
    void set_radius(float value);

    void INTERNAL_get_center(Vector3& value);
    void INTERNAL_set_center(Vector3& value);
};

struct Mesh;

// A collider made from a mesh: its convex hull or its triangles.
struct MeshCollider : Collider
{
    void Construct() { Collider::Construct(); }

    // Null for none; setting null clears the mesh. Setting rebuilds the shape.
    Mesh* get_sharedMesh();
    void set_sharedMesh(Mesh* value);
    bool get_convex();
    void set_convex(bool value);
    // No longer needed: always true, and setting does nothing (marked obsolete).
    bool get_smoothSphereCollisions() { return true; }
    void set_smoothSphereCollisions(bool) {}
};

struct CapsuleCollider : Collider
{
    void Construct() { Collider::Construct(); }

    Vector3 get_center();
    void set_center(Vector3 value);
    float get_radius();
    void set_radius(float value);
    float get_height();
    void set_height(float value);
    // The axis: 0 x, 1 y, 2 z.
    int32_t get_direction();
    void set_direction(int32_t value);

    void INTERNAL_get_center(Vector3& value);
    void INTERNAL_set_center(Vector3& value);
};

// The handle of a character controller: a capsule moved by Move, which answers the collision flags (1 sides,
// 2 above, 4 below).
struct CharacterController : Collider
{
    void Construct() { Collider::Construct(); }

    int32_t Move(Vector3 motion);
    // The last move touched something below.
    bool get_isGrounded();
    float get_height();
    Vector3 get_center();
    float get_stepOffset();

    static int32_t INTERNAL_CALL_Move(CharacterController* self, Vector3& motion);
    void INTERNAL_get_center(Vector3& value);
};

// Rigidbody, Collider, the collider kinds and the character controller.
void RegisterPhysicsComponents(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
