#pragma once
#include "game/field/FieldBody.h"
#include "script_api/math/Vector2.h"

namespace OxlenEngine
{
struct Collider;
}

namespace Morrowcart
{
struct ChaseRunner;

// A friendly body that the field walks to a point or has follow an object, and that, standing at its
// target, throws shots at the field's chase runners every throw interval while the practice is at its
// throwing step. The field can also have it throw at an object.
struct ThrowerBody : FieldBody
{
    float throwInterval;
    static constexpr float kDefaultThrowInterval = 1.0f;
    // The clock of the last throw at a runner, also stamped on arrival.
    float lastThrow;
    // The runner thrown at last.
    ChaseRunner* currentRunner;
    OxlenEngine::GameObject* shotPrefab;
    OxlenEngine::Component* anchorObject;
    // While set, the target moves with it and the thrower never counts as arrived.
    OxlenEngine::Component* followedObject;
    // The unit direction of the last throw.
    OxlenEngine::Vector2 throwDirection;
    bool arrived;
    // Never stops to throw.
    bool keepWalking;
    // Neither moves nor faces.
    bool standStill;

    // The body's construction and the interval's default.
    void Construct();

    // The body's start step (its move begins), then a half turn about its vertical axis.
    void Start();
    void SetTarget(OxlenEngine::Vector3 point);
    // Walks to beside the object.
    void FollowAt(OxlenEngine::Component* object);
    // Walks after the object, a field's length beyond it.
    void FollowObject(OxlenEngine::Component* object);
    // A throw at the object; no runner chosen, no stamp.
    void ThrowAt(OxlenEngine::GameObject* object);
    // A throw at the next live runner other than the last one (the last live one when only it lives), and
    // the stamp. With no live runner nothing is thrown and the interval starts again.
    void ThrowAtRunner();
    // Arrival, the throws while standing, the followed object, then a step.
    void Update();
    // The obstacle layer is steered round.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // Walking, the field body's facing; standing, the sixteen sectors.
    void FaceByAngle(float angle) override;

private:
    // A shot from just in front of the thrower toward the point 30 below the object's.
    void ThrowAtPoint(OxlenEngine::Vector3 point);
};

void RegisterThrowerBody(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
