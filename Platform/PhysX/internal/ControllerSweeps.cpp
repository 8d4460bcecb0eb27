/*
 * Finds what a controller's capsule runs into during a move. A gather asks the broadphase for the
 * shapes near the move, applies the filters and stores each survivor with its pose and box. Sweeps
 * then cast the capsule against that stored list and keep the closest accepted contact, so a
 * gather must come first and the poses are those of its time. A contact points into the list and
 * is valid only until the next gather.
 */
#include "Platform/PhysX/internal/ControllerSweeps.h"
#include "Platform/PhysX/PxControllerManager.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/BulletTags.h"
#include "Platform/PhysX/internal/SceneSimulation.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <LinearMath/btAabbUtil2.h>

namespace physx::kit
{
namespace
{
constexpr btScalar kNearContact = 0.01f;

struct BoxShapeCollector : btBroadphaseAabbCallback
{
    // An object is either one shape alone or a body, whose shapes are taken one by one if they are
    // part of the body. Objects with neither tag add nothing.
    bool process(const btBroadphaseProxy* proxy) override
    {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object.getUserIndex() == kShapeObjectTag)
            shapes.push_back(static_cast<PxShape*>(object.getUserPointer()));
        else if (object.getUserIndex() == kBodyTag)
            for (PxShape* shape : static_cast<PxRigidDynamic*>(object.getUserPointer())->shapes())
                if (shape->isBodyPart())
                    shapes.push_back(shape);
        return true;
    }

    std::vector<PxShape*> shapes;
};

// Keeps the closest contact that the capsule moves into.
struct ApproachingContactCallback : btCollisionWorld::ConvexResultCallback
{
    explicit ApproachingContactCallback(const btVector3& sweepDirection) : direction(sweepDirection) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override
    {
        // Returning the old fraction leaves the search open for contacts behind this one. Moving
        // along (1, 0, 0), a wall's normal (-1, 0, 0) gives -1 and is kept; a floor's (0, 1, 0)
        // gives 0 and is dropped, so a capsule resting on the floor can slide along it.
        if (result.m_hitNormalLocal.dot(direction) >= 0.0f)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        normal = result.m_hitNormalLocal;
        point = result.m_hitPointLocal;
        return m_closestHitFraction;
    }

    btVector3 direction;
    btVector3 normal;
    btVector3 point;
};

bool IsSweepTarget(const PxShape& shape, const PxControllerFilters& filters)
{
    if (!shape.getFlags().isSet(PxShapeFlag::eSCENE_QUERY_SHAPE) ||
        shape.getFlags().isSet(PxShapeFlag::eTRIGGER_SHAPE))
        return false;
    // Kinematic actors share the dynamic type and so follow the dynamic flag.
    const bool dynamic = shape.getActor()->getType() == PxActorType::eRIGID_DYNAMIC;
    return filters.mFilterFlags.isSet(dynamic ? PxQueryFlag::eDYNAMIC : PxQueryFlag::eSTATIC);
}

} // namespace

void ControllerSurroundings::gather(PxController& mover, const PxBounds3& box,
                                    const PxControllerFilters& filters, const PxFilterData& filterData)
{
    m_Candidates.clear();
    PxScene& scene = mover.getManager().getScene();
    BoxShapeCollector collector;
    scene.simulation().world().getBroadphase()->aabbTest(ToBullet(box.minimum), ToBullet(box.maximum),
                                                         collector);
    for (PxShape* shape : collector.shapes)
    {
        // The mover's own shapes go first, or its capsule would start each sweep inside them; the
        // flag tests also spare user callbacks needless calls.
        if (shape->getActor() == mover.getActor() || !IsSweepTarget(*shape, filters))
            continue;
        if (filters.mFilterCallback != nullptr && filters.mFilterFlags.isSet(PxQueryFlag::ePREFILTER))
        {
            // The callback may write these flags, but they are not read again. Only the answer of
            // no hit drops the shape; touch and block are treated alike.
            PxHitFlags hitFlags = PxHitFlag::eDEFAULT;
            if (filters.mFilterCallback->preFilter(filterData, shape, shape->getActor(), hitFlags) ==
                PxQueryHitType::eNONE)
                continue;
        }
        SweepCandidate candidate;
        candidate.shape = shape;
        candidate.controller = mover.getManager().controllerOfActor(shape->getActor());
        if (candidate.controller != nullptr)
        {
            if (filters.mCCTFilterCallback != nullptr &&
                !filters.mCCTFilterCallback->filter(mover, *candidate.controller))
                continue;
            // The capsule lives on the heap, so its address holds when the candidate is moved into
            // the list. It stands along its own Y axis, hence the upright rotation in the pose.
            candidate.controllerCapsule = std::make_unique<btCapsuleShape>(candidate.controller->getRadius(),
                                                                           candidate.controller->getHeight());
            candidate.pose = btTransform(ControllerUprightRotation(candidate.controller->getUpDirection()),
                                         ToBullet(toVec3(candidate.controller->getPosition())));
            candidate.controllerCapsule->getAabb(candidate.pose, candidate.boxMinimum, candidate.boxMaximum);
        }
        else
        {
            candidate.pose = ToBullet(shape->worldPose());
            shape->bulletShape()->getAabb(candidate.pose, candidate.boxMinimum, candidate.boxMaximum);
        }
        m_Candidates.push_back(std::move(candidate));
    }
}

