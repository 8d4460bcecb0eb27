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
    api::Component* GetAudioSource(api::GameObject*) override { return nullptr; }
    float GetVolume(api::Component*) override { return 0.0f; }
    void SetVolume(api::Component*, float) override {}
    float GetPitch(api::Component*) override { return 0.0f; }
    void SetPitch(api::Component*, float) override {}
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
