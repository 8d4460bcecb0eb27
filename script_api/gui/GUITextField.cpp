#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/application/Application.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStateObjectCache.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/TextEditor.h"
#include "script_api/input/Input.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "script_api/text/Font.h"

#include <string>

namespace OxlenEngine
{
namespace
{
template <typename T> T* FieldNotNull(T* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return value;
}

int32_t FieldTextLength(GUIContent* content)
{
    ScriptingString* text = FieldNotNull(content)->m_Text;
    return text != nullptr ? text->length : 0;
}

// Text longer than a maximum length of 0 or more is cut to it.
void CutToMaximumLength(GUIContent* content, int32_t maxLength)
{
    if (maxLength >= 0 && FieldTextLength(content) > maxLength)
        content->m_Text = script_runtime::AllocateString(content->m_Text->Characters(), maxLength);
}

TextEditor* EditorOf(int32_t id)
{
    return static_cast<TextEditor*>(
        GUIStateObjectCache::GetStateObject(script_runtime::ClassOf<TextEditor>(), id));
}

GUISkin* FieldSkin()
{
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<GUI>());
    return FieldNotNull(GUI::s_Skin);
}

// The style's font, the skin's when the style has none.
Font* FieldFont(GUIStyle* style)
{
    Font* font = style->get_font();
    if (!Object::op_Implicit(font))
        font = FieldSkin()->get_font();
    return FieldNotNull(font);
}

// Draws the field by its style with the mask in place of the text while a secure text is given.
void DrawFieldText(Rect position, GUIContent* content, int32_t id, GUIStyle* style,
                   ScriptingString* secureText, char16_t maskChar)
{
    ScriptingString* const text = content->m_Text;
    if (secureText != nullptr)
        content->m_Text = GUI::PasswordFieldGetStrToRepaint(secureText, maskChar);
    style->Draw(position, content, id, false);
    content->m_Text = text;
}
} // namespace

void GUI::DoTextField(Rect position, int32_t id, GUIContent* content, bool multiline, int32_t maxLength,
                      GUIStyle* style)
{
    DoTextFieldWithMask(position, id, content, multiline, maxLength, style, nullptr, 0);
}

void GUI::DoTextFieldWithSecureText(Rect position, int32_t id, GUIContent* content, bool multiline,
                                    int32_t maxLength, GUIStyle* style, ScriptingString* secureText)
{
    DoTextFieldWithMask(position, id, content, multiline, maxLength, style, secureText, 0);
}

void GUI::DoTextFieldWithMask(Rect position, int32_t id, GUIContent* content, bool multiline,
                              int32_t maxLength, GUIStyle* style, ScriptingString* secureText,
                              char16_t maskChar)
{
    CutToMaximumLength(content, maxLength);
    GUIUtility::CheckOnGUI();
    TextEditor* editor = EditorOf(id);
    FieldNotNull(editor->content)->m_Text = content->m_Text;
    editor->set_position(position);
    editor->style = style;
    editor->multiline = multiline;
    editor->controlID = id;
    editor->isPasswordField = secureText != nullptr;
    editor->DetectFocusChange();
    if (Application::get_isMobilePlatform())
        HandleTextFieldEventForTouchscreen(position, id, content, multiline, maxLength, style, secureText,
                                           maskChar, editor);
    else
        HandleTextFieldEventForDesktop(position, id, content, multiline, maxLength, style, secureText,
                                       maskChar, editor);
    editor->UpdateScrollOffsetIfNeeded();
}

ScriptingString* GUI::PasswordFieldGetStrToRepaint(ScriptingString* password, char16_t maskChar)
{
    const EventType type = FieldNotNull(Event::get_current())->get_type();
    if (type != EventType::Repaint && type != EventType::MouseDown)
        return password;
    const std::u16string mask(static_cast<size_t>(FieldNotNull(password)->length), maskChar);
    return script_runtime::AllocateString(mask.data(), static_cast<int32_t>(mask.size()));
}

