#include "Runtime/testsupport/ConsoleCapture.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUIUtility.h"
#include "support/TextEditingFixture.h"

#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;

// One key press: the state before it and the state expected after it. A cursor equal to the select
// index means that nothing is selected.
struct EditorKeyCase
{
    // In the notation of Event::KeyboardEvent, where a leading #, ^, % or & is a modifier: "left"
    // moves the cursor, while "#left" extends the selection.
    const char* key;
    const char* text;
    int32_t cursor;
    int32_t select;
    const char* textAfter;
    int32_t cursorAfter;
    int32_t selectAfter;
};

class TextEditorTest : public TextEditingTest
{
protected:
    static api::Event* Key(const char* key) { return api::Event::KeyboardEvent(String(key)); }
    // Takes the cursor first and the select index second. The order matters, because a selection
    // made backwards has the cursor as the smaller of the two.
    static void ExpectIndices(api::TextEditor* editor, int32_t cursor, int32_t select,
                              const std::string& what)
    {
        EXPECT_EQ(editor->get_cursorIndex(), cursor) << what;
        EXPECT_EQ(editor->get_selectIndex(), select) << what;
    }
    // Makes a new multiline editor for each row, so rows do not influence each other.
    // HandleKeyEvent must return true even where nothing moves, as for "left" at index 0, because
    // the key was still recognised. The platform has to be chosen before the call.
    static void RunKeyCases(const std::vector<EditorKeyCase>& cases, const std::string& set)
    {
        for (const EditorKeyCase& c : cases)
        {
            const std::string what = set + " " + c.key + " on \"" + c.text + "\"";
            api::TextEditor* editor = Editor(c.text, c.cursor, c.select, true);
            EXPECT_TRUE(editor->HandleKeyEvent(api::Event::KeyboardEvent(ScriptingStringNew(c.key)))) << what;
            EXPECT_EQ(Text(editor->content->m_Text), c.textAfter) << what;
            EXPECT_EQ(editor->get_cursorIndex(), c.cursorAfter) << what;
            EXPECT_EQ(editor->get_selectIndex(), c.selectAfter) << what;
        }
    }
};
} // namespace

