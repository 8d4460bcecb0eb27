#pragma once
#include "tools/datafolder/KitSheetPictures.h"

#include <cairo.h>

// The good's icon in a cell of kKitSheetCellSide from the origin.
void DrawGoodsPicture(cairo_t* cr, GoodsPicture good);