void GUI::HandleTextFieldEventForDesktop(Rect position, int32_t id, GUIContent* content, bool multiline,
                                         int32_t maxLength, GUIStyle* style, ScriptingString* secureText,
                                         char16_t maskChar, TextEditor* editor)
{
    Event* current = FieldNotNull(Event::get_current());
    bool changed = false;
    switch (current->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (position.ContainsVector2(current->get_mousePosition()))
        {
            GUIUtility::set_hotControl(id);
            GUIUtility::set_keyboardControl(id);
            editor->hasFocus = true;
            editor->MoveCursorToPosition(current->get_mousePosition());
            GUISettings* settings = FieldNotNull(FieldSkin()->get_settings());
            const int32_t clicks = current->get_clickCount();
            if (clicks == 2 && settings->get_doubleClickSelectsWord())
            {
                editor->SelectCurrentWord();
                editor->DblClickSnap(TextEditor::DblClickSnapping::WORDS);
                editor->MouseDragSelectsWholeWords(true);
            }
            if (clicks == 3 && settings->get_tripleClickSelectsLine())
            {
                editor->SelectCurrentParagraph();
                editor->MouseDragSelectsWholeWords(true);
                editor->DblClickSnap(TextEditor::DblClickSnapping::PARAGRAPHS);
            }
            current->Use();
        }
        break;
    case EventType::MouseUp:
        if (GUIUtility::get_hotControl() == id)
        {
            editor->MouseDragSelectsWholeWords(false);
            GUIUtility::set_hotControl(0);
            current->Use();
        }
        break;
    case EventType::MouseDrag:
        if (GUIUtility::get_hotControl() == id)
        {
            if (current->get_shift())
                editor->MoveCursorToPosition(current->get_mousePosition());
            else
                editor->SelectToPosition(current->get_mousePosition());
            current->Use();
        }
        break;
    case EventType::KeyDown:
    {
        if (GUIUtility::get_keyboardControl() != id)
            return;
        if (editor->HandleKeyEvent(current))
        {
            current->Use();
            changed = true;
            content->m_Text = editor->content->m_Text;
            break;
        }
        const char16_t c = current->get_character();
        if (static_cast<int32_t>(current->get_keyCode()) == 9 || c == u'\t')
            return;
        if (c == u'\n' && !multiline && !current->get_alt())
            return;
        // A key without a character never inserts one, whatever the font says of character 0.
        if (c == u'\n' || (c != 0 && FieldFont(FieldNotNull(style))->HasCharacter(c)))
        {
            editor->Insert(c);
            changed = true;
            break;
        }
        if (c != 0)
            break;
        ScriptingString* composition = Input::get_compositionString();
        if (composition != nullptr && composition->length > 0)
        {
            editor->ReplaceSelection(script_runtime::AllocateString(nullptr, 0));
            changed = true;
        }
        current->Use();
        break;
    }
    case EventType::Repaint:
        if (GUIUtility::get_keyboardControl() == id)
        {
            ScriptingString* shown = content->m_Text;
            if (secureText != nullptr)
                shown = PasswordFieldGetStrToRepaint(secureText, maskChar);
            editor->DrawCursor(shown);
        }
        else
            DrawFieldText(position, content, id, FieldNotNull(style), secureText, maskChar);
        break;
    default:
        break;
    }

    if (GUIUtility::get_keyboardControl() == id)
        GUIUtility::set_textFieldInput(true);
    if (changed)
    {
        set_changed(true);
        content->m_Text = editor->content->m_Text;
        CutToMaximumLength(content, maxLength);
        current->Use();
    }
}

void GUI::HandleTextFieldEventForTouchscreen(Rect position, int32_t id, GUIContent* content, bool multiline,
                                             int32_t maxLength, GUIStyle* style, ScriptingString* secureText,
                                             char16_t maskChar, TextEditor* editor)
{
    Event* current = FieldNotNull(Event::get_current());
    switch (current->GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (position.ContainsVector2(current->get_mousePosition()))
        {
            GUIUtility::set_hotControl(id);
            if (s_HotTextField != -1 && s_HotTextField != id)
                EditorOf(s_HotTextField)->keyboardOnScreen = nullptr;
            s_HotTextField = id;
            if (GUIUtility::get_keyboardControl() != id)
                GUIUtility::set_keyboardControl(id);
            editor->keyboardOnScreen = TouchScreenKeyboard::OpenWithoutPlaceholder(
                secureText != nullptr ? secureText : content->m_Text, TouchScreenKeyboardType::Default, true,
                multiline, secureText != nullptr);
            current->Use();
        }
        break;
    case EventType::Repaint:
        if (editor->keyboardOnScreen != nullptr)
        {
            content->m_Text = editor->keyboardOnScreen->get_text();
            CutToMaximumLength(content, maxLength);
            if (editor->keyboardOnScreen->get_done())
            {
                editor->keyboardOnScreen = nullptr;
                set_changed(true);
            }
        }
        DrawFieldText(position, content, id, FieldNotNull(style), secureText, maskChar);
        break;
    default:
        break;
    }
}

void RegisterGUITextField(script_runtime::ImageBuilder&)
{
    constexpr uint16_t kAssembly = 0x3;
    script_runtime::ClassBuilder<GUI>(script_runtime::ClassOf<GUI>())
        .Method<&GUI::DoTextField>("DoTextField", kAssembly)
        .Method<&GUI::DoTextFieldWithSecureText>("DoTextField", kAssembly)
        .Method<&GUI::DoTextFieldWithMask>("DoTextField", kAssembly)
        .Method<&GUI::PasswordFieldGetStrToRepaint>("PasswordFieldGetStrToRepaint", kAssembly)
        .Method<&GUI::HandleTextFieldEventForDesktop>("HandleTextFieldEventForDesktop",
                                                      kMethodAttributePrivate)
        .Method<&GUI::HandleTextFieldEventForTouchscreen>("HandleTextFieldEventForTouchscreen",
                                                          kMethodAttributePrivate);
}
} // namespace OxlenEngine
