#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
struct UIProgressBar;
} // namespace SpriteUI

namespace Morrowcart
{
// The points a new run spends on its starting supplies, by the run's level, and the label of those left.
struct PointPool : OxlenEngine::MonoBehaviour
{
    int32_t max;
    int32_t used;
    SpriteUI::SpriteText* remainingText;

    // 18, 12, 8 or 4 points for the levels 1 to 4; another level leaves the pool as it is.
    void Start();
    void Update();
    void ClearReferences();
};

// One supply's row: each point (up to ten) buys the row's amount of its kind; plus and minus move points
// between the pool and the row, and their buttons follow the pool every frame.
struct SupplyAllocationRow : OxlenEngine::MonoBehaviour
{
    PointPool* pool;
    SpriteUI::UIProgressBar* bar;
    // Objects carrying the kit buttons.
    OxlenEngine::GameObject* plusButton;
    OxlenEngine::GameObject* minusButton;
    SpriteUI::SpriteText* valueText;
    int32_t kind;
    int32_t count;
    int32_t amount;

    // amount 1.
    void Construct();
    // The bar at its empty value; without a pool, the pool of the object of the pool's name.
    void Start();
    void Update();
    void Plus();
    void Minus();
    // The bar from the count, the label the supply bought.
    void Refresh();
    void ClearReferences();
};

// The finish button on its own object: usable once every point is spent; it writes the rows' supplies into
// the store and moves on.
struct SupplyAllocationPanel : OxlenEngine::MonoBehaviour
{
    PointPool* pool;

    void Start();
    void Update();
    // The supplies of every tagged row, then the endless run travels at distance 0 or a normal run returns to
    // the title at its next set-up point.
    static void Finish();
    void ClearReferences() { pool = nullptr; }
};

void RegisterSupplyAllocation(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
