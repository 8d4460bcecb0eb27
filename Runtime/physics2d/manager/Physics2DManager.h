#pragma once
#include "Runtime/Mono/ScriptBehaviourModules.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/physics2d/bodies/PhysicsBody2D.h"
#include "Runtime/player/loop/Physics2DInterface.h"

#include <cstdint>
#include <set>
#include <utility>

class Collider2D;

// An object that wants a call in every 2D fixed step, before the world steps, while its flag is set.
class Physics2DFixedUpdater
{
public:
    Physics2DFixedUpdater() : m_FixedUpdateNode(this) {}
    virtual ~Physics2DFixedUpdater() = default;

    virtual void FixedUpdate(float fixedDeltaTime) = 0;

    bool GetFixedUpdateWanted() const { return m_FixedUpdateWanted != 0; }
    void SetFixedUpdateWanted(bool wanted) { m_FixedUpdateWanted = wanted ? 1 : 0; }
    IntrusiveListNode<Physics2DFixedUpdater>& GetFixedUpdateNode() { return m_FixedUpdateNode; }

private:
    IntrusiveListNode<Physics2DFixedUpdater> m_FixedUpdateNode;
    uint8_t m_FixedUpdateWanted = 1;
};

// The 2D physics module object behind IPhysics2D: the lists of 2D bodies, the fixed step with its
// write-back, the per-frame interpolation, and the transform-message switch of the 2D collider classes. It
// also makes the script Collision2D objects of the 2D collision messages (ScriptCollision2DObjects).
class Physics2DManager final : public IPhysics2D, public ScriptCollision2DObjects
{
public:
    // Bodies are written back bucket by bucket, shallow hierarchy depths first; the last bucket holds
    // every deeper one.
    static constexpr int32_t kBodyBucketCount = 64;

    Physics2DManager();
    ~Physics2DManager() override;

    // The 3D ray's nearest 2D collider along it (Physics2DGetRayIntersectionAll), and a hit's game object.
    bool Raycast(const Ray& ray, uint32_t layerMask, RaycastHit2D& hit, float distance) override;
    GameObject* GetHitObject(const RaycastHit2D& hit) override;
    // The Collision2D object of a message's ContactRecord2D (ConvertContactToScript); null without one.
    ScriptingObject* MakeCollision2D(void* collisionData) override;

    // One fixed step: the fixed-update list, the interpolation snapshots, the world's step with the
    // settings' iterations, the bodies' poses written back bucket by bucket with the colliders' transform
    // messages off, then the contact report with immediate destruction refused.
    void SimulateFixedStep();
    // Once per frame: the interpolating bodies between their previous and current pose, the extrapolating
    // ones ahead by their velocity.
    void InterpolateBodies();
    // Switches "OnTransformChanged" for every 2D collider class and keeps the state colliders read.
    void SetTransformMessagesEnabled(bool enabled);
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled != 0; }

    // Files the body's node at the end of the bucket of its depth (the last bucket for deeper ones).
    void AddBody(PhysicsBody2D& body, int32_t depth);
    IntrusiveList<PhysicsBody2D>& GetBodyBucket(int32_t index) { return m_BodyBuckets[index]; }
    IntrusiveList<Body2DInterpolationRecord>& GetInterpolationList() { return m_InterpolationList; }
    void SetInterpolationListDirty() { m_InterpolationListDirty = 1; }
    void AddFixedUpdater(Physics2DFixedUpdater& updater);

    // Collider pairs (either order) whose contacts the filter refuses.
    void IgnoreColliderPair(const Collider2D* a, const Collider2D* b, bool ignore);
    bool IsColliderPairIgnored(const Collider2D* a, const Collider2D* b) const;
    const dynamic_array<int32_t>& GetColliderClassIDs() const { return m_ColliderClassIDs; }

private:
    std::set<std::pair<const Collider2D*, const Collider2D*>> m_IgnoredPairs;
    IntrusiveList<PhysicsBody2D> m_BodyBuckets[kBodyBucketCount];
    IntrusiveList<Body2DInterpolationRecord> m_InterpolationList;
    IntrusiveList<Physics2DFixedUpdater> m_FixedUpdaters;
    dynamic_array<int32_t> m_ColliderClassIDs;
    uint8_t m_TransformMessagesEnabled = 1;
    uint8_t m_InterpolationListDirty = 1;

    void WriteBackBody(PhysicsBody2D& body);
};

// The published module object, or null before the module's creation and after its destruction.
Physics2DManager* GetPhysics2DModule();

// The module's row of the engine's module list: creation makes the manager and publishes it, destruction
// ends it and publishes null.
void RegisterPhysics2DModule();
// The reverse: the module's functions leave the lists.
void UnregisterPhysics2DModule();
void CreatePhysics2DModule();
void DestroyPhysics2DModule();
