#pragma once
#include "script_api/math/Quaternion.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/UIButton.h"

namespace SpriteUI
{
// A button drawn by a sliced mesh of its own: fixed corners, edges and centre stretched or tiled. It is never
// batched and never sized pixel-perfect. Its settings are read by the mesh through ISlicedSprite; they are
// not part of a control copy.
struct UIBTButton : UIButton
{
    bool stretchVertical;
    bool stretchHorizontal;
    // Left border width and top border height; right border width and bottom border height (texture pixels).
    OxlenEngine::Vector2 borderLeftTop;
    OxlenEngine::Vector2 borderRightBottom;
    OxlenEngine::Vector2 tileOffset;
    bool fillCentre;
    // World units per texture pixel of the borders and tiles.
    OxlenEngine::Vector2 tileScale;
    // Before each build tileScale becomes the sprite's screen-pixel world size on both axes.
    bool tileScaleFromSprite;

    // The centre filled at a scale of 1; then the button's construction.
    void Construct();

    // ISlicedSprite.
    // The current frame's UV rectangle with the sprite's texel insets.
    OxlenEngine::Rect get_FrameUVRect();
    float get_ScreenPixelWorldSize() { return screenPixelWorldSize; }
    bool get_StretchY() { return stretchVertical; }
    void set_StretchY(bool value) { stretchVertical = value; }
    bool get_StretchX() { return stretchHorizontal; }
    void set_StretchX(bool value) { stretchHorizontal = value; }
    OxlenEngine::Vector2 get_TopLeftBorder() { return borderLeftTop; }
    void set_TopLeftBorder(OxlenEngine::Vector2 value) { borderLeftTop = value; }
    OxlenEngine::Vector2 get_BottomRightBorder() { return borderRightBottom; }
    void set_BottomRightBorder(OxlenEngine::Vector2 value) { borderRightBottom = value; }
    OxlenEngine::Vector2 get_TileOffset() { return tileOffset; }
    void set_TileOffset(OxlenEngine::Vector2 value) { tileOffset = value; }
    bool get_FillCenter() { return fillCentre; }
    void set_FillCenter(bool value) { fillCentre = value; }
    OxlenEngine::Vector2 get_PixelScale() { return tileScale; }
    void set_PixelScale(OxlenEngine::Vector2 value) { tileScale = value; }
    bool get_AutoPixelScale() { return tileScaleFromSprite; }
    void set_AutoPixelScale(bool value) { tileScaleFromSprite = value; }

    // Batching and pixel-perfect sizing given up, the control's Awake, then the sliced mesh.
    void Awake() override;
    // The sliced mesh made when the sprite has another; then the button's Start.
    void Start() override;

    SPRITE_UI_CONTROL_FACTORIES(UIBTButton)

private:
    // Not managed, no batch manager, not pixel-perfect.
    void GiveUpBatching();
    // A new sliced mesh bound to the sprite as its mesh.
    void UseSlicedMesh();
};

void RegisterUIBTButton(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
