#pragma once
#include "sprite_ui/controls/SpriteControlBase.h"
#include "support/LabelFaults.h"

#include <string>

// The kit controls drawn now (buttons, sliders, bars, fields: active, not hidden, not clear) that reach past
// the screen's edge, one a line with where they lie; empty when every one lies inside the screen. A control
// under a backdrop counts too: it is still the screen's, only dimmed.
inline std::string ControlsOutsideTheScreen()
{
    namespace api = OxlenEngine;
    std::string listed;
    const ScreenResolution screen = IPhoneGetCurrentResolution();
    const ScreenBox whole{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    auto* controls = static_cast<ScriptingArrayOf<SpriteUI::SpriteControlBase*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteUI::SpriteControlBase>()));
    for (uint64_t index = 0; controls != nullptr && index < controls->length; ++index)
    {
        SpriteUI::SpriteControlBase* control = (*controls)[index];
        if (control == nullptr || !control->get_isActiveAndEnabled() || control->hidden ||
            control->color.a <= 0.0f)
            continue;
        api::Camera* camera = CameraDrawingLayer(control->get_gameObject()->get_layer());
        if (camera == nullptr)
            continue;
        const ScreenBox box =
            ScreenBoxOf(camera, control->get_transform(), Plus(control->offset, control->topLeft),
                        Plus(control->offset, control->bottomRight));
        if (!Within(box, whole))
            listed += GameObjectPath(control->get_gameObject()) + " at " + BoxText(box) + "\n";
    }
    return listed;
}
