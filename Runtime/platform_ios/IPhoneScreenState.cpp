/*
 * Keeps the surface size, the current size and the requests in one shared record and brings them
 * into agreement. A surface report settles the orientation first, turns the requested size to
 * match it, and only then derives the current size. Resolution and orientation requests touch only
 * the requested fields, so the current size follows with the next surface report that has a known
 * orientation.
 */
#include "Runtime/platform_ios/IPhoneScreenState.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/platform_ios/CameraService.h"

#include <cstdio>
#include <utility>

namespace
{
IPhoneScreenState s_Screen;

bool IsPortrait(int32_t orientation)
{
    return orientation == 1 || orientation == 2;
}

bool IsLandscape(int32_t orientation)
{
    return orientation == 3 || orientation == 4;
}

// Keeps the requested size in the shape of the orientation.
void ShapeRequestToOrientation(int32_t orientation)
{
    IPhoneScreenState& s = s_Screen;
    // Values below 1, such as the starting -1, mean that nothing was requested, so there is no
    // shape to turn.
    if (s.requestedWidth < 1 || s.requestedHeight < 1)
        return;
    // A request of 1024 by 768 becomes 768 by 1024 in portrait. Square requests and the codes 0
    // and 5 pass through unchanged.
    if ((IsPortrait(orientation) && s.requestedHeight < s.requestedWidth) ||
        (IsLandscape(orientation) && s.requestedWidth < s.requestedHeight))
        std::swap(s.requestedWidth, s.requestedHeight);
}

int32_t OrientationForRequest()
{
    // Code 5 has no shape of its own, so under auto rotation the current orientation decides.
    return IsAutorotationRequested() ? s_Screen.currentOrientation : s_Screen.requestedOrientation;
}
} // namespace

IPhoneScreenState& GetIPhoneScreenState()
{
    return s_Screen;
}

void ResetIPhoneScreenState()
{
    s_Screen = IPhoneScreenState();
}

int32_t UpdateSurfaceSize(uint32_t width, uint32_t height, int32_t orientation)
{
    IPhoneScreenState& s = s_Screen;
    s.surfaceWidth = static_cast<int32_t>(width);
    s.surfaceHeight = static_cast<int32_t>(height);
    // Stored before the early return, so a report with orientation 0 also makes the current
    // orientation unknown.
    s.currentOrientation = orientation;
    if (orientation == 0)
        return 0;

    // The surface's shape wins over a stale orientation.
    if (height < width && IsPortrait(orientation))
        orientation = orientation == 1 ? 3 : 4;
    else if (width < height && IsLandscape(orientation))
        orientation = orientation == 3 ? 2 : 1;
    // A 1024 by 768 surface turns 1 into 3 and 2 into 4; a 768 by 1024 surface turns 3 into 2 and
    // 4 into 1. The two mappings are not inverses, and a square surface keeps the reported code.
    s.currentOrientation = orientation;

    ShapeRequestToOrientation(orientation);
    // Under auto rotation the request must stay 5; overwriting it would end the auto rotation.
    if (!IsAutorotationRequested())
        s.requestedOrientation = orientation;
    s.currentWidth = s.requestedWidth > 0 ? s.requestedWidth : static_cast<int32_t>(width);
    s.currentHeight = s.requestedHeight > 0 ? s.requestedHeight : static_cast<int32_t>(height);
    return orientation;
}

void IPhoneRequestResolution(int32_t width, int32_t height)
{
    s_Screen.requestedWidth = width;
    s_Screen.requestedHeight = height;
    ShapeRequestToOrientation(OrientationForRequest());
}

ScreenResolution IPhoneGetCurrentResolution()
{
    // The refresh rate is a constant, not a measured value.
    return {s_Screen.currentWidth, s_Screen.currentHeight, 60};
}

void IPhoneSetRequestedOrientation(int32_t orientation)
{
    s_Screen.requestedOrientation = orientation;
    ShapeRequestToOrientation(OrientationForRequest());
}

int32_t IPhoneGetScreenOrientation()
{
    return s_Screen.currentOrientation;
}

void IPhoneSetScreenOrientation(int32_t)
{
    std::printf("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

ScreenResolution GetRequestedResolution()
{
    const IPhoneScreenState& s = s_Screen;
    return {s.requestedWidth > 0 ? s.requestedWidth : s.currentWidth,
            s.requestedHeight > 0 ? s.requestedHeight : s.currentHeight, 0};
}

int32_t GetRequestedOrientation()
{
    return OrientationForRequest();
}

bool IsAutorotationRequested()
{
    return s_Screen.requestedOrientation == kAutoRotationOrientation;
}

void SetCurrentScreenSize(int32_t width, int32_t height)
{
    s_Screen.currentWidth = width;
    s_Screen.currentHeight = height;
    // Called after both sizes are stored, so a camera service that reads them back gets the new
    // ones.
    if (CameraService* cameras = ServiceSlot<CameraService>::Get())
        cameras->ResetImplicitAspects();
}
