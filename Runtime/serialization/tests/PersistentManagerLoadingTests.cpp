/*
 * Loads files through the persistent manager and checks each stage an object passes: read into the
 * pending table, then integrated, which registers and awakes it. Most tests write a file, restart
 * the manager, ask for instance IDs by path and path ID, and then either load the file as a whole
 * or dereference an ID. Dereferencing does all stages at once, while LoadFileObjects leaves the
 * objects pending and answers true for failure. The PendingObjectTable tests use the table alone,
 * for its growth, shrinking and handling of erased entries. The last test runs a load and the
 * integration on two threads, which share the table under the pending lock.
 */
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/persistent/ProgressCounter.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/PersistentManagerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace
{
// An asset whose read dereferences its reference at once, as a read routine must never do.
class DereferencingAsset : public NamedObject
{
    OXLEN_CLASS_WITH_ID(DereferencingAsset, NamedObject, 307, false)

public:
    DereferencingAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    PPtr<Object> m_Other;
    // Null is also the starting value, so a test has to look at the console as well to know that
    // the dereference was tried and refused.
    Object* dereferenced = nullptr;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Other, "m_Other");
        // Limited to reading, so writing the asset or building its type tree does not dereference
        // anything.
        if constexpr (TransferFunction::IsReading())
            dereferenced = InstanceIDToObject(m_Other.GetInstanceID());
    }
};

class PersistentManagerLoadingTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        // Added after the base has set up, for this fixture's own class; without a transfer record
        // the asset would write and read nothing.
        RegisterObjectModelTransfer<DereferencingAsset>();
    }
    void RegisterFixtureClasses() override
    {
        PersistentManagerTest::RegisterFixtureClasses();
        RegisterClassOf<DereferencingAsset>();
    }

    void IntegrateAll()
    {
        // The lock is held until the function returns, so all pending objects are integrated in
        // one go under the manager's lock.
        ScopedMutexLock lock(Manager().GetManagerLock());
        Manager().IntegrateAllPending();
    }

    // Calls damage with the path of the file referred to, once both files are written and the
    // manager is restarted. The text in what is the middle part of the expected message.
    void ExpectUnreadableFileNamedOnce(const std::function<void(const std::string&)>& damage,
                                       const std::string& what);
};

TEST_F(PersistentManagerLoadingTest, ASceneLoadTakesItsIDsFromAReservedRangeWithoutKeys)
{
    std::vector<std::pair<int64_t, Object*>> objects;
    for (int64_t pathID : {1, 5, 9})
        objects.push_back({pathID, NewAsset("scene object")});
    Write("level0", objects);
    RestartManager();
    // Gives the ID range a known start, so the exact IDs can be checked.
    Manager().GetRemap().RaiseHighestID(20000);

    const int64_t pathIDs[3] = {1, 5, 9};
    int32_t ids[3] = {};
    ASSERT_FALSE(Manager().LoadFileObjects(Path("level0").c_str(), pathIDs, ids, 3, true, nullptr));
    // An ID is found from the path ID and not from the position in the list: 20000 + 2 * (path ID
    // + 1). That gives 20004 for 1, 20012 for 5 and 20020 for 9, so gaps between path IDs stay as
    // gaps in the range.
    EXPECT_EQ(ids[0], 20004);
    EXPECT_EQ(ids[1], 20012);
    EXPECT_EQ(ids[2], 20020);
    EXPECT_EQ(Manager().GetRemap().GetHighestID(), 20020);
    for (int32_t id : ids)
    {
        ObjectKey key;
        // These IDs cannot be turned back into a file and path ID, unlike the ones given out by
        // InstanceIDForPathAndPathID.
        EXPECT_FALSE(Manager().InstanceIDToObjectKey(id, key));
        PendingObject* pending = Manager().FindPendingObject(id);
        ASSERT_NE(pending, nullptr);
        // The object is completely read but still waits for integration.
        EXPECT_TRUE(pending->readDone);
        EXPECT_FALSE(pending->object->IsPersistent());
    }
    // The next mapping continues after the range.
    EXPECT_EQ(Manager().InstanceIDForPathAndPathID("other", 1), 20022);
}

