#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/serialization/ScriptAnnotations.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
enum class ScreenOrientation : int32_t
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// The screen: size, resolutions, full screen, orientation and the cursor lock. Every member but the cursor
// lock is one binding call to the screen manager.
struct Screen : ScriptingObject
{
    // A new array of the supported resolutions (empty on this platform).
    static ScriptingArrayOf<Resolution>* get_resolutions();
    static Resolution get_currentResolution();
    // Stored as the pending request and applied by the player loop.
    static void SetResolution(int32_t width, int32_t height, bool fullscreen, int32_t preferredRefreshRate);
    // Refresh rate 0.
    static void SetResolutionWithoutRefreshRate(int32_t width, int32_t height, bool fullscreen);
    static int32_t get_width();
    static int32_t get_height();
    static float get_dpi();
    static bool get_fullScreen();
    static void set_fullScreen(bool value);
    static void set_autorotateToPortrait(bool value);
    static void set_autorotateToPortraitUpsideDown(bool value);
    static void set_autorotateToLandscapeLeft(bool value);
    static void set_autorotateToLandscapeRight(bool value);
    static ScreenOrientation get_orientation();
    // True hides the cursor, then locks it; false frees it, then shows it.
    static void SetCursorLocked(bool value);
};

void RegisterScreen(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
