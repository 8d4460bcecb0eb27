/*
 * Stores objects under an old field layout and reads them back under the current one, to show that
 * fields are then matched by name. One class plays both layouts, switched by a static flag that
 * must be set while writing and cleared before reading. An unchanged class in the same file shows
 * that matching layouts still take the plain path.
 */
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/SerializedFileFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// An asset whose stored layout changed: the first layout stored "m_Weight" before "m_Count" and ended with
// "m_Removed"; the running layout (version 2) has "m_Count", "m_Weight" and "m_Added", which Reset sets
// to 77.
class EvolvingAsset : public NamedObject
{
    OXLEN_CLASS_WITH_ID(EvolvingAsset, NamedObject, 310, false)

public:
    EvolvingAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    void Reset() override { m_Added = 77; }

    // Shared by all instances and read by Transfer on every call, so it decides the layout of
    // writes and reads alike.
    static inline bool s_FirstLayout = false;

    int32_t m_Count = 0;
    float m_Weight = 0;
    int32_t m_Added = 0;
    EngineString m_Removed;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        if (s_FirstLayout)
        {
            transfer.Transfer(m_Weight, "m_Weight");
            transfer.Transfer(m_Count, "m_Count");
            transfer.Transfer(m_Removed, "m_Removed");
            return;
        }
        // Only the running layout declares a version; the first one returns above without reaching
        // this line.
        transfer.SetVersion(2);
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_Weight, "m_Weight");
        transfer.Transfer(m_Added, "m_Added");
    }
};

class SerializedFileGuidedReadTest : public SerializedFileTest
{
protected:
    void SetUp() override
    {
        SerializedFileTest::SetUp();
        RegisterObjectModelTransfer<EvolvingAsset>();
    }
    void TearDown() override
    {
        // A failed ASSERT can end the test while the flag is still set, and the next test would
        // then write the old layout.
        EvolvingAsset::s_FirstLayout = false;
        SerializedFileTest::TearDown();
    }
    void RegisterFixtureClasses() override
    {
        SerializedFileTest::RegisterFixtureClasses();
        RegisterClassOf<EvolvingAsset>();
    }
};

TEST_F(SerializedFileGuidedReadTest, AStoredLayoutUnlikeTheRunningOneIsReadByName)
{
    for (bool bigEndian : {false, true})
    {
        EvolvingAsset::s_FirstLayout = true;
        SerializedFileWriter writer;
        writer.SetBigEndian(bigEndian);
        for (int64_t pathID : {int64_t(1), int64_t(2)})
        {
            EvolvingAsset* stored = Produce<EvolvingAsset>();
            stored->SetName(pathID == 1 ? "first" : "second");
            // Path ID 1 stores 6 and path ID 2 stores 7, so reading the wrong object is noticed.
            stored->m_Count = 5 + static_cast<int32_t>(pathID);
            stored->m_Weight = 1.5f;
            stored->m_Removed = "a long text that the running layout no longer has";
            writer.AddObject(pathID, *stored);
        }
        TestObject* unchanged = AddTestObject(writer, 3);
        Save("file", Bytes(writer));
        // Cleared after saving and before reading, so that the file and the running class
        // disagree.
        EvolvingAsset::s_FirstLayout = false;

        ConsoleCapture console;
        SerializedFile* file = Open("file");
        ASSERT_NE(file, nullptr);
        for (int64_t pathID : {int64_t(1), int64_t(2)})
        {
            bool guided = false;
            EvolvingAsset* read = static_cast<EvolvingAsset*>(ReadNew(*file, pathID, &guided));
            EXPECT_TRUE(guided) << bigEndian;
            EXPECT_STREQ(read->GetName(), pathID == 1 ? "first" : "second");
            EXPECT_EQ(read->m_Count, 5 + pathID);
            EXPECT_EQ(read->m_Weight, 1.5f);
            // The file has no such field, so the value from Reset has to survive the read.
            EXPECT_EQ(read->m_Added, 77);
            EXPECT_EQ(read->m_Removed, "");
        }
        // A class whose stored layout is the running one is read by the plain kinds.
        bool guided = true;
        // The flag starts out as true, the opposite of what is expected, so a read that never sets
        // it fails the check.
        TestObject* read = static_cast<TestObject*>(ReadNew(*file, 3, &guided));
        EXPECT_FALSE(guided);
        EXPECT_EQ(WriteToBytes(*read), WriteToBytes(*unchanged));
        // The guided read skipped the stored text at the end: reading less than stored is no mismatch.
        EXPECT_EQ(console.All(), "");
    }
}
} // namespace
