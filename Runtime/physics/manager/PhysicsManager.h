#pragma once
#include "Platform/PhysX/PxFiltering.h"
#include "Platform/PhysX/PxQueryReport.h"
#include "Platform/PhysX/PxSimulationEventCallback.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/math/Ray.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/physics/manager/PendingPhysicsReport.h"
#include "Runtime/physics/manager/SimulationEventRecords.h"
#include "Runtime/physics/materials/PhysicMaterial.h"
#include "Runtime/player/loop/RaycastInterface.h"

#include <cstdint>

class Collider;
class Rigidbody;
struct RigidbodyInterpolationRecord;

// The global manager of 3D physics (managers-table slot 9): the physics settings and the scene's step.
//
// Stored form (version 2): the base, "m_Gravity", "m_DefaultMaterial", "m_BounceThreshold" (meta 2048),
// "m_SleepThreshold", "m_DefaultContactOffset", "m_SolverIterationCount", "m_QueriesHitTriggers"
// ("m_RaycastsHitTriggers" in version 1), "m_EnableAdaptiveForce", alignment, "m_LayerCollisionMatrix"
// (meta 1). The sleep threshold, the solver count (kept in 1..100) and the contact offset (through its
// setter) are taken from stored data only while physics is loaded.
//
// The manager is the scene's event callback: the trigger and contact reports of a step are buffered while
// the kit fetches its results and sent as messages after the poses are written back.
class PhysicsManager : public GlobalGameManager, public physx::PxSimulationEventCallback
{
    OXLEN_CLASS(PhysicsManager, GlobalGameManager)

public:
    static constexpr int32_t kLayerCount = 32;
    // Bodies are written back by hierarchy depth; the last bucket holds every deeper one.
    static constexpr int32_t kDepthBucketCount = 64;

    PhysicsManager(MemoryLabel label, ObjectCreationMode mode);

    // Gravity, bounce threshold, the matrix grown to 32 rows (rows kept), solver count 6; while loaded.
    void Reset() override;
    // Gravity and bounce threshold to the scene, then the default material when the manager is slot 9's.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Unlinks the interpolation records and the bodies' ordering nodes.
    void CleanupBeforeDestroy() override;

    OXLEN_DECLARE_TRANSFER

    const Vector3f& GetGravity() const { return m_Gravity; }
    float GetBounceThreshold() const { return m_BounceThreshold; }
    float GetSleepThreshold() const { return m_SleepThreshold; }
    float GetDefaultContactOffset() const { return m_DefaultContactOffset; }
    int32_t GetSolverIterationCount() const { return m_SolverIterationCount; }
    bool GetQueriesHitTriggers() const { return m_QueriesHitTriggers; }
    bool GetEnableAdaptiveForce() const { return m_EnableAdaptiveForce; }
    double GetSimulatedTime() const { return m_SimulatedTime; }
    const dynamic_array<uint32_t>& GetLayerCollisionMatrix() const { return m_LayerCollisionMatrix; }
    dynamic_array<uint32_t>& GetLayerCollisionMatrix() { return m_LayerCollisionMatrix; }
    void SetDefaultMaterial(int32_t instanceID) { m_DefaultMaterial.SetInstanceID(instanceID); }
    PhysicMaterial* GetCachedDefaultMaterial() const { return m_CachedDefaultMaterial; }
    void SetEnableAdaptiveForce(bool enable) { m_EnableAdaptiveForce = enable; }
    void SetQueriesHitTriggers(bool hitTriggers) { m_QueriesHitTriggers = hitTriggers; }

    // Only while loaded; a value of 0 or less is reported and the old one kept.
    void SetDefaultContactOffset(float offset);
    // Whether bit b of row a is clear; layers outside 0..31 are reported and collide.
    bool IsLayerCollisionIgnored(int32_t a, int32_t b) const;
    // Whether the collider the first record names (words 1 and 3) lists the second's among the colliders
    // it ignores; false when either names none.
    bool IsColliderPairIgnored(const physx::PxFilterData& first, const physx::PxFilterData& second) const;
    // The material the default material reference resolves to, on kit material 0; without one, material 0
    // gets dynamic and static friction 0.6 and restitution 0.
    void ApplyDefaultMaterial();
    // Links a body's ordering node at the end of the bucket of its hierarchy depth; a depth of 63 or more
    // is reported and goes to the last bucket.
    void SetBodyDepth(int32_t depth, IntrusiveListNode<Rigidbody>& node);
    IntrusiveList<Rigidbody>& GetDepthBucket(int32_t depth) { return m_DepthBuckets[depth]; }
    void LinkInterpolationRecord(RigidbodyInterpolationRecord& record);
    // Keeps the report for the next fixed step (moving it from where it was).
    void AddPendingReport(PendingPhysicsReport& report) { m_PendingReports.PushBack(report.node); }
    // Reports every pending report as an error naming its context: its text, a space, and the context's
    // scene hierarchy path, followed for a mesh collider with a mesh by its mesh's asset path (always empty)
    // and name; then unlinks them. The fixed step starts with it.
    void ReportPendingReports();
    // The fixed step: the interpolated bodies' poses saved, the scene stepped by the fixed delta time (the
    // main thread runs queued jobs until it is done), its results fetched, the simulated time advanced, and
    // the awake bodies' poses written to their transforms, parents first, with the colliders' transform
    // messages off ("OnDidVelocityChange" to game objects that want it).
    void SimulateFixedStep();
    // Before the first fixed step of a frame: the interpolated awake bodies' transforms take the simulated
    // pose again, without notification.
    void RestoreBodyPoses();
    // Once per frame after the fixed steps: the interpolated awake bodies' transforms between the saved
    // and the simulated pose, or ahead of it by their velocity.
    void InterpolateBodies();
    // Switches "OnTransformChanged" for every collider class on or off (the state bodies read): off while
    // bodies' transforms are written from the kit, so that colliders do not push those poses back into it.
    void SetTransformMessagesEnabled(bool enabled);
    bool GetTransformMessagesEnabled() const { return m_TransformMessagesEnabled; }
    // The scene clean-up: the trigger pairs are emptied; an empty scene is made anew (with the
    // adaptive-force setting).
    void RecreateSceneIfEmpty();

