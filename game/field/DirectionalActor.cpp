#include "game/field/DirectionalActor.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/math/Mathf.h"
#include "script_api/transforms/TransformHandle.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kFullTurn = 360.0f;
} // namespace

api::Vector3 DirectionalActor::GetPosition()
{
    return get_transform()->get_localPosition();
}

void DirectionalActor::Shoot(float, float) {}

void DirectionalActor::PlaceAimDots(api::Vector3) {}

void DirectionalActor::FaceToward(api::Vector3 direction)
{
    const float degrees = api::Mathf::Atan2(direction.y, -direction.x) / kRadiansPerDegree;
    heading = degrees < 0.0f ? degrees + kFullTurn : degrees;
}

api::Vector2 DirectionalActor::Rotate2D(float x, float y, float degrees)
{
    const float angle = degrees * kRadiansPerDegree;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return {x * cosine - y * sine, y * cosine + x * sine};
}

void RegisterDirectionalActor(script_runtime::ImageBuilder& image)
{
    image.Class<DirectionalActor, api::MonoBehaviour>("", "DirectionalActor")
        .Field<&DirectionalActor::target>("target")
        .Field<&DirectionalActor::heading>("heading")
        .Field<&DirectionalActor::mode>("mode")
        .Field<&DirectionalActor::remainingTargets>("remainingTargets")
        .Field<&DirectionalActor::collectGoal>("collectGoal")
        .Field<&DirectionalActor::collectCount>("collectCount")
        .Field<&DirectionalActor::invertDrag>("invertDrag")
        .Field<&DirectionalActor::rawAim>("rawAim")
        .Field<&DirectionalActor::armoured>("armoured")
        .Field<&DirectionalActor::aimShown>("aimShown")
        .Field<&DirectionalActor::carriedCount>("carriedCount")
        .Field<&DirectionalActor::captured>("captured")
        .Field<&DirectionalActor::frozen>("frozen")
        .Field<&DirectionalActor::aimMarker>("aimMarker")
        .VirtualMethod<&DirectionalActor::GetPosition>("GetPosition")
        .VirtualMethod<&DirectionalActor::Shoot>("Shoot")
        .VirtualMethod<&DirectionalActor::PlaceAimDots>("PlaceAimDots")
        .VirtualMethod<&DirectionalActor::FaceToward>("FaceToward")
        .VirtualMethod<&DirectionalActor::SetFrozen>("SetFrozen")
        .Method<&DirectionalActor::CanCarry>("CanCarry")
        .Method<&DirectionalActor::Rotate2D>("Rotate2D");
}
} // namespace Morrowcart
