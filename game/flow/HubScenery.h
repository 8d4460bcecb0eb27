#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Makes each stop of the hub look different: a random selection of its 24 scenery objects, rolled again
// whenever the route's path has grown and shown as it was otherwise. A flagged route entry shows its own
// entry object and a richer selection; a plain stop the plain object. It shows at every route stop, with the
// run's scene loaded below the hub or not.
struct HubScenery : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kObjectCount = 24;

    int32_t lastPathLength;
    ScriptingArrayOf<bool>* placement;
    OxlenEngine::GameObject* root;
    OxlenEngine::GameObject* entryObject;
    OxlenEngine::GameObject* plainObject;
    bool refreshPending;
    ScriptingArrayOf<OxlenEngine::GameObject*>* sceneryObjects;

    // 24 clear flags; the root hidden.
    void Awake();
    // A refresh for the next frame; at a route stop the entry or the plain object by the entry's flag.
    void OnEnable();
    // The pending refresh: the same placement while the path length is unchanged, else a new one.
    void Update();
    // Object i shown exactly when its flag is set.
    void ApplyPlacement();
    // New flags by the entry's flag, the travelled distance and random draws, then applied.
    void RollPlacement();

private:
    void Place(int32_t index, bool shown);
};

void RegisterHubScenery(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
