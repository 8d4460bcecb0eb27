/*
 * Carries script ray casts, gravity reads and hit-record queries to engine functions reached
 * through a table of named slots. The shorter Raycast and RaycastAll overloads fill in default
 * arguments and hand on to the longest one, which goes through the INTERNAL layer, where vectors
 * become engine types and the slot is called. Hit records skip that conversion, because the engine
 * writes straight into the script struct, and so its layout is pinned at compile time. The slot
 * table is the shared state, and an entry must be bound before a call goes through it.
 * RegisterPhysics describes the types to the script image.
 */
#include "script_api/physics/Physics.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/player/loop/RaycastInterface.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"

#include <cmath>
#include <cstddef>

namespace OxlenEngine
{
namespace
{
// Indices into g_PhysicsBindings. The enumerators have no explicit values, so their order must
// match the rows of the table: kRaycastAll is 1 and belongs to the second row. Swapping two rows
// alone would still compile, but a caller would then run another function under its own signature.
enum PhysicsBinding
{
    kGetGravity,
    kRaycastAll,
    kRaycast,
    kCalculateRaycastTexCoord,
};

// Each row pairs a full script signature with a slot that starts out empty. Neighbouring string
// literals join with nothing between them, so a signature split over several lines must neither
// gain nor lose a character at the seams.
NamedBindingSlot g_PhysicsBindings[] = {
    {"OxlenEngine.Physics::INTERNAL_get_gravity(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Physics::INTERNAL_CALL_RaycastAll(OxlenEngine.Vector3&,OxlenEngine.Vector3&,System.Single,"
     "System.Int32,OxlenEngine.QueryTriggerInteraction)",
     {}},
    {"OxlenEngine.Physics::INTERNAL_CALL_Internal_Raycast(OxlenEngine.Vector3&,OxlenEngine.Vector3&,"
     "OxlenEngine.RaycastHit&,System.Single,System.Int32,OxlenEngine.QueryTriggerInteraction)",
     {}},
    {"OxlenEngine.RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord(OxlenEngine.Vector2&,OxlenEngine."
     "Collider,"
     "OxlenEngine.Vector2&,OxlenEngine.Vector3&,System.Int32,System.Int32)",
     {}},
};

// The engine fills the script record as its own hit record, the collider's script object in the last field.
static_assert(sizeof(RaycastHit) == sizeof(::RaycastHit));
// With three-float and two-float vectors and 8-byte pointers, the fields fall at 0, 12, 24, 28, 32
// and 40, which makes 48 bytes. Size alone would not reveal a swap of two equally large fields,
// such as m_FaceID and m_Distance, so the offsets are compared as well.
static_assert(offsetof(RaycastHit, m_Point) == offsetof(::RaycastHit, point));
static_assert(offsetof(RaycastHit, m_Normal) == offsetof(::RaycastHit, normal));
static_assert(offsetof(RaycastHit, m_FaceID) == offsetof(::RaycastHit, faceIndex));
static_assert(offsetof(RaycastHit, m_Distance) == offsetof(::RaycastHit, distance));
static_assert(offsetof(RaycastHit, m_UV) == offsetof(::RaycastHit, barycentric));
static_assert(offsetof(RaycastHit, m_Collider) == offsetof(::RaycastHit, collider));
} // namespace

// The span refers to the static table itself, not to a copy, so a slot written through it is the
// slot the methods below call. Its length comes from the array, and a new row needs no count
// changed here.
std::span<NamedBindingSlot> PhysicsBindingSlots()
{
    return g_PhysicsBindings;
}

// A collider handle whose engine object is gone counts as null: neither member raises.
Rigidbody* RaycastHit::get_rigidbody() const
{
    // The test must come before the member call, since a record may hold a null or dead handle in
    // m_Collider.
    return Object::op_Implicit(m_Collider) ? m_Collider->get_attachedRigidbody() : nullptr;
}

Transform* RaycastHit::get_transform() const
{
    // The body wins over the collider: when the collider sits on a child object and the body on
    // its parent, the parent's transform is returned. Testing the body also covers the null that
    // get_rigidbody gives.
    if (Rigidbody* body = get_rigidbody(); Object::op_Implicit(body))
        return body->get_transform();
    // The collider is tested again because a null body has two causes: a dead collider, or a live
    // one with no body attached. Only the second has a transform to give.
    return Object::op_Implicit(m_Collider) ? m_Collider->get_transform() : nullptr;
}

Vector2 RaycastHit::get_texCoord() const
{
    Vector2 output;
    // The INTERNAL call takes its vectors by non-const reference while this method is const, so
    // the fields are copied into locals and the hit record itself stays unchanged.
    Vector2 uv = m_UV;
    Vector3 point = m_Point;
    // m_FaceID says which triangle the barycentric pair in uv belongs to. The closing 0 selects
    // the first texture coordinate set.
    INTERNAL_CALL_CalculateRaycastTexCoord(output, m_Collider, uv, point, m_FaceID, 0);
    return output;
}

void RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord(Vector2& output, Collider* collider, Vector2& uv,
                                                        Vector3& point, int32_t face, int32_t textureCoord)
{
    Vector2f result;
    const Vector2f barycentric = CopyAs<Vector2f>(uv);
    const Vector3f hitPoint = CopyAs<Vector3f>(point);
    // The function type given to Get is written by hand, and the compiler cannot compare it with
    // the signature string in the table. A change to one has to be made in the other.
    g_PhysicsBindings[kCalculateRaycastTexCoord]
        .Get<void (*)(Vector2f*, ScriptingObject*, const Vector2f*, const Vector3f*, int32_t, int32_t)>()(
            &result, collider, &barycentric, &hitPoint, face, textureCoord);
    // The engine fills a local of its own vector type, so the script's output changes only after
    // the call has come back.
    output = CopyAs<Vector2>(result);
}

Vector3 Physics::get_gravity()
{
    Vector3 value;
    INTERNAL_get_gravity(value);
    return value;
}

// The binding delivers gravity through a pointer and not as a result, hence the engine-typed local
// and the copy after it. get_gravity wraps this into a plain return value and asks the engine anew
// on each call; nothing is cached.
void Physics::INTERNAL_get_gravity(Vector3& value)
{
    Vector3f gravity;
    g_PhysicsBindings[kGetGravity].Get<void (*)(Vector3f*)>()(&gravity);
    value = CopyAs<Vector3>(gravity);
}

// The overload in which the other Raycast forms end. Origin and direction arrive by value, so the
// reference-taking layer below works on copies and cannot alter the caller's vectors.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                      int32_t layerMask, QueryTriggerInteraction queryTriggerInteraction)
{
    return Internal_Raycast(origin, direction, hitInfo, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction queryTriggerInteraction)
{
    return Raycast(ray.m_Origin, ray.m_Direction, hitInfo, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance, int32_t layerMask)
{
    return Raycast(ray, hitInfo, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal);
}

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float maxDistance)
{
    // kDefaultRaycastLayers is -5, which in two's complement is all ones except bit 2. So -5 & (1
    // << 2) is 0, while -5 & (1 << 3) is 8 and layer 3 takes part.
    return Raycast(ray, hitInfo, maxDistance, kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}

ScriptingArrayOf<RaycastHit>* Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  int32_t layerMask,
                                                  QueryTriggerInteraction queryTriggerInteraction)
{
    // Goes to the INTERNAL_CALL form directly, without the by-value step that Raycast has in
    // between. The parameters are named variables, so they can bind to its non-const references.
    return INTERNAL_CALL_RaycastAll(origin, direction, maxDistance, layerMask, queryTriggerInteraction);
}

ScriptingArrayOf<RaycastHit>* Physics::RaycastAll(Ray ray, float maxDistance, int32_t layerMask,
                                                  QueryTriggerInteraction queryTriggerInteraction)
{
    return RaycastAll(ray.m_Origin, ray.m_Direction, maxDistance, layerMask, queryTriggerInteraction);
}

ScriptingArrayOf<RaycastHit>* Physics::RaycastAll(Ray ray, float maxDistance, int32_t layerMask)
{
    return RaycastAll(ray, maxDistance, layerMask, QueryTriggerInteraction::UseGlobal);
}

ScriptingArrayOf<RaycastHit>* Physics::RaycastAll(Ray ray, float maxDistance)
{
    return RaycastAll(ray, maxDistance, kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}

bool Physics::RaycastBetween(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask,
                             QueryTriggerInteraction queryTriggerInteraction)
{
    // Left unnormalised, as the engine normalises it and the reach travels separately in distance.
    // From (0, 0, 0) to (0, 3, 4) the direction is (0, 3, 4) and the distance 5, so the cast stops
    // at end.
    const Vector3 direction{end.x - start.x, end.y - start.y, end.z - start.z};
    const float distance =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // If start and end coincide, the direction is zero and the distance 0. Nothing is divided by
    // that length here, so no NaN arises, and the engine reports no hit for so short a direction.
    return Raycast(start, direction, hitInfo, distance, layerMask, queryTriggerInteraction);
}

bool Physics::RaycastBetween(Vector3 start, Vector3 end, RaycastHit& hitInfo)
{
    return RaycastBetween(start, end, hitInfo, kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal);
}

bool Physics::Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float maxDistance,
                               int32_t layerMask, QueryTriggerInteraction queryTriggerInteraction)
{
    return INTERNAL_CALL_Internal_Raycast(origin, direction, hitInfo, maxDistance, layerMask,
                                          queryTriggerInteraction);
}

bool Physics::INTERNAL_CALL_Internal_Raycast(Vector3& origin, Vector3& direction, RaycastHit& hitInfo,
                                             float maxDistance, int32_t layerMask,
                                             QueryTriggerInteraction queryTriggerInteraction)
{
    const Vector3f engineOrigin = CopyAs<Vector3f>(origin);
    const Vector3f engineDirection = CopyAs<Vector3f>(direction);
    // hitInfo goes in by address as the script struct, which works only while the layout checks
    // above hold. Nothing here clears it first, so read it only when the result is true. The
    // trigger choice crosses as its number, for instance Collide as 2.
    return g_PhysicsBindings[kRaycast]
        .Get<bool (*)(const Vector3f*, const Vector3f*, RaycastHit*, float, int32_t, int32_t)>()(
            &engineOrigin, &engineDirection, &hitInfo, maxDistance, layerMask,
            static_cast<int32_t>(queryTriggerInteraction));
}

ScriptingArrayOf<RaycastHit>*
Physics::INTERNAL_CALL_RaycastAll(Vector3& origin, Vector3& direction, float maxDistance, int32_t layerMask,
                                  QueryTriggerInteraction queryTriggerInteraction)
{
    const Vector3f engineOrigin = CopyAs<Vector3f>(origin);
    const Vector3f engineDirection = CopyAs<Vector3f>(direction);
    // The engine returns a script array of no particular element type. static_cast makes no
    // run-time check, so the bound function must return an array whose elements are RaycastHit
    // records.
    return static_cast<ScriptingArrayOf<RaycastHit>*>(
        g_PhysicsBindings[kRaycastAll]
            .Get<ScriptingArray* (*)(const Vector3f*, const Vector3f*, float, int32_t, int32_t)>()(
                &engineOrigin, &engineDirection, maxDistance, layerMask,
                static_cast<int32_t>(queryTriggerInteraction)));
}

void RegisterPhysics(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    // QueryTriggerInteraction appears in the signatures of Physics below, and ForceMode in those
    // of the rigid body methods registered by the last call.
    image.Enum<QueryTriggerInteraction>("OxlenEngine", "QueryTriggerInteraction");
    image.Enum<ForceMode>("OxlenEngine", "ForceMode");
    // The fields are private to scripts. m_FaceID and m_UV have no accessor of their own and serve
    // get_texCoord. Name strings and member pointers are not compared with each other, so a rename
    // has to touch both.
    image.ValueType<RaycastHit>("OxlenEngine", "RaycastHit")
        .Field<&RaycastHit::m_Point>("m_Point", kFieldAttributePrivate)
        .Field<&RaycastHit::m_Normal>("m_Normal", kFieldAttributePrivate)
        .Field<&RaycastHit::m_FaceID>("m_FaceID", kFieldAttributePrivate)
        .Field<&RaycastHit::m_Distance>("m_Distance", kFieldAttributePrivate)
        .Field<&RaycastHit::m_UV>("m_UV", kFieldAttributePrivate)
        .Field<&RaycastHit::m_Collider>("m_Collider", kFieldAttributePrivate)
        .Method<&RaycastHit::get_point>("get_point")
        .Method<&RaycastHit::set_point>("set_point")
        .Method<&RaycastHit::get_normal>("get_normal")
        .Method<&RaycastHit::set_normal>("set_normal")
        .Method<&RaycastHit::get_distance>("get_distance")
        .Method<&RaycastHit::set_distance>("set_distance")
        .Method<&RaycastHit::get_collider>("get_collider")
        .Method<&RaycastHit::get_rigidbody>("get_rigidbody")
        .Method<&RaycastHit::get_transform>("get_transform")
        .Method<&RaycastHit::get_texCoord>("get_texCoord")
        .Method<&RaycastHit::INTERNAL_CALL_CalculateRaycastTexCoord>("INTERNAL_CALL_CalculateRaycastTexCoord",
                                                                     kPrivate);

    using FullCast = bool (*)(Vector3, Vector3, RaycastHit&, float, int32_t, QueryTriggerInteraction);
    using RayCast = bool (*)(Ray, RaycastHit&, float, int32_t, QueryTriggerInteraction);
    using RayCastMasked = bool (*)(Ray, RaycastHit&, float, int32_t);
    using RayCastWithin = bool (*)(Ray, RaycastHit&, float);
    using FullCastAll =
        ScriptingArrayOf<RaycastHit>* (*)(Vector3, Vector3, float, int32_t, QueryTriggerInteraction);
    using RayCastAll = ScriptingArrayOf<RaycastHit>* (*)(Ray, float, int32_t, QueryTriggerInteraction);
    using RayCastAllMasked = ScriptingArrayOf<RaycastHit>* (*)(Ray, float, int32_t);
    using RayCastAllWithin = ScriptingArrayOf<RaycastHit>* (*)(Ray, float);
    using BetweenFull = bool (*)(Vector3, Vector3, RaycastHit&, int32_t, QueryTriggerInteraction);
    using BetweenDefault = bool (*)(Vector3, Vector3, RaycastHit&);
    // Raycast, RaycastAll and RaycastBetween are overloaded, and the bare address of an overloaded
    // function is ambiguous as a template argument. Each cast to an alias above picks exactly one.
    // The overloads share a script name and differ by parameter types, so a new one needs its own
    // alias and line.
    image.Class<Physics, ScriptingObject>("OxlenEngine", "Physics", kSealed)
        .Method<&Physics::get_gravity>("get_gravity")
        .Method<&Physics::INTERNAL_get_gravity>("INTERNAL_get_gravity", kPrivate)
        .Method<static_cast<FullCast>(&Physics::Raycast)>("Raycast")
        .Method<static_cast<RayCast>(&Physics::Raycast)>("Raycast")
        .Method<static_cast<RayCastMasked>(&Physics::Raycast)>("Raycast")
        .Method<static_cast<RayCastWithin>(&Physics::Raycast)>("Raycast")
        .Method<static_cast<FullCastAll>(&Physics::RaycastAll)>("RaycastAll")
        .Method<static_cast<RayCastAll>(&Physics::RaycastAll)>("RaycastAll")
        .Method<static_cast<RayCastAllMasked>(&Physics::RaycastAll)>("RaycastAll")
        .Method<static_cast<RayCastAllWithin>(&Physics::RaycastAll)>("RaycastAll")
        .Method<static_cast<BetweenFull>(&Physics::RaycastBetween)>("RaycastBetween")
        .Method<static_cast<BetweenDefault>(&Physics::RaycastBetween)>("RaycastBetween")
        .Method<&Physics::Internal_Raycast>("Internal_Raycast", kPrivate)
        .Method<&Physics::INTERNAL_CALL_Internal_Raycast>("INTERNAL_CALL_Internal_Raycast", kPrivate)
        .Method<&Physics::INTERNAL_CALL_RaycastAll>("INTERNAL_CALL_RaycastAll", kPrivate);
    // Registers Collider and Rigidbody into the same image; RaycastHit above already refers to
    // both through its field and accessors.
    RegisterPhysicsComponents(image);
}
} // namespace OxlenEngine
