/*
 * Drives a text input field through pointer events, key presses and a simulated on-screen
 * keyboard, then checks its text, its selection and the events it sends. Focus and keyboard input
 * take effect when a frame runs, so tests call frames->Run() between an action and its result.
 * SendKeys feeds a batch of keys to a focused field, while Press gives one key to a field, focused
 * or not, and can return the resulting edit state. The event log, the clipboard, the platform code
 * and the keyboard's text and flags are shared outside the field, so a test clears the log before
 * the step whose events it compares.
 */
#include "script_api/canvas/CanvasRenderer.h"
#include "support/InputFieldFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Field = UIPackage::InputField;

// Modifiers are bits and can be combined with |, as in command+shift; the key codes further down
// are plain numbers.
constexpr int32_t kShift = 1;
constexpr int32_t kControl = 2;
constexpr int32_t kCommand = 8;
constexpr int32_t kReturn = 13;
constexpr int32_t kEscape = 27;
constexpr int32_t kLetterA = 97;
constexpr int32_t kLetterC = 99;
constexpr int32_t kLetterX = 120;
constexpr int32_t kUp = 273;
constexpr int32_t kDown = 274;
constexpr int32_t kLeft = 276;

// A left-button pointer at the screen point.
UIPackage::PointerEventData* PointerAt(UIPackage::EventSystem* eventSystem, float x, float y)
{
    auto* pointer = script_runtime::New<UIPackage::PointerEventData>();
    pointer->Construct(eventSystem);
    pointer->button = UIPackage::InputButton::Left;
    pointer->position = api::Vector2{x, y};
    return pointer;
}

// The click only requests the focus, and the next frame carries it out. The whole text is selected
// backwards, with the anchor at the end (3) and the focus at the start (0).
TEST_F(InputFieldTest, AClickFocusesTheFieldAtTheNextLateUpdateWithItsWholeTextSelected)
{
    Field* field = NewField("abc");
    field->OnPointerClick(PointerAt(eventSystem, 400.0f, 300.0f));
    EXPECT_FALSE(field->get_isFocused()) << "not during the click";
    frames->Run();
    EXPECT_TRUE(field->get_isFocused());
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), field->get_gameObject());
    EXPECT_EQ(field->get_selectionAnchorPosition(), 3);
    EXPECT_EQ(field->get_selectionFocusPosition(), 0);

    frames->Run();
    field->OnSubmit(eventSystem->get_baseEventDataCache());
    EXPECT_FALSE(field->m_ActivateNextUpdate) << "a submit on a focused field does nothing";
}

TEST_F(InputFieldTest, EscapePutsTheTextBackSendingTheChangeThenTheEndOfEditing)
{
    Field* field = NewField("abc");
    Focus(field);
    // Focusing selected the whole text, so the typed 'd' replaces "abc" instead of being appended.
    SendKeys(field, {{0, 0, u'd'}});
    EXPECT_EQ(Text(field), "d");
    g_ControlEvents.clear();
    // Both keys go in one batch, so this also shows that the escape stops the reading of keys
    // queued behind it.
    SendKeys(field, {{kEscape, 0, 0}, {0, 0, u'e'}});
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_TRUE(field->get_wasCanceled());
    EXPECT_EQ(Text(field), "abc");
    EXPECT_EQ(g_ControlEvents, (std::vector<std::string>{"change:abc", "end:abc"})) << "the 'e' is not read";
}

TEST_F(InputFieldTest, ReturnFinishesASingleLineAndBreaksTheLineOfANewlineField)
{
    Field* single = NewField("ab");
    Focus(single);
    SendKeys(single, {{kReturn, 0, u'\r'}});
    EXPECT_FALSE(single->get_isFocused());
    EXPECT_EQ(g_ControlEvents.back(), "end:ab");

    Field* multi = NewField("ab", 200.0f, 60.0f, Field::LineType::MultiLineNewline);
    Focus(multi);
    // Collapses the selection left by the focus; otherwise the line break would replace "ab"
    // instead of following it.
    multi->set_caretPosition(2);
    EXPECT_EQ(Press(multi, kReturn, 0, u'\r'), Field::EditState::Continue);
    EXPECT_EQ(Text(multi), "ab\n");
    Field* submit = NewField("ab", 200.0f, 60.0f, Field::LineType::MultiLineSubmit);
    EXPECT_EQ(Press(submit, kReturn, 0, u'\r'), Field::EditState::Finish);
    // The end-of-text character typed into a single line is ignored.
    single->set_caretPosition(2);
    Press(single, 0, 0, 3);
    EXPECT_EQ(Text(single), "ab");
}

