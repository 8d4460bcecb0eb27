#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/BulletTags.h"
#include "Platform/PhysX/internal/SceneSimulation.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <algorithm>

// Continuous detection of trigger pairs: a body with continuous detection that moves farther in one step
// than its shapes are wide would jump over a trigger (or a trigger over a shape) between two discrete
// tests. Its convex shapes are swept from where the body ended its last step to where it stands now, and
// every trigger pair met on the way whose filter asked for continuous detection touches in this step.
namespace physx::kit
{
namespace
{
// The kit shape a sweep met: the object's own shape, or the compound child the sweep names.
PxShape* SweptShape(const btCollisionWorld::LocalConvexResult& result)
{
    const btCollisionObject* object = result.m_hitCollisionObject;
    const btCollisionShape* shape = object->getCollisionShape();
    if (PxShape* single = ShapeOf(shape))
        return single;
    if (!shape->isCompound() || result.m_localShapeInfo == nullptr)
        return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const int child = result.m_localShapeInfo->m_triangleIndex;
    if (child < 0 || child >= compound->getNumChildShapes())
        return nullptr;
    return ShapeOf(compound->getChildShape(child));
}

// Every kit shape of other actors that the sweep meets, each once.
struct CrossedShapes : btCollisionWorld::ConvexResultCallback
{
    explicit CrossedShapes(const PxRigidActor& moving) : mover(moving) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (!ConvexResultCallback::needsCollision(proxy))
            return false;
        const int tag = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
        return tag == kShapeObjectTag || tag == kBodyTag;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override
    {
        PxShape* shape = SweptShape(result);
        if (shape != nullptr && shape->getActor() != &mover &&
            std::find(shapes.begin(), shapes.end(), shape) == shapes.end())
            shapes.push_back(shape);
        // Every hit along the way counts, not only the nearest.
        return m_closestHitFraction;
    }

    const PxRigidActor& mover;
    std::vector<PxShape*> shapes;
};

bool DetectsContinuously(const PxRigidDynamic& body)
{
    return body.getRigidBodyFlags().isSet(PxRigidBodyFlag::eENABLE_CCD) &&
           body.getScene()->getFlags().isSet(PxSceneFlag::eENABLE_CCD);
}
} // namespace

void SceneSimulation::sweepContinuousTriggers()
{
    bool boundsUpdated = false;
    for (PxRigidDynamic* body : m_Dynamics)
    {
        if (!DetectsContinuously(*body))
        {
            m_StepEnds.erase(body);
            continue;
        }
        const PxTransform end = body->getGlobalPose();
        const auto known = m_StepEnds.find(body);
        if (known == m_StepEnds.end())
        {
            m_StepEnds.emplace(body, end);
            continue;
        }
        const PxTransform start = known->second;
        known->second = end;
        if (start.p == end.p)
            continue;
        if (!boundsUpdated)
        {
            // The step left the boxes where the objects stood before it.
            m_World->updateAabbs();
            boundsUpdated = true;
        }
        for (PxShape* shape : body->shapes())
            sweepShape(*body, *shape, start, end);
    }
}

void SceneSimulation::sweepShape(PxRigidDynamic& body, PxShape& shape, const PxTransform& start,
                                 const PxTransform& end)
{
    const btCollisionShape* geometry = shape.bulletShape();
    if (geometry == nullptr || !geometry->isConvex())
        return;
    const btCollisionObject* own = shape.standaloneObject();
    const btBroadphaseProxy* proxy =
        own != nullptr ? own->getBroadphaseHandle() : body.bulletBody().getBroadphaseHandle();
    if (proxy == nullptr)
        return;
    CrossedShapes crossed(body);
    crossed.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
    crossed.m_collisionFilterMask = proxy->m_collisionFilterMask;
    m_World->convexSweepTest(static_cast<const btConvexShape*>(geometry),
                             ToBullet(start * shape.getLocalPose()), ToBullet(end * shape.getLocalPose()),
                             crossed);
    for (PxShape* other : crossed.shapes)
    {
        ShapePair& pair = m_Pairs.pairFor(shape, *other);
        // A pair that touched at the last step's end needs no sweep: its discrete test says whether it still
        // does.
        if (!pair.trigger || !pair.collides || pair.touching ||
            !pair.pairFlags.isSet(PxPairFlag::eDETECT_CCD_CONTACT))
            continue;
        pair.seen = true;
        pair.touchingNow = true;
    }
}
} // namespace physx::kit
