// Scene queries and geometry queries: every touch delivered in batches, the filters' say, the closest block.
#include "KitFixture.h"

#include "Platform/PhysX/PxGeometryQuery.h"

#include <set>

namespace kit_tests
{
namespace
{
// Collects every touch as a caller with a small buffer does, noting the batch sizes.
struct CollectingCallback : PxRaycastCallback
{
    // The base is built before the buffer member, so it gets the buffer's address while the buffer
    // is not yet constructed. A copy of this object would still point at the first one's buffer.
    CollectingCallback() : PxRaycastCallback(buffer, 128) {}
    PxAgain processTouches(const PxRaycastHit* hits, PxU32 count) override
    {
        batches.push_back(count);
        // The hits are copied because the buffer is filled again for the next batch. Returning
        // true asks the query to go on; false would end it.
        collected.insert(collected.end(), hits, hits + count);
        return true;
    }

    PxRaycastHit buffer[128];
    std::vector<PxU32> batches;
    std::vector<PxRaycastHit> collected;
};

// Sees every candidate; drops the shapes it is told to, and hits at distance 0 after the exact test.
struct RecordingFilter : PxQueryFilterCallback
{
    PxQueryHitType::Enum preFilter(const PxFilterData&, const PxShape* shape, const PxRigidActor*,
                                   PxHitFlags&) override
    {
        // Noted before the decision, so dropped shapes count as seen. As a set, it counts a shape
        // once even if it is offered twice.
        seen.insert(shape);
        return dropped.count(shape) != 0 ? PxQueryHitType::eNONE : hitType;
    }
    PxQueryHitType::Enum postFilter(const PxFilterData&, const PxQueryHit& hit) override
    {
        // The cast holds for raycasts only, so queries of another kind must not ask for the post
        // filter with this class. Distance 0 means the ray started inside the shape.
        return static_cast<const PxRaycastHit&>(hit).distance > 0.0f ? hitType : PxQueryHitType::eNONE;
    }

    // With eTOUCH all hits are gathered; with eBLOCK the query narrows down to the closest one.
    PxQueryHitType::Enum hitType = PxQueryHitType::eTOUCH;
    std::set<const PxShape*> seen;
    std::set<const PxShape*> dropped;
};

class QueryTest : public KitTest
{
protected:
    void SetUp() override
    {
        // The base comes first, because makeScene needs the physics object it creates.
        KitTest::SetUp();
        scene = makeScene(dispatcher);
    }
    // Boxes of half size 0.25 along the X axis at x = 1, 2, ...; the shapes in order.
    std::vector<PxShape*> boxesOnTheRay(int count, bool dynamic)
    {
        std::vector<PxShape*> shapes;
        // Counting starts at 1, so shapes[i] sits at x = i + 1 and its near face at i + 0.75.
        for (int index = 1; index <= count; ++index)
        {
            const PxVec3 position(static_cast<PxReal>(index), 0.0f, 0.0f);
            PxRigidActor* actor = dynamic ? static_cast<PxRigidActor*>(addDynamic(
                                                *scene, position, PxBoxGeometry(0.25f, 0.25f, 0.25f)))
                                          : addStaticBox(*scene, position, PxVec3(0.25f));
            PxShape* shape = nullptr;
            actor->getShapes(&shape, 1);
            shapes.push_back(shape);
        }
        return shapes;
    }
    // The callback's two methods are used only when their flags are set here; passing a callback
    // alone is not enough.
    static PxQueryFilterData AllWithFilters()
    {
        return PxQueryFilterData(PxFilterData(), PxQueryFlag::eSTATIC | PxQueryFlag::eDYNAMIC |
                                                     PxQueryFlag::ePREFILTER | PxQueryFlag::ePOSTFILTER);
    }

