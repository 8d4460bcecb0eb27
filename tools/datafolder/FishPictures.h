#pragma once
#include <cairo.h>
#include <cstdint>

// The species' fish in a cell of kKitSheetCellSide from the origin, swimming right, in the species book's
// order (kKitFishPictureCount of them; the twelfth, the sunken strongbox, is a chest).
void DrawFishPicture(cairo_t* cr, int32_t species);
