#pragma once
#include "game/screens/ScrollingTileRow.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A scrolling tile row that shows the run's timed condition: whenever the condition changes, every tile plays
// the condition's animation.
struct ConditionTileRow : ScrollingTileRow
{
    // The condition applied last; 0 at first, so a row starting under no condition changes nothing.
    int32_t lastCondition;

    // Builds the tiles, as every row does when it starts.
    void Start();
    // The scroll, then the condition's animation on every tile when the condition changed.
    void Update();
    // Conditions 1 to 5 play animations 5, 1, 2, 3, 4; any other condition animation 0.
    static int32_t AnimationForCondition(int32_t condition);
};

void RegisterConditionTileRow(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
