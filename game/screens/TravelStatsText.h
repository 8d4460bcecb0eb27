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
}

namespace Morrowcart
{
// The run's summary while the party travels: the two supply counts (in the empty-stock colour when they are
// 0), the period of the day, the distance to the next stop, the distance travelled and, in the run mode, the
// score.
struct TravelStatsText : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* summaryText;
    SpriteUI::SpriteText* titleText;

    // Refresh once the party has its leader: the behaviour's start.
    void RefreshWhenReady();
    // Nothing without a run controller.
    void Refresh();
    // Night for hours up to 2 and after 21, twilight 3 to 6 and 18 to 21, morning 7 to 9 and 15 to 17, midday
    // 10 to 14.
    static ScriptingString* GetDayPeriodText();
    // A tenth of each member's distance (a dead member's recorded one, the others' the distance travelled),
    // with the toggles' shares and the bonus, less 5 a penalty; at least 0.
    static int32_t ComputeScore();
    // The recorded distance of a dead member, otherwise the distance travelled.
    static int32_t GetMemberDistance(int32_t index);
    void ClearReferences();
};

void RegisterTravelStatsText(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