    // The scene keeps using this dispatcher. As a member it is still there when TearDown releases
    // the scene.
    InlineDispatcher dispatcher;
    PxScene* scene = nullptr;
};

TEST_F(QueryTest, TwoHundredBoxesGiveTwoHundredTouchesInBatchesOfAtMost128)
{
    const std::vector<PxShape*> shapes = boxesOnTheRay(200, false);
    CollectingCallback callback;
    RecordingFilter filter;
    EXPECT_TRUE(
        scene->raycast(PxVec3(0.0f), PxVec3(1.0f, 0.0f, 0.0f), 1000.0f, callback,
                       PxHitFlag::ePOSITION | PxHitFlag::eNORMAL | PxHitFlag::eDISTANCE | PxHitFlag::eUV,
                       AllWithFilters(), &filter));
    ASSERT_EQ(callback.collected.size(), 200u);
    // The buffer of 128 fills once and is handed over, then the remaining 200 - 128 = 72 follow at
    // the end.
    EXPECT_EQ(callback.batches, (std::vector<PxU32>{128, 72}));
    EXPECT_FALSE(callback.hasBlock);
    std::set<PxShape*> hit;
    for (const PxRaycastHit& touch : callback.collected)
    {
        hit.insert(touch.shape);
        const PxReal centre = touch.shape->getActor()->getGlobalPose().p.x;
        // The near face is 0.25 before the centre: the box at x = 3 is hit at 2.75.
        EXPECT_NEAR(touch.distance, centre - 0.25f, 1e-4f);
        EXPECT_NEAR(touch.normal.x, -1.0f, 1e-5f);
    }
    // 200 touches on 200 different shapes, so no shape was delivered twice across the two batches.
    EXPECT_EQ(hit.size(), 200u);
    EXPECT_EQ(filter.seen.size(), 200u);
}

TEST_F(QueryTest, PreFilterSeesAndDropsCandidatesAndPostFilterDropsDistanceZero)
{
    const std::vector<PxShape*> shapes = boxesOnTheRay(5, true);
    CollectingCallback callback;
    RecordingFilter filter;
    // This is the box at x = 2, dropped before the exact test.
    filter.dropped.insert(shapes[1]);
    // The ray starts inside the first box.
    EXPECT_TRUE(scene->raycast(PxVec3(1.0f, 0.0f, 0.0f), PxVec3(1.0f, 0.0f, 0.0f), 100.0f, callback,
                               PxHitFlags(PxHitFlag::eDEFAULT), AllWithFilters(), &filter));
    EXPECT_EQ(filter.seen.size(), 5u);
    std::set<PxShape*> hit;
    for (const PxRaycastHit& touch : callback.collected)
        hit.insert(touch.shape);
    // The first box gives distance 0 and falls to the post filter, the second to the pre filter,
    // so the boxes at x = 3, 4 and 5 are left.
    EXPECT_EQ(hit, (std::set<PxShape*>{shapes[2], shapes[3], shapes[4]}));
}

TEST_F(QueryTest, BlockIsTheClosestAndQueryFlagsChooseTheActorKinds)
{
    boxesOnTheRay(3, false);
    PxRigidDynamic* moving = addDynamic(*scene, PxVec3(0.5f, 0.0f, 0.0f), PxSphereGeometry(0.1f));
    RecordingFilter filter;
    // Each candidate now blocks. The sphere is hit at 0.5 - 0.1 = 0.4, before the first box at
    // 0.75, and must win although it was added last.
    filter.hitType = PxQueryHitType::eBLOCK;
    PxRaycastBuffer closest;
    ASSERT_TRUE(scene->raycast(PxVec3(0.0f), PxVec3(1.0f, 0.0f, 0.0f), 100.0f, closest,
                               PxHitFlags(PxHitFlag::eDEFAULT), AllWithFilters(), &filter));
    EXPECT_EQ(closest.block.actor, moving);
    EXPECT_NEAR(closest.block.distance, 0.4f, 1e-5f);

    PxRaycastBuffer staticOnly;
    ASSERT_TRUE(scene->raycast(PxVec3(0.0f), PxVec3(1.0f, 0.0f, 0.0f), 100.0f, staticOnly,
                               PxHitFlags(PxHitFlag::eDEFAULT), PxQueryFilterData(PxQueryFlag::eSTATIC)));
    EXPECT_NEAR(staticOnly.block.distance, 0.75f, 1e-5f);

    PxRaycastBuffer tooShort;
    // A ray of 0.3 ends before the sphere's surface at 0.4.
    EXPECT_FALSE(scene->raycast(PxVec3(0.0f), PxVec3(1.0f, 0.0f, 0.0f), 0.3f, tooShort));
}

TEST_F(QueryTest, MovedStaticAndQueryOnlyShapesAreFoundRightAfterTheMove)
{
    PxRigidStatic* wall = addStaticBox(*scene, PxVec3(0.0f, 50.0f, 0.0f), PxVec3(1.0f),
                                       PxShapeFlags(PxShapeFlag::eSCENE_QUERY_SHAPE));
    PxRaycastBuffer before;
    EXPECT_FALSE(scene->raycast(PxVec3(-5.0f, 0.0f, 0.0f), PxVec3(1.0f, 0.0f, 0.0f), 10.0f, before));
    // No step follows the move, so the query must see the new pose without a simulation. The
    // wall's face is then at x = -1, a distance of 4 from the ray's start at -5.
    wall->setGlobalPose(PxTransform(PxVec3(0.0f)));
    PxRaycastBuffer after;
    ASSERT_TRUE(scene->raycast(PxVec3(-5.0f, 0.0f, 0.0f), PxVec3(1.0f, 0.0f, 0.0f), 10.0f, after));
    EXPECT_NEAR(after.block.distance, 4.0f, 1e-5f);
}

TEST_F(QueryTest, OverlapStopsAt256Touches)
{
    // A grid of 20 by 15 boxes, x from 0 to 19 and z from 0 to 14, all inside the query box of
    // half size 30. There are 300 candidates for 256 places.
    for (int index = 0; index < 300; ++index)
        addStaticBox(*scene, PxVec3(static_cast<PxReal>(index % 20), 0.0f, static_cast<PxReal>(index / 20)),
                     PxVec3(0.25f));
    RecordingFilter filter;
    PxOverlapHit touches[256];
    PxOverlapBuffer buffer(touches, 256);
    EXPECT_TRUE(scene->overlap(
        PxBoxGeometry(30.0f, 1.0f, 30.0f), PxTransform(PxVec3(0.0f)), buffer,
        PxQueryFilterData(PxFilterData(), PxQueryFlag::eSTATIC | PxQueryFlag::ePREFILTER), &filter));
    EXPECT_EQ(buffer.getNbTouches(), 256u);

    PxOverlapHit few[16];
    PxOverlapBuffer small(few, 16);
    scene->overlap(PxSphereGeometry(0.3f), PxTransform(PxVec3(0.0f, 0.5f, 0.0f)), small,
                   PxQueryFilterData(PxFilterData(), PxQueryFlag::eSTATIC | PxQueryFlag::ePREFILTER),
                   &filter);
    // The sphere's centre is 0.25 above the top of the box at the origin, less than its radius of
    // 0.3. The next boxes are about 0.79 away, so one touch is right.
    EXPECT_EQ(small.getNbTouches(), 1u);
}

TEST_F(QueryTest, GeometryRaycastAndBounds)
{
    struct Case
    {
        const char* name;
        PxGeometryHolder geometry;
        PxVec3 origin;
        PxReal distance;
    };
    // A quarter turn about Z, which lays a shape's X axis along Y.
    const PxTransform pose(PxVec3(0.0f, 0.0f, 0.0f), PxQuat(0.0f, 0.0f, 0.70710677f, 0.70710677f));
    // The turned box shows the ray its half size of 0.5 and not 2, hence 5 - 0.5 = 4.5. A ray that
    // starts inside gives distance 0 and a normal against its direction, so the same check of the
    // normal holds for every case.
    const Case cases[] = {
        {"box", PxGeometryHolder(PxBoxGeometry(2.0f, 0.5f, 0.5f)), PxVec3(-5.0f, 0.0f, 0.0f), 4.5f},
        {"sphere", PxGeometryHolder(PxSphereGeometry(1.0f)), PxVec3(-5.0f, 0.0f, 0.0f), 4.0f},
        // The capsule's X axis turned onto Y: the ray meets its side.
        {"capsule", PxGeometryHolder(PxCapsuleGeometry(0.5f, 2.0f)), PxVec3(-5.0f, 0.0f, 0.0f), 4.5f},
        {"inside", PxGeometryHolder(PxSphereGeometry(1.0f)), PxVec3(0.2f, 0.0f, 0.0f), 0.0f},
    };
    for (const Case& test : cases)
    {
        PxRaycastHit hit;
        ASSERT_EQ(PxGeometryQuery::raycast(test.origin, PxVec3(1.0f, 0.0f, 0.0f), test.geometry.any(), pose,
                                           100.0f, PxHitFlags(PxHitFlag::eDEFAULT), 1, &hit),
                  1u)
            << test.name;
        EXPECT_NEAR(hit.distance, test.distance, 1e-5f) << test.name;
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f) << test.name;
    }
    PxRaycastHit miss;
    EXPECT_EQ(PxGeometryQuery::raycast(PxVec3(-5.0f, 3.0f, 0.0f), PxVec3(1.0f, 0.0f, 0.0f),
                                       PxSphereGeometry(1.0f), pose, 100.0f, PxHitFlags(PxHitFlag::eDEFAULT),
                                       1, &miss),
              0u);

