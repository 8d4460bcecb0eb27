#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine::iOS
{
// The device generation codes of the device layer (0 unknown).
enum class DeviceGeneration : int32_t
{
    Unknown = 0,
};

// The device's generation.
struct Device : ScriptingObject
{
    static DeviceGeneration get_generation();
};

void RegisterDevice(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine::iOS
