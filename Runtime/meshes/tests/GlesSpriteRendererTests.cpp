#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/meshes/tests/GlesMeshesFixture.h"
#include "Runtime/rendering/renderer/BaseRenderer.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// llvmpipe rounds colours a step differently from the exact conversion.
constexpr int32_t kChannelTolerance = 2;

// Sprite renderers drawn through the OpenGL ES device on Mesa with a program that takes positions as clip
// space and writes vertex colours, into a small target cleared to blue; the frame is compared with a
// reference image whose letters name each pixel's colour.
class GlesSpriteRendererTest : public GlesMeshesTest
{
protected:
    void SetUp() override
    {
        GlesMeshesTest::SetUp();
        if (!IsReady())
            return;
        channels.Set(kShaderChannelVertex, 0);
        channels.Set(kShaderChannelColor, 1);
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterRendererClass();
        RegisterSpriteClass();
        RegisterSpriteRendererClass();
    }

    void MakeTarget(int32_t width, int32_t height)
    {
        m_Width = width;
        m_Height = height;
        MakeRenderTarget(width, height);
        device->SetViewport({0, 0, width, height});
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
        device->Clear(kClearColor, ClearColor{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    }

    // A sprite of one quad from (x0, y0) to (x1, y1).
    static Sprite* QuadSprite(float x0, float y0, float x1, float y1)
    {
        Sprite* sprite = Produce<Sprite>();
        sprite->SetRect(Rectf(0.0f, 0.0f, 100.0f * (x1 - x0), 100.0f * (y1 - y0)));
        SpriteRenderData& data = sprite->GetRenderData();
        data.vertices = {{Vector3f(x0, y0, 0.0f), Vector2f(0.0f, 0.0f)},
                         {Vector3f(x0, y1, 0.0f), Vector2f(0.0f, 1.0f)},
                         {Vector3f(x1, y1, 0.0f), Vector2f(1.0f, 1.0f)},
                         {Vector3f(x1, y0, 0.0f), Vector2f(1.0f, 0.0f)}};
        data.indices = {0, 1, 2, 2, 3, 0};
        return sprite;
    }
    static SpriteRenderer& RendererOf(Sprite* sprite, const ColorRGBA& color)
    {
        SpriteRenderer* renderer = Produce<SpriteRenderer>();
        renderer->SetSprite(sprite->GetInstanceID());
        renderer->SetColor(color);
        return *renderer;
    }

    // The pixels whose colour differs from the reference's by more than the tolerance in any channel, as
    // "x,y" texts; the reference's rows run from the top, 'r', 'g', 'w' and 'b' standing for red, green,
    // white and the blue of the clear.
    std::vector<std::string> Differences(const std::vector<std::string>& reference)
    {
        std::vector<std::string> differences;
        for (int32_t row = 0; row < m_Height; ++row)
            for (int32_t x = 0; x < m_Width; ++x)
            {
                const int32_t y = m_Height - 1 - row;
                const std::array<uint8_t, 4> expected = ColorOf(reference[static_cast<size_t>(row)][x]);
                const std::array<uint8_t, 4> actual = PixelAt(x, y);
                for (size_t channel = 0; channel < 4; ++channel)
                    if (std::abs(expected[channel] - actual[channel]) > kChannelTolerance)
                    {
                        differences.push_back(std::to_string(x) + "," + std::to_string(y));
                        break;
                    }
            }
        return differences;
    }

    VertexInputMap channels;

private:
    static std::array<uint8_t, 4> ColorOf(char letter)
    {
        switch (letter)
        {
        case 'r':
            return {255, 0, 0, 255};
        case 'g':
            return {0, 255, 0, 255};
        case 'w':
            return {255, 255, 255, 255};
        default:
            return {0, 0, 255, 255};
        }
    }

    int32_t m_Width = 0;
    int32_t m_Height = 0;
};
} // namespace

TEST_F(GlesSpriteRendererTest, OneSpriteFillsItsPolygonWithItsColour)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    MakeTarget(8, 8);
    RendererOf(QuadSprite(-0.5f, -0.75f, 1.0f, 0.25f), ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f)).Render(0, channels);
    const std::vector<std::string> reference = {
        "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbrrrrrr", "bbrrrrrr", "bbrrrrrr", "bbrrrrrr", "bbbbbbbb",
    };
    EXPECT_TRUE(Differences(reference).empty()) << ::testing::PrintToString(Differences(reference));
}

TEST_F(GlesSpriteRendererTest, FiveHundredSpritesOfABatchedListLandOnePixelEachByTheirWorldMatrices)
{
    OXLEN_REQUIRE_DISPLAY(IsReady());
    constexpr int32_t kWidth = 32;
    constexpr int32_t kHeight = 16;
    constexpr int32_t kSprites = 500;
    MakeTarget(kWidth, kHeight);
    // One unit quad for all; each node scales it to a pixel and moves it onto pixel i, row by row from the
    // bottom, in red, green and white by turns.
    Sprite* unit = QuadSprite(0.0f, 0.0f, 1.0f, 1.0f);
    const ColorRGBA colors[3] = {
        {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    std::vector<BatchedDraw> nodes;
    for (int32_t index = 0; index < kSprites; ++index)
    {
        BatchedDraw node;
        node.worldMatrix.SetIdentity();
        node.worldMatrix.Get(0, 0) = 2.0f / kWidth;
        node.worldMatrix.Get(1, 1) = 2.0f / kHeight;
        node.worldMatrix.Get(0, 3) = -1.0f + 2.0f * static_cast<float>(index % kWidth) / kWidth;
        node.worldMatrix.Get(1, 3) = -1.0f + 2.0f * static_cast<float>(index / kWidth) / kHeight;
        node.renderer = &RendererOf(unit, colors[index % 3]);
        nodes.push_back(node);
    }
    nodes.front().renderer->RenderMultiple({nodes.data(), kSprites, true}, channels);

    std::vector<std::string> reference(kHeight, std::string(kWidth, 'b'));
    for (int32_t index = 0; index < kSprites; ++index)
        reference[static_cast<size_t>(kHeight - 1 - index / kWidth)][static_cast<size_t>(index % kWidth)] =
            "rgw"[index % 3];
    EXPECT_TRUE(Differences(reference).empty()) << ::testing::PrintToString(Differences(reference));
}
