/*
 * Sets how hard a river crossing is and supplies the words for it. Roll takes speed from chance
 * and density from the stored hour, and Start adds a warning once. The name functions turn the
 * levels into text for the panels, and the two perk checks look at the party's picks without
 * touching the conditions.
 */
#include "game/field/CrossingConditions.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/CrossingTexts.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The array's own size sets the limit, so a longer table needs no change here. With four names,
// level 4 gives "4" and -1 gives "-1".
template <size_t Count>
ScriptingString* CrossingLevelName(const std::string_view (&names)[Count], int32_t level)
{
    if (level >= 0 && level < static_cast<int32_t>(Count))
        return NewString(names[level]);
    return NewString(std::to_string(level));
}

// The bands lie symmetric around noon: 10 to 14 give 0, 7 to 9 and 15 to 17 give 1, 3 to 6 and 18 to 21 give
// 2, the rest 3.
CrossingDensity DensityAtHour(int32_t hour)
{
    // Both ends of a band belong to it: 14 is still Sparse and 15 is Scattered. An hour outside 0
    // to 23 falls through to Packed.
    if (hour >= 10 && hour <= 14)
        return CrossingDensity::Sparse;
    if ((hour >= 7 && hour <= 9) || (hour >= 15 && hour <= 17))
        return CrossingDensity::Scattered;
    if ((hour >= 3 && hour <= 6) || (hour >= 18 && hour <= 21))
        return CrossingDensity::Crowded;
    return CrossingDensity::Packed;
}

// An empty slot or a pick without a name counts as not having the perk.
bool PickCarriesName(const CategoryEntry* pick, std::string_view name)
{
    return pick != nullptr && pick->name != nullptr && Utf8(pick->name) == name;
}
} // namespace

bool HasFordPerk()
{
    return PickCarriesName(GameStateStore::get_Pick3(), CrossingTexts::kPerkName0);
}

bool HasRaftPerk()
{
    return PickCarriesName(GameStateStore::get_Pick1(), CrossingTexts::kPerkName1);
}

ScriptingString* CrossingDensityName(CrossingDensity density)
{
    return CrossingLevelName(CrossingTexts::kDensityNames, static_cast<int32_t>(density));
}

ScriptingString* CrossingSpeedName(CrossingSpeed speed)
{
    return CrossingLevelName(CrossingTexts::kSpeedNames, static_cast<int32_t>(speed));
}

void CrossingConditions::Start()
{
    Roll();
    // The upper bound is exclusive, so the draw is 0 or 1. Roll leaves the warning alone, so
    // waiting does not change it.
    warning = api::Random::RandomRangeInt(0, 2) == 1;
}

void CrossingConditions::Roll()
{
    // The exclusive bound kCrossingLevels gives 0 to 3, each a member of the enumeration.
    speed = static_cast<CrossingSpeed>(api::Random::RandomRangeInt(0, kCrossingLevels));
    density = DensityAtHour(GameStateStore::get_StoreIntC());
}

void RegisterCrossingConditions(script_runtime::ImageBuilder& image)
{
    image.Enum<CrossingDensity>("", "CrossingDensity");
    image.Enum<CrossingSpeed>("", "CrossingSpeed");
    image.Class<CrossingConditions, api::MonoBehaviour>("", "CrossingConditions")
        .Field<&CrossingConditions::density>("density")
        .Field<&CrossingConditions::speed>("speed")
        .Field<&CrossingConditions::method>("method")
        .Field<&CrossingConditions::warning>("warning")
        .Method<&CrossingConditions::Start>("Start")
        .Method<&CrossingConditions::Roll>("Roll");
}
} // namespace Morrowcart
