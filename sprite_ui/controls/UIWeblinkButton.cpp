/*
 * Adds a link to the button: the chosen pointer event schedules OpenLink, which asks the
 * application to open url if a network is reachable.
 */
#include "sprite_ui/controls/UIWeblinkButton.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void UIWeblinkButton::OnInputRef(POINTER_INFO& ptr)
{
    // The button goes first, so the tests below see any change its handling made to the event or
    // the control's state.
    UIButton::OnInputRef(ptr);
    // OpenLink is called by its registered name and reads url only after the delay.
    if (!destroyed && inputEnabled && !hidden && ptr.evt == invokeOnEvent)
        Invoke(ScriptingStringNew("OpenLink"), invokeDelay);
}

void UIWeblinkButton::OpenLink()
{
    if (api::Application::get_internetReachability() != api::NetworkReachability::NotReachable)
        api::Application::OpenURL(url);
}

void UIWeblinkButton::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    UIButton::CopyParts(source, parts);
    // A source of another kind gives null, and url is then kept.
    auto* button = api::AsInstanceOf<UIWeblinkButton>(source);
    if (button != nullptr && HasPart(parts, ControlCopyParts::Options))
        url = button->url;
}

void RegisterUIWeblinkButton(script_runtime::ImageBuilder& image)
{
    using B = UIWeblinkButton;
    image.Class<B, UIButton>("", "UIWeblinkButton")
        .Field<&B::url>("url")
        .Constructor<&UIButton::Construct>()
        .VirtualMethod<&B::OnInputRef>("OnInput")
        .VirtualMethod<&B::CopyParts>("Copy")
        .Method<&B::OpenLink>("OpenLink")
        .Method<&B::Create>("Create")
        .Method<&B::CreateRotated>("Create");
}
} // namespace SpriteUI
