#pragma once
#include "script_api/application/Application.h"
#include "sprite_ui/controls/IUIListObject.h"
#include "sprite_ui/controls/UIListItem.h"
#include "sprite_ui/controls/UIListItemContainer.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "support/ButtonFixture.h"

#include <string>
#include <vector>

// A list item of the test image: its bounds are fields (a box of the size around the origin plus an offset),
// and it keeps what the list told it (hidden, clipped, index, text, selection, camera) and counts the
// measures and camera updates.
struct TestListItem : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Vector2 upperLeft;
    OxlenEngine::Vector2 lowerRight;
    bool hidden;
    bool clipped;
    bool batched;
    bool group;
    bool selected;
    SpriteUI::Rect3D clippingRect;
    SpriteUI::UIScrollList* list;
    int32_t index;
    ScriptingString* itemText;
    OxlenEngine::Component* renderCamera;
    int32_t measures;
    int32_t cameraUpdates;

    bool IsGroup() { return group; }
    void MeasureExtents() { ++measures; }
    OxlenEngine::Vector2 get_UpperLeftBound() { return upperLeft; }
    OxlenEngine::Vector2 get_LowerRightBound() { return lowerRight; }
    void ListHide(bool tf) { hidden = tf; }
    bool get_IsBatched() { return batched; }
    SpriteUI::Rect3D get_ClippingRect() { return clippingRect; }
    void set_ClippingRect(SpriteUI::Rect3D rect)
    {
        clippingRect = rect;
        clipped = true;
    }
    bool get_Clipped() { return clipped; }
    void set_Clipped(bool value) { clipped = value; }
    void Unclip() { clipped = false; }
    void RefitCollider() {}
    void AttachToList(SpriteUI::UIScrollList* owner) { list = owner; }
    SpriteUI::UIScrollList* get_OwnerList() { return list; }
    int32_t get_ListIndex() { return index; }
    void set_ListIndex(int32_t value) { index = value; }
    ScriptingString* get_ItemText() { return itemText; }
    void set_ItemText(ScriptingString* value) { itemText = value; }
    SpriteUI::SpriteText* get_ItemTextObject() { return nullptr; }
    bool get_IsSelected() { return selected; }
    // Logs "<name> selected <value>".
    void set_IsSelected(bool value)
    {
        selected = value;
        RecordingControl::Log().push_back(script_runtime::StringToUtf8(get_gameObject()->get_name()) +
                                          (value ? " selected true" : " selected false"));
    }
    void DestroyItem() {}
    OxlenEngine::Component* get_RenderCamera() { return renderCamera; }
    void set_RenderCamera(OxlenEngine::Component* camera) { renderCamera = camera; }
    void UpdateCamera() { ++cameraUpdates; }

    // The item's top, bottom, left and right edges in the content root's space.
    float Top() { return get_transform()->get_localPosition().y + upperLeft.y; }
    float Bottom() { return get_transform()->get_localPosition().y + lowerRight.y; }
    float Left() { return get_transform()->get_localPosition().x + upperLeft.x; }
    float Right() { return get_transform()->get_localPosition().x + lowerRight.x; }
    bool Active() { return get_gameObject()->get_activeInHierarchy(); }
};

inline void RegisterScrollListTestImage(script_runtime::ImageBuilder& image)
{
    RegisterButtonTestImage(image);
    image.Class<TestListItem, OxlenEngine::MonoBehaviour>("Tests", "TestListItem")
        .Implements(script_runtime::ClassOf<SpriteUI::IUIListObject>())
        .Field<&TestListItem::upperLeft>("upperLeft")
        .Field<&TestListItem::lowerRight>("lowerRight")
        .Field<&TestListItem::hidden>("hidden")
        .Field<&TestListItem::clipped>("clipped")
        .Field<&TestListItem::batched>("batched")
        .Field<&TestListItem::group>("group")
        .Field<&TestListItem::selected>("selected")
        .Field<&TestListItem::clippingRect>("clippingRect")
        .Field<&TestListItem::list>("list")
        .Field<&TestListItem::index>("index")
        .Field<&TestListItem::itemText>("itemText")
        .Field<&TestListItem::renderCamera>("renderCamera")
        .Field<&TestListItem::measures>("measures")
        .Field<&TestListItem::cameraUpdates>("cameraUpdates");
    SpriteUI::RegisterUIListObjectCalls<TestListItem>();
}

// Scroll lists at the origin over the button fixture (its input manager made by the test when needed), with
// test items.
class ScrollListTest : public ButtonTest
{
protected:
    using UIScrollList = SpriteUI::UIScrollList;
    using IUIListObject = SpriteUI::IUIListObject;
    using Orientation = SpriteUI::ListOrientation;
    using Direction = SpriteUI::ListItemDirection;
    using Alignment = SpriteUI::ListItemAlignment;

    ScrollListTest() : ButtonTest(&RegisterScrollListTestImage) {}

