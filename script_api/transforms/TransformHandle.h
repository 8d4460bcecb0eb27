#pragma once
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The space of Translate and Rotate. Translate treats every value but World as Self; Rotate treats every
// value but Self as World.
enum class Space : int32_t
{
    World = 0,
    Self = 1,
};

// The handle of an engine transform: position, rotation and scale, the conversions between local and
// world space, and the transform's place in the hierarchy.
struct Transform : Component
{
    struct Enumerator;

    // Logged (as a warning with the transform as context) when script code sets the parent of a
    // RectTransform through the parent property.
    static constexpr const char* kRectTransformParentWarning =
        "The parent property of a RectTransform keeps its world placement, which can distort its layout. "
        "Call SetParent(parent, false) to keep its local placement instead.";

    Vector3 get_position();
    void set_position(Vector3 value);
    Vector3 get_localPosition();
    void set_localPosition(Vector3 value);
    // Degrees.
    Vector3 get_eulerAngles();
    void set_eulerAngles(Vector3 value);
    Vector3 get_localEulerAngles();
    void set_localEulerAngles(Vector3 value);
    // The world rotation turning (0, 1, 0) and (0, 0, 1).
    Vector3 get_up();
    Vector3 get_forward();
    // Turns the transform to look along the value, with (0, 1, 0) as up.
    void set_forward(Vector3 value);
    Quaternion get_rotation();
    void set_rotation(Quaternion value);
    // The stored local rotation, unnormalised.
    Quaternion get_localRotation();
    // Normalised when stored; a rotation too short to normalise stores the identity.
    void set_localRotation(Quaternion value);
    Vector3 get_localScale();
    void set_localScale(Vector3 value);
    Vector3 get_lossyScale();
    Matrix4x4 get_worldToLocalMatrix();
    Matrix4x4 get_localToWorldMatrix();

    Transform* get_parent();
    // Keeps the world placement; a null or destroyed parent makes the transform a root.
    void set_parent(Transform* value);
    // Keeps the world placement.
    void SetParent(Transform* parent);

    // Moves by the vector, turned by the transform's rotation and scale unless relativeTo is World.
    void Translate(Vector3 translation, Space relativeTo);
    void Translate(Vector3 translation);
    // Turns by the Euler degrees: about the local axes for Self, about the world axes otherwise.
    void Rotate(Vector3 eulerAngles, Space relativeTo);
    void Rotate(Vector3 eulerAngles);
    void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo);
    void Rotate(float xAngle, float yAngle, float zAngle);

    Vector3 TransformDirection(Vector3 direction);
    Vector3 TransformPoint(Vector3 position);
    Vector3 TransformPoint(float x, float y, float z);
    Vector3 InverseTransformPoint(Vector3 position);
    // Another name of Find.
    Transform* FindChild(ScriptingString* name);
    // A new walk over the children, before the first of them.
    Enumerator* GetEnumerator();

    // Bindings.
    void INTERNAL_get_position(Vector3& value);
    void INTERNAL_set_position(Vector3& value);
    void INTERNAL_get_localPosition(Vector3& value);
    void INTERNAL_set_localPosition(Vector3& value);
    void INTERNAL_get_localEulerAngles(Vector3& value);
    void INTERNAL_set_localEulerAngles(Vector3& value);
    void INTERNAL_get_rotation(Quaternion& value);
    void INTERNAL_set_rotation(Quaternion& value);
    void INTERNAL_get_localRotation(Quaternion& value);
    void INTERNAL_set_localRotation(Quaternion& value);
    void INTERNAL_get_localScale(Vector3& value);
    void INTERNAL_set_localScale(Vector3& value);
    void INTERNAL_get_lossyScale(Vector3& value);
    void INTERNAL_get_worldToLocalMatrix(Matrix4x4& value);
    void INTERNAL_get_localToWorldMatrix(Matrix4x4& value);
    static Vector3 INTERNAL_CALL_TransformDirection(Transform* self, Vector3& direction);
    static Vector3 INTERNAL_CALL_TransformPoint(Transform* self, Vector3& position);
    static Vector3 INTERNAL_CALL_InverseTransformPoint(Transform* self, Vector3& position);
    Transform* get_parentInternal();
    void set_parentInternal(Transform* value);
    // Keeps the world placement when worldPositionStays, else the local values.
    void SetParent(Transform* parent, bool worldPositionStays);
    int32_t get_childCount();
    // OxlenException "Transform child out of bounds" outside 0 to childCount - 1.
    Transform* GetChild(int32_t index);
    void SetAsFirstSibling();
    // The transform at the path below this one ("/"-separated names, ".." for the parent), inactive
    // children included; the transform itself for ""; null when nothing matches.
    Transform* Find(ScriptingString* name);
    // Whether the parent is this transform or one of its ancestors; a null or destroyed parent raises
    // System.NullReferenceException.
    bool IsChildOf(Transform* parent);
};

// The walk over a transform's children. The child count is read again on every step, so the walk sees
// children added or removed during it; Current before the first MoveNext raises the child index error.
struct Transform::Enumerator : ScriptingObject
{
    Transform* outer;
    int32_t currentIndex;

    void Construct(Transform* outer);
    bool MoveNext();
    ScriptingObject* get_Current();
    void Reset();
};

// Transform, its enumerator and Space.
void RegisterTransformHandles(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