// One key press: the platform code and selection before it, and the selection expected after it.
// Equal anchor and focus mean a bare caret; the focus is the end that shift moves.
struct CaretMove
{
    const char* label;
    // Decides which modifier makes an arrow jump by words: command under 1, control under 7.
    int32_t platform;
    int32_t anchor;
    int32_t focus;
    int32_t keyCode;
    int32_t modifiers;
    int32_t anchorAfter;
    int32_t focusAfter;
};

TEST_F(InputFieldTest, CaretKeysMoveOrExtendTheSelectionByCharactersWordsAndLines)
{
    // "one two,three": the separators are the space at 3 and the comma at 7.
    const std::vector<CaretMove> moves = {
        {"shift+left extends", 1, 1, 3, kLeft, kShift, 1, 2},
        {"left collapses to the left end", 1, 3, 1, kLeft, 0, 1, 1},
        {"left moves one", 1, 5, 5, kLeft, 0, 4, 4},
        {"command+left skips the separator before the caret", 1, 8, 8, kLeft, kCommand, 4, 4},
        {"command+left from within a word", 1, 10, 10, kLeft, kCommand, 8, 8},
        {"control+left on a control platform", 7, 8, 8, kLeft, kControl, 4, 4},
        {"control+left is a plain left on a command platform", 1, 8, 8, kLeft, kControl, 7, 7},
        {"up goes to the start of a single line", 1, 5, 5, kUp, 0, 0, 0},
        {"down goes to its end", 1, 5, 5, kDown, 0, 13, 13},
        {"shift+down extends to the end", 1, 5, 5, kDown, kShift, 5, 13},
    };
    Field* field = NewField("one two,three");
    for (const CaretMove& move : moves)
    {
        // The rows share one field, so each sets the platform and both selection ends before its
        // key and nothing carries over. In the first command+left row, the caret at 8 passes the
        // comma at 7 and stops at 4, just after the space; from 10 it stops at 8, just after the
        // comma.
        api::Application::s_TestPlatform = move.platform;
        field->set_selectionAnchorPosition(move.anchor);
        field->set_selectionFocusPosition(move.focus);
        Press(field, move.keyCode, move.modifiers);
        EXPECT_EQ(field->get_selectionAnchorPosition(), move.anchorAfter) << move.label;
        EXPECT_EQ(field->get_selectionFocusPosition(), move.focusAfter) << move.label;
    }
}

TEST_F(InputFieldTest, UpAndDownInAMultiLineFieldKeepTheColumnAndAClickFindsItsLine)
{
    Field* field = NewField("ab\ncd\nef", 200.0f, 90.0f, Field::LineType::MultiLineNewline);
    Focus(field);
    // The lines start at 0, 3 and 6, so a caret at 4 is in column 1. Up therefore leads to 0 + 1 =
    // 1 and down to 6 + 1 = 7.
    field->set_caretPosition(4);
    field->UpdateLabel();
    Press(field, kUp);
    EXPECT_EQ(field->get_caretPosition(), 1) << "under the 'd': the 'b' of the line above";
    Press(field, kUp);
    EXPECT_EQ(field->get_caretPosition(), 0) << "up from the first line: its start";
    field->set_caretPosition(4);
    Press(field, kDown, kShift);
    EXPECT_EQ(field->get_selectionAnchorPosition(), 4);
    EXPECT_EQ(field->get_selectionFocusPosition(), 7) << "the 'f' of the line below";
    Press(field, kDown, kShift);
    EXPECT_EQ(field->get_selectionFocusPosition(), 8) << "down from the last line: the text's end";

    // A second click at the left edge of the second line.
    RebuildAndDraw({canvas});
    const float lineHeight =
        static_cast<float>((*field->m_TextComponent->get_cachedTextGenerator()->get_lines())[0].height);
    // The field is 90 high around y 300, so its top is at 345, and one and a half line heights
    // below that is the middle of the second line. That line starts at character 3.
    field->OnPointerDown(PointerAt(eventSystem, 301.0f, 345.0f - 1.5f * lineHeight));
    EXPECT_EQ(field->get_caretPosition(), 3);
    EXPECT_FALSE(field->get_hasTextSelection());
}

