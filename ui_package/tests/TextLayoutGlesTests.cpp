#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "Runtime/text/canvas/CanvasManager.h"
#include "support/TextFixture.h"
#include "ui_package/layout/LayoutGroup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

constexpr int32_t kScreenWidth = 160;
constexpr int32_t kScreenHeight = 120;

// Texts drawn on Mesa: the built-in "UI/Default" read from its file and listed by the script mapper, overlay
// canvases drawn by the canvas manager into a target of the screen's size cleared to blue.
class TextLayoutGlesTest : public GlesTextureTest<TextGraphicTest>
{
protected:
    void SetUp() override
    {
        GlesTextureTest::SetUp();
        if (gles == nullptr)
            return;
        Prismatica::InitShaderRuntime();
        screen->Get().width = kScreenWidth;
        screen->Get().height = kScreenHeight;
        target.emplace(*gles, kScreenWidth, kScreenHeight);
        gles->SetViewport({0, 0, kScreenWidth, kScreenHeight});
        ScriptMapper* mapper = Produce<ScriptMapper>();
        mapper->Reset();
        SetManagerInSlot(kScriptMapperSlot, mapper);
        std::ifstream stream(std::string(OXLEN_BUILTIN_SHADER_FOLDER) + "/UI-Default.shader",
                             std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        Shader* shader = Produce<Shader>();
        EXPECT_TRUE(shader->SetScript(EngineString(text.c_str()), false));
        mapper->AddShader(shader, "UI/Default");
    }
    void ReleaseDeviceObjects() override
    {
        target.reset();
        Prismatica::CleanupShaderRuntime();
    }
    void RegisterFurtherClasses() override
    {
        TextGraphicTest::RegisterFurtherClasses();
        RegisterScriptMapperClass();
    }

    // The frame's canvas work: rects fitted to the screen, the registry's layout and graphic passes, the
    // overlay canvases drawn over blue; then the target read back, bottom row first.
    std::vector<Pixel> DrawFrame()
    {
        gles->Clear(kClearColor, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
        GetCanvasManager()->UpdateCanvasRectTransforms();
        GetCanvasManager()->WillRenderCanvases();
        GetCanvasManager()->DrawOverlayCanvases();
        std::vector<Pixel> pixels(static_cast<size_t>(kScreenWidth * kScreenHeight));
        EXPECT_TRUE(gles->CaptureScreenshot(0, 0, kScreenWidth, kScreenHeight, pixels.data()->data()));
        return pixels;
    }

    std::optional<ScopedRenderTarget> target;
};

// A screen rectangle in pixels, y up from the bottom row.
struct PixelRect
{
    float left;
    float bottom;
    float right;
    float top;
    bool Contains(int32_t x, int32_t y) const
    {
        return static_cast<float>(x) + 0.5f > left && static_cast<float>(x) + 0.5f < right &&
               static_cast<float>(y) + 0.5f > bottom && static_cast<float>(y) + 0.5f < top;
    }
};

TEST_F(TextLayoutGlesTest, AVerticalGroupOfTextsPlacesThemAndTheirGlyphsStayInsideTheirRects)
{
    // The font's texture is made on the device that draws it.
    api::Font* font = NewDynamicFont();
    api::Canvas* canvas = NewCanvas("Canvas");
    api::GameObject* column = NewRect("Column", canvas->get_gameObject());
    RectOf(column)->set_sizeDelta(api::Vector2{140.0f, 100.0f});
    auto* group = Add<UIPackage::VerticalLayoutGroup>(column, "VerticalLayoutGroup");
    group->set_spacing(6.0f);
    group->set_childForceExpandHeight(false);
    std::vector<UIPackage::Text*> texts;
    for (const char* line : {"Oxlen", "Morrow", "cart"})
    {
        UIPackage::Text* text = NewText(line, column, font, line);
        text->set_fontSize(14);
        texts.push_back(text);
    }
    const std::vector<Pixel> pixels = DrawFrame();

    // Placed as the group computes: full width, preferred heights, stacked from the top with the spacing.
    // The column's rect spans x 10 to 150 and y 10 to 110 of the screen, whose centre is the canvas's origin.
    std::vector<PixelRect> rects;
    float top = 0.0f;
    for (UIPackage::Text* text : texts)
    {
        api::RectTransform* rect = text->get_rectTransform();
        const float height = text->get_preferredHeight();
        ASSERT_GT(height, 10.0f);
        EXPECT_FLOAT_EQ(rect->get_rect().width, 140.0f);
        EXPECT_FLOAT_EQ(rect->get_rect().height, height);
        const api::Vector2 position = rect->get_anchoredPosition();
        EXPECT_FLOAT_EQ(position.x - rect->get_rect().width * rect->get_pivot().x, 0.0f);
        EXPECT_FLOAT_EQ(-position.y - height * (1.0f - rect->get_pivot().y), top);
        rects.push_back({10.0f, 110.0f - top - height, 150.0f, 110.0f - top});
        top += height + 6.0f;
    }

    // Every drawn pixel lies inside a text's rect, and each text drew some.
    std::vector<int> drawn(texts.size(), 0);
    int outside = 0;
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x)
        {
            const Pixel& pixel = pixels[static_cast<size_t>(y * kScreenWidth + x)];
            if (pixel[0] < 64 && pixel[1] < 64)
                continue;
            bool inside = false;
            for (size_t i = 0; i < rects.size(); ++i)
                if (rects[i].Contains(x, y))
                {
                    ++drawn[i];
                    inside = true;
                }
            if (!inside)
                ++outside;
        }
    EXPECT_EQ(outside, 0) << "no glyph pixel outside the texts' rects";
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_GT(drawn[i], 20) << "text " << i << " drew its glyphs";
}
} // namespace
