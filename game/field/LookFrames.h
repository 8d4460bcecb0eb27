#pragma once
#include <cstdint>

namespace SpriteUI
{
struct StateSpriteBase;
}

namespace Morrowcart
{
// Shows the frame of the sprite's current animation. A sprite cloned or shown in this frame has not started
// and has no current animation yet: the frame would be lost and its start would show the first one, so it
// plays its animation 0 first.
void ShowLookFrame(SpriteUI::StateSpriteBase* sprite, int32_t frame);
} // namespace Morrowcart
