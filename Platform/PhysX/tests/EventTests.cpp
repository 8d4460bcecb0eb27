// Filtering and reports: what the filter shader decides, and the touch events of contact and trigger pairs.
#include "KitFixture.h"

#include "Platform/PhysX/internal/SceneSimulation.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace kit_tests
{
namespace
{
// One contact pair as reported, kept past the callback. The points are copied into the record, so
// the tests can read them after the fetch has returned; the shapes stay plain pointers, so a test
// may follow them only while the shapes still exist.
struct ContactRecord
{
    PxShape* shapes[2];
    PxPairFlags events;
    PxContactPairFlags flags;
    std::vector<PxContactPairPoint> points;
};

// Collects what a scene reports so that a test can count it after stepping. The lists and counters
// add up over all steps until a test clears them, which is why tests with several phases clear
// them between phases. Contact and trigger reports are also checked for where and on which thread
// they arrive.
class RecordingEvents : public PxSimulationEventCallback
{
public:
    void onConstraintBreak(PxConstraintInfo*, PxU32) override {}
    // Adds the number of actors in the report, not the number of calls, so one call naming three
    // actors counts as three.
    void onWake(PxActor**, PxU32 count) override { wakes += static_cast<int>(count); }
    void onSleep(PxActor**, PxU32 count) override { sleeps += static_cast<int>(count); }
    void onContact(const PxContactPairHeader& header, const PxContactPair* pairs, PxU32 count) override
    {
        noteThread();
        for (PxU32 index = 0; index < count; ++index)
        {
            // The header's first actor has to own the first shape. Tests that tell the two sides
            // apart, for instance by eREMOVED_SHAPE_1, rely on this order.
            EXPECT_EQ(pairs[index].shapes[0]->getActor(), header.actors[0]);
            ContactRecord record{{pairs[index].shapes[0], pairs[index].shapes[1]},
                                 pairs[index].events,
                                 pairs[index].flags,
                                 {}};
            // The vector needs real elements before extractContacts can write through data(). The
            // second resize then cuts it to the number returned: a pair with 4 points ends with 4
            // entries, a pair without points with none, and 16 is the most a record can hold.
            record.points.resize(16);
            record.points.resize(pairs[index].extractContacts(record.points.data(), 16));
            contacts.push_back(record);
        }
    }
    void onTrigger(PxTriggerPair* pairs, PxU32 count) override
    {
        noteThread();
        triggers.insert(triggers.end(), pairs, pairs + count);
    }
    // Called first in the contact and trigger callbacks. It fails the test when a report comes
    // outside the bracket that stepReporting sets around fetchResults, or on a thread other than
    // the one fetching.
    void noteThread()
    {
        EXPECT_TRUE(insideFetch);
        EXPECT_EQ(std::this_thread::get_id(), fetchingThread);
    }
    // Counts records that carry the flag, whatever else they carry. A record with two flags set is
    // counted under both, and several points in one record still count once.
    int count(PxPairFlag::Enum event) const
    {
        int total = 0;
        for (const ContactRecord& record : contacts)
            total += record.events.isSet(event) ? 1 : 0;
        return total;
    }
    // Compares for equality, not by bit, because a trigger pair's status holds a single flag.
    int countTriggers(PxPairFlag::Enum status) const
    {
        int total = 0;
        for (const PxTriggerPair& pair : triggers)
            total += pair.status == status ? 1 : 0;
        return total;
    }

    // True only while stepReporting waits in fetchResults. It starts false, so a contact or
    // trigger report made while a scene is being built or changed fails the test.
    bool insideFetch = false;
    std::thread::id fetchingThread;
    std::vector<ContactRecord> contacts;
    std::vector<PxTriggerPair> triggers;
    int wakes = 0;
    int sleeps = 0;
};

// Gives each test a fresh scene that reports into its own recorder. Tests set the fixture's shader
// fields before the first step, since the shader is asked about a pair when the pair is new.
class EventTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Set before makeScene, so that the recorder is in place when the scene is built.
        eventCallback = &events;
        scene = makeScene(dispatcher);
    }
    // Steps with the fetch on this thread, the reports checked to come inside it.
    void stepReporting(int steps, PxReal elapsedTime = 1.0f / 60.0f)
    {
        for (int index = 0; index < steps; ++index)
        {
            // Starting the step lies outside the bracket on purpose: a contact or trigger report
            // made here, before the fetch, would find insideFetch false and fail.
            scene->simulate(elapsedTime);
            events.fetchingThread = std::this_thread::get_id();
            events.insideFetch = true;
            // Passing true blocks until the step is finished, so when the loop ends the reports of
            // each step are in the recorder and can be read without locking.
            ASSERT_TRUE(scene->fetchResults(true));
            events.insideFetch = false;
        }
    }

    RecordingEvents events;
    ThreadDispatcher dispatcher{2};
    PxScene* scene = nullptr;
};

