#pragma once
#include "tools/datafolder/KitSheetPictures.h"

#include <cairo.h>

// The piece's picture in a cell of kKitSheetCellSide from the origin.
void DrawPiecePicture(cairo_t* cr, PiecePicture picture);
// The arcade vehicle's frame in its area from the origin.
void DrawArcadeVehicle(cairo_t* cr, int32_t frame);
