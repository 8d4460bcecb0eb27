/*
 * Holds the text, caret and settings of a single text field, edits them one character at a time,
 * and registers the class with the script runtime. A typed character goes from Append through a
 * validator, which may change or refuse it, to Insert, which replaces the selection and reports
 * the new value. Edits read the text through get_text, store a new string in m_Text and only then
 * move the anchor and the focus, because both are clamped to the current text. The content type is
 * a preset over the line, input, keyboard and validation settings; changing one of those alone can
 * turn the type to Custom.
 */
#include "ui_package/controls/InputField.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/input/Input.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/ControlAttributes.h"
#include "ui_package/controls/InputFieldText.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/SetPropertyUtility.h"
#include "ui_package/core/Text.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"
#include "ui_package/event_system/EventSystem.h"

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <string>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// The handheld players, where the on-screen keyboard may show an input line of its own.
bool IsHandheldPlayer()
{
    switch (static_cast<int32_t>(api::Application::get_platform()))
    {
    case 8:
    case 11:
    case 22:
    case 23:
        return true;
    default:
        return false;
    }
}

// The length of the text an input method is still composing, with a null string counted as zero.
// Zero is what lets the public selection setters work.
int32_t CompositionLength()
{
    ScriptingString* composition = api::Input::get_compositionString();
    return composition != nullptr ? composition->length : 0;
}

bool Contains(const std::u16string& text, const char16_t* part)
{
    return text.find(part) != std::u16string::npos;
}

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsAsciiLetter(char16_t ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
}

// The characters at the insertion index and after it, each clamped to the last character; a space and a
// line feed for an empty text.
char16_t CharacterAt(const std::u16string& text, int32_t index, char16_t whenEmpty)
{
    if (text.empty())
        return whenEmpty;
    return text[static_cast<size_t>(std::clamp(index, 0, static_cast<int32_t>(text.size()) - 1))];
}

bool IsSpaceOrApostrophe(char16_t ch)
{
    return ch == u' ' || ch == Texts::kApostrophe[0];
}

// Returns the character to insert, possibly with its case changed, or 0 to refuse it. Typed at the
// end, "jOHN" becomes "John": the empty text counts as a preceding space, so 'j' is raised, and
// each capital after a letter is lowered.
char16_t ValidateNameCharacter(const std::u16string& text, int32_t pos, char16_t ch)
{
    const char16_t previous = CharacterAt(text, pos, u' ');
    const char16_t next = CharacterAt(text, pos + 1, u'\n');
    // The wide character functions take a wint_t and follow the current C locale, so which
    // characters count as letters depends on that locale.
    const auto wide = static_cast<wint_t>(ch);
    if (std::iswalpha(wide))
    {
        // Only a space raises a small letter. After an apostrophe either case is kept, so both
        // "O'B" and "O'b" can be typed.
        if (std::iswlower(wide) && previous == u' ')
            return static_cast<char16_t>(std::towupper(wide));
        if (std::iswupper(wide) && !IsSpaceOrApostrophe(previous))
            return static_cast<char16_t>(std::towlower(wide));
        return ch;
    }
    // A space may not touch another space or an apostrophe. In an empty text the neighbour counts
    // as a space, so a name cannot begin with one.
    if (ch == u' ')
        return IsSpaceOrApostrophe(previous) || IsSpaceOrApostrophe(next) ? 0 : ch;
    // One apostrophe is allowed in the whole text, and not at the start of an empty text or after
    // a space: "O" accepts it, "O'Brien" refuses a second.
    if (ch == Texts::kApostrophe[0])
        return !IsSpaceOrApostrophe(previous) && next != Texts::kApostrophe[0] &&
                       !Contains(text, Texts::kApostrophe)
                   ? ch
                   : 0;
    return 0;
}

// Checks one character against the text around it and does not judge the whole address, so an
// unfinished one such as "a@" is accepted while typing. 0 means refused.
char16_t ValidateEmailCharacter(const std::u16string& text, int32_t pos, char16_t ch)
{
    if (IsDigit(ch) || IsAsciiLetter(ch))
        return ch;
    // A second '@' is refused wherever it is typed, since the whole text is searched and not just
    // the neighbours.
    if (ch == u'@')
        return text.find(u'@') == std::u16string::npos ? ch : 0;
    if (std::u16string_view(Texts::kEmailSpecialCharacters).find(ch) != std::u16string_view::npos)
        return ch;
    if (ch == u'.')
    {
        const char16_t previous = CharacterAt(text, pos, u' ');
        const char16_t next = CharacterAt(text, pos + 1, u'\n');
        return previous != u'.' && next != u'.' ? ch : 0;
    }
    return 0;
}
} // namespace

