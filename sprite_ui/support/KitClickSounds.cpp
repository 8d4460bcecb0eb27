/*
 * Looks the click-sound service up anew on every click, so one installed later is heard from the
 * next click on.
 */
#include "sprite_ui/support/KitClickSounds.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
void PlayClickSound(OxlenEngine::Component* clickSound)
{
    KitClickSounds* sounds = ServiceSlot<KitClickSounds>::Get();
    if (sounds != nullptr && Exists(clickSound))
        sounds->PlayRandom(clickSound);
}
} // namespace SpriteUI
