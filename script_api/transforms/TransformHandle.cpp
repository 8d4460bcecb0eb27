/*
 * Implements the transform handle on top of a table of native functions, one slot per engine call.
 * The property macros and the small binding methods reach a slot by its index, cast it to a
 * function type and call it with the handle as first argument. The other members are built from
 * those: world Euler angles, up and forward come from the world rotation, and Translate and Rotate
 * read a position or rotation, combine it and write it back. Registration at the end makes the
 * class, its overloads and its child enumerator known to the script runtime.
 */
#include "script_api/transforms/TransformHandle.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/bindings/BoundProperty.h"
#include "script_api/debug/Debug.h"
#include "script_api/math/ValueRules.h"
#include "script_api/transforms/RectTransformHandle.h"

namespace OxlenEngine
{
namespace
{
// Indices into g_TransformBindings. They count up from 0 with no explicit values, so each name
// must stand at the same place as its entry in the table: kSetParent is 20 and picks the
// twenty-first entry, the SetParent with the Boolean. An entry added to one list has to be added
// at the same place in the other, or the later names call the wrong native.
enum TransformBinding
{
    kGetPosition,
    kSetPosition,
    kGetLocalPosition,
    kSetLocalPosition,
    kGetLocalEulerAngles,
    kSetLocalEulerAngles,
    kGetRotation,
    kSetRotation,
    kGetLocalRotation,
    kSetLocalRotation,
    kGetLocalScale,
    kSetLocalScale,
    kGetLossyScale,
    kGetWorldToLocalMatrix,
    kGetLocalToWorldMatrix,
    kTransformDirection,
    kTransformPoint,
    kInverseTransformPoint,
    kGetParentInternal,
    kSetParentInternal,
    kSetParent,
    kGetChildCount,
    kGetChild,
    kSetAsFirstSibling,
    kTransformFind,
    kIsChildOf,
};

// Each name spells out the signature of its native, while the function type used for the call is
// written separately at the Get. The compiler does not compare the two, so a changed signature has
// to be changed in both places.
NamedBindingSlot g_TransformBindings[] = {
    {"OxlenEngine.Transform::INTERNAL_get_position(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Transform::INTERNAL_set_position(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Transform::INTERNAL_get_localPosition(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Transform::INTERNAL_set_localPosition(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Transform::INTERNAL_get_localEulerAngles(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Transform::INTERNAL_set_localEulerAngles(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Transform::INTERNAL_get_rotation(OxlenEngine.Quaternion&)", {}},
    {"OxlenEngine.Transform::INTERNAL_set_rotation(OxlenEngine.Quaternion&)", {}},
    {"OxlenEngine.Transform::INTERNAL_get_localRotation(OxlenEngine.Quaternion&)", {}},
    {"OxlenEngine.Transform::INTERNAL_set_localRotation(OxlenEngine.Quaternion&)", {}},
    {"OxlenEngine.Transform::INTERNAL_get_localScale(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Transform::INTERNAL_set_localScale(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Transform::INTERNAL_get_lossyScale(OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Transform::INTERNAL_get_worldToLocalMatrix(OxlenEngine.Matrix4x4&)", {}},
    {"OxlenEngine.Transform::INTERNAL_get_localToWorldMatrix(OxlenEngine.Matrix4x4&)", {}},
    {"OxlenEngine.Transform::INTERNAL_CALL_TransformDirection(OxlenEngine.Transform,OxlenEngine.Vector3&)",
     {}},
    {"OxlenEngine.Transform::INTERNAL_CALL_TransformPoint(OxlenEngine.Transform,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Transform::INTERNAL_CALL_InverseTransformPoint(OxlenEngine.Transform,OxlenEngine.Vector3&)",
     {}},
    {"OxlenEngine.Transform::get_parentInternal()", {}},
    {"OxlenEngine.Transform::set_parentInternal(OxlenEngine.Transform)", {}},
    {"OxlenEngine.Transform::SetParent(OxlenEngine.Transform,System.Boolean)", {}},
    {"OxlenEngine.Transform::get_childCount()", {}},
    {"OxlenEngine.Transform::GetChild(System.Int32)", {}},
    {"OxlenEngine.Transform::SetAsFirstSibling()", {}},
    {"OxlenEngine.Transform::Find(System.String)", {}},
    {"OxlenEngine.Transform::IsChildOf(OxlenEngine.Transform)", {}},
};

// The shape of the natives converting a point or direction by value.
using PointConversion = Vector3f (*)(ScriptingObject*, const Vector3f*);

// Shared by the three conversions between spaces. The binding must be one whose native has the
// PointConversion shape, because the slot is cast to that type whichever index is passed.
Vector3 ConvertPoint(TransformBinding binding, Transform* self, Vector3& point)
{
    // The native is given the address of this local record, not of the caller's vector. The record
    // ends with this function, so the pointer is good only during the call.
    Vector3f record = CopyAs<Vector3f>(point);
    return CopyAs<Vector3>(g_TransformBindings[binding].Get<PointConversion>()(self, &record));
}
} // namespace

// The span refers to the table itself, so a slot changed through it is changed for the methods
// here as well. The table lives as long as the program, which keeps the span valid.
std::span<NamedBindingSlot> TransformBindingSlots()
{
    return g_TransformBindings;
}

// A property line gives the script type, the native record type, then the getter slot and the
// setter slot in that order. The last three lines name a getter alone, as the header declares no
// setter for them. World Euler angles, up and forward have no slots and are worked out from the
// rotation below.
OXLEN_BOUND_PROPERTY(Transform, Vector3, Vector3f, position, g_TransformBindings[kGetPosition],
                     g_TransformBindings[kSetPosition])
OXLEN_BOUND_PROPERTY(Transform, Vector3, Vector3f, localPosition, g_TransformBindings[kGetLocalPosition],
                     g_TransformBindings[kSetLocalPosition])
OXLEN_BOUND_PROPERTY(Transform, Vector3, Vector3f, localEulerAngles,
                     g_TransformBindings[kGetLocalEulerAngles], g_TransformBindings[kSetLocalEulerAngles])
OXLEN_BOUND_PROPERTY(Transform, Quaternion, Quaternionf, rotation, g_TransformBindings[kGetRotation],
                     g_TransformBindings[kSetRotation])
OXLEN_BOUND_PROPERTY(Transform, Quaternion, Quaternionf, localRotation,
                     g_TransformBindings[kGetLocalRotation], g_TransformBindings[kSetLocalRotation])
OXLEN_BOUND_PROPERTY(Transform, Vector3, Vector3f, localScale, g_TransformBindings[kGetLocalScale],
                     g_TransformBindings[kSetLocalScale])
OXLEN_BOUND_GETTER(Transform, Vector3, Vector3f, lossyScale, g_TransformBindings[kGetLossyScale])
OXLEN_BOUND_GETTER(Transform, Matrix4x4, Matrix4x4f, worldToLocalMatrix,
                   g_TransformBindings[kGetWorldToLocalMatrix])
OXLEN_BOUND_GETTER(Transform, Matrix4x4, Matrix4x4f, localToWorldMatrix,
                   g_TransformBindings[kGetLocalToWorldMatrix])

Vector3 Transform::get_eulerAngles()
{
    // World angles are derived from the rotation on each read, unlike the local ones, which have
    // slots of their own.
    return get_rotation().get_eulerAngles();
}

void Transform::set_eulerAngles(Vector3 value)
{
    // Only the rotation is stored, not the three angles, so reading them back may give other
    // numbers for the same orientation: 370 degrees about one axis is the same turn as 10.
    set_rotation(Quaternion::EulerVector(value));
}

Vector3 Transform::get_up()
{
    // Position and scale play no part, so a scaled transform does not get a longer vector.
    return Quaternion::op_MultiplyVector(get_rotation(), Vector3::get_up());
}

Vector3 Transform::get_forward()
{
    return Quaternion::op_MultiplyVector(get_rotation(), Vector3::get_forward());
}

void Transform::set_forward(Vector3 value)
{
    // The new rotation is built from the value and the fixed up vector alone. The old rotation is
    // not read, so a roll about the forward axis is not carried over.
    set_rotation(Quaternion::LookRotation(value, Vector3::get_up()));
}

Transform* Transform::get_parent()
{
    return get_parentInternal();
}

void Transform::set_parent(Transform* value)
{
    // The classes are compared for identity, so a class derived from RectTransform would not
    // match. The check does not look at the value, so clearing the parent of a RectTransform with
    // null warns too.
    if (GetClass() == script_runtime::ClassOf<RectTransform>())
        Debug::LogWarningWithContext(ScriptingStringNew(kRectTransformParentWarning), this);
    // Reached with or without the warning, which does not stop the change of parent.
    set_parentInternal(value);
}

void Transform::SetParent(Transform* parent)
{
    // The parent property is not involved here, so this overload does not log the RectTransform
    // warning.
    SetParent(parent, true);
}

// The sum is taken in world space for both spaces, because a Self vector is converted first. With
// the transform at (5, 0, 0), unscaled and turned 90 degrees about y, a Self move of (0, 0, 1)
// becomes (1, 0, 0) and the new position is (6, 0, 0).
void Transform::Translate(Vector3 translation, Space relativeTo)
{
    Vector3 position = get_position();
    if (relativeTo != Space::World)
        translation = TransformDirection(translation);
    set_position(Vector3::op_Addition(position, translation));
}

void Transform::Translate(Vector3 translation)
{
    Translate(translation, Space::Self);
}

// Quaternion products depend on their order: a turn multiplied on the right acts about the
// transform's own axes, one on the left about the outer axes. Both branches therefore end in a
// product with the turn on the right, and the World branch first re-expresses its turn in local
// axes.
void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    Quaternion turn = Quaternion::EulerVector(eulerAngles);
    if (relativeTo == Space::Self)
    {
        // Works on the local rotation, so the parent's rotation is not needed for a turn about the
        // transform's own axes.
        set_localRotation(Quaternion::op_Multiply(get_localRotation(), turn));
        return;
    }
    Quaternion rotation = get_rotation();
    // Inverse(rotation) * turn * rotation is the world turn as seen from the transform. If the
    // transform is turned 90 degrees about y, its z axis lies along world x, so a turn about world
    // x becomes the same angle about local z.
    Quaternion turnInLocalAxes =
        Quaternion::op_Multiply(Quaternion::op_Multiply(Quaternion::Inverse(rotation), turn), rotation);
    // The rotation and its inverse cancel, which leaves turn * rotation: the old rotation followed
    // by the turn about the world axes.
    set_rotation(Quaternion::op_Multiply(rotation, turnInLocalAxes));
}

