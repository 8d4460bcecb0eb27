#pragma once
#include "tools/datafolder/KitSheetPictures.h"

#include <cairo.h>

// The field's body or shot in a cell of kKitSheetCellSide from the origin, a creature facing right.
void DrawFieldPicture(cairo_t* cr, FieldPicture picture);

// The hunter aiming at the facing (0 to kKitHunterFacingCount - 1) in kKitHunterWidth by kKitHunterHeight
// texels from the origin (KitHunterArea).
void DrawHunter(cairo_t* cr, int32_t facing);

// The cart's wheel, spoked, in a cell of kKitSheetCellSide from the origin.
void DrawWheel(cairo_t* cr);

// The timed condition's strip, kKitConditionStripWidth by kKitConditionStripHeight texels from the origin,
// transparent between its flakes or drops and joining its own copy at its left and right edges.
void DrawConditionStrip(cairo_t* cr, ConditionStrip strip);