TEST_F(InputFieldTest, ShortcutsSelectCopyAndCutWhileShiftedLettersAreTyped)
{
    Field* field = NewField("abc");
    Press(field, kLetterA, kCommand);
    EXPECT_EQ(Utf8(field->GetSelectedText()), "abc");
    Press(field, kLetterC, kCommand);
    EXPECT_EQ(s_Clipboard, "abc");

    field->set_caretPosition(3);
    // Adding shift stops command+A from being the select-all shortcut, so the character passed
    // with the key is inserted at the caret.
    Press(field, kLetterA, kCommand | kShift, u'A');
    EXPECT_EQ(Text(field), "abcA") << "command+shift+A types";

    field->m_InputType = Field::InputType::Password;
    field->SelectAll();
    Press(field, kLetterX, kCommand);
    EXPECT_EQ(s_Clipboard, "") << "a password is never copied";
    EXPECT_EQ(Text(field), "") << "but still cut";
}

TEST_F(InputFieldTest, ASecondClickPlacesTheCaretWhereTheFirstLeftTheWholeTextSelected)
{
    Field* field = NewField("abcdef");
    field->OnPointerEnter(PointerAt(eventSystem, 300.0f, 300.0f));
    field->OnPointerDown(PointerAt(eventSystem, 300.0f, 300.0f));
    frames->Run();
    ASSERT_TRUE(field->get_isFocused());
    EXPECT_TRUE(field->get_hasTextSelection());
    EXPECT_TRUE(field->m_FocusTransitionDone) << "the press that focused it keeps it highlighted";
    // Draws the newly focused field before the next press, whose position is matched against the
    // laid-out characters.
    RebuildAndDraw({canvas});
    field->OnPointerDown(PointerAt(eventSystem, 300.0f + 1.0f, 300.0f));
    EXPECT_FALSE(field->get_hasTextSelection());
    EXPECT_EQ(field->get_caretPosition(), 0);
    field->OnPointerDown(PointerAt(eventSystem, 500.0f, 300.0f));
    EXPECT_EQ(field->get_caretPosition(), 6) << "right of the text: its end";
    field->DeactivateInputField();
    EXPECT_FALSE(field->m_FocusTransitionDone);
}

TEST_F(InputFieldTest, DraggingLeftOfASingleLineMovesTheSelectionOneCharacterATwentiethOfASecondApart)
{
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    // At 100 wide the field starts at x 350, so the pointer at x 300 lies outside on the left. The
    // text is too long to fit, which leaves characters hidden on that side to step through.
    Field* field = NewField(text, 100.0f);
    Focus(field);
    field->MoveTextEnd(false);
    // Replaces the frame driver after the focus, so that each frame from here on lasts 0.03 s.
    frames.emplace(0.03);
    RebuildAndDraw({canvas});
    const int32_t start = field->m_DrawStart;
    // The drag takes three steps to the left, so enough characters must lie before the first drawn
    // one.
    ASSERT_GT(start, 4);
    UIPackage::PointerEventData* pointer = PointerAt(eventSystem, 300.0f, 300.0f);
    field->OnBeginDrag(pointer);
    field->OnDrag(pointer);
    EXPECT_TRUE(field->m_DragOutside);
    EXPECT_EQ(field->get_selectionFocusPosition(), start - 1) << "the first step comes with the drag";
    // Frames of 0.03 s: the next steps come with the second and the fourth.
    const std::vector<int32_t> stepsAfterEachFrame = {1, 2, 2, 3};
    // The frames end at 0.03, 0.06, 0.09 and 0.12 s. A wait of 0.05 s is first over at 0.06 and
    // the next one at 0.12, hence the counts 1, 2, 2, 3, which include the step made by the drag
    // itself.
    for (const int32_t steps : stepsAfterEachFrame)
    {
        frames->Run();
        EXPECT_EQ(field->get_selectionFocusPosition(), start - steps);
    }
    EXPECT_EQ(field->get_selectionAnchorPosition(), static_cast<int32_t>(text.size()));

    field->OnEndDrag(pointer);
    // Two frames last 0.06 s, longer than one wait, so a repeat that was still running would show
    // as a fourth step.
    frames->Run();
    frames->Run();
    EXPECT_EQ(field->get_selectionFocusPosition(), start - 3) << "no more after the drag ends";
    EXPECT_EQ(field->m_DragCoroutine, nullptr);
}

TEST_F(InputFieldTest, DisablingAFocusedFieldEndsEditingAndDropsTheCaretMesh)
{
    Field* field = NewField("abc");
    Focus(field);
    RebuildAndDraw({canvas});
    // Without a caret mesh to begin with, the null check after disabling would prove nothing.
    ASSERT_NE(field->m_CaretRenderer, nullptr);
    ASSERT_NE(field->m_Mesh, nullptr);
    g_ControlEvents.clear();
    field->set_enabled(false);
    EXPECT_EQ(g_ControlEvents, (std::vector<std::string>{"end:abc"}));
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(field->m_Mesh, nullptr);
}

