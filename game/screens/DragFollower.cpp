/*
 * Turns the mouse position into a world point on each drag callback and moves the object in two
 * steps: a world-space move over x and z, then a clamp in local space.
 */
#include "game/screens/DragFollower.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "script_api/input/Input.h"
#include "script_api/math/Mathf.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitCameras.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void DragFollower::OnMouseDrag()
{
    api::Camera* camera = SpriteUI::CameraOf(SceneController::get_MainObject());
    if (camera == nullptr)
        return;
    const api::Vector3 world = camera->ScreenToWorldPoint(api::Input::get_mousePosition());
    const float x = world.x * scale;
    const float y = world.y * scale;
    api::Transform* transform = get_transform();
    // The pointer's world y drives the object's z. With scale 2, a point (3, 4) and an offset of
    // (1, 0, -1), the target is x = 7, z = 7.
    transform->set_position({x + pointerOffset.x, transform->get_position().y, y + pointerOffset.z});
    // Read after the world move, since a local position taken earlier would undo it.
    const api::Vector3 local = transform->get_localPosition();
    transform->set_localPosition({api::Mathf::ClampFloat(local.x, minLocal.x, maxLocal.x), local.y,
                                  api::Mathf::ClampFloat(local.z, minLocal.z, maxLocal.z)});
}

void RegisterDragFollower(script_runtime::ImageBuilder& image)
{
    image.Class<DragFollower, api::MonoBehaviour>("", "DragFollower")
        .Field<&DragFollower::pointerOffset>("pointerOffset")
        .Field<&DragFollower::minLocal>("minLocal")
        .Field<&DragFollower::maxLocal>("maxLocal")
        .Field<&DragFollower::scale>("scale")
        .Method<&DragFollower::OnMouseDrag>("OnMouseDrag");
}
} // namespace Morrowcart
