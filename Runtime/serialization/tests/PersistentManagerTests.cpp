/*
 * Checks how the manager ties file paths and path IDs to instance IDs, from registering a path to
 * running out of IDs. RegisterPathName gives a path an index, which OpenStream, GetPathName and
 * the fileIndex of an ObjectKey share. Many tests write small asset files through the fixture,
 * call RestartManager, then read the files back and compare instance IDs, open streams and console
 * lines.
 */
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/files/SerializedFile.h"
#include "Runtime/serialization/persistent/ProgressCounter.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/PersistentManagerFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
TEST_F(PersistentManagerTest, PathNamesIgnoreCaseAndKeepTheFirstRegistration)
{
    // The flag decides what happens to an unknown path: true adds it, false only looks it up. A
    // known path gives its index either way, whatever its case.
    const int32_t index = Manager().RegisterPathName("Data/Level1", true);
    EXPECT_EQ(Manager().RegisterPathName("data/LEVEL1", false), index);
    EXPECT_EQ(Manager().RegisterPathName("data/LEVEL1", true), index);
    EXPECT_EQ(Manager().GetPathName(index), "Data/Level1");
    // The failed lookup must add nothing, or the next registration would not get index + 1. The
    // count of index + 2 confirms it: "Data/Level1" sits at index and "data/level2" at index + 1.
    EXPECT_EQ(Manager().RegisterPathName("data/level2", false), -1);
    EXPECT_EQ(Manager().RegisterPathName("data/level2", true), index + 1);
    EXPECT_EQ(Manager().GetStreamCount(), index + 2);
}

TEST_F(PersistentManagerTest, TheFirstRedirectOfAPathStaysUntilRemoved)
{
    Manager().SetPathRedirect("Library/Default", "/first");
    // Differs from the first call only in case, so it meets the existing entry and is ignored.
    Manager().SetPathRedirect("library/default", "/second");
    Manager().SetPathRedirect("a", "/a");
    EXPECT_EQ(Manager().ResolveStreamPath("LIBRARY/DEFAULT"), EngineString("/first"));
    EXPECT_EQ(Manager().ResolveStreamPath("a"), EngineString("/a"));
    // After this call the path resolves to its plain absolute form, so the ignored "/second" was
    // not kept in reserve either. The redirect of "a" must survive the removal.
    Manager().SetPathRedirect("library/DEFAULT", "");
    EXPECT_EQ(Manager().ResolveStreamPath("Library/Default"), MakeAbsolutePath("Library/Default"));
    EXPECT_EQ(Manager().ResolveStreamPath("a"), EngineString("/a"));
}

TEST_F(PersistentManagerTest, OpenErrorsAreKeptPerStreamAndTurnedIntoTexts)
{
    const std::string missing = Path("missing");
    // A file that does not exist is no open error: the text is empty, the stream is not open and
    // the error code stays 0.
    EXPECT_EQ(Manager().GetOpenErrorText(missing.c_str()), EngineString());
    EXPECT_FALSE(Manager().IsStreamOpen(missing.c_str()));
    EXPECT_EQ(Manager().OpenStream(Manager().RegisterPathName(missing.c_str(), false)).openError, 0);

    WriteAssets("level", 1);
    std::vector<uint8_t> bytes = Load("level");
    // Index 11 is the lowest byte of the four at offsets 8 to 11, so this one write changes the
    // format number and leaves the rest of the file intact.
    bytes[11] = 16; // the format, big-endian at offset 8
    Save("newer", bytes);
    const std::string newer = Path("newer");
    EXPECT_EQ(
        std::string(Manager().GetOpenErrorText(newer.c_str()).c_str()),
        "Failed to load '" + newer +
            "' because its serialized file version is higher than what this version of Oxlen supports.");
    // The same buffer now carries format 1, which is refused without being too new, so the general
    // text appears instead of the version text.
    bytes[11] = 1;
    Save("broken", bytes);
    const std::string broken = Path("broken");
    EXPECT_EQ(std::string(Manager().GetOpenErrorText(broken.c_str()).c_str()),
              "Unknown error occurred while loading '" + broken + "'.");
    // The untouched file opens normally even after the two failures, so an error belongs to its
    // own stream.
    EXPECT_TRUE(Manager().GetOpenErrorText(Path("level").c_str()).empty());
    EXPECT_TRUE(Manager().IsStreamOpen(Path("level").c_str()));
}

