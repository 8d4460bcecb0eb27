#pragma once
#include "game/input/MenuNavigator.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "support/LabelFaults.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The share of a dimmed drawing below which a player no longer reads it through what lies over it: one
// backdrop lets about a seventh through, a backdrop and a card over it a fiftieth.
inline constexpr float kReadableShare = 0.05f;

// The texts a player reads now that meet a drawing that is not theirs, one a line with where they lie: a kit
// sprite (a button, an icon, a picture) or another label, in front of the text or behind it, shown or dimmed
// below a backdrop but still readable through it. A sprite behind the whole text is its card or its own
// control, one over its middle hides it (the text is not read); a text inside its own control's or its
// parents' sprites is theirs, and the keyboard's focus cursor frames the focused control on purpose. Only
// the texts whose paths hold the given path fragment, when one is. Empty when every text lies clear of every
// other drawing.
inline std::string TextsMeetingOtherDrawings(std::string_view pathPart = {})
{
    namespace api = OxlenEngine;
    std::string listed;
    const std::vector<ShownLabel> shown = ShownLabels();
    ScriptingArrayOf<SpriteUI::SpriteRoot*>* sprites = KitSprites();
    std::vector<api::Transform*> cursors;
    auto* navigators = static_cast<ScriptingArrayOf<Morrowcart::MenuNavigator*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::MenuNavigator>()));
    for (uint64_t index = 0; navigators != nullptr && index < navigators->length; ++index)
        if ((*navigators)[index] != nullptr && api::Object::op_Implicit((*navigators)[index]->cursor))
            cursors.push_back((*navigators)[index]->cursor->get_transform());
    const auto overlap = [](const ScreenBox& a, const ScreenBox& b) -> std::optional<ScreenBox>
    {
        const ScreenBox met{std::max(a.left, b.left), std::max(a.bottom, b.bottom),
                            std::min(a.right, b.right), std::min(a.top, b.top)};
        if (met.right - met.left <= kLabelSlackPixels || met.top - met.bottom <= kLabelSlackPixels)
            return std::nullopt;
        return met;
    };
    const auto judged = [&](const ShownLabel& label)
    { return !IsBlank(label.text) && label.path.find(pathPart) != std::string::npos; };
    for (const ShownLabel& label : shown)
    {
        if (!judged(label))
            continue;
        api::Transform* labelTransform = label.label->get_transform();
        for (uint64_t index = 0; sprites != nullptr && index < sprites->length; ++index)
        {
            SpriteUI::SpriteRoot* sprite = (*sprites)[index];
            if (sprite == nullptr || !sprite->get_isActiveAndEnabled() || sprite->hidden ||
                sprite->color.a <= 0.0f || sprite == label.control)
                continue;
            api::Transform* spriteTransform = sprite->get_transform();
            if (IsAtOrBelow(labelTransform, spriteTransform) ||
                std::any_of(cursors.begin(), cursors.end(),
                            [&](api::Transform* cursor) { return IsAtOrBelow(spriteTransform, cursor); }))
                continue;
            api::Camera* camera = CameraDrawingLayer(sprite->get_gameObject()->get_layer());
            if (camera == nullptr)
                continue;
            const ScreenBox box = ScreenBoxOf(camera, spriteTransform, Plus(sprite->offset, sprite->topLeft),
                                              Plus(sprite->offset, sprite->bottomRight));
            const std::optional<ScreenBox> met = overlap(label.box, box);
            if (!met || Within(label.box, box))
                continue;
            const float depth = camera->WorldToScreenPoint(spriteTransform->TransformPoint(sprite->offset)).z;
            const api::Vector3 meeting{(met->left + met->right) * 0.5f, (met->bottom + met->top) * 0.5f,
                                       depth};
            if (ShareShowingAt(camera, spriteTransform, meeting, sprites) < kReadableShare)
                continue;
            listed += label.path + " \"" + label.text + "\" at " + BoxText(label.box) + " meets " +
                      GameObjectPath(sprite->get_gameObject()) + " at " + BoxText(box) + "\n";
        }
    }
    // The labels dimmed below a backdrop: drawn, but their middles under sprites.
    auto* labels = static_cast<ScriptingArrayOf<SpriteUI::SpriteText*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<SpriteUI::SpriteText>()));
    for (uint64_t index = 0; labels != nullptr && index < labels->length; ++index)
    {
        SpriteUI::SpriteText* dimmed = (*labels)[index];
        if (dimmed == nullptr || !dimmed->get_isActiveAndEnabled() || dimmed->IsHidden() ||
            dimmed->color.a <= 0.0f || dimmed->meshRenderer == nullptr ||
            !dimmed->meshRenderer->get_enabled() || ShownLabelOf(shown, dimmed) != nullptr ||
            dimmed->plainText == nullptr || IsBlank(Morrowcart::Utf8(dimmed->plainText)))
            continue;
        api::Camera* camera = CameraDrawingLayer(dimmed->get_gameObject()->get_layer());
        if (camera == nullptr)
            continue;
        const ScreenBox box =
            ScreenBoxOf(camera, dimmed->get_transform(), dimmed->topLeft, dimmed->bottomRight);
        const float depth = ScreenMiddle(camera, dimmed).z;
        for (const ShownLabel& label : shown)
        {
            const std::optional<ScreenBox> met = overlap(label.box, box);
            if (!judged(label) || !met)
                continue;
            const api::Vector3 meeting{(met->left + met->right) * 0.5f, (met->bottom + met->top) * 0.5f,
                                       depth};
            if (ShareShowingAt(camera, dimmed->get_transform(), meeting, sprites) < kReadableShare)
                continue;
            listed += label.path + " \"" + label.text + "\" at " + BoxText(label.box) + " meets the dimmed " +
                      GameObjectPath(dimmed->get_gameObject()) + " \"" + Morrowcart::Utf8(dimmed->plainText) +
                      "\" at " + BoxText(box) + "\n";
        }
    }
    return listed;
}
