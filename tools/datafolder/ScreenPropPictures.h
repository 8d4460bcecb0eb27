#pragma once
#include "tools/datafolder/KitSheetPictures.h"

#include <cairo.h>

// The screen prop's picture in a cell of kKitSheetCellSide from the origin.
void DrawScreenPropPicture(cairo_t* cr, ScreenPropPicture picture);
// The arcade's segment post, its splat and the crossing's ferry, each in its area from the origin.
void DrawArcadePost(cairo_t* cr);
void DrawArcadeSplat(cairo_t* cr);
void DrawCrossingFerry(cairo_t* cr);
// The wheel of fortune's frame in its area from the origin.
void DrawFortuneWheel(cairo_t* cr, int32_t frame);
