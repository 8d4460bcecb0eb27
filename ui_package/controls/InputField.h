#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/events/SerializableEvents.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector2.h"
#include "ui_package/controls/Selectable.h"
#include "ui_package/core/CanvasUpdateRegistry.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct CanvasRenderer;
struct Coroutine;
struct Event;
struct Mesh;
struct RectTransform;
struct TextGenerator;
struct TouchScreenKeyboard;
struct UIVertex;
} // namespace OxlenEngine

namespace UIPackage
{
struct BaseEventData;
struct Graphic;
struct PointerEventData;
struct Text;
struct VertexHelper;

// The single- or multi-line text entry control: it owns the edited string and the selection between two
// indices, shows the visible slice of the (possibly masked) string through its text component, and draws
// its caret or selection highlight as a mesh of a sibling object of that text. Focus comes from a
// selection, a click or a submit and begins at the next late update; keys arrive through the GUI event
// queue, or on a handheld platform the on-screen keyboard supplies the text.
struct InputField : Selectable
{
    enum class ContentType : int32_t
    {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class InputType : int32_t
    {
        Standard = 0,
        AutoCorrect = 1,
        Password = 2,
    };
    enum class CharacterValidation : int32_t
    {
        None = 0,
        Integer = 1,
        Decimal = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5,
    };
    enum class LineType : int32_t
    {
        SingleLine = 0,
        MultiLineSubmit = 1,
        MultiLineNewline = 2,
    };
    enum class EditState : int32_t
    {
        Continue = 0,
        Finish = 1,
    };

    // The events of the text at the end of editing and of every change.
    struct EndEditEvent : OxlenEngine::SerializableEvent<ScriptingString*>
    {
    };
    struct ValueChangeEvent : OxlenEngine::SerializableEvent<ScriptingString*>
    {
    };
    // (text, character index, added character) -> the character to add; the zero character rejects it.
    struct ValidateInputHandler : OxlenEngine::Delegate
    {
        char16_t Invoke(ScriptingString* text, int32_t charIndex, char16_t addedChar);
    };

    // The caret's blink rate the editor offers (0 to 4), and the periods of the drag scroll.
    static constexpr float kDefaultCaretBlinkRate = 0.85f;
    static constexpr float kSingleLineDragInterval = 0.05f;
    static constexpr float kMultiLineDragInterval = 0.1f;

    Text* m_TextComponent;
    Graphic* m_Placeholder;
    ContentType m_ContentType;
    InputType m_InputType;
    char16_t m_AsteriskChar;
    int32_t m_KeyboardType;
    LineType m_LineType;
    bool m_HideMobileInput;
    CharacterValidation m_CharacterValidation;
    int32_t m_CharacterLimit;
    EndEditEvent* m_OnEndEdit;
    ValueChangeEvent* m_OnValueChange;
    ValidateInputHandler* m_OnValidateInput;
    OxlenEngine::Color m_SelectionColor;
    ScriptingString* m_Text;
    float m_CaretBlinkRate;

    OxlenEngine::TouchScreenKeyboard* m_Keyboard;
    int32_t m_CaretPosition;
    int32_t m_CaretSelectPosition;
    OxlenEngine::RectTransform* m_CaretRectTransform;
    ScriptingArrayOf<OxlenEngine::UIVertex>* m_CaretVertices;
    OxlenEngine::TextGenerator* m_InputTextGenerator;
    OxlenEngine::CanvasRenderer* m_CaretRenderer;
    bool m_UpdatingLabel;
    OxlenEngine::Mesh* m_Mesh;
    bool m_AllowInput;
    bool m_ActivateNextUpdate;
    ScriptingString* m_TextAtFocus;
    bool m_WasCanceled;
    bool m_Dragging;
    bool m_DragOutside;
    OxlenEngine::Coroutine* m_DragCoroutine;
    OxlenEngine::Event* m_ProcessingEvent;
    bool m_CaretVisible;
    OxlenEngine::Coroutine* m_BlinkCoroutine;
    float m_BlinkStartTime;
    int32_t m_DrawStart;
    int32_t m_DrawEnd;
    bool m_FocusTransitionDone;

    // Space, period and comma: where word moves stop.
    static constexpr const char16_t* kWordSeparators = u" .,";

