/*
 * Takes the place of the kit's sound service while a test runs, so that code playing sounds can be
 * checked without audio. The constructor puts the object in the service slot and the destructor
 * puts the former one back. Calls that start, stop or pause sound add a line to the request list,
 * while the setters only change the state kept for their source. That state sits in a map keyed by
 * the source pointer, outside the component itself.
 */
#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/support/KitSounds.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// An audio source of the tests' image; the sounds double keeps its state.
struct SourceStandIn : OxlenEngine::MonoBehaviour
{
};

inline void RegisterSourceStandIn(script_runtime::ImageBuilder& image)
{
    image.Class<SourceStandIn, OxlenEngine::MonoBehaviour>("Tests", "SourceStandIn");
}

// Audio for the game's tests: an object's source is its SourceStandIn; each source keeps its clip, volume,
// pitch, playing state and position, and every request is listed as "<request> <source name> [<clip name>]".
// Installed while it lives.
class RecordingSounds : public SpriteUI::KitSounds
{
public:
    using Component = OxlenEngine::Component;
    using Object = OxlenEngine::Object;

    // The defaults are what an untouched source reports: every lookup uses the map's operator[],
    // so even GetVolume on a new source adds an entry and returns 1.
    struct SourceState
    {
        Object* clip = nullptr;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool playing = false;
        bool paused = false;
        int32_t position = 0;
    };

    // The former service is read in the initialiser, before the body installs this one. Nested
    // doubles must be destroyed in reverse order, or the slot gets back a pointer to one already
    // gone.
    RecordingSounds() : m_Previous(ServiceSlot<SpriteUI::KitSounds>::Get())
    {
        ServiceSlot<SpriteUI::KitSounds>::Install(this);
    }
    ~RecordingSounds() override { ServiceSlot<SpriteUI::KitSounds>::Install(m_Previous); }

    Component* GetAudioSource(OxlenEngine::GameObject* gameObject) override
    {
        return gameObject->GetComponent<SourceStandIn>();
    }
    float GetVolume(Component* source) override { return sources[source].volume; }
    void SetVolume(Component* source, float volume) override { sources[source].volume = volume; }
    float GetPitch(Component* source) override { return sources[source].pitch; }
    void SetPitch(Component* source, float pitch) override { sources[source].pitch = pitch; }
    // Only listed: unlike Play, it names no clip and leaves the playing state as it was.
    void PlayOwnClip(Component* source) override { Request("PlayOwnClip", source); }
    Object* GetClip(Component* source) override { return sources[source].clip; }
    void SetClip(Component* source, Object* clip) override { sources[source].clip = clip; }
    void Play(Component* source) override
    {
        // With clip "Theme" on source "Music" the line is "Play Music Theme"; without a clip it is
        // "Play Music".
        Request("Play", source, sources[source].clip);
        sources[source].playing = true;
        sources[source].paused = false;
    }
    void Stop(Component* source) override
    {
        Request("Stop", source);
        sources[source].playing = false;
    }
    void Pause(Component* source) override
    {
        Request("Pause", source);
        // The playing flag stays set, so UnPause alone makes IsPlaying true again.
        sources[source].paused = true;
    }
    void UnPause(Component* source) override
    {
        Request("UnPause", source);
        sources[source].paused = false;
    }
    bool IsPlaying(Component* source) override { return sources[source].playing && !sources[source].paused; }
    void PlayOneShot(Component* source, Object* clip, float volumeScale) override
    {
        Request("PlayOneShot", source, clip);
        // The n-th scale belongs to the n-th PlayOneShot line in the requests. The source's own
        // clip and playing state stay untouched.
        oneShotScales.push_back(volumeScale);
    }
    int32_t GetTimeSamples(Component* source) override { return sources[source].position; }
    void SetTimeSamples(Component* source, int32_t samples) override { sources[source].position = samples; }
    void SetListenerPause(bool paused) override { listenerPaused = paused; }

    std::map<Component*, SourceState> sources;
    std::vector<std::string> requests;
    std::vector<float> oneShotScales;
    bool listenerPaused = false;

private:
    static std::string NameOf(Object* object)
    {
        return object != nullptr ? script_runtime::StringToUtf8(object->get_name()) : "null";
    }
    void Request(const char* request, Component* source, Object* clip = nullptr)
    {
        std::string line = std::string(request) + " " + NameOf(source);
        if (clip != nullptr)
            line += " " + NameOf(clip);
        requests.push_back(line);
    }

    SpriteUI::KitSounds* m_Previous;
};
