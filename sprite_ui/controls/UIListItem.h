#pragma once
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/UIButton.h"

#include <cstdint>

namespace OxlenEngine
{
struct BoxCollider;
}

namespace SpriteUI
{
struct UIScrollList;

// A scroll-list entry made of one button: the list lays it out by its outer edges, hides, clips and selects
// it. Its pointer events become list gestures (drag scrolling, release, wheel) before its button behaviour,
// so that a list scrolls by dragging on any item, enabled or not; a tap asks the list to select it, and a
// selected item shows Pressed. A box collider of its own is cut and restored with the item's truncation.
struct UIListItem : UIButton
{
    // A press does not show Pressed: that look shows the selection only.
    bool activeOnlyWhenSelected;
    int32_t index;
    bool selected;
    UIScrollList* list;
    // The full area of the item's own box collider (x = left, y = top; x = right, y = bottom) and its centre
    // at Awake.
    OxlenEngine::Vector2 colliderTopLeft;
    OxlenEngine::Vector2 colliderBottomRight;
    OxlenEngine::Vector3 colliderCenter;

    // A press shows no Pressed; then the button's construction.
    void Construct();

    // IUIListObject.
    bool IsGroup() { return false; }
    void MeasureExtents();
    OxlenEngine::Vector2 get_UpperLeftBound() { return outerTopLeft; }
    OxlenEngine::Vector2 get_LowerRightBound() { return outerBottomRight; }
    // The control, its layer sprites and text hidden or shown, the text child's object deactivated while
    // hidden.
    void ListHide(bool tf);
    bool get_IsBatched() { return get_Managed(); }
    void RefitCollider() { FitCollider(); }
    void AttachToList(UIScrollList* owner) { list = owner; }
    UIScrollList* get_OwnerList() { return list; }
    int32_t get_ListIndex() { return index; }
    void set_ListIndex(int32_t value) { index = value; }
    ScriptingString* get_ItemText() { return get_Text(); }
    // The text, the edges measured again, and a new layout of the list when the text wraps.
    void set_ItemText(ScriptingString* value);
    SpriteText* get_ItemTextObject() { return textChild; }
    bool get_IsSelected() { return selected; }
    // Pressed while selected, Normal otherwise.
    void set_IsSelected(bool value);
    void DestroyItem() { ReleaseMesh(); }

    // The pointer events of a disabled item: drag, release and wheel to the list, then to the container.
    void OnInputWhileDisabled(POINTER_INFO& ptr);
    // The first text below the item becomes its text child when it has none.
    void FindTextChild();

    void OnInputRef(POINTER_INFO& ptr) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;
    void TruncateRight(float fraction) override;
    void TruncateLeft(float fraction) override;
    void TruncateTop(float fraction) override;
    void TruncateBottom(float fraction) override;
    void Untruncate() override;

    SPRITE_UI_CONTROL_FACTORIES(UIListItem)

protected:
    // Before an item's own handling of an event: the tap test by the list's threshold and the input handler;
    // false for a deleted item and for one disabled before or after its handler (whose disabled handling then
    // ran).
    bool BeginListInput(POINTER_INFO& ptr);
    // After it: the wheel and the record passed on, then the button's click.
    void EndListInput(POINTER_INFO& ptr);

private:
    // The wheel to the list (not for the ray pointer), then a copy of the record to the container.
    void PassOnWheelAndRecord(POINTER_INFO& ptr);
    // After a truncation: the object's box when it is the item's own; a box fitted to the quad is re-fitted
    // and another kind of collider left alone (null for both).
    OxlenEngine::BoxCollider* UserBoxAfterTruncation();
    // The own box's centre and size along the axis set, the other components kept.
    void ResizeUserBox(bool alongX, float centre, float size);
};

void RegisterUIListItem(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
