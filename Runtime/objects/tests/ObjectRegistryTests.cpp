/*
 * Exercises how instance IDs are handed out, looked up and resolved to objects. Objects made
 * without an ID get a negative even one, while the positive IDs used here are given explicitly or
 * known to the fake persistence service. Lookups use the registry map, and for positive IDs may go
 * on to that service, which logs its calls once a test has installed it.
 */
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/objects/ObjectModelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

using ::testing::ElementsAre;

namespace
{
class ObjectRegistryTest : public ObjectModelTest
{
};

TEST_F(ObjectRegistryTest, RunTimeObjectsGetEvenIDsCountingDownFromMinusTwelve)
{
    TestProbe* first = Produce<TestProbe>();
    TestProbe* second = Produce<TestProbe>();
    TestPlainObject* third = Produce<TestPlainObject>();

    EXPECT_EQ(first->GetInstanceID(), -12);
    EXPECT_EQ(second->GetInstanceID(), -14);
    EXPECT_EQ(third->GetInstanceID(), -16);
    EXPECT_EQ(third->GetClassID(), TestPlainObject::kClassID);
    EXPECT_EQ(DereferencePPtr(-14), second);
}

TEST_F(ObjectRegistryTest, SkippingLowIDsContinuesBelowMinusTenThousandOnce)
{
    // Fifteen objects take -12 down to -40 in steps of two, so the next one gets -42.
    for (int i = 0; i < 15; ++i)
        Produce<TestPlainObject>();
    EXPECT_EQ(Produce<TestPlainObject>()->GetInstanceID(), -42);

    Object::SkipLowRuntimeInstanceIDs();
    EXPECT_EQ(Produce<TestPlainObject>()->GetInstanceID(), -10002);

    // Already below -9999: the counter stays where it is.
    Object::SkipLowRuntimeInstanceIDs();
    EXPECT_EQ(Produce<TestPlainObject>()->GetInstanceID(), -10004);
}

TEST(RuntimeInstanceIDCounter, ExhaustionIsReportedInsteadOfWrappingIntoFileIDs)
{
    ConsoleCapture console;
    // A local counter two above the minimum leaves room for exactly one more ID and does not touch
    // the counter used for real objects.
    int32_t counter = std::numeric_limits<int32_t>::min() + 2;

    EXPECT_EQ(TakeNextRuntimeInstanceID(counter), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(console.Contains("exhausted"));

    // Another step of two would wrap to a positive number, so the result is 0 and the counter
    // stays at the minimum.
    EXPECT_EQ(TakeNextRuntimeInstanceID(counter), 0);
    EXPECT_EQ(counter, std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(console.Contains("Run-time instance IDs are exhausted"));
}

TEST_F(ObjectRegistryTest, NegativeIDsAreFoundOnlyInTheMapAndPositiveOnesByThePersistentManager)
{
    FakeObjectPersistence persistence;
    ServiceSlot<ObjectPersistence>::Install(&persistence);
    TestProbe* runtimeObject = Produce<TestProbe>();
    // Made with the loading-thread flag, this object is reached through the persistence service:
    // the log below holds a request for each lookup of 5.
    TestProbe* fileObject = Produce<TestProbe>(5, kCreateObjectFromLoadingThread);
    persistence.loadable[5] = fileObject;

    // InstanceIDToObject does not find a negative ID even while the object is registered;
    // DereferencePPtr does.
    EXPECT_EQ(InstanceIDToObject(runtimeObject->GetInstanceID()), nullptr);
    EXPECT_EQ(DereferencePPtr(runtimeObject->GetInstanceID()), runtimeObject);
    EXPECT_EQ(DereferencePPtr(0), nullptr);
    EXPECT_EQ(InstanceIDToObject(0), nullptr);
    EXPECT_EQ(DereferencePPtr(5), fileObject);
    EXPECT_EQ(ResolveInstanceID(5, false), fileObject);
    EXPECT_EQ(ResolveInstanceID(5, true), nullptr);
    EXPECT_THAT(CallLog(), ElementsAre("find or load 5", "find or load 5", "threaded find or load 5"));

    CallLog().clear();
    int32_t destroyedID = runtimeObject->GetInstanceID();
    DestroyObjectInternal(runtimeObject);
    EXPECT_EQ(DereferencePPtr(destroyedID), nullptr);
    EXPECT_THAT(CallLog(), ElementsAre("cleanup unregistered with ID", "destructor"));

    DeleteObject(fileObject);
}

TEST_F(ObjectRegistryTest, AvailabilityAndLoadedIDsFollowTheMapAndThePersistentManager)
{
    FakeObjectPersistence persistence;
    ServiceSlot<ObjectPersistence>::Install(&persistence);
    persistence.loadableByFile = {7};
    TestProbe* registered = Produce<TestProbe>(9);

    EXPECT_TRUE(IsObjectAvailable(registered->GetInstanceID()));
    EXPECT_TRUE(IsObjectAvailable(7));
    EXPECT_FALSE(IsObjectAvailable(8));
    // No run-time object was made here, so -12, the first ID one would get, is unused.
    EXPECT_FALSE(IsObjectAvailable(-12));

    // Entries whose object is in the map become 0, repeated ones too; 7 can be loaded but is not,
    // so it stays.
    int32_t ids[] = {7, 9, 8, 9};
    ClearLoadedInstanceIDs(ids, 4);
    EXPECT_THAT(ids, ElementsAre(7, 0, 8, 0));

    EXPECT_EQ(InstanceIDToFileAndPathID(9).pathID, 90);
    EXPECT_EQ(InstanceIDToFileAndPathID(0).fileIndex, 0);
    EXPECT_EQ(FileIDPathIDToInstanceID({0, 70}), 7);
}

TEST_F(ObjectRegistryTest, WithoutPersistentManagerNothingLoadsOrTranslates)
{
    EXPECT_EQ(DereferencePPtr(3), nullptr);
    EXPECT_FALSE(IsObjectAvailable(3));
    EXPECT_EQ(InstanceIDToFileAndPathID(3).pathID, 0);
    EXPECT_EQ(FileIDPathIDToInstanceID({0, 30}), 0);
}

TEST_F(ObjectRegistryTest, SecondInsertionOfAnIDLeavesTheMapUnchanged)
{
    TestProbe* first = Produce<TestProbe>(21);
    // Keeps 21 as its own ID although the map goes on holding the first object.
    TestProbe* second = Produce<TestProbe>(21, kCreateObjectRegistryLocked);

    EXPECT_EQ(DereferencePPtr(21), first);
    EXPECT_EQ(second->GetInstanceID(), 21);

    // Destroying the object the map does not hold leaves the other's entry in place.
    DestroyObjectInternal(second);
    EXPECT_EQ(DereferencePPtr(21), first);
}

TEST_F(ObjectRegistryTest, TypedReferencesCheckTheClassOfTheTarget)
{
    TestProbe* probe = Produce<TestProbe>();
    TestPlainObject* plain = Produce<TestPlainObject>();

    PPtr<EditorExtension> toProbe(probe);
    PPtr<EditorExtension> toPlain;
    // Setting the ID directly gets past the compile-time type, so the mismatch shows up when the
    // reference is resolved, as null.
    toPlain.SetInstanceID(plain->GetInstanceID());
    PPtr<Object> toPlainObject(plain);

    EXPECT_EQ(static_cast<EditorExtension*>(toProbe), probe);
    EXPECT_EQ(static_cast<EditorExtension*>(toPlain), nullptr);
    EXPECT_EQ(static_cast<Object*>(toPlainObject), plain);
    EXPECT_EQ(PPtr<TestProbe>(nullptr).GetInstanceID(), 0);

    DestroyObjectInternal(probe);
    // The reference goes by instance ID, so it resolves to null after destruction instead of
    // dangling.
    EXPECT_EQ(static_cast<EditorExtension*>(toProbe), nullptr);
}

TEST_F(ObjectRegistryTest, FlagsWordKeepsLabelHideFlagsPersistenceAndClassApart)
{
    TestProbe* probe =
        static_cast<TestProbe*>(ProduceObject(TestProbe::kClassID, 0, kMemPermanent, kCreateObjectDefault));

    // Just the low six bits fit the field: 0xFFFF is kept as 0x3F, and the bits above must not
    // spill into the label, persistence flag or class.
    probe->SetHideFlags(0xFFFF);
    probe->SetIsPersistent(true);
    EXPECT_EQ(probe->GetHideFlags(), 0x3Fu);
    EXPECT_TRUE(probe->IsPersistent());
    EXPECT_EQ(probe->GetMemoryLabel(), kMemPermanent);
    EXPECT_EQ(probe->GetClassID(), TestProbe::kClassID);
    EXPECT_STREQ(probe->GetClassName(), "TestProbe");

    // The setter replaces the old flags rather than adding to them, so 0x3F becomes 0x5.
    probe->SetHideFlags(0x5);
    probe->SetIsPersistent(false);
    EXPECT_EQ(probe->GetHideFlags(), 0x5u);
    EXPECT_FALSE(probe->IsPersistent());
    EXPECT_EQ(probe->GetMemoryLabel(), kMemPermanent);
    EXPECT_EQ(probe->GetClassID(), TestProbe::kClassID);
}

} // namespace
