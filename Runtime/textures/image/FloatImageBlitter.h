#pragma once
#include "Runtime/textures/image/PixelBlitter.h"

// Blits in which either image has a 32-bit float or 16-bit half layout. Channels are matched by name; one
// the destination has and the source lacks becomes 1.0 (half 0x3C00) or 255. Bytes become floats times the
// float 0.003921569; floats become bytes clamped to 0..1, times 255, plus 0.5, truncated. Scaling (modes 1
// and 2 alike) filters bilinearly in float and only between images of one 128-bit float layout; other
// scales are refused with an error and write nothing.
void BlitFloatImage(const BlitterImage& destination, const BlitterImage& source, int32_t mode);
// The float bilinear filter between two images of the same RGBAFloat or ARGBFloat layout.
void BilinearBlitFloat(const BlitterImage& destination, const BlitterImage& source);
