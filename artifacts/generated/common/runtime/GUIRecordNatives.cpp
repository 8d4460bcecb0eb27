#include "artifacts/generated/common/runtime/GUIRecordNatives.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/imgui/GUIStyleState.h"
#include "Runtime/imgui/RectOffset.h"

namespace gui_record_natives
{
namespace
{
constexpr float kCursorFlashSpeed = 2.0f;

// The record at the handle's native pointer.
template <typename Record, typename Handle> Record& RecordOf(Handle* self)
{
    if (self == nullptr || self->m_Ptr == 0)
        RaiseNullReferenceException("GetRef");
    return *reinterpret_cast<Record*>(self->m_Ptr);
}

template <typename Record, typename Handle> void MakeRecord(Handle* self)
{
    if (self == nullptr)
        RaiseNullReferenceException("GetRef");
    self->m_Ptr = reinterpret_cast<intptr_t>(OXLEN_NEW(Record, kMemEditorGui));
}

template <typename Record, typename Handle> void FreeRecord(Handle* self)
{
    if (self == nullptr)
        RaiseNullReferenceException("GetRef");
    if (self->m_Ptr == 0)
        return;
    OXLEN_DELETE(reinterpret_cast<Record*>(self->m_Ptr), kMemEditorGui);
    self->m_Ptr = 0;
}

::RectOffset& Edges(OxlenEngine::RectOffset* self)
{
    return RecordOf<::RectOffset>(self);
}

::GUIStyleState& State(OxlenEngine::GUIStyleState* self)
{
    return RecordOf<::GUIStyleState>(self);
}
} // namespace

void RectOffsetInit(OxlenEngine::RectOffset* self)
{
    MakeRecord<::RectOffset>(self);
}

void RectOffsetCleanup(OxlenEngine::RectOffset* self)
{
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
    Texture2D* background = State(self).m_Background;
    return GetOrCreateScriptingWrapper(background);
}

void StyleStateSetTextColor(OxlenEngine::GUIStyleState* self, const OxlenEngine::Color* color)
{
    State(self).m_TextColor = ColorRGBA(color->r, color->g, color->b, color->a);
}

float SettingsGetCursorFlashSpeed()
{
    return kCursorFlashSpeed;
}
} // namespace gui_record_natives
