#pragma once
#include <cairo.h>
#include <cstdint>

// The run scene's terrain tiles of the terrain code (0 to kKitTerrainCount - 1), each joining its own copy
// seamlessly at its left and right edges: the ground's, kKitTileWidth by kKitGroundTileHeight from the
// origin, the near ground the party travels over; the horizon's, kKitTileWidth by kKitHorizonTileHeight,
// the far land against the sky, transparent above it.
void DrawGroundTile(cairo_t* cr, int32_t code);
void DrawHorizonTile(cairo_t* cr, int32_t code);