TEST_F(PersistentManagerLoadingTest, ASceneWhoseRangeCannotBeReservedLoadsNothing)
{
    Write("level0", {{1, NewAsset("a")}, {1000, NewAsset("b")}});
    RestartManager();
    // Leaves 1500 IDs. Path ID 1000 would need the one 2 * 1001 = 2002 above the highest, so two
    // objects are enough to run out: the range follows the largest path ID and not the number of
    // objects.
    Manager().GetRemap().RaiseHighestID(std::numeric_limits<int32_t>::max() - 1500);
    const int64_t pathIDs[2] = {1, 1000};
    int32_t ids[2] = {};
    ConsoleCapture console;
    EXPECT_TRUE(Manager().LoadFileObjects(Path("level0").c_str(), pathIDs, ids, 2, true, nullptr));
    EXPECT_TRUE(console.Contains("Persistent instance IDs are exhausted"));
    // Path ID 1 alone would have fitted, but the load is refused as a whole before anything
    // becomes pending.
    EXPECT_TRUE(Manager().GetPendingTable().Empty());
}

TEST_F(PersistentManagerLoadingTest, ReferencesAcrossFilesWrittenThroughTheManagerResolveBothWays)
{
    CountingAsset* a = NewAsset("a");
    CountingAsset* b = NewAsset("b", a);
    // Closes the circle, since b was made with a reference to a.
    a->m_Other.SetInstanceID(b->GetInstanceID());
    // A file's objects are entered when it is written: the second file is written again once the first is
    // entered, so that each refers to the other.
    Write("second", {{7, b}});
    Write("first", {{3, a}});
    Write("second", {{7, b}});
    RestartManager();

    // Asking for the ID does not load the object; the dereference on the next line does.
    const int32_t aID = Manager().InstanceIDForPathAndPathID(Path("first").c_str(), 3);
    auto* readA = dynamic_cast<CountingAsset*>(DereferencePPtr(aID));
    ASSERT_NE(readA, nullptr);
    EXPECT_STREQ(readA->GetName(), "a");
    EXPECT_TRUE(readA->IsPersistent());
    // Each awake ran exactly once, the threaded one as well as the one at integration.
    EXPECT_EQ(readA->awakes, 1);
    EXPECT_EQ(readA->lastAwakeMode, kAwakeLoadedFromFile);
    EXPECT_EQ(readA->threadedAwakes, 1);

    ObjectKey key;
    // The reference already has an ID that leads to the second file, although nothing of that file
    // has been loaded yet.
    ASSERT_TRUE(Manager().InstanceIDToObjectKey(readA->m_Other.GetInstanceID(), key));
    EXPECT_EQ(Manager().GetPathName(key.fileIndex), Path("second"));
    EXPECT_EQ(key.pathID, 7);
    auto* readB = dynamic_cast<CountingAsset*>(DereferencePPtr(readA->m_Other.GetInstanceID()));
    ASSERT_NE(readB, nullptr);
    EXPECT_STREQ(readB->GetName(), "b");
    // The reference back gives the very ID asked for at the start, so both files agree on one ID
    // per object.
    EXPECT_EQ(readB->m_Other.GetInstanceID(), aID);
    EXPECT_EQ(Manager().StoredClassIDOf(aID), CountingAsset::kClassID);
}

