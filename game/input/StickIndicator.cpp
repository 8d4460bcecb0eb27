/*
 * Places the knob of an on-screen stick from an input direction, and registers the type with the
 * script runtime under the names its fields and Show go by.
 */
#include "game/input/StickIndicator.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/Vector2.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void StickIndicator::Show(float x, float y)
{
    // Normalising drops the input's strength, so only its direction counts: with the base at (100,
    // 50), radius 30 and input (0, 2), the knob lands at (100, 20).
    const api::Vector2 direction = api::Vector2{x, y}.get_normalized();
    const api::Vector3 base = Required(stickBase)->get_transform()->get_position();
    Required(knob)->get_transform()->set_position({api::Mathf::Round(base.x - direction.x * radius),
                                                   api::Mathf::Round(base.y - direction.y * radius),
                                                   api::Mathf::Round(base.z)});
}

void RegisterStickIndicator(script_runtime::ImageBuilder& image)
{
    image.Class<StickIndicator, api::MonoBehaviour>("", "StickIndicator")
        .Field<&StickIndicator::stickBase>("stickBase")
        .Field<&StickIndicator::knob>("knob")
        .Field<&StickIndicator::radius>("radius")
        .Method<&StickIndicator::Show>("Show");
}
} // namespace Morrowcart
