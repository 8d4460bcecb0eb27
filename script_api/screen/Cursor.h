#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
enum class CursorLockMode : int32_t
{
    None = 0,
    Locked = 1,
};

// The mouse cursor; the screen manager takes both settings and changes nothing on this platform.
struct Cursor : ScriptingObject
{
    static void set_visible(bool value);
    static void set_lockState(CursorLockMode value);
};

void RegisterCursor(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
