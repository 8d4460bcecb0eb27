#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/text/canvas/Canvas.h"
#include "game/screens/ShowcaseCanvas.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

namespace
{
using CanvasSceneTest = FullScreenFrames<PlayerBundleTest>;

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
// The showcase quads in a frame: in the quad colour and the picture's texels below the clip rectangle's top,
// the camera's clear colour above it.
void ExpectShowcaseQuads(const PresentedFrame& frame)
{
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
    ExpectShowcaseQuads(frame);
}

// Given to the main camera, the canvas fills that camera's view at its plane distance, in front of the
// shapes: the camera draws its batches during its own render, at the pixels the overlay drew them at.
TEST_F(CanvasSceneTest, TheDemonstrationCanvasGivenToTheMainCameraIsDrawnByThatCamera)
{
    GameObject* canvasObject = FindSceneGameObject("Showcase Canvas");
    GameObject* cameraObject = FindSceneGameObject("Main Camera");
    ASSERT_NE(canvasObject, nullptr);
    ASSERT_NE(cameraObject, nullptr);
    Canvas* canvas = static_cast<Canvas*>(canvasObject->FindComponentExact(ClassID::Canvas));
    Camera* camera = static_cast<Camera*>(cameraObject->FindComponentExact(ClassID::Camera));
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(camera, nullptr);
    canvas->SetWorldCameraID(camera->GetInstanceID());
    canvas->SetPlaneDistance(5.0f);
    canvas->SetRenderMode(RenderMode::Camera);
    ASSERT_EQ(canvas->GetRenderMode(), RenderMode::Camera);
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    ExpectShowcaseQuads(frame);

    // The canvas's batches are the camera's renderers: a culling mask without the canvas's layer leaves them
    // out, and the clear colour shows where the quads were.
    camera->SetCullingMask(~(1u << canvasObject->GetLayer()));
    const PresentedFrame culled(&RunFrame);
    ASSERT_TRUE(culled.decoded) << console->All();
    const float middle = Morrowcart::kShowcaseColouredQuad.x + Morrowcart::kShowcaseColouredQuad.width * 0.5f;
    const float below = Morrowcart::kShowcaseClipRect.y + Morrowcart::kShowcaseClipRect.height - 10.0f;
    EXPECT_TRUE(Near(AtCanvas(culled, middle, below), ToRgb(kDefaultBackgroundColor)));
}
