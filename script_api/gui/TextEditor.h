#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Event;
struct GUIContent;
struct GUIStyle;
struct TouchScreenKeyboard;

// The operations a key can stand for. The values without a name (8, 9, 24, 25 and 46 up) do nothing but log.
enum class TextEditOp : int32_t
{
    MoveLeft = 0,
    MoveRight = 1,
    MoveUp = 2,
    MoveDown = 3,
    MoveLineStart = 4,
    MoveLineEnd = 5,
    MoveTextStart = 6,
    MoveTextEnd = 7,
    MoveGraphicalLineStart = 10,
    MoveGraphicalLineEnd = 11,
    MoveWordLeft = 12,
    MoveWordRight = 13,
    MoveParagraphForward = 14,
    MoveParagraphBackward = 15,
    MoveToStartOfNextWord = 16,
    MoveToEndOfPreviousWord = 17,
    SelectLeft = 18,
    SelectRight = 19,
    SelectUp = 20,
    SelectDown = 21,
    SelectTextStart = 22,
    SelectTextEnd = 23,
    ExpandSelectGraphicalLineStart = 26,
    ExpandSelectGraphicalLineEnd = 27,
    SelectGraphicalLineStart = 28,
    SelectGraphicalLineEnd = 29,
    SelectWordLeft = 30,
    SelectWordRight = 31,
    SelectToEndOfPreviousWord = 32,
    SelectToStartOfNextWord = 33,
    SelectParagraphBackward = 34,
    SelectParagraphForward = 35,
    Delete = 36,
    Backspace = 37,
    DeleteWordBack = 38,
    DeleteWordForward = 39,
    DeleteLineBack = 40,
    Cut = 41,
    Copy = 42,
    Paste = 43,
    SelectAll = 44,
    SelectNone = 45,
};

// The editing model behind a text field, one per text-field control ID among the GUI's state objects: the
// text (in a content), a cursor and a selection end, the focus, and the scroll that keeps the cursor in view.
// Indices are clamped into the text whenever they are assigned.
struct TextEditor : ScriptingObject
{
    enum class DblClickSnapping : uint8_t
    {
        WORDS = 0,
        PARAGRAPHS = 1,
    };
    enum class CharacterType : int32_t
    {
        LetterLike = 0,
        Symbol = 1,
        WhiteSpace = 3,
    };

    // The line of the key actions that the device's set and the desktop set of the Mac differ by: a platform
    // code of 17 counts as a Mac when the operating system's description starts with it.
    static constexpr std::u16string_view kMacOperatingSystemPrefix = u"Mac OS";
    // The text before an operation's value when it has nothing to do.
    static constexpr const char* kNoOperationLog = "The text editor has no operation for ";

    TouchScreenKeyboard* keyboardOnScreen;
    int32_t controlID;
    GUIContent* content;
    GUIStyle* style;
    bool multiline;
    bool hasFocus;
    Vector2 scrollOffset;
    Rect m_Position;
    int32_t m_CursorIndex;
    int32_t m_SelectIndex;
    bool m_RevealCursor;
    Vector2 graphicalCursorPos;
    bool m_MouseDragSelectsWholeWords;
    int32_t m_DblClickInitPos;
    DblClickSnapping m_DblClickSnap;
    bool m_bJustSelected;
    // Set by the text field for a field given a secure text: its copy and cut give the copy buffer nothing.
    bool isPasswordField;

    // The key actions, made on the first key event: events and the operation of each at the same index.
    static inline ScriptingArrayOf<Event*>* s_KeyActionEvents = nullptr;
    static inline ScriptingArrayOf<int32_t>* s_KeyActionOperations = nullptr;
    static inline int32_t s_KeyActionCount = 0;

    void Construct();

