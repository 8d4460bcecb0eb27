#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector4.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Texture2D;

// The handle of an engine sprite: its rectangle in the texture's pixels, pixels per unit, texture, texture
// rectangle (a tightly packed sprite has none: OxlenException) and border (left, bottom, right, top).
struct Sprite : Object
{
    Rect get_rect();
    Rect get_textureRect();
    Vector4 get_border();

    // Bindings.
    float get_pixelsPerUnit();
    Texture2D* get_texture();
    void INTERNAL_get_rect(Rect& value);
    void INTERNAL_get_textureRect(Rect& value);
    void INTERNAL_get_border(Vector4& value);
};

namespace Sprites
{
// The sprite queries of UI drawing; each sprite is required.
struct DataUtility : ScriptingObject
{
    // The border's width and height.
    static Vector2 GetMinSize(Sprite* sprite);

    // Bindings: the texture rectangle and its border-inset rectangle in texture coordinates ((0, 0, 1, 1)
    // without a texture) and the margins between the sprite's rectangle and its texture rectangle.
    static Vector4 GetInnerUV(Sprite* sprite);
    static Vector4 GetOuterUV(Sprite* sprite);
    static Vector4 GetPadding(Sprite* sprite);
    static void Internal_GetMinSize(Sprite* sprite, Vector2& value);
};
} // namespace Sprites

void RegisterSprites(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