// Calls the script delegate through the runtime's argument array: the string goes in as its own
// pointer, the two values as the addresses of the local parameters, which stay alive for the call.
// The boxed result is unboxed to a character, and Append reads 0 as a refusal.
char16_t InputField::ValidateInputHandler::Invoke(ScriptingString* text, int32_t charIndex,
                                                  char16_t addedChar)
{
    void* arguments[] = {text, &charIndex, &addedChar};
    return script_runtime::Unbox<char16_t>(InvokeWithArguments(arguments));
}

// Sets the starting values of a new field. The events, texts and processing event are created here
// so that the methods that use them find objects and not null.
void InputField::Construct()
{
    m_AsteriskChar = u'*';
    m_OnEndEdit = script_runtime::New<EndEditEvent>();
    m_OnEndEdit->Construct();
    m_OnValueChange = script_runtime::New<ValueChangeEvent>();
    m_OnValueChange->Construct();
    // Colour parts run from 0 to 1, so the byte values are divided by 255: an alpha of 192 becomes
    // about 0.75, which lets the text show through the selection.
    m_SelectionColor = api::Color{168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f};
    m_Text = TextOfUnits(u"");
    m_TextAtFocus = TextOfUnits(u"");
    m_CaretBlinkRate = kDefaultCaretBlinkRate;
    m_ProcessingEvent = script_runtime::New<api::Event>();
    m_ProcessingEvent->Construct();
    Selectable::Construct();
}

// The current text, which has two sources. On a mobile platform, while the on-screen keyboard is
// active and this object is the selected one, the keyboard's text is the answer; in every other
// case, also without an event system, it is m_Text. Code that needs what the user sees should call
// this and not read the field.
ScriptingString* InputField::get_text()
{
    if (m_Keyboard != nullptr && m_Keyboard->get_active() && api::Application::get_isMobilePlatform())
    {
        EventSystem* current = EventSystem::get_current();
        if (current != nullptr && EngineEqual(current->get_currentSelectedGameObject(), get_gameObject()))
            return m_Keyboard->get_text();
    }
    return m_Text;
}

void InputField::set_text(ScriptingString* value)
{
    // A null text is kept as the empty text: every reader of the field takes it as a string.
    if (value == nullptr)
        value = TextOfUnits(u"");
    // Compares contents and not pointers, and leaves before any event is sent. This also ends the
    // recursion when a value listener sets the same text again.
    if (UnitsOf(value) == UnitsOf(get_text()))
        return;
    m_Text = value;
    // The keyboard must get the text before the event below: SendValueChanged passes get_text,
    // which may read from the keyboard and would otherwise hand listeners the old text.
    if (m_Keyboard != nullptr)
        m_Keyboard->set_text(m_Text);
    // A caret beyond the new end moves to it together with the focus, which drops the selection:
    // with the caret at 5, setting "hi" puts both at 2.
    if (m_CaretPosition > m_Text->length)
    {
        m_CaretPosition = m_Text->length;
        m_CaretSelectPosition = m_Text->length;
    }
    SendValueChangedAndUpdateLabel();
}

// The caret is restarted only when SetStruct reports a change and the field is taking input;
// otherwise the rate is just stored.
void InputField::set_caretBlinkRate(float value)
{
    if (SetPropertyUtility::SetStruct(m_CaretBlinkRate, value) && m_AllowInput)
        SetCaretActive();
}

// Choosing a type overwrites the settings its preset covers. Custom has no preset, so switching to
// it leaves them all as they are.
void InputField::set_contentType(ContentType value)
{
    if (SetPropertyUtility::SetStruct(m_ContentType, value))
        ApplyContentType();
}

void InputField::set_lineType(LineType value)
{
    // Standard and Autocorrected work with any line type, as their presets leave it alone. The
    // other presets force a single line, so a different line type no longer fits them and the
    // content type becomes Custom.
    if (SetPropertyUtility::SetStruct(m_LineType, value))
        SetToCustomUnlessContentType(ContentType::Standard, ContentType::Autocorrected);
}

void InputField::set_inputType(InputType value)
{
    // Each preset fixes the input type, so a changed one fits no named content type for certain
    // and the type becomes Custom. The keyboard type and the validation below follow the same
    // rule.
    if (SetPropertyUtility::SetStruct(m_InputType, value))
        SetToCustom();
}

