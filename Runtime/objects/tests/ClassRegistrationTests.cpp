/*
 * Checks the class registry: records, names, derivation queries, producing and finding objects by
 * class ID, casts, and the callbacks run at start-up and clean-up. The expected ID lists rest on
 * the exact set of classes the fixture registers, so one more registered class changes them.
 * Several tests also rely on generated instance IDs starting at -12 in every test and going down
 * by two.
 */
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/objects/ObjectModelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class ClassRegistrationTest : public ObjectModelTest
{
};

std::vector<int32_t> DerivedClassIDs(int32_t baseClassID, bool onlyNonAbstract)
{
    dynamic_array<int32_t> found(kMemTempAlloc);
    FindDerivedClassIDs(baseClassID, found, onlyNonAbstract);
    return std::vector<int32_t>(found.begin(), found.end());
}

TEST_F(ClassRegistrationTest, BuiltClassesHaveTheirRecordsBasesAndFlags)
{
    const ClassRecord* object = FindClassRecord(0);
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->name, "Object");
    EXPECT_EQ(object->base, nullptr);
    // An abstract class has no factory, which goes with ProduceObject answering null for it.
    EXPECT_EQ(object->factory, nullptr);
    EXPECT_TRUE(object->isAbstract);
    EXPECT_EQ(object->size, static_cast<int32_t>(sizeof(Object)));

    const ClassRecord* extension = FindClassRecord(18);
    ASSERT_NE(extension, nullptr);
    EXPECT_STREQ(extension->name, "EditorExtension");
    EXPECT_EQ(extension->base, object);
    EXPECT_NE(extension->factory, nullptr);
    EXPECT_FALSE(extension->isAbstract);
    // EditorExtension adds no data of its own, so its size is that of Object.
    EXPECT_EQ(extension->size, static_cast<int32_t>(sizeof(Object)));

    EXPECT_EQ(GetBaseClassID(18), 0);
    EXPECT_EQ(GetBaseClassID(TestProbe::kClassID), TestAbstractBase::kClassID);
    // The root answers its own ID, so a walk up the bases has to stop at 0 and cannot wait for an
    // invalid value.
    EXPECT_EQ(GetBaseClassID(0), 0);
}

TEST_F(ClassRegistrationTest, NamesAndIDsLookUpExactly)
{
    EXPECT_EQ(GetClassIDFromName("EditorExtension"), 18);
    EXPECT_EQ(GetClassIDFromName(EngineString("Object")), 0);
    // Case and trailing blanks count. A miss is -1 because 0 is the valid ID of Object.
    EXPECT_EQ(GetClassIDFromName("editorextension"), -1);
    EXPECT_EQ(GetClassIDFromName("EditorExtension "), -1);
    EXPECT_STREQ(GetClassNameFromID(18), "EditorExtension");
    EXPECT_EQ(GetClassIDFromName("Transform"), 4);
    EXPECT_EQ(GetClassIDFromName("transform"), -1);
    // An ID without a record gives an empty name, not null, although its record is null.
    EXPECT_STREQ(GetClassNameFromID(5), "");
    EXPECT_EQ(FindClassRecord(5), nullptr);
}

// Entries that log which of their functions ran.
void InitializeA()
{
    CallLog().push_back("initialise A");
}
void InitializeB()
{
    CallLog().push_back("initialise B");
}
void PostInitializeLow()
{
    CallLog().push_back("post 310");
}
void CleanupLow()
{
    CallLog().push_back("cleanup 310");
}
void CleanupHigh()
{
    CallLog().push_back("cleanup 311");
}

TEST_F(ClassRegistrationTest, DuplicateIDIsReportedOnceAndTheLaterRegistrationWins)
{
    ConsoleCapture console;
    RegisterObjectClass(311, nullptr, &InitializeA, nullptr, nullptr);
    EXPECT_EQ(console.All(), "");

    // Replaces the whole entry, so InitializeA never runs. The message comes with the second
    // registration, as the first one left the console empty.
    RegisterObjectClass(311, nullptr, &InitializeB, nullptr, &CleanupHigh);
    InitializeAllClasses();

    // Has to hold before Texts()[0] is read below.
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_TRUE(console.Contains("ClassID: 311 is already registered. ClassID's have to be unique"));
    EXPECT_EQ(console.Texts()[0].level, kConsoleError);
    EXPECT_THAT(CallLog(), ElementsAre("initialise B"));
}

