#pragma once
#include "Platform/QuartzCore/CGAffineTransform.h"

#include <cstdint>

// Engine and interface orientations share 1 portrait, 2 upside down, 3 engine landscape left (interface
// landscape right), 4 engine landscape right (interface landscape left); 0 is none yet. Either conversion
// reads values above 4 as 1.
int32_t ConvertToIosScreenOrientation(int32_t orientation);
int32_t ConvertToEngineOrientation(int32_t orientation);

// The screen manager's allowed mask (1 portrait, 2 upside down, 4 landscape left, 8 landscape right) as an
// interface orientation mask (1 << interface orientation).
uint32_t AllowedMaskToInterfaceMask(uint32_t allowedMask);

// The rotation of an orientation (1 none, 2 pi, 3 pi/2, 4 -pi/2, others none), and from one to another.
CGAffineTransform OrientationTransform(int32_t orientation);
CGAffineTransform OrientationChangeTransform(int32_t from, int32_t to);

// The orientation reached by rotating the given one by the transform's angle (a multiple of 90 degrees).
int32_t OrientationAfterTransform(int32_t orientation, const CGAffineTransform& transform);

class UIView;
class UIViewController;

// Turns the view to the orientation: from system version 8 on by the change from the controller's interface
// orientation, before it by the orientation's own rotation; the bounds take the turned size.
void ApplyOrientationToView(const UIViewController& controller, UIView& view, int32_t orientation);
