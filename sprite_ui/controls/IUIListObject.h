#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/math/Vector2.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/KitInterfaces.h"
#include "sprite_ui/sprites/Rect3D.h"

#include <cstdint>

namespace OxlenEngine
{
struct Component;
}

namespace SpriteUI
{
struct SpriteText;
struct UIScrollList;

// An entry of a scroll list: a control the list lays out by its bounds, hides, clips, selects and tells its
// index. Its members are registered in their slot order.
struct IUIListObject : IUIObject
{
};

// The members of IUIListObject in slot order, each by its script name: the interface's abstract methods and
// a per-class call table (InterfaceCalls.h), through which the list calls its items, one indirect call each,
// nothing boxed.
#define OXLEN_UI_LIST_OBJECT_CALLS(X)                                                                        \
    X(IsGroup, IsGroup, bool())                                                                              \
    X(MeasureExtents, MeasureExtents, void())                                                                \
    X(get_UpperLeftBound, get_UpperLeftBound, OxlenEngine::Vector2())                                        \
    X(get_LowerRightBound, get_LowerRightBound, OxlenEngine::Vector2())                                      \
    X(Hide, ListHide, void(bool))                                                                            \
    X(get_IsBatched, get_IsBatched, bool())                                                                  \
    X(get_ClippingRect, get_ClippingRect, Rect3D())                                                          \
    X(set_ClippingRect, set_ClippingRect, void(Rect3D))                                                      \
    X(get_Clipped, get_Clipped, bool())                                                                      \
    X(set_Clipped, set_Clipped, void(bool))                                                                  \
    X(Unclip, Unclip, void())                                                                                \
    X(RefitCollider, RefitCollider, void())                                                                  \
    X(AttachToList, AttachToList, void(UIScrollList*))                                                       \
    X(get_OwnerList, get_OwnerList, UIScrollList*())                                                         \
    X(get_ListIndex, get_ListIndex, int32_t())                                                               \
    X(set_ListIndex, set_ListIndex, void(int32_t))                                                           \
    X(get_ItemText, get_ItemText, ScriptingString*())                                                        \
    X(set_ItemText, set_ItemText, void(ScriptingString*))                                                    \
    X(get_ItemTextObject, get_ItemTextObject, SpriteText*())                                                 \
    X(get_IsSelected, get_IsSelected, bool())                                                                \
    X(set_IsSelected, set_IsSelected, void(bool))                                                            \
    X(DestroyItem, DestroyItem, void())                                                                      \
    X(get_RenderCamera, get_RenderCamera, OxlenEngine::Component*())                                         \
    X(set_RenderCamera, set_RenderCamera, void(OxlenEngine::Component*))                                     \
    X(UpdateCamera, UpdateCamera, void())

struct UIListObjectCalls
{
    OXLEN_UI_LIST_OBJECT_CALLS(OXLEN_INTERFACE_CALL_ENTRY)
};

// The table of a class whose members carry the interface's names, but for Hide: a list item's ListHide, as a
// sprite control's Hide already hides the sprite alone.
template <typename T>
inline constexpr UIListObjectCalls kUIListObjectCallsOf = {
    OXLEN_UI_LIST_OBJECT_CALLS(OXLEN_INTERFACE_CALL_OF)};

template <typename T> void RegisterUIListObjectCalls()
{
    script_runtime::FileInterfaceCalls(script_runtime::ClassOf<T>(), script_runtime::ClassOf<IUIListObject>(),
                                       &kUIListObjectCallsOf<T>);
}

// The item's table; null for an object whose class (and bases) registered none, or for null.
inline const UIListObjectCalls* UIListObjectCallsOf(ScriptingObject* item)
{
    return script_runtime::InterfaceCallsOf<IUIListObject, UIListObjectCalls>(item);
}

// Registers the interface (after IUIObject, the scroll list and SpriteText).
void RegisterIUIListObject(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
