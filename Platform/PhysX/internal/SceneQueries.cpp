/*
 * Answers ray casts and overlaps from a Bullet world while giving the caller PhysX types. Both
 * queries refuse to run during a step, bring the world up to date, gather candidate shapes through
 * a broadphase callback and then judge them one by one. They differ in when touches reach the
 * caller: an overlap hands them over as it finds them, while a ray cast holds them back until the
 * nearest block is known, since that block decides which touches count. Filters and touch
 * callbacks run inside the query.
 */
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxRigidDynamic.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/internal/BulletConversions.h"
#include "Platform/PhysX/internal/BulletShapes.h"
#include "Platform/PhysX/internal/BulletTags.h"
#include "Platform/PhysX/internal/KitServices.h"
#include "Platform/PhysX/internal/SceneSimulation.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <cmath>
#include <memory>
#include <vector>

// The scene's ray cast and overlap: the broadphase names the objects whose boxes the query touches; each of
// their query shapes goes through the pre-filter, the exact test against its geometry and the post-filter.
namespace physx
{
namespace
{
// Broadphase boxes are tested on segments of at most this length.
constexpr PxReal kLongestQuerySegment = 1e12f;

// A body's object stands for all shapes built into it, so those that are body parts are listed
// from the actor. Its other shapes have collision objects of their own and arrive through the
// first branch; listing them here would test and report them twice. Objects with another tag add
// nothing.
void CollectShapes(const btCollisionObject& object, std::vector<PxShape*>& shapes)
{
    if (object.getUserIndex() == kit::kShapeObjectTag)
        shapes.push_back(static_cast<PxShape*>(object.getUserPointer()));
    else if (object.getUserIndex() == kit::kBodyTag)
        for (PxShape* shape : static_cast<PxRigidDynamic*>(object.getUserPointer())->shapes())
            if (shape->isBodyPart())
                shapes.push_back(shape);
}

struct RayCandidates : btBroadphaseRayCallback
{
    // Bullet's tree walk reads the inverse direction, the signs and the length from the base
    // class, so they must be set before rayTest gets this object.
    RayCandidates(const btVector3& from, const btVector3& to, std::vector<PxShape*>& found) : shapes(found)
    {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis)
        {
            // A zero component gets a huge inverse instead of a division by zero. For direction
            // (0, -1, 0) the inverses are BT_LARGE_FLOAT, -1, BT_LARGE_FLOAT and the signs 0, 1,
            // 0.
            m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        CollectShapes(*static_cast<const btCollisionObject*>(proxy->m_clientObject), shapes);
        return true;
    }

    std::vector<PxShape*>& shapes;
};

// The ray cast's candidate and touch lists, kept by the thread between casts so that a cast allocates
// nothing once they have grown. A cast started from inside another (by a filter or a touch callback) takes
// lists of its own.
class RayScratch
{
public:
    // m_Own is declared before m_Lists, so it already exists when the reference is bound to it.
    // Clearing keeps the capacity, which is what spares the allocations.
    RayScratch() : m_Lists(Shared().inUse ? m_Own : Shared())
    {
        m_Lists.inUse = true;
        m_Lists.shapes.clear();
        m_Lists.touches.clear();
    }
    ~RayScratch() { m_Lists.inUse = false; }
    RayScratch(const RayScratch&) = delete;
    RayScratch& operator=(const RayScratch&) = delete;

    std::vector<PxShape*>& shapes() { return m_Lists.shapes; }
    std::vector<PxRaycastHit>& touches() { return m_Lists.touches; }

private:
    struct Lists
    {
        std::vector<PxShape*> shapes;
        std::vector<PxRaycastHit> touches;
        bool inUse = false;
    };
    static Lists& Shared()
    {
        static thread_local Lists lists;
        return lists;
    }

    Lists m_Own;
    Lists& m_Lists;
};

struct BoxCandidates : btBroadphaseAabbCallback
{
    bool process(const btBroadphaseProxy* proxy) override
    {
        CollectShapes(*static_cast<const btCollisionObject*>(proxy->m_clientObject), shapes);
        return true;
    }

