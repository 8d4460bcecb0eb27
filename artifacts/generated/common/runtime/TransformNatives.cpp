/*
 * Connects script Transform handles to the engine's transforms. A native unwraps its handle,
 * forwards to the engine object and passes values back through a pointer or as the return value;
 * related transforms go back as script wrappers. The two parent setters share Reparent, which
 * treats the parent handle more leniently than self.
 */
#include "artifacts/generated/common/runtime/TransformNatives.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "artifacts/generated/common/runtime/HandleUnwrap.h"

namespace transform_natives
{
namespace
{
// Re-parents below the parent handle's engine transform, taken without a check: null or destroyed makes
// a root.
void Reparent(ScriptingObject* self, ScriptingObject* parent, uint32_t options)
{
    // Self is unwrapped first, so a bad self raises before the hierarchy is touched. The parent's
    // cast is unchecked, so its handle must belong to a Transform.
    Transform* transform = ScriptingObjectToTransform(self);
    transform->SetParent(static_cast<Transform*>(ScriptingObjectGetCachedPtr(parent)), options);
}
} // namespace

// When the unwrap raises, the assignment is not reached and the caller's value stays as it was.
// The other getters that write through a pointer behave the same.
void GetPosition(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToTransform(self)->GetPosition();
}

void SetPosition(ScriptingObject* self, const Vector3f* value)
{
    ScriptingObjectToTransform(self)->SetPosition(*value);
}

void GetLocalPosition(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToTransform(self)->GetLocalPosition();
}

void SetLocalPosition(ScriptingObject* self, const Vector3f* value)
{
    ScriptingObjectToTransform(self)->SetLocalPosition(*value);
}

void GetLocalEulerAngles(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToTransform(self)->GetLocalEulerAngles();
}

void SetLocalEulerAngles(ScriptingObject* self, const Vector3f* value)
{
    ScriptingObjectToTransform(self)->SetLocalEulerAngles(*value);
}

void GetRotation(ScriptingObject* self, Quaternionf* value)
{
    *value = ScriptingObjectToTransform(self)->GetRotation();
}

void SetRotation(ScriptingObject* self, const Quaternionf* value)
{
    ScriptingObjectToTransform(self)->SetRotation(*value);
}

void GetLocalRotation(ScriptingObject* self, Quaternionf* value)
{
    *value = ScriptingObjectToTransform(self)->GetLocalRotation();
}

void SetLocalRotation(ScriptingObject* self, const Quaternionf* value)
{
    // Uses the normalising setter, unlike SetRotation, which hands its value to the engine's plain
    // one. Reading the local rotation back can thus give other numbers than were set: (0, 0, 0, 2)
    // comes back as (0, 0, 0, 1).
    ScriptingObjectToTransform(self)->SetLocalRotationSafe(*value);
}

void GetLocalScale(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToTransform(self)->GetLocalScale();
}

void SetLocalScale(ScriptingObject* self, const Vector3f* value)
{
    ScriptingObjectToTransform(self)->SetLocalScale(*value);
}

void GetLossyScale(ScriptingObject* self, Vector3f* value)
{
    *value = ScriptingObjectToTransform(self)->GetLossyScale();
}

void GetWorldToLocalMatrix(ScriptingObject* self, Matrix4x4f* value)
{
    *value = ScriptingObjectToTransform(self)->GetWorldToLocalMatrix();
}

void GetLocalToWorldMatrix(ScriptingObject* self, Matrix4x4f* value)
{
    *value = ScriptingObjectToTransform(self)->GetLocalToWorldMatrix();
}

Vector3f TransformDirection(ScriptingObject* self, const Vector3f* direction)
{
    return ScriptingObjectToTransform(self)->TransformDirection(*direction);
}

Vector3f TransformPoint(ScriptingObject* self, const Vector3f* point)
{
    return ScriptingObjectToTransform(self)->TransformPoint(*point);
}

Vector3f InverseTransformPoint(ScriptingObject* self, const Vector3f* point)
{
    return ScriptingObjectToTransform(self)->InverseTransformPoint(*point);
}

ScriptingObject* GetParent(ScriptingObject* self)
{
    // A root has no parent, so the wrapper lookup must accept null and give null back.
    return GetOrCreateScriptingWrapper(ScriptingObjectToTransform(self)->GetParent());
}

void SetParentInternal(ScriptingObject* self, ScriptingObject* parent)
{
    Reparent(self, parent, kWorldPositionStays);
}

void SetParent(ScriptingObject* self, ScriptingObject* parent, bool worldPositionStays)
{
    // The flag decides what survives the move. For a child at local x 2 moved from a parent at x
    // 10 to one at x 20, both unrotated and unscaled, keeping the world placement leaves it at 12
    // with local x -8; keeping the local values puts it at 22.
    Reparent(self, parent, worldPositionStays ? kWorldPositionStays : kLocalPositionStays);
}

int32_t GetChildCount(ScriptingObject* self)
{
    return static_cast<int32_t>(ScriptingObjectToTransform(self)->GetChildCount());
}

ScriptingObject* GetChild(ScriptingObject* self, int32_t index)
{
    Transform* transform = ScriptingObjectToTransform(self);
    // GetChild returns a reference and so cannot report a missing child; the range has to be
    // settled first. With three children, 0 to 2 pass while -1 and 3 raise. Without children, any
    // index raises.
    if (index < 0 || static_cast<size_t>(index) >= transform->GetChildCount())
        RaiseOxlenException("Transform child out of bounds");
    return GetOrCreateScriptingWrapper(&transform->GetChild(static_cast<size_t>(index)));
}

void SetAsFirstSibling(ScriptingObject* self)
{
    ScriptingObjectToTransform(self)->SetSiblingIndex(0, true);
}

ScriptingObject* Find(ScriptingObject* self, BindingString name)
{
    Transform* transform = ScriptingObjectToTransform(self);
    // The temporary UTF-8 string lives until the end of the full expression, so the pointer stays
    // good during the search. A path with no match gives a null handle.
    return GetOrCreateScriptingWrapper(transform->Find(BindingString::ToUtf8(name).c_str(), false));
}

bool IsChildOf(ScriptingObject* self, ScriptingObject* parent)
{
    Transform* transform = ScriptingObjectToTransform(self);
    // The engine call takes a reference, so the parent goes through the raising unwrap here, not
    // the lenient lookup of Reparent.
    return transform->IsChildOf(*ScriptingObjectToTransform(parent));
}
} // namespace transform_natives