TEST_F(TextEditorTest, WordAndLineHelpersFindTheirBoundaries)
{
    // Names the helper a row calls. The helpers differ in their parameters, so the switch below
    // does the calling; a failure message shows the enumerator as a number, counted from 0.
    enum Helper
    {
        kStartOfNextWord,
        kEndOfPreviousWord,
        kNextSeparator,
        kPrevSeparator,
        kEndOfClassificationForward,
        kEndOfClassificationBack,
        kEndOfLine,
    };
    // Spaces are skipped along with the word, but a tab or line break is a stop of its own: in
    // "ab\tcd" the next word from 0 is 2, and from 2 it is 3. Neighbouring symbols form one run,
    // so "ab.,cd" goes from 2 to 4. The separator helpers skip leading blanks and then the word,
    // which takes "  ab" from 0 to 4. The end of a line is the index of its line break, or the
    // text length on the last line.
    const struct
    {
        Helper helper;
        const char* text;
        int32_t from;
        int32_t expected;
    } cases[] = {
        {kStartOfNextWord, "ab  cd", 0, 4},
        {kStartOfNextWord, "ab\tcd", 2, 3},
        {kStartOfNextWord, "ab\ncd", 2, 3},
        {kStartOfNextWord, "ab\tcd", 0, 2},
        {kStartOfNextWord, "ab.,cd", 2, 4},
        {kStartOfNextWord, "ab", 2, 2},
        {kEndOfPreviousWord, "ab  cd", 6, 4},
        {kEndOfPreviousWord, "ab  cd", 4, 0},
        {kEndOfPreviousWord, "ab\tcd", 3, 2},
        {kEndOfPreviousWord, "ab", 0, 0},
        {kNextSeparator, "it's done", 0, 4},
        {kNextSeparator, "  ab", 0, 4},
        {kPrevSeparator, "ab cd", 5, 3},
        {kPrevSeparator, "ab cd", 3, 0},
        {kPrevSeparator, "ab", 0, 0},
        {kEndOfClassificationForward, "abc def", 1, 3},
        {kEndOfClassificationBack, "abc def", 5, 4},
        {kEndOfClassificationBack, "abc", 2, 0},
        {kEndOfClassificationForward, "abc", 3, 3},
        {kEndOfLine, "ab\ncd", 0, 2},
        {kEndOfLine, "ab\ncd", 3, 5},
    };
    for (const auto& c : cases)
    {
        api::TextEditor* editor = Editor(c.text);
        // No row expects a negative index, so a helper without a case in the switch would fail
        // instead of passing unnoticed.
        int32_t found = -1;
        switch (c.helper)
        {
        case kStartOfNextWord:
            found = editor->FindStartOfNextWord(c.from);
            break;
        case kEndOfPreviousWord:
            found = editor->FindEndOfPreviousWord(c.from);
            break;
        case kNextSeparator:
            found = editor->FindNextSeparator(c.from);
            break;
        case kPrevSeparator:
            found = editor->FindPrevSeparator(c.from);
            break;
        case kEndOfClassificationForward:
            found = editor->FindEndOfClassification(c.from, 1);
            break;
        case kEndOfClassificationBack:
            found = editor->FindEndOfClassification(c.from, -1);
            break;
        case kEndOfLine:
            found = editor->IndexOfEndOfLine(c.from);
            break;
        }
        EXPECT_EQ(found, c.expected) << "helper " << c.helper << " on \"" << c.text << "\" from " << c.from;
    }
    api::TextEditor* editor = Editor("");
    // The apostrophe counts as a letter, which is why "it's" is one word in the table above. The
    // no-break space counts as white space like an ordinary one.
    EXPECT_EQ(editor->ClassifyChar(u'\''), api::TextEditor::CharacterType::LetterLike);
    EXPECT_EQ(editor->ClassifyChar(u'\u00e9'), api::TextEditor::CharacterType::LetterLike);
    EXPECT_EQ(editor->ClassifyChar(u'-'), api::TextEditor::CharacterType::Symbol);
    EXPECT_EQ(editor->ClassifyChar(u'\u00a0'), api::TextEditor::CharacterType::WhiteSpace);
}

TEST_F(TextEditorTest, IndicesAreClampedAndOnlyAChangedCursorIsRevealed)
{
    api::TextEditor* editor = Editor("abc");
    // Cleared first, so that a later true can come only from the setters. Setting -4 is clamped to
    // 0, where the cursor already is, and must not ask for a reveal; 9 is clamped to 3 and must.
    editor->m_RevealCursor = false;
    editor->set_cursorIndex(-4);
    EXPECT_EQ(editor->get_cursorIndex(), 0);
    EXPECT_FALSE(editor->m_RevealCursor) << "the cursor stayed at 0";
    editor->set_cursorIndex(9);
    EXPECT_EQ(editor->get_cursorIndex(), 3);
    EXPECT_TRUE(editor->m_RevealCursor);
    editor->set_selectIndex(9);
    EXPECT_EQ(editor->get_selectIndex(), 3);
    // Both indices were clamped to the same 3, so the selection is empty.
    EXPECT_FALSE(editor->get_hasSelection());

    // Focus: a single line selects all, a multiline editor goes to the start; losing it resets the scroll.
    api::GUIUtility::set_keyboardControl(kEditorControl);
    // The editor compares its control id with the keyboard control and acts on a change. The test
    // therefore sets the control first and then calls this, once for gaining the focus and once
    // for losing it.
    editor->DetectFocusChange();
    EXPECT_TRUE(editor->hasFocus);
    ExpectIndices(editor, 0, 3, "single-line focus");
    api::TextEditor* lines = Editor("ab\ncd", 4, 4, true);
    lines->OnFocus();
    ExpectIndices(lines, 0, 0, "multiline focus");
    editor->scrollOffset = api::Vector2{5.0f, 5.0f};
    api::GUIUtility::set_keyboardControl(0);
    editor->DetectFocusChange();
    EXPECT_FALSE(editor->hasFocus);
    EXPECT_EQ(editor->scrollOffset.x, 0.0f);
}

