#pragma once
#include "tools/datafolder/KitSheetPictures.h"

#include <cairo.h>

// The field's body or shot in a cell of kKitSheetCellSide from the origin, a creature facing right.
void DrawFieldPicture(cairo_t* cr, FieldPicture picture);