void InputField::set_keyboardType(int32_t value)
{
    if (SetPropertyUtility::SetStruct(m_KeyboardType, value))
        SetToCustom();
}

void InputField::set_characterValidation(CharacterValidation value)
{
    if (SetPropertyUtility::SetStruct(m_CharacterValidation, value))
        SetToCustom();
}

bool InputField::get_shouldHideMobileInput()
{
    // The stored flag counts only on the handheld platforms; elsewhere the answer is true whatever
    // was set.
    return IsHandheldPlayer() ? m_HideMobileInput : true;
}

// Puts both ends of the selection at the same place, so nothing stays selected. The call has no
// effect while a composition is in progress, because both setters refuse it.
void InputField::set_caretPosition(int32_t value)
{
    set_selectionAnchorPosition(value);
    set_selectionFocusPosition(value);
}

void InputField::set_selectionAnchorPosition(int32_t value)
{
    // During a composition the request is dropped, not postponed. The editing methods use
    // set_anchorIndex and set_focusIndex instead, which have no such check.
    if (CompositionLength() != 0)
        return;
    m_CaretPosition = value;
    ClampPosition(m_CaretPosition);
}

void InputField::set_selectionFocusPosition(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    m_CaretSelectPosition = value;
    ClampPosition(m_CaretSelectPosition);
}

ScriptingString* InputField::get_clipboard()
{
    return api::GUIUtility::get_systemCopyBuffer();
}

void InputField::set_clipboard(ScriptingString* value)
{
    api::GUIUtility::set_systemCopyBuffer(value);
}

// The anchor as it appears with the composition in the text: stored at 3 with two characters being
// composed, it reads 5. Without a composition it equals m_CaretPosition.
int32_t InputField::get_anchorIndex()
{
    return m_CaretPosition + CompositionLength();
}

void InputField::set_anchorIndex(int32_t value)
{
    m_CaretPosition = value;
    ClampPosition(m_CaretPosition);
}

int32_t InputField::get_focusIndex()
{
    return m_CaretSelectPosition + CompositionLength();
}

void InputField::set_focusIndex(int32_t value)
{
    m_CaretSelectPosition = value;
    ClampPosition(m_CaretSelectPosition);
}

// Keeps a position between 0 and the text length, both included, where the length means behind the
// last character. It measures get_text, so an edit must store its new text before it moves a
// position.
void InputField::ClampPosition(int32_t& position)
{
    position = std::clamp(position, 0, TextLength(get_text()));
}

// On mobile platforms the on-screen keyboard owns the editing, so Append and AppendString do
// nothing there.
bool InputField::EditsInPlace()
{
    return !api::Application::get_isMobilePlatform();
}

// Copies the preset of the current content type into the settings. It writes the fields directly:
// the setters would see a change and turn the content type to Custom at once.
void InputField::ApplyContentType()
{
    struct Preset
    {
        bool singleLine;
        InputType inputType;
        int32_t keyboardType;
        CharacterValidation validation;
    };
    using V = CharacterValidation;
    // By content type, Standard to Pin; Custom keeps every setting.
    static constexpr Preset kPresets[] = {
        {false, InputType::Standard, 0, V::None},        {false, InputType::AutoCorrect, 0, V::None},
        {true, InputType::Standard, 4, V::Integer},      {true, InputType::Standard, 2, V::Decimal},
        {true, InputType::Standard, 1, V::Alphanumeric}, {true, InputType::Standard, 0, V::Name},
        {true, InputType::Standard, 7, V::EmailAddress}, {true, InputType::Password, 0, V::None},
        {true, InputType::Password, 4, V::Integer},
    };
    // The enum value is the row number, so the rows must stay in the order of the enum. Row 3, for
    // example, gives a single line, the Standard input type, keyboard type 2 and Decimal
    // validation. Any value past the last row, Custom included, returns with nothing changed.
    const auto index = static_cast<size_t>(m_ContentType);
    if (index >= std::size(kPresets))
        return;
    const Preset& preset = kPresets[index];
    // A preset without the flag keeps the line type already chosen; it does not switch the field
    // to several lines.
    if (preset.singleLine)
        m_LineType = LineType::SingleLine;
    m_InputType = preset.inputType;
    m_KeyboardType = preset.keyboardType;
    m_CharacterValidation = preset.validation;
}

// Goes through set_contentType, whose call of ApplyContentType finds no preset for Custom, so the
// setting that was just changed survives.
void InputField::SetToCustom()
{
    if (m_ContentType != ContentType::Custom)
        set_contentType(ContentType::Custom);
}

