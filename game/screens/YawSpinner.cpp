/*
 * Spins an object each frame while its flag is set. Awake finds the fade on the same object and
 * Update scales the speed by it, so the spin speeds up and slows down with the fade.
 */
#include "game/screens/YawSpinner.h"

#include "Platform/script_runtime/Registration.h"
#include "game/screens/TimedFade.h"
#include "game/state/ScriptValues.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void YawSpinner::Construct()
{
    speed = 400.0f;
}

void YawSpinner::Awake()
{
    fade = GetComponent<TimedFade>();
}

void YawSpinner::Update()
{
    if (!spinning)
        return;
    // Frame time makes the turn independent of the frame rate: 400 at level 0.5 over 0.02 seconds
    // is 4 degrees.
    const float degrees = speed * Required(fade)->level * api::Time::get_deltaTime();
    api::Transform* transform = get_transform();
    // The new turn is the right-hand factor, which applies it in the object's own axes.
    transform->set_localRotation(api::Quaternion::op_Multiply(transform->get_localRotation(),
                                                              api::Quaternion::Euler(0.0f, degrees, 0.0f)));
}

void RegisterYawSpinner(script_runtime::ImageBuilder& image)
{
    image.Class<YawSpinner, api::MonoBehaviour>("", "YawSpinner")
        .Field<&YawSpinner::speed>("speed")
        .Field<&YawSpinner::spinning>("spinning")
        .Field<&YawSpinner::fade>("fade")
        .Constructor<&YawSpinner::Construct>()
        .Method<&YawSpinner::Awake>("Awake")
        .Method<&YawSpinner::Update>("Update");
}
} // namespace Morrowcart
