/*
 * Turns queued GUI key events and pointer events into edits, caret moves and selections while the
 * field is being edited. OnUpdateSelected drains the queue into KeyPressed, which handles editing
 * and navigation keys itself and hands other characters to Append after a font check. Caret moves
 * mostly go through PlaceCaret: the focus index is the moving end, and the anchor stays behind
 * when a selection is extended. Pointer positions are converted to the text's local space, then to
 * a line and a character of the visible slice, and m_DrawStart is added to get an index into the
 * whole text. A drag that leaves the text rectangle starts a coroutine that keeps moving the focus
 * index at a fixed interval.
 */
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/cameras/Camera.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/gui/Event.h"
#include "script_api/input/Input.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Rect.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/text/Font.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/InputField.h"
#include "ui_package/controls/InputFieldText.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Text.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventSystem.h"

#include <algorithm>
#include <string>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// Bits of the event's modifiers, which can be combined: shift with control gives 3, so KeyPressed
// sees both.
constexpr int32_t kShiftBit = 1;
constexpr int32_t kControlBit = 2;
constexpr int32_t kAltBit = 4;
constexpr int32_t kCommandBit = 8;

enum KeyCodes : int32_t
{
    kBackspace = 8,
    kReturn = 13,
    kEscape = 27,
    kLetterA = 97,
    kLetterC = 99,
    kLetterV = 118,
    kLetterX = 120,
    kDelete = 127,
    kKeypadEnter = 271,
    kUp = 273,
    kDown = 274,
    kRight = 275,
    kLeft = 276,
    kHome = 278,
    kEnd = 279,
};

// KeyPressed treats this character like a carriage return: a single-line field drops it, the
// others turn it into a newline.
constexpr char16_t kEndOfText = 3;

bool IsWordSeparator(char16_t c)
{
    return std::u16string_view(InputField::kWordSeparators).find(c) != std::u16string_view::npos;
}

// The platforms whose shortcut key is command: the desktop players 0, 1 and 3.
bool ShortcutIsCommand()
{
    const auto platform = static_cast<int32_t>(api::Application::get_platform());
    return platform == 0 || platform == 1 || platform == 3;
}

bool Composing()
{
    ScriptingString* composition = api::Input::get_compositionString();
    return composition != nullptr && composition->length > 0;
}
} // namespace

void InputField::OnUpdateSelected(BaseEventData* eventData)
{
    if (!m_AllowInput)
        return;
    bool consumed = false;
    // The same event record is refilled for each queued event, so nothing may keep a reference to
    // it past one turn of the loop.
    while (api::Event::PopEvent(m_ProcessingEvent))
    {
        if (m_ProcessingEvent->get_rawType() == api::EventType::KeyDown)
        {
            consumed = true;
            if (KeyPressed(m_ProcessingEvent) == EditState::Finish)
            {
                // Leaves the events behind this one in the queue, because the session they would
                // have edited is over. The label is still updated below, as the key was consumed.
                DeactivateInputField();
                break;
            }
        }
        const api::EventType type = m_ProcessingEvent->get_type();
        if ((type == api::EventType::ValidateCommand || type == api::EventType::ExecuteCommand) &&
            script_runtime::StringToUtf8(m_ProcessingEvent->get_commandName()) == Texts::kSelectAllCommand)
        {
            SelectAll();
            consumed = true;
        }
    }
    if (consumed)
        UpdateLabel();
    eventData->Use();
}