TEST_F(EventTest, SuppressingShaderLetsTheSpherePassThrough)
{
    shader.suppress = true;
    addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
    PxRigidDynamic* sphere = addDynamic(*scene, PxVec3(0.0f, 1.0f, 0.0f), PxSphereGeometry(0.5f));
    // Sixty steps are one second. Free fall takes the sphere from 1.0 to about -3.9, while a
    // sphere held by the ground would stay near 0.5, so the bound of -2 separates the two clearly.
    stepReporting(60);
    EXPECT_LT(sphere->getGlobalPose().p.y, -2.0f);
    EXPECT_TRUE(events.contacts.empty());
}

TEST_F(EventTest, ShaderIsAskedOncePerNewPairAndAgainAfterFilterDataChange)
{
    PxRigidStatic* ground = addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
    // The box's underside starts at 0.49 - 0.5 = -0.01, already in the ground, so the pair exists
    // from the first step and is kept through all ten.
    addDynamic(*scene, PxVec3(0.0f, 0.49f, 0.0f), PxBoxGeometry(0.5f, 0.5f, 0.5f));
    stepReporting(10);
    EXPECT_EQ(shader.calls.load(), 1);
    PxShape* groundShape = nullptr;
    ground->getShapes(&groundShape, 1);
    // New filter data makes the shader's earlier answer stale. The count runs on from before, so 2
    // means exactly one more question, even though two steps follow.
    groundShape->setSimulationFilterData(PxFilterData(1, 0, 0, 0));
    stepReporting(2);
    EXPECT_EQ(shader.calls.load(), 2);
}

TEST_F(EventTest, TriggerReportsFoundAndLostAndNeverPushes)
{
    PxRigidStatic* zone = addStaticBox(*scene, PxVec3(0.0f, 0.0f, 0.0f), PxVec3(2.0f, 0.5f, 2.0f),
                                       PxShapeFlag::eTRIGGER_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE);
    PxRigidDynamic* sphere = addDynamic(*scene, PxVec3(0.0f, 1.5f, 0.0f), PxSphereGeometry(0.25f));
    // The sphere touches the zone while its centre is between 0.75 and -0.75. It covers roughly
    // 0.1 per step there, so it is inside for many steps, yet found and lost must each be reported
    // once.
    sphere->setLinearVelocity(PxVec3(0.0f, -4.0f, 0.0f));
    stepReporting(90);
    // After 1.5 seconds an unhindered sphere is far below -3; a zone that pushed back would have
    // held it near 0.75.
    EXPECT_LT(sphere->getGlobalPose().p.y, -3.0f);
    ASSERT_EQ(events.countTriggers(PxPairFlag::eNOTIFY_TOUCH_FOUND), 1);
    ASSERT_EQ(events.countTriggers(PxPairFlag::eNOTIFY_TOUCH_LOST), 1);
    EXPECT_EQ(events.triggers[0].triggerActor, zone);
    EXPECT_EQ(events.triggers[0].otherActor, sphere);
    EXPECT_TRUE(events.contacts.empty());
}

