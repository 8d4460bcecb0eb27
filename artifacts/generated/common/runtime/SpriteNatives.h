#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector4.h"

// The natives of OxlenEngine.Sprite and OxlenEngine.Sprites.DataUtility. Every sprite is required: a null or
// destroyed one raises System.NullReferenceException.
namespace sprite_natives
{
void GetRect(ScriptingObject* self, Rectf* value);
float GetPixelsPerUnit(ScriptingObject* self);
// The wrapper of the render data's texture; null without one.
ScriptingObject* GetTexture(ScriptingObject* self);
// A tightly packed sprite (packed, without rectangle packing) raises OxlenException "Sprite is not
// rectangle-packed. TextureRect is invalid.".
void GetTextureRect(ScriptingObject* self, Rectf* value);
void GetBorder(ScriptingObject* self, Vector4f* value);
Vector4f GetInnerUV(ScriptingObject* sprite);
Vector4f GetOuterUV(ScriptingObject* sprite);
Vector4f GetPadding(ScriptingObject* sprite);
void GetMinSize(ScriptingObject* sprite, Vector2f* value);
} // namespace sprite_natives
