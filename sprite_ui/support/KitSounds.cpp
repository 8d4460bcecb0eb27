/*
 * Routes audio requests to the installed service, or to a stateless fallback that ignores commands
 * and answers null, false or zero. The service is picked on each call, so fetching it again
 * notices a later installation.
 */
#include "sprite_ui/support/KitSounds.h"

#include "Runtime/foundation/utility/ServiceSlot.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// No audio: no object has a source, nothing plays.
class NoKitSounds final : public KitSounds
{
public:
    api::Component* GetAudioSource(api::GameObject*) override { return nullptr; }
    // The fallback remembers nothing: after setting a volume of 0.5 this still answers 0, and
    // pitch behaves the same way.
    float GetVolume(api::Component*) override { return 0.0f; }
    void SetVolume(api::Component*, float) override {}
    float GetPitch(api::Component*) override { return 0.0f; }
    void SetPitch(api::Component*, float) override {}
    void PlayOwnClip(api::Component*) override {}
    api::Object* GetClip(api::Component*) override { return nullptr; }
    void SetClip(api::Component*, api::Object*) override {}
    void Play(api::Component*) override {}
    void Stop(api::Component*) override {}
    void Pause(api::Component*) override {}
    void UnPause(api::Component*) override {}
    // False even straight after a play call, so a loop waiting for a sound to end finishes at
    // once.
    bool IsPlaying(api::Component*) override { return false; }
    void PlayOneShot(api::Component*, api::Object*, float) override {}
    int32_t GetTimeSamples(api::Component*) override { return 0; }
    void SetTimeSamples(api::Component*, int32_t) override {}
    void SetListenerPause(bool) override {}
};
} // namespace

KitSounds& GetKitSounds()
{
    static NoKitSounds none;
    KitSounds* installed = ServiceSlot<KitSounds>::Get();
    return installed != nullptr ? *installed : none;
}
} // namespace SpriteUI
