#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/player/screen/ScreenManager.h"

#include <cstdint>

// The natives of OxlenEngine.Screen, all through the screen manager: without one the getters answer 0 or
// false and the setters do nothing.
namespace screen_natives
{
// A new array of the supported resolutions (empty on this platform).
ScriptingArray* GetResolutions();
Resolution GetCurrentResolution();
// Stored as the pending request, applied by the player loop.
void SetResolution(int32_t width, int32_t height, bool fullScreen, int32_t refreshRate);
int32_t GetWidth();
int32_t GetHeight();
float GetDpi();
bool GetFullScreen();
// Stored as the pending request only when it differs from the pending one, or from the current flag when
// none is pending.
void SetFullScreen(bool fullScreen);
void SetAutorotateToPortrait(bool allow);
void SetAutorotateToPortraitUpsideDown(bool allow);
void SetAutorotateToLandscapeLeft(bool allow);
void SetAutorotateToLandscapeRight(bool allow);
int32_t GetOrientation();
} // namespace screen_natives

// The natives of OxlenEngine.Gizmos: nothing is drawn in the player.
namespace gizmo_natives
{
void DrawLine(const Vector3f* from, const Vector3f* to);
void DrawWireCube(const Vector3f* center, const Vector3f* size);
void SetColor(const ColorRGBA* color);
} // namespace gizmo_natives