TEST_F(PersistentManagerTest, UnusedStreamsCloseUnlessAttachedOrHoldingADestroyedObject)
{
    for (const char* name : {"attached", "destroyed", "plain1", "plain2"})
        WriteAssets(name, 2);
    RestartManager();
    ASSERT_TRUE(Manager().AttachStream("bundle", Path("attached").c_str(), 0x100, 0, -1));
    ConsoleCapture console;
    // The name is taken, so the second attach fails with a message and leaves the first in place.
    // Attached names are matched by exact case, unlike registered paths.
    EXPECT_FALSE(Manager().AttachStream("bundle", Path("attached").c_str(), 0x100, 0, -1));
    EXPECT_TRUE(console.Contains("Tryng to load a stream which is already loaded."));
    EXPECT_TRUE(Manager().IsAttachedStream("bundle"));
    EXPECT_FALSE(Manager().IsAttachedStream("Bundle"));

    int32_t ids[2];
    const int64_t pathIDs[2] = {1, 2};
    // A false result means the load succeeded. Each entry of ids receives the instance ID for the
    // path ID at the same position.
    ASSERT_FALSE(Manager().LoadFileObjects(Path("destroyed").c_str(), pathIDs, ids, 2, false, nullptr));
    Manager().MakeObjectUnpersistent(ids[0], kUnpersistDestroyed);
    for (const char* plain : {"plain1", "plain2"})
        EXPECT_TRUE(Manager().GetOpenErrorText(Path(plain).c_str()).empty()) << "opens the stream";

    // Drops the message of the refused attach, since the next check compares the whole console
    // text.
    console.Clear();
    Manager().CloseUnusedStreams();
    // Four streams are open: "bundle", "destroyed", "plain1" and "plain2". The last two close, and
    // the second number is counted after closing, so both are 2.
    EXPECT_EQ(console.All(), "Unloading 2 Unused Serialized files (Serialized files now loaded: 2)\n");
    EXPECT_TRUE(Manager().IsStreamOpen("bundle"));
    EXPECT_TRUE(Manager().IsStreamOpen(Path("destroyed").c_str()));
    EXPECT_FALSE(Manager().IsStreamOpen(Path("plain1").c_str()));
    EXPECT_FALSE(Manager().IsStreamOpen(Path("plain2").c_str()));

    // An explicit close also works on an attached stream and ends the attachment, though
    // CloseUnusedStreams passed it over.
    Manager().CloseStream("bundle", true);
    EXPECT_FALSE(Manager().IsStreamOpen("bundle"));
    EXPECT_FALSE(Manager().IsAttachedStream("bundle"));
}

TEST_F(PersistentManagerTest, AnObjectDestroyedAtRunTimeIsNeverReadAgain)
{
    WriteAssets("level", 3);
    RestartManager();
    const std::string level = Path("level");
    int32_t ids[3];
    const int64_t pathIDs[3] = {1, 2, 3};
    ASSERT_FALSE(Manager().LoadFileObjects(level.c_str(), pathIDs, ids, 3, false, nullptr));
    {
        // Integration runs under the manager's lock, and the braces release it before the calls
        // below. Only then is the loaded object looked up by its ID.
        ScopedMutexLock lock(Manager().GetManagerLock());
        Manager().IntegrateAllPending();
    }
    Object* second = Registered(ids[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsPersistent());

    // Takes away the key and the persistent bit but does not delete the object, which is why
    // second can still be read afterwards.
    Manager().MakeObjectUnpersistent(ids[1], kUnpersistDestroyed);
    EXPECT_FALSE(second->IsPersistent());
    ObjectKey key;
    EXPECT_FALSE(Manager().InstanceIDToObjectKey(ids[1], key));

    // The destroyed list survives a close that keeps it: the whole file, loaded again, lists two objects.
    Manager().CloseStream(level.c_str(), false);
    ProgressCounter progress;
    // No path IDs and a count of -1 ask for the whole file. It holds three objects, and the
    // destroyed one is left out, so the total is 2.
    ASSERT_FALSE(Manager().LoadFileObjects(level.c_str(), nullptr, nullptr, -1, false, &progress));
    EXPECT_EQ(progress.total, 2.0f);
    EXPECT_TRUE(Manager().GetPendingTable().Empty()) << "the other two are loaded already";
    // Path ID 2 lost its old mapping and gets a new instance ID. That ID cannot be loaded and has
    // no stored class, while ids[0] still reports its class.
    const int32_t again = Manager().InstanceIDForPathAndPathID(level.c_str(), 2);
    EXPECT_NE(again, ids[1]);
    EXPECT_FALSE(Manager().CanLoadInstanceID(again));
    EXPECT_EQ(Manager().StoredClassIDOf(again), -1);
    EXPECT_EQ(Manager().StoredClassIDOf(ids[0]), CountingAsset::kClassID);
}

TEST_F(PersistentManagerTest, UnpersistingForgetsTheKeyAndClearsThePersistentBit)
{
    WriteAssets("level", 2);
    RestartManager();
    const std::string level = Path("level");
    // Asking for the ID only creates the mapping; dereferencing it is what yields the object.
    const int32_t first = Manager().InstanceIDForPathAndPathID(level.c_str(), 1);
    Object* object = DereferencePPtr(first);
    ASSERT_NE(object, nullptr);

    Manager().MakeObjectUnpersistent(first, kUnpersistForget);
    EXPECT_FALSE(object->IsPersistent());
    ObjectKey key;
    EXPECT_FALSE(Manager().InstanceIDToObjectKey(first, key));
    // Forgetting records nothing destroyed: the file still lists both and the stream closes as unused.
    EXPECT_EQ(Manager().PathIDsOfFile(level.c_str()).size(), 2u);
    ConsoleCapture console;
    Manager().CloseUnusedStreams();
    EXPECT_EQ(console.All(), "Unloading 1 Unused Serialized files (Serialized files now loaded: 0)\n");
}

TEST_F(PersistentManagerTest, LocalReferencesNeedAPathIDAndAListedFile)
{
    CountingAsset* target = NewAsset("target");
    // The target goes into a file of its own, so "level" has to reach it through its list of
    // external files.
    Write("other", {{1, target}});
    Write("level", {{1, NewAsset("a", target)}});
    size_t referenceOffset;
    {
        SerializedFile* file =
            Manager().OpenStream(Manager().RegisterPathName(Path("level").c_str(), false)).file;
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->GetExternals().size(), 1u);
        // The name "a": its length, the character and padding; then the reference's file ID and path ID.
        referenceOffset = file->GetObjects()[0].byteStart + 8;
    }
    const std::vector<uint8_t> original = Load("level");

    struct Case
    {
        // File ID 0 means the file itself and 1 its single external file. So 2 lies past the list
        // and -1 before it, and path ID 0 refers to nothing in either file.
        int32_t fileID;
        int64_t pathID;
        bool resolves;
    } cases[] = {{1, 1, true}, {0, 1, true}, {1, 0, false}, {0, 0, false}, {2, 1, false}, {-1, 1, false}};
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = original;
        std::memcpy(bytes.data() + referenceOffset, &c.fileID, sizeof(c.fileID));
        std::memcpy(bytes.data() + referenceOffset + 4, &c.pathID, sizeof(c.pathID));
        // The previous round read "level" through the manager, so it restarts before the file is
        // replaced and read anew.
        RestartManager();
        Save("level", bytes);
        const int32_t id = Manager().InstanceIDForPathAndPathID(Path("level").c_str(), 1);
        CountingAsset* read = dynamic_cast<CountingAsset*>(DereferencePPtr(id));
        ASSERT_NE(read, nullptr);
        const int32_t other = read->m_Other.GetInstanceID();
        EXPECT_EQ(other != 0, c.resolves) << c.fileID << " " << c.pathID;
        ObjectKey key;
        if (c.resolves)
        {
            ASSERT_TRUE(Manager().InstanceIDToObjectKey(other, key));
            // With file ID 0 the object refers to path ID 1 of its own file, which is itself.
            EXPECT_EQ(Manager().GetPathName(key.fileIndex), Path(c.fileID == 0 ? "level" : "other"));
            EXPECT_EQ(key.pathID, 1);
        }
        DestroyObjectInternal(read);
    }
}