TEST_F(EventTest, AContinuousBodyMeetsTheTriggersItCrossesWithinOneStep)
{
    // A trigger sphere 0.2 wide crosses a box 0.5 wide between two steps: by a move of its pose, or by its
    // speed. Only a body with continuous detection whose pair asks for it meets the box on the way.
    struct Case
    {
        const char* name;
        bool bodyContinuous;
        bool pairContinuous;
        bool byVelocity;
        int found;
    };
    // The last two cases each drop one of the two conditions, the pair's flag or the body's, and
    // expect no touch at all. That shows neither is enough alone.
    const Case cases[] = {
        {"moved, continuous", true, true, false, 1},
        {"by speed, continuous", true, true, true, 1},
        {"pair not continuous", true, false, false, 0},
        {"body not continuous", false, true, false, 0},
    };
    for (const Case& test : cases)
    {
        // The recorder is shared by all cases, so a touch left from the case before would be
        // counted again.
        events.triggers.clear();
        shader.extraPairFlags =
            test.pairContinuous ? PxPairFlags(PxPairFlag::eDETECT_CCD_CONTACT) : PxPairFlags();
        PxScene* ccdScene = makeScene(dispatcher, PxSceneFlag::eENABLE_CCD);
        // stepReporting steps the member scene, so the continuous scene is swapped in for the case
        // and swapped out again at the end of the loop.
        std::swap(scene, ccdScene);
        PxRigidStatic* wall = addStaticBox(*scene, PxVec3(0.0f), PxVec3(0.25f, 1.0f, 1.0f));
        PxRigidDynamic* shot = addDynamic(*scene, PxVec3(-2.0f, 0.0f, 0.0f), PxSphereGeometry(0.1f),
                                          PxShapeFlag::eTRIGGER_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE);
        shot->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, true);
        shot->setRigidBodyFlag(PxRigidBodyFlag::eENABLE_CCD, test.bodyContinuous);
        // The first step settles the sphere at -2, clear of the box, so that the next step has a
        // known start for its sweep.
        stepReporting(1);
        if (test.byVelocity)
            shot->setLinearVelocity(PxVec3(240.0f, 0.0f, 0.0f));
        else
            shot->setGlobalPose(PxTransform(PxVec3(2.0f, 0.0f, 0.0f)));
        stepReporting(1);
        // Shows that the sphere really got across, so that a count of 0 means a missed touch and
        // not a body that stopped short.
        EXPECT_GT(shot->getGlobalPose().p.x, 1.0f) << test.name;
        EXPECT_EQ(events.countTriggers(PxPairFlag::eNOTIFY_TOUCH_FOUND), test.found) << test.name;
        if (test.found > 0)
        {
            EXPECT_EQ(events.triggers[0].triggerActor, shot) << test.name;
            EXPECT_EQ(events.triggers[0].otherActor, wall) << test.name;
        }
        // Stops the sphere beyond the box. The loss is checked only after these further steps, and
        // the second count of found shows that the touch was not reported anew.
        shot->setLinearVelocity(PxVec3(0.0f));
        stepReporting(2);
        EXPECT_EQ(events.countTriggers(PxPairFlag::eNOTIFY_TOUCH_LOST), test.found) << test.name;
        EXPECT_EQ(events.countTriggers(PxPairFlag::eNOTIFY_TOUCH_FOUND), test.found) << test.name;
        std::swap(scene, ccdScene);
    }
}

TEST_F(EventTest, ATriggerShapeOfABodyNeverMeetsTheBodysOwnShapes)
{
    PxRigidDynamic* body = addDynamic(*scene, PxVec3(0.0f, 5.0f, 0.0f), PxBoxGeometry(1.0f, 0.5f, 0.5f));
    // This trigger box lies within the body's own box, so the two overlap from the start. Nothing
    // else is in the scene, so any report at all could only come from that pair.
    body->createShape(PxBoxGeometry(0.9f, 0.2f, 0.5f), *material,
                      PxShapeFlag::eTRIGGER_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE);
    stepReporting(5);
    EXPECT_TRUE(events.triggers.empty());
    EXPECT_TRUE(events.contacts.empty());
}

TEST_F(EventTest, TouchFoundPersistsAndLostFollowThePairFlags)
{
    shader.extraPairFlags = PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_PERSISTS |
                            PxPairFlag::eNOTIFY_TOUCH_LOST | PxPairFlag::eNOTIFY_CONTACT_POINTS;
    addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
    PxRigidDynamic* box = addDynamic(*scene, PxVec3(0.0f, 0.6f, 0.0f), PxBoxGeometry(0.5f, 0.5f, 0.5f));
    // The box falls 0.1 before it rests, which takes about eight steps. One step reports found and
    // the later ones persists, so about 22 of the 30 are expected; 29 is the ceiling because the
    // step that finds the touch is not also counted as persisting.
    stepReporting(30);
    EXPECT_EQ(events.count(PxPairFlag::eNOTIFY_TOUCH_FOUND), 1);
    const int persisting = events.count(PxPairFlag::eNOTIFY_TOUCH_PERSISTS);
    EXPECT_GE(persisting, 20);
    EXPECT_LE(persisting, 29);
    // The last record shows the box at rest, after the landing. The reference is good only until
    // the list is cleared or grows, so it is used up before the next steps.
    const ContactRecord& resting = events.contacts.back();
    EXPECT_GE(resting.points.size(), 1u);
    EXPECT_LE(resting.points.size(), 16u);
    EXPECT_TRUE(resting.flags.isSet(PxContactPairFlag::eINTERNAL_HAS_IMPULSES));
    // Each point carries its own share, so only the sum can be compared with the weight: 9.81 / 60
    // is about 0.164 for a mass of one.
    PxVec3 impulse;
    for (const PxContactPairPoint& point : resting.points)
        impulse += point.impulse;
    // The ground holds the box up: about its weight times the step.
    EXPECT_NEAR(impulse.magnitude(), 9.81f / 60.0f, 0.05f);

    // Ten steps at this speed lift the box about 3, far beyond the contact offsets, so the touch
    // is lost once and not found again.
    box->setLinearVelocity(PxVec3(0.0f, 20.0f, 0.0f));
    events.contacts.clear();
    stepReporting(10);
    EXPECT_EQ(events.count(PxPairFlag::eNOTIFY_TOUCH_LOST), 1);
}

