#pragma once
#include <cstdint>

// The engine's screen on the device: the engine view's surface size, the screen size the scripts read, the
// scripts' requested resolution and orientation, and the current orientation. There is one screen manager,
// so the state is module-wide. Main thread only. Orientation codes: 0 unknown, 1 portrait, 2 upside down,
// 3 landscape left, 4 landscape right, 5 (requested only) auto rotation.
struct IPhoneScreenState
{
    int32_t surfaceWidth = 0;
    int32_t surfaceHeight = 0;
    int32_t currentWidth = 0;
    int32_t currentHeight = 0;
    int32_t requestedWidth = -1;
    int32_t requestedHeight = -1;
    int32_t currentOrientation = 0;
    int32_t requestedOrientation = 0;
};

constexpr int32_t kAutoRotationOrientation = 5;

IPhoneScreenState& GetIPhoneScreenState();
// Back to the start values (tests, and a player that starts again).
void ResetIPhoneScreenState();

// The view's surface report: stores the size, corrects an orientation that contradicts the surface's shape,
// reshapes the requested size to it and follows the request (or the surface) with the current size. Answers
// the corrected orientation; 0 changes nothing but the surface size.
int32_t UpdateSurfaceSize(uint32_t width, uint32_t height, int32_t orientation);

struct ScreenResolution
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
};

// The screen manager's operations on this state.
void IPhoneRequestResolution(int32_t width, int32_t height);
ScreenResolution IPhoneGetCurrentResolution();
void IPhoneSetRequestedOrientation(int32_t orientation);
int32_t IPhoneGetScreenOrientation();
// Says it must not be called and changes nothing: the orientation follows the interface.
void IPhoneSetScreenOrientation(int32_t orientation);

// The requested size where positive, else the current size.
ScreenResolution GetRequestedResolution();
// The requested orientation, or the current one under auto rotation.
int32_t GetRequestedOrientation();
bool IsAutorotationRequested();
void SetCurrentScreenSize(int32_t width, int32_t height);
