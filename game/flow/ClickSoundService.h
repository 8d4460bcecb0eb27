#pragma once

namespace Morrowcart
{
// Installs the kit's click-sound service: a control's click-sound behaviour that is a RandomClickSound plays
// a random click. It holds no state, so it stays installed for the life of the process.
void InstallClickSoundService();
} // namespace Morrowcart
