/*
 * Runs the script text editor and GUI text fields against native functions replaced by small
 * lambdas, so a test can foresee each measure, cursor position and draw. SetUp clears the static
 * records, installs the replacements and then builds a skin; the replacements answer from those
 * statics or append to them, and a test reads them afterwards. The statics exist because a lambda
 * turned into a plain function pointer cannot capture the fixture. TearDown drops the replacements
 * before the base fixture goes down.
 */
#pragma once
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "Runtime/text/fonts/Font.h"
#include "script_api/application/Application.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/TextEditor.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/text/Font.h"
#include "support/GUIPassFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Text editing inside a GUI pass, over a monospaced stand-in for the text library: every character is 10
// points wide, every line 20 high, lines break only at line feeds. The styles' draws, the input method's
// composition and cursor, the on-screen keyboard and the font's glyphs (all but the snowman) are the test's.
class TextEditingTest : public GUIPassTest
{
protected:
    // One selection draw. The arguments are copied, since the native receives only a pointer to
    // the caller's structure.
    struct SelectionDraw
    {
        std::string text;
        OxlenEngine::Internal_DrawWithTextSelectionArguments arguments;
    };
    // One request to open the on-screen keyboard, with its initial text and a copy of the
    // arguments.
    struct KeyboardOpening
    {
        std::string text;
        OxlenEngine::TouchScreenKeyboard_InternalConstructorHelperArguments arguments;
    };

    // The control ID of the editors made by Editor, which never has the keyboard focus.
    static constexpr int32_t kEditorControl = 99;
    static constexpr char16_t kGlyphTheFontLacks = u'\u2603';

    // Texts of the plain style draws in call order; the rectangle, control and focus flag passed
    // with them are not kept.
    static inline std::vector<std::string> s_StyleDraws;
    static inline std::vector<SelectionDraw> s_SelectionDraws;
    // Texts passed to the size measurement, in call order. The height measurement adds nothing
    // here.
    static inline std::vector<std::string> s_Measured;
    static inline std::vector<KeyboardOpening> s_KeyboardOpenings;
    // Inputs a test may change in the middle of a pass: the replacements read them at each call,
    // not when they are installed.
    static inline std::string s_Composition;
    static inline OxlenEngine::Vector2 s_CompositionCursor{};
    static inline std::string s_KeyboardText;
    static inline bool s_KeyboardDone = false;
    static inline std::string s_OperatingSystem;
    // The last value the GUI code passed to set_textFieldInput.
    static inline bool s_TextFieldInput = false;
    static inline OxlenEngine::GUISkin* s_Skin = nullptr;

    // NewFont produces an engine Font, so its class has to be registered on top of those of the
    // GUI pass.
    void RegisterFurtherClasses() override
    {
        GUIPassTest::RegisterFurtherClasses();
        RegisterFontClass();
    }
    // The order matters: base fixture first, then the statics, the replacements and last the skin,
    // whose construction may already reach a replaced native.
    void SetUp() override
    {
        GUIPassTest::SetUp();
        // Statics outlive a test, so each is put back to its starting value here; a new one needs
        // its own line or it leaks into the next test.
        s_StyleDraws.clear();
        s_SelectionDraws.clear();
        s_Measured.clear();
        s_KeyboardOpenings.clear();
        s_Composition.clear();
        s_CompositionCursor = {};
        s_KeyboardText.clear();
        s_KeyboardDone = false;
        s_OperatingSystem = "Linux";
        s_TextFieldInput = false;
        OxlenEngine::Application::s_TestPlatform = 1;
        OverrideBindings();
        s_Skin = NewSkin();
        s_Skin->m_textField = NewStyle();
        s_Skin->m_Font = NewFont();
        // With the clock fixed as well, cursor flashing does not depend on when the test runs.
        s_Skin->get_settings()->m_CursorFlashSpeed = 0.0f;
        OxlenEngine::GUI::set_skin(s_Skin);
    }
    void TearDown() override
    {
        OxlenEngine::Application::s_TestPlatform = -1;
        // This is static state of the GUI class and would otherwise carry over to the next test.
        OxlenEngine::GUI::s_HotTextField = -1;
        // Destroys the replacements while the base fixture is still up.
        m_Overrides.clear();
        GUIPassTest::TearDown();
    }

