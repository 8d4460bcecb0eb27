/*
 * Forwards the sprite queries of scripts to engine functions held in a table of named binding
 * slots. A call picks its slot by enumerator, casts the stored pointer to the expected signature
 * and passes the sprite as a plain ScriptingObject. Results come back as native math types (Rectf,
 * Vector4f, Vector2f) and are copied into the script-side types before they are returned. The
 * slots start out empty, so they have to be filled through SpriteBindingSlots before the first
 * query.
 */
#include "script_api/sprites/Sprites.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector4.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/bindings/BoundProperty.h"
#include "script_api/textures/Textures.h"

namespace OxlenEngine
{
namespace
{
// The enumerators index g_SpriteBindings, so both lists must keep the same order: kGetBorder is 4,
// and entry 4 is the INTERNAL_get_border binding. A new binding goes into both at the same place.
enum SpriteBinding
{
    kSpriteGetRect,
    kGetPixelsPerUnit,
    kSpriteGetTexture,
    kGetTextureRect,
    kGetBorder,
    kGetInnerUV,
    kGetOuterUV,
    kGetPadding,
    kGetMinSize,
};

// Each text names a managed method with its parameter types; a trailing & marks a result written
// through a reference instead of returned.
NamedBindingSlot g_SpriteBindings[] = {
    {"OxlenEngine.Sprite::INTERNAL_get_rect(OxlenEngine.Rect&)", {}},
    {"OxlenEngine.Sprite::get_pixelsPerUnit()", {}},
    {"OxlenEngine.Sprite::get_texture()", {}},
    {"OxlenEngine.Sprite::INTERNAL_get_textureRect(OxlenEngine.Rect&)", {}},
    {"OxlenEngine.Sprite::INTERNAL_get_border(OxlenEngine.Vector4&)", {}},
    {"OxlenEngine.Sprites.DataUtility::GetInnerUV(OxlenEngine.Sprite)", {}},
    {"OxlenEngine.Sprites.DataUtility::GetOuterUV(OxlenEngine.Sprite)", {}},
    {"OxlenEngine.Sprites.DataUtility::GetPadding(OxlenEngine.Sprite)", {}},
    {"OxlenEngine.Sprites.DataUtility::Internal_GetMinSize(OxlenEngine.Sprite,OxlenEngine.Vector2&)", {}},
};

// Serves only bindings that return a Vector4f by value. The cast is not checked against the slot,
// so passing kGetMinSize, whose function takes an out pointer and returns nothing, would call it
// through the wrong signature.
Vector4 SpriteVector(SpriteBinding binding, Sprite* sprite)
{
    return CopyAs<Vector4>(g_SpriteBindings[binding].Get<Vector4f (*)(ScriptingObject*)>()(sprite));
}
} // namespace

// The span refers to the table itself and not to a copy, so a slot filled through it is the one
// the calls below read.
std::span<NamedBindingSlot> SpriteBindingSlots()
{
    return g_SpriteBindings;
}

OXLEN_BOUND_GETTER(Sprite, Rect, Rectf, rect, g_SpriteBindings[kSpriteGetRect])
OXLEN_BOUND_GETTER(Sprite, Rect, Rectf, textureRect, g_SpriteBindings[kGetTextureRect])
OXLEN_BOUND_GETTER(Sprite, Vector4, Vector4f, border, g_SpriteBindings[kGetBorder])

float Sprite::get_pixelsPerUnit()
{
    return g_SpriteBindings[kGetPixelsPerUnit].Get<float (*)(ScriptingObject*)>()(this);
}

Texture2D* Sprite::get_texture()
{
    return static_cast<Texture2D*>(
        g_SpriteBindings[kSpriteGetTexture].Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

namespace Sprites
{
Vector2 DataUtility::GetMinSize(Sprite* sprite)
{
    Vector2 value{};
    Internal_GetMinSize(sprite, value);
    return value;
}

Vector4 DataUtility::GetInnerUV(Sprite* sprite)
{
    return SpriteVector(kGetInnerUV, sprite);
}

Vector4 DataUtility::GetOuterUV(Sprite* sprite)
{
    return SpriteVector(kGetOuterUV, sprite);
}

Vector4 DataUtility::GetPadding(Sprite* sprite)
{
    return SpriteVector(kGetPadding, sprite);
}

// The engine writes into a native Vector2f first; the caller's value changes only once the call
// has returned.
void DataUtility::Internal_GetMinSize(Sprite* sprite, Vector2& value)
{
    Vector2f size;
    g_SpriteBindings[kGetMinSize].Get<void (*)(ScriptingObject*, Vector2f*)>()(sprite, &size);
    value = CopyAs<Vector2>(size);
}
} // namespace Sprites

// The INTERNAL_ forms are registered as private, so scripts are offered the value-returning
// getters while the reference-taking ones stay callable by name within the class.
void RegisterSprites(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    image.Class<Sprite, Object>("OxlenEngine", "Sprite", kSealed)
        .Method<&Sprite::get_rect>("get_rect")
        .Method<&Sprite::get_pixelsPerUnit>("get_pixelsPerUnit")
        .Method<&Sprite::get_texture>("get_texture")
        .Method<&Sprite::get_textureRect>("get_textureRect")
        .Method<&Sprite::get_border>("get_border")
        .Method<&Sprite::INTERNAL_get_rect>("INTERNAL_get_rect", kPrivate)
        .Method<&Sprite::INTERNAL_get_textureRect>("INTERNAL_get_textureRect", kPrivate)
        .Method<&Sprite::INTERNAL_get_border>("INTERNAL_get_border", kPrivate);
    image.Class<Sprites::DataUtility, ScriptingObject>("OxlenEngine.Sprites", "DataUtility", kSealed)
        .Method<&Sprites::DataUtility::GetInnerUV>("GetInnerUV")
        .Method<&Sprites::DataUtility::GetOuterUV>("GetOuterUV")
        .Method<&Sprites::DataUtility::GetPadding>("GetPadding")
        .Method<&Sprites::DataUtility::GetMinSize>("GetMinSize")
        .Method<&Sprites::DataUtility::Internal_GetMinSize>("Internal_GetMinSize", kPrivate);
}
} // namespace OxlenEngine
