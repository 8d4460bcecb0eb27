/*
 * Registers the sliced-sprite interface by expanding the shared member list, so that each entry
 * becomes an abstract method.
 */
#include "sprite_ui/sprites/ISlicedSprite.h"

namespace SpriteUI
{
void RegisterISlicedSprite(script_runtime::ImageBuilder& image)
{
    image.Interface<ISlicedSprite>("", "ISlicedSprite")
        OXLEN_SLICED_SPRITE_MEMBERS(OXLEN_INTERFACE_ABSTRACT_METHOD, OXLEN_INTERFACE_ABSTRACT_METHOD);
}
} // namespace SpriteUI