    // A list of the view and spacing started by a frame; the hook runs on its fields before it wakes.
    template <typename Hook>
    UIScrollList* NewList(float viewWidth, float viewHeight, float spacing, Hook before)
    {
        GameObject* gameObject = NewGameObject("List", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* list = AddBehaviour<UIScrollList>(gameObject, "UIScrollList");
        list->orientation = Orientation::Vertical;
        list->viewSize = {viewWidth, viewHeight};
        list->itemSpacing = spacing;
        before(list);
        gameObject->Activate();
        RunFrame();
        return list;
    }
    UIScrollList* NewList(float viewWidth, float viewHeight, float spacing = 0.0f)
    {
        return NewList(viewWidth, viewHeight, spacing, [](UIScrollList*) {});
    }

    // An item of the size whose origin lies the offset away from its centre, on a new active object.
    TestListItem* NewItem(const char* name, float w, float h, OxlenEngine::Vector2 offset = {0.0f, 0.0f})
    {
        auto* item = AddBehaviour<TestListItem>(NewGameObject(name), "TestListItem");
        item->upperLeft = {-w / 2.0f - offset.x, h / 2.0f - offset.y};
        item->lowerRight = {w / 2.0f - offset.x, -h / 2.0f - offset.y};
        return item;
    }
    static IUIListObject* AsItem(TestListItem* item) { return reinterpret_cast<IUIListObject*>(item); }
    static TestListItem* ItemAt(UIScrollList* list, int32_t index)
    {
        return reinterpret_cast<TestListItem*>(list->GetItem(index));
    }
    // n items of width 1 and the height appended in turn, named "Item <i>".
    std::vector<TestListItem*> AddItems(UIScrollList* list, int32_t n, float height)
    {
        std::vector<TestListItem*> added;
        for (int32_t i = 0; i < n; ++i)
        {
            added.push_back(NewItem(("Item " + std::to_string(i)).c_str(), 1.0f, height));
            list->AddItem(AsItem(added.back()));
        }
        return added;
    }
    static Vector3 RootPosition(UIScrollList* list)
    {
        return LocalPosition(list->contentRoot->get_transform());
    }

    // A pointer record of the event whose ray moved from (x, fromY) to (x, toY) this frame, cast along +z
    // from the camera's depth; the screen moved as far (pixels, one world unit each), the press at the start.
    static POINTER_INFO Moved(PointerEvent evt, float fromY, float toY, float x = 0.0f)
    {
        POINTER_INFO ptr{};
        ptr.evt = evt;
        ptr.kind = SpriteUI::PointerKind::Touch;
        ptr.isDown = evt != PointerEvent::Release && evt != PointerEvent::Tap;
        ptr.prevRay.m_Origin = {x, fromY, -10.0f};
        ptr.prevRay.m_Direction = {0.0f, 0.0f, 1.0f};
        ptr.ray.m_Origin = {x, toY, -10.0f};
        ptr.ray.m_Direction = {0.0f, 0.0f, 1.0f};
        ptr.delta = {0.0f, toY - fromY, 0.0f};
        ptr.screenPos = {x, toY, 0.0f};
        ptr.pressPos = {x, fromY, 0.0f};
        return ptr;
    }
    // A list item of 1 × 1 centred on its object with the four button states of one frame, the click counter
    // as its invoke target and value-changed handler; the hook runs on its fields before it wakes.
    template <typename Hook> SpriteUI::UIListItem* NewListItem(const char* name, Hook before)
    {
        return NewListItemOf<SpriteUI::UIListItem>("UIListItem", name, before);
    }
    // The same of the kit's class (UIListItem or one derived from it).
    template <typename T, typename Hook>
    T* NewListItemOf(const char* className, const char* name, Hook before)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* item = AddBehaviour<T>(gameObject, className);
        item->width = 1.0f;
        item->height = 1.0f;
        item->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        for (size_t state = 0; state < 4; ++state)
            (*item->stateAnimations)[state] =
                NewFrameAnimDef(SpriteUI::ControlTexts::kButtonStateNames[state], 1);
        item->invokeTarget = counter;
        item->invokeMethod = Text("OnClick");
        item->valueChangedHandler = SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(counter, "OnChanged");
        before(item);
        gameObject->Activate();
        RunFrame();
        return item;
    }
    SpriteUI::UIListItem* NewListItem(const char* name)
    {
        return NewListItem(name, [](SpriteUI::UIListItem*) {});
    }
    // A text of the test font on a new object, awake.
    SpriteUI::SpriteText* NewText(const char* name, bool active = true)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* handle = HandleOf<OxlenEngine::GameObject>(gameObject);
        handle->AddComponent<OxlenEngine::MeshFilter>();
        handle->AddComponent<OxlenEngine::MeshRenderer>()->set_sharedMaterial(fontMaterial);
        auto* text = AddBehaviour<SpriteUI::SpriteText>(gameObject, "SpriteText");
        text->fontAsset = fontAsset;
        if (active)
            gameObject->Activate();
        return text;
    }
    template <typename T> static IUIListObject* AsListObject(T* item)
    {
        return reinterpret_cast<IUIListObject*>(item);
    }
    // Moves the test clock on by the seconds, then runs the list's Update.
    static void Frame(UIScrollList* list, float seconds)
    {
        ScopedTestClock::Advance(seconds);
        list->Update();
    }
};
