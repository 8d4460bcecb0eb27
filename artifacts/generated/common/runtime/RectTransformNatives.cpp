/*
 * Reads and writes the layout values of a rect transform for scripts. Each accessor unwraps the
 * script object and makes one call on the native transform, with the value travelling through an
 * address the caller supplies.
 */
#include "artifacts/generated/common/runtime/RectTransformNatives.h"

#include "Runtime/objects/transform/RectTransform.h"

namespace rect_transform_natives
{
namespace
{
// The one place where a script handle becomes the native type, so the accessors all treat a bad
// handle in the same way.
RectTransform* Unwrap(ScriptingObject* self)
{
    return ScriptingObjectToObject<RectTransform>(self);
}
} // namespace

void GetRect(ScriptingObject* self, Rectf* value)
{
    *value = Unwrap(self)->GetRect();
}

// The result goes straight into the caller's storage, so value must point to a writable Vector2f.
void GetAnchorMin(ScriptingObject* self, Vector2f* value)
{
    *value = Unwrap(self)->GetAnchorMin();
}

void SetAnchorMin(ScriptingObject* self, const Vector2f* value)
{
    Unwrap(self)->SetAnchorMin(*value);
}

void GetAnchorMax(ScriptingObject* self, Vector2f* value)
{
    *value = Unwrap(self)->GetAnchorMax();
}

void SetAnchorMax(ScriptingObject* self, const Vector2f* value)
{
    Unwrap(self)->SetAnchorMax(*value);
}

void GetAnchoredPosition(ScriptingObject* self, Vector2f* value)
{
    *value = Unwrap(self)->GetAnchoredPosition();
}

void SetAnchoredPosition(ScriptingObject* self, const Vector2f* value)
{
    Unwrap(self)->SetAnchoredPosition(*value);
}

void GetSizeDelta(ScriptingObject* self, Vector2f* value)
{
    *value = Unwrap(self)->GetSizeDelta();
}

void SetSizeDelta(ScriptingObject* self, const Vector2f* value)
{
    Unwrap(self)->SetSizeDelta(*value);
}

void GetPivot(ScriptingObject* self, Vector2f* value)
{
    *value = Unwrap(self)->GetPivot();
}

void SetPivot(ScriptingObject* self, const Vector2f* value)
{
    Unwrap(self)->SetPivot(*value);
}
} // namespace rect_transform_natives