    Rect get_position() { return m_Position; }
    // A different rectangle is stored and the scroll brought up to date.
    void set_position(Rect value);
    int32_t get_cursorIndex() { return m_CursorIndex; }
    // A changed cursor is revealed by the next scroll update.
    void set_cursorIndex(int32_t value);
    int32_t get_selectIndex() { return m_SelectIndex; }
    void set_selectIndex(int32_t value);
    bool get_hasSelection() { return m_CursorIndex != m_SelectIndex; }

    // Focus: a single-line editor selects its whole text on gaining it, a multiline one goes to the start.
    void OnFocus();
    void OnLostFocus();
    void DetectFocusChange();
    void SelectAll();
    void SelectNone();

    // Pixel geometry of the style over the content in the position.
    int32_t GetGraphicalLineStart(int32_t p);
    int32_t GetGraphicalLineEnd(int32_t p);
    void GrabGraphicalCursorPos();

    // Mouse selection.
    void MoveCursorToPosition(Vector2 cursorPosition);
    // With whole-word dragging the selection snaps to words or paragraphs around where it began.
    void SelectToPosition(Vector2 cursorPosition);
    void SelectCurrentWord();
    void SelectCurrentParagraph();
    void MouseDragSelectsWholeWords(bool on);
    void DblClickSnap(DblClickSnapping snapping);

    // Scrolling and drawing.
    void UpdateScrollOffsetIfNeeded();
    void UpdateScrollOffset();
    // The text with its selection and cursor; an input method's composition is drawn in place of the
    // selection and marked.
    void DrawCursor(ScriptingString* newText);

    // Movement and selection.
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void MoveLineStart();
    void MoveLineEnd();
    void MoveTextStart();
    void MoveTextEnd();
    void MoveGraphicalLineStart();
    void MoveGraphicalLineEnd();
    void MoveWordLeft();
    void MoveWordRight();
    void MoveParagraphForward();
    void MoveParagraphBackward();
    void MoveToStartOfNextWord();
    void MoveToEndOfPreviousWord();
    void SelectLeft();
    void SelectRight();
    void SelectUp();
    void SelectDown();
    void SelectTextStart();
    void SelectTextEnd();
    void SelectGraphicalLineStart();
    void SelectGraphicalLineEnd();
    void ExpandSelectGraphicalLineStart();
    void ExpandSelectGraphicalLineEnd();
    void SelectWordLeft();
    void SelectWordRight();
    void SelectToEndOfPreviousWord();
    void SelectToStartOfNextWord();
    void SelectParagraphForward();
    void SelectParagraphBackward();

    // Words and lines.
    CharacterType ClassifyChar(char16_t c);
    int32_t FindEndOfClassification(int32_t p, int32_t direction);
    int32_t FindNextSeparator(int32_t p);
    int32_t FindPrevSeparator(int32_t p);
    int32_t FindStartOfNextWord(int32_t p);
    int32_t FindEndOfPreviousWord(int32_t p);
    int32_t IndexOfEndOfLine(int32_t startIndex);

    // Keys: true when the event is one of the key actions (its caps lock left out of the look-up), whose
    // operation then ran.
    bool HandleKeyEvent(Event* e);
    // The editing operations' result (true when the text changed); false for every other operation.
    bool PerformOperation(TextEditOp operation);
    static void MapKey(const char* key, TextEditOp action);
    static void InitKeyActions();

    // Editing.
    bool DeleteSelection();
    bool Delete();
    bool Backspace();
    bool DeleteWordBack();
    bool DeleteWordForward();
    bool DeleteLineBack();
    void ReplaceSelection(ScriptingString* replace);
    void Insert(char16_t c);
    // The copy buffer.
    void Copy();
    bool Cut();
    bool Paste();
    // Line breaks become spaces, a carriage return and line feed pair one space.
    static ScriptingString* ReplaceNewlinesWithSpaces(ScriptingString* value);

    // The content's text, empty for a null one.
    std::u16string_view Text();
    int32_t TextLength();
    void SetText(std::u16string_view text);
};

void RegisterTextEditor(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
