/*
 * Ties one click-sound service to the game's start and stop.
 */
#include "game/startup/GameStartup.h"

#include "game/flow/ClickSoundService.h"

namespace Morrowcart
{
void StartGame()
{
    InstallClickSoundService();
}

void StopGame()
{
    RemoveClickSoundService();
}
} // namespace Morrowcart