TEST_F(TextEditorTest, ADoubleClickedWordIsSelectedAndTheFirstShiftArrowSwapsItsEnds)
{
    api::TextEditor* editor = Editor("abc def", 5, 5);
    editor->SelectCurrentWord();
    // "def" covers 4 to 7, and the cursor is put at its end.
    ExpectIndices(editor, 7, 4, "word under the cursor");
    EXPECT_TRUE(editor->m_bJustSelected);
    // Right after a word was selected, the first extension to the left swaps the ends, giving
    // cursor 4 and select 7, and then moves the cursor to 3. Clearing the flag keeps the next one
    // from swapping again.
    editor->SelectLeft();
    ExpectIndices(editor, 3, 7, "after the swap");
    EXPECT_FALSE(editor->m_bJustSelected);

    // Index 7 lies behind the last character, so the word before it has to be taken. On an empty
    // text nothing is selected and the flag stays false.
    api::TextEditor* atEnd = Editor("abc def", 7, 7);
    atEnd->SelectCurrentWord();
    ExpectIndices(atEnd, 7, 4, "the last word from the end");
    api::TextEditor* empty = Editor("");
    empty->SelectCurrentWord();
    ExpectIndices(empty, 0, 0, "empty text");
    EXPECT_FALSE(empty->m_bJustSelected);
}

TEST_F(TextEditorTest, DragsAfterADoubleOrTripleClickSnapToWordsOrParagraphs)
{
    // Words: a drag left of the word extends to the start of the word under the mouse.
    api::TextEditor* words = Editor("one two three", 5, 5);
    words->SelectCurrentWord();
    words->DblClickSnap(api::TextEditor::DblClickSnapping::WORDS);
    words->MouseDragSelectsWholeWords(true);
    // Sets the current event to a drag before the positions are passed in.
    Begin(api::EventType::MouseDrag);
    // x = 10 falls on index 1, inside "one", so the cursor snaps to 0. The fixed end becomes 8:
    // the end of "two" at 7 plus the space after it.
    words->SelectToPosition(api::Vector2{10.0f, 5.0f});
    ExpectIndices(words, 0, 8, "dragged onto the first word, the space after the word it began on kept");
    // x = 100 falls on index 10, inside "three", so the cursor goes to that word's end at 13, and
    // the fixed end returns to the start of "two" at 4.
    words->SelectToPosition(api::Vector2{100.0f, 5.0f});
    ExpectIndices(words, 13, 4, "dragged onto the last word");

    // Paragraphs: a triple click on the last paragraph, dragged upwards, keeps the selection to the end.
    api::TextEditor* lines = Editor("ab\ncd", 4, 4, true);
    // The triple click selects from 3 to the end at 5. When the drag goes above it, the fixed end
    // changes from 3 to 5, so the first clicked paragraph stays selected.
    lines->SelectCurrentParagraph();
    lines->MouseDragSelectsWholeWords(true);
    lines->DblClickSnap(api::TextEditor::DblClickSnapping::PARAGRAPHS);
    ExpectIndices(lines, 5, 3, "the last paragraph");
    lines->SelectToPosition(api::Vector2{10.0f, 5.0f});
    ExpectIndices(lines, 0, 5, "dragged onto the first paragraph");
}

