/*
 * Maps orientation numbers and masks between engine and interface, and turns orientations into
 * rotations and back. ApplyOrientationToView builds on the two transform functions to rotate a
 * view and resize its bounds to match.
 */
#include "Classes/Orientation.h"

#include "Classes/ShellAssertion.h"
#include "Classes/ShellState.h"
#include "Platform/UIKit/UIView.h"
#include "Platform/UIKit/UIViewController.h"

#include <cmath>
#include <cstdio>
#include <numbers>

int32_t ConvertToIosScreenOrientation(int32_t orientation)
{
    // Only values above 4 are replaced; 0 and negative values pass through.
    return orientation > 4 ? 1 : orientation;
}

int32_t ConvertToEngineOrientation(int32_t orientation)
{
    return orientation > 4 ? 1 : orientation;
}

uint32_t AllowedMaskToInterfaceMask(uint32_t allowedMask)
{
    // Engine bit n becomes interface bit n + 1, and bits above the lowest four are dropped: 5
    // (portrait and landscape left) gives 10, which is (1 << 1) | (1 << 3).
    return (allowedMask & 0xFu) << 1;
}

CGAffineTransform OrientationTransform(int32_t orientation)
{
    switch (orientation)
    {
    case 2:
        return CGAffineTransformMakeRotation(std::numbers::pi);
    case 3:
        return CGAffineTransformMakeRotation(std::numbers::pi / 2.0);
    case 4:
        return CGAffineTransformMakeRotation(-std::numbers::pi / 2.0);
    default:
        return {};
    }
}

CGAffineTransform OrientationChangeTransform(int32_t from, int32_t to)
{
    // Undoes the old rotation, then applies the new one: from 3 to 2 is -90 + 180 = 90 degrees.
    return CGAffineTransformConcat(CGAffineTransformInvert(OrientationTransform(from)),
                                   OrientationTransform(to));
}

int32_t OrientationAfterTransform(int32_t orientation, const CGAffineTransform& transform)
{
    // std::lround rounds halves away from zero.
    const long rotDeg = std::lround(std::atan2(transform.b, transform.a) * 180.0 / std::numbers::pi);
    ShellAssert(rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180,
                "rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180");
    // No rotation returns even an orientation outside 1 to 4 unchanged and prints nothing.
    if (rotDeg == 0)
        return orientation;
    if (orientation < 1 || orientation > 4)
    {
        std::printf("rotation unhandled: %d\n", static_cast<int>(rotDeg));
        return orientation;
    }
    // The tables are indexed by orientation - 1. A change from 3 to 2 measures 90 degrees, and
    // kQuarterTurn[2] is 2 again.
    static constexpr int32_t kHalfTurn[] = {2, 1, 4, 3};
    static constexpr int32_t kQuarterTurn[] = {3, 4, 2, 1};
    static constexpr int32_t kQuarterTurnBack[] = {4, 3, 1, 2};
    const int32_t index = orientation - 1;
    if (rotDeg == 90)
        return kQuarterTurn[index];
    if (rotDeg == -90)
        return kQuarterTurnBack[index];
    // Both 180 and -180 end here, since atan2 can give either sign for a half turn.
    return kHalfTurn[index];
}

void ApplyOrientationToView(const UIViewController& controller, UIView& view, int32_t orientation)
{
    // From version 8 on the system has already turned the window to the interface orientation, so
    // only the difference is applied; if both are 3, the view gets no rotation.
    const CGAffineTransform transform =
        GetShellState().osAtLeast8_0
            ? OrientationChangeTransform(ConvertToIosScreenOrientation(controller.InterfaceOrientation()),
                                         orientation)
            : OrientationTransform(orientation);
    // The step from the view's present transform to the new one, read before SetTransform replaces
    // it. Repeating a call with the same orientation gives no step, so the bounds are not swapped
    // twice.
    const CGAffineTransform change =
        CGAffineTransformConcat(CGAffineTransformInvert(view.Transform()), transform);
    const CGSize size = view.Bounds().size;
    view.SetTransform(transform);
    // A quarter turn has a and d near 0 and b and c at 1 and -1, so 320 x 480 becomes 480 x 320;
    // fabs drops the sign the rotation brings in.
    view.SetBounds({{0.0, 0.0},
                    {std::fabs(size.width * change.a + size.height * change.c),
                     std::fabs(size.width * change.b + size.height * change.d)}});
}
