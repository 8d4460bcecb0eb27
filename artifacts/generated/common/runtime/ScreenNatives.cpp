/*
 * Answers the script screen API by asking for the screen manager anew on each call and forwarding
 * to it, with a neutral result when there is none. Resolution and full-screen changes are only
 * recorded as pending requests, so a getter called right after a setter can still report the old
 * state. The gizmo functions at the end are deliberately empty.
 */
#include "artifacts/generated/common/runtime/ScreenNatives.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingApi.h"

#include <cstring>

namespace screen_natives
{
namespace
{
// Shared by the four orientation setters, which differ only in the bit they pass, so the null
// check lives in one place.
void SetAutorotation(uint32_t bit, bool allow)
{
    if (ScreenManager* screen = GetScreenManager())
        screen->SetAllowedAutorotation(bit, allow);
}
} // namespace

ScriptingArray* GetResolutions()
{
    ScriptingClass* resolutionClass = FindCommonClass("OxlenEngine.dll", "OxlenEngine", "Resolution");
    ScreenManager* screen = GetScreenManager();
    // Without a screen manager the list is empty, and the script still gets a zero-length array
    // rather than null.
    dynamic_array<Resolution> resolutions =
        screen != nullptr ? screen->GetResolutions() : dynamic_array<Resolution>(kMemTempAlloc);
    const auto count = static_cast<uint32_t>(resolutions.size());
    ScriptingArray* array = ScriptingArrayNew(resolutionClass, sizeof(Resolution), count);
    // The records are copied as raw bytes, so the script Resolution struct must keep the same size
    // and field order as the native one. The address of element 0 is taken only when that element
    // exists.
    if (array != nullptr && count > 0)
        std::memcpy(ScriptingArrayElementAddress(array, 0, sizeof(Resolution)), resolutions.data(),
                    count * sizeof(Resolution));
    return array;
}

Resolution GetCurrentResolution()
{
    ScreenManager* screen = GetScreenManager();
    return screen != nullptr ? screen->GetCurrentResolution() : Resolution{};
}

void SetResolution(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate)
{
    if (ScreenManager* screen = GetScreenManager())
        screen->RequestResolution(width, height, fullScreen ? 1 : 0, refreshRate);
}

int32_t GetWidth()
{
    ScreenManager* screen = GetScreenManager();
    return screen != nullptr ? screen->GetWidth() : 0;
}

int32_t GetHeight()
{
    ScreenManager* screen = GetScreenManager();
    return screen != nullptr ? screen->GetHeight() : 0;
}

float GetDpi()
{
    ScreenManager* screen = GetScreenManager();
    return screen != nullptr ? screen->GetDPI() : 0.0f;
}

bool GetFullScreen()
{
    ScreenManager* screen = GetScreenManager();
    return screen != nullptr && screen->GetIsFullscreen();
}

void SetFullScreen(bool fullScreen)
{
    ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return;
    const int32_t pending = screen->GetPendingFullScreen();
    // A pending value of -1 means no request is waiting, so the current flag decides. With 0
    // pending on a full-screen display, asking for true is stored because it differs from the
    // request, while asking for false again changes nothing.
    const bool compared = pending != -1 ? pending == 1 : screen->GetIsFullscreen();
    if (compared != fullScreen)
        screen->SetPendingFullscreen(fullScreen);
}

void SetAutorotateToPortrait(bool allow)
{
    SetAutorotation(kAutorotatePortrait, allow);
}

void SetAutorotateToPortraitUpsideDown(bool allow)
{
    SetAutorotation(kAutorotatePortraitUpsideDown, allow);
}

void SetAutorotateToLandscapeLeft(bool allow)
{
    SetAutorotation(kAutorotateLandscapeLeft, allow);
}

void SetAutorotateToLandscapeRight(bool allow)
{
    SetAutorotation(kAutorotateLandscapeRight, allow);
}

int32_t GetOrientation()
{
    ScreenManager* screen = GetScreenManager();
    return screen != nullptr ? screen->GetScreenOrientation() : 0;
}
} // namespace screen_natives

namespace gizmo_natives
{
// The empty bodies keep script calls to gizmos valid; the pointers are never read.
void DrawLine(const Vector3f*, const Vector3f*) {}

void DrawWireCube(const Vector3f*, const Vector3f*) {}

void SetColor(const ColorRGBA*) {}
} // namespace gizmo_natives
