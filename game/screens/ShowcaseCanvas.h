#pragma once
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/textures/Textures.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A rectangle of canvas units.
struct ShowcaseRect
{
    float x;
    float y;
    float width;
    float height;
};

// The demonstration scene's overlay canvas, whose origin is the screen's centre (one canvas unit a pixel): a
// quad in kShowcaseQuadColour and, right of it, a quad showing the picture's two texels side by side, both
// clipped by kShowcaseClipRect, which leaves their upper parts out.
inline constexpr ShowcaseRect kShowcaseColouredQuad{340.0f, -300.0f, 100.0f, 100.0f};
inline constexpr ShowcaseRect kShowcaseTexturedQuad{460.0f, -300.0f, 100.0f, 100.0f};
inline constexpr ShowcaseRect kShowcaseClipRect{330.0f, -310.0f, 240.0f, 80.0f};
inline constexpr OxlenEngine::Color kShowcaseQuadColour{1.0f, 0.5f, 0.0f, 1.0f};
// The picture's left and right texel.
inline constexpr OxlenEngine::Color32 kShowcasePictureTexels[2] = {{0, 255, 255, 255}, {255, 0, 255, 255}};

// Gives the two canvas renderers their meshes, made from lists of UI vertices, the canvas's default material
// with the white texture or the picture, the quad colour and the clip rectangle.
struct ShowcaseCanvas : OxlenEngine::MonoBehaviour
{
    OxlenEngine::CanvasRenderer* coloured;
    OxlenEngine::CanvasRenderer* textured;
    OxlenEngine::Texture* picture;

    void Start();
};

void RegisterShowcaseCanvas(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
