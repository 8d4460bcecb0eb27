#pragma once

// The player's pause for the shell: paused (pause state 2) or running (0), applied now; then the user
// defaults are written.
void PlayerSetPaused(bool paused);
bool PlayerIsPaused();
// The sensors' and touches' update of a frame; nothing while the player is not running (any other pause
// state).
void PlayerUpdateInput();