// The handheld path: the player's platform code, where an on-screen keyboard edits the text.
class InputFieldKeyboardTest : public InputFieldTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the platform code set after it is the one in force when
        // the test focuses a field.
        InputFieldTest::SetUp();
        api::Application::s_TestPlatform = 8;
    }
};

TEST_F(InputFieldKeyboardTest, FocusOpensTheKeyboardWithTheFieldsTextAndSettings)
{
    Field* field = NewField("abc");
    field->set_contentType(Field::ContentType::Password);
    // Written after the content type, so 4 is the value the focus passes on, whatever the content
    // type selects.
    field->m_KeyboardType = 4;
    Focus(field);
    ASSERT_EQ(s_KeyboardOpenings.size(), 1u);
    EXPECT_EQ(s_KeyboardOpenings[0].text, "abc");
    EXPECT_EQ(s_KeyboardOpenings[0].arguments.keyboardType, 4u);
    EXPECT_EQ(s_KeyboardOpenings[0].arguments.secure, 1u);
    EXPECT_EQ(s_KeyboardOpenings[0].arguments.multiline, 0u);
    EXPECT_EQ(s_HideInput, (std::vector<bool>{false}));
    EXPECT_FALSE(field->get_hasTextSelection()) << "the keyboard edits; nothing is selected in place";
}

TEST_F(InputFieldKeyboardTest, KeyboardTextIsFilteredCutToTheLimitAndWrittenBack)
{
    Field* digits = NewField("");
    digits->set_contentType(Field::ContentType::IntegerNumber);
    digits->m_CharacterLimit = 3;
    Focus(digits);
    // Letters are dropped before the limit counts: "1a2b34" becomes "1234" and then "123". Cutting
    // to three characters first would leave "1a2" and so only "12".
    s_KeyboardText = "1a2b34";
    frames->Run();
    EXPECT_EQ(Text(digits), "123");
    // The corrected text goes back to the keyboard, so both hold the same text. The log shows one
    // change for the final result, not one per character.
    EXPECT_EQ(s_KeyboardText, "123");
    EXPECT_EQ(digits->get_caretPosition(), 3);
    EXPECT_EQ(g_ControlEvents, (std::vector<std::string>{"change:123"}));
}

TEST_F(InputFieldKeyboardTest, AKeyboardLineBreakEndsASubmitFieldAndIsKeptByANewlineField)
{
    Field* submit = NewField("", 200.0f, 60.0f, Field::LineType::MultiLineSubmit);
    Focus(submit);
    // The text is taken up to the break and "cd" is dropped. The log holds the end of editing
    // alone, with no change event before it.
    s_KeyboardText = "ab\rcd";
    frames->Run();
    EXPECT_FALSE(submit->get_isFocused());
    EXPECT_EQ(submit->m_Text->length, 2);
    EXPECT_EQ(g_ControlEvents, (std::vector<std::string>{"end:ab"}));
    EXPECT_FALSE(s_KeyboardActive);

    g_ControlEvents.clear();
    Field* newline = NewField("", 200.0f, 60.0f, Field::LineType::MultiLineNewline);
    Focus(newline);
    s_KeyboardText = "ab\ncd";
    frames->Run();
    EXPECT_TRUE(newline->get_isFocused());
    EXPECT_EQ(Text(newline), "ab\ncd");
}

TEST_F(InputFieldKeyboardTest, AKeyboardDoneEndsEditingOnceAndACancelledOnePutsTheTextBack)
{
    Field* field = NewField("abc");
    Focus(field);
    s_KeyboardText = "abcd";
    frames->Run();
    s_KeyboardDone = true;
    frames->Run();
    // An extra frame with the done flag still set, to show that the end is sent only once.
    frames->Run();
    EXPECT_EQ(g_ControlEvents, (std::vector<std::string>{"change:abcd", "end:abcd"}));

    g_ControlEvents.clear();
    // Focusing again makes "abcd" the text a cancel returns to, not the original "abc".
    Focus(field);
    s_KeyboardText = "xyz";
    s_KeyboardDone = true;
    s_KeyboardCanceled = true;
    // Text, done and cancel all arrive in the same frame. The new text is applied first, then
    // undone, so two changes come before the end.
    frames->Run();
    EXPECT_EQ(Text(field), "abcd");
    EXPECT_EQ(g_ControlEvents, (std::vector<std::string>{"change:xyz", "change:abcd", "end:abcd"}));
}
} // namespace