void Transform::Rotate(Vector3 eulerAngles)
{
    Rotate(eulerAngles, Space::Self);
}

void Transform::Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo)
{
    Rotate(Vector3{xAngle, yAngle, zAngle}, relativeTo);
}

void Transform::Rotate(float xAngle, float yAngle, float zAngle)
{
    Rotate(Vector3{xAngle, yAngle, zAngle}, Space::Self);
}

// The parameter is this method's own copy, so handing it on by reference leaves the caller's
// vector alone. The same holds for the point conversions below.
Vector3 Transform::TransformDirection(Vector3 direction)
{
    return INTERNAL_CALL_TransformDirection(this, direction);
}

Vector3 Transform::TransformPoint(Vector3 position)
{
    return INTERNAL_CALL_TransformPoint(this, position);
}

Vector3 Transform::TransformPoint(float x, float y, float z)
{
    // A named variable is needed because the binding takes a non-const reference, which cannot
    // bind to a temporary.
    Vector3 position{x, y, z};
    return INTERNAL_CALL_TransformPoint(this, position);
}

Vector3 Transform::InverseTransformPoint(Vector3 position)
{
    return INTERNAL_CALL_InverseTransformPoint(this, position);
}

Transform* Transform::FindChild(ScriptingString* name)
{
    return Find(name);
}

