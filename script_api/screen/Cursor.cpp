/*
 * Forwards the two cursor settings from scripts to native functions through a slot table, keeping
 * no copy of either value.
 */
#include "script_api/screen/Cursor.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Indexes g_CursorBindings, so both lists must stay in the same order.
enum CursorBinding
{
    kSetVisible,
    kSetLockState,
};

NamedBindingSlot g_CursorBindings[] = {
    {"OxlenEngine.Cursor::set_visible(System.Boolean)", {}},
    {"OxlenEngine.Cursor::set_lockState(OxlenEngine.CursorLockMode)", {}},
};
} // namespace

std::span<NamedBindingSlot> CursorBindingSlots()
{
    return g_CursorBindings;
}

void Cursor::set_visible(bool value)
{
    g_CursorBindings[kSetVisible].Get<void (*)(bool)>()(value);
}

void Cursor::set_lockState(CursorLockMode value)
{
    // The native function takes the mode as a plain int32_t, the enum's underlying type, so Locked
    // arrives as 1.
    g_CursorBindings[kSetLockState].Get<void (*)(int32_t)>()(static_cast<int32_t>(value));
}

void RegisterCursor(script_runtime::ImageBuilder& image)
{
    // Registered ahead of Cursor, whose set_lockState takes this enum as its parameter.
    image.Enum<CursorLockMode>("OxlenEngine", "CursorLockMode");
    image.Class<Cursor, ScriptingObject>("OxlenEngine", "Cursor", kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Cursor::set_visible>("set_visible")
        .Method<&Cursor::set_lockState>("set_lockState");
}
} // namespace OxlenEngine
