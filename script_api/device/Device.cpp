/*
 * Lets scripts read the device generation through a native function kept in a named slot, which
 * must be filled before the first call.
 */
#include "script_api/device/Device.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// get_generation reads this table by position, so its entry must stay at index 0.
NamedBindingSlot g_DeviceBindings[] = {
    {"OxlenEngine.iOS.Device::get_generation()", {}},
};
} // namespace

std::span<NamedBindingSlot> DeviceBindingSlots()
{
    return g_DeviceBindings;
}

namespace iOS
{
DeviceGeneration Device::get_generation()
{
    // Codes without a named enumerator pass through the cast unchanged.
    return static_cast<DeviceGeneration>(g_DeviceBindings[0].Get<int32_t (*)()>()());
}

void RegisterDevice(script_runtime::ImageBuilder& image)
{
    image.Enum<DeviceGeneration>("OxlenEngine.iOS", "DeviceGeneration");
    image
        .Class<Device, ScriptingObject>("OxlenEngine.iOS", "Device",
                                        kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&Device::get_generation>("get_generation");
}
} // namespace iOS
} // namespace OxlenEngine
