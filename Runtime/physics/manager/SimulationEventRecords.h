#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector3.h"

#include <cstdint>
#include <map>
#include <utility>

namespace physx
{
class PxShape;
}
class Collider;
class Component;

// A trigger pair's touch found (4) or lost (16), queued while the kit fetches the step's results.
struct TriggerEvent
{
    int32_t status = 0;
    Collider* trigger = nullptr;
    Collider* other = nullptr;
};

// A touching trigger pair, keyed by its two shapes (trigger first).
struct TriggerPair
{
    Collider* trigger = nullptr;
    Collider* other = nullptr;
};
using TriggerPairKey = std::pair<const physx::PxShape*, const physx::PxShape*>;
// Ordered by the trigger shape, then the other; a node-based map, so that a walk stays valid while pairs are
// inserted.
using TriggerPairSet = std::map<TriggerPairKey, TriggerPair>;

// One contact point of a collision: where, and the normal from the second collider to the first.
struct ContactPointNode
{
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    Vector3f point;
    Vector3f normal;
};

// What a solid pair's collision messages carry: the pair's events (4 found, 8 persists, 16 lost), the side
// being told (flipped 0 for side 0, 1 for side 1), each side's body (null for a static actor) and collider,
// the summed impulse, the relative velocity (body 0 less body 1) and at most 16 contact points.
struct CollisionReport
{
    static constexpr uint32_t kMaximumContacts = 16;

    explicit CollisionReport(MemoryLabel label) : contacts(label) {}

    int32_t events = 0;
    uint8_t flipped = 0;
    Component* body0 = nullptr;
    Component* body1 = nullptr;
    Collider* collider0 = nullptr;
    Collider* collider1 = nullptr;
    Vector3f impulse{0.0f, 0.0f, 0.0f};
    Vector3f reserved{0.0f, 0.0f, 0.0f};
    Vector3f relativeVelocity{0.0f, 0.0f, 0.0f};
    dynamic_array<ContactPointNode> contacts;
};
