/*
 * Casts rays into the 2D world for scripts and finds the body or transform a hit belongs to. Both
 * Raycast overloads meet in the one with a depth band, which prepares an empty record and passes
 * it down two INTERNAL steps to an engine function taken from the slot table. RaycastAll takes a
 * shorter way and returns the array the engine builds. Hits are written in the script struct's own
 * layout, which compile-time checks hold in place.
 */
#include "script_api/physics/Physics2D.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/player/loop/Physics2DInterface.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"
#include "script_api/transforms/TransformHandle.h"

#include <cstddef>
#include <limits>

namespace OxlenEngine
{
namespace
{
// Row numbers of g_Physics2DBindings, counted from 0 in the table's order:
// kCollider2DGetAttachedRigidbody is 2, the third row. A new entry must go in at the same position
// in both.
enum Physics2DBinding
{
    kPhysics2DRaycast,
    kPhysics2DRaycastAll,
    kCollider2DGetAttachedRigidbody,
};

// get_attachedRigidbody lists no parameters, yet its engine function is called with the collider
// as first argument: the object of an instance method is not part of the script signature.
NamedBindingSlot g_Physics2DBindings[] = {
    {"OxlenEngine.Physics2D::INTERNAL_CALL_Internal_Raycast(OxlenEngine.Vector2&,OxlenEngine.Vector2&,"
     "System.Single,System.Int32,System.Single,System.Single,OxlenEngine.RaycastHit2D&)",
     {}},
    {"OxlenEngine.Physics2D::INTERNAL_CALL_RaycastAll(OxlenEngine.Vector2&,OxlenEngine.Vector2&,System."
     "Single,"
     "System.Int32,System.Single,System.Single)",
     {}},
    {"OxlenEngine.Collider2D::get_attachedRigidbody()", {}},
};

// A band from minus to plus infinity excludes no finite depth, so -2000 and 35 both lie inside. A
// large finite limit would cut off colliders beyond it.
constexpr float kInfiniteDepth = std::numeric_limits<float>::infinity();

// The engine fills the script record as its own 2D hit record, the collider's script object in the last
// field.
static_assert(sizeof(RaycastHit2D) == sizeof(::RaycastHit2D));
// With two-float vectors and 8-byte pointers the offsets are 0, 8, 16, 24, 28 and 32, and the size
// is 40. The three vectors are equally large, as are the two floats, so the size check alone would
// not notice a swap among them.
static_assert(offsetof(RaycastHit2D, m_Centroid) == offsetof(::RaycastHit2D, centroid));
static_assert(offsetof(RaycastHit2D, m_Point) == offsetof(::RaycastHit2D, point));
static_assert(offsetof(RaycastHit2D, m_Normal) == offsetof(::RaycastHit2D, normal));
static_assert(offsetof(RaycastHit2D, m_Distance) == offsetof(::RaycastHit2D, distance));
static_assert(offsetof(RaycastHit2D, m_Fraction) == offsetof(::RaycastHit2D, fraction));
static_assert(offsetof(RaycastHit2D, m_Collider) == offsetof(::RaycastHit2D, collider));
} // namespace

std::span<NamedBindingSlot> Physics2DBindingSlots()
{
    return g_Physics2DBindings;
}

Component* Collider2D::get_attachedRigidbody()
{
    // The cast to Component is unchecked, so the bound function must return a component's script
    // object or null; null stays null.
    return static_cast<Component*>(
        g_Physics2DBindings[kCollider2DGetAttachedRigidbody].Get<ScriptingObject* (*)(ScriptingObject*)>()(
            this));
}

// A collider handle whose engine object is gone counts as null: neither member raises.
Component* RaycastHit2D::get_rigidbody() const
{
    return Object::op_Implicit(m_Collider) ? m_Collider->get_attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::get_transform() const
{
    // A static collider has no body, so this test fails for it and the line after the branch still
    // yields the collider's own transform.
    if (Component* body = get_rigidbody(); Object::op_Implicit(body))
        return body->get_transform();
    return Object::op_Implicit(m_Collider) ? m_Collider->get_transform() : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    return Raycast(origin, direction, distance, layerMask, -kInfiniteDepth, kInfiniteDepth);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask,
                                float minDepth, float maxDepth)
{
    // The braces zero the record before the engine sees it. This method returns no success flag,
    // so a caller knows a miss by the null collider, and an unset record could show a stray
    // pointer there.
    RaycastHit2D hit{};
    Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, hit);
    return hit;
}

ScriptingArrayOf<RaycastHit2D>* Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                      int32_t layerMask)
{
    // The band is fixed here, as RaycastAll has no public overload that takes depth limits.
    return INTERNAL_CALL_RaycastAll(origin, direction, distance, layerMask, -kInfiniteDepth, kInfiniteDepth);
}