void InputField::SetToCustomUnlessContentType(ContentType first, ContentType second)
{
    if (m_ContentType == ContentType::Custom || m_ContentType == first || m_ContentType == second)
        return;
    SetToCustom();
}

void InputField::Insert(char16_t c)
{
    // The selection goes first, so that its length no longer counts against the limit: with a
    // limit of 5 and "ell" selected in "hello", the text is "ho" when the limit is tested and the
    // character fits.
    DeleteSelection();
    std::u16string text = UnitsOf(get_text());
    // A limit of zero or less means no limit. The length is counted in UTF-16 units, so a
    // character outside the basic plane counts as two.
    if (m_CharacterLimit > 0 && static_cast<int32_t>(text.size()) >= m_CharacterLimit)
        return;
    const int32_t anchor = get_anchorIndex();
    text.insert(static_cast<size_t>(std::clamp(m_CaretPosition, 0, static_cast<int32_t>(text.size()))), 1, c);
    // The text is stored before the positions move. Adding a third character to "ab" takes the
    // caret from 2 to 3; clamped against the old text it would stay at 2.
    m_Text = TextOfUnits(text);
    set_anchorIndex(anchor + 1);
    set_focusIndex(anchor + 1);
    // Reports the change but does not call UpdateLabel, unlike Backspace and DeleteForward, so
    // redrawing is left to the caller.
    SendValueChanged();
}

void InputField::Append(char16_t input)
{
    if (!EditsInPlace())
        return;
    // A custom handler replaces the built-in validation and does not add to it. Either one sees
    // the text before the edit, with any selection still in it, and may return another character
    // or 0 to insert nothing.
    if (m_OnValidateInput != nullptr)
        input = m_OnValidateInput->Invoke(get_text(), get_anchorIndex(), input);
    else if (m_CharacterValidation != CharacterValidation::None)
        input = Validate(get_text(), get_anchorIndex(), input);
    if (input == 0)
        return;
    Insert(input);
}

void InputField::AppendString(ScriptingString* input)
{
    if (!EditsInPlace() || input == nullptr)
        return;
    // Control characters below the space are left out, so line feeds and tabs in the string vanish
    // and its lines run together. The rest pass one by one through Append, which means each is
    // validated against the text so far, counted against the limit and reported by its own event.
    for (const char16_t c : UnitsOf(input))
        if (c >= u' ')
            Append(c);
}

// Removes the selected range and leaves both positions at its lower end, whichever way it was
// selected: in "hello" with anchor 4 and focus 1 the text becomes "ho" and both stand at 1. It
// sends no event and redraws nothing, as the callers do that once for the whole edit.
void InputField::DeleteSelection()
{
    if (!get_hasTextSelection())
        return;
    const int32_t anchor = get_anchorIndex();
    const int32_t focus = get_focusIndex();
    std::u16string text = UnitsOf(get_text());
    // Both ends are clamped to the text because the indices include the composition length and may
    // lie past its end.
    const auto lo =
        static_cast<size_t>(std::clamp(std::min(anchor, focus), 0, static_cast<int32_t>(text.size())));
    const auto hi =
        static_cast<size_t>(std::clamp(std::max(anchor, focus), 0, static_cast<int32_t>(text.size())));
    text.erase(lo, hi - lo);
    m_Text = TextOfUnits(text);
    // Only the higher of the two positions has to move; the lower one already stands where the
    // text was cut.
    if (anchor < focus)
        set_focusIndex(anchor);
    else
        set_anchorIndex(focus);
}

// Removes the selection or, without one, the unit before the anchor: "abc" with the anchor at 2
// becomes "ac" with the anchor at 1. When there is nothing to remove it returns before the event
// and the label update.
void InputField::Backspace()
{
    if (get_hasTextSelection())
        DeleteSelection();
    else
    {
        const int32_t anchor = get_anchorIndex();
        if (anchor <= 0)
            return;
        std::u16string text = UnitsOf(get_text());
        // The anchor includes the composition length and can exceed the stored text, in which case
        // there is no unit to erase at that place.
        if (anchor > static_cast<int32_t>(text.size()))
            return;
        text.erase(static_cast<size_t>(anchor - 1), 1);
        m_Text = TextOfUnits(text);
        set_anchorIndex(anchor - 1);
        set_focusIndex(anchor - 1);
    }
    SendValueChanged();
    UpdateLabel();
}

