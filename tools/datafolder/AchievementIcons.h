#pragma once
#include <cairo.h>
#include <cstdint>

// The achievement's icon in a cell of kKitSheetCellSide from the origin: a medal in one of four tints, its
// key's, carrying a symbol of what the achievement asks for (a flag for the first trail, a wheel for the
// spare parts, a crown for the legend, ...).
void DrawAchievementIcon(cairo_t* cr, int32_t key);
