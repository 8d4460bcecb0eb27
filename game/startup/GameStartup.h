#pragma once

namespace Morrowcart
{
// The game's start: installs the kit's click-sound service (a control's click-sound behaviour that is a
// RandomClickSound plays a random click); the stop removes it. The last of the libraries above the player to
// start (StartLibrariesAbovePlayer), after the script API.
void StartGame();
void StopGame();
} // namespace Morrowcart