TEST_F(EventTest, ATouchFollowsItsShapesContactOffsetsWhenTheyChange)
{
    // A sphere held 0.015 above the ground touches within the default offsets (0.02 each) and no longer
    // within offsets of 0.005 each; back at the defaults it touches again.
    shader.extraPairFlags = PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_LOST;
    PxRigidStatic* ground = addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
    PxRigidDynamic* sphere = addDynamic(*scene, PxVec3(0.0f, 0.515f, 0.0f), PxSphereGeometry(0.5f));
    // Without gravity the gap stays at 0.015, so only the offsets can change the touch: 0.02 +
    // 0.02 reaches over it, 0.005 + 0.005 does not.
    sphere->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, true);
    PxShape* shapes[2] = {nullptr, nullptr};
    ground->getShapes(&shapes[0], 1);
    sphere->getShapes(&shapes[1], 1);
    const struct
    {
        PxReal offset;
        PxPairFlag::Enum event;
    } cases[] = {{0.02f, PxPairFlag::eNOTIFY_TOUCH_FOUND},
                 {0.005f, PxPairFlag::eNOTIFY_TOUCH_LOST},
                 {0.02f, PxPairFlag::eNOTIFY_TOUCH_FOUND}};
    for (const auto& change : cases)
    {
        for (PxShape* shape : shapes)
            shape->setContactOffset(change.offset);
        events.contacts.clear();
        // Three steps but one record: the change is reported when it happens, and the steps after
        // it stay silent because persists was not asked for.
        stepReporting(3);
        ASSERT_EQ(events.contacts.size(), 1u) << "offsets " << change.offset;
        EXPECT_EQ(events.contacts[0].events, PxPairFlags(change.event)) << "offsets " << change.offset;
    }
}

TEST_F(EventTest, PairsWithoutNotifyFlagsReportNothing)
{
    addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
    addDynamic(*scene, PxVec3(0.0f, 0.6f, 0.0f), PxBoxGeometry(0.5f, 0.5f, 0.5f));
    // Twenty steps are enough for the box to fall 0.1 and rest on the ground, so a touch does
    // exist and the silence comes from the pair's flags.
    stepReporting(20);
    EXPECT_TRUE(events.contacts.empty());
    EXPECT_TRUE(events.triggers.empty());
}

TEST_F(EventTest, ExtractingContactsStopsAtTheBuffer)
{
    PxContactPairPoint stored[3];
    PxContactPair pair;
    // The pair is filled by hand and no step is run. Three points are offered to room for two,
    // then to no room at all, and the result must be the number written, not the number available.
    pair.contactPoints = stored;
    pair.contactCount = 3;
    PxContactPairPoint buffer[2];
    EXPECT_EQ(pair.extractContacts(buffer, 2), 2u);
    EXPECT_EQ(pair.extractContacts(buffer, 0), 0u);
}

