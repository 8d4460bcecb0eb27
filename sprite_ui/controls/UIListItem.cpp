/*
 * Turns the pointer events of a button into gestures of the scroll list that holds it, and keeps
 * the button's look, edges and box collider in step with the list. OnInputRef passes an event
 * through BeginListInput, then its own switch, then EndListInput; a disabled item leaves that path
 * early for OnInputWhileDisabled, so that the list still scrolls. The selected flag decides which
 * look an event may set. The stored collider corners describe the uncut area, and the truncation
 * methods work from them, so MeasureExtents or Awake has to fill them first.
 */
#include "sprite_ui/controls/UIListItem.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/IUIListObject.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/OwnClipSound.h"
#include "sprite_ui/text/SpriteText.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Depth the item's own box gets when Untruncate restores it; the truncations keep whatever depth
// the box has.
constexpr float kBoxDepth = 0.001f;

int32_t ListItemStateValue(ButtonState state)
{
    return static_cast<int32_t>(state);
}

} // namespace

void UIListItem::Construct()
{
    activeOnlyWhenSelected = true;
    UIButton::Construct();
}

// Without a collider of its own the item's collider area follows the outer edges. With one, the
// area read at Awake has to stay, because truncation and Untruncate compute the box from it.
void UIListItem::MeasureExtents()
{
    ComputeOuterEdges();
    if (userCollider)
        return;
    colliderTopLeft = outerTopLeft;
    colliderBottomRight = outerBottomRight;
}

// Calls the base Hide by name, then hides the layers one by one, skipping destroyed ones. The text
// goes by deactivating its object, so hiding also stops whatever else sits on that object.
void UIListItem::ListHide(bool tf)
{
    SpriteControlBase::Hide(tf);
    for (uint64_t i = 0; layers != nullptr && i < layers->length; ++i)
        if (SpriteRoot* layer = (*layers)[i]; Exists(layer))
            layer->Hide(tf);
    if (Exists(textChild))
        textChild->get_gameObject()->SetActive(!tf);
}

// The edges are measured before the list is asked for a layout, since the layout reads them
// through the bound getters. A text without a width limit (maxWidth of 0) leaves the list's layout
// as it is.
void UIListItem::set_ItemText(ScriptingString* value)
{
    set_Text(value);
    MeasureExtents();
    if (Exists(textChild) && textChild->maxWidth > 0.0f && Exists(list))
        list->LayOutItems();
}

void UIListItem::set_IsSelected(bool value)
{
    selected = value;
    SetControlState(ListItemStateValue(value ? ButtonState::Pressed : ButtonState::Normal));
}

// True means the caller goes on with the event and finishes with EndListInput. False means nothing
// more is to be done: the item is destroyed, or the disabled handling has already passed the event
// on.
bool UIListItem::BeginListInput(POINTER_INFO& ptr)
{
    if (destroyed)
        return false;
    if (!inputEnabled)
    {
        OnInputWhileDisabled(ptr);
        return false;
    }
    // Runs before the handler and the caller's switch because both depend on the outcome: the Drag
    // case reads isTap to tell a press from a scroll.
    UIScrollList::TakeTapOrDrag(list, ptr);
    if (inputHandler != nullptr)
        inputHandler->Invoke(ptr);
    // Tested a second time because the handler may have disabled the item. The event then takes
    // the disabled path and the button's own reaction is skipped.
    if (!inputEnabled)
    {
        OnInputWhileDisabled(ptr);
        return false;
    }
    return true;
}

// The click comes last, so nothing here touches the item after the click's handlers have run.
// IsClick decides from the event and the current state, and also sets whether the click sounds.
void UIListItem::EndListInput(POINTER_INFO& ptr)
{
    PassOnWheelAndRecord(ptr);
    bool withSound = false;
    if (IsClick(ptr.evt, invokeOnEvent, repeatWhilePressed, controlState, withSound))
        Click(withSound);
}

