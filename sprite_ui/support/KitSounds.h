#pragma once

#include <cstdint>

namespace OxlenEngine
{
struct Component;
struct GameObject;
struct Object;
} // namespace OxlenEngine

namespace SpriteUI
{
// What the kit and the game's sound player ask of audio sources and the listener until the script API has its
// audio classes: a source is a component handle (an engine component, so the kit tests it with the engine's
// existence test), a clip an object handle. Once audio lands in the script API, direct calls replace this
// interface.
class KitSounds
{
public:
    virtual ~KitSounds() = default;

    // The game object's first audio source, or null.
    virtual OxlenEngine::Component* GetAudioSource(OxlenEngine::GameObject* gameObject) = 0;
    virtual float GetVolume(OxlenEngine::Component* source) = 0;
    virtual void SetVolume(OxlenEngine::Component* source, float volume) = 0;
    virtual float GetPitch(OxlenEngine::Component* source) = 0;
    virtual void SetPitch(OxlenEngine::Component* source, float pitch) = 0;

    // The controls: the source plays its own clip once (over what it plays), at the default volume scale.
    virtual void PlayOwnClip(OxlenEngine::Component* source) = 0;

    // The source's clip (null for none).
    virtual OxlenEngine::Object* GetClip(OxlenEngine::Component* source) = 0;
    virtual void SetClip(OxlenEngine::Component* source, OxlenEngine::Object* clip) = 0;
    // Plays the source's clip from its playback position.
    virtual void Play(OxlenEngine::Component* source) = 0;
    virtual void Stop(OxlenEngine::Component* source) = 0;
    virtual void Pause(OxlenEngine::Component* source) = 0;
    virtual void UnPause(OxlenEngine::Component* source) = 0;
    virtual bool IsPlaying(OxlenEngine::Component* source) = 0;
    // Plays the clip once on the source, over what it plays, at the source's volume times the scale.
    virtual void PlayOneShot(OxlenEngine::Component* source, OxlenEngine::Object* clip,
                             float volumeScale) = 0;
    // The playback position in samples.
    virtual int32_t GetTimeSamples(OxlenEngine::Component* source) = 0;
    virtual void SetTimeSamples(OxlenEngine::Component* source, int32_t samples) = 0;
    // Pauses or resumes all audio.
    virtual void SetListenerPause(bool paused) = 0;
};

// The installed service, else one that finds no source and answers zero (the player's, until the script API
// has audio sources).
KitSounds& GetKitSounds();
} // namespace SpriteUI