    // The text goes over as a C string, so anything after an embedded NUL is cut off.
    static ScriptingString* String(const std::string& text) { return ScriptingStringNew(text.c_str()); }
    // A null string reads "(null)", which lets a test tell it from an empty one.
    static std::string Text(ScriptingString* text)
    {
        return text != nullptr ? script_runtime::StringToUtf8(text) : std::string("(null)");
    }
    // A font of the engine behind its script object; the measuring and drawing natives the tests replace
    // never read it.
    static OxlenEngine::Font* NewFont()
    {
        return static_cast<OxlenEngine::Font*>(GetOrCreateScriptingWrapper(Produce<::Font>()));
    }
    static OxlenEngine::GUIContent* Content(const std::string& text)
    {
        OxlenEngine::GUIContent* content = OxlenEngine::NewGUIContent();
        content->m_Text = String(text);
        return content;
    }
    // An editor over the text in a 100 x 40 field at (0, 0), the cursor and select index as given.
    static OxlenEngine::TextEditor* Editor(const std::string& text, int32_t cursor = 0, int32_t select = 0,
                                           bool multiline = false)
    {
        auto* editor =
            static_cast<OxlenEngine::TextEditor*>(ScriptingObjectNew(ApiClass("OxlenEngine", "TextEditor")));
        // Construct runs before the assignments below, so its own defaults cannot overwrite them.
        editor->Construct();
        editor->style = NewStyle();
        editor->controlID = kEditorControl;
        editor->multiline = multiline;
        editor->content->m_Text = String(text);
        editor->m_Position = OxlenEngine::Rect{0.0f, 0.0f, 100.0f, 40.0f};
        // The indices are set last, when the setters meet the final text.
        editor->set_cursorIndex(cursor);
        editor->set_selectIndex(select);
        return editor;
    }

private:
    // The content's UTF-16 code units, empty for a null content or text. Indices count these
    // units, so a surrogate pair takes two of them and measures 20 points.
    static std::u16string Units(OxlenEngine::GUIContent* content)
    {
        if (content == nullptr || content->m_Text == nullptr)
            return {};
        return {content->m_Text->Characters(), static_cast<size_t>(content->m_Text->length)};
    }
    // Unlike Text, this turns a null content or text into an empty string.
    static std::string Utf8(OxlenEngine::GUIContent* content)
    {
        return content != nullptr && content->m_Text != nullptr
                   ? script_runtime::StringToUtf8(content->m_Text)
                   : std::string();
    }
    // The start index of each line.
    static std::vector<int32_t> LineStarts(const std::u16string& text)
    {
        // The list is never empty: "" gives {0}, "ab\ncd" gives {0, 3}, and "ab\n" also gives {0,
        // 3}, the last line being empty.
        std::vector<int32_t> starts = {0};
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == u'\n')
                starts.push_back(static_cast<int32_t>(i + 1));
        return starts;
    }

    // Each replacement is keyed by the native's full signature. The unary plus turns the lambda
    // into a function pointer, from which Override deduces its type.
    void OverrideBindings()
    {
        namespace api = OxlenEngine;
        // Answers the same skin for every number, and reads s_Skin at the call because SetUp
        // assigns it only after this installation.
        Override(
            "OxlenEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)",
            +[](int32_t) -> ScriptingObject* { return s_Skin; });
        Override(
            "OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,OxlenEngine."
            "Rect&,"
            "OxlenEngine.GUIContent,System.Int32,OxlenEngine.Vector2&)",
            +[](intptr_t, api::Rect* position, api::GUIContent* content, int32_t index, api::Vector2* result)
            {
                const std::u16string text = Units(content);
                const std::vector<int32_t> starts = LineStarts(text);
                // An index outside the text is moved to its nearest end.
                index = std::clamp(index, 0, static_cast<int32_t>(text.size()));
                size_t line = 0;
                // Finds the last line starting at or before the index. In "ab\ncd" index 2, the
                // line feed, stays on the first line at x + 20, while index 3 starts the second at
                // y + 20.
                while (line + 1 < starts.size() && starts[line + 1] <= index)
                    ++line;
                *result = api::Vector2{position->x + 10.0f * static_cast<float>(index - starts[line]),
                                       position->y + 20.0f * static_cast<float>(line)};
            });
        Override(
            "OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_GetCursorStringIndex(System.IntPtr,OxlenEngine."
            "Rect&,"
            "OxlenEngine.GUIContent,OxlenEngine.Vector2&)",
            +[](intptr_t, api::Rect* position, api::GUIContent* content, api::Vector2* point)
            {
                const std::u16string text = Units(content);
                const std::vector<int32_t> starts = LineStarts(text);
                // Points above the field give the first line and points below the text the last
                // one.
                const int32_t line = std::clamp(static_cast<int32_t>((point->y - position->y) / 20.0f), 0,
                                                static_cast<int32_t>(starts.size()) - 1);
                // The end leaves out the line feed, so a click past a line's end lands before its
                // break.
                const int32_t lineEnd = static_cast<size_t>(line + 1) < starts.size()
                                            ? starts[static_cast<size_t>(line + 1)] - 1
                                            : static_cast<int32_t>(text.size());
                const int32_t lineStart = starts[static_cast<size_t>(line)];
                // Adding a half picks the nearer character edge: an offset of 14 gives column 1,
                // an offset of 16 column 2.
                const int32_t column = static_cast<int32_t>((point->x - position->x) / 10.0f + 0.5f);
                return std::clamp(lineStart + column, lineStart, lineEnd);
            });
        Override(
            "OxlenEngine.Time::get_realtimeSinceStartup()", +[] { return 5.0f; });
        Override(
            "OxlenEngine.GUIStyle::Internal_GetLineHeight(System.IntPtr)", +[](intptr_t) { return 20.0f; });
        Override(
            "OxlenEngine.GUIStyle::Internal_CalcSize(System.IntPtr,OxlenEngine.GUIContent,OxlenEngine."
            "Vector2&)",
            +[](intptr_t, api::GUIContent* content, api::Vector2* size)
            {
                s_Measured.push_back(Utf8(content));
                const std::u16string text = Units(content);
                const std::vector<int32_t> starts = LineStarts(text);
                // The widest line counts without its line feed: "ab\ncde" measures 30 x 40, and an
                // empty text 0 x 20.
                int32_t widest = 0;
                for (size_t line = 0; line < starts.size(); ++line)
                {
                    const int32_t end =
                        line + 1 < starts.size() ? starts[line + 1] - 1 : static_cast<int32_t>(text.size());
                    widest = std::max(widest, end - starts[line]);
                }
                *size = api::Vector2{10.0f * static_cast<float>(widest),
                                     20.0f * static_cast<float>(starts.size())};
            });
        // The width is ignored since lines never wrap, so the height agrees with the one from the
        // size measurement.
        Override(
            "OxlenEngine.GUIStyle::Internal_CalcHeight(System.IntPtr,OxlenEngine.GUIContent,System.Single)",
            +[](intptr_t, api::GUIContent* content, float)
            { return 20.0f * static_cast<float>(LineStarts(Units(content)).size()); });
        Override(
            "OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,OxlenEngine.Rect&,OxlenEngine."
            "GUIContent,System.Int32,System.Boolean)",
            +[](intptr_t, api::Rect*, api::GUIContent* content, int32_t, bool)
            { s_StyleDraws.push_back(Utf8(content)); });
        Override(
            "OxlenEngine.GUIStyle::Internal_DrawWithTextSelection(OxlenEngine.GUIContent,OxlenEngine."
            "Internal_"
            "DrawWithTextSelectionArguments&)",
            +[](api::GUIContent* content, api::Internal_DrawWithTextSelectionArguments* arguments) {
                s_SelectionDraws.push_back({Utf8(content), *arguments});
            });
        // Every style reports a null font, even though the skin has one.
        Override(
            "OxlenEngine.GUIStyle::GetFontInternal()",
            +[](ScriptingObject*) -> ScriptingObject* { return nullptr; });
        Override(
            "OxlenEngine.Font::HasCharacter(System.Char)",
            +[](ScriptingObject*, char16_t c) { return c != kGlyphTheFontLacks; });
        Override(
            "OxlenEngine.Input::get_compositionString()", +[] { return String(s_Composition); });
        Override(
            "OxlenEngine.Input::INTERNAL_set_compositionCursorPos(OxlenEngine.Vector2&)",
            +[](api::Vector2* position) { s_CompositionCursor = *position; });
        Override(
            "OxlenEngine.GUIUtility::set_textFieldInput(System.Boolean)",
            +[](bool value) { s_TextFieldInput = value; });
        Override(
            "OxlenEngine.SystemInfo::get_operatingSystem()", +[] { return String(s_OperatingSystem); });
        // Records the opening and creates nothing native. A null text is kept as "(null)", and the
        // second string is dropped.
        Override(
            "OxlenEngine.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper(OxlenEngine."
            "TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)",
            +[](ScriptingObject*, api::TouchScreenKeyboard_InternalConstructorHelperArguments* arguments,
                BindingString text, BindingString) {
                s_KeyboardOpenings.push_back({Text(text.text), *arguments});
            });
        Override(
            "OxlenEngine.TouchScreenKeyboard::get_text()",
            +[](ScriptingObject*) { return String(s_KeyboardText); });
        Override(
            "OxlenEngine.TouchScreenKeyboard::get_done()", +[](ScriptingObject*) { return s_KeyboardDone; });
        // There is nothing to release, as the replaced constructor helper made nothing.
        Override(
            "OxlenEngine.TouchScreenKeyboard::Destroy()", +[](ScriptingObject*) {});
    }
    template <typename Function> void Override(const char* fullName, Function function)
    {
        m_Overrides.push_back(std::make_unique<BindingOverride>(fullName, function));
    }

    // Filled by SetUp and emptied by TearDown. The pointers keep each replacement at a fixed
    // address while the vector grows.
    std::vector<std::unique_ptr<BindingOverride>> m_Overrides;
};
