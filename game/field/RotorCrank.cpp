/*
 * Adds up the upward travel of a control as an angle about y, measuring each frame's rise from the
 * height kept from the frame before.
 */
#include "game/field/RotorCrank.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"

#include <algorithm>
#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kCrankWholeTurn = 360.0f;
} // namespace

void RotorCrank::Update()
{
    if (!Required(control)->get_enabled())
    {
        // The next frame with the box on then only records a height, so travel made while it was
        // off turns nothing.
        gripped = false;
        return;
    }
    const float height = control->get_transform()->get_position().y;
    if (gripped)
    {
        // At 40 degrees per unit, a rise of 0.5 from angle 350 gives 370, kept as 10; a fall
        // counts as 0.
        angle = std::fmod(angle + std::max(height - lastHeight, 0.0f) * degreesPerUnit, kCrankWholeTurn);
        get_transform()->set_localEulerAngles(api::Vector3{0.0f, angle, 0.0f});
    }
    // Follows a fall too, so the next stroke is measured from its lowest point.
    lastHeight = height;
    gripped = true;
}

void RegisterRotorCrank(script_runtime::ImageBuilder& image)
{
    image.Class<RotorCrank, api::MonoBehaviour>("", "RotorCrank")
        .Field<&RotorCrank::control>("control")
        .Field<&RotorCrank::degreesPerUnit>("degreesPerUnit")
        .Field<&RotorCrank::angle>("angle")
        .Field<&RotorCrank::lastHeight>("lastHeight")
        .Field<&RotorCrank::gripped>("gripped")
        .Method<&RotorCrank::Update>("Update");
}
} // namespace Morrowcart