    std::vector<PxShape*> shapes;
};

bool KindWanted(const PxShape& shape, const PxQueryFilterData& filterData)
{
    if (!shape.getFlags().isSet(PxShapeFlag::eSCENE_QUERY_SHAPE))
        return false;
    const bool dynamic = shape.getActor()->getType() == PxActorType::eRIGID_DYNAMIC;
    return filterData.flags.isSet(dynamic ? PxQueryFlag::eDYNAMIC : PxQueryFlag::eSTATIC);
}

// Without a pre-filter a shape counts as a block. hitFlags is passed by reference so that the
// filter can change it for this shape's exact test. eNO_BLOCK is applied after the filter, so a
// block returned by the filter becomes a touch too.
PxQueryHitType::Enum PreFilter(PxShape& shape, const PxQueryFilterData& filterData,
                               PxQueryFilterCallback* filter, PxHitFlags& hitFlags)
{
    PxQueryHitType::Enum type = PxQueryHitType::eBLOCK;
    if (filter != nullptr && filterData.flags.isSet(PxQueryFlag::ePREFILTER))
        type = filter->preFilter(filterData.data, &shape, shape.getActor(), hitFlags);
    if (type == PxQueryHitType::eBLOCK && filterData.flags.isSet(PxQueryFlag::eNO_BLOCK))
        type = PxQueryHitType::eTOUCH;
    return type;
}

PxQueryHitType::Enum PostFilter(PxQueryHitType::Enum type, const PxQueryHit& hit,
                                const PxQueryFilterData& filterData, PxQueryFilterCallback* filter)
{
    // The answer replaces the pre-filter's type outright and can turn a touch into a block, which
    // is why eNO_BLOCK has to be applied again below.
    if (filter != nullptr && filterData.flags.isSet(PxQueryFlag::ePOSTFILTER))
        type = filter->postFilter(filterData.data, hit);
    if (type == PxQueryHitType::eBLOCK && filterData.flags.isSet(PxQueryFlag::eNO_BLOCK))
        type = PxQueryHitType::eTOUCH;
    return type;
}

// Hands touches to the callback's buffer, and a full buffer to its processTouches.
template <typename Hit> class TouchDelivery
{
public:
    explicit TouchDelivery(PxHitCallback<Hit>& callback) : m_Callback(callback) { m_Callback.nbTouches = 0; }

    bool stopped() const { return m_Stopped; }
    void add(const Hit& hit)
    {
        if (m_Stopped || m_Callback.maxNbTouches == 0 || m_Callback.touches == nullptr)
            return;
        // With room for 4 touches the fourth add calls processTouches. If that returns true, the
        // fifth touch goes to slot 0; if false, the count stays 4 and later touches are dropped.
        m_Callback.touches[m_Callback.nbTouches++] = hit;
        if (m_Callback.nbTouches < m_Callback.maxNbTouches)
            return;
        if (m_Callback.processTouches(m_Callback.touches, m_Callback.nbTouches))
            m_Callback.nbTouches = 0;
        else
            m_Stopped = true;
    }
    // The last, partly filled buffer; it stays in the callback as well.
    void finish()
    {
        if (!m_Stopped && m_Callback.nbTouches > 0)
            m_Callback.processTouches(m_Callback.touches, m_Callback.nbTouches);
        m_Callback.finalizeQuery();
    }

private:
    PxHitCallback<Hit>& m_Callback;
    bool m_Stopped = false;
};
} // namespace

bool PxScene::raycast(const PxVec3& origin, const PxVec3& unitDir, PxReal distance,
                      PxRaycastCallback& hitCall, PxHitFlags hitFlags, const PxQueryFilterData& filterData,
                      PxQueryFilterCallback* filterCall, const PxQueryCache*) const
{
    hitCall.hasBlock = false;
    hitCall.nbTouches = 0;
    // The distance test is negated so that NaN fails too. An infinite distance passes.
    if (!origin.isFinite() || !unitDir.isFinite() || std::fabs(unitDir.magnitude() - 1.0f) > 1e-3f ||
        !(distance >= 0.0f))
    {
        PX_REPORT(
            PxErrorCode::eINVALID_PARAMETER,
            "PxScene::raycast: the origin must be finite, the direction of unit length and the distance not "
            "negative.");
        return false;
    }
    if (refuseWhileSimulating("PxScene::raycast", __FILE__, __LINE__))
        return false;
    m_Simulation->synchronizeForQueries();

    const btVector3 from = kit::ToBullet(origin);
    // An unbounded distance would put the end point at infinity. Only the broadphase segment is
    // capped; the exact test below still gets the full distance.
    const btVector3 to = kit::ToBullet(origin + unitDir * std::fmin(distance, kLongestQuerySegment));
    // Lives until the callbacks have run, so a cast started from processTouches does not clear the
    // list being delivered.
    RayScratch scratch;
    RayCandidates candidates(from, to, scratch.shapes());
    m_Simulation->world().getBroadphase()->rayTest(from, to, candidates);

    std::vector<PxRaycastHit>& touches = scratch.touches();
    PxRaycastHit block;
    bool hasBlock = false;
    for (PxShape* shape : candidates.shapes)
    {
        if (!KindWanted(*shape, filterData))
            continue;
        // A fresh copy for each shape: what the filter changes for one must not carry over to the
        // next.
        PxHitFlags flags = hitFlags;
        PxQueryHitType::Enum type = PreFilter(*shape, filterData, filterCall, flags);
        if (type == PxQueryHitType::eNONE)
            continue;
        PxRaycastHit hit;
        // With distance 100 and a block at 30, later shapes are tested only up to 30. A touch
        // found earlier at 50 stays in the list until the delivery loop drops it.
        const PxReal reach = hasBlock ? block.distance : distance;
        if (PxGeometryQuery::raycast(origin, unitDir, shape->getGeometry().any(), shape->worldPose(), reach,
                                     flags, 1, &hit) == 0)
            continue;
        // The geometry query is given no shape or actor, so both are filled in before the
        // post-filter sees the hit.
        hit.shape = shape;
        hit.actor = shape->getActor();
        type = PostFilter(type, hit, filterData, filterCall);
        if (type == PxQueryHitType::eTOUCH)
            touches.push_back(hit);
        else if (type == PxQueryHitType::eBLOCK && (!hasBlock || hit.distance < block.distance))
        {
            block = hit;
            hasBlock = true;
            if (filterData.flags.isSet(PxQueryFlag::eANY_HIT))
                break;
        }
    }

    TouchDelivery<PxRaycastHit> delivery(hitCall);
    // A touch at exactly the block's distance is kept. Touches arrive in the order the candidates
    // were visited, not sorted by distance.
    for (const PxRaycastHit& touch : touches)
        if (!hasBlock || touch.distance <= block.distance)
            delivery.add(touch);
    hitCall.hasBlock = hasBlock;
    if (hasBlock)
        hitCall.block = block;
    delivery.finish();
    return hitCall.hasAnyHits();
}

bool PxScene::overlap(const PxGeometry& geometry, const PxTransform& pose, PxOverlapCallback& hitCall,
                      const PxQueryFilterData& filterData, PxQueryFilterCallback* filterCall) const
{
    hitCall.hasBlock = false;
    hitCall.nbTouches = 0;
    // Past this check the query shape is a box, sphere or capsule, which the cast to btConvexShape
    // below depends on.
    if (!IsValidGeometry(geometry) || geometry.getType() == PxGeometryType::eCONVEXMESH ||
        geometry.getType() == PxGeometryType::eTRIANGLEMESH || !pose.isSane())
    {
        PX_REPORT(PxErrorCode::eINVALID_PARAMETER, "PxScene::overlap: the geometry must be a box, sphere or "
                                                   "capsule of positive size at a valid pose.");
        return false;
    }
    if (refuseWhileSimulating("PxScene::overlap", __FILE__, __LINE__))
        return false;
    m_Simulation->synchronizeForQueries();

    std::unique_ptr<btCollisionShape> query(kit::CreateBulletShape(geometry));
    // The query box is exact: Bullet's boxes keep their margin inside their extents.
    if (geometry.getType() == PxGeometryType::eBOX)
        query->setMargin(0.0f);
    const btTransform queryPose = kit::ToBullet(pose.getNormalized());
    const PxBounds3 bounds = PxGeometryQuery::getWorldBounds(geometry, pose, 1.0f);
    BoxCandidates candidates;
    m_Simulation->world().getBroadphase()->aabbTest(kit::ToBullet(bounds.minimum),
                                                    kit::ToBullet(bounds.maximum), candidates);

    TouchDelivery<PxOverlapHit> delivery(hitCall);
    for (PxShape* shape : candidates.shapes)
    {
        // Once processTouches has returned false the search ends, for blocks as well.
        if (delivery.stopped())
            break;
        if (!KindWanted(*shape, filterData))
            continue;
        PxHitFlags flags;
        PxQueryHitType::Enum type = PreFilter(*shape, filterData, filterCall, flags);
        if (type == PxQueryHitType::eNONE)
            continue;
        if (!kit::ShapesOverlap(static_cast<const btConvexShape&>(*query), queryPose, *shape->bulletShape(),
                                kit::ToBullet(shape->worldPose())))
            continue;
        PxOverlapHit hit;
        hit.shape = shape;
        hit.actor = shape->getActor();
        type = PostFilter(type, hit, filterData, filterCall);
        if (type == PxQueryHitType::eTOUCH)
            delivery.add(hit);
        else if (type == PxQueryHitType::eBLOCK && !hitCall.hasBlock)
        {
            // Overlaps have no distance, so the first block found is kept, and touches are
            // delivered whether or not there is one.
            hitCall.block = hit;
            hitCall.hasBlock = true;
            if (filterData.flags.isSet(PxQueryFlag::eANY_HIT))
                break;
        }
    }
    delivery.finish();
    return hitCall.hasAnyHits();
}
} // namespace physx
