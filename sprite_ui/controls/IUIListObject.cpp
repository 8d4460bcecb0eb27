#include "sprite_ui/controls/IUIListObject.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/text/SpriteText.h"

namespace SpriteUI
{
void RegisterIUIListObject(script_runtime::ImageBuilder& image)
{
    using OxlenEngine::Component;
    using OxlenEngine::Vector2;
    image.Interface<IUIListObject>("", "IUIListObject")
        .Implements(script_runtime::ClassOf<IUIObject>())
        .AbstractMethod<bool()>("IsGroup")
        .AbstractMethod<void()>("MeasureExtents")
        .AbstractMethod<Vector2()>("get_UpperLeftBound")
        .AbstractMethod<Vector2()>("get_LowerRightBound")
        .AbstractMethod<void(bool)>("Hide")
        .AbstractMethod<bool()>("get_IsBatched")
        .AbstractMethod<Rect3D()>("get_ClippingRect")
        .AbstractMethod<void(Rect3D)>("set_ClippingRect")
        .AbstractMethod<bool()>("get_Clipped")
        .AbstractMethod<void(bool)>("set_Clipped")
        .AbstractMethod<void()>("Unclip")
        .AbstractMethod<void()>("RefitCollider")
        .AbstractMethod<void(UIScrollList*)>("AttachToList")
        .AbstractMethod<UIScrollList*()>("get_OwnerList")
        .AbstractMethod<int32_t()>("get_ListIndex")
        .AbstractMethod<void(int32_t)>("set_ListIndex")
        .AbstractMethod<ScriptingString*()>("get_ItemText")
        .AbstractMethod<void(ScriptingString*)>("set_ItemText")
        .AbstractMethod<SpriteText*()>("get_ItemTextObject")
        .AbstractMethod<bool()>("get_IsSelected")
        .AbstractMethod<void(bool)>("set_IsSelected")
        .AbstractMethod<void()>("DestroyItem")
        .AbstractMethod<Component*()>("get_RenderCamera")
        .AbstractMethod<void(Component*)>("set_RenderCamera")
        .AbstractMethod<void()>("UpdateCamera");
}
} // namespace SpriteUI
