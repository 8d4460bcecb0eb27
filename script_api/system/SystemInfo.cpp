/*
 * Serves device facts to scripts, with one native binding behind each getter. A getter passes its
 * enum value to one of two helpers, for text or for numbers, which picks the slot from the shared
 * table, casts it to the matching signature and calls it. Nothing is cached here, so repeated
 * reads repeat the native call.
 */
#include "script_api/system/SystemInfo.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Each value is the index of its name in g_SystemInfoBindings: kProcessorCount is 2 and must stay
// the third entry. Inserting a name in only one of the lists would make the later getters call the
// wrong function.
enum SystemInfoBinding
{
    kOperatingSystem,
    kProcessorType,
    kProcessorCount,
    kSystemMemorySize,
    kGraphicsMemorySize,
    kGraphicsDeviceName,
    kGraphicsDeviceVersion,
    kDeviceUniqueIdentifier,
    kDeviceName,
    kDeviceModel,
    kDeviceType,
};

NamedBindingSlot g_SystemInfoBindings[] = {
    {"OxlenEngine.SystemInfo::get_operatingSystem()", {}},
    {"OxlenEngine.SystemInfo::get_processorType()", {}},
    {"OxlenEngine.SystemInfo::get_processorCount()", {}},
    {"OxlenEngine.SystemInfo::get_systemMemorySize()", {}},
    {"OxlenEngine.SystemInfo::get_graphicsMemorySize()", {}},
    {"OxlenEngine.SystemInfo::get_graphicsDeviceName()", {}},
    {"OxlenEngine.SystemInfo::get_graphicsDeviceVersion()", {}},
    {"OxlenEngine.SystemInfo::get_deviceUniqueIdentifier()", {}},
    {"OxlenEngine.SystemInfo::get_deviceName()", {}},
    {"OxlenEngine.SystemInfo::get_deviceModel()", {}},
    {"OxlenEngine.SystemInfo::get_deviceType()", {}},
};

// Only for bindings that return a string. The slot does not carry its type, so passing a number's
// index here would treat an integer as a pointer.
ScriptingString* TextFact(SystemInfoBinding binding)
{
    return g_SystemInfoBindings[binding].Get<ScriptingString* (*)()>()();
}

// The counterpart for bindings that return a 32-bit integer, including the device type.
int32_t NumberFact(SystemInfoBinding binding)
{
    return g_SystemInfoBindings[binding].Get<int32_t (*)()>()();
}
} // namespace

// The span refers to the table itself, not a copy, so a slot changed through it changes what the
// getters call.
std::span<NamedBindingSlot> SystemInfoBindingSlots()
{
    return g_SystemInfoBindings;
}

ScriptingString* SystemInfo::get_operatingSystem()
{
    return TextFact(kOperatingSystem);
}

ScriptingString* SystemInfo::get_processorType()
{
    return TextFact(kProcessorType);
}

int32_t SystemInfo::get_processorCount()
{
    return NumberFact(kProcessorCount);
}

int32_t SystemInfo::get_systemMemorySize()
{
    return NumberFact(kSystemMemorySize);
}

int32_t SystemInfo::get_graphicsMemorySize()
{
    return NumberFact(kGraphicsMemorySize);
}

ScriptingString* SystemInfo::get_graphicsDeviceName()
{
    return TextFact(kGraphicsDeviceName);
}

ScriptingString* SystemInfo::get_graphicsDeviceVersion()
{
    return TextFact(kGraphicsDeviceVersion);
}

ScriptingString* SystemInfo::get_deviceUniqueIdentifier()
{
    return TextFact(kDeviceUniqueIdentifier);
}

ScriptingString* SystemInfo::get_deviceName()
{
    return TextFact(kDeviceName);
}

ScriptingString* SystemInfo::get_deviceModel()
{
    return TextFact(kDeviceModel);
}

DeviceType SystemInfo::get_deviceType()
{
    // The number is cast unchecked, so DeviceType's values must agree with those the binding
    // returns.
    return static_cast<DeviceType>(NumberFact(kDeviceType));
}

void RegisterSystemInfo(script_runtime::ImageBuilder& image)
{
    // DeviceType is registered before the class that has a getter returning it.
    image.Enum<DeviceType>("OxlenEngine", "DeviceType");
    image
        .Class<SystemInfo, ScriptingObject>("OxlenEngine", "SystemInfo",
                                            kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&SystemInfo::get_operatingSystem>("get_operatingSystem")
        .Method<&SystemInfo::get_processorType>("get_processorType")
        .Method<&SystemInfo::get_processorCount>("get_processorCount")
        .Method<&SystemInfo::get_systemMemorySize>("get_systemMemorySize")
        .Method<&SystemInfo::get_graphicsMemorySize>("get_graphicsMemorySize")
        .Method<&SystemInfo::get_graphicsDeviceName>("get_graphicsDeviceName")
        .Method<&SystemInfo::get_graphicsDeviceVersion>("get_graphicsDeviceVersion")
        .Method<&SystemInfo::get_deviceUniqueIdentifier>("get_deviceUniqueIdentifier")
        .Method<&SystemInfo::get_deviceName>("get_deviceName")
        .Method<&SystemInfo::get_deviceModel>("get_deviceModel")
        .Method<&SystemInfo::get_deviceType>("get_deviceType");
}
} // namespace OxlenEngine
