#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct AudioClip;
struct AudioSource;
struct Collider;
struct Rigidbody;
} // namespace OxlenEngine

namespace Morrowcart
{
// The trigger under the vehicle's wheels: in contact with anything but the run's creatures, crash handlers,
// pickups and segment marks. Cleared before each physics step, so that the step's trigger stays say whether
// the wheels touch ground now.
struct GroundSensor : OxlenEngine::MonoBehaviour
{
    bool contact;

    void Clear() { contact = false; }
    void OnTriggerContact(OxlenEngine::Collider* other);
};

// The trigger on the vehicle's roof: two seconds of near standstill with the roof on something right the
// vehicle (upright, 80 units higher), play the righting clip and injure a member. The contact is cleared
// after every frame, so each frame needs the physics step's trigger stay for the time to add up.
struct RoofSensor : OxlenEngine::MonoBehaviour
{
    bool contact;
    float stillTime;
    OxlenEngine::Rigidbody* body;
    OxlenEngine::AudioSource* source;
    OxlenEngine::AudioClip* rightingClip;

    void OnTriggerContact(OxlenEngine::Collider* other);
    void Update();
};

// The arcade run's vehicle on its rigid body: keys or one-shot requests drive it left and right on the ground
// and spin it in the air, its speed is capped (falling excepted), hard changes of velocity play an impact,
// and the engine sound and wheel animation follow the speed.
struct SteeringBody : OxlenEngine::MonoBehaviour
{
    OxlenEngine::Transform* follower;
    float forceFactor;
    float torqueFactor;
    float maxSpeed;
    OxlenEngine::Vector3 lastVelocity;
    OxlenEngine::AudioClip* engineClip;
    OxlenEngine::AudioClip* impactClip;
    OxlenEngine::AudioSource* engineSource;
    OxlenEngine::AudioSource* impactSource;
    GroundSensor* groundSensor;
    bool grounded;
    float speedRatio;
    bool leftRequested;
    bool rightRequested;
    OxlenEngine::Rigidbody* body;

    static inline SteeringBody* Instance;

    static void InitializeStatics() { Instance = nullptr; }
    static SteeringBody* get_Instance() { return Instance; }

    // The instance; the engine loop playing at volume 0.2; both factors doubled; the rigid body.
    void Start();
    // Grounded from the sensor, then the follower, steering, the speed limit, the impact, the speed ratio and
    // the engine sound with the wheel animation.
    void Update();
    // Debug builds: the 0 key jumps near the track's end, or back to its start when already there.
    void DebugJump();
    void PressLeft() { leftRequested = true; }
    void PressRight() { rightRequested = true; }
    void RefreshGrounded();

private:
    void Steer();
    void LimitVelocity();
    void PlayEngine();
};

void RegisterSteeringBody(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