    // Turned onto Y, the capsule reaches its radius of 0.5 along X and 2 + 0.5 = 2.5 along Y.
    const PxBounds3 capsule = PxGeometryQuery::getWorldBounds(PxCapsuleGeometry(0.5f, 2.0f), pose, 1.0f);
    EXPECT_NEAR(capsule.maximum.x, 0.5f, 1e-5f);
    EXPECT_NEAR(capsule.maximum.y, 2.5f, 1e-5f);
    const PxBounds3 inflated =
        PxGeometryQuery::getWorldBounds(PxSphereGeometry(1.0f), PxTransform(PxVec3(1.0f)), 2.0f);
    // The inflation scales the box about its centre: half size 1 times 2, around 1, gives -1 to 3.
    EXPECT_NEAR(inflated.minimum.x, -1.0f, 1e-6f);
}

TEST_F(QueryTest, BadQueriesAreReportedAndMissNothing)
{
    PxRaycastBuffer buffer;
    // The direction has length 2 and must be a unit vector. The result is false, just as for a
    // miss, so only the error report tells the two apart.
    EXPECT_FALSE(scene->raycast(PxVec3(0.0f), PxVec3(2.0f, 0.0f, 0.0f), 10.0f, buffer));
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "PxScene::raycast"));
    PxOverlapBuffer overlaps;
    EXPECT_FALSE(scene->overlap(PxBoxGeometry(-1.0f, 1.0f, 1.0f), PxTransform(PxVec3(0.0f)), overlaps));
    EXPECT_TRUE(errors.has(PxErrorCode::eINVALID_PARAMETER, "PxScene::overlap"));
}
} // namespace
} // namespace kit_tests
