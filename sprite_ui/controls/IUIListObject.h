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

// The members of IUIListObject, as a per-class call table (InterfaceCalls.h): the list calls its items
// through it, one indirect call each, nothing boxed.
struct UIListObjectCalls
{
    bool (*IsGroup)(ScriptingObject* self);
    void (*MeasureExtents)(ScriptingObject* self);
    OxlenEngine::Vector2 (*get_UpperLeftBound)(ScriptingObject* self);
    OxlenEngine::Vector2 (*get_LowerRightBound)(ScriptingObject* self);
    void (*Hide)(ScriptingObject* self, bool tf);
    bool (*get_IsBatched)(ScriptingObject* self);
    Rect3D (*get_ClippingRect)(ScriptingObject* self);
    void (*set_ClippingRect)(ScriptingObject* self, Rect3D rect);
    bool (*get_Clipped)(ScriptingObject* self);
    void (*set_Clipped)(ScriptingObject* self, bool value);
    void (*Unclip)(ScriptingObject* self);
    void (*RefitCollider)(ScriptingObject* self);
    void (*AttachToList)(ScriptingObject* self, UIScrollList* list);
    UIScrollList* (*get_OwnerList)(ScriptingObject* self);
    int32_t (*get_ListIndex)(ScriptingObject* self);
    void (*set_ListIndex)(ScriptingObject* self, int32_t index);
    ScriptingString* (*get_ItemText)(ScriptingObject* self);
    void (*set_ItemText)(ScriptingObject* self, ScriptingString* text);
    SpriteText* (*get_ItemTextObject)(ScriptingObject* self);
    bool (*get_IsSelected)(ScriptingObject* self);
    void (*set_IsSelected)(ScriptingObject* self, bool value);
    void (*DestroyItem)(ScriptingObject* self);
    OxlenEngine::Component* (*get_RenderCamera)(ScriptingObject* self);
    void (*set_RenderCamera)(ScriptingObject* self, OxlenEngine::Component* camera);
    void (*UpdateCamera)(ScriptingObject* self);
};

// The table of a class whose members carry the interface's names, but for Hide: a list item's ListHide, as a
// sprite control's Hide already hides the sprite alone.
template <typename T>
inline constexpr UIListObjectCalls kUIListObjectCallsOf = {
    [](ScriptingObject* self) { return static_cast<T*>(self)->IsGroup(); },
    [](ScriptingObject* self) { static_cast<T*>(self)->MeasureExtents(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_UpperLeftBound(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_LowerRightBound(); },
    [](ScriptingObject* self, bool tf) { static_cast<T*>(self)->ListHide(tf); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_IsBatched(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_ClippingRect(); },
    [](ScriptingObject* self, Rect3D rect) { static_cast<T*>(self)->set_ClippingRect(rect); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_Clipped(); },
    [](ScriptingObject* self, bool value) { static_cast<T*>(self)->set_Clipped(value); },
    [](ScriptingObject* self) { static_cast<T*>(self)->Unclip(); },
    [](ScriptingObject* self) { static_cast<T*>(self)->RefitCollider(); },
    [](ScriptingObject* self, UIScrollList* list) { static_cast<T*>(self)->AttachToList(list); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_OwnerList(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_ListIndex(); },
    [](ScriptingObject* self, int32_t index) { static_cast<T*>(self)->set_ListIndex(index); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_ItemText(); },
    [](ScriptingObject* self, ScriptingString* text) { static_cast<T*>(self)->set_ItemText(text); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_ItemTextObject(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_IsSelected(); },
    [](ScriptingObject* self, bool value) { static_cast<T*>(self)->set_IsSelected(value); },
    [](ScriptingObject* self) { static_cast<T*>(self)->DestroyItem(); },
    [](ScriptingObject* self) { return static_cast<T*>(self)->get_RenderCamera(); },
    [](ScriptingObject* self, OxlenEngine::Component* camera)
    { static_cast<T*>(self)->set_RenderCamera(camera); },
    [](ScriptingObject* self) { static_cast<T*>(self)->UpdateCamera(); },
};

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