// Returns Finish when the key ends the session; the caller then deactivates the field. A case that
// breaks instead of returning falls through to the character handling below the switch.
InputField::EditState InputField::KeyPressed(api::Event* evt)
{
    const auto modifiers = static_cast<int32_t>(evt->get_modifiers());
    const bool shortcut = (modifiers & (ShortcutIsCommand() ? kCommandBit : kControlBit)) != 0;
    const bool shift = (modifiers & kShiftBit) != 0;
    const bool alt = (modifiers & kAltBit) != 0;
    // Select all, copy, paste and cut need the shortcut key without shift or alt. Otherwise their
    // cases break, which is how a plain "a" or "c" still gets typed.
    const bool shortcutOnly = shortcut && !shift && !alt;
    switch (static_cast<int32_t>(evt->get_keyCode()))
    {
    case kBackspace:
        Backspace();
        return EditState::Continue;
    case kDelete:
        DeleteForward();
        return EditState::Continue;
    case kHome:
        MoveTextStart(shift);
        return EditState::Continue;
    case kEnd:
        MoveTextEnd(shift);
        return EditState::Continue;
    case kLetterA:
        if (!shortcutOnly)
            break;
        SelectAll();
        return EditState::Continue;
    case kLetterC:
        if (!shortcutOnly)
            break;
        // A password field puts a fixed text on the clipboard in place of the selection, so
        // copying does not reveal what the mask hides. Cut does the same but still deletes the
        // selection.
        set_clipboard(m_InputType == InputType::Password ? TextOfUnits(u"") : GetSelectedText());
        return EditState::Continue;
    case kLetterV:
        if (!shortcutOnly)
            break;
        AppendString(get_clipboard());
        return EditState::Continue;
    case kLetterX:
        if (!shortcutOnly)
            break;
        set_clipboard(m_InputType == InputType::Password ? TextOfUnits(u"") : GetSelectedText());
        DeleteSelection();
        SendValueChanged();
        UpdateLabel();
        return EditState::Continue;
    case kLeft:
        MoveLeft(shift, shortcut);
        return EditState::Continue;
    case kRight:
        MoveRight(shift, shortcut);
        return EditState::Continue;
    case kUp:
        MoveUp(shift, true);
        return EditState::Continue;
    case kDown:
        MoveDown(shift, true);
        return EditState::Continue;
    case kReturn:
    case kKeypadEnter:
        // With MultiLineNewline the key goes on to the character handling, where a carriage return
        // becomes a newline and is appended.
        if (m_LineType != LineType::MultiLineNewline)
            return EditState::Finish;
        break;
    case kEscape:
        // Makes DeactivateInputField put back the text stored when the editing began.
        m_WasCanceled = true;
        return EditState::Finish;
    default:
        break;
    }
    char16_t c = evt->get_character();
    if (!get_multiLine() && (c == u'\t' || c == u'\n' || c == u'\r' || c == kEndOfText))
        return EditState::Continue;
    if (c == u'\r' || c == kEndOfText)
        c = u'\n';
    if (IsValidCharacter(c))
        Append(c);
    // During a composition a key can arrive without a character; the label still has to show the
    // changed composition.
    if (c == 0 && Composing())
        UpdateLabel();
    return EditState::Continue;
}

bool InputField::IsValidCharacter(char16_t c)
{
    if (c == 127)
        return false;
    // Tab and newline are accepted without asking the font, since they need no glyph of their own.
    // Other characters need a text component with a font, and without one this raises a
    // NullReferenceException.
    if (c == u'\t' || c == u'\n')
        return true;
    if (!IsAlive(m_TextComponent) || !IsAlive(m_TextComponent->get_font()))
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return m_TextComponent->get_font()->HasCharacter(c);
}

// The position is passed on unchecked: a left move at index 0 arrives as -1, and keeping the range
// is left to the index setters.
void InputField::PlaceCaret(int32_t position, bool extend)
{
    if (!extend)
        set_anchorIndex(position);
    set_focusIndex(position);
}

void InputField::MoveLeft(bool shift, bool ctrl)
{
    // Without shift, a selection collapses to its left end and the caret moves no further. With
    // anchor 2 and focus 5, left gives 2, while shift and left keep the anchor and move the focus
    // to 4.
    if (get_hasTextSelection() && !shift)
    {
        PlaceCaret(std::min(get_anchorIndex(), get_focusIndex()), false);
        return;
    }
    PlaceCaret(ctrl ? FindPrevWordBegin() : get_focusIndex() - 1, shift);
}

