#include "sprite_ui/support/KitSounds.h"

#include "Runtime/foundation/utility/ServiceSlot.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// No audio: no object has a source.
class NoKitSounds final : public KitSounds
{
public:
    void PlayOwnClip(api::Component*) override {}
};
} // namespace

KitSounds& GetKitSounds()
{
    static NoKitSounds none;
    KitSounds* installed = ServiceSlot<KitSounds>::Get();
    return installed != nullptr ? *installed : none;
}
} // namespace SpriteUI
