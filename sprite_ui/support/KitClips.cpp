/*
 * Hands out the installed animation service or a fallback that does nothing, so callers can use
 * the reference without a null check.
 */
#include "sprite_ui/support/KitClips.h"

#include "Runtime/foundation/utility/ServiceSlot.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// No animations: no object has an Animation component.
class NoKitClips final : public KitClips
{
public:
    api::Component* GetAnimation(api::GameObject*) override { return nullptr; }
    void Play(api::Component*, ScriptingString*, int32_t) override {}
    void Blend(api::Component*, ScriptingString*, float, float) override {}
    bool IsPlaying(api::Component*, ScriptingString*) override { return false; }
};
} // namespace

KitClips& GetKitClips()
{
    static NoKitClips none;
    // Read on each call: a reference kept from before an installation goes on naming the fallback.
    KitClips* installed = ServiceSlot<KitClips>::Get();
    return installed != nullptr ? *installed : none;
}
} // namespace SpriteUI