void InputField::MoveRight(bool shift, bool ctrl)
{
    if (get_hasTextSelection() && !shift)
    {
        PlaceCaret(std::max(get_anchorIndex(), get_focusIndex()), false);
        return;
    }
    PlaceCaret(ctrl ? FindNextWordBegin() : get_focusIndex() + 1, shift);
}

void InputField::MoveUp(bool shift, bool goToFirstChar)
{
    // Unlike MoveLeft, this does not return after collapsing: a selection from 2 to 5 first
    // becomes a caret at 2, and the move up starts there. In a single-line field the caret goes to
    // the start of the text.
    if (get_hasTextSelection() && !shift)
        PlaceCaret(std::min(get_anchorIndex(), get_focusIndex()), false);
    PlaceCaret(get_multiLine() ? CharacterPositionLineUp(get_focusIndex(), goToFirstChar) : 0, shift);
}

void InputField::MoveDown(bool shift, bool goToLastChar)
{
    // The counterpart of MoveUp: the selection collapses to its right end, and the move down
    // starts from there. In a single-line field the caret goes to the end of the text.
    if (get_hasTextSelection() && !shift)
        PlaceCaret(std::max(get_anchorIndex(), get_focusIndex()), false);
    PlaceCaret(get_multiLine() ? CharacterPositionLineDown(get_focusIndex(), goToLastChar)
                               : TextLength(get_text()),
               shift);
}

void InputField::MoveTextStart(bool shift)
{
    MoveCaretToTextEnd(0, shift);
}

void InputField::MoveTextEnd(bool shift)
{
    MoveCaretToTextEnd(TextLength(get_text()), shift);
}

void InputField::MoveCaretToTextEnd(int32_t end, bool shift)
{
    if (shift)
        set_focusIndex(end);
    else
    {
        // The focus index takes the anchor as read back, not the raw end, so both agree on
        // whatever the anchor's setter and getter made of it.
        set_anchorIndex(end);
        set_focusIndex(get_anchorIndex());
    }
    UpdateLabel();
}

int32_t InputField::FindNextWordBegin()
{
    const std::u16string text = UnitsOf(get_text());
    const auto length = static_cast<int32_t>(text.size());
    // Starts one past the caret and returns the index after the first separator found. In "one
    // two" from 0, the space at 3 gives 4; in "a, b" from 1, the comma at the caret is skipped and
    // the space at 2 gives 3.
    const int32_t from = get_focusIndex() + 1;
    if (from >= length)
        return length;
    for (int32_t i = from; i < length; ++i)
        if (IsWordSeparator(text[static_cast<size_t>(i)]))
            return i + 1;
    return length;
}

int32_t InputField::FindPrevWordBegin()
{
    const std::u16string text = UnitsOf(get_text());
    // Starts two before the caret, so a separator directly in front of it does not stop the move:
    // in "one two" 7 leads to 4, and 4 leads to 0. The upper bound keeps the start inside the
    // text, because the focus index also counts a running composition.
    const int32_t from = std::min(get_focusIndex() - 2, static_cast<int32_t>(text.size()) - 1);
    if (get_focusIndex() - 2 < 0)
        return 0;
    for (int32_t i = from; i >= 0; --i)
        if (IsWordSeparator(text[static_cast<size_t>(i)]))
            return i + 1;
    return 0;
}

// Keeps the column by horizontal position, not by character count: the result is the first
// character of the line above whose cursor x reaches that of the caret. An index at or past the
// visible count has no position to compare and yields 0.
int32_t InputField::CharacterPositionLineUp(int32_t originalPos, bool goToFirstChar)
{
    api::TextGenerator* generator = get_inputTextGenerator();
    if (originalPos >= generator->get_visibleCharacterCount())
        return 0;
    auto* characters = generator->get_characters();
    const float x = (*characters)[originalPos].cursorPos.x;
    const int32_t line = GetCharacterLine(originalPos, generator);
    if (line == 0)
        return goToFirstChar ? 0 : originalPos;
    // The last position of the line above is one before the start of this line. With line starts 0
    // and 6 the loop tries 0 to 4, and 5 is returned if the line above is too short to reach x.
    const int32_t end = (*generator->get_lines())[line].startCharIdx - 1;
    for (int32_t i = (*generator->get_lines())[line - 1].startCharIdx; i < end; ++i)
        if ((*characters)[i].cursorPos.x >= x)
            return i;
    return end;
}

