#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"

#include <cstdint>

// The natives of OxlenEngine.GUI, GUILayoutUtility, GUIUtility and GUIClip over the GUI state and its clip
// stack. Without a GUI state the getters answer the state's defaults (white, unchanged, 1 pixel per point,
// no controls, depth 0, the identity matrix) and the rest does nothing. A style passed by address 0 raises
// System.NullReferenceException "GetRef".
namespace gui_natives
{
void GetColor(ColorRGBA* color);
void SetColor(const ColorRGBA* color);
bool GetChanged();
void SetChanged(bool changed);
void DoLabel(const Rectf* position, ScriptingObject* content, intptr_t style);
bool DoButton(const Rectf* position, ScriptingObject* content, intptr_t style);
// The new value.
bool DoToggle(const Rectf* position, int32_t controlID, bool value, ScriptingObject* content, intptr_t style);
// The script objects of the GUI clip material and of the blit material.
ScriptingObject* GetBlendMaterial();
ScriptingObject* GetBlitMaterial();
// Always true.
bool GetUsePageScrollbars();
// Does nothing.
void InternalRepaintEditorWindow();

// The rect of the GUI state's window with the ID, else (0, 0, 0, 0); a move of no window does nothing.
Rectf GetWindowRect(int32_t windowID);
void MoveWindow(int32_t windowID, const Rectf* rect);

float GetPixelsPerPoint();
int32_t GetControlID(int32_t hint, int32_t focusType);
int32_t GetControlIDWithRect(int32_t hint, int32_t focusType, const Rectf* rect);
int32_t GetHotControl();
void SetHotControl(int32_t controlID);
int32_t GetKeyboardControl();
void SetKeyboardControl(int32_t controlID);
ScriptingString* GetSystemCopyBuffer();
void SetSystemCopyBuffer(BindingString text);
// The built-in skin's script object whatever the skin asked for.
ScriptingObject* GetDefaultSkin(int32_t skinMode);
// Does nothing.
void ExitGUI();
int32_t GetGUIDepth();
void SetMouseUsed(bool used);
// The input manager's text-field input flag (nothing without the manager).
void SetTextFieldInput(bool focused);

void PushClip(const Rectf* screenRect, const Vector2f* scrollOffset, const Vector2f* renderOffset,
              bool resetOffset);
void PopClip();
// In place.
void Unclip(Vector2f* point);
Matrix4x4f GetMatrix();
void SetMatrix(const Matrix4x4f* matrix);
} // namespace gui_natives
