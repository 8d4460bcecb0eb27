#pragma once

namespace Morrowcart
{
// Installs the kit's click-sound service: a control's click-sound behaviour that is a RandomClickSound plays
// a random click. The game's start installs it and its stop removes it (StartGame).
void InstallClickSoundService();
void RemoveClickSoundService();
} // namespace Morrowcart
