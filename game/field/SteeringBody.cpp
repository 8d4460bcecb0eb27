/*
 * Turns keys and one-shot requests into forces on the vehicle's rigid body and derives its sounds
 * and wheel animation from the resulting velocity. The ground sensor's flag decides whether
 * steering pushes or spins, while the roof sensor rights the vehicle by itself. Update works in a
 * fixed order: grounded first, then steering, then the speed limit, whose speedRatio the engine
 * sound reads. DebugJump is bound to the late update, outside this chain.
 */
#include "game/field/SteeringBody.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/ArcadeRunManager.h"
#include "game/field/ArcadeTriggers.h"
#include "game/field/ChaserSpawner.h"
#include "game/state/ScriptValues.h"
#include "script_api/audio/Audio.h"
#include "script_api/debug/Debug.h"
#include "script_api/input/Input.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/Quaternion.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <algorithm>
#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kSteerLeftKey = 97;
constexpr int32_t kSteerRightKey = 100;
constexpr int32_t kSteerLeftArrow = 276;
constexpr int32_t kSteerRightArrow = 275;
constexpr int32_t kDebugJumpKey = 48;

constexpr float kEngineStartVolume = 0.2f;
// On the ground a key tilts the vehicle slightly; in the air it spins it four times as hard the other way.
constexpr float kGroundTorque = 10.0f;
constexpr float kAirTorque = 40.0f;
// A change of velocity longer than this is an impact; its loudness is the change over kImpactScale, halved.
constexpr float kImpactThreshold = 40.0f;
constexpr float kImpactScale = 80.0f;
constexpr float kEngineSettle = 0.1f;
constexpr float kIdleVolume = 0.1f;
constexpr float kIdlePitch = 0.5f;
constexpr float kWheelFramesPerRatio = 10.0f;

// The debug jump's places near the track's end and at its start, and the segments around them.
constexpr float kJumpEndX = -19500.0f;
constexpr float kJumpStartX = -100.0f;
constexpr int32_t kLastSegment = 19;

// Below this squared speed the overturned vehicle counts as still; after kRightingSeconds still it is
// righted.
constexpr float kStillSquaredSpeed = 3.0f;
constexpr float kRightingSeconds = 2.0f;
constexpr float kRightingLift = 80.0f;

template <typename T> bool ColliderCarries(api::Collider* other)
{
    return api::Object::op_Implicit(Required(other)->GetComponent<T>());
}
} // namespace

void GroundSensor::OnTriggerContact(api::Collider* other)
{
    // An ignored collider returns without clearing the flag, so ground touched in the same step as
    // a pickup still counts.
    if (ColliderCarries<Chaser>(other) || ColliderCarries<CrashHandler>(other) ||
        ColliderCarries<PickupTrigger>(other) || ColliderCarries<SegmentTrigger>(other))
        return;
    contact = true;
}

void RoofSensor::OnTriggerContact(api::Collider* other)
{
    // Unlike the ground sensor, this one does not pass over chasers and crash handlers, so a roof
    // resting on one is in contact.
    if (ColliderCarries<PickupTrigger>(other) || ColliderCarries<SegmentTrigger>(other))
        return;
    contact = true;
}

void RoofSensor::Update()
{
    // The limit is on the squared speed, so 3 means a speed of about 1.7. A single frame that is
    // faster or without contact starts the count again from zero.
    if (contact && api::Vector3::SqrMagnitude(Required(body)->get_velocity()) < kStillSquaredSpeed)
    {
        stillTime += api::Time::get_deltaTime();
        if (stillTime >= kRightingSeconds)
        {
            api::Transform* pose = body->get_transform();
            pose->set_rotation(api::Quaternion::get_identity());
            const api::Vector3 at = pose->get_position();
            pose->set_position({at.x, at.y + kRightingLift, at.z});
            // Without this reset the next still frame in contact would already be past the limit,
            // and would lift the vehicle and injure a member again.
            stillTime = 0.0f;
            Required(source)->PlayOneShot(rightingClip);
            Required(ArcadeRunManager::get_Instance())->InjureRandomMember();
        }
    }
    else
        stillTime = 0.0f;
    contact = false;
}

