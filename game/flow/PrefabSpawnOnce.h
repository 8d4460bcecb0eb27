#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Instantiates its prefab at start, then removes its own object.
struct PrefabSpawnOnce : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* prefab;

    void Start();
    void Cleanup() { prefab = nullptr; }
};

void RegisterPrefabSpawnOnce(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
