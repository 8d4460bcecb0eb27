#pragma once
#include "tools/datafolder/KitSheetPictures.h"

#include <cairo.h>

// The screen mark's picture in a cell of kKitSheetCellSide from the origin.
void DrawMarkPicture(cairo_t* cr, MarkPicture mark);
