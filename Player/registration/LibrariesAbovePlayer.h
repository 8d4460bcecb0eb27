#pragma once

// The starts of the libraries above the player, in the engine's order: the graphics device, the rendering
// pipeline, the meshes, the textures, the shaders, the script API and the game (docs/decisions.md, "Start and
// stop"). The tables hand them to the player, whose runtime stage runs the start before the player's own
// start and the stop, the same starts in the reverse order, after the player's stop.
void StartLibrariesAbovePlayer();
void StopLibrariesAbovePlayer();
