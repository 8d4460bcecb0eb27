#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The end-of-run buttons' operations: time runs again, the remembered level name is emptied, and the arcade
// scene loads afresh (Restart) or the hub (Leave).
struct RunExitButtons : OxlenEngine::MonoBehaviour
{
    void Restart();
    void Leave();
};

// Loads the restart scene a few frames after its own scene starts: from the fourth frame on, on the first
// frame in which the app object reports itself ready. The load is asked for once; later frames wait for the
// scene to change.
struct DelayedSceneLoad : OxlenEngine::MonoBehaviour
{
    int32_t frames;
    bool requested;

    void Update();
};

void RegisterRunExits(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
