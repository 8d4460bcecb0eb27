#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUILayout.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUIStateObjectCache.h"
#include "script_api/gui/GUIUtility.h"
#include "support/TextEditingFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
namespace api = OxlenEngine;

// Text fields through the GUI's events: field 5 at (0, 0, 100, 20), keys and clicks made current one by one.
class GUITextFieldApiTest : public TextEditingTest
{
protected:
    static constexpr int32_t kField = 5;
    static constexpr api::Rect kFieldRect{0.0f, 0.0f, 100.0f, 20.0f};

    // The field's text after one event of the type.
    std::string Field(api::GUIContent* content, api::EventType type, bool multiline = false,
                      int32_t maxLength = -1, ScriptingString* secureText = nullptr, int32_t id = kField)
    {
        Begin(type);
        api::GUI::DoTextFieldWithMask(kFieldRect, id, content, multiline, maxLength, s_Skin->m_textField,
                                      secureText, u'*');
        return Text(content->m_Text);
    }
    // A key down of the character (and key code), current from now on.
    api::Event* KeyDown(char16_t character, int32_t keyCode = 0, api::EventModifiers modifiers = {})
    {
        api::Event* event = Begin(api::EventType::KeyDown);
        event->set_character(character);
        event->set_keyCode(static_cast<api::KeyCode>(keyCode));
        event->set_modifiers(modifiers);
        return event;
    }
    // The focused field's text after the key down; whether the key was used.
    bool Type(api::GUIContent* content, api::Event* key, bool multiline = false, int32_t maxLength = -1)
    {
        api::GUI::set_changed(false);
        api::GUI::DoTextField(kFieldRect, kField, content, multiline, maxLength, s_Skin->m_textField);
        return key->get_type() == api::EventType::Used;
    }
    static api::TextEditor* EditorOfField(int32_t id = kField)
    {
        return static_cast<api::TextEditor*>(
            api::GUIStateObjectCache::GetStateObject(ScriptingClassOfEditor(), id));
    }
    static ScriptingClass* ScriptingClassOfEditor() { return ApiClass("OxlenEngine", "TextEditor"); }
    // The field focused with its cursor at the end of its text.
    void Focus(api::GUIContent* content, bool multiline = false)
    {
        api::GUIUtility::set_keyboardControl(kField);
        Field(content, api::EventType::Layout, multiline);
        EditorOfField()->MoveTextEnd();
    }
};
} // namespace

TEST_F(GUITextFieldApiTest, TheMaximumLengthCutsTheTextOnEntry)
{
    const struct
    {
        int32_t maxLength;
        const char* expected;
    } cases[] = {{0, ""}, {-1, "abcdef"}, {3, "abc"}, {6, "abcdef"}};
    for (const auto& c : cases)
        EXPECT_EQ(Field(Content("abcdef"), api::EventType::Layout, false, c.maxLength), c.expected)
            << "maximum " << c.maxLength;
}

TEST_F(GUITextFieldApiTest, AClickFocusesTheFieldAndTypedCharactersReplaceTheSelection)
{
    api::GUIContent* content = Content("hello");
    Begin(api::EventType::MouseDown, api::Vector2{20.0f, 5.0f});
    api::GUI::DoTextField(kFieldRect, kField, content, false, -1, s_Skin->m_textField);
    EXPECT_EQ(api::GUIUtility::get_keyboardControl(), kField);
    EXPECT_EQ(api::GUIUtility::get_hotControl(), kField);
    EXPECT_EQ(EditorOfField()->get_cursorIndex(), 2);
    EXPECT_TRUE(s_TextFieldInput);

    EXPECT_TRUE(Type(content, KeyDown(u'X')));
    EXPECT_EQ(Text(content->m_Text), "heXllo");
    EXPECT_TRUE(api::GUI::get_changed());

    Field(content, api::EventType::MouseUp);
    EXPECT_EQ(api::GUIUtility::get_hotControl(), 0);

    // The editor's text is cut to the maximum length when it is written back.
    EXPECT_TRUE(Type(content, KeyDown(u'Y'), false, 6));
    EXPECT_EQ(Text(content->m_Text), "heXYll");
}

TEST_F(GUITextFieldApiTest, KeysReachOnlyTheFocusedFieldAndTabIsLeftForNavigation)
{
    api::GUIContent* content = Content("ab");
    EXPECT_FALSE(Type(content, KeyDown(u'x')));
    EXPECT_EQ(Text(content->m_Text), "ab");
    EXPECT_FALSE(s_TextFieldInput) << "an unfocused field asks for no text input";

    Focus(content);
    EXPECT_FALSE(Type(content, KeyDown(u'\t', 9)));
    EXPECT_FALSE(Type(content, KeyDown(0, 9)));
    EXPECT_FALSE(Type(content, KeyDown(u'\t')));
    EXPECT_EQ(Text(content->m_Text), "ab");
    EXPECT_FALSE(api::GUI::get_changed());
}

