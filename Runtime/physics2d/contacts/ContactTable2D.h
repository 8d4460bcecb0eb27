#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"

#include <box2d/b2_collision.h>
#include <cstddef>
#include <cstdint>

class Collider2D;
class PhysicsBody2D;

// States of a touching collider pair.
enum Contact2DState : int32_t
{
    kContact2DRemoved = 0,
    kContact2DEntered = 1,
    kContact2DExited = 2,
    kContact2DStaying = 3,
    kContact2DRebuilt = 4,
};

// One touching pair of colliders, as the listener keeps it and the report copies it. A and B are the
// fixtures' sides of the Box2D contact that began it.
struct ContactRecord2D
{
    PhysicsBody2D* bodyA = nullptr;
    PhysicsBody2D* bodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int32_t pointCount = 0;
    int32_t touchCount = 0;
    b2WorldManifold worldManifold;
    // B's body's velocity minus A's at world point 0.
    float relativeVelocity[2] = {0.0f, 0.0f};
    int32_t state = kContact2DRemoved;
    uint8_t flipped = 0;
    uint8_t isTrigger = 0;
    uint8_t reported = 0;
    uint8_t enabled = 1;
};

// A collider pair, the one with the smaller instance ID first.
struct ColliderPairKey2D
{
    Collider2D* first = nullptr;
    Collider2D* second = nullptr;

    bool operator==(const ColliderPairKey2D&) const = default;
};

ColliderPairKey2D MakeColliderPairKey(Collider2D* a, Collider2D* b);
// The first four steps of Jenkins' 32-bit integer hash over the first ID, the second XOR-ed in at step two.
uint32_t HashColliderPair(uint32_t firstInstanceID, uint32_t secondInstanceID);

// The touching pairs: open addressing over a power of two of buckets (at least 32), doubled when an insert
// would fill more than half of them, halved by ShrinkIfSparse while live entries are under a fifth; probes
// step by 1, 2, 3, ... The empty key is (null, null), a removed entry's key (-1, -1).
class ContactTable2D
{
public:
    static constexpr size_t kMinimumBuckets = 32;

    struct Bucket
    {
        ColliderPairKey2D key;
        ContactRecord2D record;
    };

    ContactTable2D();

    ContactRecord2D* Find(const ColliderPairKey2D& key);
    // The entry of the key, made when missing (in a removed slot on the way when there is one).
    ContactRecord2D& FindOrInsert(const ColliderPairKey2D& key);
    void Erase(const ColliderPairKey2D& key);
    // Removes the entry of the bucket (a walk over the buckets goes on at the next one).
    void EraseBucket(size_t index);
    void ShrinkIfSparse();

    size_t GetBucketCount() const { return m_Buckets.size(); }
    size_t GetLiveCount() const { return m_Live; }
    Bucket& GetBucket(size_t index) { return m_Buckets[index]; }
    static bool IsLive(const ColliderPairKey2D& key);

private:
    dynamic_array<Bucket> m_Buckets;
    size_t m_Live = 0;
    size_t m_Deleted = 0;

    size_t FindSlot(const ColliderPairKey2D& key) const;
    void Rehash(size_t bucketCount);
};
