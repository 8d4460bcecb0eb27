/*
 * Looks up how far a route entry lies from another by way of its legs, scaled by the run's start
 * option, and registers both types with the script runtime. GetLegDistance relies on FindLeg for
 * the lookup and on GameStateStore for the run's state. A missing leg is logged and gives 0 rather
 * than raising an error.
 */
#include "game/state/RouteEntry.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "game/flow/RunTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"

#include <string>

namespace Morrowcart
{
RouteLeg* RouteEntry::FindLeg(int32_t targetId)
{
    if (legs == nullptr)
        return nullptr;
    // Empty slots of the array are passed over, and of two legs with the same target the earlier
    // wins.
    for (uint64_t i = 0; i < legs->length; ++i)
        if (RouteLeg* leg = (*legs)[i]; leg != nullptr && leg->targetId == targetId)
            return leg;
    return nullptr;
}

int32_t RouteEntry::GetLegDistance(int32_t targetId)
{
    // Target 0 is answered before the lookup, so it needs no leg and logs nothing.
    if (targetId == 0)
        return -GameStateStore::StoreIntB;
    RouteLeg* leg = FindLeg(targetId);
    if (leg == nullptr)
    {
        LogErrorLine(std::string(RunTexts::kNoLegBefore) + std::to_string(targetId) +
                     std::string(RunTexts::kNoLegAfter));
        return 0;
    }
    // Option 1 leaves the length as it is. Option 2 gives a factor of 1.2, so a base length of 7
    // becomes 8.4 and the cast cuts it to 8.
    const float factor = static_cast<float>(GameStateStore::EffectiveStartOption() - 1) * 0.2f + 1.0f;
    return static_cast<int32_t>(static_cast<float>(leg->baseLength) * factor);
}

void RegisterRouteEntry(script_runtime::ImageBuilder& image)
{
    image.Class<RouteLeg, ScriptingObject>("", "RouteLeg")
        .Flags(kTypeAttributeSerializable)
        .Field<&RouteLeg::targetId>("targetId")
        .Field<&RouteLeg::baseLength>("baseLength")
        .Field<&RouteLeg::music>("music")
        .Constructor<&RouteLeg::Construct>();
    image.Class<RouteEntry, ScriptingObject>("", "RouteEntry")
        .Flags(kTypeAttributeSerializable)
        .Field<&RouteEntry::name>("name")
        .Field<&RouteEntry::id>("id")
        .Field<&RouteEntry::position>("position")
        .Field<&RouteEntry::legs>("legs")
        .Field<&RouteEntry::arrivalMusic>("arrivalMusic")
        .Field<&RouteEntry::showsCategory>("showsCategory")
        .Field<&RouteEntry::opensSceneOnLeave>("opensSceneOnLeave")
        .Field<&RouteEntry::endsRunOnLeave>("endsRunOnLeave")
        .Field<&RouteEntry::marked>("marked")
        .Field<&RouteEntry::terrainIndex>("terrainIndex")
        .Field<&RouteEntry::mapMarker>("mapMarker")
        .Field<&RouteEntry::marker>("marker")
        .Constructor<&RouteEntry::Construct>()
        .Method<&RouteEntry::GetLegDistance>("GetLegDistance");
}
} // namespace Morrowcart
