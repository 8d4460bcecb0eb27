/*
 * Checks the two stored forms of a PPtr, both a 32-bit number followed by a 64-bit one. With the
 * serialized-file option the reference is translated through the installed ObjectPersistence into
 * a file index and path ID, and back again when read. Without that option the instance ID itself
 * is stored with a zero beside it, and the manager is not asked. FileMapping plays the manager
 * with a fixed table, and the fixture installs it in the global service slot for the length of
 * each test.
 */
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/registry/ObjectPersistence.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
// A persistent manager that knows a fixed set of objects by (file, path ID) and loads none of them.
class FileMapping : public ObjectPersistence
{
public:
    // Keyed by instance ID; a test may add or change entries directly.
    std::map<int32_t, FileAndPathID> locations;

    // The load functions all answer null or false, so a passing test shows that references are
    // translated without their objects being loaded.
    Object* FindOrLoadObject(int32_t) override { return nullptr; }
    Object* FindOrLoadObjectThreaded(int32_t) override { return nullptr; }
    bool CanLoadObject(int32_t) override { return false; }
    FileAndPathID InstanceIDToLocalID(int32_t instanceID) override
    {
        auto found = locations.find(instanceID);
        // An unknown ID gets a value-initialized location, which the tests expect to see stored as
        // the zero pair.
        return found != locations.end() ? found->second : FileAndPathID{};
    }
    // Searches all entries, as the map is keyed the other way round. If two IDs had the same
    // location the lower one would be answered; 0, the null ID, means that the location is
    // unknown.
    int32_t LocalIDToInstanceID(FileAndPathID location) override
    {
        for (const auto& [instanceID, known] : locations)
        {
            if (known.fileIndex == location.fileIndex && known.pathID == location.pathID)
                return instanceID;
        }
        return 0;
    }
    void MakeObjectUnpersistent(int32_t, UnpersistMode) override {}
};

// Covers the four cases a reference can be in: known in file 0, known in another file, null, and
// set to an ID the manager does not know.
struct References
{
    PPtr<Object> m_Local;
    PPtr<NamedObject> m_External;
    PPtr<Object> m_Null;
    PPtr<Object> m_NotInAFile;

    static const char* GetTypeString() { return "References"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Local, "m_Local");
        transfer.Transfer(m_External, "m_External");
        transfer.Transfer(m_Null, "m_Null");
        transfer.Transfer(m_NotInAFile, "m_NotInAFile");
    }

    std::vector<int32_t> IDs() const
    {
        return {m_Local.GetInstanceID(), m_External.GetInstanceID(), m_Null.GetInstanceID(),
                m_NotInAFile.GetInstanceID()};
    }
};

class PPtrTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mapping.locations[8] = {0, 77};
        // The path ID does not fit in 32 bits; cut to its low half it would become 5 and the
        // lookup on reading would fail.
        mapping.locations[-20] = {2, 0x100000005};
        ServiceSlot<ObjectPersistence>::Install(&mapping);
        original.m_Local.SetInstanceID(8);
        original.m_External.SetInstanceID(-20);
        // -44 gets no location on purpose, and m_Null keeps its default.
        original.m_NotInAFile.SetInstanceID(-44);
    }
    // The slot points at a member of this fixture, so it has to be emptied before the fixture is
    // destroyed.
    void TearDown() override { ServiceSlot<ObjectPersistence>::Install(nullptr); }

    // Builds the expected bytes, twelve per reference, without using the transfer code under test.
    static std::vector<uint8_t> Pairs(bool bigEndian, const std::vector<FileAndPathID>& pairs)
    {
        StreamBytes bytes(bigEndian);
        for (const FileAndPathID& pair : pairs)
        {
            bytes.Add<int32_t>(pair.fileIndex);
            bytes.Add<int64_t>(pair.pathID);
        }
        return bytes.Bytes();
    }

    FileMapping mapping;
    References original;
};

TEST_F(PPtrTransferTest, SerializedFilesStoreFileAndPathIDPairs)
{
    ConsoleCapture console;
    // Unknown objects and the null reference store the zero pair.
    std::vector<FileAndPathID> stored = {{0, 77}, {2, 0x100000005}, {0, 0}, {0, 0}};
    std::vector<uint8_t> bytes = WriteToBytes(original, kTransferSerializedFile);
    EXPECT_EQ(bytes, Pairs(false, stored));

    References read;
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, bytes, 8, kTransferSerializedFile), bytes.size());
    // The file form loses an unknown reference: -44 was written as the zero pair and comes back as
    // 0, the same as null.
    EXPECT_EQ(read.IDs(), std::vector<int32_t>({8, -20, 0, 0}));

    References swapped;
    std::vector<uint8_t> bigEndian = Pairs(true, stored);
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, bigEndian, 8, kTransferSerializedFile),
              bigEndian.size());
    EXPECT_EQ(swapped.IDs(), std::vector<int32_t>({8, -20, 0, 0}));
    EXPECT_TRUE(console.Texts().empty()) << console.All();
}

TEST_F(PPtrTransferTest, OtherStreamsCarryTheInstanceIDWithoutAskingTheManager)
{
    std::vector<uint8_t> bytes = WriteToBytes(original);
    // Here -44 survives, because the ID is stored as it is and no location is needed.
    EXPECT_EQ(bytes, Pairs(false, {{8, 0}, {-20, 0}, {0, 0}, {-44, 0}}));
    References read;
    ReadFromBytes<StreamReadTransfer>(read, bytes);
    EXPECT_EQ(read.IDs(), original.IDs());
    // The stored path ID is dropped.
    References pathIgnored;
    ReadFromBytes<StreamReadTransfer>(pathIgnored, Pairs(false, {{8, 77}, {-20, 1}, {0, 9}, {-44, 3}}));
    EXPECT_EQ(pathIgnored.IDs(), original.IDs());
}

TEST_F(PPtrTransferTest, WithoutAPersistentManagerFileReferencesAreNull)
{
    // Takes out the manager that SetUp installed; the references themselves still hold their IDs.
    ServiceSlot<ObjectPersistence>::Install(nullptr);
    std::vector<uint8_t> bytes = WriteToBytes(original, kTransferSerializedFile);
    EXPECT_EQ(bytes, Pairs(false, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
    References read;
    // The pairs read are mostly not zero, so the null results come from the missing manager and
    // not from the data.
    ReadFromBytes<StreamReadTransfer>(read, Pairs(false, {{0, 77}, {2, 5}, {0, 0}, {1, 1}}), 256,
                                      kTransferSerializedFile);
    EXPECT_EQ(read.IDs(), std::vector<int32_t>({0, 0, 0, 0}));
}

TEST(PPtrTypeNames, NameTheReferencedClass)
{
    // The name depends on the template argument alone, so no reference and no manager is needed.
    EXPECT_STREQ(SerializeTraits<PPtr<Object>>::GetTypeString(), "PPtr<Object>");
    EXPECT_STREQ(SerializeTraits<PPtr<NamedObject>>::GetTypeString(), "PPtr<NamedObject>");
    EXPECT_STREQ(SerializeTraits<PPtr<EditorExtension>>::GetTypeString(), "PPtr<EditorExtension>");
}
} // namespace
