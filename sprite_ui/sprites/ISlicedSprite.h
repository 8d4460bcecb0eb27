#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "sprite_ui/input/InterfaceCalls.h"

namespace SpriteUI
{
// A sprite drawn as a nine-part grid: its layout for the sliced mesh. Borders and tile offset are in texture
// pixels, the pixel scale in world units per texture pixel. The interface's marker; its members are
// registered in declaration order.
struct ISlicedSprite : script_runtime::ScriptInterface
{
};

// The members of ISlicedSprite the sliced mesh calls, as a per-class call table (InterfaceCalls.h): every
// class implementing the interface registers one right after the class (RegisterSlicedSpriteCalls<T>).
struct SlicedSpriteCalls
{
    OxlenEngine::Rect (*get_FrameUVRect)(ScriptingObject* self);
    float (*get_ScreenPixelWorldSize)(ScriptingObject* self);
    bool (*get_StretchY)(ScriptingObject* self);
    bool (*get_StretchX)(ScriptingObject* self);
    OxlenEngine::Vector2 (*get_TopLeftBorder)(ScriptingObject* self);
    OxlenEngine::Vector2 (*get_BottomRightBorder)(ScriptingObject* self);
    OxlenEngine::Vector2 (*get_TileOffset)(ScriptingObject* self);
    bool (*get_FillCenter)(ScriptingObject* self);
    OxlenEngine::Vector2 (*get_PixelScale)(ScriptingObject* self);
    void (*set_PixelScale)(ScriptingObject* self, OxlenEngine::Vector2 value);
    bool (*get_AutoPixelScale)(ScriptingObject* self);
};

template <typename T>
inline constexpr SlicedSpriteCalls kSlicedSpriteCallsOf = {
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_FrameUVRect(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_ScreenPixelWorldSize(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_StretchY(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_StretchX(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_TopLeftBorder(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_BottomRightBorder(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_TileOffset(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_FillCenter(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_PixelScale(); },
    [](ScriptingObject* self, OxlenEngine::Vector2 value) { static_cast<T*>(self)->set_PixelScale(value); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_AutoPixelScale(); },
};

template <typename T> void RegisterSlicedSpriteCalls()
{
    script_runtime::FileInterfaceCalls(script_runtime::ClassOf<T>(), script_runtime::ClassOf<ISlicedSprite>(),
                                       &kSlicedSpriteCallsOf<T>);
}

inline const SlicedSpriteCalls* SlicedSpriteCallsOf(ScriptingObject* sprite)
{
    return script_runtime::InterfaceCallsOf<ISlicedSprite, SlicedSpriteCalls>(sprite);
}

void RegisterISlicedSprite(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