void UIListItem::OnInputRef(POINTER_INFO& ptr)
{
    if (!BeginListInput(ptr))
        return;
    // Looked up after BeginListInput, so a list that the input handler detached or destroyed is no
    // longer called.
    const bool inList = Exists(list);
    const auto press = [this]
    {
        if (!activeOnlyWhenSelected)
            SetControlState(ListItemStateValue(ButtonState::Pressed));
    };
    switch (ptr.evt)
    {
    // No new event, but the pointer is still held down: the list goes on receiving the drag.
    case PointerEvent::None:
        if (inList && ptr.isDown)
            list->OnListDrag(ptr);
        break;
    case PointerEvent::Press:
        press();
        break;
    // A selected item keeps its Pressed look through the release; only an unselected one falls
    // back to Normal. The list hears of the release in both cases.
    case PointerEvent::Release:
    case PointerEvent::ReleaseOff:
        if (!selected)
            SetControlState(ListItemStateValue(ButtonState::Normal));
        if (inList)
            list->OnPointerUp();
        break;
    // Sets no state of its own: the Pressed look arrives through set_IsSelected if the list
    // selects the item. The list handles the tap before it is told that the pointer is up.
    case PointerEvent::Tap:
        if (inList)
        {
            list->OnItemTapped(script_runtime::ObjectAs<IUIListObject>(this));
            list->OnPointerUp();
        }
        break;
    case PointerEvent::Move:
        if (selected)
            break;
        // The sound plays on entering Over only. Further Move events find the state already at
        // Over and stay silent.
        if (controlState != ListItemStateValue(ButtonState::Over))
            PlayOwnClip(overSound);
        SetControlState(ListItemStateValue(ButtonState::Over));
        break;
    case PointerEvent::MoveOff:
        if (!selected)
            SetControlState(ListItemStateValue(ButtonState::Normal));
        break;
    case PointerEvent::Drag:
        // Still within the list's threshold, so the drag counts as a press and the list does not
        // move. Once isTap is false the item drops back to Normal, unless selected, and the list
        // scrolls.
        if (ptr.isTap)
        {
            press();
            break;
        }
        if (!selected)
            SetControlState(ListItemStateValue(ButtonState::Normal));
        if (inList)
            list->OnListDrag(ptr);
        break;
    }
    EndListInput(ptr);
}

// Shows no look, runs no handler and makes no click; the event only serves the list and the
// container.
void UIListItem::OnInputWhileDisabled(POINTER_INFO& ptr)
{
    if (Exists(list))
        list->TakeGesture(ptr);
    PassOnWheelAndRecord(ptr);
}

// OnInputRef gets here once per event, through EndListInput or through OnInputWhileDisabled,
// because a false from BeginListInput ends it. A second call for the same event would apply the
// wheel twice.
void UIListItem::PassOnWheelAndRecord(POINTER_INFO& ptr)
{
    if (Exists(list))
        list->TakeWheel(ptr);
    if (container != nullptr)
        ForwardToContainer(container, ptr);
}

// A text child already set is kept, but still gets the item's layer and parent. The parent matters
// to a surrounding UIListItemContainer, whose scan skips texts that have one.
void UIListItem::FindTextChild()
{
    if (!Exists(textChild))
        textChild = get_gameObject()->GetComponentInChildren<SpriteText>();
    if (!Exists(textChild))
        return;
    textChild->get_gameObject()->set_layer(get_gameObject()->get_layer());
    textChild->set_Parent(AsUIObject());
}

// Records the box as it is before any truncation cuts it; this is the area that Untruncate
// restores.
void UIListItem::Awake()
{
    UIButton::Awake();
    if (!userCollider)
        return;
    api::BoxCollider* box = ColliderOfKind<api::BoxCollider>(get_gameObject());
    if (box == nullptr)
        return;
    const api::Vector3 c = box->get_center();
    const api::Vector3 s = box->get_size();
    // Y points up, so the top is the centre plus half the height. A box centred at (1, 0) with
    // size (4, 2) gives top left (-1, 1) and bottom right (3, -1).
    colliderTopLeft = {c.x - s.x * 0.5f, c.y + s.y * 0.5f};
    colliderBottomRight = {c.x + s.x * 0.5f, c.y - s.y * 0.5f};
    colliderCenter = c;
}

