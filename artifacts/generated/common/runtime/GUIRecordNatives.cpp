/*
 * Gives scripts access to native rect offsets and GUI style states through the record pointer held
 * in their handles. Init creates a record and stores it in the handle, the accessors reach it from
 * there, and Cleanup frees it. Two small helpers resolve the handle for the accessors, so the null
 * checks sit in one place.
 */
#include "artifacts/generated/common/runtime/GUIRecordNatives.h"

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/imgui/GUIStyleState.h"
#include "Runtime/imgui/RectOffset.h"
#include "artifacts/generated/common/runtime/GUINativeHandles.h"

namespace gui_record_natives
{
namespace
{
using gui_native_handles::FreeRecord;
using gui_native_handles::MakeRecord;

constexpr float kCursorFlashSpeed = 2.0f;

::RectOffset& Edges(OxlenEngine::RectOffset* self)
{
    // Returns a reference to the record itself, so a setter that assigns through it changes the
    // native edges directly.
    return gui_native_handles::RecordOf<::RectOffset>(self);
}

::GUIStyleState& State(OxlenEngine::GUIStyleState* self)
{
    return gui_native_handles::RecordOf<::GUIStyleState>(self);
}
} // namespace

void RectOffsetInit(OxlenEngine::RectOffset* self)
{
    MakeRecord<::RectOffset>(self);
}

void RectOffsetCleanup(OxlenEngine::RectOffset* self)
{
    // The handle's pointer is zeroed after the free, so a second Cleanup does nothing and a later
    // accessor raises.
    FreeRecord<::RectOffset>(self);
}

int32_t RectOffsetGetLeft(OxlenEngine::RectOffset* self)
{
    return Edges(self).m_Left;
}

void RectOffsetSetLeft(OxlenEngine::RectOffset* self, int32_t value)
{
    Edges(self).m_Left = value;
}

int32_t RectOffsetGetRight(OxlenEngine::RectOffset* self)
{
    return Edges(self).m_Right;
}

void RectOffsetSetRight(OxlenEngine::RectOffset* self, int32_t value)
{
    Edges(self).m_Right = value;
}

int32_t RectOffsetGetTop(OxlenEngine::RectOffset* self)
{
    return Edges(self).m_Top;
}

void RectOffsetSetTop(OxlenEngine::RectOffset* self, int32_t value)
{
    Edges(self).m_Top = value;
}

int32_t RectOffsetGetBottom(OxlenEngine::RectOffset* self)
{
    return Edges(self).m_Bottom;
}

void RectOffsetSetBottom(OxlenEngine::RectOffset* self, int32_t value)
{
    Edges(self).m_Bottom = value;
}

int32_t RectOffsetGetHorizontal(OxlenEngine::RectOffset* self)
{
    return Edges(self).GetHorizontal();
}

int32_t RectOffsetGetVertical(OxlenEngine::RectOffset* self)
{
    return Edges(self).GetVertical();
}

OxlenEngine::Rect RectOffsetRemove(OxlenEngine::RectOffset* self, const OxlenEngine::Rect* rect)
{
    // The script's rectangle is only read. With left 3, right 5, top 2 and bottom 4, the rectangle
    // (10, 20, 100, 50) comes back as (13, 22, 92, 44).
    const Rectf removed = Edges(self).Remove(Rectf(rect->x, rect->y, rect->width, rect->height));
    return OxlenEngine::Rect{removed.x, removed.y, removed.width, removed.height};
}

void StyleStateInit(OxlenEngine::GUIStyleState* self)
{
    MakeRecord<::GUIStyleState>(self);
}

void StyleStateCleanup(OxlenEngine::GUIStyleState* self)
{
    FreeRecord<::GUIStyleState>(self);
}

ScriptingObject* StyleStateGetBackground(OxlenEngine::GUIStyleState* self)
{
    // Taking the texture as a plain pointer first resolves the record's reference to it.
    Texture2D* background = State(self).m_Background;
    return GetOrCreateScriptingWrapper(background);
}

void StyleStateSetTextColor(OxlenEngine::GUIStyleState* self, const OxlenEngine::Color* color)
{
    // Script and native colors are separate types, so the components are copied one by one,
    // without clamping.
    State(self).m_TextColor = ColorRGBA(color->r, color->g, color->b, color->a);
}

float SettingsGetCursorFlashSpeed()
{
    return kCursorFlashSpeed;
}
} // namespace gui_record_natives
