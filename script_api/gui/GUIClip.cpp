/*
 * Passes the script side's clip and GUI matrix calls on to native functions held in one table of
 * named slots. The by-value calls hand their own parameters by reference to the INTERNAL_CALL_
 * methods, which copy them into the native math types, fetch the slot by its enum index and call
 * through it. The table is shared through GUIClipBindingSlots, and a slot has to hold its function
 * before the matching method runs.
 */
#include "script_api/gui/GUIClip.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/foundation/math/Vector2.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"

namespace OxlenEngine
{
namespace
{
// Each value is an index into g_GUIClipBindings, so the order here must follow the rows there:
// kUnclip is 2 and picks the third row. A row inserted in only one of the two places would make
// later calls reach the wrong function.
enum GUIClipBinding
{
    kPush,
    kPop,
    kUnclip,
    kGetMatrix,
    kSetMatrix,
};

NamedBindingSlot g_GUIClipBindings[] = {
    {"OxlenEngine.GUIClip::INTERNAL_CALL_Push(OxlenEngine.Rect&,OxlenEngine.Vector2&,OxlenEngine.Vector2&,"
     "System.Boolean)",
     {}},
    {"OxlenEngine.GUIClip::Pop()", {}},
    {"OxlenEngine.GUIClip::INTERNAL_CALL_Unclip_Vector2(OxlenEngine.Vector2&)", {}},
    {"OxlenEngine.GUIClip::GetMatrix()", {}},
    {"OxlenEngine.GUIClip::INTERNAL_CALL_SetMatrix(OxlenEngine.Matrix4x4&)", {}},
};

// The caller names the function pointer type, and nothing here compares it with the slot's
// signature text, so the two must be kept in step by hand.
template <typename Function> Function Binding(GUIClipBinding binding)
{
    return g_GUIClipBindings[binding].Get<Function>();
}
} // namespace

// A span over the table itself, not a copy: what is stored through it is what Binding reads.
std::span<NamedBindingSlot> GUIClipBindingSlots()
{
    return g_GUIClipBindings;
}

void GUIClip::Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
{
    INTERNAL_CALL_Push(screenRect, scrollOffset, renderOffset, resetOffset);
}

Vector2 GUIClip::Unclip(Vector2 position)
{
    // The binding overwrites this by-value parameter with its result, so the caller's own vector
    // stays unchanged.
    INTERNAL_CALL_Unclip_Vector2(position);
    return position;
}

void GUIClip::SetMatrix(Matrix4x4 m)
{
    INTERNAL_CALL_SetMatrix(m);
}

void GUIClip::INTERNAL_CALL_Push(Rect& screenRect, Vector2& scrollOffset, Vector2& renderOffset,
                                 bool resetOffset)
{
    // The native side gets pointers to these locals, which last until the call returns.
    const auto rect = CopyAs<Rectf>(screenRect);
    const auto scroll = CopyAs<Vector2f>(scrollOffset);
    const auto render = CopyAs<Vector2f>(renderOffset);
    Binding<void (*)(const Rectf*, const Vector2f*, const Vector2f*, bool)>(kPush)(&rect, &scroll, &render,
                                                                                   resetOffset);
}

void GUIClip::Pop()
{
    Binding<void (*)()>(kPop)();
}

void GUIClip::INTERNAL_CALL_Unclip_Vector2(Vector2& position)
{
    // Not const, because the native function writes its answer into the same point; without the
    // copy back below, the caller would get its input again.
    auto point = CopyAs<Vector2f>(position);
    Binding<void (*)(Vector2f*)>(kUnclip)(&point);
    position = CopyAs<Vector2>(point);
}

Matrix4x4 GUIClip::GetMatrix()
{
    return CopyAs<Matrix4x4>(Binding<Matrix4x4f (*)()>(kGetMatrix)());
}

void GUIClip::INTERNAL_CALL_SetMatrix(Matrix4x4& m)
{
    const auto matrix = CopyAs<Matrix4x4f>(m);
    Binding<void (*)(const Matrix4x4f*)>(kSetMatrix)(&matrix);
}

void RegisterGUIClip(script_runtime::ImageBuilder& image)
{
    // Assembly access (internal).
    constexpr uint16_t kInternal = 0x3;
    image.Class<GUIClip, ScriptingObject>("OxlenEngine", "GUIClip", kTypeAttributeSealed)
        .Method<&GUIClip::Push>("Push", kInternal)
        .Method<&GUIClip::Unclip>("Unclip", kInternal)
        .Method<&GUIClip::SetMatrix>("SetMatrix", kInternal)
        .Method<&GUIClip::INTERNAL_CALL_Push>("INTERNAL_CALL_Push", kMethodAttributePrivate)
        .Method<&GUIClip::Pop>("Pop", kInternal)
        .Method<&GUIClip::INTERNAL_CALL_Unclip_Vector2>("INTERNAL_CALL_Unclip_Vector2",
                                                        kMethodAttributePrivate)
        .Method<&GUIClip::GetMatrix>("GetMatrix", kInternal)
        .Method<&GUIClip::INTERNAL_CALL_SetMatrix>("INTERNAL_CALL_SetMatrix", kMethodAttributePrivate);
}
} // namespace OxlenEngine