SweepContact ControllerSurroundings::sweep(const btCapsuleShape& capsule, const btQuaternion& rotation,
                                           const PxVec3& from, const PxVec3& direction, PxReal length,
                                           const PxControllerFilters& filters,
                                           const PxFilterData& filterData) const
{
    SweepContact closest;
    const btTransform start(rotation, ToBullet(from));
    const btTransform end(rotation, ToBullet(from + direction * length));
    btVector3 sweptMinimum;
    btVector3 sweptMaximum;
    btVector3 endMinimum;
    btVector3 endMaximum;
    capsule.getAabb(start, sweptMinimum, sweptMaximum);
    capsule.getAabb(end, endMinimum, endMaximum);
    // The capsule keeps its rotation, so the union of its start and end boxes covers the whole
    // path. A box from -0.5 to 0.5 moved by 2 along X gives -0.5 to 2.5, and -0.51 to 2.51 once
    // widened.
    sweptMinimum.setMin(endMinimum);
    sweptMaximum.setMax(endMaximum);
    // Bullet's casts stop a millimetre short of a contact: boxes that near count as met.
    sweptMinimum -= btVector3(kNearContact, kNearContact, kNearContact);
    sweptMaximum += btVector3(kNearContact, kNearContact, kNearContact);
    // Bullet's query wants an object to report, but shape and pose are passed separately and the
    // callback ignores the object, so one blank serves all candidates.
    btCollisionObject target;
    btScalar closestFraction = 1.0f;
    for (const SweepCandidate& candidate : m_Candidates)
    {
        if (!TestAabbAgainstAabb2(sweptMinimum, sweptMaximum, candidate.boxMinimum, candidate.boxMaximum))
            continue;
        ApproachingContactCallback callback(ToBullet(direction));
        // Starting at the best fraction so far lets Bullet discard farther contacts early.
        callback.m_closestHitFraction = closestFraction;
        const btCollisionShape* targetShape = candidate.controller != nullptr
                                                  ? candidate.controllerCapsule.get()
                                                  : candidate.shape->bulletShape();
        btCollisionWorld::objectQuerySingle(&capsule, start, end, &target, targetShape, candidate.pose,
                                            callback, 0.0f);
        // Also skips candidates without a hit; on a tie the earlier candidate stays.
        if (!(callback.m_closestHitFraction < closestFraction))
            continue;
        // Asked only for a contact that would become the closest. A refusal leaves the best
        // fraction as it was, so a candidate farther away can still be met. The hit carries just
        // shape and actor, no distance or normal.
        if (filters.mFilterCallback != nullptr && filters.mFilterFlags.isSet(PxQueryFlag::ePOSTFILTER))
        {
            PxQueryHit hit;
            hit.shape = candidate.shape;
            hit.actor = candidate.shape->getActor();
            if (filters.mFilterCallback->postFilter(filterData, hit) == PxQueryHitType::eNONE)
                continue;
        }
        closestFraction = callback.m_closestHitFraction;
        closest.found = true;
        // The fraction is a share of the whole sweep: 0.25 of a length of 2 is a distance of 0.5.
        closest.distance = closestFraction * length;
        closest.normal = FromBullet(callback.normal).getNormalized();
        closest.point = FromBullet(callback.point);
        closest.candidate = &candidate;
    }
    return closest;
}

btQuaternion ControllerUprightRotation(const PxVec3& up)
{
    const btVector3 from(0.0f, 1.0f, 0.0f);
    const btVector3 to = ToBullet(up);
    const btScalar cosine = from.dot(to);
    // Opposite vectors have no unique shortest arc, so an up direction within about 0.8 degrees of
    // straight down gets a half turn about X, which takes Y to exactly -Y.
    if (cosine < -0.9999f)
        return btQuaternion(btVector3(1.0f, 0.0f, 0.0f), SIMD_PI);
    return shortestArcQuat(from, to);
}
} // namespace physx::kit
