#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The vehicle of the steering mini-game; on-screen controls and the pause menu's listener request one-shot
// left and right pushes, which the vehicle's physics step takes.
struct SteeringBody : OxlenEngine::MonoBehaviour
{
    bool leftRequested;
    bool rightRequested;

    static inline SteeringBody* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    void Start() { Instance = this; }
    static SteeringBody* get_Instance() { return Instance; }
    void PressLeft() { leftRequested = true; }
    void PressRight() { rightRequested = true; }
};

// The steering mini-game's controller object: its game-over object, its menu object and the counter that
// forces the menu open once it passes 5.
struct SteeringGame : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* gameOverObject;
    OxlenEngine::GameObject* menuObject;
    int32_t counter;
};

void RegisterSteeringGame(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
