#pragma once
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/support/KitSounds.h"

#include <cstdint>
#include <map>

// An audio source of the tests' image: a behaviour keeping a volume and a pitch.
struct TestAudioSource : OxlenEngine::MonoBehaviour
{
    float volume;
    float pitch;
};

// The kit's sounds over the tests' audio sources: an object's source is its TestAudioSource; the own clips
// played are counted per source; the sound player's requests do nothing.
class RecordingKitSounds : public SpriteUI::KitSounds
{
public:
    OxlenEngine::Component* GetAudioSource(OxlenEngine::GameObject* gameObject) override
    {
        return gameObject->GetComponent<TestAudioSource>();
    }
    float GetVolume(OxlenEngine::Component* source) override { return Source(source)->volume; }
    void SetVolume(OxlenEngine::Component* source, float volume) override { Source(source)->volume = volume; }
    float GetPitch(OxlenEngine::Component* source) override { return Source(source)->pitch; }
    void SetPitch(OxlenEngine::Component* source, float pitch) override { Source(source)->pitch = pitch; }
    void PlayOwnClip(OxlenEngine::Component* source) override { ++ownClipPlays[source]; }
    OxlenEngine::Object* GetClip(OxlenEngine::Component*) override { return nullptr; }
    void SetClip(OxlenEngine::Component*, OxlenEngine::Object*) override {}
    void Play(OxlenEngine::Component*) override {}
    void Stop(OxlenEngine::Component*) override {}
    void Pause(OxlenEngine::Component*) override {}
    void UnPause(OxlenEngine::Component*) override {}
    bool IsPlaying(OxlenEngine::Component*) override { return false; }
    void PlayOneShot(OxlenEngine::Component*, OxlenEngine::Object*, float) override {}
    int32_t GetTimeSamples(OxlenEngine::Component*) override { return 0; }
    void SetTimeSamples(OxlenEngine::Component*, int32_t) override {}
    void SetListenerPause(bool) override {}

    static void Register(script_runtime::ImageBuilder& image)
    {
        image.Class<TestAudioSource, OxlenEngine::MonoBehaviour>("Tests", "TestAudioSource")
            .Field<&TestAudioSource::volume>("volume")
            .Field<&TestAudioSource::pitch>("pitch");
    }

    std::map<OxlenEngine::Component*, int32_t> ownClipPlays;

private:
    static TestAudioSource* Source(OxlenEngine::Component* source)
    {
        return static_cast<TestAudioSource*>(source);
    }
};
