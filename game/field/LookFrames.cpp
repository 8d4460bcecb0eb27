/*
 * Sets a sprite's frame only after an animation is current, so the two calls keep this order.
 */
#include "game/field/LookFrames.h"

#include "game/state/ScriptValues.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
void ShowLookFrame(SpriteUI::StateSpriteBase* sprite, int32_t frame)
{
    if (Required(sprite)->GetCurAnim() == nullptr)
        sprite->PlayAnimIndex(0);
    sprite->SetCurFrame(frame);
}
} // namespace Morrowcart