TEST_F(ClassRegistrationTest, StartUpAndCleanUpRunInAscendingClassIDOrder)
{
    // Registered with the higher ID first, so the order of registration cannot pass for the order
    // by ID.
    RegisterObjectClass(311, nullptr, &InitializeA, nullptr, &CleanupHigh);
    RegisterObjectClass(310, nullptr, &InitializeB, &PostInitializeLow, &CleanupLow);

    InitializeAllClasses();
    PostInitializeAllClasses();
    CleanupAllClasses();
    // A second clean-up must not run the callbacks again: the log ends with one entry for each.
    CleanupAllClasses();

    // InitializeB belongs to 310 here, hence B before A. Class 311 passed no post-initialise
    // function and is skipped in that phase. Clean-up ascends as well and does not reverse the
    // start-up order.
    EXPECT_THAT(CallLog(),
                ElementsAre("initialise B", "initialise A", "post 310", "cleanup 310", "cleanup 311"));
}

// A variant of the probe with no class ID of its own, and a class below it that has one.
class IDlessProbeVariant : public TestProbe
{
    OXLEN_CLASS_WITHOUT_ID(TestProbe)

public:
    using TestProbe::TestProbe;
};

class ProbeBelowIDlessVariant : public IDlessProbeVariant
{
    OXLEN_CLASS_WITH_ID(ProbeBelowIDlessVariant, IDlessProbeVariant, 318, false)

public:
    using IDlessProbeVariant::IDlessProbeVariant;
};

// Checked at compile time: the ID of a base does not count as the class's own.
static_assert(!kHasClassID<IDlessProbeVariant> && kHasClassID<ProbeBelowIDlessVariant>);
static_assert(std::is_same_v<NearestClassWithID<IDlessProbeVariant>::Type, TestProbe>);

// A fixture of its own keeps class 318 out of ClassRegistrationTest, where it would turn up in the
// lists of derived IDs.
class ClassWithoutIDTest : public ObjectModelTest
{
    void RegisterFixtureClasses() override { RegisterClassOf<ProbeBelowIDlessVariant>(); }
};

TEST_F(ClassWithoutIDTest, AClassBelowABaseWithoutAnIDIsRecordedBelowTheNearestBaseWithOne)
{
    const ClassRecord* probe = FindClassRecord(TestProbe::kClassID);
    const ClassRecord* below = FindClassRecord(ProbeBelowIDlessVariant::kClassID);
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(below, nullptr);
    // The C++ base is the variant without an ID, so the record links past it to TestProbe.
    EXPECT_EQ(below->base, probe);
    EXPECT_STREQ(below->name, "ProbeBelowIDlessVariant");
    EXPECT_EQ(below->size, static_cast<int32_t>(sizeof(ProbeBelowIDlessVariant)));
    // The base keeps its own record: the variant between them adds none.
    EXPECT_STREQ(probe->name, "TestProbe");
    EXPECT_EQ(probe->size, static_cast<int32_t>(sizeof(TestProbe)));
    EXPECT_TRUE(IsDerivedFrom(ProbeBelowIDlessVariant::kClassID, TestProbe::kClassID));

    Object* made = Produce<ProbeBelowIDlessVariant>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetClassID(), ProbeBelowIDlessVariant::kClassID);
    // The cast must succeed across the level that has no record.
    EXPECT_EQ(DynamicCast<TestProbe>(made), made);
}