TEST_F(TextEditorTest, DeviceKeysMoveSelectAndEdit)
{
    // Set before the first key event, since the key table is chosen by platform.
    api::Application::s_TestPlatform = 8;
    // With a selection, "left" and "right" collapse it to its near or far end without a further
    // step. "^right" stops at the end of a word (0 to 3) but "%right" at the start of the next (0
    // to 4). "^up" first goes to the start of the current paragraph and from there to the previous
    // one: 7, 6, 3. "^delete" also takes the blank after the word, whereas "^backspace" leaves the
    // blank before it.
    RunKeyCases(
        {
            {"left", "abc", 0, 0, "abc", 0, 0},
            {"right", "abc", 3, 3, "abc", 3, 3},
            {"left", "abc def", 1, 5, "abc def", 1, 1},
            {"right", "abc def", 1, 5, "abc def", 5, 5},
            {"#left", "abc def", 5, 5, "abc def", 4, 5},
            {"up", "ab\ncd", 4, 4, "ab\ncd", 1, 1},
            {"down", "ab\ncd", 1, 1, "ab\ncd", 4, 4},
            {"#down", "ab\ncd", 1, 1, "ab\ncd", 4, 1},
            {"home", "ab\ncd", 4, 4, "ab\ncd", 3, 3},
            {"end", "ab\ncd", 3, 3, "ab\ncd", 5, 5},
            {"^left", "abc def", 7, 7, "abc def", 4, 4},
            {"^right", "abc def", 0, 0, "abc def", 3, 3},
            {"^up", "ab\ncd\nef", 7, 7, "ab\ncd\nef", 6, 6},
            {"^up", "ab\ncd\nef", 6, 6, "ab\ncd\nef", 3, 3},
            {"^down", "ab\ncd", 0, 0, "ab\ncd", 2, 2},
            {"%right", "ab  cd", 0, 0, "ab  cd", 4, 4},
            {"#^left", "ab  cd", 6, 6, "ab  cd", 4, 6},
            {"#home", "ab\ncd", 5, 5, "ab\ncd", 3, 5},
            {"^a", "abc", 1, 1, "abc", 0, 3},
            {"backspace", "abcdef", 4, 1, "aef", 1, 1},
            {"#backspace", "abc", 2, 2, "ac", 1, 1},
            {"delete", "abc", 0, 0, "bc", 0, 0},
            {"^backspace", "ab cd", 5, 5, "ab ", 3, 3},
            {"^delete", "ab cd", 0, 0, "cd", 0, 0},
            {"%backspace", "ab\ncd", 5, 5, "ab\n", 3, 3},
        },
        "device");
}

TEST_F(TextEditorTest, TheMacSetIsChosenByPlatformCodeOrTheOperatingSystemOfCode17)
{
    const std::vector<EditorKeyCase> mac = {
        {"^a", "ab\ncd", 4, 4, "ab\ncd", 3, 3},
        {"^e", "ab\ncd", 0, 0, "ab\ncd", 2, 2},
        {"%left", "ab\ncd", 4, 4, "ab\ncd", 3, 3},
        {"^up", "ab\ncd", 4, 4, "ab\ncd", 0, 0},
        {"&left", "abc def", 7, 7, "abc def", 4, 4},
        {"#%down", "ab\ncd", 1, 1, "ab\ncd", 5, 1},
        {"%a", "abc", 1, 1, "abc", 0, 3},
        {"^h", "abc", 2, 2, "ac", 1, 1},
    };
    api::Application::s_TestPlatform = 1;
    RunKeyCases(mac, "platform 1");

    // The table built for the previous platform is still held in the static. Without this the
    // change of platform code would have no effect on the next key event.
    api::TextEditor::s_KeyActionEvents = nullptr;
    api::Application::s_TestPlatform = 17;
    s_OperatingSystem = "Mac OS X 10.9";
    RunKeyCases(mac, "platform 17 on a Mac");

    api::TextEditor::s_KeyActionEvents = nullptr;
    // Code 17 alone does not decide; the operating system text does. "^a" tells the sets apart:
    // here it selects all, giving 0 and 3, where the Mac set would leave both indices at 0.
    s_OperatingSystem = "Windows 7";
    RunKeyCases({{"^a", "abc", 1, 1, "abc", 0, 3}}, "platform 17 elsewhere");
}

TEST_F(TextEditorTest, CapsLockIsLeftOutOfTheLookUpButAnyOtherModifierCounts)
{
    api::Application::s_TestPlatform = 8;
    api::TextEditor* editor = Editor("abc", 2, 2);
    api::Event* capsLeft = Key("left");
    // Caps lock is taken out of the modifiers for the lookup, so the key still counts as a plain
    // "left" and moves the cursor from 2 to 1.
    capsLeft->set_capsLock(true);
    EXPECT_TRUE(editor->HandleKeyEvent(capsLeft));
    EXPECT_EQ(editor->get_cursorIndex(), 1);
    EXPECT_TRUE(capsLeft->get_capsLock()) << "the event's modifiers are put back";
    // This modifier has no entry with "left" in the device set, and a plain letter is no editing
    // command. Both are left unhandled, so the cursor stays at 1.
    EXPECT_FALSE(editor->HandleKeyEvent(Key("&left")));
    EXPECT_FALSE(editor->HandleKeyEvent(Key("x")));
    EXPECT_EQ(editor->get_cursorIndex(), 1);
}