TEST_F(PersistentManagerTest, IDsContinueAboveTheFloorOnceTheGlobalManagersAreLoaded)
{
    for (int64_t pathID = 1; pathID <= 75; ++pathID)
        Manager().InstanceIDForPathAndPathID("globalgamemanagers", pathID);
    // Persistent IDs rise in steps of 2, so 75 new ones end at 150.
    EXPECT_EQ(Manager().GetRemap().GetHighestID(), 150);
    Manager().RaiseIDFloor();
    // Raising the floor lifts the highest ID to 10000, so the next is 10002. Objects made at run
    // time count downwards and start no higher than -10002.
    EXPECT_EQ(Manager().InstanceIDForPathAndPathID("level0", 1), 10002);
    EXPECT_LE(Produce<CountingAsset>()->GetInstanceID(), -10002);
    // A second raise must not skip IDs: the next one simply follows 10002.
    Manager().RaiseIDFloor();
    EXPECT_EQ(Manager().InstanceIDForPathAndPathID("level0", 2), 10004);
}

TEST_F(PersistentManagerTest, ExhaustedPersistentIDsGiveNullReferencesInsteadOfWrapping)
{
    InstanceIDRemap& remap = Manager().GetRemap();
    // Leaves 2147483646 as the highest ID. One more step of 2 would pass the int32_t limit of
    // 2147483647, so the request gives 0 and the highest ID stays put.
    remap.RaiseHighestID(std::numeric_limits<int32_t>::max() - 1);
    ConsoleCapture console;
    EXPECT_EQ(Manager().InstanceIDForPathAndPathID("level0", 1), 0);
    EXPECT_EQ(remap.GetHighestID(), std::numeric_limits<int32_t>::max() - 1);
    EXPECT_FALSE(remap.ReserveRange(0, 1));
    const std::vector<ConsoleCapture::Line> reported = console.Texts();
    ASSERT_EQ(reported.size(), 2u) << "each refused ID is reported";
    for (const ConsoleCapture::Line& line : reported)
        EXPECT_NE(line.text.find("Persistent instance IDs are exhausted; "), std::string::npos) << line.text;
}
} // namespace