void Physics2D::Internal_Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask,
                                 float minDepth, float maxDepth, RaycastHit2D& hit)
{
    INTERNAL_CALL_Internal_Raycast(origin, direction, distance, layerMask, minDepth, maxDepth, hit);
}

void Physics2D::INTERNAL_CALL_Internal_Raycast(Vector2& origin, Vector2& direction, float distance,
                                               int32_t layerMask, float minDepth, float maxDepth,
                                               RaycastHit2D& hit)
{
    const Vector2f engineOrigin = CopyAs<Vector2f>(origin);
    const Vector2f engineDirection = CopyAs<Vector2f>(direction);
    // The engine function's int32_t result is dropped, so hit alone carries the outcome. The
    // return type is still part of the function type and has to match the bound function.
    g_Physics2DBindings[kPhysics2DRaycast]
        .Get<int32_t (*)(const Vector2f*, const Vector2f*, float, int32_t, float, float, RaycastHit2D*)>()(
            &engineOrigin, &engineDirection, distance, layerMask, minDepth, maxDepth, &hit);
}

ScriptingArrayOf<RaycastHit2D>* Physics2D::INTERNAL_CALL_RaycastAll(Vector2& origin, Vector2& direction,
                                                                    float distance, int32_t layerMask,
                                                                    float minDepth, float maxDepth)
{
    const Vector2f engineOrigin = CopyAs<Vector2f>(origin);
    const Vector2f engineDirection = CopyAs<Vector2f>(direction);
    // The element type rests on this cast alone: the engine must build the array from RaycastHit2D
    // records.
    return static_cast<ScriptingArrayOf<RaycastHit2D>*>(
        g_Physics2DBindings[kPhysics2DRaycastAll]
            .Get<ScriptingArray* (*)(const Vector2f*, const Vector2f*, float, int32_t, float, float)>()(
                &engineOrigin, &engineDirection, distance, layerMask, minDepth, maxDepth));
}

void RegisterPhysics2D(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    image.Class<Collider2D, Behaviour>("OxlenEngine", "Collider2D")
        .Constructor<&Collider2D::Construct>()
        .Method<&Collider2D::get_attachedRigidbody>("get_attachedRigidbody");
    // m_Centroid and m_Distance have no accessors, but they still belong in the field list, since
    // the record scripts see must have the layout the engine writes.
    image.ValueType<RaycastHit2D>("OxlenEngine", "RaycastHit2D")
        .Field<&RaycastHit2D::m_Centroid>("m_Centroid", kFieldAttributePrivate)
        .Field<&RaycastHit2D::m_Point>("m_Point", kFieldAttributePrivate)
        .Field<&RaycastHit2D::m_Normal>("m_Normal", kFieldAttributePrivate)
        .Field<&RaycastHit2D::m_Distance>("m_Distance", kFieldAttributePrivate)
        .Field<&RaycastHit2D::m_Fraction>("m_Fraction", kFieldAttributePrivate)
        .Field<&RaycastHit2D::m_Collider>("m_Collider", kFieldAttributePrivate)
        .Method<&RaycastHit2D::get_point>("get_point")
        .Method<&RaycastHit2D::get_normal>("get_normal")
        .Method<&RaycastHit2D::get_fraction>("get_fraction")
        .Method<&RaycastHit2D::get_collider>("get_collider")
        .Method<&RaycastHit2D::get_rigidbody>("get_rigidbody")
        .Method<&RaycastHit2D::get_transform>("get_transform");

    using ShortCast = RaycastHit2D (*)(Vector2, Vector2, float, int32_t);
    using FullCast = RaycastHit2D (*)(Vector2, Vector2, float, int32_t, float, float);
    // The two Raycast overloads differ by the trailing pair of depth floats, and the casts select
    // one each.
    image.Class<Physics2D, ScriptingObject>("OxlenEngine", "Physics2D", kSealed)
        .Method<static_cast<ShortCast>(&Physics2D::Raycast)>("Raycast")
        .Method<static_cast<FullCast>(&Physics2D::Raycast)>("Raycast")
        .Method<&Physics2D::RaycastAll>("RaycastAll")
        .Method<&Physics2D::Internal_Raycast>("Internal_Raycast", kPrivate)
        .Method<&Physics2D::INTERNAL_CALL_Internal_Raycast>("INTERNAL_CALL_Internal_Raycast", kPrivate)
        .Method<&Physics2D::INTERNAL_CALL_RaycastAll>("INTERNAL_CALL_RaycastAll", kPrivate);
}
} // namespace OxlenEngine