TEST_F(TextEditorTest, EditingOperationsReportWhetherTheTextChanged)
{
    // The result says whether the text changed, not whether the operation was carried out:
    // deleting at either end of the text gives false, and so does a movement, although it still
    // asks for the cursor to be revealed.
    api::TextEditor* start = Editor("abc");
    EXPECT_FALSE(start->PerformOperation(api::TextEditOp::Backspace));
    EXPECT_EQ(Text(start->content->m_Text), "abc");
    api::TextEditor* end = Editor("abc", 3, 3);
    EXPECT_FALSE(end->PerformOperation(api::TextEditOp::DeleteWordForward));
    EXPECT_FALSE(end->PerformOperation(api::TextEditOp::Delete));
    EXPECT_FALSE(end->PerformOperation(api::TextEditOp::MoveLeft)) << "movements give no result";
    EXPECT_TRUE(end->m_RevealCursor);

    // A text cut shorter than the indices by the field is edited without reading past it.
    api::TextEditor* shortened = Editor("abcdef", 6, 6);
    // Replaces the text behind the editor's back, so both indices still say 6 while the text has
    // two characters. The insertion must land at the clamped index 2, giving "abx".
    shortened->content->m_Text = String("ab");
    EXPECT_FALSE(shortened->PerformOperation(api::TextEditOp::Backspace));
    shortened->ReplaceSelection(String("x"));
    EXPECT_EQ(Text(shortened->content->m_Text), "abx");

    ConsoleCapture console;
    // Values without an operation are reported on the console and give false; they do not raise.
    EXPECT_FALSE(start->PerformOperation(static_cast<api::TextEditOp>(8)));
    EXPECT_FALSE(start->PerformOperation(static_cast<api::TextEditOp>(46)));
    ASSERT_EQ(console.Texts().size(), 2u) << console.All();
    EXPECT_TRUE(console.Contains("The text editor has no operation for 8"));
    EXPECT_TRUE(console.Contains("The text editor has no operation for 46"));
}

TEST_F(TextEditorTest, CopyCutAndPasteGoThroughTheSystemCopyBuffer)
{
    api::GUIUtility::set_systemCopyBuffer(String("kept"));
    api::TextEditor* editor = Editor("abc def", 2, 2);
    editor->Copy();
    EXPECT_EQ(Text(api::GUIUtility::get_systemCopyBuffer()), "kept") << "nothing selected";

    // Cursor 2 and select 6 cover "c de". Cutting leaves "ab" and "f", with the cursor at 2, where
    // the paste below goes in.
    editor->set_selectIndex(6);
    EXPECT_TRUE(editor->PerformOperation(api::TextEditOp::Cut));
    EXPECT_EQ(Text(api::GUIUtility::get_systemCopyBuffer()), "c de");
    EXPECT_EQ(Text(editor->content->m_Text), "abf");

    // On a single line each line break becomes one space, and "\r\n" counts as one break, so "x y
    // z" is inserted. A multiline editor keeps the breaks as they are.
    api::GUIUtility::set_systemCopyBuffer(String("x\r\ny\nz"));
    EXPECT_TRUE(editor->PerformOperation(api::TextEditOp::Paste));
    EXPECT_EQ(Text(editor->content->m_Text), "abx y zf") << "a single line";
    api::TextEditor* lines = Editor("", 0, 0, true);
    EXPECT_TRUE(lines->Paste());
    EXPECT_EQ(Text(lines->content->m_Text), "x\r\ny\nz");

    api::GUIUtility::set_systemCopyBuffer(String(""));
    api::TextEditor* selected = Editor("abc", 0, 2);
    // Pasting nothing must not delete the selected text, as replacing it with an empty text would.
    EXPECT_FALSE(selected->Paste());
    ExpectIndices(selected, 0, 2, "an empty buffer keeps the selection");

    // A password field's text never reaches the buffer.
    api::TextEditor* password = Editor("secret", 0, 6);
    password->isPasswordField = true;
    password->Copy();
    EXPECT_EQ(Text(api::GUIUtility::get_systemCopyBuffer()), "");
    // The cut still reports a change of the text, although nothing is copied.
    EXPECT_TRUE(password->Cut());
    EXPECT_EQ(Text(api::GUIUtility::get_systemCopyBuffer()), "");
}

