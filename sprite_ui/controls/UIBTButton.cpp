/*
 * Puts a button on a sliced mesh of its own in place of batching. Awake drops the batching, runs
 * the button's Awake and then installs the mesh; Start repeats the drop and the install only if
 * the sprite no longer has a sliced mesh by then. The mesh is bound to this sprite and takes its
 * UV rectangle from get_FrameUVRect.
 */
#include "sprite_ui/controls/UIBTButton.h"

#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/sprites/ISlicedSprite.h"
#include "sprite_ui/sprites/SlicedSpriteMesh.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void UIBTButton::Construct()
{
    fillCentre = true;
    // At this scale a border 8 texture pixels wide measures 8 world units.
    tileScale = {1.0f, 1.0f};
    UIButton::Construct();
}

api::Rect UIBTButton::get_FrameUVRect()
{
    const api::Rect uv = frame.uvs;
    // MinMaxRect takes two corners, not a corner and a size, so each inset is added to its own
    // edge. With x 0.25, width 0.5 and insets 0.01 and -0.01 the result runs from 0.26 to 0.74; a
    // positive inset at the maximum would widen it.
    return api::Rect::MinMaxRect(uv.x + texelInsetUV.x, uv.y + texelInsetUV.y,
                                 uv.get_xMax() + texelInsetUVMax.x, uv.get_yMax() + texelInsetUVMax.y);
}

void UIBTButton::GiveUpBatching()
{
    managed = false;
    manager = nullptr;
    pixelPerfect = false;
}

void UIBTButton::UseSlicedMesh()
{
    auto* mesh = script_runtime::New<SlicedSpriteMesh>();
    mesh->Construct();
    mesh->set_Sprite(this);
}

void UIBTButton::Awake()
{
    // Comes first so that the base Awake already runs with managed false and no manager.
    GiveUpBatching();
    UIButton::Awake();
    UseSlicedMesh();
}

void UIBTButton::Start()
{
    // A sliced mesh left by Awake is kept, so Start does not build a second one.
    if (api::AsInstanceOf<SlicedSpriteMesh>(static_cast<ScriptingObject*>(spriteMesh)) == nullptr)
    {
        GiveUpBatching();
        UseSlicedMesh();
    }
    UIButton::Start();
}

void RegisterUIBTButton(script_runtime::ImageBuilder& image)
{
    using B = UIBTButton;
    image.Class<B, UIButton>("", "UIBTButton")
        .Implements(script_runtime::ClassOf<ISlicedSprite>())
        .Field<&B::stretchVertical>("stretchVertical")
        .Field<&B::stretchHorizontal>("stretchHorizontal")
        .Field<&B::borderLeftTop>("borderLeftTop")
        .Field<&B::borderRightBottom>("borderRightBottom")
        .Field<&B::tileOffset>("tileOffset")
        .Field<&B::fillCentre>("fillCentre")
        .Field<&B::tileScale>("tileScale")
        .Field<&B::tileScaleFromSprite>("tileScaleFromSprite")
        .Constructor<&B::Construct>()
        .Method<&B::get_FrameUVRect>("get_FrameUVRect")
        .Method<&B::get_ScreenPixelWorldSize>("get_ScreenPixelWorldSize")
        .Method<&B::get_StretchY>("get_StretchY")
        .Method<&B::set_StretchY>("set_StretchY")
        .Method<&B::get_StretchX>("get_StretchX")
        .Method<&B::set_StretchX>("set_StretchX")
        .Method<&B::get_TopLeftBorder>("get_TopLeftBorder")
        .Method<&B::set_TopLeftBorder>("set_TopLeftBorder")
        .Method<&B::get_BottomRightBorder>("get_BottomRightBorder")
        .Method<&B::set_BottomRightBorder>("set_BottomRightBorder")
        .Method<&B::get_TileOffset>("get_TileOffset")
        .Method<&B::set_TileOffset>("set_TileOffset")
        .Method<&B::get_FillCenter>("get_FillCenter")
        .Method<&B::set_FillCenter>("set_FillCenter")
        .Method<&B::get_PixelScale>("get_PixelScale")
        .Method<&B::set_PixelScale>("set_PixelScale")
        .Method<&B::get_AutoPixelScale>("get_AutoPixelScale")
        .Method<&B::set_AutoPixelScale>("set_AutoPixelScale")
        .VirtualMethod<&B::Awake>("Awake")
        .VirtualMethod<&B::Start>("Start")
        .Method<&B::Create>("Create")
        .Method<&B::CreateRotated>("Create");
    RegisterSlicedSpriteCalls<UIBTButton>();
}
} // namespace SpriteUI
