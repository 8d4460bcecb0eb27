/*
 * Lays out and runs a text field whose rectangle comes from automatic layout. TextField takes the
 * style from the current skin and hands over to DoTextField, which claims a control ID, asks
 * GUILayoutUtility for a rectangle and passes both to GUI::DoTextField. The resulting text travels
 * back through the GUIContent, not through a return value.
 */
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUILayout.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/input/Input.h"

#include <string>

namespace OxlenEngine
{
ScriptingString* GUILayout::TextField(ScriptingString* text, ScriptingArrayOf<GUILayoutOption*>* options)
{
    GUISkin* skin = GUI::get_skin();
    if (skin == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return DoTextField(text, -1, false, skin->m_textField, options);
}

ScriptingString* GUILayout::DoTextField(ScriptingString* text, int32_t maxLength, bool multiline,
                                        GUIStyle* style, ScriptingArrayOf<GUILayoutOption*>* options)
{
    const int32_t id = GUIUtility::GetControlID(FocusType::Keyboard);
    const bool focused = GUIUtility::get_keyboardControl() == id;
    ScriptingString* measured = text;
    ScriptingString* composition = focused ? Input::get_compositionString() : nullptr;
    // The composition counts only for the size: with text "ab" and composition "c" the field is
    // measured as "abc". A null text is measured as the composition alone.
    if (composition != nullptr && composition->length > 0)
    {
        std::u16string joined;
        if (text != nullptr)
            joined.assign(text->Characters(), static_cast<size_t>(text->length));
        joined.append(composition->Characters(), static_cast<size_t>(composition->length));
        measured = script_runtime::AllocateString(joined.data(), static_cast<int32_t>(joined.size()));
    }
    GUIContent* content = GUIContent::Temp(measured);
    const Rect position = GUILayoutUtility::GetRect(content, style, options);
    // The measured content may hold the composition, so the field gets a content with the plain
    // text; otherwise the composition would come back as part of the entered text.
    if (focused)
        content = GUIContent::Temp(text);
    GUI::DoTextField(position, id, content, multiline, maxLength, style);
    return content->m_Text;
}

void RegisterGUILayoutTextField(script_runtime::ImageBuilder&)
{
    script_runtime::ClassBuilder<GUILayout>(script_runtime::ClassOf<GUILayout>())
        .Method<&GUILayout::TextField>("TextField")
        .Method<&GUILayout::DoTextField>("DoTextField", kMethodAttributePrivate);
}
} // namespace OxlenEngine