int32_t InputField::CharacterPositionLineDown(int32_t originalPos, bool goToLastChar)
{
    api::TextGenerator* generator = get_inputTextGenerator();
    if (originalPos >= generator->get_visibleCharacterCount())
        return TextLength(get_text());
    auto* characters = generator->get_characters();
    const float x = (*characters)[originalPos].cursorPos.x;
    const int32_t line = GetCharacterLine(originalPos, generator);
    // On the last line there is nothing below, so the caret goes to the end of the text or stays,
    // depending on goToLastChar.
    if (line + 1 >= generator->get_lines()->GetCount())
        return goToLastChar ? TextLength(get_text()) : originalPos;
    const int32_t end = GetLineEndPosition(generator, line + 1);
    for (int32_t i = (*generator->get_lines())[line + 1].startCharIdx; i < end; ++i)
        if ((*characters)[i].cursorPos.x >= x)
            return i;
    return end;
}

// Shared gate of the press and drag handlers. While m_Keyboard is set, pointer selection is off.
bool InputField::MayDrag(PointerEventData* eventData)
{
    return IsActive() && IsInteractable() && eventData->button == InputButton::Left &&
           IsAlive(m_TextComponent) && m_Keyboard == nullptr;
}

void InputField::OnPointerDown(PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    RequireCurrentEventSystem()->SetSelectedGameObject(get_gameObject(), eventData);
    // A press that first selects the field finds m_AllowInput false, as focusing waits for
    // LateUpdate. It therefore places no caret, and with in-place editing BeginEditing selects the
    // whole text; a later press places the caret.
    const bool hadFocus = m_AllowInput;
    Selectable::OnPointerDown(eventData);
    if (!EditsInPlace() && (m_Keyboard == nullptr || !m_Keyboard->get_active()))
    {
        OnSelect(eventData);
        return;
    }
    if (hadFocus)
    {
        // The character index counts from the visible slice: with m_DrawStart at 10, the fourth
        // visible character, index 3, becomes 13.
        const int32_t index = GetCharacterIndexFromPosition(ScreenToLocal(eventData->position)) + m_DrawStart;
        set_anchorIndex(index);
        set_focusIndex(index);
    }
    UpdateLabel();
    eventData->Use();
}

void InputField::OnBeginDrag(PointerEventData* eventData)
{
    if (MayDrag(eventData))
        m_Dragging = true;
}

void InputField::OnEndDrag(PointerEventData* eventData)
{
    if (MayDrag(eventData))
        m_Dragging = false;
}

void InputField::OnDrag(PointerEventData* eventData)
{
    if (!MayDrag(eventData))
        return;
    api::RectTransform* rect = m_TextComponent->get_rectTransform();
    api::Vector2 local{};
    api::RectTransformUtility::ScreenPointToLocalInRect(rect, eventData->position,
                                                        eventData->get_pressEventCamera(), local);
    // Moves the focus index alone, so the selection stretches from the anchor left by the press to
    // the pointer.
    set_focusIndex(GetCharacterIndexFromPosition(local) + m_DrawStart);
    MarkGeometryAsDirty();
    m_DragOutside = !api::RectTransformUtility::RectangleContainsScreenPoint(
        rect, eventData->position, eventData->get_pressEventCamera());
    // One scrolling coroutine runs at a time; it clears m_DragCoroutine when it ends, which lets a
    // later drag outside start another.
    if (m_DragOutside && m_DragCoroutine == nullptr)
        m_DragCoroutine = StartCoroutine(api::EnumeratorOf(DragOutsideRect(eventData)));
    eventData->Use();
}

