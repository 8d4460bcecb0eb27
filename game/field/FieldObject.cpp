/*
 * Gives field objects their position, depth, size and nearness test. Placement uses local
 * coordinates, while IsNear compares world coordinates. MakePosition takes its depth from
 * DepthFor, and IsNear passes the scaled radius on to IsWithin, which the free-spot search also
 * calls directly.
 */
#include "game/field/FieldObject.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldController.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Mathf.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"

#include <cmath>

namespace Morrowcart
{
OxlenEngine::Vector3 FieldObject::GetPosition()
{
    return get_transform()->get_localPosition();
}

void FieldObject::SetPosition(OxlenEngine::Vector3 position)
{
    get_transform()->set_localPosition(position);
}

OxlenEngine::Vector3 FieldObject::MakePosition(float x, float y)
{
    // Only computes a position; the object moves when the result is given to SetPosition.
    return OxlenEngine::Vector3{x, y, DepthFor(y)};
}

void FieldObject::Remove(OxlenEngine::GameObject* target)
{
    // Unlisting has to come before the destruction, because the free-spot search reads the
    // transform of each listed object. For any other target the list is not touched.
    if (target == get_gameObject())
        FieldController::ReleaseObject(this);
    OxlenEngine::Object::DestroyNow(target);
}

float FieldObject::GetRadius()
{
    // Only the horizontal scale counts: scale 2 with sizeFactor 30 gives 60, whatever the vertical
    // scale is.
    return get_transform()->get_localScale().x * sizeFactor;
}

bool FieldObject::IsNear(OxlenEngine::Vector3 point, float margin)
{
    return IsWithin(get_transform()->get_position(), GetRadius() + margin, point);
}

bool FieldObject::IsWithin(OxlenEngine::Vector3 position, float reach, OxlenEngine::Vector3 point)
{
    // With reach 30 around (100, 50), the point (130, 20) is inside although it lies about 42
    // away, and (131, 50) is outside.
    return std::fabs(position.x - point.x) <= reach && std::fabs(position.y - point.y) <= reach;
}

float FieldObject::DepthFor(float y)
{
    auto* collider = Required(GetComponent<OxlenEngine::Collider>());
    // With a bounds centre at 40, y 60 and a half height of 200 the depth is 100 / 400 = 0.25. The
    // centre is read at the time of the call, so the result depends on where the collider stands
    // as well as on y.
    return (collider->get_bounds().get_center().y + y) / (2.0f * FieldController::HalfFieldHeight());
}

OxlenEngine::Vector3 FieldObject::ClampToField(OxlenEngine::Vector3 position)
{
    const float halfHeight = FieldController::HalfFieldHeight();
    // The field runs from 0 along x but is centred on 0 along y: with a half height of 200, (-5,
    // 250, 3) becomes (0, 200, 3).
    return OxlenEngine::Vector3{
        OxlenEngine::Mathf::ClampFloat(position.x, 0.0f, FieldController::FieldLength()),
        OxlenEngine::Mathf::ClampFloat(position.y, -halfHeight, halfHeight), position.z};
}

void RegisterFieldObject(script_runtime::ImageBuilder& image)
{
    image.Class<FieldObject, OxlenEngine::MonoBehaviour>("", "FieldObject")
        .Field<&FieldObject::sizeFactor>("sizeFactor")
        .Field<&FieldObject::flagged>("flagged")
        .VirtualMethod<&FieldObject::GetPosition>("GetPosition")
        .VirtualMethod<&FieldObject::SetPosition>("SetPosition")
        .VirtualMethod<&FieldObject::MakePosition>("MakePosition")
        .VirtualMethod<&FieldObject::Remove>("Remove")
        .Method<&FieldObject::GetRadius>("GetRadius")
        .Method<&FieldObject::IsNear>("IsNear")
        .Method<&FieldObject::DepthFor>("DepthFor")
        .Method<&FieldObject::ClampToField>("ClampToField");
}
} // namespace Morrowcart
