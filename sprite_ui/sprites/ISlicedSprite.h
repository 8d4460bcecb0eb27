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

// The members of ISlicedSprite in declaration order: X those the sliced mesh calls, as a per-class call table
// (InterfaceCalls.h), Declared those only the interface declares. Every class implementing the interface
// registers its table right after the class (RegisterSlicedSpriteCalls<T>).
#define OXLEN_SLICED_SPRITE_MEMBERS(X, Declared)                                                             \
    X(get_FrameUVRect, get_FrameUVRect, OxlenEngine::Rect())                                                 \
    X(get_ScreenPixelWorldSize, get_ScreenPixelWorldSize, float())                                           \
    X(get_StretchY, get_StretchY, bool())                                                                    \
    Declared(set_StretchY, set_StretchY, void(bool)) X(get_StretchX, get_StretchX, bool())                   \
        Declared(set_StretchX, set_StretchX, void(bool)) X(get_TopLeftBorder, get_TopLeftBorder,             \
                                                           OxlenEngine::Vector2())                           \
            Declared(set_TopLeftBorder, set_TopLeftBorder, void(OxlenEngine::Vector2))                       \
                X(get_BottomRightBorder, get_BottomRightBorder, OxlenEngine::Vector2())                      \
                    Declared(set_BottomRightBorder, set_BottomRightBorder, void(OxlenEngine::Vector2))       \
                        X(get_TileOffset, get_TileOffset, OxlenEngine::Vector2())                            \
                            Declared(set_TileOffset, set_TileOffset,                                         \
                                     void(OxlenEngine::Vector2)) X(get_FillCenter, get_FillCenter, bool())   \
                                Declared(set_FillCenter, set_FillCenter, void(bool))                         \
                                    X(get_PixelScale, get_PixelScale, OxlenEngine::Vector2())                \
                                        X(set_PixelScale, set_PixelScale, void(OxlenEngine::Vector2))        \
                                            X(get_AutoPixelScale, get_AutoPixelScale, bool())                \
                                                Declared(set_AutoPixelScale, set_AutoPixelScale, void(bool))

struct SlicedSpriteCalls
{
    OXLEN_SLICED_SPRITE_MEMBERS(OXLEN_INTERFACE_CALL_ENTRY, OXLEN_INTERFACE_LEFT_OUT)
};

template <typename T>
inline constexpr SlicedSpriteCalls kSlicedSpriteCallsOf = {
    OXLEN_SLICED_SPRITE_MEMBERS(OXLEN_INTERFACE_CALL_OF, OXLEN_INTERFACE_LEFT_OUT)};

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
