#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/gui/GUIStyleState.h"
#include "script_api/gui/RectOffset.h"
#include "script_api/math/Color.h"
#include "script_api/math/Rect.h"

#include <cstdint>

// The natives of the immediate-mode GUI's records as scripts hold them: rect offsets and style states (their
// own records or a style's, at the handle's "m_Ptr") and the GUI settings. A null handle or one without a
// record raises System.NullReferenceException "GetRef" before anything else; Cleanup of a handle without a
// record does nothing.
namespace gui_record_natives
{
// A new zero record (label EditorGui), freed by Cleanup.
void RectOffsetInit(OxlenEngine::RectOffset* self);
void RectOffsetCleanup(OxlenEngine::RectOffset* self);
int32_t RectOffsetGetLeft(OxlenEngine::RectOffset* self);
void RectOffsetSetLeft(OxlenEngine::RectOffset* self, int32_t value);
int32_t RectOffsetGetRight(OxlenEngine::RectOffset* self);
void RectOffsetSetRight(OxlenEngine::RectOffset* self, int32_t value);
int32_t RectOffsetGetTop(OxlenEngine::RectOffset* self);
void RectOffsetSetTop(OxlenEngine::RectOffset* self, int32_t value);
int32_t RectOffsetGetBottom(OxlenEngine::RectOffset* self);
void RectOffsetSetBottom(OxlenEngine::RectOffset* self, int32_t value);
// Left + right; top + bottom.
int32_t RectOffsetGetHorizontal(OxlenEngine::RectOffset* self);
int32_t RectOffsetGetVertical(OxlenEngine::RectOffset* self);
// The rectangle with the edges taken off.
OxlenEngine::Rect RectOffsetRemove(OxlenEngine::RectOffset* self, const OxlenEngine::Rect* rect);

// A new record without background and with black text (label EditorGui), freed by Cleanup.
void StyleStateInit(OxlenEngine::GUIStyleState* self);
void StyleStateCleanup(OxlenEngine::GUIStyleState* self);
// The script object of the background texture, loaded when needed; null without one.
ScriptingObject* StyleStateGetBackground(OxlenEngine::GUIStyleState* self);
void StyleStateSetTextColor(OxlenEngine::GUIStyleState* self, const OxlenEngine::Color* color);

// Always 2 seconds.
float SettingsGetCursorFlashSpeed();
} // namespace gui_record_natives