// Each call creates a separate enumerator with its own index, so nested walks over the same
// transform do not disturb each other.
Transform::Enumerator* Transform::GetEnumerator()
{
    auto* enumerator =
        static_cast<Enumerator*>(ScriptingObjectNew(script_runtime::ClassOf<Transform::Enumerator>()));
    // Has to come before the enumerator is handed out, since MoveNext reads through outer and
    // counts on currentIndex starting at -1.
    enumerator->Construct(this);
    return enumerator;
}

// Static with an explicit self, in line with the slot's name, which lists the transform as the
// first parameter.
Vector3 Transform::INTERNAL_CALL_TransformDirection(Transform* self, Vector3& direction)
{
    return ConvertPoint(kTransformDirection, self, direction);
}

Vector3 Transform::INTERNAL_CALL_TransformPoint(Transform* self, Vector3& position)
{
    return ConvertPoint(kTransformPoint, self, position);
}

Vector3 Transform::INTERNAL_CALL_InverseTransformPoint(Transform* self, Vector3& position)
{
    return ConvertPoint(kInverseTransformPoint, self, position);
}

Transform* Transform::get_parentInternal()
{
    // The static_cast makes no check at run time, so the native has to return a Transform or null;
    // null stays null through the cast. GetChild and Find depend on the same rule.
    return static_cast<Transform*>(
        g_TransformBindings[kGetParentInternal].Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

void Transform::set_parentInternal(Transform* value)
{
    g_TransformBindings[kSetParentInternal].Get<void (*)(ScriptingObject*, ScriptingObject*)>()(this, value);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    g_TransformBindings[kSetParent].Get<void (*)(ScriptingObject*, ScriptingObject*, bool)>()(
        this, parent, worldPositionStays);
}

int32_t Transform::get_childCount()
{
    return g_TransformBindings[kGetChildCount].Get<int32_t (*)(ScriptingObject*)>()(this);
}

// The index goes to the native as it is, with no range check on this side, so negative values
// reach it too. Enumerator::get_Current relies on this for its error when it stands outside the
// children.
Transform* Transform::GetChild(int32_t index)
{
    return static_cast<Transform*>(
        g_TransformBindings[kGetChild].Get<ScriptingObject* (*)(ScriptingObject*, int32_t)>()(this, index));
}

void Transform::SetAsFirstSibling()
{
    g_TransformBindings[kSetAsFirstSibling].Get<void (*)(ScriptingObject*)>()(this);
}

Transform* Transform::Find(ScriptingString* name)
{
    return static_cast<Transform*>(
        g_TransformBindings[kTransformFind].Get<ScriptingObject* (*)(ScriptingObject*, BindingString)>()(
            this, BindingString{name}));
}

bool Transform::IsChildOf(Transform* parent)
{
    return g_TransformBindings[kIsChildOf].Get<bool (*)(ScriptingObject*, ScriptingObject*)>()(this, parent);
}

void Transform::Enumerator::Construct(Transform* outerTransform)
{
    outer = outerTransform;
    currentIndex = -1;
}

// Steps first and compares afterwards. With two children the index goes from -1 to 0 and 1, both
// returning true, and then to 2, which returns false. Only the index is kept between steps, not
// the child, so reordering the children during a walk can make it skip or repeat one.
bool Transform::Enumerator::MoveNext()
{
    int32_t childCount = outer->get_childCount();
    return ++currentIndex < childCount;
}

// After MoveNext has returned false the index is no longer below the child count, so reading
// Current then ends in the child index error.
ScriptingObject* Transform::Enumerator::get_Current()
{
    return outer->GetChild(currentIndex);
}

// Goes back before the first child of the same transform; MoveNext must be called again before
// Current is read.
void Transform::Enumerator::Reset()
{
    currentIndex = -1;
}

// Overloads share one script name. Each needs a static_cast to its exact member type, because the
// bare address of an overloaded method is ambiguous as a template argument. The INTERNAL_ methods
// and the parentInternal pair are registered as private, so scripts see the properties and
// wrappers instead.
void RegisterTransformHandles(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    image.Enum<Space>("OxlenEngine", "Space");
    // The class is kept in a variable because the enumerator registered below is nested in it, so
    // this chain has to finish first.
    ScriptingClass* transformClass =
        image.Class<Transform, Component>("OxlenEngine", "Transform")
            .Method<&Transform::get_position>("get_position")
            .Method<&Transform::set_position>("set_position")
            .Method<&Transform::get_localPosition>("get_localPosition")
            .Method<&Transform::set_localPosition>("set_localPosition")
            .Method<&Transform::get_eulerAngles>("get_eulerAngles")
            .Method<&Transform::set_eulerAngles>("set_eulerAngles")
            .Method<&Transform::get_localEulerAngles>("get_localEulerAngles")
            .Method<&Transform::set_localEulerAngles>("set_localEulerAngles")
            .Method<&Transform::get_up>("get_up")
            .Method<&Transform::get_forward>("get_forward")
            .Method<&Transform::set_forward>("set_forward")
            .Method<&Transform::get_rotation>("get_rotation")
            .Method<&Transform::set_rotation>("set_rotation")
            .Method<&Transform::get_localRotation>("get_localRotation")
            .Method<&Transform::set_localRotation>("set_localRotation")
            .Method<&Transform::get_localScale>("get_localScale")
            .Method<&Transform::set_localScale>("set_localScale")
            .Method<&Transform::get_lossyScale>("get_lossyScale")
            .Method<&Transform::get_worldToLocalMatrix>("get_worldToLocalMatrix")
            .Method<&Transform::get_localToWorldMatrix>("get_localToWorldMatrix")
            .Method<&Transform::get_parent>("get_parent")
            .Method<&Transform::set_parent>("set_parent")
            .Method<static_cast<void (Transform::*)(Transform*)>(&Transform::SetParent)>("SetParent")
            .Method<static_cast<void (Transform::*)(Transform*, bool)>(&Transform::SetParent)>("SetParent")
            .Method<static_cast<void (Transform::*)(Vector3, Space)>(&Transform::Translate)>("Translate")
            .Method<static_cast<void (Transform::*)(Vector3)>(&Transform::Translate)>("Translate")
            .Method<static_cast<void (Transform::*)(Vector3, Space)>(&Transform::Rotate)>("Rotate")
            .Method<static_cast<void (Transform::*)(Vector3)>(&Transform::Rotate)>("Rotate")
            .Method<static_cast<void (Transform::*)(float, float, float, Space)>(&Transform::Rotate)>(
                "Rotate")
            .Method<static_cast<void (Transform::*)(float, float, float)>(&Transform::Rotate)>("Rotate")
            .Method<&Transform::TransformDirection>("TransformDirection")
            .Method<static_cast<Vector3 (Transform::*)(Vector3)>(&Transform::TransformPoint)>(
                "TransformPoint")
            .Method<static_cast<Vector3 (Transform::*)(float, float, float)>(&Transform::TransformPoint)>(
                "TransformPoint")
            .Method<&Transform::InverseTransformPoint>("InverseTransformPoint")
            .Method<&Transform::Find>("Find")
            .Method<&Transform::FindChild>("FindChild")
            .Method<&Transform::get_childCount>("get_childCount")
            .Method<&Transform::GetChild>("GetChild")
            .Method<&Transform::SetAsFirstSibling>("SetAsFirstSibling")
            .Method<&Transform::IsChildOf>("IsChildOf")
            .Method<&Transform::GetEnumerator>("GetEnumerator")
            .Method<&Transform::INTERNAL_get_position>("INTERNAL_get_position", kPrivate)
            .Method<&Transform::INTERNAL_set_position>("INTERNAL_set_position", kPrivate)
            .Method<&Transform::INTERNAL_get_localPosition>("INTERNAL_get_localPosition", kPrivate)
            .Method<&Transform::INTERNAL_set_localPosition>("INTERNAL_set_localPosition", kPrivate)
            .Method<&Transform::INTERNAL_get_localEulerAngles>("INTERNAL_get_localEulerAngles", kPrivate)
            .Method<&Transform::INTERNAL_set_localEulerAngles>("INTERNAL_set_localEulerAngles", kPrivate)
            .Method<&Transform::INTERNAL_get_rotation>("INTERNAL_get_rotation", kPrivate)
            .Method<&Transform::INTERNAL_set_rotation>("INTERNAL_set_rotation", kPrivate)
            .Method<&Transform::INTERNAL_get_localRotation>("INTERNAL_get_localRotation", kPrivate)
            .Method<&Transform::INTERNAL_set_localRotation>("INTERNAL_set_localRotation", kPrivate)
            .Method<&Transform::INTERNAL_get_localScale>("INTERNAL_get_localScale", kPrivate)
            .Method<&Transform::INTERNAL_set_localScale>("INTERNAL_set_localScale", kPrivate)
            .Method<&Transform::INTERNAL_get_lossyScale>("INTERNAL_get_lossyScale", kPrivate)
            .Method<&Transform::INTERNAL_get_worldToLocalMatrix>("INTERNAL_get_worldToLocalMatrix", kPrivate)
            .Method<&Transform::INTERNAL_get_localToWorldMatrix>("INTERNAL_get_localToWorldMatrix", kPrivate)
            .Method<&Transform::INTERNAL_CALL_TransformDirection>("INTERNAL_CALL_TransformDirection",
                                                                  kPrivate)
            .Method<&Transform::INTERNAL_CALL_TransformPoint>("INTERNAL_CALL_TransformPoint", kPrivate)
            .Method<&Transform::INTERNAL_CALL_InverseTransformPoint>("INTERNAL_CALL_InverseTransformPoint",
                                                                     kPrivate)
            .Method<&Transform::get_parentInternal>("get_parentInternal", kPrivate)
            .Method<&Transform::set_parentInternal>("set_parentInternal", kPrivate)
            .Get();
    // The namespace is empty as the type is nested in Transform. The three walking methods are
    // virtual because they fill the enumerator interface named by Implements, and their registered
    // names have to agree with that interface.
    image.Class<Transform::Enumerator, ScriptingObject>("", "Enumerator", kTypeAttributeSealed)
        .NestedIn(transformClass)
        .Implements(script_runtime::ClassOf<ScriptingEnumeratorInterface>())
        .Field<&Transform::Enumerator::outer>("outer", kFieldAttributePrivate)
        .Field<&Transform::Enumerator::currentIndex>("currentIndex", kFieldAttributePrivate)
        .Constructor<&Transform::Enumerator::Construct>()
        .Method<&Transform::Enumerator::MoveNext>("MoveNext",
                                                  kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&Transform::Enumerator::get_Current>("get_Current",
                                                     kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&Transform::Enumerator::Reset>("Reset", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace OxlenEngine
