#include "CanvasBuffersFixture.h"
#include "CanvasGlesFixture.h"

#include "Runtime/foundation/math/Rect.h"
#include "Runtime/text/canvas/CanvasGroup.h"
#include "Runtime/text/canvas/CanvasManager.h"

#include <gtest/gtest.h>

namespace
{
// Canvases of quads drawn by the canvas manager's hooks on Mesa, over an 8 x 4 screen.
class CanvasDrawGlesTest : public CanvasGlesTest
{
protected:
    void SetUp() override
    {
        CanvasGlesTest::SetUp();
        if (gles == nullptr)
            return;
        UseTarget(8, 4);
        white = MakeTexture(kTexFormatRGBA32, {255, 255, 255, 255, 255, 255, 255, 255});
        redGreen = MakeTexture(kTexFormatRGBA32, {255, 0, 0, 255, 0, 255, 0, 255});
    }
    void RegisterClasses() override
    {
        CanvasGlesTest::RegisterClasses();
        RegisterCanvasGroupClass();
    }

    // An overlay canvas of the sorting order: its origin is the screen's centre.
    static Canvas& Overlay(const char* name, int32_t order)
    {
        return CanvasTest::NewOverlayCanvas(name, order);
    }

    // A renderer below the canvas drawing the rectangle (canvas units) in the colour with the texture, its
    // texture coordinates from (0, 0) to (1, 1) over it.
    CanvasRenderer& Quad(Canvas& canvas, const Rectf& rect, const ColorRGBA& color, const Texture2D* texture)
    {
        GameObject& gameObject = CanvasTest::NewObject("Quad", canvas.GetGameObject());
        gameObject.GetTransformComponent()->SetLocalPosition(Vector3f(0, 0, 0));
        auto& renderer = CanvasTest::Add<CanvasRenderer>(gameObject);
        renderer.SetMesh(&MakeCanvasQuadMesh(rect));
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(Canvas::GetDefaultCanvasMaterial(), 0);
        renderer.SetTexture(texture);
        renderer.SetColor(color);
        return renderer;
    }

    void DrawFrame()
    {
        gles->Clear(kClearColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
        GetCanvasManager()->WillRenderCanvases();
        GetCanvasManager()->DrawOverlayCanvases();
    }

    Texture2D* white = nullptr;
    Texture2D* redGreen = nullptr;
};

TEST_F(CanvasDrawGlesTest, AnOverlayCanvasDrawsColouredTexturedAndClippedQuads)
{
    Canvas& canvas = Overlay("Canvas", 0);
    // The left half red; the right half the texture's red and green texels, clipped at x = 7 of the screen.
    Quad(canvas, Rectf(-4, -2, 4, 4), ColorRGBA(1, 0, 0, 1), white);
    CanvasRenderer& textured = Quad(canvas, Rectf(0, -2, 4, 4), ColorRGBA(1, 1, 1, 1), redGreen);
    textured.EnableRectClipping(Rectf(0, -2, 3, 4));
    DrawFrame();
    EXPECT_EQ(At(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(3, 3), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(4, 1), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(6, 2), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(7, 1), kCanvasTargetBackground);
    ASSERT_EQ(canvas.GetBatchData().GetUsedBatchCount(), 2);

    // A canvas whose group hides it draws nothing and keeps its instructions.
    CanvasTest::Add<CanvasGroup>(*canvas.GetGameObject()).SetAlpha(0.0f);
    DrawFrame();
    EXPECT_EQ(At(0, 0), kCanvasTargetBackground);
    EXPECT_EQ(At(6, 2), kCanvasTargetBackground);
    EXPECT_EQ(canvas.GetInstructionList().GetInstructionCount(), 2u);
    EXPECT_TRUE(canvas.GetBatchData().GetDrawCommands().empty());
}

TEST_F(CanvasDrawGlesTest, OverlayCanvasesDrawInSortingOrderAndANestedCanvasAtItsMarker)
{
    Canvas& above = Overlay("Above", 5);
    Quad(above, Rectf(-4, -2, 4, 4), ColorRGBA(0, 1, 0, 1), white);
    Canvas& below = Overlay("Below", 1);
    Quad(below, Rectf(-4, -2, 8, 4), ColorRGBA(1, 0, 0, 1), white);
    // Inside "Below", after its full-screen quad: a nested canvas whose quad covers the right half in white.
    Canvas& nested = CanvasTest::NewCanvas("Nested", below.GetGameObject());
    nested.GetTransform()->SetLocalPosition(Vector3f(0, 0, 0));
    Quad(nested, Rectf(0, -2, 4, 4), ColorRGBA(1, 1, 1, 1), white);
    DrawFrame();
    EXPECT_EQ(At(1, 1), (Pixel{0, 255, 0, 255})) << "order 5 draws over order 1";
    EXPECT_EQ(At(6, 1), (Pixel{255, 255, 255, 255})) << "the nested canvas draws after its parent's quad";
}
} // namespace
