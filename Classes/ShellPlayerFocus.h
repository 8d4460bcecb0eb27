#pragma once

// The application's focus for the player: gained when it becomes active, lost when it resigns. Sends
// "OnApplicationFocus" to the active game objects once the build settings exist and their engine version asks
// for it.
void PlayerSetFocus(bool focus);
