#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The kind of device: 1 handheld on every device of this player.
enum class DeviceType : int32_t
{
    Unknown = 0,
    Handheld = 1,
    Console = 2,
    Desktop = 3,
};

// Facts about the device, each one binding call.
struct SystemInfo : ScriptingObject
{
    static ScriptingString* get_operatingSystem();
    static ScriptingString* get_processorType();
    static int32_t get_processorCount();
    // Megabytes.
    static int32_t get_systemMemorySize();
    // The graphics device's video memory in megabytes, its renderer name and its version text.
    static int32_t get_graphicsMemorySize();
    static ScriptingString* get_graphicsDeviceName();
    static ScriptingString* get_graphicsDeviceVersion();
    static ScriptingString* get_deviceUniqueIdentifier();
    static ScriptingString* get_deviceName();
    static ScriptingString* get_deviceModel();
    static DeviceType get_deviceType();
};

void RegisterSystemInfo(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
