#include "game/state/RouteEntry.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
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
        .Constructor<&RouteEntry::Construct>();
}
} // namespace Morrowcart
