#pragma once
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/support/KitSounds.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The sounds asked of the kit's audio interface while it is installed: the one-shot plays as (source, clip)
// pairs and each source's plays as the clips it was given, in order. No object has a source of its own; a
// source keeps its clip, volume, playing state and position.
class PlayedSounds : public SpriteUI::KitSounds
{
public:
    using Component = OxlenEngine::Component;
    using Object = OxlenEngine::Object;

    Component* GetAudioSource(OxlenEngine::GameObject*) override { return nullptr; }
    float GetVolume(Component* source) override { return sources[source].volume; }
    void SetVolume(Component* source, float volume) override { sources[source].volume = volume; }
    float GetPitch(Component*) override { return 1.0f; }
    void SetPitch(Component*, float) override {}
    void PlayOwnClip(Component*) override {}
    Object* GetClip(Component* source) override { return sources[source].clip; }
    void SetClip(Component* source, Object* clip) override { sources[source].clip = clip; }
    void Play(Component* source) override
    {
        sources[source].playing = true;
        clipsPlayed[source].push_back(sources[source].clip);
    }
    void Stop(Component* source) override { sources[source].playing = false; }
    void Pause(Component*) override {}
    void UnPause(Component*) override {}
    bool IsPlaying(Component* source) override { return sources[source].playing; }
    void PlayOneShot(Component* source, Object* clip, float) override { oneShots.emplace_back(source, clip); }
    int32_t GetTimeSamples(Component* source) override { return sources[source].position; }
    void SetTimeSamples(Component* source, int32_t samples) override { sources[source].position = samples; }
    void SetListenerPause(bool) override {}

    std::vector<std::pair<Component*, Object*>> oneShots;
    std::map<Component*, std::vector<Object*>> clipsPlayed;

private:
    struct SourceState
    {
        Object* clip = nullptr;
        float volume = 1.0f;
        bool playing = false;
        int32_t position = 0;
    };
    std::map<Component*, SourceState> sources;
};