TEST_F(GUITextFieldApiTest, LineFeedsAndCharactersWithoutGlyphs)
{
    const struct
    {
        const char* name;
        char16_t character;
        bool multiline;
        api::EventModifiers modifiers;
        bool used;
        const char* expected;
    } cases[] = {
        {"line feed, single line", u'\n', false, {}, false, "ab"},
        {"line feed with Alt", u'\n', false, api::EventModifiers::Alt, true, "ab\n"},
        {"line feed, multiline", u'\n', true, {}, true, "ab\n"},
        {"a glyph the font lacks", kGlyphTheFontLacks, false, {}, false, "ab"},
        {"a character-less key", 0, false, {}, true, "ab"},
    };
    for (const auto& c : cases)
    {
        api::GUIContent* content = Content("ab");
        Focus(content, c.multiline);
        EXPECT_EQ(Type(content, KeyDown(c.character, 0, c.modifiers), c.multiline), c.used) << c.name;
        EXPECT_EQ(Text(content->m_Text), c.expected) << c.name;
        EXPECT_EQ(api::GUI::get_changed(), std::string(c.expected) != "ab") << c.name;
    }

    // While an input method composes, a character-less key deletes the selection.
    api::GUIContent* content = Content("abc");
    Focus(content);
    EditorOfField()->set_selectIndex(1);
    s_Composition = "ka";
    EXPECT_TRUE(Type(content, KeyDown(0)));
    EXPECT_EQ(Text(content->m_Text), "a");
    EXPECT_TRUE(api::GUI::get_changed());
}

TEST_F(GUITextFieldApiTest, MappedKeysEditAndATripleClickDraggedUpSelectsToTheEnd)
{
    api::GUIContent* content = Content("ab\ncd");
    Focus(content, true);
    EXPECT_TRUE(Type(content, KeyDown(0, 8, api::EventModifiers::FunctionKey), true));
    EXPECT_EQ(Text(content->m_Text), "ab\nc");
    EXPECT_TRUE(api::GUI::get_changed());

    api::Event* click = Begin(api::EventType::MouseDown, api::Vector2{5.0f, 25.0f});
    click->set_clickCount(3);
    api::GUI::DoTextField(api::Rect{0.0f, 0.0f, 100.0f, 40.0f}, kField, content, true, -1,
                          s_Skin->m_textField);
    Begin(api::EventType::MouseDrag, api::Vector2{5.0f, 5.0f});
    api::GUI::DoTextField(api::Rect{0.0f, 0.0f, 100.0f, 40.0f}, kField, content, true, -1,
                          s_Skin->m_textField);
    EXPECT_EQ(EditorOfField()->get_cursorIndex(), 0);
    EXPECT_EQ(EditorOfField()->get_selectIndex(), 4);
}

TEST_F(GUITextFieldApiTest, APasswordFieldRepaintsMaskedAndKeepsItsText)
{
    ScriptingString* secret = String("secret");
    api::GUIContent* content = Content("secret");
    Field(content, api::EventType::Repaint, false, -1, secret);
    ASSERT_EQ(s_StyleDraws.size(), 1u);
    EXPECT_EQ(s_StyleDraws[0], "******");
    EXPECT_EQ(Text(content->m_Text), "secret");

    // Focused, the editor draws the mask as well, and copying gives the buffer nothing.
    api::GUIUtility::set_keyboardControl(kField);
    Field(content, api::EventType::Layout, false, -1, secret);
    EXPECT_EQ(Field(content, api::EventType::Repaint, false, -1, secret), "secret");
    ASSERT_EQ(s_SelectionDraws.size(), 1u);
    EXPECT_EQ(s_SelectionDraws[0].text, "******");
    api::GUIUtility::set_systemCopyBuffer(String("kept"));
    EditorOfField()->Copy();
    EXPECT_EQ(Text(api::GUIUtility::get_systemCopyBuffer()), "");

    Begin(api::EventType::Layout);

    EXPECT_EQ(Text(api::GUI::PasswordFieldGetStrToRepaint(secret, u'*')), "secret") << "outside repaints";
    Begin(api::EventType::MouseDown);
    EXPECT_EQ(Text(api::GUI::PasswordFieldGetStrToRepaint(secret, u'*')), "******");
}

