#pragma once
#include "Runtime/foundation/math/Vector3.h"
#include "game/flow/RunController.h"
#include "game/screens/EventPopup.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"

#include <optional>

// Where the popup's first button lies (an ending popup's accept, a message popup's close): the first kit
// button below it that invokes a method, past its message's holder.
inline OxlenEngine::Vector3 FirstPopupButtonPlace(Morrowcart::EventPopup* popup)
{
    ScriptingArrayOf<SpriteUI::UIButton*>* buttons = popup->GetComponentsInChildren<SpriteUI::UIButton>();
    for (uint64_t index = 0; buttons != nullptr && index < buttons->length; ++index)
        if (SpriteUI::UIButton* button = (*buttons)[index];
            button->invokeMethod != nullptr && button->invokeMethod->length > 0)
            return button->get_transform()->get_position();
    return popup->get_transform()->get_position();
}

// Where the close button of a message popup the run has open lies (its popups lie on backdrops that take the
// touches meant for the screen below); none while the run has no such popup open.
inline std::optional<Vector3f> OpenRunPopupCloseButton()
{
    namespace api = OxlenEngine;
    Morrowcart::RunController* run = Morrowcart::RunController::get_Instance();
    if (!api::Object::op_Implicit(run))
        return std::nullopt;
    api::Transform* children = run->get_transform();
    for (int32_t index = 0; index < children->get_childCount(); ++index)
    {
        api::Transform* child = children->GetChild(index);
        if (!child->get_gameObject()->get_activeSelf() ||
            child->GetComponent<Morrowcart::EventPopup>() == nullptr)
            continue;
        if (api::Transform* close = child->Find(Morrowcart::NewString("Close")))
        {
            const api::Vector3 at = close->get_position();
            return Vector3f(at.x, at.y, at.z);
        }
    }
    return std::nullopt;
}
