#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace Morrowcart
{
// Where a side charger is in its run.
enum class SideChargerState : int32_t
{
    Idle = 0,
    Approach = 1,
    FirstPause = 2,
    Charge = 3,
    SecondPause = 4,
    Retreat = 5,
};

// A creature that waits out of view beside the field: launched, it creeps in, pauses, charges to where it
// was placed, pauses and walks back out. Meeting the pointer-steered actor costs condition points and sends
// it back at once. Written for a charger coming from the left; one placed right of the centre mirrors every
// direction and comparison.
struct SideCharger : OxlenEngine::MonoBehaviour
{
    int32_t damage;
    OxlenEngine::AudioClip* launchClip;
    OxlenEngine::AudioClip* chargeClip;
    OxlenEngine::AudioClip* hitClip;
    float speed;
    float pause1;
    float approach;
    float pause2;
    bool fromLeft;
    // Where it was placed (the charge's end), where it waits out of view and where the approach ends.
    float homeX;
    float offX;
    float nearX;
    SideChargerState state;
    float stamp;

    // The side and the three places from where it stands, the screen's extent and the sprite's width, 10
    // units of margin; then it waits out of view.
    void Start();
    // From out of view into the approach, the collider on again.
    void Launch();
    void Update();
    // The pointer-steered actor takes the damage; the charger's collider goes off and it retreats.
    void OnTriggerEnter(OxlenEngine::Collider* other);

private:
    // The local x moved toward the centre of the field (away from it when the amount is negative).
    void Advance(float amount);
    // True once the local x has passed the place, seen from the charger's side.
    bool IsPast(float place);
    // True once the local x is back beyond the place, seen from the field.
    bool IsOutside(float place);
    void Enter(SideChargerState next, float frameRate);
};

void RegisterSideCharger(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