TEST_F(GUITextFieldApiTest, OnTheDeviceATapOpensTheKeyboardWhoseTextTheRepaintsCopy)
{
    api::Application::s_TestPlatform = 8;
    api::GUIContent* first = Content("name");
    Begin(api::EventType::MouseDown, api::Vector2{200.0f, 5.0f});
    api::GUI::DoTextField(kFieldRect, kField, first, false, 6, s_Skin->m_textField);
    ASSERT_TRUE(s_KeyboardOpenings.empty()) << "a tap outside the field";

    Begin(api::EventType::MouseDown, api::Vector2{5.0f, 5.0f});
    api::GUI::DoTextField(kFieldRect, kField, first, false, 6, s_Skin->m_textField);
    ASSERT_EQ(s_KeyboardOpenings.size(), 1u);
    EXPECT_EQ(s_KeyboardOpenings[0].text, "name");
    EXPECT_EQ(s_KeyboardOpenings[0].arguments.keyboardType, 0u);
    EXPECT_EQ(s_KeyboardOpenings[0].arguments.autocorrection, 1u);
    EXPECT_EQ(s_KeyboardOpenings[0].arguments.multiline, 0u);
    EXPECT_EQ(s_KeyboardOpenings[0].arguments.secure, 0u);
    EXPECT_EQ(api::GUI::s_HotTextField, kField);
    EXPECT_EQ(api::GUIUtility::get_keyboardControl(), kField);
    EXPECT_FALSE(s_TextFieldInput);

    api::GUI::set_changed(false);
    s_KeyboardText = "names and more";
    EXPECT_EQ(Field(first, api::EventType::Repaint, false, 6), "names ");
    EXPECT_FALSE(api::GUI::get_changed()) << "the keyboard is still open";
    s_KeyboardDone = true;
    EXPECT_EQ(Field(first, api::EventType::Repaint, false, 6), "names ");
    EXPECT_TRUE(api::GUI::get_changed());
    EXPECT_EQ(EditorOfField()->keyboardOnScreen, nullptr);

    // A second field's tap drops the first field's keyboard; a secure text opens a secure keyboard with it.
    s_KeyboardDone = false;
    Begin(api::EventType::MouseDown, api::Vector2{5.0f, 5.0f});
    api::GUI::DoTextField(kFieldRect, kField, first, false, 6, s_Skin->m_textField);
    ASSERT_NE(EditorOfField()->keyboardOnScreen, nullptr);
    api::GUIContent* second = Content("pin");
    Begin(api::EventType::MouseDown, api::Vector2{5.0f, 5.0f});
    api::GUI::DoTextFieldWithSecureText(kFieldRect, 6, second, false, -1, s_Skin->m_textField,
                                        String("1234"));
    EXPECT_EQ(EditorOfField()->keyboardOnScreen, nullptr);
    EXPECT_NE(EditorOfField(6)->keyboardOnScreen, nullptr);
    ASSERT_EQ(s_KeyboardOpenings.size(), 3u);
    EXPECT_EQ(s_KeyboardOpenings[2].text, "1234");
    EXPECT_EQ(s_KeyboardOpenings[2].arguments.secure, 1u);
    EXPECT_EQ(api::GUI::s_HotTextField, 6);
}

TEST_F(GUITextFieldApiTest, TheLayoutedFieldIsMeasuredWithTheCompositionButEditsThePlainText)
{
    ScopedTestScreen screen;
    const auto pass = [&](api::EventType type, const std::function<void()>& onGUI)
    {
        Begin(type);
        State().objectGUIState->Reset();
        api::GUIUtility::BeginGUI(0, 1, 1);
        onGUI();
        api::GUIUtility::EndGUI(1);
    };
    std::string edited;
    const auto onGUI = [&] { edited = Text(api::GUILayout::TextField(String("abc"), nullptr)); };
    s_Composition = "ka";
    pass(api::EventType::Layout, onGUI);
    ASSERT_FALSE(s_Measured.empty());
    EXPECT_EQ(s_Measured.back(), "abc") << "not focused";

    int32_t id = 0;
    pass(api::EventType::Layout, [&] { id = api::GUIUtility::GetControlID(api::FocusType::Keyboard); });
    api::GUIUtility::set_keyboardControl(id);
    s_Measured.clear();
    pass(api::EventType::Layout, onGUI);
    ASSERT_FALSE(s_Measured.empty());
    EXPECT_EQ(s_Measured.front(), "abcka");
    EXPECT_EQ(edited, "abc");
    EXPECT_EQ(EditorOfField(id)->get_selectIndex(), 3) << "the field took the focus";
}
