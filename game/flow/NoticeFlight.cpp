/*
 * Moves a notice by one frame per call and keeps no state itself: progress lives in the three
 * timers passed by reference, which the caller has to hand back unchanged on the next frame.
 */
#include "game/flow/NoticeFlight.h"

#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

bool StepNoticeFlight(api::Transform* transform, api::Vector3 start, api::Vector3 shown, float& flyIn,
                      float& hold, float& flyOut)
{
    const float delta = api::Time::get_deltaTime();
    const api::Vector3 step =
        api::Vector3::op_MultiplyVectorScalar(api::Vector3::op_Subtraction(start, shown), delta * 2.0f);
    if (flyIn > 0.0f)
    {
        // The step points from shown to start, so subtracting it approaches shown; 0.5 s of fly-in
        // covers the whole offset.
        transform->set_position(api::Vector3::op_Subtraction(transform->get_position(), step));
        flyIn -= delta;
    }
    else if (hold > 0.0f)
    {
        transform->set_position(shown);
        hold -= delta;
    }
    else if (flyOut > 0.0f)
    {
        transform->set_position(api::Vector3::op_Addition(transform->get_position(), step));
        flyOut -= delta;
    }
    else
        return true;
    return false;
}
} // namespace Morrowcart
