/*
 * Gives scripts the rigid body, the 3D colliders and the character controller as thin handles over
 * engine functions. A call passes the handle itself as the first argument, picks a slot by its
 * enum index, casts it to the matching function type and returns the engine's answer. Flags and
 * floats go through small shared helpers, vector and bounds properties through macros, and forces
 * through one common function that converts the vector. The classes keep no state here beyond the
 * slot table, which has to be bound before use. RegisterPhysicsComponents publishes them, with
 * Collider ahead of the classes derived from it.
 */
#include "script_api/physics/PhysicsComponents.h"

#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Ray.h"
#include "Runtime/foundation/math/Vector3.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/bindings/BoundProperty.h"
#include "script_api/math/ValueRules.h"
#include "script_api/meshes/Mesh.h"

namespace OxlenEngine
{
namespace
{
// Positions in g_PhysicsComponentBindings, running from 0 for kRigidbodyGetVelocity to 38 for
// kControllerGetStepOffset. An entry added in the middle of only one of the two lists shifts each
// later index onto a wrong row, and since many neighbours share a function type, the program could
// run on with, say, a getter of another property.
enum PhysicsComponentBinding
{
    kRigidbodyGetVelocity,
    kRigidbodySetVelocity,
    kRigidbodyGetIsKinematic,
    kRigidbodyAddForce,
    kRigidbodyAddRelativeForce,
    kRigidbodyAddTorque,
    kRigidbodyAddRelativeTorque,
    kColliderGetEnabled,
    kColliderSetEnabled,
    kColliderGetAttachedRigidbody,
    kColliderGetIsTrigger,
    kColliderSetIsTrigger,
    kColliderGetBounds,
    kColliderRaycast,
    kBoxGetCenter,
    kBoxSetCenter,
    kBoxGetSize,
    kBoxSetSize,
    kSphereGetCenter,
    kSphereSetCenter,
    kSphereGetRadius,
    kSphereSetRadius,
    kMeshGetSharedMesh,
    kMeshSetSharedMesh,
    kMeshGetConvex,
    kMeshSetConvex,
    kCapsuleGetCenter,
    kCapsuleSetCenter,
    kCapsuleGetRadius,
    kCapsuleSetRadius,
    kCapsuleGetHeight,
    kCapsuleSetHeight,
    kCapsuleGetDirection,
    kCapsuleSetDirection,
    kControllerMove,
    kControllerGetIsGrounded,
    kControllerGetHeight,
    kControllerGetCenter,
    kControllerGetStepOffset,
};

// The signatures come in three shapes. Plain properties name their value directly, INTERNAL_get
// and INTERNAL_set pass a struct by reference, and INTERNAL_CALL forms are static and list the
// object as their first parameter. The engine function receives the object first in all three, so
// the C++ function types below have one parameter more than the first two shapes show.
NamedBindingSlot g_PhysicsComponentBindings[] = {
    {"OxlenEngine.Rigidbody::INTERNAL_get_velocity(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Rigidbody::INTERNAL_set_velocity(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Rigidbody::get_isKinematic()", {}},
    {"OxlenEngine.Rigidbody::INTERNAL_CALL_AddForce(OxlenEngine.Rigidbody,OxlenEngine.Vector3&,OxlenEngine."
     "ForceMode)",
     {}},
    {"OxlenEngine.Rigidbody::INTERNAL_CALL_AddRelativeForce(OxlenEngine.Rigidbody,OxlenEngine.Vector3&,"
     "OxlenEngine.ForceMode)",
     {}},
    {"OxlenEngine.Rigidbody::INTERNAL_CALL_AddTorque(OxlenEngine.Rigidbody,OxlenEngine.Vector3&,OxlenEngine."
     "ForceMode)",
     {}},
    {"OxlenEngine.Rigidbody::INTERNAL_CALL_AddRelativeTorque(OxlenEngine.Rigidbody,OxlenEngine.Vector3&,"
     "OxlenEngine.ForceMode)",
     {}},
    {"OxlenEngine.Collider::get_enabled()", {}},
    {"OxlenEngine.Collider::set_enabled(System.Boolean)", {}},
    {"OxlenEngine.Collider::get_attachedRigidbody()", {}},
    {"OxlenEngine.Collider::get_isTrigger()", {}},
    {"OxlenEngine.Collider::set_isTrigger(System.Boolean)", {}},
    {"OxlenEngine.Collider::INTERNAL_get_bounds(OxlenEngine.Bounds&)", {}},
    {"OxlenEngine.Collider::INTERNAL_CALL_Internal_Raycast(OxlenEngine.Collider,OxlenEngine.Ray&,OxlenEngine."
     "RaycastHit&,System.Single)",
     {}},
    {"OxlenEngine.BoxCollider::INTERNAL_get_center(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.BoxCollider::INTERNAL_set_center(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.BoxCollider::INTERNAL_get_size(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.BoxCollider::INTERNAL_set_size(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.SphereCollider::INTERNAL_get_center(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.SphereCollider::INTERNAL_set_center(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.SphereCollider::get_radius()", {}},
    {"OxlenEngine.SphereCollider::set_radius(System.Single)", {}},
    {"OxlenEngine.MeshCollider::get_sharedMesh()", {}},
    {"OxlenEngine.MeshCollider::set_sharedMesh(OxlenEngine.Mesh)", {}},
    {"OxlenEngine.MeshCollider::get_convex()", {}},
    {"OxlenEngine.MeshCollider::set_convex(System.Boolean)", {}},
    {"OxlenEngine.CapsuleCollider::INTERNAL_get_center(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.CapsuleCollider::INTERNAL_set_center(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.CapsuleCollider::get_radius()", {}},
    {"OxlenEngine.CapsuleCollider::set_radius(System.Single)", {}},
    {"OxlenEngine.CapsuleCollider::get_height()", {}},
    {"OxlenEngine.CapsuleCollider::set_height(System.Single)", {}},
    {"OxlenEngine.CapsuleCollider::get_direction()", {}},
    {"OxlenEngine.CapsuleCollider::set_direction(System.Int32)", {}},
    {"OxlenEngine.CharacterController::INTERNAL_CALL_Move(OxlenEngine.CharacterController,OxlenEngine."
     "Vector3&)",
     {}},
    {"OxlenEngine.CharacterController::get_isGrounded()", {}},
    {"OxlenEngine.CharacterController::get_height()", {}},
    {"OxlenEngine.CharacterController::INTERNAL_get_center(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.CharacterController::get_stepOffset()", {}},
};

// One text serves both accessors of the property, so scripts get the same message for reading and
// for writing it.
constexpr const char* kSmoothSphereCollisionsObsolete =
    "Configuring smooth sphere collisions is no longer needed. PhysX3 has a better behaviour in place.";

using FlagGetter = bool (*)(ScriptingObject*);
using FlagSetter = void (*)(ScriptingObject*, bool);
using FloatGetter = float (*)(ScriptingObject*);
using FloatSetter = void (*)(ScriptingObject*, float);
using IntGetter = int32_t (*)(ScriptingObject*);
using IntSetter = void (*)(ScriptingObject*, int32_t);
using ForceCall = void (*)(ScriptingObject*, const Vector3f*, int32_t);
using MoveCall = int32_t (*)(ScriptingObject*, const Vector3f*);

// Use this only with a slot whose function takes the object and returns bool. The parameter type
// admits every enumerator, so passing kSphereGetRadius would compile and call a float function as
// if it returned a flag. The same care applies to the three helpers that follow.
bool GetFlag(PhysicsComponentBinding binding, ScriptingObject* self)
{
    return g_PhysicsComponentBindings[binding].Get<FlagGetter>()(self);
}
void SetFlag(PhysicsComponentBinding binding, ScriptingObject* self, bool value)
{
    g_PhysicsComponentBindings[binding].Get<FlagSetter>()(self, value);
}
float GetFloat(PhysicsComponentBinding binding, ScriptingObject* self)
{
    return g_PhysicsComponentBindings[binding].Get<FloatGetter>()(self);
}
// The value goes to the engine as given. Nothing here clamps it, so a radius of -1 arrives as -1.
void SetFloat(PhysicsComponentBinding binding, ScriptingObject* self, float value)
{
    g_PhysicsComponentBindings[binding].Get<FloatSetter>()(self, value);
}
// The common end of the four force and torque calls, which differ only in the slot they name. The
// mode crosses as its number, not its position in the enum: Acceleration is the fourth enumerator
// but arrives as 5.
void CallForce(PhysicsComponentBinding binding, Rigidbody* self, Vector3& force, ForceMode mode)
{
    // The converted vector lives on this stack frame, so the pointer handed to the engine is good
    // only until the call returns.
    const Vector3f engineForce = CopyAs<Vector3f>(force);
    g_PhysicsComponentBindings[binding].Get<ForceCall>()(self, &engineForce, static_cast<int32_t>(mode));
}

// Bounds values are filled through the engine's AABB, so the two types must be equally large. This
// line pins the size, not the order of the fields.
static_assert(sizeof(Bounds) == sizeof(AABB));
} // namespace

std::span<NamedBindingSlot> PhysicsComponentBindingSlots()
{
    return g_PhysicsComponentBindings;
}

// The macro supplies the velocity accessors that RegisterPhysicsComponents lists and that have no
// written body here. Its arguments are the class, the script type, the engine type, the property
// name and then the getter and setter slots. Swapping the last two would make a read call the
// setter.
OXLEN_BOUND_PROPERTY(Rigidbody, Vector3, Vector3f, velocity,
                     g_PhysicsComponentBindings[kRigidbodyGetVelocity],
                     g_PhysicsComponentBindings[kRigidbodySetVelocity])

bool Rigidbody::get_isKinematic()
{
    return GetFlag(kRigidbodyGetIsKinematic, this);
}

void Rigidbody::AddForce(Vector3 force)
{
    // The public one-argument form is fixed to ForceMode::Force. Another mode can be had only
    // through the INTERNAL form, which takes it as an argument; the other three public methods
    // work the same way.
    INTERNAL_CALL_AddForce(this, force, ForceMode::Force);
}

void Rigidbody::AddRelativeForce(Vector3 force)
{
    INTERNAL_CALL_AddRelativeForce(this, force, ForceMode::Force);
}

void Rigidbody::AddTorque(Vector3 torque)
{
    INTERNAL_CALL_AddTorque(this, torque, ForceMode::Force);
}

void Rigidbody::AddRelativeTorque(Vector3 torque)
{
    INTERNAL_CALL_AddRelativeTorque(this, torque, ForceMode::Force);
}

// Static, with the body as an explicit parameter, to mirror the signature in the table. Since
// force is a reference to the public method's by-value parameter, the caller's vector is out of
// reach.
void Rigidbody::INTERNAL_CALL_AddForce(Rigidbody* self, Vector3& force, ForceMode mode)
{
    CallForce(kRigidbodyAddForce, self, force, mode);
}

void Rigidbody::INTERNAL_CALL_AddRelativeForce(Rigidbody* self, Vector3& force, ForceMode mode)
{
    // No rotation into another frame takes place on this side. The vector is passed exactly as
    // AddForce passes it, and the choice of slot alone tells the engine to treat it as relative.
    CallForce(kRigidbodyAddRelativeForce, self, force, mode);
}

void Rigidbody::INTERNAL_CALL_AddTorque(Rigidbody* self, Vector3& torque, ForceMode mode)
{
    CallForce(kRigidbodyAddTorque, self, torque, mode);
}

void Rigidbody::INTERNAL_CALL_AddRelativeTorque(Rigidbody* self, Vector3& torque, ForceMode mode)
{
    CallForce(kRigidbodyAddRelativeTorque, self, torque, mode);
}

bool Collider::get_enabled()
{
    return GetFlag(kColliderGetEnabled, this);
}

void Collider::set_enabled(bool value)
{
    SetFlag(kColliderSetEnabled, this, value);
}

// RaycastHit::get_rigidbody relies on this after testing that the collider is alive. No such test
// is made here; the handle goes straight to the engine. The cast to Rigidbody is unchecked and
// leaves null as null.
Rigidbody* Collider::get_attachedRigidbody()
{
    return static_cast<Rigidbody*>(g_PhysicsComponentBindings[kColliderGetAttachedRigidbody]
                                       .Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

bool Collider::get_isTrigger()
{
    return GetFlag(kColliderGetIsTrigger, this);
}

void Collider::set_isTrigger(bool value)
{
    SetFlag(kColliderSetIsTrigger, this, value);
}

// The getter-only macro: bounds has no setter slot in the table, so scripts can read it but not
// assign it.
OXLEN_BOUND_GETTER(Collider, Bounds, AABB, bounds, g_PhysicsComponentBindings[kColliderGetBounds])

bool Collider::Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance)
{
    // Casts against this one collider and not the whole scene, which is why there is neither a
    // layer mask nor a trigger choice among the arguments.
    return INTERNAL_CALL_Internal_Raycast(this, ray, hitInfo, maxDistance);
}

bool Collider::INTERNAL_CALL_Internal_Raycast(Collider* self, Ray& ray, RaycastHit& hitInfo,
                                              float maxDistance)
{
    // Inside this namespace plain Ray means the script's struct, and the leading :: selects the
    // engine's type. Dropping it would hand the slot a pointer of the wrong type.
    const ::Ray engineRay = CopyAs<::Ray>(ray);
    // The engine writes the hit straight into the script record. The checks that make this
    // possible are the offset assertions in Physics.cpp, so a change to RaycastHit also affects
    // this call. As with Physics::Raycast, hitInfo is not cleared here beforehand.
    return g_PhysicsComponentBindings[kColliderRaycast]
        .Get<bool (*)(ScriptingObject*, const ::Ray*, RaycastHit*, float)>()(self, &engineRay, &hitInfo,
                                                                             maxDistance);
}

// Box, sphere and capsule each have a center of their own, bound to separate slots. The class name
// and the slot prefix must agree on every line: all of these slots share the same vector type, so
// a mismatch would compile and only show when a collider is read or moved.
OXLEN_BOUND_PROPERTY(BoxCollider, Vector3, Vector3f, center, g_PhysicsComponentBindings[kBoxGetCenter],
                     g_PhysicsComponentBindings[kBoxSetCenter])
OXLEN_BOUND_PROPERTY(BoxCollider, Vector3, Vector3f, size, g_PhysicsComponentBindings[kBoxGetSize],
                     g_PhysicsComponentBindings[kBoxSetSize])
OXLEN_BOUND_PROPERTY(SphereCollider, Vector3, Vector3f, center, g_PhysicsComponentBindings[kSphereGetCenter],
                     g_PhysicsComponentBindings[kSphereSetCenter])
OXLEN_BOUND_PROPERTY(CapsuleCollider, Vector3, Vector3f, center,
                     g_PhysicsComponentBindings[kCapsuleGetCenter],
                     g_PhysicsComponentBindings[kCapsuleSetCenter])

float SphereCollider::get_radius()
{
    return GetFloat(kSphereGetRadius, this);
}

void SphereCollider::set_radius(float value)
{
    SetFloat(kSphereSetRadius, this, value);
}

Mesh* MeshCollider::get_sharedMesh()
{
    // The mesh comes back as a general script object and is cast to Mesh without a check, so the
    // bound function has to return a mesh or null.
    return static_cast<Mesh*>(
        g_PhysicsComponentBindings[kMeshGetSharedMesh].Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

void MeshCollider::set_sharedMesh(Mesh* value)
{
    // An object reference crosses as its pointer, so unlike a vector it needs no engine-typed
    // copy. A null value is not filtered out here but passed on.
    g_PhysicsComponentBindings[kMeshSetSharedMesh].Get<void (*)(ScriptingObject*, ScriptingObject*)>()(this,
                                                                                                       value);
}

bool MeshCollider::get_convex()
{
    return GetFlag(kMeshGetConvex, this);
}

void MeshCollider::set_convex(bool value)
{
    SetFlag(kMeshSetConvex, this, value);
}

float CapsuleCollider::get_radius()
{
    return GetFloat(kCapsuleGetRadius, this);
}

void CapsuleCollider::set_radius(float value)
{
    // The sphere and the capsule bind separate radius functions of the same type. Naming
    // kSphereSetRadius here would compile and call the sphere's function with a capsule.
    SetFloat(kCapsuleSetRadius, this, value);
}

float CapsuleCollider::get_height()
{
    return GetFloat(kCapsuleGetHeight, this);
}

void CapsuleCollider::set_height(float value)
{
    SetFloat(kCapsuleSetHeight, this, value);
}

int32_t CapsuleCollider::get_direction()
{
    // The slot is called directly instead of through a helper, because direction is the only
    // property here with an integer value.
    return g_PhysicsComponentBindings[kCapsuleGetDirection].Get<IntGetter>()(this);
}

void CapsuleCollider::set_direction(int32_t value)
{
    // The integer is not range-checked on this side, so whatever a script assigns reaches the
    // engine.
    g_PhysicsComponentBindings[kCapsuleSetDirection].Get<IntSetter>()(this, value);
}

// Takes the motion by value and lends that copy to the static form, which needs a variable to bind
// its reference to.
int32_t CharacterController::Move(Vector3 motion)
{
    return INTERNAL_CALL_Move(this, motion);
}

int32_t CharacterController::INTERNAL_CALL_Move(CharacterController* self, Vector3& motion)
{
    const Vector3f engineMotion = CopyAs<Vector3f>(motion);
    // The engine's int32_t result is handed back unchanged, so its meaning is set by the bound
    // function and not by this code.
    return g_PhysicsComponentBindings[kControllerMove].Get<MoveCall>()(self, &engineMotion);
}

bool CharacterController::get_isGrounded()
{
    return GetFlag(kControllerGetIsGrounded, this);
}

// CharacterController is registered as a Collider and not as a CapsuleCollider, so it inherits
// none of the capsule's properties and needs its own slots for height and center. Both are
// read-only here.
float CharacterController::get_height()
{
    return GetFloat(kControllerGetHeight, this);
}

// Supplies the getter pair alone, in step with the registration below, which lists no setter for
// the controller's center.
OXLEN_BOUND_GETTER(CharacterController, Vector3, Vector3f, center,
                   g_PhysicsComponentBindings[kControllerGetCenter])

float CharacterController::get_stepOffset()
{
    return GetFloat(kControllerGetStepOffset, this);
}

void RegisterPhysicsComponents(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    // Each struct-valued property brings its INTERNAL accessors along as private methods, so the
    // names in the binding signatures exist in the script class too. The four force and torque
    // calls do the same with their INTERNAL_CALL forms.
    image.Class<Rigidbody, Component>("OxlenEngine", "Rigidbody", kSealed)
        .Constructor<&Rigidbody::Construct>()
        .Method<&Rigidbody::get_velocity>("get_velocity")
        .Method<&Rigidbody::set_velocity>("set_velocity")
        .Method<&Rigidbody::INTERNAL_get_velocity>("INTERNAL_get_velocity", kPrivate)
        .Method<&Rigidbody::INTERNAL_set_velocity>("INTERNAL_set_velocity", kPrivate)
        .Method<&Rigidbody::get_isKinematic>("get_isKinematic")
        .Method<&Rigidbody::AddForce>("AddForce")
        .Method<&Rigidbody::INTERNAL_CALL_AddForce>("INTERNAL_CALL_AddForce", kPrivate)
        .Method<&Rigidbody::AddRelativeForce>("AddRelativeForce")
        .Method<&Rigidbody::INTERNAL_CALL_AddRelativeForce>("INTERNAL_CALL_AddRelativeForce", kPrivate)
        .Method<&Rigidbody::AddTorque>("AddTorque")
        .Method<&Rigidbody::INTERNAL_CALL_AddTorque>("INTERNAL_CALL_AddTorque", kPrivate)
        .Method<&Rigidbody::AddRelativeTorque>("AddRelativeTorque")
        .Method<&Rigidbody::INTERNAL_CALL_AddRelativeTorque>("INTERNAL_CALL_AddRelativeTorque", kPrivate);
    // Left without the sealed flag, since the five classes after it name it as their base. It is
    // registered before them, so the base is already in the image when they are added. Its own
    // base is Component, and it declares its own enabled pair.
    image.Class<Collider, Component>("OxlenEngine", "Collider")
        .Constructor<&Collider::Construct>()
        .Method<&Collider::get_enabled>("get_enabled")
        .Method<&Collider::set_enabled>("set_enabled")
        .Method<&Collider::get_attachedRigidbody>("get_attachedRigidbody")
        .Method<&Collider::get_isTrigger>("get_isTrigger")
        .Method<&Collider::set_isTrigger>("set_isTrigger")
        .Method<&Collider::get_bounds>("get_bounds")
        .Method<&Collider::INTERNAL_get_bounds>("INTERNAL_get_bounds", kPrivate)
        .Method<&Collider::Raycast>("Raycast")
        .Method<&Collider::INTERNAL_CALL_Internal_Raycast>("INTERNAL_CALL_Internal_Raycast", kPrivate);
    // Both box properties are vectors, so each one needs four lines: the public pair and the
    // private INTERNAL pair.
    image.Class<BoxCollider, Collider>("OxlenEngine", "BoxCollider", kSealed)
        .Constructor<&BoxCollider::Construct>()
        .Method<&BoxCollider::get_center>("get_center")
        .Method<&BoxCollider::set_center>("set_center")
        .Method<&BoxCollider::INTERNAL_get_center>("INTERNAL_get_center", kPrivate)
        .Method<&BoxCollider::INTERNAL_set_center>("INTERNAL_set_center", kPrivate)
        .Method<&BoxCollider::get_size>("get_size")
        .Method<&BoxCollider::set_size>("set_size")
        .Method<&BoxCollider::INTERNAL_get_size>("INTERNAL_get_size", kPrivate)
        .Method<&BoxCollider::INTERNAL_set_size>("INTERNAL_set_size", kPrivate);
    // radius has no INTERNAL pair because a float travels directly as argument or result, whereas
    // center goes by reference.
    image.Class<SphereCollider, Collider>("OxlenEngine", "SphereCollider", kSealed)
        .Constructor<&SphereCollider::Construct>()
        .Method<&SphereCollider::get_center>("get_center")
        .Method<&SphereCollider::set_center>("set_center")
        .Method<&SphereCollider::INTERNAL_get_center>("INTERNAL_get_center", kPrivate)
        .Method<&SphereCollider::INTERNAL_set_center>("INTERNAL_set_center", kPrivate)
        .Method<&SphereCollider::get_radius>("get_radius")
        .Method<&SphereCollider::set_radius>("set_radius");
    // Each MethodAttributeObject call follows the method it marks, so the order of the chain
    // matters: a method inserted between the two would receive the obsolete mark instead. A new
    // attribute object is made for each accessor, though the text is shared.
    image.Class<MeshCollider, Collider>("OxlenEngine", "MeshCollider", kSealed)
        .Constructor<&MeshCollider::Construct>()
        .Method<&MeshCollider::get_sharedMesh>("get_sharedMesh")
        .Method<&MeshCollider::set_sharedMesh>("set_sharedMesh")
        .Method<&MeshCollider::get_convex>("get_convex")
        .Method<&MeshCollider::set_convex>("set_convex")
        .Method<&MeshCollider::get_smoothSphereCollisions>("get_smoothSphereCollisions")
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute(kSmoothSphereCollisionsObsolete))
        .Method<&MeshCollider::set_smoothSphereCollisions>("set_smoothSphereCollisions")
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute(kSmoothSphereCollisionsObsolete));
    // The member pointers name CapsuleCollider throughout, even where the script names equal those
    // of the sphere. The string on each line is what scripts look up, so it must stay equal to the
    // accessor's name.
    image.Class<CapsuleCollider, Collider>("OxlenEngine", "CapsuleCollider", kSealed)
        .Constructor<&CapsuleCollider::Construct>()
        .Method<&CapsuleCollider::get_center>("get_center")
        .Method<&CapsuleCollider::set_center>("set_center")
        .Method<&CapsuleCollider::INTERNAL_get_center>("INTERNAL_get_center", kPrivate)
        .Method<&CapsuleCollider::INTERNAL_set_center>("INTERNAL_set_center", kPrivate)
        .Method<&CapsuleCollider::get_radius>("get_radius")
        .Method<&CapsuleCollider::set_radius>("set_radius")
        .Method<&CapsuleCollider::get_height>("get_height")
        .Method<&CapsuleCollider::set_height>("set_height")
        .Method<&CapsuleCollider::get_direction>("get_direction")
        .Method<&CapsuleCollider::set_direction>("set_direction");
    // Apart from Move, the controller offers only getters. INTERNAL_CALL_Move is registered as
    // private, so scripts move the controller through the public method that supplies the object
    // itself.
    image.Class<CharacterController, Collider>("OxlenEngine", "CharacterController", kSealed)
        .Constructor<&CharacterController::Construct>()
        .Method<&CharacterController::Move>("Move")
        .Method<&CharacterController::INTERNAL_CALL_Move>("INTERNAL_CALL_Move", kPrivate)
        .Method<&CharacterController::get_isGrounded>("get_isGrounded")
        .Method<&CharacterController::get_height>("get_height")
        .Method<&CharacterController::get_center>("get_center")
        .Method<&CharacterController::INTERNAL_get_center>("INTERNAL_get_center", kPrivate)
        .Method<&CharacterController::get_stepOffset>("get_stepOffset");
}
} // namespace OxlenEngine
