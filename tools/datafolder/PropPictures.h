#pragma once
#include "tools/datafolder/KitSheetPictures.h"

#include <cairo.h>

// The prop's picture in a cell of kKitSheetCellSide from the origin.
void DrawPropPicture(cairo_t* cr, PropPicture picture);
// The arcade vehicle's frame in its area from the origin.
void DrawArcadeVehicle(cairo_t* cr, int32_t frame);
