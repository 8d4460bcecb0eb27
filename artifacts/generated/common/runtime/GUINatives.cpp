/*
 * Carries out the script GUI calls on the current GUI state: colors, controls, windows, control
 * IDs, focus and the clip stack. Most functions fetch the state, test it for null and then read,
 * write or pass it on, so they can be called when no GUI is running. Control functions first
 * resolve the style, then convert the content, and only then look at the state. A few functions
 * use no state, such as those for materials, the skin, the copy buffer and text-field input.
 */
#include "artifacts/generated/common/runtime/GUINatives.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/strings/SystemCopyBuffer.h"
#include "Runtime/imgui/GUIMaterials.h"
#include "Runtime/imgui/GUINativeControls.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/GUIWindows.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/input/InputManager.h"
#include "Runtime/shaders/materials/Material.h"
#include "artifacts/generated/common/runtime/GUINativeHandles.h"

namespace gui_natives
{
namespace
{
using gui_native_handles::NativeContentOf;

// Styles arrive as raw addresses, and only address 0 is detected. Any other value is used as a
// style as it stands, so the caller must keep the style alive for the call.
const GUIStyle& StyleAt(intptr_t style)
{
    return gui_native_handles::RecordAt<GUIStyle>(style);
}
} // namespace

void GetColor(ColorRGBA* color)
{
    const GUIState* state = GetGUIState();
    *color = state != nullptr ? state->color : ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
}

void SetColor(const ColorRGBA* color)
{
    if (GUIState* state = GetGUIState())
        state->color = *color;
}

bool GetChanged()
{
    const GUIState* state = GetGUIState();
    // The flag is stored as a number; SetChanged writes 1 or 0, and any nonzero value reads as
    // changed.
    return state != nullptr && state->changed != 0;
}

void SetChanged(bool changed)
{
    if (GUIState* state = GetGUIState())
        state->changed = changed ? 1 : 0;
}

void DoLabel(const Rectf* position, ScriptingObject* content, intptr_t style)
{
    // Resolved before the state is tested, so a null style raises and a null content warns even
    // when there is no state to draw with.
    const GUIStyle& labelStyle = StyleAt(style);
    const GUIContent& native = NativeContentOf(content);
    if (GUIState* state = GetGUIState())
        DoNativeLabel(*state, *position, native, labelStyle);
}

bool DoButton(const Rectf* position, ScriptingObject* content, intptr_t style)
{
    const GUIStyle& buttonStyle = StyleAt(style);
    // Refers to the shared static content, which the next conversion overwrites; use it only
    // within this call.
    const GUIContent& native = NativeContentOf(content);
    GUIState* state = GetGUIState();
    // Without a state the button is neither drawn nor handled and counts as not pressed.
    return state != nullptr && DoNativeButton(*state, *position, native, buttonStyle);
}

bool DoToggle(const Rectf* position, int32_t controlID, bool value, ScriptingObject* content, intptr_t style)
{
    const GUIStyle& toggleStyle = StyleAt(style);
    const GUIContent& native = NativeContentOf(content);
    GUIState* state = GetGUIState();
    // Without a state the incoming value is handed back, so the script's toggle keeps its setting
    // instead of switching off.
    return state != nullptr ? DoNativeToggle(*state, *position, value, native, toggleStyle, controlID)
                            : value;
}

ScriptingObject* GetBlendMaterial()
{
    return GetOrCreateScriptingWrapper(GetGUIClipMaterial());
}

ScriptingObject* GetBlitMaterial()
{
    return GetOrCreateScriptingWrapper(GetGUIBlitMaterial());
}

bool GetUsePageScrollbars()
{
    return true;
}

void InternalRepaintEditorWindow() {}

Rectf GetWindowRect(int32_t windowID)
{
    GUIState* state = GetGUIState();
    return state != nullptr ? ::GetWindowRect(*state, windowID) : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void MoveWindow(int32_t windowID, const Rectf* rect)
{
    if (GUIState* state = GetGUIState())
        ::MoveWindow(*state, windowID, *rect);
}

float GetPixelsPerPoint()
{
    const GUIState* state = GetGUIState();
    return state != nullptr ? state->pixelsPerPoint : 1.0f;
}

int32_t GetControlID(int32_t hint, int32_t focusType)
{
    GUIState* state = GetGUIState();
    // Control IDs come from the state itself. Without one the answer is 0, the same value the hot
    // and keyboard control getters give for no control.
    return state != nullptr ? state->GetControlID(hint, focusType) : 0;
}

int32_t GetControlIDWithRect(int32_t hint, int32_t focusType, const Rectf* rect)
{
    GUIState* state = GetGUIState();
    return state != nullptr ? state->GetControlID(hint, focusType, *rect) : 0;
}

int32_t GetHotControl()
{
    const GUIState* state = GetGUIState();
    // The hot control sits in the part reached through the global pointer, while the keyboard
    // control below is a field of the state itself. Getter and setter must use the same place.
    return state != nullptr ? state->global->hotControl : 0;
}

void SetHotControl(int32_t controlID)
{
    if (GUIState* state = GetGUIState())
        state->global->hotControl = controlID;
}

int32_t GetKeyboardControl()
{
    const GUIState* state = GetGUIState();
    return state != nullptr ? state->keyboardControl : 0;
}

void SetKeyboardControl(int32_t controlID)
{
    if (GUIState* state = GetGUIState())
        state->keyboardControl = controlID;
}

ScriptingString* GetSystemCopyBuffer()
{
    // The leading :: is essential: without it the name would find this function and call it
    // without end.
    return ScriptingStringNew(::GetSystemCopyBuffer().c_str());
}

void SetSystemCopyBuffer(BindingString text)
{
    ::SetSystemCopyBuffer(BindingString::ToUtf8(text).c_str());
}

ScriptingObject* GetDefaultSkin(int32_t)
{
    // The mode parameter is unnamed because it is ignored; 0 is passed whatever the script asks
    // for.
    return GetOrCreateScriptingWrapper(GetDefaultGUISkin(0));
}

void ExitGUI() {}

int32_t GetGUIDepth()
{
    const GUIState* state = GetGUIState();
    return state != nullptr ? state->onGUIDepth : 0;
}

void SetMouseUsed(bool used)
{
    if (GUIState* state = GetGUIState())
        state->mouseUsed = used ? 1 : 0;
}

void SetTextFieldInput(bool focused)
{
    // The flag belongs to the input manager, not the GUI state, so it is set even when no GUI
    // state exists.
    if (auto* input = static_cast<InputManager*>(FindManagerInTable(kInputManagerSlot)))
        input->SetTextFieldInput(focused);
}

void PushClip(const Rectf* screenRect, const Vector2f* scrollOffset, const Vector2f* renderOffset,
              bool resetOffset)
{
    // The clip stack gets the state's current event along with the rectangle and offsets. Each
    // push needs a matching PopClip, or later controls stay clipped to this rectangle.
    if (GUIState* state = GetGUIState())
        state->clip.Push(state->GetEvent(), *screenRect, *scrollOffset, *renderOffset, resetOffset);
}

void PopClip()
{
    if (GUIState* state = GetGUIState())
        state->clip.Pop(state->GetEvent());
}

void Unclip(Vector2f* point)
{
    // Without a state the point keeps its value, as if no clip were active.
    if (const GUIState* state = GetGUIState())
        *point = state->clip.Unclip(*point);
}

Matrix4x4f GetMatrix()
{
    if (const GUIState* state = GetGUIState())
        return state->clip.GetMatrix();
    // A new matrix is not relied on to be identity, so it is set explicitly before it is returned.
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}

void SetMatrix(const Matrix4x4f* matrix)
{
    if (GUIState* state = GetGUIState())
        state->clip.SetMatrix(state->GetEvent(), *matrix);
}
} // namespace gui_natives