TEST_F(TextEditorTest, TheScrollKeepsTheCursorInViewOnlyForTextWiderThanTheField)
{
    api::TextEditor* narrow = Editor("abc", 3, 3);
    // Starts from a stale offset. The text is 30 wide and fits into the field, so the offset has
    // to return to 0.
    narrow->scrollOffset = api::Vector2{30.0f, 0.0f};
    narrow->m_RevealCursor = true;
    narrow->UpdateScrollOffset();
    EXPECT_EQ(narrow->scrollOffset.x, 0.0f);

    // 25 characters put the cursor at 250, and 250 - 100 = 150 brings it to the right edge. Going
    // back to index 2 puts it at 20, left of the visible part, so the offset becomes 20 and the
    // cursor sits at the left edge.
    api::TextEditor* wide = Editor(std::string(25, 'a'), 25, 25);
    wide->m_RevealCursor = true;
    wide->UpdateScrollOffset();
    EXPECT_EQ(wide->scrollOffset.x, 150.0f) << "the cursor at 250 in a field 100 wide";
    EXPECT_FALSE(wide->m_RevealCursor);
    wide->set_cursorIndex(2);
    wide->UpdateScrollOffset();
    EXPECT_EQ(wide->scrollOffset.x, 20.0f);

    // Four lines end at 80, and in a field 40 high the offset has to be 80 - 40 = 40.
    api::TextEditor* tall = Editor("a\nb\nc\nd", 7, 7, true);
    tall->m_RevealCursor = true;
    tall->UpdateScrollOffset();
    EXPECT_EQ(tall->scrollOffset.y, 40.0f) << "the fourth line's bottom at the field's bottom";
}

TEST_F(TextEditorTest, ACompositionIsDrawnInPlaceOfTheSelectionAndMarked)
{
    Begin(api::EventType::Repaint);
    // "def" is selected backwards, from 7 to 4. The composition "xy" takes its place in what is
    // drawn, so the marked range runs from 4 to 4 + 2 = 6.
    api::TextEditor* editor = Editor("abc def", 7, 4);
    editor->m_Position = api::Rect{10.0f, 20.0f, 100.0f, 40.0f};
    editor->controlID = 3;
    s_Composition = "xy";
    ScriptingString* text = editor->content->m_Text;
    editor->DrawCursor(text);
    ASSERT_EQ(s_SelectionDraws.size(), 1u);
    EXPECT_EQ(s_SelectionDraws[0].text, "abc xy");
    EXPECT_EQ(s_SelectionDraws[0].arguments.firstPos, 4);
    EXPECT_EQ(s_SelectionDraws[0].arguments.lastPos, 6);
    EXPECT_NE(s_SelectionDraws[0].arguments.drawSelectionAsComposition, 0);
    // Index 6 gives x = 60 inside the field. The position for the input method is absolute: the
    // field's x of 10 is added, giving 70, and y is 20 plus one line of 20.
    EXPECT_EQ(editor->graphicalCursorPos.x, 60.0f);
    EXPECT_EQ(s_CompositionCursor.x, 70.0f);
    EXPECT_EQ(s_CompositionCursor.y, 40.0f) << "below the line";
    // Compares the references, not the characters: the same string object must be back in the
    // content after drawing.
    EXPECT_EQ(editor->content->m_Text, text) << "the content's text is put back";

    // Without a composition the ordinary selection is drawn, and the positions are passed as
    // cursor and select index, unsorted: 7, then 4.
    s_Composition.clear();
    editor->DrawCursor(text);
    ASSERT_EQ(s_SelectionDraws.size(), 2u);
    EXPECT_EQ(s_SelectionDraws[1].text, "abc def");
    EXPECT_EQ(s_SelectionDraws[1].arguments.firstPos, 7);
    EXPECT_EQ(s_SelectionDraws[1].arguments.lastPos, 4);
    EXPECT_EQ(s_SelectionDraws[1].arguments.drawSelectionAsComposition, 0);
}
