#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
enum class ColorSpace : int32_t
{
    Uninitialized = -1,
    Gamma = 0,
    Linear = 1,
};

// The quality level in force: vertical sync, anti-aliasing and the active colour space.
struct QualitySettings : ScriptingObject
{
    static void set_vSyncCount(int32_t value);
    static int32_t get_antiAliasing();
    static ColorSpace get_activeColorSpace();
};

void RegisterQualitySettings(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
