/*
 * Passes gizmo lines, wire cubes and the gizmo colour from scripts to native functions through a
 * small slot table. A public method takes its values by copy and hands them by reference to its
 * INTERNAL_ partner, which converts them to the engine's own math types and makes the native call.
 * GizmoBindingSlots exposes the table, and RegisterGizmos registers both layers, the inner one as
 * private.
 */
#include "script_api/screen/Gizmos.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"

namespace OxlenEngine
{
namespace
{
// Row numbers of g_GizmoBindings, so both lists must keep the same order: kDrawWireCube is 1 and
// reads the second row.
enum GizmoBinding
{
    kGizmoDrawLine,
    kDrawWireCube,
    kGizmoSetColor,
};

NamedBindingSlot g_GizmoBindings[] = {
    {"OxlenEngine.Gizmos::INTERNAL_CALL_DrawLine(OxlenEngine.Vector3&,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Gizmos::INTERNAL_CALL_DrawWireCube(OxlenEngine.Vector3&,OxlenEngine.Vector3&)", {}},
    {"OxlenEngine.Gizmos::INTERNAL_set_color(OxlenEngine.Color&)", {}},
};

using TwoVectors = void (*)(const Vector3f*, const Vector3f*);
} // namespace

std::span<NamedBindingSlot> GizmoBindingSlots()
{
    return g_GizmoBindings;
}

void Gizmos::DrawLine(Vector3 from, Vector3 to)
{
    INTERNAL_CALL_DrawLine(from, to);
}

void Gizmos::DrawWireCube(Vector3 center, Vector3 size)
{
    INTERNAL_CALL_DrawWireCube(center, size);
}

void Gizmos::set_color(Color value)
{
    INTERNAL_set_color(value);
}

void Gizmos::INTERNAL_CALL_DrawLine(Vector3& from, Vector3& to)
{
    // Both ends are copied into Vector3f locals because the native function takes pointers to that
    // type; the locals outlive the call, and the caller's vectors are not written.
    Vector3f fromCopy = CopyAs<Vector3f>(from);
    Vector3f toCopy = CopyAs<Vector3f>(to);
    g_GizmoBindings[kGizmoDrawLine].Get<TwoVectors>()(&fromCopy, &toCopy);
}

void Gizmos::INTERNAL_CALL_DrawWireCube(Vector3& center, Vector3& size)
{
    Vector3f centerCopy = CopyAs<Vector3f>(center);
    Vector3f sizeCopy = CopyAs<Vector3f>(size);
    g_GizmoBindings[kDrawWireCube].Get<TwoVectors>()(&centerCopy, &sizeCopy);
}

void Gizmos::INTERNAL_set_color(Color& value)
{
    ColorRGBA colorCopy = CopyAs<ColorRGBA>(value);
    g_GizmoBindings[kGizmoSetColor].Get<void (*)(const ColorRGBA*)>()(&colorCopy);
}

void RegisterGizmos(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    image.Class<Gizmos, ScriptingObject>("OxlenEngine", "Gizmos", kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Gizmos::DrawLine>("DrawLine")
        .Method<&Gizmos::INTERNAL_CALL_DrawLine>("INTERNAL_CALL_DrawLine", kPrivate)
        .Method<&Gizmos::DrawWireCube>("DrawWireCube")
        .Method<&Gizmos::INTERNAL_CALL_DrawWireCube>("INTERNAL_CALL_DrawWireCube", kPrivate)
        .Method<&Gizmos::set_color>("set_color")
        .Method<&Gizmos::INTERNAL_set_color>("INTERNAL_set_color", kPrivate);
}
} // namespace OxlenEngine
