#include "sprite_ui/sprites/ISlicedSprite.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void RegisterISlicedSprite(script_runtime::ImageBuilder& image)
{
    image.Interface<ISlicedSprite>("", "ISlicedSprite")
        .AbstractMethod<api::Rect()>("get_FrameUVRect")
        .AbstractMethod<float()>("get_ScreenPixelWorldSize")
        .AbstractMethod<bool()>("get_StretchY")
        .AbstractMethod<void(bool)>("set_StretchY")
        .AbstractMethod<bool()>("get_StretchX")
        .AbstractMethod<void(bool)>("set_StretchX")
        .AbstractMethod<api::Vector2()>("get_TopLeftBorder")
        .AbstractMethod<void(api::Vector2)>("set_TopLeftBorder")
        .AbstractMethod<api::Vector2()>("get_BottomRightBorder")
        .AbstractMethod<void(api::Vector2)>("set_BottomRightBorder")
        .AbstractMethod<api::Vector2()>("get_TileOffset")
        .AbstractMethod<void(api::Vector2)>("set_TileOffset")
        .AbstractMethod<bool()>("get_FillCenter")
        .AbstractMethod<void(bool)>("set_FillCenter")
        .AbstractMethod<api::Vector2()>("get_PixelScale")
        .AbstractMethod<void(api::Vector2)>("set_PixelScale")
        .AbstractMethod<bool()>("get_AutoPixelScale")
        .AbstractMethod<void(bool)>("set_AutoPixelScale");
}
} // namespace SpriteUI
