#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Shakes its object: every frame the local position is the rest position plus a random point of the unit
// sphere scaled by the strength, which shrinks by the decay once per frame (not per second); once it is spent
// the object is put back exactly where it rested.
struct ShakeEffect : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Vector3 restPosition;
    float strength;
    float decay;
    bool shaking;

    // A shake under way is put back to its rest first, so the new shake centres on the rest position.
    void Shake(float newStrength, float newDecay);
    void Update();
};

void RegisterShakeEffect(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
