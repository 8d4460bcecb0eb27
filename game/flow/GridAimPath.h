#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Shows where an actor aims: a line of markers on the 3-unit grid from the anchor to the target, laid again
// whenever the target has moved. The actor moves the target by an aiming direction.
struct GridAimPath : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* markerPrefab;
    OxlenEngine::GameObject* anchor;
    OxlenEngine::GameObject* target;
    // The target's distance from the anchor when placed by a direction.
    float reach;
    ScriptingList<OxlenEngine::GameObject*>* markers;
    OxlenEngine::Vector3 lastTargetPos;

    // A reach of 9.
    void Construct();
    // Snaps both ends onto the grid and lays the path.
    void Start();
    // Lays the path again when the target is no longer where it was last laid for.
    void Update();
    void Hide();
    // Puts the target on the grid at the reach from the anchor, on the side opposite the direction; the
    // target's new position.
    OxlenEngine::Vector3 PlaceTarget(float x, float y);
    // Destroys the markers and lays the path from the anchor to the target one unit in front of the anchor.
    void Rebuild();
    // Lays one marker per grid point of the line between the two objects, at the first object's depth less
    // the offset, as children of the path.
    void BuildPath(OxlenEngine::GameObject* prefab, OxlenEngine::GameObject* from,
                   OxlenEngine::GameObject* to, float zOffset);
};

void RegisterGridAimPath(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