// A file other files refer into that is missing or cannot be read: the first object asked of it names the
// file and what is wrong with it, once; its objects are missing.
void PersistentManagerLoadingTest::ExpectUnreadableFileNamedOnce(
    const std::function<void(const std::string&)>& damage, const std::string& what)
{
    CountingAsset* a = NewAsset("a");
    CountingAsset* b = NewAsset("b", a);
    a->m_Other.SetInstanceID(b->GetInstanceID());
    // Written before the first file, so that b already has a location when the reference to it is
    // stored.
    Write("second", {{7, b}});
    Write("first", {{3, a}});
    RestartManager();
    // Comes after the restart and before any load, so the new manager meets the file in its
    // damaged state.
    damage(Path("second"));

    const int32_t aID = Manager().InstanceIDForPathAndPathID(Path("first").c_str(), 3);
    auto* readA = dynamic_cast<CountingAsset*>(DereferencePPtr(aID));
    ASSERT_NE(readA, nullptr);
    // Starts only now, so messages from loading the first file are not counted.
    ConsoleCapture console;
    EXPECT_EQ(DereferencePPtr(readA->m_Other.GetInstanceID()), nullptr);
    // The second request must fail as quietly as the single message below demands; the file is not
    // reported again.
    EXPECT_EQ(DereferencePPtr(readA->m_Other.GetInstanceID()), nullptr);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_NE(console.Texts()[0].text.find("The file '" + Path("second") + "' " + what +
                                           "; the objects other files refer to in it cannot be loaded."),
              std::string::npos)
        << console.Texts()[0].text;
}

TEST_F(PersistentManagerLoadingTest, AMissingFileIsNamedOnceWhenItsObjectsAreAskedFor)
{
    ExpectUnreadableFileNamedOnce([](const std::string& file) { std::remove(file.c_str()); }, "is missing");
}

TEST_F(PersistentManagerLoadingTest, ACutFileIsNamedOnceWhenItsObjectsAreAskedFor)
{
    // Ten bytes are left, so the file still exists and the message must differ from the one for a
    // missing file.
    ExpectUnreadableFileNamedOnce([](const std::string& file) { std::filesystem::resize_file(file, 10); },
                                  "is damaged: it is cut short or is no serialized file");
}

