#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Destroys every other game object of the scene it starts in; in the clean-up scene it then sends the player
// to the title.
struct SceneCleaner : OxlenEngine::MonoBehaviour
{
    void Start();
};

// Destroy their own game object at the end of the frame when a button invokes them; the second kind keeps
// four references, which its clean-up empties.
struct SelfDestroyer : OxlenEngine::MonoBehaviour
{
    void DestroySelf();
};
struct SelfDestroyerB : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* referenceA;
    OxlenEngine::GameObject* referenceB;
    OxlenEngine::GameObject* referenceC;
    OxlenEngine::GameObject* referenceD;

    void DestroySelf();
    void ClearReferences();
};

void RegisterSceneCleaners(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
