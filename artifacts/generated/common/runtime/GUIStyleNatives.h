#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector2.h"

#include <cstdint>

// The natives of OxlenEngine.GUIStyle over the native style record. Those on the handle raise
// System.NullReferenceException "GetRef" for a null handle or one without a record, those taking the record's
// address for address 0; contents convert as the GUI's natives convert them. Drawing needs the GUI state and
// does nothing without it.
namespace gui_style_natives
{
// A new style with the defaults (label EditorGui), freed with its name by Cleanup.
void Init(ScriptingObject* self);
void Cleanup(ScriptingObject* self);
ScriptingString* GetName(ScriptingObject* self);
void SetName(ScriptingObject* self, BindingString name);
// The address of state 0..7 (normal, hover, active, focused, then the on states) and of offset 0..3 (border,
// margin, padding, overflow); another index raises System.IndexOutOfRangeException.
intptr_t GetStyleStatePtr(ScriptingObject* self, int32_t index);
intptr_t GetRectOffsetPtr(ScriptingObject* self, int32_t index);
int32_t GetImagePosition(ScriptingObject* self);
bool GetWordWrap(ScriptingObject* self);
void GetContentOffset(ScriptingObject* self, OxlenEngine::Vector2* offset);
void SetContentOffset(ScriptingObject* self, const OxlenEngine::Vector2* offset);
void SetClipOffset(ScriptingObject* self, const OxlenEngine::Vector2* offset);
float GetFixedWidth(ScriptingObject* self);
float GetFixedHeight(ScriptingObject* self);
bool GetStretchWidth(ScriptingObject* self);
void SetStretchWidth(ScriptingObject* self, bool value);
bool GetStretchHeight(ScriptingObject* self);
void SetStretchHeight(ScriptingObject* self, bool value);
float GetLineHeight(intptr_t style);
// The script object of the style's own font, loaded when needed; null without one.
ScriptingObject* GetFontInternal(ScriptingObject* self);
void Draw(intptr_t style, const OxlenEngine::Rect* position, ScriptingObject* content, int32_t controlID,
          bool on);
// The GUI manager's time of the last pointer or key input; 0 without the manager.
float GetCursorFlashOffset();
void DrawCursor(intptr_t style, const OxlenEngine::Rect* position, ScriptingObject* content, int32_t index,
                const OxlenEngine::Color* color);
void DrawWithTextSelection(ScriptingObject* content,
                           const OxlenEngine::Internal_DrawWithTextSelectionArguments* arguments);
// The font styles without a font of their own use; null clears it.
void SetDefaultFont(ScriptingObject* font);
void GetCursorPixelPosition(intptr_t style, const OxlenEngine::Rect* position, ScriptingObject* content,
                            int32_t index, OxlenEngine::Vector2* pixel);
int32_t GetCursorStringIndex(intptr_t style, const OxlenEngine::Rect* position, ScriptingObject* content,
                             const OxlenEngine::Vector2* pixel);
void CalcSize(intptr_t style, ScriptingObject* content, OxlenEngine::Vector2* size);
float CalcHeight(intptr_t style, ScriptingObject* content, float width);
void CalcMinMaxWidth(intptr_t style, ScriptingObject* content, float* minWidth, float* maxWidth);
} // namespace gui_style_natives