    // The kit's reports of a step. Contacts become collision reports of at most 16 points; trigger touches
    // are queued; pairs whose shapes were deleted are forgotten. The kit has no joints, so no constraint
    // ever breaks; wake and sleep reports are not used.
    void onConstraintBreak(physx::PxConstraintInfo* constraints, physx::PxU32 count) override;
    void onWake(physx::PxActor** actors, physx::PxU32 count) override;
    void onSleep(physx::PxActor** actors, physx::PxU32 count) override;
    void onContact(const physx::PxContactPairHeader& header, const physx::PxContactPair* pairs,
                   physx::PxU32 count) override;
    void onTrigger(physx::PxTriggerPair* pairs, physx::PxU32 count) override;
    // With immediate destruction refused: trigger enter and exit, trigger stay, then the collisions.
    void DispatchSimulationEvents();
    // A collider or body whose game object now handles "OnTriggerStay": its touching pairs join the stay
    // set. Forgetting takes its pairs out of the other set.
    void PromotePairsOfCollider(const Collider* collider);
    void PromotePairsOfRigidbody(const Rigidbody* body);
    void ForgetPairsOfCollider(const Collider* collider);
    void ForgetPairsOfRigidbody(const Rigidbody* body);
    const TriggerPairSet& GetStayPairs() const { return m_StayPairs; }
    const TriggerPairSet& GetOtherPairs() const { return m_OtherPairs; }

    // Scene queries. The ray's direction is of unit length (callers normalise it); a distance of +infinity
    // is the largest float. Layer mask bit n accepts shapes on layer n; trigger interaction 0 takes the
    // queries-hit-triggers setting, 1 ignores triggers, 2 hits them; hits at distance 0 (a ray starting
    // inside a shape) are never reported.
    //
    // The closest hit; without one, false and the record unwritten.
    bool Raycast(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int32_t triggerInteraction,
                 float maxDistance);
    // Every hit, in the kit's report order, into the manager's own list: valid until the next call.
    const dynamic_array<RaycastHit>& RaycastAll(const Ray& ray, uint32_t layerMask,
                                                int32_t triggerInteraction, float maxDistance);
    // The kit's touch buffer size of the all-hits query.
    static constexpr int32_t kTouchBufferSize = 128;

private:
    Vector3f m_Gravity{0.0f, -9.81f, 0.0f};
    PPtr<PhysicMaterial> m_DefaultMaterial;
    // What the default material reference resolved to at the last ApplyDefaultMaterial.
    PhysicMaterial* m_CachedDefaultMaterial = nullptr;
    float m_BounceThreshold = 2.0f;
    float m_SleepThreshold = 0.005f;
    float m_DefaultContactOffset = 0.01f;
    int32_t m_SolverIterationCount = 6;
    bool m_QueriesHitTriggers = true;
    bool m_EnableAdaptiveForce = false;
    dynamic_array<uint32_t> m_LayerCollisionMatrix;
    double m_SimulatedTime = 0.0;
    // Every non-abstract class derived from the collider class, collected at construction.
    dynamic_array<int32_t> m_ColliderClassIDs;
    bool m_TransformMessagesEnabled = true;
    bool m_RigidbodyClassPresent = false;
    IntrusiveList<Rigidbody> m_DepthBuckets[kDepthBucketCount];
    IntrusiveList<RigidbodyInterpolationRecord> m_InterpolationList;
    IntrusiveList<PendingPhysicsReport> m_PendingReports;
    dynamic_array<TriggerEvent> m_TriggerEvents;
    dynamic_array<CollisionReport*> m_CollisionReports;
    // Touching trigger pairs whose game objects want stay messages, and the rest.
    TriggerPairSet m_StayPairs;
    TriggerPairSet m_OtherPairs;
    // The reused buffers of the all-hits query.
    dynamic_array<physx::PxRaycastHit> m_TouchBuffer;
    dynamic_array<RaycastHit> m_RaycastHits;

    // An awake body's constraints enforced and its pose written into its transform, unless the transform
    // drives it; the velocity message when its game object wants it.
    void WriteBackBody(Rigidbody& body);
    void ProcessTriggerEvents();
    void SendTriggerStay();
    void SendCollisionEvents();
    void ReleaseCollisionReports();
};

// The pair decision of the scene's filter shader from the two shapes' filter data (layer and notify bits in
// word 0, actor kind with continuous-detection and disabled bits in word 2) and attribute words.
physx::PxFilterFlags SimulationFilterShader(physx::PxFilterObjectAttributes attributes0,
                                            physx::PxFilterData filterData0,
                                            physx::PxFilterObjectAttributes attributes1,
                                            physx::PxFilterData filterData1, physx::PxPairFlags& pairFlags,
                                            const void* constantBlock, physx::PxU32 constantBlockSize);

// Slot 9's manager; FindPhysicsManager answers null before it exists.
PhysicsManager& GetPhysicsManager();
PhysicsManager* FindPhysicsManager();

// The class with its start-up (the kit's objects, the scene, the hooks) and clean-up.
void RegisterPhysicsManagerClass();