void SteeringBody::Start()
{
    Instance = this;
    Required(engineSource)->set_clip(engineClip);
    engineSource->Play();
    engineSource->set_volume(kEngineStartVolume);
    // Both factors are doubled in place, so the steering uses twice the values set on the object,
    // and running Start again would double them once more.
    forceFactor *= 2.0f;
    torqueFactor *= 2.0f;
    body = GetComponent<api::Rigidbody>();
}

void SteeringBody::RefreshGrounded()
{
    grounded = Required(groundSensor)->contact;
}

void SteeringBody::Update()
{
    RefreshGrounded();
    api::Transform* followed = Required(follower);
    const api::Vector3 place = followed->get_position();
    // Only x is copied: the follower keeps its own y and z, so the vehicle's jumps and falls do
    // not move it.
    followed->set_position({get_transform()->get_position().x, place.y, place.z});
    Steer();
    LimitVelocity();
    PlayEngine();
}

void SteeringBody::Steer()
{
    api::Rigidbody& steered = *Required(body);
    // Left is tested first and ends the method, so when both sides are asked for only left acts,
    // and a right request stays set until a frame without left input. A key and a request together
    // still give one push, which uses up the request.
    if (api::Input::GetKey(kSteerLeftKey) || api::Input::GetKey(kSteerLeftArrow) || leftRequested)
    {
        leftRequested = false;
        if (grounded)
        {
            steered.AddRelativeForce(
                api::Vector3::op_MultiplyVectorScalar(api::Vector3::get_left(), forceFactor));
            steered.AddRelativeTorque({0.0f, 0.0f, torqueFactor * -kGroundTorque});
        }
        else
            steered.AddRelativeTorque({0.0f, 0.0f, torqueFactor * kAirTorque});
        return;
    }
    if (api::Input::GetKey(kSteerRightKey) || api::Input::GetKey(kSteerRightArrow) || rightRequested)
    {
        rightRequested = false;
        if (grounded)
        {
            steered.AddRelativeForce(
                api::Vector3::op_MultiplyVectorScalar(api::Vector3::get_right(), forceFactor));
            steered.AddRelativeTorque({0.0f, 0.0f, torqueFactor * kGroundTorque});
        }
        else
            steered.AddRelativeTorque({0.0f, 0.0f, torqueFactor * -kAirTorque});
    }
}

void SteeringBody::LimitVelocity()
{
    const api::Vector3 v = body->get_velocity();
    // x is capped both ways but y only upwards: with maxSpeed 50, (−70, −90) becomes (−50, −90).
    // Setting z to 0 every frame keeps the motion in the x-y plane. maxSpeed must be above 0,
    // since the clamp needs ordered bounds and speedRatio divides by it.
    const api::Vector3 limited{std::clamp(v.x, -maxSpeed, maxSpeed), std::min(maxSpeed, v.y), 0.0f};
    body->set_velocity(limited);
    // Both velocities are already capped, so pushing steadily against the limit gives no change.
    // Going from x 30 to x −20 in one frame is a change of 50 and plays at volume 50 / 80 * 0.5,
    // about 0.31.
    const float change = api::Vector3::Distance(lastVelocity, limited);
    if (change > kImpactThreshold)
    {
        api::AudioSource& impact = *Required(impactSource);
        impact.set_volume(change / kImpactScale * 0.5f);
        impact.set_pitch(api::Random::Range(0.9f, 1.1f));
        impact.PlayOneShot(impactClip);
    }
    lastVelocity = limited;
    speedRatio = limited.x / maxSpeed;
}

void SteeringBody::PlayEngine()
{
    api::AudioSource& engine = *Required(engineSource);
    SpriteUI::StateSpriteBase& wheels = *Required(GetComponent<SpriteUI::StateSpriteBase>());
    const float ratio = std::fabs(speedRatio);
    // At full speed on the ground the targets are volume 0.5, pitch 1.5 and a wheel frame rate of
    // 10. In the air the engine settles to idle and the wheels stop, whatever the speed.
    const float volume = grounded ? ratio * 0.4f + kIdleVolume : kIdleVolume;
    const float pitch = grounded ? ratio + kIdlePitch : kIdlePitch;
    // Each frame closes a tenth of the gap to the target, so the sound glides instead of jumping:
    // from volume 0.2 towards 0.5 the next value is 0.23.
    engine.set_volume(api::Mathf::Lerp(engine.get_volume(), volume, kEngineSettle));
    engine.set_pitch(api::Mathf::Lerp(engine.get_pitch(), pitch, kEngineSettle));
    wheels.SetFramerate(grounded ? ratio * kWheelFramesPerRatio : 0.0f);
}

