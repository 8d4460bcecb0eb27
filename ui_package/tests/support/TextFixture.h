#pragma once
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/text/fonts/Font.h"
#include "script_api/text/Font.h"
#include "support/GraphicFixture.h"
#include "ui_package/core/Text.h"

#include <fstream>
#include <iterator>
#include <vector>

// The canvas graphic fixture with the shaders started (fonts make their materials) and fonts: a dynamic font
// over DejaVu Sans (of fonts-dejavu-core, whatever the installed family it is asked for resolves to) and
// texts on rect game objects with canvas renderers.
class TextGraphicTest : public CanvasGraphicTest
{
protected:
    void SetUp() override
    {
        CanvasGraphicTest::SetUp();
        StartShaders();
        dynamicFont = NewDynamicFont();
    }
    void TearDown() override
    {
        CanvasGraphicTest::TearDown();
        StopShaders();
    }
    void RegisterFurtherClasses() override
    {
        CanvasGraphicTest::RegisterFurtherClasses();
        RegisterFontClass();
    }

    static OxlenEngine::Font* NewDynamicFont()
    {
        OxlenEngine::Font* font =
            OxlenEngine::Font::CreateFromOSFont(script_runtime::NewStringFromUtf8("Arial"), 16);
        auto* engineFont = static_cast<::Font*>(font->GetCachedPtr());
        std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        const std::vector<char> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_FALSE(data.empty());
        engineFont->SetFontData(data.data(), data.size());
        engineFont->SetupDynamicFont();
        return font;
    }

    // A text of the font (none when null) on a new rect of the size at the place below the parent, anchored
    // at the parent's centre, with its pivot at the upper left.
    static UIPackage::Text* NewText(const char* name, OxlenEngine::GameObject* parent,
                                    OxlenEngine::Font* font, const char* text, float width = 200.0f,
                                    float height = 50.0f, float x = 0.0f, float y = 0.0f)
    {
        OxlenEngine::GameObject* handle = NewRect(name, parent);
        OxlenEngine::RectTransform* rect = RectOf(handle);
        rect->set_pivot(OxlenEngine::Vector2{0.0f, 1.0f});
        rect->set_sizeDelta(OxlenEngine::Vector2{width, height});
        rect->set_anchoredPosition(OxlenEngine::Vector2{x, y});
        CanvasRenderer* renderer = Produce<CanvasRenderer>();
        renderer->Reset();
        Native(handle)->AddComponentInternal(renderer);
        auto* label = Add<UIPackage::Text>(handle, "Text");
        label->set_font(font);
        label->set_text(script_runtime::NewStringFromUtf8(text));
        return label;
    }

    OxlenEngine::Font* dynamicFont = nullptr;
};
