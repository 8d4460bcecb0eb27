#pragma once
#include "script_api/math/Vector3.h"

#include <cstdint>
#include <string_view>

namespace Morrowcart
{
// What the word-list spawner needs of the game flow: the scene controller's scene clock, the screen's world
// width (the first component of its screen extent), the world point under a screen point through its scene
// camera, its end latch and its simple level load, and the input hub's action test (the hub created when
// missing). The game flow derives from it and sets the instance; without one the clock and the width read
// 0, a screen point is its own world point, no action goes down and leaving loads nothing.
class SpawnerFlowView
{
public:
    virtual ~SpawnerFlowView() = default;

    static SpawnerFlowView* GetInstance() { return s_Instance; }
    static void SetInstance(SpawnerFlowView* view) { s_Instance = view; }

    virtual float SceneClock() = 0;
    virtual float ScreenWorldWidth() = 0;
    virtual OxlenEngine::Vector3 ScreenToWorldPoint(OxlenEngine::Vector3 screenPoint) = 0;
    virtual void ClearEndLatch() = 0;
    virtual void LoadLevelSimple(std::string_view level) = 0;
    // Fetches the input hub, creating it when missing.
    virtual void FetchInputHub() = 0;
    virtual bool GetActionDown(int32_t player, int32_t action) = 0;

private:
    static inline SpawnerFlowView* s_Instance = nullptr;
};
} // namespace Morrowcart
