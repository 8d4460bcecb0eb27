#pragma once
#include "game/field/FishingGameBase.h"

namespace Morrowcart
{
// The second player's fishing board, played with player 2's buttons under the name of the party's first able
// companion. The main board switches it on, spawns the fish it catches and shows its result; it plays states
// 0 (ready) to 5 (landing) and then waits in 6 (done) until the main board starts the next hour. It never
// records a state change's time, so its last state time stays at its default.
struct FishingPartnerBoard : FishingGameBase
{
    static constexpr int32_t kReady = 0;
    static constexpr int32_t kDone = 6;

    // Without an able companion the board logs so and switches itself off.
    void Start() override;
    bool IsPressed() override;
    bool IsReleased() override;
    void Update();
    void SetState(int32_t next) override;
};

void RegisterFishingPartnerBoard(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
