#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace OxlenEngine
{
struct Component;
struct GameObject;
} // namespace OxlenEngine

namespace SpriteUI
{
// What the kit asks of the legacy Animation component until the script API has its class: the component is a
// component handle (an engine component). Once animation lands in the script API, direct calls replace this
// interface.
class KitClips
{
public:
    virtual ~KitClips() = default;

    // The game object's Animation component, or null.
    virtual OxlenEngine::Component* GetAnimation(OxlenEngine::GameObject* gameObject) = 0;
    // Starts the named clip; play mode 0 stops the other clips of its layer.
    virtual void Play(OxlenEngine::Component* animation, ScriptingString* clipName, int32_t playMode) = 0;
    // Blends the named clip towards the weight over the fade length in seconds.
    virtual void Blend(OxlenEngine::Component* animation, ScriptingString* clipName, float weight,
                       float fadeLength) = 0;
    virtual bool IsPlaying(OxlenEngine::Component* animation, ScriptingString* clipName) = 0;
};

// The installed service, else one that finds no Animation component (the player's, until the script API has
// animations).
KitClips& GetKitClips();
} // namespace SpriteUI