void UIListItem::OnEnable()
{
    UIButton::OnEnable();
    if (!api::Application::get_isPlaying() || !started)
        return;
    // Forgets the state held while disabled, so that the call below does not find the item already
    // in the state it sets. A disabled item shows Disabled even when it is selected.
    controlState = -1;
    if (inputEnabled && selected)
        SetControlState(ListItemStateValue(ButtonState::Pressed));
    else
        SetControlStateShowingEnd(
            ListItemStateValue(inputEnabled ? ButtonState::Normal : ButtonState::Disabled), true);
}

// The state is saved before the base call and set again after it, so whatever look the base leaves
// behind does not replace the one the item had.
void UIListItem::OnDisable()
{
    const int32_t remembered = controlState;
    UIButton::OnDisable();
    SetControlState(remembered);
}

// A source that is not a list item gives only its button parts. The list reference goes with the
// options, but index and selected are not copied, so the copy does not take over the source's
// place or selection.
void UIListItem::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    UIButton::CopyParts(source, parts);
    auto* item = api::AsInstanceOf<UIListItem>(source);
    if (item == nullptr)
        return;
    if (HasPart(parts, ControlCopyParts::Options))
        list = item->list;
    // The corners, the centre and userCollider travel together: the flag tells MeasureExtents
    // whether the corners may be overwritten.
    if (HasPart(parts, ControlCopyParts::Look))
    {
        outerTopLeft = item->outerTopLeft;
        outerBottomRight = item->outerBottomRight;
        colliderTopLeft = item->colliderTopLeft;
        colliderBottomRight = item->colliderBottomRight;
        colliderCenter = item->colliderCenter;
        userCollider = item->userCollider;
    }
}

// Call it after the base truncation, as the methods below do, because the refit has to see the
// quad already cut. A null return means the caller has nothing left to resize.
api::BoxCollider* UIListItem::UserBoxAfterTruncation()
{
    api::BoxCollider* box = ColliderOfKind<api::BoxCollider>(get_gameObject());
    if (box == nullptr)
        return nullptr;
    if (!userCollider)
    {
        FitCollider();
        return nullptr;
    }
    return box;
}

void UIListItem::ResizeUserBox(bool alongX, float centre, float size)
{
    api::BoxCollider* box = UserBoxAfterTruncation();
    if (box == nullptr)
        return;
    api::Vector3 boxCentre = box->get_center();
    api::Vector3 boxSize = box->get_size();
    (alongX ? boxCentre.x : boxCentre.y) = centre;
    (alongX ? boxSize.x : boxSize.y) = size;
    box->set_center(boxCentre);
    box->set_size(boxSize);
}

// The width comes from the stored full area and not from the current box, so repeated truncations
// do not add up. With w = 4 and fraction 0.75 the centre becomes -0.5 and the width 3: a box from
// -2 to 2 now runs from -2 to 1.
void UIListItem::TruncateRight(float fraction)
{
    SpriteControlBase::TruncateRight(fraction);
    const float w = colliderBottomRight.x - colliderTopLeft.x;
    ResizeUserBox(true, -(1.0f - fraction) * w * 0.5f, w * fraction);
}

// The mirror case keeps the right edge: with w = 4 and fraction 0.75 the centre becomes 0.5 and
// the width 3, a box from -1 to 2.
void UIListItem::TruncateLeft(float fraction)
{
    SpriteControlBase::TruncateLeft(fraction);
    const float w = colliderBottomRight.x - colliderTopLeft.x;
    ResizeUserBox(true, (1.0f - fraction) * w * 0.5f, w * fraction);
}

// Keeps the bottom edge. With h = 2 and fraction 0.5 the centre becomes -0.5 and the height 1, so
// a box from -1 to 1 now runs from -1 to 0.
void UIListItem::TruncateTop(float fraction)
{
    SpriteControlBase::TruncateTop(fraction);
    const float h = colliderTopLeft.y - colliderBottomRight.y;
    ResizeUserBox(false, -(1.0f - fraction) * h * 0.5f, h * fraction);
}

