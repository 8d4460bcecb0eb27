#pragma once
#include "tools/datafolder/KitSheetPictures.h"

#include <cairo.h>
#include <cstdint>

// The vehicle's picture (the option screen's choice, 0 to kKitVehiclePictureCount - 1) in a cell of
// kKitSheetCellSide from the origin, seen from the side facing right: the handcart plain and painted, the
// farm wagon and the mended one, the pedlar's van and the bright one, the covered wagon without and with its
// spare wheel, the mule cart, the timber dray, the carriage, the champion's cart in its red and blue
// liveries, the mail coach red, green and blue, and the old cart.
void DrawVehiclePicture(cairo_t* cr, int32_t vehicle);
