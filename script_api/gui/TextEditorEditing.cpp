/*
 * Turns key events into editing operations and carries out the operations that change the text or
 * use the copy buffer. HandleKeyEvent looks an event up in a static table that every editor
 * shares, built on first use from the common list and one platform list, and passes the operation
 * found to PerformOperation. The editing methods copy the content's text, change the copy, store
 * it with SetText and then, where the cursor has to move, assign cursor and selection end the same
 * index. An existing selection takes precedence: the delete operations remove it instead of a
 * character, word or line, and typed or pasted text replaces it.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/TextEditor.h"
#include "script_api/system/SystemInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace OxlenEngine
{
namespace
{
// The key combinations of the editor's key actions, in the key-text syntax of Event.KeyboardEvent ('#' Shift,
// '%' Command, '&' Alt, '^' Control). A combination named in both platform sets is the same in each.
struct EditorKeyAction
{
    // Parsed by Event::KeyboardEvent when the table is built, so matching compares events and not
    // these strings.
    const char* key;
    TextEditOp operation;
};

// Mapped on every platform, before the platform's own list. MapKey lets a later entry with an
// equal event win, so a platform list could override one of these.
constexpr EditorKeyAction kCommonKeyActions[] = {
    {"left", TextEditOp::MoveLeft},
    {"right", TextEditOp::MoveRight},
    {"up", TextEditOp::MoveUp},
    {"down", TextEditOp::MoveDown},
    {"#left", TextEditOp::SelectLeft},
    {"#right", TextEditOp::SelectRight},
    {"#up", TextEditOp::SelectUp},
    {"#down", TextEditOp::SelectDown},
    {"delete", TextEditOp::Delete},
    {"backspace", TextEditOp::Backspace},
    {"#backspace", TextEditOp::Backspace},
};

// Every platform but the Mac's desktops, the device among them.
constexpr EditorKeyAction kDeviceKeyActions[] = {
    {"home", TextEditOp::MoveGraphicalLineStart},
    {"end", TextEditOp::MoveGraphicalLineEnd},
    {"^left", TextEditOp::MoveWordLeft},
    {"^right", TextEditOp::MoveWordRight},
    {"^up", TextEditOp::MoveParagraphBackward},
    {"^down", TextEditOp::MoveParagraphForward},
    {"%left", TextEditOp::MoveToEndOfPreviousWord},
    {"%right", TextEditOp::MoveToStartOfNextWord},
    {"%up", TextEditOp::MoveParagraphBackward},
    {"%down", TextEditOp::MoveParagraphForward},
    {"#^left", TextEditOp::SelectToEndOfPreviousWord},
    {"#^right", TextEditOp::SelectToStartOfNextWord},
    {"#^up", TextEditOp::SelectParagraphBackward},
    {"#^down", TextEditOp::SelectParagraphForward},
    {"#home", TextEditOp::SelectGraphicalLineStart},
    {"#end", TextEditOp::SelectGraphicalLineEnd},
    {"^delete", TextEditOp::DeleteWordForward},
    {"^backspace", TextEditOp::DeleteWordBack},
    {"%backspace", TextEditOp::DeleteLineBack},
    {"^a", TextEditOp::SelectAll},
    {"^x", TextEditOp::Cut},
    {"^c", TextEditOp::Copy},
    {"^v", TextEditOp::Paste},
    {"#delete", TextEditOp::Cut},
    {"^insert", TextEditOp::Copy},
    {"#insert", TextEditOp::Paste},
};
// Adding or dropping a row stops the build until this count is changed with it.
static_assert(std::size(kDeviceKeyActions) == 26);

// The Mac's desktops.
constexpr EditorKeyAction kMacKeyActions[] = {
    {"%left", TextEditOp::MoveGraphicalLineStart},
    {"%right", TextEditOp::MoveGraphicalLineEnd},
    {"&left", TextEditOp::MoveWordLeft},
    {"&right", TextEditOp::MoveWordRight},
    {"&up", TextEditOp::MoveParagraphBackward},
    {"&down", TextEditOp::MoveParagraphForward},
    {"^left", TextEditOp::MoveGraphicalLineStart},
    {"^right", TextEditOp::MoveGraphicalLineEnd},
    {"^up", TextEditOp::MoveTextStart},
    {"^down", TextEditOp::MoveTextEnd},
    {"#home", TextEditOp::SelectTextStart},
    {"#end", TextEditOp::SelectTextEnd},
    {"#^left", TextEditOp::ExpandSelectGraphicalLineStart},
    {"#^right", TextEditOp::ExpandSelectGraphicalLineEnd},
    {"#^up", TextEditOp::SelectParagraphBackward},
    {"#^down", TextEditOp::SelectParagraphForward},
    {"#&left", TextEditOp::SelectWordLeft},
    {"#&right", TextEditOp::SelectWordRight},
    {"#&up", TextEditOp::SelectParagraphBackward},
    {"#&down", TextEditOp::SelectParagraphForward},
    {"#%left", TextEditOp::ExpandSelectGraphicalLineStart},
    {"#%right", TextEditOp::ExpandSelectGraphicalLineEnd},
    {"#%up", TextEditOp::SelectTextStart},
    {"#%down", TextEditOp::SelectTextEnd},
    {"%a", TextEditOp::SelectAll},
    {"%x", TextEditOp::Cut},
    {"%c", TextEditOp::Copy},
    {"%v", TextEditOp::Paste},
    {"^d", TextEditOp::Delete},
    {"^h", TextEditOp::Backspace},
    {"^b", TextEditOp::MoveLeft},
    {"^f", TextEditOp::MoveRight},
    {"^a", TextEditOp::MoveLineStart},
    {"^e", TextEditOp::MoveLineEnd},
    {"&delete", TextEditOp::DeleteWordForward},
    {"&backspace", TextEditOp::DeleteWordBack},
    {"%backspace", TextEditOp::DeleteLineBack},
};
static_assert(std::size(kMacKeyActions) == 37);

// Picks between the two platform lists. Four platform codes decide at once, code 17 needs a look
// at the operating system's description, and all others take the device list.
bool UsesMacKeyActions()
{
    const int32_t platform = static_cast<int32_t>(Application::get_platform());
    if (platform == 0 || platform == 1 || platform == 3 || platform == 4)
        return true;
    if (platform != 17)
        return false;
    ScriptingString* system = SystemInfo::get_operatingSystem();
    const std::u16string_view prefix = TextEditor::kMacOperatingSystemPrefix;
    // The length is tested before the view is made, so a description shorter than the prefix is
    // never read past its end. With the six-unit prefix, "Mac OS X" matches and "Mac" fails on
    // length.
    return system != nullptr && static_cast<size_t>(system->length) >= prefix.size() &&
           std::u16string_view(system->Characters(), prefix.size()) == prefix;
}

ScriptingArrayOf<Event*>* NewKeyEventArray(uint64_t length)
{
    return static_cast<ScriptingArrayOf<Event*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<Event>(), length));
}

ScriptingArrayOf<int32_t>* NewKeyOperationArray(uint64_t length)
{
    return static_cast<ScriptingArrayOf<int32_t>*>(
        script_runtime::AllocateArray(script_runtime::ClassOfSignatureType<int32_t>(), length));
}

// The index of the key action whose event equals the event, the count when there is none.
int32_t FindKeyAction(Event* event)
{
    // A linear search in the order of mapping. With an empty table it returns 0, which equals the
    // count, and MapKey uses that "not found" index directly as the slot to append to.
    int32_t index = 0;
    while (index < TextEditor::s_KeyActionCount &&
           !(*TextEditor::s_KeyActionEvents)[static_cast<size_t>(index)]->Equals(event))
        ++index;
    return index;
}

// Gives a null string as an empty view, so callers need no null check. The view owns nothing and
// points into the string's own characters.
std::u16string_view EditedUnits(ScriptingString* text)
{
    if (text == nullptr)
        return {};
    return {text->Characters(), static_cast<size_t>(text->length)};
}

// Every occurrence of the pair becomes the one unit.
std::u16string ReplacePairs(std::u16string_view text, std::u16string_view pair, char16_t with)
{
    // The result can only be as long as the text or shorter, so one reservation is enough.
    std::u16string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at)
    {
        // Near the end substr returns fewer units than the pair has, so a lone first half in the
        // last place compares unequal and is copied as it is.
        if (text.substr(at, pair.size()) == pair)
        {
            result.push_back(with);
            // Skips the rest of the pair; the loop's own step skips its first unit. In "a\r\nb"
            // the match at 1 moves the index to 2, and the loop goes on at 3 with "b".
            at += pair.size() - 1;
        }
        else
            result.push_back(text[at]);
    }
    return result;
}
} // namespace

bool TextEditor::HandleKeyEvent(Event* e)
{
    // The table has to exist before FindKeyAction and the count are used; after the first call
    // this returns at once.
    InitKeyActions();
    const EventModifiers modifiers = e->get_modifiers();
    // The event itself is changed for the look-up, because FindKeyAction compares whole events and
    // the mapped ones are made without caps lock in their key text.
    e->set_modifiers(static_cast<EventModifiers>(static_cast<int32_t>(modifiers) &
                                                 ~static_cast<int32_t>(EventModifiers::CapsLock)));
    const int32_t index = FindKeyAction(e);
    const bool found = index < s_KeyActionCount;
    // The operation's own result is dropped: a recognised key reports true even when nothing
    // changed, such as Backspace at the start of the text.
    if (found)
        PerformOperation(static_cast<TextEditOp>((*s_KeyActionOperations)[static_cast<size_t>(index)]));
    // Gives the caller's event its caps lock back, whether or not an action was found. The
    // operation has run by now, so it saw the event without it.
    e->set_modifiers(modifiers);
    return found;
}

// Movement, selection and Copy leave the switch and reach the final false; operations that can
// change the text return their own result.
bool TextEditor::PerformOperation(TextEditOp operation)
{
    // Set before the switch for every operation, even one that leaves the cursor where it is, so
    // that the next scroll update brings the cursor into view.
    m_RevealCursor = true;
    switch (operation)
    {
    case TextEditOp::MoveLeft:
        MoveLeft();
        break;
    case TextEditOp::MoveRight:
        MoveRight();
        break;
    case TextEditOp::MoveUp:
        MoveUp();
        break;
    case TextEditOp::MoveDown:
        MoveDown();
        break;
    case TextEditOp::MoveLineStart:
        MoveLineStart();
        break;
    case TextEditOp::MoveLineEnd:
        MoveLineEnd();
        break;
    case TextEditOp::MoveTextStart:
        MoveTextStart();
        break;
    case TextEditOp::MoveTextEnd:
        MoveTextEnd();
        break;
    case TextEditOp::MoveGraphicalLineStart:
        MoveGraphicalLineStart();
        break;
    case TextEditOp::MoveGraphicalLineEnd:
        MoveGraphicalLineEnd();
        break;
    case TextEditOp::MoveWordLeft:
        MoveWordLeft();
        break;
    case TextEditOp::MoveWordRight:
        MoveWordRight();
        break;
    case TextEditOp::MoveParagraphForward:
        MoveParagraphForward();
        break;
    case TextEditOp::MoveParagraphBackward:
        MoveParagraphBackward();
        break;
    case TextEditOp::MoveToStartOfNextWord:
        MoveToStartOfNextWord();
        break;
    case TextEditOp::MoveToEndOfPreviousWord:
        MoveToEndOfPreviousWord();
        break;
    case TextEditOp::SelectLeft:
        SelectLeft();
        break;
    case TextEditOp::SelectRight:
        SelectRight();
        break;
    case TextEditOp::SelectUp:
        SelectUp();
        break;
    case TextEditOp::SelectDown:
        SelectDown();
        break;
    case TextEditOp::SelectTextStart:
        SelectTextStart();
        break;
    case TextEditOp::SelectTextEnd:
        SelectTextEnd();
        break;
    case TextEditOp::ExpandSelectGraphicalLineStart:
        ExpandSelectGraphicalLineStart();
        break;
    case TextEditOp::ExpandSelectGraphicalLineEnd:
        ExpandSelectGraphicalLineEnd();
        break;
    case TextEditOp::SelectGraphicalLineStart:
        SelectGraphicalLineStart();
        break;
    case TextEditOp::SelectGraphicalLineEnd:
        SelectGraphicalLineEnd();
        break;
    case TextEditOp::SelectWordLeft:
        SelectWordLeft();
        break;
    case TextEditOp::SelectWordRight:
        SelectWordRight();
        break;
    case TextEditOp::SelectToEndOfPreviousWord:
        SelectToEndOfPreviousWord();
        break;
    case TextEditOp::SelectToStartOfNextWord:
        SelectToStartOfNextWord();
        break;
    case TextEditOp::SelectParagraphBackward:
        SelectParagraphBackward();
        break;
    case TextEditOp::SelectParagraphForward:
        SelectParagraphForward();
        break;
    case TextEditOp::Delete:
        return Delete();
    case TextEditOp::Backspace:
        return Backspace();
    case TextEditOp::DeleteWordBack:
        return DeleteWordBack();
    case TextEditOp::DeleteWordForward:
        return DeleteWordForward();
    case TextEditOp::DeleteLineBack:
        return DeleteLineBack();
    case TextEditOp::Cut:
        return Cut();
    case TextEditOp::Copy:
        Copy();
        break;
    case TextEditOp::Paste:
        return Paste();
    case TextEditOp::SelectAll:
        SelectAll();
        break;
    case TextEditOp::SelectNone:
        SelectNone();
        break;
    default:
        // A value without a name has the number for its name.
        Debug::Log(script_runtime::NewStringFromUtf8(
            (kNoOperationLog + std::to_string(static_cast<int32_t>(operation))).c_str()));
        break;
    }
    return false;
}

// Adds a key action, or gives an already mapped equal event a new operation in its old slot. The
// arrays must exist, which InitKeyActions sees to before its first call.
void TextEditor::MapKey(const char* key, TextEditOp action)
{
    Event* event = Event::KeyboardEvent(script_runtime::NewStringFromUtf8(key));
    const int32_t index = FindKeyAction(event);
    if (index == s_KeyActionCount)
    {
        // The count equals the length here, so both arrays are full and copying their whole length
        // takes over exactly the used entries. The capacity doubles, from 64 to 128 the first
        // time.
        if (static_cast<uint64_t>(s_KeyActionCount) == s_KeyActionEvents->length)
        {
            const uint64_t capacity = s_KeyActionEvents->length * 2;
            auto* events = NewKeyEventArray(capacity);
            auto* operations = NewKeyOperationArray(capacity);
            std::memcpy(events->Data(), s_KeyActionEvents->Data(),
                        s_KeyActionEvents->length * sizeof(Event*));
            std::memcpy(operations->Data(), s_KeyActionOperations->Data(),
                        s_KeyActionOperations->length * sizeof(int32_t));
            // Both arrays are replaced together, since an event and its operation are found by the
            // same index.
            s_KeyActionEvents = events;
            s_KeyActionOperations = operations;
        }
        (*s_KeyActionEvents)[static_cast<size_t>(index)] = event;
        // Counted only once the event is in its slot, because FindKeyAction calls Equals on every
        // entry below the count.
        ++s_KeyActionCount;
    }
    (*s_KeyActionOperations)[static_cast<size_t>(index)] = static_cast<int32_t>(action);
}

void TextEditor::InitKeyActions()
{
    // The event array doubles as the "already built" mark, so the platform is asked once and its
    // list then stays in use.
    if (s_KeyActionEvents != nullptr)
        return;
    // Room for the largest set without growing: 11 common actions and 37 for the Mac make 48, and
    // with the device's 26 it is 37.
    constexpr uint64_t kInitialKeyActions = 64;
    s_KeyActionEvents = NewKeyEventArray(kInitialKeyActions);
    s_KeyActionOperations = NewKeyOperationArray(kInitialKeyActions);
    s_KeyActionCount = 0;
    for (const EditorKeyAction& action : kCommonKeyActions)
        MapKey(action.key, action.operation);
    if (UsesMacKeyActions())
        for (const EditorKeyAction& action : kMacKeyActions)
            MapKey(action.key, action.operation);
    else
        for (const EditorKeyAction& action : kDeviceKeyActions)
            MapKey(action.key, action.operation);
}

// Removes the text between cursor and selection end and leaves both at its start. In "hello" with
// the cursor at 4 and the selection end at 1, three units go from 1, leaving "ho" and both indices
// at 1.
bool TextEditor::DeleteSelection()
{
    const int32_t length = TextLength();
    // The text may have become shorter since the indices were stored. Clamping can also make them
    // meet: with 3 units, indices 5 and 4 both become 3, and there is no selection left to delete.
    m_CursorIndex = std::min(m_CursorIndex, length);
    m_SelectIndex = std::min(m_SelectIndex, length);
    if (!get_hasSelection())
        return false;
    // The cursor can lie on either side of the selection end, depending on the direction of
    // selecting.
    const int32_t start = std::min(m_CursorIndex, m_SelectIndex);
    const int32_t end = std::max(m_CursorIndex, m_SelectIndex);
    std::u16string text(Text());
    text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    SetText(text);
    set_cursorIndex(start);
    set_selectIndex(start);
    return true;
}

// Removes the selection, or else the one unit after the cursor. The cursor keeps its index, since
// the following text moves up to it.
bool TextEditor::Delete()
{
    if (get_hasSelection())
        return DeleteSelection();
    if (m_CursorIndex >= TextLength())
        return false;
    std::u16string text(Text());
    text.erase(static_cast<size_t>(m_CursorIndex), 1);
    SetText(text);
    return true;
}

bool TextEditor::Backspace()
{
    if (get_hasSelection())
        return DeleteSelection();
    // False at the start of the text, where nothing precedes the cursor, and for a cursor beyond
    // the end.
    if (m_CursorIndex <= 0 || m_CursorIndex > TextLength())
        return false;
    std::u16string text(Text());
    text.erase(static_cast<size_t>(m_CursorIndex - 1), 1);
    SetText(text);
    // Kept in a local because set_cursorIndex changes m_CursorIndex; working the value out again
    // for the selection end would go one too far back.
    const int32_t cursor = m_CursorIndex - 1;
    set_cursorIndex(cursor);
    set_selectIndex(cursor);
    return true;
}

bool TextEditor::DeleteWordBack()
{
    if (get_hasSelection())
        return DeleteSelection();
    // An unchanged index means there is nothing to remove before the cursor, and the text is not
    // stored again.
    const int32_t start = FindEndOfPreviousWord(m_CursorIndex);
    if (start == m_CursorIndex || m_CursorIndex > TextLength())
        return false;
    std::u16string text(Text());
    text.erase(static_cast<size_t>(start), static_cast<size_t>(m_CursorIndex - start));
    SetText(text);
    set_cursorIndex(start);
    set_selectIndex(start);
    return true;
}

bool TextEditor::DeleteWordForward()
{
    if (get_hasSelection())
        return DeleteSelection();
    // The erased range runs from the cursor to this index, so the cursor itself can stay where it
    // is.
    const int32_t end = FindStartOfNextWord(m_CursorIndex);
    if (m_CursorIndex >= TextLength())
        return false;
    std::u16string text(Text());
    text.erase(static_cast<size_t>(m_CursorIndex), static_cast<size_t>(end - m_CursorIndex));
    SetText(text);
    return true;
}

// Removes what lies between the last line feed before the cursor and the cursor. In "ab\ncd" with
// the cursor at 5, start goes back to 3, two units are erased and "ab\n" remains. Only line feeds
// count, not lines wrapped on screen.
bool TextEditor::DeleteLineBack()
{
    if (get_hasSelection())
        return DeleteSelection();
    const std::u16string_view current = Text();
    // Keeps the scan below from reading beyond the text when the cursor is out of range.
    if (m_CursorIndex > static_cast<int32_t>(current.size()))
        return false;
    int32_t start = m_CursorIndex;
    while (start > 0 && current[static_cast<size_t>(start - 1)] != u'\n')
        --start;
    // Already at the start of a line: the line feed before it is kept, so repeating the operation
    // does not join lines.
    if (start == m_CursorIndex)
        return false;
    // Text() gave only a view, so a copy is made to edit before SetText replaces the text.
    std::u16string text(current);
    text.erase(static_cast<size_t>(start), static_cast<size_t>(m_CursorIndex - start));
    SetText(text);
    set_cursorIndex(start);
    set_selectIndex(start);
    return true;
}

// Puts the string in place of the selection, or at the cursor when there is none, and leaves both
// indices behind it. In "hello" with 1 to 4 selected, "XY" gives "hXYo" and index 3. A null string
// only deletes the selection.
void TextEditor::ReplaceSelection(ScriptingString* replace)
{
    // Needed even without a selection: it clamps the cursor to the text, and insert throws for a
    // position beyond the end.
    DeleteSelection();
    const std::u16string_view inserted = EditedUnits(replace);
    std::u16string text(Text());
    text.insert(static_cast<size_t>(m_CursorIndex), inserted);
    SetText(text);
    // Assigned after SetText, since the setters clamp to the current text and an index behind text
    // added at the end would not fit the old one.
    const int32_t cursor = m_CursorIndex + static_cast<int32_t>(inserted.size());
    set_cursorIndex(cursor);
    set_selectIndex(cursor);
}

// The character goes in as it is, a line break included, even in a single-line editor; the
// replacement by spaces belongs to Paste.
void TextEditor::Insert(char16_t c)
{
    ReplaceSelection(script_runtime::AllocateString(&c, 1));
}

void TextEditor::Copy()
{
    // Without a selection the copy buffer keeps what it held.
    if (!get_hasSelection())
        return;
    if (isPasswordField)
    {
        // An empty string replaces the earlier contents, so a later paste does not bring back
        // something copied before from elsewhere.
        GUIUtility::set_systemCopyBuffer(script_runtime::AllocateString(nullptr, 0));
        return;
    }
    const std::u16string_view text = Text();
    const int32_t length = static_cast<int32_t>(text.size());
    // Clamped in locals, so copying leaves the stored indices alone. With 5 units, a cursor at 8
    // and a selection end at 2, units 2 to 5 are copied.
    const int32_t start = std::min(std::min(m_CursorIndex, m_SelectIndex), length);
    const int32_t end = std::min(std::max(m_CursorIndex, m_SelectIndex), length);
    GUIUtility::set_systemCopyBuffer(
        script_runtime::AllocateString(text.data() + start, static_cast<int32_t>(end - start)));
}

bool TextEditor::Cut()
{
    // Copying comes first because it reads the selection that DeleteSelection removes. In a
    // password field the text is still deleted, though the copy buffer receives none of it.
    Copy();
    return DeleteSelection();
}

bool TextEditor::Paste()
{
    ScriptingString* pasted = GUIUtility::get_systemCopyBuffer();
    // Returns before the selection is touched, so pasting from an empty buffer does not delete the
    // selected text.
    if (pasted == nullptr || pasted->length == 0)
        return false;
    if (!multiline)
        pasted = ReplaceNewlinesWithSpaces(pasted);
    ReplaceSelection(pasted);
    return true;
}

ScriptingString* TextEditor::ReplaceNewlinesWithSpaces(ScriptingString* value)
{
    // Pairs go first; replacing the single characters first would turn each pair into two spaces.
    // "a\r\nb\nc" becomes "a b c". A null value gives an empty string.
    std::u16string text = ReplacePairs(EditedUnits(value), u"\r\n", u' ');
    std::replace(text.begin(), text.end(), u'\n', u' ');
    std::replace(text.begin(), text.end(), u'\r', u' ');
    return script_runtime::AllocateString(text.data(), static_cast<int32_t>(text.size()));
}
} // namespace OxlenEngine
