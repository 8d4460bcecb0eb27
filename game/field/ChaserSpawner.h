#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The arcade run's spawner of chasers, so far its bonus mode only: the run manager switches it on with the
// bonus pickup, and the goal counts only in bonus mode. Its chasers are not part of the game yet.
struct ChaserSpawner : OxlenEngine::MonoBehaviour
{
    bool bonusMode;

    static inline ChaserSpawner* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    static ChaserSpawner* get_Instance() { return Instance; }
    void Start() { Instance = this; }
};

void RegisterChaserSpawner(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
