/*
 * Forwards four integer edges between script and the native side through a table of binding slots
 * indexed by an enum. The accessors and the Remove call look up their slot by enum value, cast it
 * to the matching function type and call it, so no edge value is kept on this side. Ownership
 * hangs on one field: a handle made by Construct has no source style and frees its record on
 * finalising, while a handle made for a style leaves the record alone. Registration describes the
 * class to the script image under the same names that the slots carry.
 */
#include "script_api/gui/RectOffset.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/math/ValueRules.h"

#include <array>

namespace OxlenEngine
{
namespace
{
// Each value is the index of its row in g_RectOffsetBindings, so a binding has to be inserted at
// the same place in both lists. kGetRight, for example, is 4 and picks the fifth row, the one for
// get_right().
enum RectOffsetBinding
{
    kRectOffsetInit,
    kRectOffsetCleanup,
    kGetLeft,
    kSetLeft,
    kGetRight,
    kSetRight,
    kGetTop,
    kSetTop,
    kGetBottom,
    kSetBottom,
    kGetHorizontal,
    kGetVertical,
    kRectOffsetRemove,
};

// Each row pairs a full script signature with a slot that starts empty. The rows stand in the
// order of RectOffsetBinding, since the calls go by position and not by name.
NamedBindingSlot g_RectOffsetBindings[] = {
    {"OxlenEngine.RectOffset::Init()", {}},
    {"OxlenEngine.RectOffset::Cleanup()", {}},
    {"OxlenEngine.RectOffset::get_left()", {}},
    {"OxlenEngine.RectOffset::set_left(System.Int32)", {}},
    {"OxlenEngine.RectOffset::get_right()", {}},
    {"OxlenEngine.RectOffset::set_right(System.Int32)", {}},
    {"OxlenEngine.RectOffset::get_top()", {}},
    {"OxlenEngine.RectOffset::set_top(System.Int32)", {}},
    {"OxlenEngine.RectOffset::get_bottom()", {}},
    {"OxlenEngine.RectOffset::set_bottom(System.Int32)", {}},
    {"OxlenEngine.RectOffset::get_horizontal()", {}},
    {"OxlenEngine.RectOffset::get_vertical()", {}},
    {"OxlenEngine.RectOffset::INTERNAL_CALL_Remove(OxlenEngine.RectOffset,OxlenEngine.Rect&)", {}},
};

// The binding must be one of the getters: the cast to int32_t (*)(RectOffset*) is unchecked here,
// and a slot of another shape would be called with the wrong signature.
int32_t GetEdge(RectOffsetBinding binding, RectOffset* self)
{
    return g_RectOffsetBindings[binding].Get<int32_t (*)(RectOffset*)>()(self);
}

// Takes the four setter bindings only, for the same reason as GetEdge.
void SetEdge(RectOffsetBinding binding, RectOffset* self, int32_t value)
{
    g_RectOffsetBindings[binding].Get<void (*)(RectOffset*, int32_t)>()(self, value);
}
} // namespace

// Hands out the table itself and not a copy, so a function stored through the span is the one the
// calls above use.
std::span<NamedBindingSlot> RectOffsetBindingSlots()
{
    return g_RectOffsetBindings;
}

void RectOffset::Construct()
{
    Init();
}

// The source style must not be null: Finalize reads null as "own record" and would run Cleanup on
// a record that belongs to the style.
void RectOffset::ConstructForStyle(ScriptingObject* sourceStyle, intptr_t source)
{
    m_SourceStyle = sourceStyle;
    m_Ptr = source;
}

void RectOffset::Finalize()
{
    if (m_SourceStyle == nullptr)
        Cleanup();
}

// The edges are read in the order of the placeholders: left 1, right 2, top 3 and bottom 4 give
// "RectOffset (l:1 r:2 t:3 b:4)".
ScriptingString* RectOffset::ToString()
{
    const std::array<FormatArgument, 4> edges = {FormatInteger32{get_left()}, FormatInteger32{get_right()},
                                                 FormatInteger32{get_top()}, FormatInteger32{get_bottom()}};
    return NewScriptString(FormatComposite("RectOffset (l:{0} r:{1} t:{2} b:{3})", edges));
}

// The rectangle is a by-value copy, so the binding receives the address of this local and the
// caller's rectangle stays as it was.
Rect RectOffset::Remove(Rect rect)
{
    return INTERNAL_CALL_Remove(this, rect);
}

void RectOffset::Init()
{
    g_RectOffsetBindings[kRectOffsetInit].Get<void (*)(RectOffset*)>()(this);
}

void RectOffset::Cleanup()
{
    g_RectOffsetBindings[kRectOffsetCleanup].Get<void (*)(RectOffset*)>()(this);
}

int32_t RectOffset::get_left()
{
    return GetEdge(kGetLeft, this);
}

void RectOffset::set_left(int32_t value)
{
    SetEdge(kSetLeft, this, value);
}

int32_t RectOffset::get_right()
{
    return GetEdge(kGetRight, this);
}

void RectOffset::set_right(int32_t value)
{
    SetEdge(kSetRight, this, value);
}

int32_t RectOffset::get_top()
{
    return GetEdge(kGetTop, this);
}

void RectOffset::set_top(int32_t value)
{
    SetEdge(kSetTop, this, value);
}

int32_t RectOffset::get_bottom()
{
    return GetEdge(kGetBottom, this);
}

void RectOffset::set_bottom(int32_t value)
{
    SetEdge(kSetBottom, this, value);
}

int32_t RectOffset::get_horizontal()
{
    return GetEdge(kGetHorizontal, this);
}

int32_t RectOffset::get_vertical()
{
    return GetEdge(kGetVertical, this);
}

// Static with an explicit self, to match the two-parameter signature in the table; the rectangle
// travels by address and the result by value.
Rect RectOffset::INTERNAL_CALL_Remove(RectOffset* self, Rect& rect)
{
    return g_RectOffsetBindings[kRectOffsetRemove].Get<Rect (*)(RectOffset*, Rect*)>()(self, &rect);
}

// Both construction methods are registered as constructors and told apart by their parameters. The
// two fields, Init, Cleanup and the raw Remove call are private to script.
void RegisterRectOffset(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Family access (protected), as a finaliser is declared.
    constexpr uint16_t kProtectedVirtual = 0x4 | kMethodAttributeVirtual;
    image
        .Class<RectOffset, ScriptingObject>("OxlenEngine", "RectOffset",
                                            kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&RectOffset::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Field<&RectOffset::m_SourceStyle>("m_SourceStyle", kFieldAttributePrivate)
        .Constructor<&RectOffset::Construct>()
        .Constructor<&RectOffset::ConstructForStyle>()
        .Method<&RectOffset::Finalize>("Finalize", kProtectedVirtual)
        .Method<&RectOffset::ToString>("ToString", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&RectOffset::Remove>("Remove")
        .Method<&RectOffset::Init>("Init", kPrivate)
        .Method<&RectOffset::Cleanup>("Cleanup", kPrivate)
        .Method<&RectOffset::get_left>("get_left")
        .Method<&RectOffset::set_left>("set_left")
        .Method<&RectOffset::get_right>("get_right")
        .Method<&RectOffset::set_right>("set_right")
        .Method<&RectOffset::get_top>("get_top")
        .Method<&RectOffset::set_top>("set_top")
        .Method<&RectOffset::get_bottom>("get_bottom")
        .Method<&RectOffset::set_bottom>("set_bottom")
        .Method<&RectOffset::get_horizontal>("get_horizontal")
        .Method<&RectOffset::get_vertical>("get_vertical")
        .Method<&RectOffset::INTERNAL_CALL_Remove>("INTERNAL_CALL_Remove", kPrivate);
}
} // namespace OxlenEngine