void SteeringBody::DebugJump()
{
    if (!api::Debug::get_isDebugBuild() || !api::Input::GetKeyDown(kDebugJumpKey))
        return;
    api::Transform* pose = get_transform();
    const api::Vector3 at = pose->get_position();
    ArcadeRunManager& manager = *Required(ArcadeRunManager::get_Instance());
    // The track runs towards negative x. From −5000 the vehicle goes to −19500 and the segments
    // around 19 are shown; at −19500 or beyond it returns to −100 and the segments around 0.
    if (at.x > kJumpEndX)
    {
        pose->set_position({kJumpEndX, at.y, at.z});
        manager.ShowSegmentsAround(kLastSegment);
    }
    else
    {
        pose->set_position({kJumpStartX, at.y, at.z});
        manager.ShowSegmentsAround(0);
    }
}

void RegisterSteeringBody(script_runtime::ImageBuilder& image)
{
    // Clear is also bound to the fixed-step callback and the contact method to the trigger-stay
    // callback, so the flag is lowered and raised anew with each physics step.
    image.Class<GroundSensor, api::MonoBehaviour>("", "GroundSensor")
        .Field<&GroundSensor::contact>("contact")
        .Method<&GroundSensor::Clear>("Clear")
        .Method<&GroundSensor::Clear>("FixedUpdate")
        .Method<&GroundSensor::OnTriggerContact>("OnTriggerContact")
        .Method<&GroundSensor::OnTriggerContact>("OnTriggerStay");
    image.Class<RoofSensor, api::MonoBehaviour>("", "RoofSensor")
        .Field<&RoofSensor::contact>("contact")
        .Field<&RoofSensor::stillTime>("stillTime")
        .Field<&RoofSensor::body>("body")
        .Field<&RoofSensor::source>("source")
        .Field<&RoofSensor::rightingClip>("rightingClip")
        .Method<&RoofSensor::OnTriggerContact>("OnTriggerContact")
        .Method<&RoofSensor::OnTriggerContact>("OnTriggerStay")
        .Method<&RoofSensor::Update>("Update");
    image.Class<SteeringBody, api::MonoBehaviour>("", "SteeringBody")
        .Field<&SteeringBody::follower>("follower")
        .Field<&SteeringBody::forceFactor>("forceFactor")
        .Field<&SteeringBody::torqueFactor>("torqueFactor")
        .Field<&SteeringBody::maxSpeed>("maxSpeed")
        .Field<&SteeringBody::lastVelocity>("lastVelocity")
        .Field<&SteeringBody::engineClip>("engineClip")
        .Field<&SteeringBody::impactClip>("impactClip")
        .Field<&SteeringBody::engineSource>("engineSource")
        .Field<&SteeringBody::impactSource>("impactSource")
        .Field<&SteeringBody::groundSensor>("groundSensor")
        .Field<&SteeringBody::grounded>("grounded")
        .Field<&SteeringBody::speedRatio>("speedRatio")
        .Field<&SteeringBody::leftRequested>("leftRequested")
        .Field<&SteeringBody::rightRequested>("rightRequested")
        .Field<&SteeringBody::body>("body")
        .StaticField("Instance", &SteeringBody::Instance)
        .Method<&SteeringBody::Start>("Start")
        .Method<&SteeringBody::Update>("Update")
        .Method<&SteeringBody::DebugJump>("DebugJump")
        .Method<&SteeringBody::DebugJump>("LateUpdate")
        .Method<&SteeringBody::get_Instance>("get_Instance")
        .Method<&SteeringBody::PressLeft>("PressLeft")
        .Method<&SteeringBody::PressRight>("PressRight")
        .Method<&SteeringBody::RefreshGrounded>("RefreshGrounded");
    SteeringBody::InitializeStatics();
}
} // namespace Morrowcart
