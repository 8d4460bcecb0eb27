/*
 * Keeps a trail of marker objects between two objects in step with the target. Start snaps both
 * ends and creates the marker list, which Rebuild and BuildPath require. PlaceTarget moves only
 * the target; the next Update finds the position changed and calls Rebuild, which empties the list
 * and has BuildPath fill it again.
 */
#include "game/flow/GridAimPath.h"

#include "Platform/script_runtime/Registration.h"
#include "game/screens/RoutePath.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kDefaultReach = 9.0f;
constexpr float kMarkerDepthBeforeAnchor = 1.0f;

// Snaps z along with x and y, whereas PlaceTarget takes over the anchor's z as it is.
void SnapOntoGrid(api::GameObject* object)
{
    api::Transform* transform = Required(object)->get_transform();
    const api::Vector3 position = transform->get_position();
    transform->set_position({RoutePath::SnapToGrid(position.x), RoutePath::SnapToGrid(position.y),
                             RoutePath::SnapToGrid(position.z)});
}
} // namespace

void GridAimPath::Construct()
{
    reach = kDefaultReach;
}

void GridAimPath::Start()
{
    SnapOntoGrid(anchor);
    SnapOntoGrid(target);
    markers = script_runtime::New<ScriptingList<api::GameObject*>>();
    Rebuild();
}

void GridAimPath::Update()
{
    const api::Vector3 position = Required(target)->get_transform()->get_position();
    // The target alone is compared, so moving just the anchor does not lay the path again.
    if (!api::Vector3::op_Inequality(position, lastTargetPos))
        return;
    lastTargetPos = position;
    Rebuild();
}

void GridAimPath::Hide()
{
    get_gameObject()->SetActive(false);
}

api::Vector3 GridAimPath::PlaceTarget(float x, float y)
{
    const api::Vector2 direction = api::Vector2{x, y}.get_normalized();
    const api::Vector3 from = Required(anchor)->get_transform()->get_position();
    api::Transform* transform = Required(target)->get_transform();
    // With a reach of 9 and the anchor at (0, 0), the input (0, 2) becomes the direction (0, 1)
    // and the target goes to (0, -9). A diagonal input gives about -6.36 on both axes before the
    // snap, so the final distance can differ from the reach.
    transform->set_position({RoutePath::SnapToGrid(from.x - direction.x * reach),
                             RoutePath::SnapToGrid(from.y - direction.y * reach), from.z});
    return transform->get_position();
}

void GridAimPath::Rebuild()
{
    ScriptingList<api::GameObject*>& laid = *Required(markers);
    while (laid.GetCount() > 0)
    {
        // The object is destroyed while the list still holds it; removing the entry then moves the
        // next marker to index 0.
        api::Object::DestroyNow(laid[0]);
        laid.RemoveAt(0);
    }
    BuildPath(markerPrefab, anchor, target, kMarkerDepthBeforeAnchor);
}

void GridAimPath::BuildPath(api::GameObject* prefab, api::GameObject* from, api::GameObject* to,
                            float zOffset)
{
    const api::Vector3 start = Required(from)->get_transform()->get_position();
    const api::Vector3 end = Required(to)->get_transform()->get_position();
    // The end's z plays no part: a start at z 6 with an offset of 1 puts the whole line at z 5.
    const float z = start.z - zOffset;
    auto* points = script_runtime::New<ScriptingList<api::Vector2>>();
    RoutePath::AddGridLine(*points, {RoutePath::SnapToGrid(start.x), RoutePath::SnapToGrid(start.y)},
                           {RoutePath::SnapToGrid(end.x), RoutePath::SnapToGrid(end.y)});
    for (int32_t i = 0; i < points->GetCount(); ++i)
    {
        const api::Vector2 point = (*points)[i];
        auto* marker = api::CastTo<api::GameObject>(
            api::Object::InstantiatePlaced(prefab, {point.x, point.y, z}, api::Quaternion::get_identity()));
        // As children of this object, the markers vanish with it when Hide deactivates it.
        Required(marker)->get_transform()->set_parent(get_transform());
        // Rebuild destroys what this list holds, so a marker left out of it would stay behind.
        // BuildPath called by itself adds to the markers already laid.
        Required(markers)->Add(marker);
    }
}

void RegisterGridAimPath(script_runtime::ImageBuilder& image)
{
    image.Class<GridAimPath, api::MonoBehaviour>("", "GridAimPath")
        .Field<&GridAimPath::markerPrefab>("markerPrefab")
        .Field<&GridAimPath::anchor>("anchor")
        .Field<&GridAimPath::target>("target")
        .Field<&GridAimPath::reach>("reach")
        .Field<&GridAimPath::markers>("markers")
        .Field<&GridAimPath::lastTargetPos>("lastTargetPos")
        .Constructor<&GridAimPath::Construct>()
        .Method<&GridAimPath::Start>("Start")
        .Method<&GridAimPath::Update>("Update")
        .Method<&GridAimPath::Hide>("Hide")
        .Method<&GridAimPath::PlaceTarget>("PlaceTarget")
        .Method<&GridAimPath::Rebuild>("Rebuild")
        .Method<&GridAimPath::BuildPath>("BuildPath")
        .Method<&RoutePath::SnapToGrid>("SnapToGrid");
}
} // namespace Morrowcart
