/*
 * Builds the missing-goals text and reads the goal count for the menu panels.
 */
#include "game/screens/MenuPanelParts.h"

#include "game/flow/ProgressTracker.h"
#include "game/screens/MenuTexts.h"

namespace Morrowcart
{
std::string MissingProgressText(int32_t required, int32_t progress)
{
    // Required 10 at progress 7 gives "Complete 3 more goals to open this."; the difference is not
    // clamped, so progress must be below required.
    return std::string(MenuTexts::kMissingPrefix) + std::to_string(required - progress) +
           std::string(MenuTexts::kMissingSuffix);
}

int32_t GoalsDone()
{
    return Required(ProgressTracker::get_Instance())->CountDone();
}
} // namespace Morrowcart
