#pragma once

namespace OxlenEngine
{
struct Component;
struct GameObject;
} // namespace OxlenEngine

namespace SpriteUI
{
// What the kit asks of audio sources until the script API has its AudioSource class: a source is a component
// handle (an engine component, so the kit tests it with the engine's existence test). The issue that brings
// audio to the script API replaces this interface by direct calls.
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
};

// The installed service, else one that finds no source and answers zero (the player's, until the script API
// has audio sources).
KitSounds& GetKitSounds();
} // namespace SpriteUI
