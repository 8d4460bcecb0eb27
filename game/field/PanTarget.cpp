/*
 * Writes a stored point into the object's local x and y on each update and reports the place it
 * has.
 */
#include "game/field/PanTarget.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

api::Vector2 PanTarget::GetPosition()
{
    // Read from the transform, not from the point, so after the point changes this gives the old
    // place until the next Update.
    const api::Vector3 position = get_transform()->get_localPosition();
    return {position.x, position.y};
}

void PanTarget::Update()
{
    api::Transform* transform = get_transform();
    const api::Vector3 position = transform->get_localPosition();
    transform->set_localPosition({point.x, point.y, position.z});
}

void RegisterPanTarget(script_runtime::ImageBuilder& image)
{
    image.Class<PanTarget, api::MonoBehaviour>("", "PanTarget")
        .Field<&PanTarget::point>("point")
        .VirtualMethod<&PanTarget::GetPosition>("GetPosition")
        .Method<&PanTarget::Update>("Update");
}
} // namespace Morrowcart
