/*
 * Keeps the editing state of a text field: the text in a GUIContent and two indices into it, the
 * cursor and the select index, whose span is the selection. Move methods set both indices to one
 * place, while Select methods mostly move the cursor and leave the other end. Word and paragraph
 * steps scan the characters; visual rows and mouse positions are resolved by the style's hit tests
 * on the laid-out content. Index changes go through clamping setters, and a real cursor change
 * asks the next UpdateScrollOffset to bring the cursor into view. DrawCursor swaps the text and
 * offsets for one draw and then restores them.
 */
#include "script_api/gui/TextEditor.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/RectOffset.h"
#include "script_api/input/Input.h"
#include "script_api/system/TouchScreenKeyboard.h"

#include <algorithm>
#include <string>

namespace OxlenEngine
{
namespace
{
constexpr char16_t kEditorLineFeed = u'\n';

// Gives a null content, style or event the exception that script code would see, and passes other
// values through for use in one expression.
template <typename T> T* EditorNotNull(T* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return value;
}

// The index of the last line feed at or before the index (searched from the text's end when the index lies
// beyond it), -1 when there is none.
int32_t LastLineFeedAtOrBefore(std::u16string_view text, int32_t index)
{
    // In "ab\ncd" index 4 finds the feed at 2 and index 1 finds none. A negative index, as callers
    // pass at the start of the text, skips the loop and also gives -1.
    for (int32_t i = std::min(index, static_cast<int32_t>(text.size()) - 1); i >= 0; --i)
        if (text[static_cast<size_t>(i)] == kEditorLineFeed)
            return i;
    return -1;
}

// The index just after the line feed before the index, 0 at the first line.
int32_t AfterPreviousLineFeed(std::u16string_view text, int32_t index)
{
    // In "ab\ncd" index 4 gives 3. An index on the feed itself, 2, starts searching at 1 and so
    // still belongs to the first line, giving 0.
    return LastLineFeedAtOrBefore(text, index - 1) + 1;
}

// Null reads as empty text. The view points into the string's own characters and copies nothing.
std::u16string_view EditorTextOf(ScriptingString* text)
{
    if (text == nullptr)
        return {};
    return {text->Characters(), static_cast<size_t>(text->length)};
}
// White space as the base library tests it; letters and digits are ASCII's, Latin-1's letters and, above
// Latin-1, every unit outside the white space and the general and CJK punctuation blocks.
bool IsEditorWhiteSpace(char16_t c)
{
    return (c >= 9 && c <= 13) || c == 32 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool IsEditorLetterOrDigit(char16_t c)
{
    if (c < 0x80)
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit in the middle of the
    // Latin-1 letters.
    if (c < 0x100)
        return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    if (IsEditorWhiteSpace(c))
        return false;
    return !(c >= 0x2000 && c <= 0x206F) && !(c >= 0x3000 && c <= 0x303F);
}
} // namespace

// Sets both objects that the other methods need; a script may replace the fields later, hence the
// null checks on use.
void TextEditor::Construct()
{
    content = NewGUIContent();
    style = GUIStyle::get_none();
}

std::u16string_view TextEditor::Text()
{
    return EditorTextOf(EditorNotNull(content)->m_Text);
}

int32_t TextEditor::TextLength()
{
    return static_cast<int32_t>(Text().size());
}

// Puts a new string into the content and leaves the indices as they are, so a caller that shortens
// the text has to set them again.
void TextEditor::SetText(std::u16string_view text)
{
    EditorNotNull(content)->m_Text =
        script_runtime::AllocateString(text.data(), static_cast<int32_t>(text.size()));
}

// An unchanged rectangle returns early and spares the layout calls in UpdateScrollOffset.
void TextEditor::set_position(Rect value)
{
    if (Rect::op_Equality(m_Position, value))
        return;
    m_Position = value;
    UpdateScrollOffset();
}

// The index may equal the length, which is the place after the last character. The comparison uses
// the clamped value: setting 9 in a text of 5 with the cursor already at 5 changes nothing and
// asks for no scrolling.
void TextEditor::set_cursorIndex(int32_t value)
{
    const int32_t previous = m_CursorIndex;
    m_CursorIndex = std::clamp(value, 0, TextLength());
    if (m_CursorIndex != previous)
        m_RevealCursor = true;
}

// Clamps like the cursor's setter but never asks for scrolling, as the view follows the cursor.
void TextEditor::set_selectIndex(int32_t value)
{
    m_SelectIndex = std::clamp(value, 0, TextLength());
}

// A multiline field starts with the cursor at the top and nothing selected, a single-line one with
// its whole text selected.
void TextEditor::OnFocus()
{
    if (multiline)
    {
        set_selectIndex(0);
        set_cursorIndex(0);
    }
    else
        SelectAll();
    hasFocus = true;
}

// Shows the text from its beginning again; the cursor and the selection are kept.
void TextEditor::OnLostFocus()
{
    hasFocus = false;
    scrollOffset = Vector2{0.0f, 0.0f};
}

// Compares the remembered focus with the GUI's keyboard control, so the focus handlers run once
// per change. Loss is tested before gain.
void TextEditor::DetectFocusChange()
{
    const int32_t keyboardControl = GUIUtility::get_keyboardControl();
    if (hasFocus && controlID != keyboardControl)
        OnLostFocus();
    if (!hasFocus && controlID == keyboardControl)
        OnFocus();
}

// The cursor takes the front end and the select index the back, so revealing the cursor shows the
// start of the text.
void TextEditor::SelectAll()
{
    set_cursorIndex(0);
    set_selectIndex(TextLength());
}

void TextEditor::SelectNone()
{
    set_selectIndex(m_CursorIndex);
}

// Keeps the height of the index's pixel position and moves to x 0, so the hit test answers with
// the first index of the same visual row. A wrapped row counts here, unlike in
// AfterPreviousLineFeed.
int32_t TextEditor::GetGraphicalLineStart(int32_t p)
{
    GUIStyle* field = EditorNotNull(style);
    Vector2 point = field->GetCursorPixelPosition(m_Position, content, p);
    point.x = 0.0f;
    return field->GetCursorStringIndex(m_Position, content, point);
}

int32_t TextEditor::GetGraphicalLineEnd(int32_t p)
{
    GUIStyle* field = EditorNotNull(style);
    Vector2 point = field->GetCursorPixelPosition(m_Position, content, p);
    // Moves the point far to the right, so that the hit test lands on the row's last index; this
    // holds for rows that end within 5000 of the position.
    point.x += 5000.0f;
    return field->GetCursorStringIndex(m_Position, content, point);
}

// Vertical moves shift this stored point and ask the style which index lies there.
void TextEditor::GrabGraphicalCursorPos()
{
    graphicalCursorPos = EditorNotNull(style)->GetCursorPixelPosition(m_Position, content, m_CursorIndex);
}

// The point is relative to the visible part, so the scroll offset is added to reach the same place
// in the full text. With shift held only the select index follows the mouse and the cursor stays
// as the other end.
void TextEditor::MoveCursorToPosition(Vector2 cursorPosition)
{
    set_selectIndex(EditorNotNull(style)->GetCursorStringIndex(
        m_Position, content, Vector2::op_Addition(cursorPosition, scrollOffset)));
    if (!EditorNotNull(Event::get_current())->get_shift())
        set_cursorIndex(m_SelectIndex);
    // Runs last: if the control has just received the keyboard focus, OnFocus sets both indices
    // anew.
    DetectFocusChange();
}

// Extends the selection during a mouse drag. In plain mode only the cursor follows the mouse; in
// word or paragraph mode both ends snap outwards around m_DblClickInitPos, depending on which side
// of it the mouse is.
void TextEditor::SelectToPosition(Vector2 cursorPosition)
{
    int32_t p = EditorNotNull(style)->GetCursorStringIndex(
        m_Position, content, Vector2::op_Addition(cursorPosition, scrollOffset));
    if (!m_MouseDragSelectsWholeWords)
    {
        set_cursorIndex(p);
        return;
    }
    const int32_t length = TextLength();
    if (m_DblClickSnap == DblClickSnapping::WORDS)
    {
        // Dragging backwards puts the cursor at the front of the word under the mouse, and the
        // select index at the end of the run that holds the initial position.
        if (p < m_DblClickInitPos)
        {
            set_cursorIndex(FindEndOfClassification(p, -1));
            set_selectIndex(FindEndOfClassification(m_DblClickInitPos, 1));
        }
        else
        {
            // The place after the last character has no character to classify, so the last one is
            // used. In an empty text this makes p -1, which passes through the search unchanged
            // and is clamped to 0 by the setter.
            if (p >= length)
                p = length - 1;
            set_cursorIndex(FindEndOfClassification(p, 1));
            // After a word selection the initial position is that word's end, so one back lies
            // inside it. In "foo bar baz" with 7 recorded, a drag to 9 gives cursor 11 and select
            // index 4, which is "bar baz".
            set_selectIndex(FindEndOfClassification(m_DblClickInitPos - 1, -1));
        }
        return;
    }
    // Paragraph snapping, where paragraphs end at line feeds and not at wrapped rows.
    const std::u16string_view text = Text();
    if (p < m_DblClickInitPos)
    {
        set_cursorIndex(p > 0 ? LastLineFeedAtOrBefore(text, std::max(0, p - 2)) + 1 : 0);
        set_selectIndex(m_DblClickInitPos >= length ? length
                                                    : LastLineFeedAtOrBefore(text, m_DblClickInitPos));
    }
    else
    {
        // In "ab\ncd\nef" with 6 recorded, a drag to 7 puts the cursor at the end, 8. Stepping
        // back two from 6 passes the feed at 5 that closes the selected paragraph, so the search
        // finds the one at 2 and the select index becomes 3.
        set_cursorIndex(p < length ? IndexOfEndOfLine(p) : length);
        set_selectIndex(LastLineFeedAtOrBefore(text, std::max(0, m_DblClickInitPos - 2)) + 1);
    }
}

// Collapses the selection to the cursor first and then grows it to both ends of the run of like
// characters there: in "foo bar" a cursor at 5 gives select index 4 and cursor 7. On a space or a
// symbol, the run of those is selected.
void TextEditor::SelectCurrentWord()
{
    set_selectIndex(m_CursorIndex);
    const int32_t length = TextLength();
    if (length == 0)
        return;
    // A cursor after the last character steps back onto it, so a double click past the end still
    // selects the last run.
    if (m_CursorIndex >= length)
        set_cursorIndex(length - 1);
    if (m_SelectIndex >= length)
        set_selectIndex(length - 1);
    if (m_CursorIndex < m_SelectIndex)
    {
        set_cursorIndex(FindEndOfClassification(m_CursorIndex, -1));
        set_selectIndex(FindEndOfClassification(m_SelectIndex, 1));
    }
    else
    {
        set_cursorIndex(FindEndOfClassification(m_CursorIndex, 1));
        set_selectIndex(FindEndOfClassification(m_SelectIndex, -1));
    }
    // Tells the next SelectLeft or SelectRight that neither end has been chosen as the moving one
    // yet.
    m_bJustSelected = true;
}

// The selection takes in the closing line feed: in "ab\ncd\nef" both indices at 4 become cursor 6
// and select index 3. On the last line the extra 1 is clamped away.
void TextEditor::SelectCurrentParagraph()
{
    if (m_CursorIndex < TextLength())
        set_cursorIndex(IndexOfEndOfLine(m_CursorIndex) + 1);
    if (m_SelectIndex != 0)
        set_selectIndex(LastLineFeedAtOrBefore(Text(), m_SelectIndex - 1) + 1);
}

// Records the cursor as the fixed point for later drags, so a word or paragraph has to be selected
// before this call.
void TextEditor::MouseDragSelectsWholeWords(bool on)
{
    m_MouseDragSelectsWholeWords = on;
    m_DblClickInitPos = m_CursorIndex;
}

void TextEditor::DblClickSnap(DblClickSnapping snapping)
{
    m_DblClickSnap = snapping;
}

// During repaint and layout events the scroll offset stays as it is; other event types recalculate
// it.
void TextEditor::UpdateScrollOffsetIfNeeded()
{
    const EventType type = EditorNotNull(Event::get_current())->get_type();
    if (type != EventType::Repaint && type != EventType::Layout)
        UpdateScrollOffset();
}

// Works on each axis by itself: content that fits is not scrolled, and otherwise the offset moves
// just far enough to show the cursor, and only if the cursor has moved since the last call.
void TextEditor::UpdateScrollOffset()
{
    GUIStyle* field = EditorNotNull(style);
    // The rectangle starts at the origin, so the cursor position comes out in the text's own
    // coordinates and can be compared with the scroll offset.
    const Rect area{0.0f, 0.0f, m_Position.width, m_Position.height};
    graphicalCursorPos = field->GetCursorPixelPosition(area, content, m_CursorIndex);
    RectOffset* padding = field->get_padding();
    const Rect inner = padding->Remove(m_Position);
    const float contentWidth = field->CalcSize(content).x;
    const float contentHeight = field->CalcHeight(content, m_Position.width);
    const float padLeft = static_cast<float>(padding->get_left());
    const float padTop = static_cast<float>(padding->get_top());
    const float padBottom = static_cast<float>(padding->get_bottom());

    if (contentWidth < m_Position.width)
        scrollOffset.x = 0.0f;
    else if (m_RevealCursor)
    {
        // With an inner width of 100, no scrolling and the cursor at 150, the offset becomes 50
        // and the cursor sits at the right edge. The second test handles a cursor left of the
        // view.
        if (graphicalCursorPos.x + 1.0f > scrollOffset.x + inner.width)
            scrollOffset.x = graphicalCursorPos.x - inner.width;
        if (graphicalCursorPos.x < scrollOffset.x + padLeft)
            scrollOffset.x = graphicalCursorPos.x - padLeft;
    }
    const float lineHeight = field->get_lineHeight();
    if (contentHeight < inner.height)
        scrollOffset.y = 0.0f;
    else if (m_RevealCursor)
    {
        // The whole line must be visible and not just its top: inner height 40, top padding 2,
        // line height 15 and a cursor at 60 give 60 - 40 - 2 + 15 = 33.
        if (graphicalCursorPos.y + lineHeight > scrollOffset.y + inner.height + padTop)
            scrollOffset.y = graphicalCursorPos.y - inner.height - padTop + lineHeight;
        if (graphicalCursorPos.y < scrollOffset.y + padTop)
            scrollOffset.y = graphicalCursorPos.y - padTop;
    }
    // When text was removed, the old offset can lie beyond the content and show empty space. A
    // content height of 100, inner height 40, paddings of 2 and offset 80 come back to 56.
    if (scrollOffset.y > 0.0f && contentHeight - scrollOffset.y < inner.height)
        scrollOffset.y = contentHeight - inner.height - padTop - padBottom;
    // The correction above can fall below 0 when the padding is larger than the overflow.
    scrollOffset.y = std::max(scrollOffset.y, 0.0f);
    // The request is used up, so later calls leave the view where it is until the cursor moves
    // again.
    m_RevealCursor = false;
}

// Draws the given text in place of the field's own, with the input method's unfinished composition
// spliced in if there is one. The content and the style are changed only for the draw, and the
// indices are not touched.
void TextEditor::DrawCursor(ScriptingString* newText)
{
    GUIStyle* field = EditorNotNull(style);
    ScriptingString* const previousText = EditorNotNull(content)->m_Text;
    const std::u16string_view composition = EditorTextOf(Input::get_compositionString());
    const std::u16string_view drawn = EditorTextOf(newText);
    const int32_t drawnLength = static_cast<int32_t>(drawn.size());
    // The composition stands in place of the selection, whichever end the cursor is at; indices beyond a text
    // the field cut shorter are kept inside it.
    const int32_t selectionStart = std::min(std::min(m_CursorIndex, m_SelectIndex), drawnLength);
    const int32_t selectionEnd = std::min(std::max(m_CursorIndex, m_SelectIndex), drawnLength);
    const int32_t compositionLength = static_cast<int32_t>(composition.size());
    int32_t cursor = m_CursorIndex;
    if (!composition.empty())
    {
        // For "hello" with 1 to 3 selected and the composition "XY" this builds "h" + "XY" + "lo",
        // and the cursor goes after the composition, at 3.
        std::u16string spliced(drawn.substr(0, static_cast<size_t>(selectionStart)));
        spliced += composition;
        spliced += drawn.substr(static_cast<size_t>(selectionEnd));
        SetText(spliced);
        cursor = selectionStart + compositionLength;
    }
    else
        content->m_Text = newText;

    graphicalCursorPos =
        field->GetCursorPixelPosition(Rect{0.0f, 0.0f, m_Position.width, m_Position.height}, content, cursor);
    // The style may be shared with other controls, so its offset is saved here and put back after
    // drawing; otherwise their text would be shifted too.
    const Vector2 contentOffset = field->get_contentOffset();
    field->set_contentOffset(Vector2::op_Subtraction(contentOffset, scrollOffset));
    field->set_Internal_clipOffset(scrollOffset);
    // A point one line below the cursor, moved from text to control coordinates and freed of the
    // scrolling, so that the input method's window does not cover the line being typed.
    const Vector2 windowAt{graphicalCursorPos.x + m_Position.x,
                           graphicalCursorPos.y + m_Position.y + field->get_lineHeight()};
    Input::set_compositionCursorPos(Vector2::op_Subtraction(windowAt, scrollOffset));
    // A composition is passed as the selected span, so it stands out from the finished text;
    // without one the real selection is drawn.
    if (!composition.empty())
        field->DrawWithTextSelection(m_Position, content, controlID, selectionStart,
                                     selectionStart + compositionLength, true);
    else
        field->DrawWithTextSelectionPlain(m_Position, content, controlID, m_CursorIndex, m_SelectIndex);
    field->set_contentOffset(contentOffset);
    field->set_Internal_clipOffset(Vector2{0.0f, 0.0f});
    // Puts the field's own string object back, so neither the composition nor the drawn text ends
    // up in the content.
    content->m_Text = previousText;
}
// The apostrophe counts as a letter, which keeps "don't" one word. An underscore is a symbol and
// does split words.
TextEditor::CharacterType TextEditor::ClassifyChar(char16_t c)
{
    if (IsEditorLetterOrDigit(c) || c == u'\'')
        return CharacterType::LetterLike;
    if (IsEditorWhiteSpace(c))
        return CharacterType::WhiteSpace;
    return CharacterType::Symbol;
}

// Walks from p over characters of the same class. Direction must be 1 or -1: forwards it gives the
// index after the run, backwards the run's first index. In "foo bar" from 5 these are 7 and 4. An
// index outside the text comes back unchanged and is left to the setters' clamping.
int32_t TextEditor::FindEndOfClassification(int32_t p, int32_t direction)
{
    const std::u16string_view text = Text();
    const int32_t length = static_cast<int32_t>(text.size());
    if (p < 0 || p >= length)
        return p;
    const CharacterType start = ClassifyChar(text[static_cast<size_t>(p)]);
    do
    {
        p += direction;
        if (p < 0)
            return 0;
        if (p >= length)
            return length;
    } while (ClassifyChar(text[static_cast<size_t>(p)]) == start);
    // The loop stops one past the run on either side. Going backwards that is the character before
    // it, hence the 1 added.
    return direction == 1 ? p : p + 1;
}

// Skips whatever is not a letter and then the word itself, ending just behind it: in "foo, bar"
// index 3 gives 8.
int32_t TextEditor::FindNextSeparator(int32_t p)
{
    const std::u16string_view text = Text();
    const int32_t length = static_cast<int32_t>(text.size());
    while (p < length && ClassifyChar(text[static_cast<size_t>(p)]) != CharacterType::LetterLike)
        ++p;
    while (p < length && ClassifyChar(text[static_cast<size_t>(p)]) == CharacterType::LetterLike)
        ++p;
    return p;
}

// The mirror of FindNextSeparator, looking at the character before p: in "foo, bar" index 5 passes
// the space and the comma and stops at 0, the start of "foo".
int32_t TextEditor::FindPrevSeparator(int32_t p)
{
    const std::u16string_view text = Text();
    p = std::min(p, static_cast<int32_t>(text.size())) - 1;
    while (p > 0 && ClassifyChar(text[static_cast<size_t>(p)]) != CharacterType::LetterLike)
        --p;
    while (p >= 0 && ClassifyChar(text[static_cast<size_t>(p)]) == CharacterType::LetterLike)
        --p;
    return p + 1;
}

// Leaves the current run of letters or symbols and then the white space after it: "foo bar" from 0
// gives 4. Unlike FindNextSeparator it ends at the front of a word, and a run of symbols counts as
// a word.
int32_t TextEditor::FindStartOfNextWord(int32_t p)
{
    const std::u16string_view text = Text();
    const int32_t length = static_cast<int32_t>(text.size());
    if (p >= length)
        return length;
    const char16_t first = text[static_cast<size_t>(p)];
    const CharacterType type = ClassifyChar(first);
    if (type != CharacterType::WhiteSpace)
    {
        ++p;
        while (p < length && ClassifyChar(text[static_cast<size_t>(p)]) == type)
            ++p;
    }
    else if (first == u'\t' || first == kEditorLineFeed)
        return p + 1;
    if (p == length)
        return length;
    // Only a plain space starts the skipping, so a word directly followed by a tab or line feed
    // ends the move there. Once started, the skip passes every kind of white space.
    if (text[static_cast<size_t>(p)] == u' ')
        while (p < length && ClassifyChar(text[static_cast<size_t>(p)]) == CharacterType::WhiteSpace)
            ++p;
    return p;
}

// Passes plain spaces backwards and then the run before them, ending at that run's first
// character: "foo bar" with two trailing spaces goes from 9 to 4. If a tab or line feed is met
// instead, the move stops on it.
int32_t TextEditor::FindEndOfPreviousWord(int32_t p)
{
    const std::u16string_view text = Text();
    p = std::min(p, static_cast<int32_t>(text.size()));
    if (p <= 0)
        return 0;
    --p;
    while (p > 0 && text[static_cast<size_t>(p)] == u' ')
        --p;
    const CharacterType type = ClassifyChar(text[static_cast<size_t>(p)]);
    if (type != CharacterType::WhiteSpace)
        while (p > 0 && ClassifyChar(text[static_cast<size_t>(p - 1)]) == type)
            --p;
    return p;
}

// Gives the index of the next line feed, counting one at startIndex itself, or the text's length.
// A start beyond the text finds nothing and also gives the length.
int32_t TextEditor::IndexOfEndOfLine(int32_t startIndex)
{
    const std::u16string_view text = Text();
    const size_t found = text.find(kEditorLineFeed, static_cast<size_t>(std::max(startIndex, 0)));
    return found == std::u16string_view::npos ? static_cast<int32_t>(text.size())
                                              : static_cast<int32_t>(found);
}
// With a selection the cursor only jumps to its front, without a further step.
void TextEditor::MoveLeft()
{
    if (get_hasSelection())
    {
        const int32_t start = std::min(m_CursorIndex, m_SelectIndex);
        set_cursorIndex(start);
        set_selectIndex(start);
        return;
    }
    set_cursorIndex(m_CursorIndex - 1);
    // Reads the field and not the calculated value, so it takes the clamped index at the start of
    // the text.
    set_selectIndex(m_CursorIndex);
}

void TextEditor::MoveRight()
{
    if (get_hasSelection())
    {
        const int32_t end = std::max(m_CursorIndex, m_SelectIndex);
        set_cursorIndex(end);
        set_selectIndex(end);
        return;
    }
    set_cursorIndex(m_CursorIndex + 1);
    // A focus change here can move both indices through OnFocus; copying the cursor afterwards
    // still leaves no selection.
    DetectFocusChange();
    set_selectIndex(m_CursorIndex);
}

// Starts from the back end of a selection, and MoveDown from the front end.
void TextEditor::MoveUp()
{
    const int32_t end = std::max(m_CursorIndex, m_SelectIndex);
    set_cursorIndex(end);
    set_selectIndex(end);
    GrabGraphicalCursorPos();
    // One unit above the cursor's top lies in the row above, at the same x.
    graphicalCursorPos.y -= 1.0f;
    const int32_t above = EditorNotNull(style)->GetCursorStringIndex(m_Position, content, graphicalCursorPos);
    set_cursorIndex(above);
    set_selectIndex(above);
}

void TextEditor::MoveDown()
{
    const int32_t start = std::min(m_CursorIndex, m_SelectIndex);
    set_cursorIndex(start);
    set_selectIndex(start);
    GrabGraphicalCursorPos();
    // The line height plus 5 reaches from the cursor's top into the row below. The null check here
    // also covers the unchecked use of the style in the next statement.
    graphicalCursorPos.y += EditorNotNull(style)->get_lineHeight() + 5.0f;
    const int32_t below = style->GetCursorStringIndex(m_Position, content, graphicalCursorPos);
    set_cursorIndex(below);
    set_selectIndex(below);
}

// Goes by line feeds, so in a wrapped paragraph it can jump up several rows;
// MoveGraphicalLineStart stays in the visual row.
void TextEditor::MoveLineStart()
{
    const int32_t lineStart = AfterPreviousLineFeed(Text(), std::min(m_CursorIndex, m_SelectIndex));
    set_cursorIndex(lineStart);
    set_selectIndex(lineStart);
}

// Stops on the line feed and not after it, so a repeated call does not move on to the next line.
void TextEditor::MoveLineEnd()
{
    const int32_t lineEnd = IndexOfEndOfLine(std::max(m_CursorIndex, m_SelectIndex));
    set_cursorIndex(lineEnd);
    set_selectIndex(lineEnd);
}

void TextEditor::MoveTextStart()
{
    set_cursorIndex(0);
    set_selectIndex(0);
}

void TextEditor::MoveTextEnd()
{
    const int32_t length = TextLength();
    set_cursorIndex(length);
    set_selectIndex(length);
}

// Works from the front of a selection, and its counterpart for the row's end from the back.
void TextEditor::MoveGraphicalLineStart()
{
    const int32_t lineStart = GetGraphicalLineStart(std::min(m_CursorIndex, m_SelectIndex));
    set_cursorIndex(lineStart);
    set_selectIndex(lineStart);
}

void TextEditor::MoveGraphicalLineEnd()
{
    const int32_t lineEnd = GetGraphicalLineEnd(std::max(m_CursorIndex, m_SelectIndex));
    set_cursorIndex(lineEnd);
    set_selectIndex(lineEnd);
}

// The first call drops to the selection's front end, so the word search starts there and not at
// the cursor.
void TextEditor::MoveWordLeft()
{
    set_cursorIndex(std::min(m_CursorIndex, m_SelectIndex));
    set_cursorIndex(FindPrevSeparator(m_CursorIndex));
    set_selectIndex(m_CursorIndex);
}

// The search starts from the selection's back end and stops behind the next word.
void TextEditor::MoveWordRight()
{
    set_cursorIndex(std::max(m_CursorIndex, m_SelectIndex));
    const int32_t next = FindNextSeparator(m_CursorIndex);
    set_cursorIndex(next);
    set_selectIndex(next);
}

void TextEditor::MoveParagraphForward()
{
    set_cursorIndex(std::max(m_CursorIndex, m_SelectIndex));
    if (m_CursorIndex >= TextLength())
        return;
    // The 1 added moves off a line feed the cursor already stands on: in "ab\ncd" from 2 the
    // search starts at 3 and reaches the end, 5.
    const int32_t next = IndexOfEndOfLine(m_CursorIndex + 1);
    set_cursorIndex(next);
    set_selectIndex(next);
}

void TextEditor::MoveParagraphBackward()
{
    set_cursorIndex(std::min(m_CursorIndex, m_SelectIndex));
    // Stepping back two passes the feed just before a cursor at a line's start: in "ab\ncd" from 3
    // the search begins at 1, finds nothing and gives 0. Otherwise the cursor would stay where it
    // is.
    const int32_t previous = m_CursorIndex > 1 ? LastLineFeedAtOrBefore(Text(), m_CursorIndex - 2) + 1 : 0;
    set_cursorIndex(previous);
    set_selectIndex(previous);
}

// An existing selection is only collapsed to its back end, by MoveRight; the word step then takes
// another call.
void TextEditor::MoveToStartOfNextWord()
{
    if (get_hasSelection())
    {
        MoveRight();
        return;
    }
    const int32_t next = FindStartOfNextWord(m_CursorIndex);
    set_cursorIndex(next);
    set_selectIndex(next);
}

void TextEditor::MoveToEndOfPreviousWord()
{
    if (get_hasSelection())
    {
        MoveLeft();
        return;
    }
    const int32_t previous = FindEndOfPreviousWord(m_CursorIndex);
    set_cursorIndex(previous);
    set_selectIndex(previous);
}

// Right after SelectCurrentWord the cursor is at the word's back end. The ends are swapped so that
// the selection grows to the left and does not shrink: with "bar" in "foo bar" selected, cursor 7
// and select index 4 become 3 and 7.
void TextEditor::SelectLeft()
{
    if (m_bJustSelected && m_CursorIndex > m_SelectIndex)
    {
        const int32_t cursor = m_CursorIndex;
        set_cursorIndex(m_SelectIndex);
        set_selectIndex(cursor);
    }
    // Cleared on the first step, so that later ones move the same end.
    m_bJustSelected = false;
    set_cursorIndex(m_CursorIndex - 1);
}

// The mirror of SelectLeft: the swap happens only if the cursor is at the front end.
void TextEditor::SelectRight()
{
    if (m_bJustSelected && m_CursorIndex < m_SelectIndex)
    {
        const int32_t cursor = m_CursorIndex;
        set_cursorIndex(m_SelectIndex);
        set_selectIndex(cursor);
    }
    m_bJustSelected = false;
    set_cursorIndex(m_CursorIndex + 1);
}

// Uses the same point above the cursor as MoveUp, but starts from the cursor itself and leaves the
// select index, so the selection extends.
void TextEditor::SelectUp()
{
    GrabGraphicalCursorPos();
    graphicalCursorPos.y -= 1.0f;
    set_cursorIndex(EditorNotNull(style)->GetCursorStringIndex(m_Position, content, graphicalCursorPos));
}

void TextEditor::SelectDown()
{
    GrabGraphicalCursorPos();
    graphicalCursorPos.y += EditorNotNull(style)->get_lineHeight() + 5.0f;
    set_cursorIndex(style->GetCursorStringIndex(m_Position, content, graphicalCursorPos));
}

void TextEditor::SelectTextStart()
{
    set_cursorIndex(0);
}

void TextEditor::SelectTextEnd()
{
    set_cursorIndex(TextLength());
}

// Moves the cursor even if it crosses the select index; ExpandSelectGraphicalLineStart avoids that
// crossing.
void TextEditor::SelectGraphicalLineStart()
{
    set_cursorIndex(GetGraphicalLineStart(m_CursorIndex));
}

void TextEditor::SelectGraphicalLineEnd()
{
    set_cursorIndex(GetGraphicalLineEnd(m_CursorIndex));
}

// Grows the selection to the start of its first visual row whichever end the cursor is at. With
// select index 2, cursor 6 and a row starting at 0, the result is cursor 0 and select index 6, so
// nothing selected is lost.
void TextEditor::ExpandSelectGraphicalLineStart()
{
    if (m_CursorIndex < m_SelectIndex)
    {
        set_cursorIndex(GetGraphicalLineStart(m_CursorIndex));
        return;
    }
    const int32_t cursor = m_CursorIndex;
    set_cursorIndex(GetGraphicalLineStart(m_SelectIndex));
    set_selectIndex(cursor);
}

// The same growth towards the row's end: cursor 2, select index 6 and a row ending at 9 become
// cursor 9 and select index 2.
void TextEditor::ExpandSelectGraphicalLineEnd()
{
    if (m_CursorIndex > m_SelectIndex)
    {
        set_cursorIndex(GetGraphicalLineEnd(m_CursorIndex));
        return;
    }
    const int32_t cursor = m_CursorIndex;
    set_cursorIndex(GetGraphicalLineEnd(m_SelectIndex));
    set_selectIndex(cursor);
}

// Borrows MoveWordLeft, which starts at the smaller index and overwrites both. The select index is
// therefore set to the cursor for the call and restored afterwards.
void TextEditor::SelectWordLeft()
{
    const int32_t cursor = m_CursorIndex;
    const int32_t select = m_SelectIndex;
    set_selectIndex(m_CursorIndex);
    MoveWordLeft();
    set_selectIndex(select);
    // A cursor that began behind the select index stops there and does not cross it: in "foo bar"
    // with select index 5, a step from 7 reaches 4 and is brought back to 5, which empties the
    // selection.
    if (select < cursor)
        set_cursorIndex(std::max(m_CursorIndex, m_SelectIndex));
}

// Mirrors SelectWordLeft: in "foo bar" with select index 2, a step from 1 reaches 3 and is held at
// 2.
void TextEditor::SelectWordRight()
{
    const int32_t cursor = m_CursorIndex;
    const int32_t select = m_SelectIndex;
    set_selectIndex(m_CursorIndex);
    MoveWordRight();
    set_selectIndex(select);
    if (cursor < select)
        set_cursorIndex(std::min(m_CursorIndex, m_SelectIndex));
}

// Unlike SelectWordLeft this does not stop at the select index, so the selection can flip to its
// other side in one step.
void TextEditor::SelectToEndOfPreviousWord()
{
    set_cursorIndex(FindEndOfPreviousWord(m_CursorIndex));
}

void TextEditor::SelectToStartOfNextWord()
{
    set_cursorIndex(FindStartOfNextWord(m_CursorIndex));
}

// A cursor in front of the select index stops on it: in "ab\ncd" with select index 1, a step from
// 0 reaches the feed at 2 and is brought back to 1.
void TextEditor::SelectParagraphForward()
{
    const bool wasBehind = m_CursorIndex < m_SelectIndex;
    if (m_CursorIndex >= TextLength())
        return;
    set_cursorIndex(IndexOfEndOfLine(m_CursorIndex + 1));
    if (wasBehind && m_CursorIndex > m_SelectIndex)
        set_cursorIndex(m_SelectIndex);
}

void TextEditor::SelectParagraphBackward()
{
    const bool wasInFront = m_CursorIndex > m_SelectIndex;
    if (m_CursorIndex > 1)
    {
        // The same step back of two as in MoveParagraphBackward; a cursor that was behind the
        // select index then stops on it.
        set_cursorIndex(LastLineFeedAtOrBefore(Text(), m_CursorIndex - 2) + 1);
        if (wasInFront && m_CursorIndex < m_SelectIndex)
            set_cursorIndex(m_SelectIndex);
        return;
    }
    set_cursorIndex(0);
    set_selectIndex(0);
}
// Describes the editor's fields, statics and methods to the script image, with the internal state
// and the search helpers as private members.
void RegisterTextEditor(script_runtime::ImageBuilder& image)
{
    // Statics left by an earlier runtime of the process name objects of its heap.
    TextEditor::s_KeyActionEvents = nullptr;
    // The count is cleared along with the two references, so it cannot describe entries that are
    // gone.
    TextEditor::s_KeyActionOperations = nullptr;
    TextEditor::s_KeyActionCount = 0;
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    using Editor = TextEditor;
    auto builder =
        image.Class<Editor, ScriptingObject>("OxlenEngine", "TextEditor")
            .Field<&Editor::keyboardOnScreen>("keyboardOnScreen")
            .Field<&Editor::controlID>("controlID")
            .Field<&Editor::content>("content")
            .Field<&Editor::style>("style")
            .Field<&Editor::multiline>("multiline")
            .Field<&Editor::hasFocus>("hasFocus")
            .Field<&Editor::scrollOffset>("scrollOffset")
            .Field<&Editor::m_Position>("m_Position", kPrivate)
            .Field<&Editor::m_CursorIndex>("m_CursorIndex", kPrivate)
            .Field<&Editor::m_SelectIndex>("m_SelectIndex", kPrivate)
            .Field<&Editor::m_RevealCursor>("m_RevealCursor", kPrivate)
            .Field<&Editor::graphicalCursorPos>("graphicalCursorPos")
            .Field<&Editor::m_MouseDragSelectsWholeWords>("m_MouseDragSelectsWholeWords", kPrivate)
            .Field<&Editor::m_DblClickInitPos>("m_DblClickInitPos", kPrivate)
            .Field<&Editor::m_DblClickSnap>("m_DblClickSnap", kPrivate)
            .Field<&Editor::m_bJustSelected>("m_bJustSelected", kPrivate)
            .Field<&Editor::isPasswordField>("isPasswordField", kPrivate)
            .StaticField("s_KeyActionEvents", &Editor::s_KeyActionEvents, kPrivateStatic)
            .StaticField("s_KeyActionOperations", &Editor::s_KeyActionOperations, kPrivateStatic)
            .StaticField("s_KeyActionCount", &Editor::s_KeyActionCount, kPrivateStatic)
            .Constructor<&Editor::Construct>()
            .Method<&Editor::get_position>("get_position")
            .Method<&Editor::set_position>("set_position")
            .Method<&Editor::get_cursorIndex>("get_cursorIndex")
            .Method<&Editor::set_cursorIndex>("set_cursorIndex")
            .Method<&Editor::get_selectIndex>("get_selectIndex")
            .Method<&Editor::set_selectIndex>("set_selectIndex")
            .Method<&Editor::get_hasSelection>("get_hasSelection")
            .Method<&Editor::OnFocus>("OnFocus")
            .Method<&Editor::OnLostFocus>("OnLostFocus")
            .Method<&Editor::DetectFocusChange>("DetectFocusChange")
            .Method<&Editor::SelectAll>("SelectAll")
            .Method<&Editor::SelectNone>("SelectNone")
            .Method<&Editor::MoveCursorToPosition>("MoveCursorToPosition")
            .Method<&Editor::SelectToPosition>("SelectToPosition")
            .Method<&Editor::SelectCurrentWord>("SelectCurrentWord")
            .Method<&Editor::SelectCurrentParagraph>("SelectCurrentParagraph")
            .Method<&Editor::MouseDragSelectsWholeWords>("MouseDragSelectsWholeWords")
            .Method<&Editor::DblClickSnap>("DblClickSnap")
            .Method<&Editor::UpdateScrollOffsetIfNeeded>("UpdateScrollOffsetIfNeeded")
            .Method<&Editor::DrawCursor>("DrawCursor")
            .Method<&Editor::HandleKeyEvent>("HandleKeyEvent")
            .Method<&Editor::DeleteSelection>("DeleteSelection")
            .Method<&Editor::Delete>("Delete")
            .Method<&Editor::Backspace>("Backspace")
            .Method<&Editor::ReplaceSelection>("ReplaceSelection")
            .Method<&Editor::Insert>("Insert")
            .Method<&Editor::Copy>("Copy")
            .Method<&Editor::Cut>("Cut")
            .Method<&Editor::Paste>("Paste")
            .Method<&Editor::MoveLeft>("MoveLeft")
            .Method<&Editor::MoveRight>("MoveRight")
            .Method<&Editor::MoveUp>("MoveUp")
            .Method<&Editor::MoveDown>("MoveDown")
            .Method<&Editor::MoveLineStart>("MoveLineStart")
            .Method<&Editor::MoveLineEnd>("MoveLineEnd")
            .Method<&Editor::MoveTextStart>("MoveTextStart")
            .Method<&Editor::MoveTextEnd>("MoveTextEnd")
            .Method<&Editor::MoveGraphicalLineStart>("MoveGraphicalLineStart")
            .Method<&Editor::MoveGraphicalLineEnd>("MoveGraphicalLineEnd")
            .Method<&Editor::MoveWordLeft>("MoveWordLeft")
            .Method<&Editor::MoveWordRight>("MoveWordRight")
            .Method<&Editor::MoveParagraphForward>("MoveParagraphForward")
            .Method<&Editor::MoveParagraphBackward>("MoveParagraphBackward")
            .Method<&Editor::MoveToStartOfNextWord>("MoveToStartOfNextWord")
            .Method<&Editor::MoveToEndOfPreviousWord>("MoveToEndOfPreviousWord")
            .Method<&Editor::SelectLeft>("SelectLeft")
            .Method<&Editor::SelectRight>("SelectRight")
            .Method<&Editor::SelectUp>("SelectUp")
            .Method<&Editor::SelectDown>("SelectDown")
            .Method<&Editor::SelectTextStart>("SelectTextStart")
            .Method<&Editor::SelectTextEnd>("SelectTextEnd")
            .Method<&Editor::SelectGraphicalLineStart>("SelectGraphicalLineStart")
            .Method<&Editor::SelectGraphicalLineEnd>("SelectGraphicalLineEnd")
            .Method<&Editor::ExpandSelectGraphicalLineStart>("ExpandSelectGraphicalLineStart")
            .Method<&Editor::ExpandSelectGraphicalLineEnd>("ExpandSelectGraphicalLineEnd")
            .Method<&Editor::SelectWordLeft>("SelectWordLeft")
            .Method<&Editor::SelectWordRight>("SelectWordRight")
            .Method<&Editor::SelectToEndOfPreviousWord>("SelectToEndOfPreviousWord")
            .Method<&Editor::SelectToStartOfNextWord>("SelectToStartOfNextWord")
            .Method<&Editor::SelectParagraphForward>("SelectParagraphForward")
            .Method<&Editor::SelectParagraphBackward>("SelectParagraphBackward")
            .Method<&Editor::UpdateScrollOffset>("UpdateScrollOffset", kMethodAttributePrivate)
            .Method<&Editor::GetGraphicalLineStart>("GetGraphicalLineStart", kMethodAttributePrivate)
            .Method<&Editor::GetGraphicalLineEnd>("GetGraphicalLineEnd", kMethodAttributePrivate)
            .Method<&Editor::GrabGraphicalCursorPos>("GrabGraphicalCursorPos", kMethodAttributePrivate)
            .Method<&Editor::FindEndOfClassification>("FindEndOfClassification", kMethodAttributePrivate)
            .Method<&Editor::FindNextSeparator>("FindNextSeparator", kMethodAttributePrivate)
            .Method<&Editor::FindPrevSeparator>("FindPrevSeparator", kMethodAttributePrivate)
            .Method<&Editor::FindStartOfNextWord>("FindStartOfNextWord", kMethodAttributePrivate)
            .Method<&Editor::FindEndOfPreviousWord>("FindEndOfPreviousWord", kMethodAttributePrivate)
            .Method<&Editor::IndexOfEndOfLine>("IndexOfEndOfLine", kMethodAttributePrivate)
            .Method<&Editor::DeleteWordBack>("DeleteWordBack", kMethodAttributePrivate)
            .Method<&Editor::DeleteWordForward>("DeleteWordForward", kMethodAttributePrivate)
            .Method<&Editor::DeleteLineBack>("DeleteLineBack", kMethodAttributePrivate)
            .Method<&Editor::InitKeyActions>("InitKeyActions", kMethodAttributePrivate)
            .Method<&Editor::ReplaceNewlinesWithSpaces>("ReplaceNewlinesWithSpaces", kMethodAttributePrivate);
    // The class must exist before the enums can be nested in it. ClassifyChar returns one of them,
    // so it is added once they are registered.
    ScriptingClass* editorClass = builder.Get();
    image.Enum<TextEditor::DblClickSnapping>("", "DblClickSnapping").NestedIn(editorClass);
    image.Enum<TextEditor::CharacterType>("", "CharacterType").NestedIn(editorClass);
    image.Enum<TextEditOp>("", "TextEditOp").NestedIn(editorClass);
    builder.Method<&Editor::ClassifyChar>("ClassifyChar", kMethodAttributePrivate)
        .Method<&Editor::PerformOperation>("PerformOperation", kMethodAttributePrivate);
}
} // namespace OxlenEngine