script_runtime::ScriptIterator InputField::DragOutsideRect(PointerEventData* eventData)
{
    while (m_Dragging && m_DragOutside)
    {
        api::RectTransform* textRect = m_TextComponent->get_rectTransform();
        api::Vector2 local{};
        api::RectTransformUtility::ScreenPointToLocalInRect(textRect, eventData->position,
                                                            eventData->get_pressEventCamera(), local);
        const api::Rect rect = textRect->get_rect();
        if (get_multiLine())
        {
            if (local.y > rect.get_yMax())
                MoveUp(true, true);
            else if (local.y < rect.get_yMin())
                MoveDown(true, true);
        }
        else if (local.x < rect.get_xMin())
            MoveLeft(true, false);
        else if (local.x > rect.get_xMax())
            MoveRight(true, false);
        UpdateLabel();
        auto* wait = script_runtime::New<api::WaitForSeconds>();
        wait->Construct(get_multiLine() ? kMultiLineDragInterval : kSingleLineDragInterval);
        co_yield wait;
    }
    m_DragCoroutine = nullptr;
}

// Works on the generator that lays out the visible slice, so callers add m_DrawStart to the
// result. Above the first line it gives 0, below the last the visible character count.
int32_t InputField::GetCharacterIndexFromPosition(api::Vector2 pos)
{
    api::TextGenerator* generator = m_TextComponent->get_cachedTextGenerator();
    const int32_t lineCount = generator->get_lines()->GetCount();
    if (lineCount == 0)
        return 0;
    const int32_t line = GetLineFromPosition(pos, generator);
    const int32_t visible = generator->get_visibleCharacterCount();
    if (line < 0)
        return 0;
    if (line >= lineCount)
        return visible;
    const float ppu = m_TextComponent->get_pixelsPerUnit();
    auto* characters = generator->get_characters();
    const int32_t end = GetLineEndPosition(generator, line);
    for (int32_t i = (*generator->get_lines())[line].startCharIdx; i < end && i < visible; ++i)
    {
        const api::UICharInfo info = (*characters)[i];
        const float left = info.cursorPos.x / ppu;
        // Picks the nearer edge of the character: with left 10 and width 8, x 13 returns this
        // character, while x 15 is past the middle at 14 and moves on to the next. Generator
        // measures are divided by the pixels per unit to match the local position.
        if (pos.x - left < left + info.charWidth / ppu - pos.x)
            return i;
    }
    return end;
}

int32_t InputField::GetLineFromPosition(api::Vector2 pos, api::TextGenerator* generator)
{
    if (!get_multiLine())
        return 0;
    const float ppu = m_TextComponent->get_pixelsPerUnit();
    float bottom = m_TextComponent->get_rectTransform()->get_rect().get_yMax();
    if (pos.y > bottom)
        return -1;
    auto* lines = generator->get_lines();
    for (int32_t i = 0; i < lines->GetCount(); ++i)
    {
        const float height = static_cast<float>((*lines)[i].height) / ppu;
        if (pos.y <= bottom && pos.y > bottom - height)
            return i;
        bottom -= height;
    }
    return lines->GetCount();
}

api::Vector2 InputField::ScreenToLocal(api::Vector2 screen)
{
    api::Canvas* canvas = m_TextComponent->get_canvas();
    if (!IsAlive(canvas))
        return screen;
    api::Transform* transform = m_TextComponent->get_transform();
    api::Vector3 local{};
    // On an overlay canvas screen points serve directly as world points. Other modes shoot a ray
    // from the canvas camera onto the plane of the text; without a live camera the result stays at
    // the local origin.
    if (canvas->get_renderMode() == api::RenderMode::ScreenSpaceOverlay)
        local = transform->InverseTransformPoint(api::Vector3{screen.x, screen.y, 0.0f});
    else if (api::Camera* camera = canvas->get_worldCamera(); IsAlive(camera))
    {
        const api::Ray ray = camera->ScreenPointToRay(api::Vector3{screen.x, screen.y, 0.0f});
        api::Plane plane{};
        plane.ConstructNormalPoint(transform->get_forward(), transform->get_position());
        float distance = 0.0f;
        plane.Raycast(ray, distance);
        local = transform->InverseTransformPoint(ray.GetPoint(distance));
    }
    return api::Vector2{local.x, local.y};
}
} // namespace UIPackage
