#pragma once
#include "tools/datafolder/KitSheetPictures.h"

#include <cairo.h>

// The scene's picture in a cell of kKitSheetCellSide from the origin.
void DrawScenePicture(cairo_t* cr, ScenePicture picture);
