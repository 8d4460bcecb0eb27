/*
 * Completes the set-up of a sprite that holds only state definitions and registers the class for
 * scripts.
 */
#include "sprite_ui/sprites/ChildStateSprite.h"

#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/support/KitArrays.h"

namespace SpriteUI
{
void ChildStateSprite::Awake()
{
    // Done before the base's Awake so that get_States no longer returns null there; an array
    // already assigned is kept.
    if (states == nullptr)
        states = NewKitArray<FrameAnimDef*>(0);
    StateSpriteBase::Awake();
    SetupMesh();
}

void RegisterChildStateSprite(script_runtime::ImageBuilder& image)
{
    image.Class<ChildStateSprite, StateSpriteBase>("", "ChildStateSprite")
        .Field<&ChildStateSprite::states>("states")
        .Constructor<&ChildStateSprite::Construct>()
        .VirtualMethod<&ChildStateSprite::get_States>("get_States")
        .VirtualMethod<&ChildStateSprite::set_States>("set_States")
        .VirtualMethod<&ChildStateSprite::Awake>("Awake");
}
} // namespace SpriteUI
