/*
 * Handles input for a button that sits in a scroll list, replacing the push button's event
 * handling with its own. Each accepted event sets the control state and, when a list exists, is
 * passed on as a drag, an item click or a pointer release. BeginListInput and EndListInput enclose
 * this work.
 */
#include "sprite_ui/controls/UIListButton.h"

#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/UIScrollList.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/OwnClipSound.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
int32_t StateValue(ButtonState state)
{
    return static_cast<int32_t>(state);
}
} // namespace

void UIListButton::OnInputRef(POINTER_INFO& ptr)
{
    // A refused event skips EndListInput as well.
    if (!BeginListInput(ptr))
        return;
    const bool inList = Exists(list);
    switch (ptr.evt)
    {
    case PointerEvent::None:
        // A held pointer without a new event still reaches the list.
        if (inList && ptr.isDown)
            list->OnListDrag(ptr);
        break;
    case PointerEvent::Press:
        SetControlState(StateValue(ButtonState::Pressed));
        break;
    case PointerEvent::Release:
    case PointerEvent::Tap:
    case PointerEvent::ReleaseOff:
        if (inList)
        {
            // The list hears of the click before it is told that the pointer is up.
            if (ptr.evt == PointerEvent::Tap)
                list->OnItemClicked(AsUIObject());
            list->OnPointerUp();
        }
        SetControlState(StateValue(ReleasedOverOwnCollider(ptr, get_gameObject()) ? ButtonState::Over
                                                                                  : ButtonState::Normal));
        break;
    case PointerEvent::MoveOff:
        SetControlState(StateValue(ButtonState::Normal));
        break;
    case PointerEvent::Move:
        // Tested before the state is set below; afterwards it would be Over already. Further moves
        // over the button stay silent.
        if (controlState != StateValue(ButtonState::Over))
            PlayOwnClip(overSound);
        SetControlState(StateValue(ButtonState::Over));
        break;
    case PointerEvent::Drag:
        // While the drag still counts as a tap the button stays pressed and the list does not
        // move; after that the list takes over.
        if (ptr.isTap)
        {
            SetControlState(StateValue(ButtonState::Pressed));
            break;
        }
        SetControlState(StateValue(ButtonState::Normal));
        if (inList)
            list->OnListDrag(ptr);
        break;
    }
    EndListInput(ptr);
}

void RegisterUIListButton(script_runtime::ImageBuilder& image)
{
    using B = UIListButton;
    image.Class<B, UIListItem>("", "UIListButton")
        .Constructor<&UIListItem::Construct>()
        .VirtualMethod<&B::OnInputRef>("OnInput")
        .Method<&B::Create>("Create")
        .Method<&B::CreateRotated>("Create");
}
} // namespace SpriteUI