// Removes the selection or the unit behind the anchor. The positions need no change, since the
// text closes up towards them: "abc" with the anchor at 1 becomes "ac" and the anchor stays at 1.
// At the end of the text nothing happens and no event is sent.
void InputField::DeleteForward()
{
    if (get_hasTextSelection())
        DeleteSelection();
    else
    {
        const int32_t anchor = get_anchorIndex();
        std::u16string text = UnitsOf(get_text());
        if (anchor < 0 || anchor >= static_cast<int32_t>(text.size()))
            return;
        text.erase(static_cast<size_t>(anchor), 1);
        m_Text = TextOfUnits(text);
    }
    SendValueChanged();
    UpdateLabel();
}

// The anchor goes to the end and the focus to the start, so the selection runs backwards. Code
// that needs a range must therefore order the two indices itself.
void InputField::SelectAll()
{
    set_anchorIndex(TextLength(get_text()));
    set_focusIndex(0);
}

ScriptingString* InputField::GetSelectedText()
{
    if (!get_hasTextSelection())
        return TextOfUnits(u"");
    const std::u16string text = UnitsOf(get_text());
    const int32_t size = static_cast<int32_t>(text.size());
    // The smaller index is the start whichever way the selection runs, and clamping keeps the
    // substring within the text: "hello" with anchor 4 and focus 1 yields "ell".
    const int32_t lo = std::clamp(std::min(get_anchorIndex(), get_focusIndex()), 0, size);
    const int32_t hi = std::clamp(std::max(get_anchorIndex(), get_focusIndex()), 0, size);
    return TextOfUnits(text.substr(static_cast<size_t>(lo), static_cast<size_t>(hi - lo)));
}

// Hands listeners the text from get_text, so during on-screen typing they receive the keyboard's
// text. A field whose event was set to null reports nothing.
void InputField::SendValueChanged()
{
    if (m_OnValueChange != nullptr)
        m_OnValueChange->Invoke(get_text());
}

void InputField::SendEndEdit()
{
    if (m_OnEndEdit != nullptr)
        m_OnEndEdit->Invoke(m_Text);
}

void InputField::SendValueChangedAndUpdateLabel()
{
    // Listeners run before the label is updated, so a text they set in response is the one the
    // label shows.
    SendValueChanged();
    UpdateLabel();
}

// Applies the built-in rule to a character about to enter at the given position and returns what
// to insert, or 0 for nothing. Without a rule, or on a disabled component, the character passes
// unchanged.
char16_t InputField::Validate(ScriptingString* text, int32_t pos, char16_t ch)
{
    if (m_CharacterValidation == CharacterValidation::None || !get_enabled())
        return ch;
    const std::u16string units = UnitsOf(text);
    switch (m_CharacterValidation)
    {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal:
        // Nothing may go in front of a leading minus, so "-5" refuses every character at position
        // 0.
        if (pos == 0 && !units.empty() && units[0] == u'-')
            return 0;
        // A minus is valid only as the first character: "12" accepts it at position 0 and refuses
        // it at 1.
        if (IsDigit(ch) || (ch == u'-' && pos == 0))
            return ch;
        // Decimal differs from Integer only here, in allowing one separator: "15" accepts a dot
        // and "1.5" refuses another.
        if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal &&
            !Contains(units, Texts::kDecimalSeparator))
            return ch;
        return 0;
    case CharacterValidation::Alphanumeric:
        return IsDigit(ch) || IsAsciiLetter(ch) ? ch : 0;
    case CharacterValidation::Name:
        return ValidateNameCharacter(units, pos, ch);
    case CharacterValidation::EmailAddress:
        return ValidateEmailCharacter(units, pos, ch);
    default:
        return 0;
    }
}

