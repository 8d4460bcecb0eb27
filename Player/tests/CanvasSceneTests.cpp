#include "game/screens/ShowcaseCanvas.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

namespace
{
using CanvasSceneTest = PlayerBundleTest;

// The frame's pixel at a point of the overlay canvas, whose origin is the frame's centre, y up.
Rgb AtCanvas(const PresentedFrame& frame, float x, float y)
{
    return frame.At(frame.width / 2 + static_cast<int32_t>(x), frame.height / 2 - static_cast<int32_t>(y));
}

Rgb ToRgb(const OxlenEngine::Color32& color)
{
    return {color.r, color.g, color.b};
}

Rgb ToRgb(const OxlenEngine::Color& color)
{
    return ToRgb(ColorRGBA(color.r, color.g, color.b, color.a));
}
} // namespace

// The built folder's overlay canvas draws its two quads, batched by the canvas and drawn after the cameras,
// in the quad colour and the picture's texels; above the clip rectangle the quads leave the camera's clear
// colour.
TEST_F(CanvasSceneTest, TheDemonstrationCanvasDrawsItsQuadsClippedByItsRectangle)
{
    ASSERT_NE(FindSceneGameObject("Showcase Canvas"), nullptr);
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    const Morrowcart::ShowcaseRect& coloured = Morrowcart::kShowcaseColouredQuad;
    const Morrowcart::ShowcaseRect& textured = Morrowcart::kShowcaseTexturedQuad;
    const float below = Morrowcart::kShowcaseClipRect.y + Morrowcart::kShowcaseClipRect.height - 10.0f;
    const float above = Morrowcart::kShowcaseClipRect.y + Morrowcart::kShowcaseClipRect.height + 10.0f;
    const float middle = coloured.x + coloured.width * 0.5f;
    EXPECT_TRUE(Near(AtCanvas(frame, middle, below), ToRgb(Morrowcart::kShowcaseQuadColour)));
    EXPECT_TRUE(Near(AtCanvas(frame, textured.x + textured.width * 0.25f, below),
                     ToRgb(Morrowcart::kShowcasePictureTexels[0])));
    EXPECT_TRUE(Near(AtCanvas(frame, textured.x + textured.width * 0.75f, below),
                     ToRgb(Morrowcart::kShowcasePictureTexels[1])));
    EXPECT_TRUE(Near(AtCanvas(frame, middle, above), ToRgb(kDefaultBackgroundColor)));
    EXPECT_TRUE(
        Near(AtCanvas(frame, textured.x + textured.width * 0.75f, above), ToRgb(kDefaultBackgroundColor)));
}
