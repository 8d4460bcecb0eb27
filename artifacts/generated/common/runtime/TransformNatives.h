#pragma once
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>

// The natives of the OxlenEngine.Transform bindings. Values cross by address; every native unwraps its
// transform first (a null or destroyed handle raises System.NullReferenceException).
namespace transform_natives
{
void GetPosition(ScriptingObject* self, Vector3f* value);
void SetPosition(ScriptingObject* self, const Vector3f* value);
// The stored local position.
void GetLocalPosition(ScriptingObject* self, Vector3f* value);
void SetLocalPosition(ScriptingObject* self, const Vector3f* value);
// Degrees.
void GetLocalEulerAngles(ScriptingObject* self, Vector3f* value);
void SetLocalEulerAngles(ScriptingObject* self, const Vector3f* value);
void GetRotation(ScriptingObject* self, Quaternionf* value);
void SetRotation(ScriptingObject* self, const Quaternionf* value);
// The stored local rotation, unnormalised.
void GetLocalRotation(ScriptingObject* self, Quaternionf* value);
// Normalised first; a rotation too short to normalise stores the identity.
void SetLocalRotation(ScriptingObject* self, const Quaternionf* value);
void GetLocalScale(ScriptingObject* self, Vector3f* value);
// An equal scale changes and marks nothing.
void SetLocalScale(ScriptingObject* self, const Vector3f* value);
void GetLossyScale(ScriptingObject* self, Vector3f* value);
void GetWorldToLocalMatrix(ScriptingObject* self, Matrix4x4f* value);
void GetLocalToWorldMatrix(ScriptingObject* self, Matrix4x4f* value);
Vector3f TransformDirection(ScriptingObject* self, const Vector3f* direction);
Vector3f TransformPoint(ScriptingObject* self, const Vector3f* point);
Vector3f InverseTransformPoint(ScriptingObject* self, const Vector3f* point);

// The parent's handle, or null for a root.
ScriptingObject* GetParent(ScriptingObject* self);
// Keeps the world placement. A null or destroyed parent handle makes the transform a root.
void SetParentInternal(ScriptingObject* self, ScriptingObject* parent);
// Keeps the world placement when asked, else the local values.
void SetParent(ScriptingObject* self, ScriptingObject* parent, bool worldPositionStays);
int32_t GetChildCount(ScriptingObject* self);
// OxlenException "Transform child out of bounds" outside 0 to count - 1.
ScriptingObject* GetChild(ScriptingObject* self, int32_t index);
// Moves the transform to the front of its siblings; nothing for a root.
void SetAsFirstSibling(ScriptingObject* self);
// The transform at the path below this one, inactive children included; null as "".
ScriptingObject* Find(ScriptingObject* self, BindingString name);
// Both handles unwrapped: a null or destroyed parent raises System.NullReferenceException.
bool IsChildOf(ScriptingObject* self, ScriptingObject* parent);
} // namespace transform_natives
