#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// A way on from a route entry: the entry it leads to, its length before the level factor and its music.
struct RouteLeg : ScriptingObject
{
    int32_t targetId;
    int32_t baseLength;
    OxlenEngine::AudioClip* music;

    void Construct() {}
};

// A stop of the run's route, set up in the run scene: its name, id, distance from the start of the route,
// its legs, music, flags, terrain code and markers. A new entry has every field zero or none.
struct RouteEntry : ScriptingObject
{
    ScriptingString* name;
    int32_t id;
    int32_t position;
    ScriptingArrayOf<RouteLeg*>* legs;
    OxlenEngine::AudioClip* arrivalMusic;
    bool showsCategory;
    bool opensSceneOnLeave;
    bool endsRunOnLeave;
    bool marked;
    int32_t terrainIndex;
    OxlenEngine::GameObject* mapMarker;
    OxlenEngine::GameObject* marker;

    void Construct() {}

    // The first leg towards the target; none when there is none.
    RouteLeg* FindLeg(int32_t targetId);
    // The length of the leg towards the target at the run's level: base x ((level - 1) x 0.2 + 1) in single
    // precision, truncated. Towards the start (0), minus the travelled distance; without such a leg 0, after
    // an error line.
    int32_t GetLegDistance(int32_t targetId);
};

void RegisterRouteEntry(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