// Keeps the top edge. With h = 2 and fraction 0.5 the centre becomes 0.5 and the height 1, a box
// from 0 to 1.
void UIListItem::TruncateBottom(float fraction)
{
    SpriteControlBase::TruncateBottom(fraction);
    const float h = colliderTopLeft.y - colliderBottomRight.y;
    ResizeUserBox(false, (1.0f - fraction) * h * 0.5f, h * fraction);
}

// Puts back the stored centre and the full size on both axes, whichever side was cut.
void UIListItem::Untruncate()
{
    SpriteControlBase::Untruncate();
    api::BoxCollider* box = UserBoxAfterTruncation();
    if (box == nullptr)
        return;
    box->set_center(colliderCenter);
    box->set_size(
        {colliderBottomRight.x - colliderTopLeft.x, colliderTopLeft.y - colliderBottomRight.y, kBoxDepth});
}

void RegisterUIListItem(script_runtime::ImageBuilder& image)
{
    using I = UIListItem;
    // Some registered names differ from the native ones: ListHide is "Hide", OnInputRef is
    // "OnInput" and CopyParts is "Copy". Script code finds the methods by the strings.
    image.Class<I, UIButton>("", "UIListItem")
        .Implements(script_runtime::ClassOf<IUIListObject>())
        .Field<&I::activeOnlyWhenSelected>("activeOnlyWhenSelected")
        .Field<&I::index>("index", kFieldAttributePrivate)
        .Field<&I::selected>("selected", kFieldAttributePrivate)
        .Field<&I::list>("list", kFieldAttributePrivate)
        .Field<&I::colliderTopLeft>("colliderTopLeft", kFieldAttributePrivate)
        .Field<&I::colliderBottomRight>("colliderBottomRight", kFieldAttributePrivate)
        .Field<&I::colliderCenter>("colliderCenter", kFieldAttributePrivate)
        .Constructor<&I::Construct>()
        .Method<&I::IsGroup>("IsGroup")
        .Method<&I::MeasureExtents>("MeasureExtents")
        .Method<&I::get_UpperLeftBound>("get_UpperLeftBound")
        .Method<&I::get_LowerRightBound>("get_LowerRightBound")
        .Method<&I::ListHide>("Hide")
        .Method<&I::get_IsBatched>("get_IsBatched")
        .Method<&I::RefitCollider>("RefitCollider")
        .Method<&I::AttachToList>("AttachToList")
        .Method<&I::get_OwnerList>("get_OwnerList")
        .Method<&I::get_ListIndex>("get_ListIndex")
        .Method<&I::set_ListIndex>("set_ListIndex")
        .Method<&I::get_ItemText>("get_ItemText")
        .Method<&I::set_ItemText>("set_ItemText")
        .Method<&I::get_ItemTextObject>("get_ItemTextObject")
        .Method<&I::get_IsSelected>("get_IsSelected")
        .Method<&I::set_IsSelected>("set_IsSelected")
        .Method<&I::DestroyItem>("DestroyItem")
        .Method<&I::OnInputWhileDisabled>("OnInputWhileDisabled")
        .Method<&I::FindTextChild>("FindTextChild")
        .VirtualMethod<&I::OnInputRef>("OnInput")
        .VirtualMethod<&I::Awake>("Awake")
        .VirtualMethod<&I::OnEnable>("OnEnable")
        .VirtualMethod<&I::OnDisable>("OnDisable")
        .VirtualMethod<&I::CopyParts>("Copy")
        .VirtualMethod<&I::TruncateRight>("TruncateRight")
        .VirtualMethod<&I::TruncateLeft>("TruncateLeft")
        .VirtualMethod<&I::TruncateTop>("TruncateTop")
        .VirtualMethod<&I::TruncateBottom>("TruncateBottom")
        .VirtualMethod<&I::Untruncate>("Untruncate")
        .Method<&I::Create>("Create")
        .Method<&I::CreateRotated>("Create");
    RegisterUIListObjectCalls<UIListItem>();
}
} // namespace SpriteUI
