/*
 * Sets the UI manager's ray state from a pointer event and then hands the same event to UIButton,
 * which runs even when the ray was left alone.
 */
#include "sprite_ui/controls/UIActionButton.h"

#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/input/UIManager.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void UIActionButton::OnInputRef(POINTER_INFO& ptr)
{
    UIManager* manager = !destroyed && inputEnabled && !hidden ? UIManager::get_Instance() : nullptr;
    if (manager != nullptr)
    {
        // controlState is read before the base call handles the event: a button still in Over
        // gives Up here even if this event presses it.
        if (repeatWhilePressed)
            manager->set_RayActive(controlState == static_cast<int32_t>(ButtonState::Pressed)
                                       ? RayButtonState::Held
                                       : RayButtonState::Up);
        else if (ptr.evt == invokeOnEvent)
            manager->set_RayActive(RayButtonState::Once);
    }
    UIButton::OnInputRef(ptr);
}

void RegisterUIActionButton(script_runtime::ImageBuilder& image)
{
    using B = UIActionButton;
    image.Class<B, UIButton>("", "UIActionButton")
        .Constructor<&UIButton::Construct>()
        .VirtualMethod<&B::OnInputRef>("OnInput")
        .Method<&B::Create>("Create")
        .Method<&B::CreateRotated>("Create");
}
} // namespace SpriteUI