TEST_F(ClassRegistrationTest, DerivationMatrixAnswersEveryPairInOneBit)
{
    struct Case
    {
        int32_t derived;
        int32_t base;
        bool expected;
    };
    // A registered class derives from itself (18 from 18), but an ID without a record does not (5
    // from 5, 320 from 320). The relation is transitive and runs one way: 302 derives from 301 and
    // so from 18 and 0, while 301 does not derive from 302. IDs such as -1 and 5000 simply answer
    // false.
    const Case cases[] = {
        {18, 0, true},   {0, 0, true},      {18, 18, true},    {0, 18, false},   {302, 301, true},
        {302, 18, true}, {302, 0, true},    {301, 302, false}, {303, 18, false}, {303, 0, true},
        {5, 5, false},   {5, 0, false},     {18, 5, false},    {5000, 0, false}, {-1, 0, false},
        {0, -1, false},  {320, 320, false}, {1, 18, true},     {1, 0, true},     {18, 1, false},
        {4, 2, true},    {4, 1, false},     {3, 9, true},      {9, 18, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsDerivedFrom(c.derived, c.base), c.expected) << c.derived << " from " << c.base;
}

TEST_F(ClassRegistrationTest, DerivedClassIDsAscendAndMayLeaveAbstractClassesOut)
{
    // The base is part of its own result.
    EXPECT_THAT(DerivedClassIDs(0, false),
                ElementsAre(0, 1, 2, 3, 4, 6, 8, 9, 18, 78, 98, 130, 224, 301, 302, 303, 304, 305, 306, 307));
    // Against the list above, 0, 3, 6, 8, 9, 130 and 301 are gone, so an abstract base is left out
    // of its own result too.
    EXPECT_THAT(DerivedClassIDs(0, true),
                ElementsAre(1, 2, 4, 18, 78, 98, 224, 302, 303, 304, 305, 306, 307));
    EXPECT_THAT(DerivedClassIDs(18, false),
                ElementsAre(1, 2, 4, 8, 18, 130, 224, 301, 302, 304, 305, 306, 307));
    EXPECT_THAT(DerivedClassIDs(301, true), ElementsAre(302));
    // Class 2 is not abstract and therefore stays in the filtered list.
    EXPECT_THAT(DerivedClassIDs(2, true), ElementsAre(2, 4, 224, 304, 305, 306, 307));
    EXPECT_THAT(DerivedClassIDs(9, false), ElementsAre(3, 6, 9, 78, 98));
    // An ID without a record yields nothing, not even itself.
    EXPECT_THAT(DerivedClassIDs(5, false), IsEmpty());
}

TEST_F(ClassRegistrationTest, ProduceObjectRegistersByMode)
{
    // Instance ID 0 asks for a generated one, which is negative.
    Object* plain = ProduceObject(18, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetInstanceID(), -12);
    EXPECT_EQ(plain->GetClassID(), 18);
    EXPECT_EQ(DereferencePPtr(-12), plain);

    Object* loading = ProduceObject(18, 0, kMemBaseObject, kCreateObjectFromLoadingThread);
    EXPECT_EQ(loading->GetInstanceID(), -14);
    // With a generated ID the object can be found at once even in loading-thread mode, unlike the
    // one with a given ID further down.
    EXPECT_EQ(DereferencePPtr(-14), loading);

    Object* lockedByCaller;
    {
        // In this mode the caller holds the registry lock around the call, and the object is
        // registered when the call returns.
        ObjectRegistryLock lock;
        lockedByCaller = ProduceObject(18, 0, kMemBaseObject, kCreateObjectRegistryLocked);
    }
    EXPECT_EQ(lockedByCaller->GetInstanceID(), -16);
    EXPECT_EQ(DereferencePPtr(-16), lockedByCaller);

    Object* givenDefault = ProduceObject(TestProbe::kClassID, 12, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(givenDefault->GetInstanceID(), 12);
    EXPECT_EQ(DereferencePPtr(12), givenDefault);

    Object* givenLoading =
        ProduceObject(TestProbe::kClassID, 14, kMemBaseObject, kCreateObjectFromLoadingThread);
    EXPECT_EQ(givenLoading->GetInstanceID(), 14);
    EXPECT_EQ(givenLoading->GetClassID(), TestProbe::kClassID);
    // The object exists and knows its ID, but a lookup misses it until RegisterInstance is called
    // under the registry lock.
    EXPECT_EQ(DereferencePPtr(14), nullptr);
    {
        ObjectRegistryLock lock;
        Object::RegisterInstance(givenLoading);
    }
    EXPECT_EQ(DereferencePPtr(14), givenLoading);

    Object* givenLocked;
    {
        ObjectRegistryLock lock;
        givenLocked = ProduceObject(TestProbe::kClassID, 16, kMemBaseObject, kCreateObjectRegistryLocked);
    }
    EXPECT_EQ(DereferencePPtr(16), givenLocked);
}

TEST_F(ClassRegistrationTest, AbstractAndUnknownClassesProduceNothingAndConsumeNoID)
{
    // The first three classes are abstract; 5 and 5000 have no record. Both cases answer null.
    EXPECT_EQ(ProduceObject(Object::kClassID, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(ProduceObject(TestAbstractBase::kClassID, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(ProduceObject(9, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(ProduceObject(5, 0, kMemBaseObject, kCreateObjectDefault), nullptr);
    EXPECT_EQ(ProduceObject(5000, 0, kMemBaseObject, kCreateObjectDefault), nullptr);

    // -12 is the first generated ID, so the five failed attempts used up none.
    EXPECT_EQ(Produce<TestProbe>()->GetInstanceID(), -12);
}

TEST_F(ClassRegistrationTest, FindObjectsOfClassCollectsDerivedObjectsAndSortsOnRequest)
{
    // The given ID is 30. The next three objects get -12, -14 and -16 in the order they are
    // produced.
    TestProbe* probe = Produce<TestProbe>(30);
    Object* extension = ProduceObject(18, 0, kMemBaseObject, kCreateObjectDefault);
    Produce<TestPlainObject>();
    TestProbe* runtimeProbe = Produce<TestProbe>();

    dynamic_array<Object*> extensions(kMemTempAlloc);
    FindObjectsOfClass(18, extensions, true);
    // Ascending by instance ID: -16, -12, 30. The object made last comes first, and the plain one
    // is missing because it does not derive from 18.
    EXPECT_THAT(std::vector<Object*>(extensions.begin(), extensions.end()),
                ElementsAre(runtimeProbe, extension, probe));

    dynamic_array<Object*> everything(kMemTempAlloc);
    FindObjectsOfClass(0, everything, false);
    // Only the count is compared, since no order was asked for.
    EXPECT_EQ(everything.size(), 4u);

    dynamic_array<int32_t> probeIDs(kMemTempAlloc);
    FindAllDerivedObjectIDs(TestAbstractBase::kClassID, probeIDs, true);
    // The base asked for is abstract, so only objects of classes below it can match.
    EXPECT_THAT(std::vector<int32_t>(probeIDs.begin(), probeIDs.end()), ElementsAre(-16, 30));

    dynamic_array<int32_t> none(kMemTempAlloc);
    // Class 4 is registered, but no object of it was made.
    FindAllDerivedObjectIDs(4, none, true);
    EXPECT_TRUE(none.empty());
}

TEST_F(ClassRegistrationTest, DynamicCastFollowsTheClassIDBits)
{
    Object* probe = Produce<TestProbe>();
    Object* plain = Produce<TestPlainObject>();

    // The static type is Object throughout, so each answer comes from the class ID the object
    // carries.
    EXPECT_EQ(DynamicCast<EditorExtension>(probe), probe);
    EXPECT_EQ(DynamicCast<TestAbstractBase>(probe), probe);
    EXPECT_EQ(DynamicCast<EditorExtension>(plain), nullptr);
    EXPECT_EQ(DynamicCast<TestProbe>(plain), nullptr);
    // Null goes in and null comes out, just as for a failed cast.
    EXPECT_EQ(DynamicCast<EditorExtension>(nullptr), nullptr);
    EXPECT_EQ(DynamicCast<Object>(plain), plain);
}
} // namespace
