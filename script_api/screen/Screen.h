#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The screen: size, resolutions, full screen, orientation and the cursor lock.
struct Screen : ScriptingObject
{
    // True hides the cursor, then locks it; false frees it, then shows it.
    static void SetCursorLocked(bool value);
};

void RegisterScreen(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
