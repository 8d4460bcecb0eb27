/*
 * Connects the kit's click-sound service to the game's random click sounds through one static
 * object that is put into the service slot and taken out again.
 */
#include "game/flow/ClickSoundService.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "game/flow/RandomClickSound.h"
#include "script_api/objects/HandleCasts.h"
#include "sprite_ui/support/KitClickSounds.h"

namespace Morrowcart
{
namespace
{
class RandomClickSounds final : public SpriteUI::KitClickSounds
{
public:
    void PlayRandom(OxlenEngine::Component* clickSound) override
    {
        // A component of another type is passed over in silence.
        if (auto* sound = OxlenEngine::AsInstanceOf<RandomClickSound>(clickSound))
            sound->PlayRandomClick();
    }
};

// Static, so the address given to the slot stays valid while it is installed.
RandomClickSounds s_ClickSounds;
} // namespace

void InstallClickSoundService()
{
    ServiceSlot<SpriteUI::KitClickSounds>::Install(&s_ClickSounds);
}

void RemoveClickSoundService()
{
    ServiceSlot<SpriteUI::KitClickSounds>::Install(nullptr);
}
} // namespace Morrowcart
