/*
 * Reads sprite data for scripts; nothing here changes the sprite. Each call resolves the required
 * handle first, then either returns the value or writes it through the caller's pointer, so a bad
 * handle raises before any output is written.
 */
#include "artifacts/generated/common/runtime/SpriteNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/objects/registry/PPtr.h"

namespace sprite_natives
{
namespace
{
Sprite* Unwrap(ScriptingObject* handle)
{
    return ScriptingObjectToObject<Sprite>(handle);
}
} // namespace

void GetRect(ScriptingObject* self, Rectf* value)
{
    *value = Unwrap(self)->GetRect();
}

float GetPixelsPerUnit(ScriptingObject* self)
{
    return Unwrap(self)->GetPixelsToUnits();
}

ScriptingObject* GetTexture(ScriptingObject* self)
{
    // The texture reference is resolved from its instance ID to an object before it is wrapped, so
    // an ID without an object gives no wrapper.
    return GetOrCreateScriptingWrapper(
        DereferencePPtr<Object>(Unwrap(self)->GetRenderData().texture.GetInstanceID()));
}

void GetTextureRect(ScriptingObject* self, Rectf* value)
{
    const SpriteRenderData& data = Unwrap(self)->GetRenderData();
    // Only packed sprites without rectangle packing are refused; unpacked ones pass whatever their
    // packing mode. The check comes before the write to value.
    if (data.IsPacked() && !data.IsRectanglePacked())
        RaiseOxlenException("Sprite is not rectangle-packed. TextureRect is invalid.");
    *value = data.textureRect;
}

void GetBorder(ScriptingObject* self, Vector4f* value)
{
    *value = Unwrap(self)->GetBorder();
}

Vector4f GetInnerUV(ScriptingObject* sprite)
{
    return Unwrap(sprite)->GetInnerUV();
}

Vector4f GetOuterUV(ScriptingObject* sprite)
{
    return Unwrap(sprite)->GetOuterUV();
}

Vector4f GetPadding(ScriptingObject* sprite)
{
    return Unwrap(sprite)->GetPadding();
}

void GetMinSize(ScriptingObject* sprite, Vector2f* value)
{
    *value = Unwrap(sprite)->GetMinSize();
}
} // namespace sprite_natives