    // The defaults: an asterisk mask, new events, the selection blue, empty texts, blink 0.85, an event
    // record.
    void Construct();

    // --- The text model.
    // The keyboard's text while it edits this selected field on a handheld platform, else the stored text.
    ScriptingString* get_text();
    // A changed text (null counts as empty) is stored as it is, neither validated nor cut; the keyboard gets
    // it, the indices stay within it, and the change is sent and shown.
    void set_text(ScriptingString* value);
    bool get_isFocused() { return m_AllowInput; }
    float get_caretBlinkRate() { return m_CaretBlinkRate; }
    void set_caretBlinkRate(float value);
    Text* get_textComponent() { return m_TextComponent; }
    void set_textComponent(Text* value) { m_TextComponent = value; }
    Graphic* get_placeholder() { return m_Placeholder; }
    void set_placeholder(Graphic* value) { m_Placeholder = value; }
    OxlenEngine::Color get_selectionColor() { return m_SelectionColor; }
    void set_selectionColor(OxlenEngine::Color value) { m_SelectionColor = value; }
    EndEditEvent* get_onEndEdit() { return m_OnEndEdit; }
    void set_onEndEdit(EndEditEvent* value) { m_OnEndEdit = value; }
    ValueChangeEvent* get_onValueChange() { return m_OnValueChange; }
    void set_onValueChange(ValueChangeEvent* value) { m_OnValueChange = value; }
    ValidateInputHandler* get_onValidateInput() { return m_OnValidateInput; }
    void set_onValidateInput(ValidateInputHandler* value) { m_OnValidateInput = value; }
    int32_t get_characterLimit() { return m_CharacterLimit; }
    void set_characterLimit(int32_t value) { m_CharacterLimit = value; }
    ContentType get_contentType() { return m_ContentType; }
    void set_contentType(ContentType value);
    LineType get_lineType() { return m_LineType; }
    void set_lineType(LineType value);
    InputType get_inputType() { return m_InputType; }
    void set_inputType(InputType value);
    int32_t get_keyboardType() { return m_KeyboardType; }
    void set_keyboardType(int32_t value);
    CharacterValidation get_characterValidation() { return m_CharacterValidation; }
    void set_characterValidation(CharacterValidation value);
    bool get_multiLine() { return m_LineType != LineType::SingleLine; }
    char16_t get_asteriskChar() { return m_AsteriskChar; }
    void set_asteriskChar(char16_t value) { m_AsteriskChar = value; }
    bool get_wasCanceled() { return m_WasCanceled; }
    // On the handheld players the setting; elsewhere always true (there is no keyboard input line).
    bool get_shouldHideMobileInput();
    void set_shouldHideMobileInput(bool value) { m_HideMobileInput = value; }
    int32_t get_caretPosition() { return get_focusIndex(); }
    void set_caretPosition(int32_t value);
    int32_t get_selectionAnchorPosition() { return get_anchorIndex(); }
    // Ignored during a composition; else stored clamped to the text.
    void set_selectionAnchorPosition(int32_t value);
    int32_t get_selectionFocusPosition() { return get_focusIndex(); }
    void set_selectionFocusPosition(int32_t value);
    static ScriptingString* get_clipboard();
    static void set_clipboard(ScriptingString* value);

    // The stored indices, each plus the composition's length while there is one.
    int32_t get_anchorIndex();
    void set_anchorIndex(int32_t value);
    int32_t get_focusIndex();
    void set_focusIndex(int32_t value);
    bool get_hasTextSelection() { return get_anchorIndex() != get_focusIndex(); }
    void ClampPosition(int32_t& position);
    // Not a handheld platform: keys edit the field itself.
    static bool EditsInPlace();

    // The type's preset of line type, input type, keyboard and validation.
    void ApplyContentType();
    void SetToCustom();
    // Custom unless the content type is already custom or one of the two.
    void SetToCustomUnlessContentType(ContentType first, ContentType second);

    // The selection goes first; nothing is inserted at or over the limit.
    void Insert(char16_t c);
    // Where editing is in place: the character through the delegate or the validation, a refused one dropped.
    virtual void Append(char16_t input);
    // Every character of the string of code 32 or more; control characters and line breaks are skipped.
    virtual void AppendString(ScriptingString* input);
    void DeleteSelection();
    void Backspace();
    void DeleteForward();
    void SelectAll();
    ScriptingString* GetSelectedText();
    void SendValueChanged();
    void SendEndEdit();
    void SendValueChangedAndUpdateLabel();
    // The character accepted by the built-in validation at the position, or 0.
    char16_t Validate(ScriptingString* text, int32_t pos, char16_t ch);

