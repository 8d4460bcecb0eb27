#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/InputFieldFixture.h"
#include "ui_package/core/VertexHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Field = UIPackage::InputField;

TEST_F(InputFieldTest, ALongSingleLineShowsTheCharactersBeforeTheCaretAndItsStartAtCaretZero)
{
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    Field* field = NewField(text, 100.0f);
    Focus(field);
    field->MoveTextEnd(false);
    const std::string atEnd = Shown(field);
    EXPECT_EQ(field->m_DrawEnd, static_cast<int32_t>(text.size()));
    EXPECT_GT(field->m_DrawStart, 0);
    EXPECT_EQ(atEnd, text.substr(static_cast<size_t>(field->m_DrawStart)));
    EXPECT_LT(atEnd.size(), text.size());

    // One more character before the start would not fit the rect.
    OxlenEngine::TextGenerator* generator = field->get_inputTextGenerator();
    float width = 0.0f;
    for (int32_t i = field->m_DrawStart - 1; i < static_cast<int32_t>(text.size()); ++i)
        width += (*generator->get_characters())[i].charWidth;
    EXPECT_GT(width, generator->get_rectExtents().width);

    SendKeys(field, {{0, 0, u'!'}});
    EXPECT_EQ(Shown(field).back(), '!') << "typing at the end keeps the last characters shown";

    field->MoveTextStart(false);
    EXPECT_EQ(field->m_DrawStart, 0);
    EXPECT_EQ(Shown(field).substr(0, 3), "abc");
    EXPECT_LT(field->m_DrawEnd, static_cast<int32_t>(text.size()));

    // The caret at the shown end with a start above 0 scrolls as one past it.
    field->MoveTextEnd(false);
    const int32_t start = field->m_DrawStart;
    field->set_caretPosition(field->m_DrawEnd);
    field->m_DrawStart = start - 1;
    field->m_DrawEnd = field->get_caretPosition();
    field->UpdateLabel();
    EXPECT_EQ(field->m_DrawStart, start);
}

TEST_F(InputFieldTest, ThePasswordLabelMasksEveryCharacterAndTheCompositionHidesThePlaceholder)
{
    Field* field = NewField("");
    UIPackage::Text* placeholder = NewText("Placeholder", field->get_gameObject(), dynamicFont, "Name");
    field->m_Placeholder = placeholder;
    field->UpdateLabel();
    EXPECT_TRUE(placeholder->get_enabled());

    Focus(field);
    s_Composition = "ka";
    field->UpdateLabel();
    EXPECT_FALSE(placeholder->get_enabled());
    EXPECT_EQ(Shown(field), "ka");
    s_Composition.clear();

    field->m_InputType = Field::InputType::Password;
    field->set_text(String("abc"));
    EXPECT_EQ(Shown(field), "***");
    EXPECT_TRUE(!placeholder->get_enabled());
}

TEST_F(InputFieldTest, TheCaretBlinksWithThePeriodOfItsRateFromTheLastTimeItWasShown)
{
    Field* field = NewField("abc");
    field->m_CaretBlinkRate = 2.0f;
    Focus(field);
    ASSERT_NE(field->m_BlinkCoroutine, nullptr);
    for (const auto& [time, visible] :
         std::vector<std::pair<float, bool>>{{0.1f, true}, {0.3f, false}, {0.6f, true}, {0.8f, false}})
    {
        s_UnscaledTime = time;
        frames->Run();
        EXPECT_EQ(field->m_CaretVisible, visible) << "at " << time;
    }

    field->set_caretBlinkRate(0.0f);
    frames->Run();
    EXPECT_EQ(field->m_BlinkCoroutine, nullptr);
    field->SetCaretVisible();
    EXPECT_TRUE(field->m_CaretVisible) << "a rate of 0 shows a steady caret";
    EXPECT_EQ(field->m_BlinkCoroutine, nullptr);
}

TEST_F(InputFieldTest, ASelectionOverThreeLinesIsHighlightedByOneQuadALine)
{
    Field* field = NewField("ab\ncd\nef", 200.0f, 90.0f, Field::LineType::MultiLineNewline);
    Focus(field);
    RebuildAndDraw({canvas});
    auto* builder = script_runtime::New<UIPackage::VertexHelper>();
    builder->Construct();
    field->GenerateHighlight(builder, OxlenEngine::Vector2{0.0f, 0.0f});
    EXPECT_EQ(builder->get_currentVertCount(), 12);

    // A caret instead once the selection collapses: one quad, one unit wide.
    field->set_caretPosition(1);
    builder->Clear();
    field->m_CaretVisible = true;
    field->GenerateCaret(builder, OxlenEngine::Vector2{0.0f, 0.0f});
    ASSERT_EQ(builder->get_currentVertCount(), 4);
    OxlenEngine::UIVertex left{};
    OxlenEngine::UIVertex right{};
    builder->PopulateUIVertex(left, 0);
    builder->PopulateUIVertex(right, 1);
    EXPECT_FLOAT_EQ(right.position.x - left.position.x, 1.0f);
    builder->Dispose();
}

TEST_F(InputFieldTest, TheCaretObjectIsTheTextsFirstSiblingUnlessAHandheldKeyboardShowsItsOwnLine)
{
    OxlenEngine::Application::s_TestPlatform = 8;
    Field* handheld = NewField("abc");
    handheld->m_HideMobileInput = false;
    handheld->UpdateGeometry();
    EXPECT_EQ(handheld->m_CaretRenderer, nullptr) << "nothing is drawn";

    OxlenEngine::Application::s_TestPlatform = 1;
    Field* field = NewField("abc");
    field->UpdateGeometry();
    ASSERT_NE(field->m_CaretRenderer, nullptr);
    OxlenEngine::Transform* caret = field->m_CaretRenderer->get_transform();
    EXPECT_EQ(Name(caret->get_gameObject()), "Field Input Caret");
    EXPECT_EQ(caret->get_parent(), field->get_transform());
    EXPECT_EQ(field->get_transform()->GetChild(0), caret);
}
} // namespace
