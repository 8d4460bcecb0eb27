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
