/*
 * Eases the mover from a start outside the view to its resting place, with Start setting both ends
 * and Update closing the gap until arrived is set.
 */
#include "game/field/SlideInMover.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldController.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kMoverStartBeyond = 750.0f;
constexpr float kMoverStopShort = 138.0f;
constexpr float kMoverArrivalDistance = 5.0f;
} // namespace

void SlideInMover::Start()
{
    const float halfWidth = FieldController::HalfFieldWidth();
    Required(mover)->get_transform()->set_localPosition(
        api::Vector3{halfWidth + kMoverStartBeyond, 0.0f, 0.0f});
    target = api::Vector3{halfWidth - kMoverStopShort, 0.0f, 0.0f};
}

void SlideInMover::Update()
{
    if (arrived)
        return;
    api::Transform* moved = Required(mover)->get_transform();
    // Lerp starts from the current position, so the steps shrink: with a half width of 500 and a
    // lerpFactor of 0.1, x goes from 1250 toward 362 and stands at 1161.2 after one frame. A
    // factor below 1 only nears the target, so the distance test ends the slide and the mover
    // rests where it is then.
    const api::Vector3 position = api::Vector3::Lerp(moved->get_localPosition(), target, lerpFactor);
    moved->set_localPosition(position);
    if (api::Vector3::Distance(position, target) < kMoverArrivalDistance)
        arrived = true;
}

void RegisterSlideInMover(script_runtime::ImageBuilder& image)
{
    image.Class<SlideInMover, api::MonoBehaviour>("", "SlideInMover")
        .Field<&SlideInMover::mover>("mover")
        .Field<&SlideInMover::target>("target")
        .Field<&SlideInMover::lerpFactor>("lerpFactor")
        .Field<&SlideInMover::arrived>("arrived")
        .Field<&SlideInMover::startPoint>("startPoint")
        .Method<&SlideInMover::Start>("Start")
        .Method<&SlideInMover::Update>("Update");
}
} // namespace Morrowcart