TEST_F(PersistentManagerLoadingTest, DereferencingDuringAReadIsRefused)
{
    auto* reader = static_cast<DereferencingAsset*>(
        ProduceObject(DereferencingAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    CountingAsset* target = NewAsset("target");
    // The target is in the same file as the reader and can be loaded, so only the read under way
    // can be the reason for the refusal.
    reader->m_Other.SetInstanceID(target->GetInstanceID());
    Write("level", {{1, reader}, {2, target}});
    RestartManager();

    ConsoleCapture console;
    auto* read = dynamic_cast<DereferencingAsset*>(
        DereferencePPtr(Manager().InstanceIDForPathAndPathID(Path("level").c_str(), 1)));
    ASSERT_NE(read, nullptr);
    // The refusal costs only the inner dereference; the asset being read is still loaded and
    // returned.
    EXPECT_EQ(read->dereferenced, nullptr);
    EXPECT_TRUE(
        console.Contains("Recursive Serialization is not supported. You can't dereference a PPtr while "
                         "loading."));
    // Outside the read the same reference loads.
    EXPECT_NE(DereferencePPtr(read->m_Other.GetInstanceID()), nullptr);
}

TEST_F(PersistentManagerLoadingTest, AnUnproducibleClassIsReportedAndTheLoadGoesOn)
{
    WriteAssets("level", 3);
    // The object table entry of path ID 2: the path ID, the byte start and size, the type ID, then the class.
    std::vector<uint8_t> bytes = Load("level");
    bool patched = false;
    // Tries every byte offset, as the place of the table is not known here. An entry has the path
    // ID at 0, the byte start at 8, the size at 12, the type ID at 16 and the class at 20, so 22
    // bytes must be left. Values are copied out because an offset need not be aligned.
    for (size_t at = 0; at + 22 <= bytes.size() && !patched; ++at)
    {
        int64_t pathID;
        uint32_t typeID;
        uint16_t classID;
        std::memcpy(&pathID, &bytes[at], 8);
        std::memcpy(&typeID, &bytes[at + 16], 4);
        std::memcpy(&classID, &bytes[at + 20], 2);
        // All three must match, since a lone 2 could easily turn up elsewhere in the file.
        if (pathID == 2 && typeID == CountingAsset::kClassID && classID == CountingAsset::kClassID)
        {
            const uint16_t unknown = 999;
            std::memcpy(&bytes[at + 20], &unknown, 2);
            patched = true;
        }
    }
    ASSERT_TRUE(patched);
    RestartManager();
    // Saved after the restart, so the file the new manager reads is the changed one.
    Save("level", bytes);

    const int64_t pathIDs[3] = {1, 2, 3};
    int32_t ids[3];
    ProgressCounter progress;
    progress.total = 3;
    int32_t calls = 0;
    progress.callbacks.push_back({[](Object*, void* data) { ++*static_cast<int32_t*>(data); }, &calls});
    ConsoleCapture console;
    // One object that cannot be made does not fail the load: the answer is still false, and every
    // requested ID is filled in, including that of the missing object.
    ASSERT_FALSE(Manager().LoadFileObjects(Path("level").c_str(), pathIDs, ids, 3, false, &progress));
    EXPECT_TRUE(console.Contains("Could not produce class with ID 999"));
    EXPECT_NE(Manager().FindPendingObject(ids[0]), nullptr);
    EXPECT_EQ(Manager().FindPendingObject(ids[1]), nullptr);
    EXPECT_NE(Manager().FindPendingObject(ids[2]), nullptr);
    // The callback runs once for each object that was made, so not for path ID 2.
    EXPECT_EQ(calls, 2);
    // Progress counts the failed object too; otherwise it would stop at 2 of 3 and never reach the
    // total.
    EXPECT_EQ(progress.current, 3.0f);
}

TEST_F(PersistentManagerLoadingTest, APendingObjectIsIntegratedByADereference)
{
    WriteAssets("level", 2);
    RestartManager();
    std::atomic<float> shown = 0.0f;
    ProgressCounter progress;
    progress.destination = &shown;
    // Null lists and a count of -1 ask for every object in the file.
    ASSERT_FALSE(Manager().LoadFileObjects(Path("level").c_str(), nullptr, nullptr, -1, false, &progress));
    EXPECT_EQ(shown.load(), 1.0f);
    const int32_t first = Manager().InstanceIDForPathAndPathID(Path("level").c_str(), 1);
    const int32_t second = Manager().InstanceIDForPathAndPathID(Path("level").c_str(), 2);
    ASSERT_NE(Manager().FindPendingObject(first), nullptr);
    // A pending object is not registered yet, so a lookup in the registry does not find it.
    EXPECT_EQ(Registered(first), nullptr);

    auto* integrated = dynamic_cast<CountingAsset*>(DereferencePPtr(first));
    ASSERT_NE(integrated, nullptr);
    EXPECT_EQ(Registered(first), integrated);
    EXPECT_EQ(integrated->awakes, 1);
    // Still one: integration finishes the object that was read earlier and does not repeat its
    // threaded awake.
    EXPECT_EQ(integrated->threadedAwakes, 1);
    EXPECT_EQ(Manager().FindPendingObject(first), nullptr);
    EXPECT_NE(Manager().FindPendingObject(second), nullptr) << "only the dereferenced object is integrated";

    // Loading again skips both: one is registered, the other pending.
    ProgressCounter again;
    ASSERT_FALSE(Manager().LoadFileObjects(Path("level").c_str(), nullptr, nullptr, -1, false, &again));
    // Only the second object is pending. The first was not read again although it has left the
    // table, because it is registered.
    EXPECT_EQ(Manager().GetPendingTable().Size(), 1u);
    IntegrateAll();
    EXPECT_TRUE(Manager().GetPendingTable().Empty());
    EXPECT_EQ(dynamic_cast<CountingAsset*>(Registered(second))->awakes, 1);
}

TEST_F(PersistentManagerLoadingTest, ReloadingFromDiskRereadsTheObjectOrReportsWhyNot)
{
    WriteAssets("level", 1);
    RestartManager();
    auto* loaded = dynamic_cast<CountingAsset*>(
        DereferencePPtr(Manager().InstanceIDForPathAndPathID(Path("level").c_str(), 1)));
    ASSERT_NE(loaded, nullptr);
    loaded->SetName("changed");
    EXPECT_TRUE(Manager().ReloadFromDisk(*loaded));
    // The name written to the file is back, in the same object that the caller holds.
    EXPECT_STREQ(loaded->GetName(), "0");
    // Awakes once for the load and once for the reload.
    EXPECT_EQ(loaded->awakes, 2);

    ConsoleCapture console;
    CountingAsset* runtime = NewAsset("runtime");
    EXPECT_FALSE(Manager().ReloadFromDisk(*runtime));
    EXPECT_TRUE(console.Contains("Trying to reload asset from disk that is not stored on disk"));
    // Both the manager's stream and the cached file of the read manager are closed first, so the
    // next reload has to go to the disk and finds the file gone.
    Manager().CloseStream(Path("level").c_str(), true);
    GetAsyncReadManager()->CloseCachedFile(Path("level").c_str());
    std::remove(Path("level").c_str());
    EXPECT_FALSE(Manager().ReloadFromDisk(*loaded));
    EXPECT_TRUE(console.Contains("Trying to reload asset but can't find object on disk"));
}

// Asking for a loaded object by its ID answers that object, with the changes made to it since its load,
// reads nothing again and leaves the objects of a load under way pending for that load: a second read put a
// copy in the map in place of the live object (which the objects that held the live one still pointed at)
// and integrated every pending object with it.
TEST_F(PersistentManagerLoadingTest, ALoadedObjectAskedForByItsIDIsTheLiveObjectNotAReadCopy)
{
    WriteAssets("level", 1);
    WriteAssets("scene", 2);
    RestartManager();
    const int32_t id = Manager().InstanceIDForPathAndPathID(Path("level").c_str(), 1);
    auto* loaded = dynamic_cast<CountingAsset*>(DereferencePPtr(id));
    ASSERT_NE(loaded, nullptr);
    loaded->SetName("changed");
    ProgressCounter progress;
    // Leaves the two scene objects pending, as they are while a load is under way.
    ASSERT_FALSE(Manager().LoadFileObjects(Path("scene").c_str(), nullptr, nullptr, -1, false, &progress));
    ASSERT_EQ(Manager().GetPendingTable().Size(), 2u);

    for (int asked = 0; asked < 3; ++asked)
        EXPECT_EQ(InstanceIDToObject(id), loaded);
    EXPECT_EQ(Registered(id), loaded);
    EXPECT_STREQ(loaded->GetName(), "changed");
    EXPECT_EQ(loaded->awakes, 1);
    EXPECT_EQ(Manager().GetPendingTable().Size(), 2u);
}

TEST(PendingObjectTableTest, AReservedBatchGrowsTheTableOnceAndAnEmptiedTableIsReusedForTheNext)
{
    PendingObjectTable table;
    auto insertEvery = [&](int32_t first, int32_t last)
    {
        for (int32_t id = first; id <= last; id += 2)
        {
            PendingObject entry;
            entry.instanceID = id;
            table.Insert(entry);
            // Checked after every insert, so a rebuild in the middle of the batch would be seen at
            // the ID that caused it.
            ASSERT_EQ(table.BucketCount(), 2048u) << id;
        }
    };
    PendingObject kept;
    // Stays in the table throughout and must survive the reservation, the erasing and the second
    // batch.
    kept.instanceID = -6;
    table.Insert(kept);
    // The batch is added to the entry already there: 1,001 entries at most half full need 2,002
    // buckets, and the next power of two is 2,048.
    table.Reserve(1000);
    EXPECT_EQ(table.BucketCount(), 2048u) << "1,001 entries fill at most half";
    insertEvery(2, 2000);
    EXPECT_EQ(table.Size(), 1001u);

    // Erased through the entries found; the next batch's reservation keeps the size instead of halving.
    for (int32_t id = 2; id <= 2000; id += 2)
        table.Erase(*table.Find(id));
    EXPECT_EQ(table.Size(), 1u);
    table.Reserve(1000);
    // One live entry in 2,048 is far below the fifth at which an insert would halve the table; the
    // reservation counts the entries still to come.
    EXPECT_EQ(table.BucketCount(), 2048u);
    // Uses odd IDs, none of which was in the first batch, so ID 1001 is found afterwards and 1000
    // is not.
    insertEvery(3, 2001);
    EXPECT_EQ(table.Size(), 1001u);
    EXPECT_NE(table.Find(-6), nullptr);
    EXPECT_NE(table.Find(1001), nullptr);
    EXPECT_EQ(table.Find(1000), nullptr);
}

TEST(PendingObjectTableTest, GrowsToKeepHalfTheBucketsFreeAndShrinksAfterErasing)
{
    PendingObjectTable table;
    EXPECT_EQ(table.BucketCount(), 32u);
    for (int32_t id = 2; id <= 32; id += 2)
    {
        PendingObject entry;
        entry.instanceID = id;
        table.Insert(entry);
    }
    EXPECT_EQ(table.Size(), 16u);
    EXPECT_EQ(table.BucketCount(), 32u) << "16 of 32 is still half";
    PendingObject seventeenth;
    seventeenth.instanceID = -20;
    // The seventeenth entry would take more than half of 32 buckets, so the table doubles and
    // every entry has to be found in its new place.
    table.Insert(seventeenth);
    EXPECT_EQ(table.BucketCount(), 64u);
    for (int32_t id = 2; id <= 32; id += 2)
        ASSERT_NE(table.Find(id), nullptr) << id;
    ASSERT_NE(table.Find(-20), nullptr);
    EXPECT_EQ(table.Find(4)->instanceID, 4);
    EXPECT_EQ(table.Find(34), nullptr);
    // Free and erased buckets are marked with these two keys; looking for a mark must not answer
    // such a bucket as an entry.
    EXPECT_EQ(table.Find(PendingObjectTable::kEmptyKey), nullptr);
    EXPECT_EQ(table.Find(PendingObjectTable::kDeletedKey), nullptr);

    // Erasing leaves the size until the next insert, which halves while the live entries are below a fifth.
    for (int32_t id = 2; id <= 28; id += 2)
        table.Erase(id);
    // 17 entries less the 14 with IDs 2 to 28 leaves 30, 32 and -20.
    EXPECT_EQ(table.Size(), 3u);
    EXPECT_EQ(table.BucketCount(), 64u);
    EXPECT_EQ(table.Find(30)->instanceID, 30);
    PendingObject again;
    again.instanceID = 40;
    table.Insert(again);
    // A fifth of 64 is 12.8 and only 3 entries were live, so this insert halves the table to 32.
    EXPECT_EQ(table.BucketCount(), 32u);
    EXPECT_EQ(table.Size(), 4u);
    for (int32_t id : {30, 32, -20, 40})
        EXPECT_NE(table.Find(id), nullptr) << id;
    EXPECT_EQ(table.Find(2), nullptr);

    // Many inserts and erases of colliding and fresh IDs never lose a live entry.
    for (int32_t round = 0; round < 2000; ++round)
    {
        // From round 10 on each insert is followed by erasing the ID added ten rounds before, so
        // at most 15 entries are live while 2,000 different IDs pass through. Erased buckets have
        // to be cleared or reused along the way.
        PendingObject entry;
        entry.instanceID = 1000 + round * 2;
        table.Insert(entry);
        if (round >= 10)
            table.Erase(1000 + (round - 10) * 2);
    }
    // The 4 entries from before and the last 10 rounds.
    EXPECT_EQ(table.Size(), 14u);
    for (int32_t round = 1990; round < 2000; ++round)
        EXPECT_NE(table.Find(1000 + round * 2), nullptr);
    table.Clear();
    EXPECT_TRUE(table.Empty());
    EXPECT_EQ(table.BucketCount(), 32u);
}

// An entry answered earlier stays the ID's entry through the inserts of a reserved batch; once erased, or
// moved by a rebuild, FindKnown looks the ID up again instead of answering the stale entry.
TEST(PendingObjectTableTest, AKnownEntryIsAnsweredWhileItStillIsTheIDsEntry)
{
    PendingObjectTable table;
    // Must come before the pointers are collected: with room for all 100 entries no insert
    // rebuilds the table, so earlier pointers stay valid.
    table.Reserve(100);
    std::vector<PendingObject*> known;
    for (int32_t id = 1; id <= 100; ++id)
    {
        PendingObject entry;
        entry.instanceID = id;
        // A mark that differs between IDs, so the later checks show that the right entry was
        // answered with its content intact.
        entry.readDone = id % 3 == 0;
        known.push_back(table.Insert(entry));
    }
    for (int32_t id = 1; id <= 100; ++id)
    {
        ASSERT_EQ(table.Find(id), known[static_cast<size_t>(id - 1)]) << id;
        EXPECT_EQ(table.FindKnown(known[static_cast<size_t>(id - 1)], id)->readDone, id % 3 == 0) << id;
    }
    // known[0] belongs to ID 1, so the hint does not match and ID 2 is looked up.
    EXPECT_EQ(table.FindKnown(known[0], 2), table.Find(2)) << "the entry of another ID is not answered";
    EXPECT_EQ(table.FindKnown(nullptr, 5), table.Find(5));

    table.Erase(*known[4]);
    // The pointer still leads into the table, but its bucket no longer holds ID 5, and the lookup
    // that follows finds nothing.
    EXPECT_EQ(table.FindKnown(known[4], 5), nullptr);
    EXPECT_EQ(table.Find(5), nullptr);

    // Growing far past the reservation rebuilds the table: every ID is still found, its flags kept.
    for (int32_t id = 101; id <= 1000; ++id)
    {
        PendingObject entry;
        entry.instanceID = id;
        table.Insert(entry);
    }
    EXPECT_GT(table.BucketCount(), 256u);
    for (int32_t id = 1; id <= 100; ++id)
    {
        const PendingObject* found = table.FindKnown(known[static_cast<size_t>(id - 1)], id);
        // ID 5 was erased above, and the rebuild must not bring it back.
        if (id == 5)
        {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(found->instanceID, id);
        EXPECT_EQ(found->readDone, id % 3 == 0) << id;
    }
    size_t visited = 0;
    table.ForEach([&](PendingObject& entry) { visited += entry.instanceID > 0 ? 1 : 0; });
    // 1,000 IDs were inserted and one was erased, so the visit covers 999 entries and passes over
    // free and erased buckets.
    EXPECT_EQ(visited, 999u);
}

// The loading thread reads a file into the pending table while the main thread integrates what is ready.
TEST_F(PersistentManagerLoadingTest, AFileLoadsOnASecondThreadWhileTheMainThreadIntegrates)
{
    constexpr int32_t kCount = 200;
    WriteAssets("level", kCount);
    RestartManager();
    std::vector<int32_t> ids(kCount);
    // Asked for before the loader starts; the load gives its objects these same IDs, because path
    // and path ID decide them.
    for (int32_t i = 0; i < kCount; ++i)
        ids[static_cast<size_t>(i)] = Manager().InstanceIDForPathAndPathID(Path("level").c_str(), i + 1);

    std::atomic<bool> done{false};
    std::thread loader(
        [&]
        {
            Manager().LoadFileObjects(Path("level").c_str(), nullptr, nullptr, -1, false, nullptr);
            // Set only after the load has returned, so once it is true everything the file holds
            // has reached the table.
            done = true;
        });
    int32_t integrated = 0;
    while (integrated < kCount)
    {
        for (int32_t id : ids)
        {
            if (Registered(id) != nullptr)
                continue;
            // IntegrateObject is entered with the pending lock held and takes over its release;
            // nothing here unlocks it, not even when the object is not ready and null is answered.
            Manager().GetPendingLock().Lock();
            if (Manager().IntegrateObject(id) != nullptr)
                ++integrated;
        }
        // The loader may have added objects after this pass had gone by them. Since done means
        // that no more will come, one last integration completes the set; it does not update the
        // count, so the loop is left by the break.
        if (done && integrated < kCount)
        {
            // Whatever the loop missed since the last pass.
            IntegrateAll();
            break;
        }
    }
    // The loop can end as soon as the last object is integrated, while the loader is still
    // returning, so it is joined before the results are checked.
    loader.join();
    for (int32_t id : ids)
    {
        auto* object = dynamic_cast<CountingAsset*>(Registered(id));
        ASSERT_NE(object, nullptr);
        // An object integrated by both the loop and the final pass would show 2 here.
        EXPECT_EQ(object->awakes, 1);
    }
    EXPECT_TRUE(Manager().GetPendingTable().Empty());
}
} // namespace
