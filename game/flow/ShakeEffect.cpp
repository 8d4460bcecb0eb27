/*
 * Shakes an object around its rest position: Shake records that position and the strength, and
 * each Update jumps to a random offset, weaker by decay each time, until the object is put back.
 */
#include "game/flow/ShakeEffect.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void ShakeEffect::Shake(float newStrength, float newDecay)
{
    api::Transform* transform = get_transform();
    // A running shake has moved the object; without this its offset would become part of the new
    // rest position.
    if (shaking)
        transform->set_localPosition(restPosition);
    shaking = true;
    restPosition = transform->get_localPosition();
    strength = newStrength;
    decay = newDecay;
}

void ShakeEffect::Update()
{
    if (strength > 0.0f)
    {
        api::Vector3 offset;
        api::Random::INTERNAL_get_insideUnitSphere(offset);
        get_transform()->set_localPosition(
            api::Vector3::op_Addition(restPosition, api::Vector3::op_MultiplyVectorScalar(offset, strength)));
        // Falls per Update, not per second: strength 0.5 with decay 0.25 gives two offsets, and
        // the third Update restores the rest position.
        strength -= decay;
        return;
    }
    if (!shaking)
        return;
    shaking = false;
    get_transform()->set_localPosition(restPosition);
}

void RegisterShakeEffect(script_runtime::ImageBuilder& image)
{
    image.Class<ShakeEffect, api::MonoBehaviour>("", "ShakeEffect")
        .Field<&ShakeEffect::restPosition>("restPosition")
        .Field<&ShakeEffect::strength>("strength")
        .Field<&ShakeEffect::decay>("decay")
        .Field<&ShakeEffect::shaking>("shaking")
        .Method<&ShakeEffect::Shake>("Shake")
        .Method<&ShakeEffect::Update>("Update");
}
} // namespace Morrowcart