TEST_F(EventTest, RemovingATouchingShapeReportsLostWithTheRemovedFlag)
{
    shader.extraPairFlags = PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_LOST;
    PxRigidStatic* zone = addStaticBox(*scene, PxVec3(0.0f), PxVec3(2.0f, 2.0f, 2.0f),
                                       PxShapeFlag::eTRIGGER_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE);
    addStaticBox(*scene, PxVec3(0.0f, -3.0f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
    // The body spans -2.5 to -1.5 in height: it reaches into the zone, whose lower face is at -2,
    // and just meets the ground's top at -2.5. One body thus has both a trigger touch and a
    // contact.
    PxRigidDynamic* body = addDynamic(*scene, PxVec3(0.0f, -2.0f, 0.0f), PxBoxGeometry(0.5f, 0.5f, 0.5f));
    body->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, true);
    stepReporting(3);
    ASSERT_EQ(events.countTriggers(PxPairFlag::eNOTIFY_TOUCH_FOUND), 1);
    ASSERT_EQ(events.count(PxPairFlag::eNOTIFY_TOUCH_FOUND), 1);
    // Cleared before the removals, so that what is left afterwards is their doing alone.
    events.triggers.clear();
    events.contacts.clear();

    PxShape* zoneShape = nullptr;
    zone->getShapes(&zoneShape, 1);
    zone->detachShape(*zoneShape);
    // Both sides of the trigger pair are now gone, yet one loss is expected, not one per side. The
    // body is only taken out of the scene, not released, so its shape can still be asked for its
    // actor below.
    scene->removeActor(*body);
    stepReporting(1);
    ASSERT_EQ(events.triggers.size(), 1u);
    EXPECT_EQ(events.triggers[0].status, PxPairFlag::eNOTIFY_TOUCH_LOST);
    EXPECT_TRUE(events.triggers[0].flags.isSet(PxTriggerPairFlag::eREMOVED_SHAPE_TRIGGER));
    // The body that left touched the ground: its pair reports the loss, its side removed.
    ASSERT_EQ(events.contacts.size(), 1u);
    EXPECT_EQ(events.contacts[0].events, PxPairFlags(PxPairFlag::eNOTIFY_TOUCH_LOST));
    EXPECT_TRUE(events.contacts[0].flags.isSet(PxContactPairFlag::eREMOVED_SHAPE_1));
    EXPECT_EQ(events.contacts[0].shapes[1]->getActor(), body);
}

// Removals take pairs out of the middle of the scene's pair table: every pair left must still be found, so
// that none is filtered again or loses and finds its touch anew. The boxes stand side by side, so that their
// pairs with each other and with the ground crowd the table.
TEST_F(EventTest, RemovingEveryOtherRestingBoxKeepsTheOthersPairs)
{
    shader.extraPairFlags = PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_LOST;
    PxRigidStatic* ground = addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(40.0f, 0.5f, 40.0f));
    // 576 boxes, 1.01 apart and 1 wide, leave gaps of 0.01, within the contact offsets. Besides
    // the 576 pairs with the ground there are 2 * 24 * 23 = 1104 between direct neighbours, which
    // puts the table well over the 1152 asked for below.
    constexpr int kSide = 24;
    std::vector<PxRigidDynamic*> boxes;
    for (int index = 0; index < kSide * kSide; ++index)
        boxes.push_back(addDynamic(*scene,
                                   PxVec3(static_cast<PxReal>(index % kSide) * 1.01f - 12.0f, 0.5f,
                                          static_cast<PxReal>(index / kSide) * 1.01f - 12.0f),
                                   PxBoxGeometry(0.5f, 0.5f, 0.5f)));
    stepReporting(2);
    ASSERT_GE(events.count(PxPairFlag::eNOTIFY_TOUCH_FOUND), kSide * kSide);
    kit::ShapePairs& pairs = scene->simulation().pairs();
    ASSERT_GT(pairs.size(), static_cast<size_t>(2 * kSide * kSide));
    const int calls = shader.calls.load();
    events.contacts.clear();

    // Takes out the even indices, 288 boxes. Each was touching the ground, which gives the lower
    // bound for the losses; touches with neighbours come on top.
    for (size_t index = 0; index < boxes.size(); index += 2)
        scene->removeActor(*boxes[index]);
    stepReporting(3);
    // An unchanged count means no remaining pair was dropped and made again, since a new pair
    // would have been put to the shader.
    EXPECT_EQ(shader.calls.load(), calls);
    EXPECT_EQ(events.count(PxPairFlag::eNOTIFY_TOUCH_FOUND), 0);
    EXPECT_GE(events.count(PxPairFlag::eNOTIFY_TOUCH_LOST), kSide * kSide / 2);
    // Looked up from the last box back, against the order the step met them in.
    PxShape* groundShape = nullptr;
    ground->getShapes(&groundShape, 1);
    // Counts down from the last index to 0 without the unsigned index wrapping. Removed boxes are
    // looked up too: even indices must give null, odd ones a pair.
    for (size_t index = boxes.size(); index-- > 0;)
    {
        PxShape* boxShape = nullptr;
        boxes[index]->getShapes(&boxShape, 1);
        EXPECT_EQ(pairs.find(*groundShape, *boxShape) != nullptr, index % 2 == 1) << "box " << index;
    }
}

