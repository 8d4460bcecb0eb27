#pragma once
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitObjects.h"

#include <initializer_list>

namespace SpriteUI
{
// A control's sprites besides its own (a progress bar's or a slider's empty part, a slider's knob): the look
// calls the control takes pass on to each of them that exists.
template <typename Call> void ForEachLivePart(std::initializer_list<SpriteRoot*> parts, Call call)
{
    for (SpriteRoot* part : parts)
        if (Exists(part))
            call(*part);
}
} // namespace SpriteUI

// The look overrides of a sprite control with part sprites, written into its class: hiding, the colour and
// clipping go to the control's own sprite, then to each part that exists (the parts named by the arguments,
// fields of the class); a control exempt from clipping ignores the clipping calls.
#define SPRITE_UI_PART_LOOK_OVERRIDES(...)                                                                   \
    void Hide(bool tf) override                                                                              \
    {                                                                                                        \
        SpriteControlBase::Hide(tf);                                                                         \
        SpriteUI::ForEachLivePart({__VA_ARGS__}, [tf](SpriteRoot& part) { part.Hide(tf); });                 \
    }                                                                                                        \
    void SetColor(OxlenEngine::Color c) override                                                             \
    {                                                                                                        \
        SpriteControlBase::SetColor(c);                                                                      \
        SpriteUI::ForEachLivePart({__VA_ARGS__}, [c](SpriteRoot& part) { part.SetColor(c); });               \
    }                                                                                                        \
    void Unclip() override                                                                                   \
    {                                                                                                        \
        if (exemptFromClipping)                                                                              \
            return;                                                                                          \
        SpriteControlBase::Unclip();                                                                         \
        SpriteUI::ForEachLivePart({__VA_ARGS__}, [](SpriteRoot& part) { part.Unclip(); });                   \
    }                                                                                                        \
    void set_Clipped(bool clippedValue) override                                                             \
    {                                                                                                        \
        if (exemptFromClipping)                                                                              \
            return;                                                                                          \
        SpriteControlBase::set_Clipped(clippedValue);                                                        \
        SpriteUI::ForEachLivePart({__VA_ARGS__},                                                             \
                                  [clippedValue](SpriteRoot& part) { part.set_Clipped(clippedValue); });     \
    }                                                                                                        \
    void SetClippingRect(Rect3D rect) override                                                               \
    {                                                                                                        \
        if (exemptFromClipping)                                                                              \
            return;                                                                                          \
        SpriteControlBase::SetClippingRect(rect);                                                            \
        SpriteUI::ForEachLivePart({__VA_ARGS__}, [rect](SpriteRoot& part) { part.SetClippingRect(rect); });  \
    }