    // --- The label, scrolling and caret.
    OxlenEngine::TextGenerator* get_inputTextGenerator();
    OxlenEngine::Mesh* get_mesh();
    // Hands the visible slice of the processed text (composition inserted, masked) to the text component.
    void UpdateLabel();
    // Moves [m_DrawStart, m_DrawEnd) so that the caret is inside it.
    void ScrollDrawRangeToCaret(int32_t caret);
    int32_t GetCharacterLine(int32_t charIndex, OxlenEngine::TextGenerator* generator);
    static int32_t GetLineStartPosition(OxlenEngine::TextGenerator* generator, int32_t line);
    static int32_t GetLineEndPosition(OxlenEngine::TextGenerator* generator, int32_t line);
    static float SumLineHeights(int32_t endLine, OxlenEngine::TextGenerator* generator);
    void MarkGeometryAsDirty();
    void Rebuild(CanvasUpdate update);
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    // Makes the caret object on first use, then fills and hands over the caret or highlight mesh; nothing on
    // a handheld platform whose keyboard shows its own input line.
    void UpdateGeometry();
    void SyncCaretTransform();
    void FillCaretMesh(OxlenEngine::Mesh* caretMesh);
    void GenerateCaret(VertexHelper* vbo, OxlenEngine::Vector2 roundingOffset);
    void GenerateHighlight(VertexHelper* vbo, OxlenEngine::Vector2 roundingOffset);
    void CreateCaretVertices();
    void SetCaretVisible();
    void SetCaretActive();
    script_runtime::ScriptIterator CaretBlink();

    // --- Focus and the on-screen keyboard.
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate();
    void OnSelect(BaseEventData* eventData) override;
    void OnDeselect(BaseEventData* eventData) override;
    virtual void OnPointerClick(PointerEventData* eventData);
    virtual void OnSubmit(BaseEventData* eventData);
    // Keeps the highlighted look once the click that focused the field has shown its press.
    void DoStateTransition(SelectionState state, bool instant) override;
    void ActivateInputField();
    void DeactivateInputField();
    void OnFocus() { SelectAll(); }
    void BeginEditing();

    // --- Keys and pointer.
    virtual void OnUpdateSelected(BaseEventData* eventData);
    void ProcessEvent(OxlenEngine::Event* e) { KeyPressed(e); }
    EditState KeyPressed(OxlenEngine::Event* evt);
    bool IsValidCharacter(char16_t c);
    // The caret to the position, or with extend only the selection's moving end.
    void PlaceCaret(int32_t position, bool extend);
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    void MoveUp(bool shift, bool goToFirstChar);
    void MoveDown(bool shift, bool goToLastChar);
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    // Either end of the text (0 or its length): the selection's moving end, or the anchor with the focus at
    // the anchor as read back; then the label.
    void MoveCaretToTextEnd(int32_t end, bool shift);
    int32_t FindNextWordBegin();
    int32_t FindPrevWordBegin();
    int32_t CharacterPositionLineUp(int32_t originalPos, bool goToFirstChar);
    int32_t CharacterPositionLineDown(int32_t originalPos, bool goToLastChar);
    bool MayDrag(PointerEventData* eventData);
    void OnPointerDown(PointerEventData* eventData) override;
    virtual void OnBeginDrag(PointerEventData* eventData);
    virtual void OnDrag(PointerEventData* eventData);
    virtual void OnEndDrag(PointerEventData* eventData);
    script_runtime::ScriptIterator DragOutsideRect(PointerEventData* eventData);
    int32_t GetCharacterIndexFromPosition(OxlenEngine::Vector2 pos);
    int32_t GetLineFromPosition(OxlenEngine::Vector2 pos, OxlenEngine::TextGenerator* generator);
    OxlenEngine::Vector2 ScreenToLocal(OxlenEngine::Vector2 screen);
};

void RegisterInputField(script_runtime::ImageBuilder& image);
} // namespace UIPackage