// Bullet's pairs and manifolds keep where their shape pair lay in the table. Removals move pairs into the
// holes and new pairs then take the places left at the end: a pair that moved must not be taken for the
// new one now in its old place (its touch would be lost and the other's found twice).
TEST_F(EventTest, PairsThatMovedAreNotTakenForTheNewPairsInTheirOldPlaces)
{
    shader.extraPairFlags = PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_LOST;
    addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(40.0f, 0.5f, 40.0f));
    constexpr int kSide = 8;
    // Adds a block of 8 by 8 resting boxes starting at the given z. The two blocks used here end
    // at about -4.9 and begin at 12, so no box of one can touch a box of the other.
    const auto addRow = [&](PxReal z)
    {
        std::vector<PxRigidDynamic*> row;
        for (int index = 0; index < kSide * kSide; ++index)
            row.push_back(addDynamic(*scene,
                                     PxVec3(static_cast<PxReal>(index % kSide) * 1.01f - 12.0f, 0.5f,
                                            static_cast<PxReal>(index / kSide) * 1.01f + z),
                                     PxBoxGeometry(0.5f, 0.5f, 0.5f)));
        return row;
    };
    const std::vector<PxRigidDynamic*> boxes = addRow(-12.0f);
    stepReporting(2);
    for (size_t index = 0; index < boxes.size(); index += 2)
        scene->removeActor(*boxes[index]);
    // Added before any step follows the removals, so that 32 departures and 64 arrivals are
    // handled together and places freed in the table can be taken again at once.
    const std::vector<PxRigidDynamic*> newcomers = addRow(12.0f);
    // Drops only the first block's touches from the earlier steps. The losses of the removed boxes
    // are reported by the next fetch and so are still to come.
    events.contacts.clear();

    stepReporting(3);
    // Only the removed boxes' touches are lost.
    for (const ContactRecord& record : events.contacts)
    {
        // A box that stayed has no removed side, so a loss without either flag would mean its pair
        // had been mistaken for another.
        if (record.events.isSet(PxPairFlag::eNOTIFY_TOUCH_LOST))
        {
            EXPECT_TRUE(record.flags.isSet(PxContactPairFlag::eREMOVED_SHAPE_0) ||
                        record.flags.isSet(PxContactPairFlag::eREMOVED_SHAPE_1));
        }
    }
    const auto isNewcomer = [&](const PxShape* shape)
    { return std::find(newcomers.begin(), newcomers.end(), shape->getActor()) != newcomers.end(); };
    std::set<std::pair<const PxShape*, const PxShape*>> found;
    for (const ContactRecord& record : events.contacts)
        if (record.events.isSet(PxPairFlag::eNOTIFY_TOUCH_FOUND))
        {
            // The boxes that stayed found their touches before the clear, so a touch found now has
            // to involve a newcomer. The set then catches the same pair being found a second time,
            // because its insert fails.
            EXPECT_TRUE(isNewcomer(record.shapes[0]) || isNewcomer(record.shapes[1]));
            EXPECT_TRUE(found.insert({record.shapes[0], record.shapes[1]}).second) << "found twice";
        }
    // Every newcomer touches the ground at least.
    EXPECT_GE(found.size(), newcomers.size());
}

TEST_F(EventTest, SleepAndWakeReachBodiesThatAskForThem)
{
    addStaticBox(*scene, PxVec3(0.0f, -0.5f, 0.0f), PxVec3(5.0f, 0.5f, 5.0f));
    PxRigidDynamic* box = addDynamic(*scene, PxVec3(0.0f, 0.5f, 0.0f), PxBoxGeometry(0.5f, 0.5f, 0.5f));
    // Sleep reports are asked for per actor, so this has to be set before the box comes to rest.
    box->setActorFlag(PxActorFlag::eSEND_SLEEP_NOTIFIES, true);
    // Five seconds give the box, placed exactly on the ground, time to fall asleep. A count of 1
    // also shows that sleeping on is not reported again.
    stepReporting(300);
    EXPECT_EQ(events.sleeps, 1);
    box->wakeUp();
    // The wake and the push both come before the next step, yet one wake is reported, and only by
    // that step's fetch. The total of 1 also means that being added to the scene was not reported
    // as a wake.
    box->addForce(PxVec3(0.0f, 100.0f, 0.0f));
    stepReporting(1);
    EXPECT_EQ(events.wakes, 1);
}
} // namespace
} // namespace kit_tests