// Describes the class to the script runtime: its interfaces, fields, methods and nested types
// under the names scripts use. A new field or method of the class has to be listed here as well to
// be visible by name.
void RegisterInputField(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = SerializeFieldClass();
    // The two kinds of private field: kSerialized ones are each followed by the SerializeField
    // attribute, which is what makes the engine save a private field, while kRuntime ones hold
    // passing state and are marked as not saved.
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    constexpr uint16_t kPrivate = kMethodAttributePrivate;

    using T = InputField;
    // The order in this chain matters, as an attribute call names no field and belongs to the
    // Field before it. Append and AppendString are both registered as "Append" and are told apart
    // by their parameter, a character or a string.
    auto builder = image.Class<T, Selectable>(kUINamespace, "InputField")
                       .AttributeObject(MenuEntry(Texts::kInputFieldMenu, 31))
                       .Implements(script_runtime::ClassOf<IUpdateSelectedHandler>())
                       .Implements(script_runtime::ClassOf<IBeginDragHandler>())
                       .Implements(script_runtime::ClassOf<IDragHandler>())
                       .Implements(script_runtime::ClassOf<IEndDragHandler>())
                       .Implements(script_runtime::ClassOf<IPointerClickHandler>())
                       .Implements(script_runtime::ClassOf<ISubmitHandler>())
                       .Field<&T::m_TextComponent>("m_TextComponent", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("text"))
                       .Field<&T::m_Placeholder>("m_Placeholder", kSerialized)
                       .FieldAttribute(serializeField)
                       .Field<&T::m_ContentType>("m_ContentType", kSerialized)
                       .FieldAttribute(serializeField)
                       .Field<&T::m_InputType>("m_InputType", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("inputType"))
                       .Field<&T::m_AsteriskChar>("m_AsteriskChar", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("asteriskChar"))
                       .Field<&T::m_KeyboardType>("m_KeyboardType", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("keyboardType"))
                       .Field<&T::m_LineType>("m_LineType", kSerialized)
                       .FieldAttribute(serializeField)
                       .Field<&T::m_HideMobileInput>("m_HideMobileInput", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("hideMobileInput"))
                       .Field<&T::m_CharacterValidation>("m_CharacterValidation", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("validation"))
                       .Field<&T::m_CharacterLimit>("m_CharacterLimit", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("characterLimit"))
                       .Field<&T::m_OnEndEdit>("m_OnEndEdit", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("m_OnSubmit"))
                       .FieldAttributeObject(FormerName("onSubmit"))
                       .Field<&T::m_OnValueChange>("m_OnValueChange", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("onValueChange"))
                       .Field<&T::m_OnValidateInput>("m_OnValidateInput", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("onValidateInput"))
                       .Field<&T::m_SelectionColor>("m_SelectionColor", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("selectionColor"))
                       .Field<&T::m_Text>("m_Text", kSerialized)
                       .FieldAttribute(serializeField)
                       .FieldAttributeObject(FormerName("mValue"))
                       .Field<&T::m_CaretBlinkRate>("m_CaretBlinkRate", kSerialized)
                       .FieldAttribute(serializeField)
                       .Field<&T::m_Keyboard>("m_Keyboard", kRuntime)
                       .Field<&T::m_CaretPosition>("m_CaretPosition", kRuntime)
                       .Field<&T::m_CaretSelectPosition>("m_CaretSelectPosition", kRuntime)
                       .Field<&T::m_CaretRectTransform>("m_CaretRectTransform", kRuntime)
                       .Field<&T::m_CaretVertices>("m_CaretVertices", kRuntime)
                       .Field<&T::m_InputTextGenerator>("m_InputTextGenerator", kRuntime)
                       .Field<&T::m_CaretRenderer>("m_CaretRenderer", kRuntime)
                       .Field<&T::m_UpdatingLabel>("m_UpdatingLabel", kRuntime)
                       .Field<&T::m_Mesh>("m_Mesh", kRuntime)
                       .Field<&T::m_AllowInput>("m_AllowInput", kRuntime)
                       .Field<&T::m_ActivateNextUpdate>("m_ActivateNextUpdate", kRuntime)
                       .Field<&T::m_TextAtFocus>("m_TextAtFocus", kRuntime)
                       .Field<&T::m_WasCanceled>("m_WasCanceled", kRuntime)
                       .Field<&T::m_Dragging>("m_Dragging", kRuntime)
                       .Field<&T::m_DragOutside>("m_DragOutside", kRuntime)
                       .Field<&T::m_DragCoroutine>("m_DragCoroutine", kRuntime)
                       .Field<&T::m_ProcessingEvent>("m_ProcessingEvent", kRuntime)
                       .Field<&T::m_CaretVisible>("m_CaretVisible", kRuntime)
                       .Field<&T::m_BlinkCoroutine>("m_BlinkCoroutine", kRuntime)
                       .Field<&T::m_BlinkStartTime>("m_BlinkStartTime", kRuntime)
                       .Field<&T::m_DrawStart>("m_DrawStart", kRuntime)
                       .Field<&T::m_DrawEnd>("m_DrawEnd", kRuntime)
                       .Field<&T::m_FocusTransitionDone>("m_FocusTransitionDone", kRuntime)
                       .Constructor<&T::Construct>()
                       .Method<&T::get_text>("get_text")
                       .Method<&T::set_text>("set_text")
                       .Method<&T::get_isFocused>("get_isFocused")
                       .Method<&T::get_caretBlinkRate>("get_caretBlinkRate")
                       .Method<&T::set_caretBlinkRate>("set_caretBlinkRate")
                       .Method<&T::get_textComponent>("get_textComponent")
                       .Method<&T::set_textComponent>("set_textComponent")
                       .Method<&T::get_placeholder>("get_placeholder")
                       .Method<&T::set_placeholder>("set_placeholder")
                       .Method<&T::get_selectionColor>("get_selectionColor")
                       .Method<&T::set_selectionColor>("set_selectionColor")
                       .Method<&T::get_onEndEdit>("get_onEndEdit")
                       .Method<&T::set_onEndEdit>("set_onEndEdit")
                       .Method<&T::get_onValueChange>("get_onValueChange")
                       .Method<&T::set_onValueChange>("set_onValueChange")
                       .Method<&T::get_onValidateInput>("get_onValidateInput")
                       .Method<&T::set_onValidateInput>("set_onValidateInput")
                       .Method<&T::get_characterLimit>("get_characterLimit")
                       .Method<&T::set_characterLimit>("set_characterLimit")
                       .Method<&T::get_contentType>("get_contentType")
                       .Method<&T::set_contentType>("set_contentType")
                       .Method<&T::get_lineType>("get_lineType")
                       .Method<&T::set_lineType>("set_lineType")
                       .Method<&T::get_inputType>("get_inputType")
                       .Method<&T::set_inputType>("set_inputType")
                       .Method<&T::get_keyboardType>("get_keyboardType")
                       .Method<&T::set_keyboardType>("set_keyboardType")
                       .Method<&T::get_characterValidation>("get_characterValidation")
                       .Method<&T::set_characterValidation>("set_characterValidation")
                       .Method<&T::get_multiLine>("get_multiLine")
                       .Method<&T::get_asteriskChar>("get_asteriskChar")
                       .Method<&T::set_asteriskChar>("set_asteriskChar")
                       .Method<&T::get_wasCanceled>("get_wasCanceled")
                       .Method<&T::get_shouldHideMobileInput>("get_shouldHideMobileInput")
                       .Method<&T::set_shouldHideMobileInput>("set_shouldHideMobileInput")
                       .Method<&T::get_caretPosition>("get_caretPosition")
                       .Method<&T::set_caretPosition>("set_caretPosition")
                       .Method<&T::get_selectionAnchorPosition>("get_selectionAnchorPosition")
                       .Method<&T::set_selectionAnchorPosition>("set_selectionAnchorPosition")
                       .Method<&T::get_selectionFocusPosition>("get_selectionFocusPosition")
                       .Method<&T::set_selectionFocusPosition>("set_selectionFocusPosition")
                       .Method<&T::get_clipboard>("get_clipboard", kPrivate)
                       .Method<&T::set_clipboard>("set_clipboard", kPrivate)
                       .Method<&T::get_anchorIndex>("get_anchorIndex", kMethodAttributeFamily)
                       .Method<&T::set_anchorIndex>("set_anchorIndex", kMethodAttributeFamily)
                       .Method<&T::get_focusIndex>("get_focusIndex", kMethodAttributeFamily)
                       .Method<&T::set_focusIndex>("set_focusIndex", kMethodAttributeFamily)
                       .Method<&T::get_hasTextSelection>("get_hasTextSelection", kPrivate)
                       .Method<&T::ClampPosition>("ClampPosition", kMethodAttributeFamily)
                       .Method<&T::EditsInPlace>("EditsInPlace", kPrivate)
                       .Method<&T::ApplyContentType>("ApplyContentType", kPrivate)
                       .Method<&T::SetToCustom>("SetToCustom", kPrivate)
                       .Method<&T::SetToCustomUnlessContentType>("SetToCustomUnlessContentType", kPrivate)
                       .Method<&T::Insert>("Insert", kPrivate)
                       .Method<&T::Append>("Append", kProtectedVirtual)
                       .Method<&T::AppendString>("Append", kProtectedVirtual)
                       .Method<&T::DeleteSelection>("DeleteSelection", kPrivate)
                       .Method<&T::Backspace>("Backspace", kPrivate)
                       .Method<&T::DeleteForward>("DeleteForward", kPrivate)
                       .Method<&T::SelectAll>("SelectAll", kMethodAttributeFamily)
                       .Method<&T::GetSelectedText>("GetSelectedText", kPrivate)
                       .Method<&T::SendValueChanged>("SendValueChanged", kPrivate)
                       .Method<&T::SendEndEdit>("SendEndEdit", kMethodAttributeFamily)
                       .Method<&T::SendValueChangedAndUpdateLabel>("SendValueChangedAndUpdateLabel", kPrivate)
                       .Method<&T::Validate>("Validate", kMethodAttributeFamily)
                       .Method<&T::get_inputTextGenerator>("get_inputTextGenerator", kMethodAttributeFamily)
                       .Method<&T::get_mesh>("get_mesh", kMethodAttributeFamily)
                       .Method<&T::UpdateLabel>("UpdateLabel", kMethodAttributeFamily)
                       .Method<&T::ScrollDrawRangeToCaret>("ScrollDrawRangeToCaret", kPrivate)
                       .Method<&T::MarkGeometryAsDirty>("MarkGeometryAsDirty", kPrivate)
                       .Method<&T::UpdateGeometry>("UpdateGeometry", kPrivate)
                       .Method<&T::SyncCaretTransform>("SyncCaretTransform", kPrivate)
                       .Method<&T::SetCaretVisible>("SetCaretVisible", kPrivate)
                       .Method<&T::SetCaretActive>("SetCaretActive", kPrivate)
                       .Method<&T::CaretBlink>("CaretBlink", kPrivate)
                       .Method<&T::OnEnable>("OnEnable", kProtectedVirtual)
                       .Method<&T::OnDisable>("OnDisable", kProtectedVirtual)
                       .Method<&T::LateUpdate>("LateUpdate", kProtectedVirtual)
                       .Method<&T::OnSelect>("OnSelect", kVirtual)
                       .Method<&T::OnDeselect>("OnDeselect", kVirtual)
                       .Method<&T::OnPointerClick>("OnPointerClick", kVirtual)
                       .Method<&T::OnSubmit>("OnSubmit", kVirtual)
                       .Method<&T::DoStateTransition>("DoStateTransition", kProtectedVirtual)
                       .Method<&T::ActivateInputField>("ActivateInputField")
                       .Method<&T::DeactivateInputField>("DeactivateInputField")
                       .Method<&T::OnFocus>("OnFocus", kMethodAttributeFamily)
                       .Method<&T::OnUpdateSelected>("OnUpdateSelected", kVirtual)
                       .Method<&T::ProcessEvent>("ProcessEvent")
                       .Method<&T::KeyPressed>("KeyPressed", kMethodAttributeFamily)
                       .Method<&T::IsValidCharacter>("IsValidCharacter", kPrivate)
                       .Method<&T::MoveTextStart>("MoveTextStart")
                       .Method<&T::MoveTextEnd>("MoveTextEnd")
                       .Method<&T::MayDrag>("MayDrag", kPrivate)
                       .Method<&T::OnPointerDown>("OnPointerDown", kVirtual)
                       .Method<&T::OnBeginDrag>("OnBeginDrag", kVirtual)
                       .Method<&T::OnDrag>("OnDrag", kVirtual)
                       .Method<&T::OnEndDrag>("OnEndDrag", kVirtual)
                       .Method<&T::DragOutsideRect>("DragOutsideRect", kPrivate)
                       .Method<&T::GetCharacterIndexFromPosition>("GetCharacterIndexFromPosition",
                                                                  kMethodAttributeFamily)
                       .Method<&T::ScreenToLocal>("ScreenToLocal", kMethodAttributeFamily);
    ImplementCanvasElement(builder);
    // The nested types below need the finished class as their parent, so it is fetched before any
    // of them is registered.
    ScriptingClass* field = builder.Get();
    image.Enum<T::ContentType>("", "ContentType").NestedIn(field);
    image.Enum<T::InputType>("", "InputType").NestedIn(field);
    image.Enum<T::CharacterValidation>("", "CharacterValidation").NestedIn(field);
    image.Enum<T::LineType>("", "LineType").NestedIn(field);
    image.Enum<T::EditState>("", "EditState").NestedIn(field);
    // Both event classes are marked serializable because the fields that hold them, m_OnEndEdit
    // and m_OnValueChange, are saved with the component.
    image
        .Class<T::EndEditEvent, api::SerializableEvent<ScriptingString*>>(
            "", "EndEditEvent", kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&T::EndEditEvent::Construct>()
        .NestedIn(field);
    image
        .Class<T::ValueChangeEvent, api::SerializableEvent<ScriptingString*>>(
            "", "ValueChangeEvent", kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&T::ValueChangeEvent::Construct>()
        .NestedIn(field);
    // The handler is a delegate type, so it takes the delegate helper and not Class; its Invoke
    // above is the native side of the call.
    api::RegisterDelegateClass<T::ValidateInputHandler>(image, "", "ValidateInputHandler").NestedIn(field);
}
} // namespace UIPackage
