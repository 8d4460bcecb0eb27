/*
 * Whole serialized files are built in memory, often altered at known byte offsets, saved and
 * opened, to pin down what opening accepts, what it refuses and what it reports. The header
 * fixture produces a fixed file of two objects; its tests patch single fields of that image
 * through the offsets declared at the top, so these constants and the writer's layout have to
 * change together. Other tests set the writer itself to another format, engine version or
 * platform. Refusals are checked by result code, and a console capture tells whether they were
 * silent or came with a message.
 */
#include "Runtime/serialization/ByteSwap.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/SerializedFileFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A format-15 little-endian file without type trees, as the tests' writer lays it out: the 20-byte header,
// the version "5.2.1p3" (8 bytes), the platform (4), the tree flag (1), the type count (4), one type (20),
// the object count (4, ending at metadata offset 41), then entries of 25 bytes, each padded to start at a
// multiple of 4 from the metadata's start: the first at file offset 20 + 44, the next 28 bytes later.
constexpr size_t kFirstEntryOffset = 64;
constexpr size_t kEntryStride = 28;
// Field offsets count from the start of an entry, whose first 8 bytes are the path ID. The size of
// the second object is therefore at 64 + 28 + 12 = 104 in the file.
constexpr size_t kByteSizeField = 12;
constexpr size_t kClassIDField = 20;

// Overwrites bytes in place and never grows the vector, so offset + sizeof(T) must lie inside it.
// The value is taken by copy, which lets the swap leave the caller's variable alone. T decides how
// many bytes change: pass it explicitly where a literal would deduce a wider type than the field.
template <typename T> void Patch(std::vector<uint8_t>& bytes, size_t offset, T value, bool bigEndian = false)
{
    if (bigEndian)
        SwapEndianBytes(value);
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// Reads in the byte order of the machine; a caller looking at a big-endian field swaps the result
// itself, as the format 8 test does. Copying with memcpy allows offsets that are not aligned for
// T, such as 65 for a 32-bit path ID.
template <typename T> T Peek(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

class SerializedFileHeaderTest : public SerializedFileTest
{
protected:
    // Two test objects at path IDs 3 and 9, no trees.
    std::vector<uint8_t> TwoObjects()
    {
        SerializedFileWriter writer;
        writer.SetWriteTypeTrees(false);
        AddTestObject(writer, 3, "first");
        AddTestObject(writer, 9, "second");
        std::vector<uint8_t> bytes = Bytes(writer);
        // Guards the offset constants: if the writer's layout moves, the failure shows here and
        // not as patches that silently hit other fields.
        EXPECT_EQ(Peek<int64_t>(bytes, kFirstEntryOffset), 3);
        EXPECT_EQ(Peek<int64_t>(bytes, kFirstEntryOffset + kEntryStride), 9);
        return bytes;
    }
};

// Starts from the intact file for each case and overwrites one 4-byte header field: metadata size
// at 0, file size at 4, format at 8, data offset at 12, byte order at 16. A format above the
// supported ones has a result of its own, so a caller can tell a newer file from a damaged one.
TEST_F(SerializedFileHeaderTest, MalformedHeadersFailAndNewerFormatsAnswerTooNew)
{
    struct Case
    {
        const char* what;
        size_t offset;
        // The byte order is a single byte at offset 16, so its value stands in the top byte:
        // 0x02000000 is stored as 02 00 00 00.
        uint32_t value; // big-endian, as every header field
        int32_t expected;
    } cases[] = {
        {"intact", 0, 0, kSerializedFileOpened},
        {"format 16", 8, 16, kSerializedFileFormatTooNew},
        {"format 1", 8, 1, kSerializedFileOpenFailed},
        {"metadata size 0xFFFFFFFF", 0, 0xFFFFFFFF, kSerializedFileOpenFailed},
        {"metadata size past the file", 0, 0x7FFFFFFF, kSerializedFileOpenFailed},
        {"file size past the available bytes", 4, 0x10000, kSerializedFileOpenFailed},
        {"data offset past the file size", 12, 0x10000, kSerializedFileOpenFailed},
        {"endianness byte 2", 16, 0x02000000, kSerializedFileOpenFailed},
    };
    ConsoleCapture console;
    const std::vector<uint8_t> intact = TwoObjects();
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = intact;
        // Offset 0 with value 0 marks the case that changes nothing. A metadata size of zero can't
        // be expressed in this table for that reason.
        if (c.offset != 0 || c.value != 0)
            Patch(bytes, c.offset, c.value, true);
        Save("file", bytes);
        EXPECT_EQ(OpenResult("file"), c.expected) << c.what;
    }
    Save("file", intact);
    // The last argument limits the bytes that may be used. 19 is one short of the 20-byte header;
    // one less than the full size contradicts the file size stored in the header.
    EXPECT_EQ(OpenResult("file", 0, 0, 19), kSerializedFileOpenFailed);
    EXPECT_EQ(OpenResult("file", 0, 0, static_cast<int64_t>(intact.size()) - 1), kSerializedFileOpenFailed);
    EXPECT_EQ(console.All(), "");
}

// A file of many blocks is read through windows of several blocks; cut anywhere (in the header, the metadata
// or the objects) it is refused without a report, and whole it reads every object's bytes across the blocks.
TEST_F(SerializedFileHeaderTest, AFileOfManyBlocksReadsWholeAndIsRefusedCutAnywhere)
{
    SerializedFileWriter writer;
    writer.SetWriteTypeTrees(false);
    for (int64_t pathID = 1; pathID <= 6; ++pathID)
    {
        TestObject* object = AddTestObject(writer, pathID, ("object " + std::to_string(pathID)).c_str());
        // The blobs grow from 10000 to 15000 bytes, 75000 in total, which puts the file above the
        // size asserted below.
        object->m_Blob.resize(9000 + 1000 * static_cast<size_t>(pathID));
        // Adding the path ID makes the same index hold a different byte in each object, so a blob
        // read from another object's start is noticed.
        for (size_t i = 0; i < object->m_Blob.size(); ++i)
            object->m_Blob[i] = static_cast<uint8_t>(i * 7 + static_cast<size_t>(pathID));
    }
    const std::vector<uint8_t> bytes = Bytes(writer);
    ASSERT_GT(bytes.size(), 8 * 7168u);

    ConsoleCapture console;
    // The cuts at 10 and 19 fall into the header and 60 into the metadata, before the first entry
    // at 64. The last cut removes a single byte, which must be enough for a refusal.
    for (size_t cut : {size_t(10), size_t(19), size_t(60), size_t(7168), bytes.size() / 2,
                       bytes.size() - 7168, bytes.size() - 1})
    {
        Save("file", std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(cut)));
        EXPECT_EQ(OpenResult("file"), kSerializedFileOpenFailed) << cut;
    }
    EXPECT_EQ(console.All(), "");

    Save("file", bytes);
    SerializedFile* file = Open("file");
    ASSERT_NE(file, nullptr);
    // The order jumps ahead and then back to 2, so a read must not depend on the position the
    // previous one left behind.
    for (int64_t pathID : {1, 4, 6, 2})
    {
        auto* read = static_cast<TestObject*>(ReadNew(*file, pathID));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetName(), "object " + std::to_string(pathID));
        ASSERT_EQ(read->m_Blob.size(), 9000 + 1000 * static_cast<size_t>(pathID));
        // Gathers the comparison in one flag, so a damaged blob gives one failure per object and
        // not one per byte.
        bool intact = true;
        for (size_t i = 0; i < read->m_Blob.size(); ++i)
            intact = intact && read->m_Blob[i] == static_cast<uint8_t>(i * 7 + static_cast<size_t>(pathID));
        EXPECT_TRUE(intact) << pathID;
    }
    EXPECT_EQ(console.All(), "");
}

TEST_F(SerializedFileHeaderTest, AFileInsideALargerFileOpensAtItsBaseOffset)
{
    // The filler is nonzero and stands on both sides, so offsets wrongly counted from the
    // container's start would meet 0xEE bytes where the header or an object is expected.
    std::vector<uint8_t> bytes(100, 0xEE);
    const std::vector<uint8_t> file = TwoObjects();
    bytes.insert(bytes.end(), file.begin(), file.end());
    bytes.resize(bytes.size() + 50, 0xEE);
    Save("container", bytes);

    SerializedFile* opened = Open("container", nullptr, 0, 100, static_cast<int64_t>(file.size()));
    ASSERT_NE(opened, nullptr);
    TestObject* read = static_cast<TestObject*>(ReadNew(*opened, 9));
    EXPECT_STREQ(read->GetName(), "second");
    // The container still has 50 bytes after the file, but the given length is the limit: one byte
    // less than the header claims is refused. The next check opens 19 bytes before the container's
    // end, where no 20-byte header fits.
    EXPECT_EQ(OpenResult("container", 0, 100, static_cast<int64_t>(file.size()) - 1),
              kSerializedFileOpenFailed);
    EXPECT_EQ(OpenResult("container", 0, bytes.size() - 19, -1), kSerializedFileOpenFailed);
}

TEST_F(SerializedFileHeaderTest, ObjectsMustEndInsideTheFile)
{
    ConsoleCapture console;
    std::vector<uint8_t> bytes = TwoObjects();
    const size_t lastSize = kFirstEntryOffset + kEntryStride + kByteSizeField;
    // Path ID 9 is the last object in the file, so a single extra byte carries its end past the
    // file's end.
    Patch<uint32_t>(bytes, lastSize, Peek<uint32_t>(bytes, lastSize) + 1);
    Save("file", bytes);
    EXPECT_EQ(OpenResult("file"), kSerializedFileOpenFailed);

    bytes = TwoObjects();
    // A sum of start and size kept in 32 bits would wrap: adding 0xFFFFFFF0 equals subtracting 16,
    // which gives an end inside the file. The refusal shows that the check is not fooled by this.
    Patch<uint32_t>(bytes, lastSize, 0xFFFFFFF0);
    Save("file", bytes);
    EXPECT_EQ(OpenResult("file"), kSerializedFileOpenFailed);
    EXPECT_EQ(console.All(), "");
}

TEST_F(SerializedFileHeaderTest, ASizeMismatchIsReportedAndTheObjectKeepsWhatWasRead)
{
    std::vector<uint8_t> bytes = TwoObjects();
    const size_t firstSize = kFirstEntryOffset + kByteSizeField;
    const uint32_t stored = Peek<uint32_t>(bytes, firstSize);
    // Four extra bytes on the first object reach into the second one but stay inside the file.
    // Opening therefore succeeds, and the difference comes to light when the object is read.
    Patch<uint32_t>(bytes, firstSize, stored + 4);
    Save("file", bytes);
    SerializedFile* file = Open("file");
    ASSERT_NE(file, nullptr);

    ConsoleCapture console;
    TestObject* read = static_cast<TestObject*>(ReadNew(*file, 3));
    EXPECT_STREQ(read->GetName(), "first");
    EXPECT_TRUE(console.Contains("Mismatched serialization in the builtin class 'TestObject'. (Read " +
                                 std::to_string(stored) + " bytes but expected " +
                                 std::to_string(stored + 4) + " bytes)"))
        << console.All();
}

// The first four stored IDs are replaced while opening. The last two must pass unchanged: 240,
// which is itself the result of a replacement, and the test object's own ID.
TEST_F(SerializedFileHeaderTest, StoredClassIDsOfRenamedClassesAreFixedAtOpening)
{
    struct Case
    {
        uint16_t stored;
        int32_t read;
    } cases[] = {{241, 240}, {243, 273}, {245, 272}, {1012, 1011}, {240, 240}, {TestObject::kClassID, 304}};
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = TwoObjects();
        // The class ID is a 16-bit field; patching it with a wider type would also overwrite the
        // bytes that follow it in the entry.
        Patch<uint16_t>(bytes, kFirstEntryOffset + kClassIDField, c.stored);
        Save("file", bytes);
        SerializedFile* file = Open("file");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GetClassID(3), c.read) << c.stored;
    }
}

TEST_F(SerializedFileHeaderTest, TheTableAnswersLookupsByPathID)
{
    std::vector<uint8_t> bytes = TwoObjects();
    // Gives the object at path ID 9 a class that is not registered here. It still counts for the
    // highest ID, but it is left out of the listing further down.
    Patch<uint16_t>(bytes, kFirstEntryOffset + kEntryStride + kClassIDField, ClassID::PhysicsManager);
    Save("file", bytes);
    SerializedFile* file = Open("file", nullptr, kBuiltinResourceFile);
    ASSERT_NE(file, nullptr);

    EXPECT_TRUE(file->HasObject(3));
    EXPECT_FALSE(file->HasObject(4));
    EXPECT_EQ(file->GetHighestID(), 9);
    int32_t classID = 0;
    // The outputs start with values that differ from the expected ones, so the checks prove that
    // the call sets them even for an object without a script.
    ScriptTypeReference script{5, 5};
    MemoryLabel label = kMemDefault;
    EXPECT_TRUE(file->GetObjectInfo(3, classID, script, label));
    EXPECT_EQ(classID, TestObject::kClassID);
    EXPECT_EQ(script.localFileIndex, -1);
    EXPECT_EQ(script.pathID, 0);
    EXPECT_EQ(label, kMemBaseObject);
    EXPECT_FALSE(file->GetObjectInfo(4, classID, script, label));

    // The physics manager is not registered here: its object is not listed.
    dynamic_array<int64_t> pathIDs(kMemTempAlloc);
    // An entry already in the array shows that the listing appends: the result is 77 followed by
    // 3.
    pathIDs.push_back(77);
    file->GetAllFileIDs(pathIDs);
    EXPECT_EQ(std::vector<int64_t>(pathIDs.begin(), pathIDs.end()), (std::vector<int64_t>{77, 3}));

    // Objects of a built-in resource file are persistent and hidden.
    TestObject* read = static_cast<TestObject*>(ReadNew(*file, 3));
    EXPECT_TRUE(read->IsPersistent());
    EXPECT_EQ(read->GetHideFlags(), 0x3Fu);
}

TEST_F(SerializedFileHeaderTest, AnAbsentPathIDReadsNothing)
{
    Save("file", TwoObjects());
    SerializedFile* file = Open("file");
    ASSERT_NE(file, nullptr);
    TestObject* object = Produce<TestObject>();
    FillTestObject(*object);
    // Comparing the serialized bytes before and after covers all the fields the object transfers,
    // without naming them one by one.
    const std::vector<uint8_t> before = WriteToBytes(*object);

    ConsoleCapture console;
    TypeTree earlier;
    // Both outputs begin with the wrong answer, a non-null tree and true. The call has to reset
    // them although it finds no object, or the caller would take an earlier read's tree for this
    // one's.
    const TypeTree* storedTree = &earlier;
    bool guided = true;
    file->ReadObject(4, 1, true, storedTree, guided, *object);
    EXPECT_EQ(WriteToBytes(*object), before);
    EXPECT_FALSE(object->IsPersistent());
    EXPECT_FALSE(guided);
    EXPECT_EQ(storedTree, nullptr);
    EXPECT_EQ(console.All(), "");
}

// Without trees the bytes can be read only by the class layouts of the engine that wrote them,
// hence the demand for the same version. A stored tree or the built-in resource flag lifts it.
// When the version has a second line, the cases show that line deciding: "any text" with 2 opens,
// the running version with 3 does not.
TEST_F(SerializedFileTest, FilesWithoutTypeTreesMustCarryTheRunningEngineVersion)
{
    struct Case
    {
        const char* version;
        bool typeTrees;
        TransferOptions flags;
        bool opens;
    } cases[] = {
        {"5.2.1p3", false, 0, true},
        {"any text\n2", false, 0, true},
        {"5.2.1p3\n3", false, 0, false},
        {"5.2.1p4", false, 0, false},
        {"5.2.1p4", false, kBuiltinResourceFile, true},
        {"5.2.1p4", true, 0, true},
    };
    for (const Case& c : cases)
    {
        SerializedFileWriter writer;
        writer.SetEngineVersion(c.version);
        writer.SetWriteTypeTrees(c.typeTrees);
        AddTestObject(writer, 1);
        Save("file", Bytes(writer));
        ConsoleCapture console;
        EXPECT_EQ(OpenResult("file", c.flags), c.opens ? kSerializedFileOpened : kSerializedFileOpenFailed)
            << c.version;
        const std::string message = "Invalid serialized file version. File: \"" + Path("file") +
                                    "\". Expected version: 5.2.1p3. Actual version: " + c.version + ".";
        // Checks both directions: a refused file must give the message with its full version text,
        // and an opened one must not.
        EXPECT_EQ(console.Contains(message), !c.opens) << console.All();
    }

    // A file without objects is not checked.
    SerializedFileWriter empty;
    empty.SetEngineVersion("4.0.0");
    empty.SetWriteTypeTrees(false);
    Save("empty", Bytes(empty));
    EXPECT_EQ(OpenResult("empty"), kSerializedFileOpened);
}

TEST_F(SerializedFileTest, AnotherBuildTargetIsRefusedWithItsNumber)
{
    SerializedFileWriter writer;
    // The platform number is the one thing changed from the files that open elsewhere in these
    // tests, and it must appear in decimal at the end of the message.
    writer.SetTargetPlatform(13);
    AddTestObject(writer, 1);
    Save("file", Bytes(writer));
    ConsoleCapture console;
    EXPECT_EQ(OpenResult("file"), kSerializedFileOpenFailed);
    EXPECT_TRUE(console.Contains(
        "The file can not be loaded because it was created for another build target that is "
        "not compatible with this platform.\nPlease make sure to build AssetBundles using the "
        "build target platform that it is used by.\nFile's Build target is: 13\n"))
        << console.All();
}

TEST_F(SerializedFileTest, WidePathIDsAreAlignedFromFormat14AndNarrowOnesUnpaddedBefore)
{
    // Format 13 keeps the skipped word of formats 7 to 13 before the table: the count ends at metadata
    // offset 45 and the 32-bit path ID follows at once; format 14 has no skipped word, its count ends at 41
    // and its path ID starts at 44.
    struct Case
    {
        int32_t format;
        size_t pathIDOffset;
        // The IDs test the width of the field: 0x7FFFFFF0 is close to the largest signed 32-bit
        // value, 0x1234567890 needs more than 32 bits, and -5 must keep its sign over all 64.
        int64_t pathID;
    } cases[] = {{13, 20 + 45, 0x7FFFFFF0}, {14, 20 + 44, 0x1234567890}, {15, 20 + 44, -5}};
    for (const Case& c : cases)
    {
        SerializedFileWriter writer;
        writer.SetFormatVersion(c.format);
        writer.SetWriteTypeTrees(false);
        AddTestObject(writer, c.pathID);
        const std::vector<uint8_t> bytes = Bytes(writer);
        if (c.format == 13)
            EXPECT_EQ(Peek<int32_t>(bytes, c.pathIDOffset), c.pathID);
        else
        {
            EXPECT_EQ(Peek<int64_t>(bytes, c.pathIDOffset), c.pathID);
            // The four bytes before the path ID are metadata offsets 40 to 43. Offset 40 is the
            // last byte of the object count, which the mask drops; the three left are the padding
            // and must be zero.
            EXPECT_EQ(Peek<uint32_t>(bytes, c.pathIDOffset - 4) & 0xFFFFFF00u, 0u) << "padding";
        }
        Save("file", bytes);
        SerializedFile* file = Open("file");
        ASSERT_NE(file, nullptr) << c.format;
        TestObject* read = static_cast<TestObject*>(ReadNew(*file, c.pathID));
        EXPECT_STREQ(read->GetName(), "abcde") << c.format;
    }

    SerializedFileWriter narrow;
    narrow.SetFormatVersion(13);
    // This is 2 to the power of 32, whose low 32 bits are all zero. Cut down to the narrow field
    // it would turn into path ID 0, so the writer has to refuse it.
    AddTestObject(narrow, 0x100000000);
    ConsoleCapture console;
    dynamic_array<uint8_t> ignored(kMemTempAlloc);
    EXPECT_FALSE(narrow.Write(ignored));
    EXPECT_TRUE(
        console.Contains("Serialized file format 13 stores 32-bit path IDs; a path ID does not fit."));
}

TEST_F(SerializedFileTest, Format8KeepsTheMetadataAtTheEndAndCountsObjectsFromTheFileStart)
{
    SerializedFileWriter writer;
    writer.SetFormatVersion(8);
    writer.SetBigEndian(true);
    AddTestObject(writer, 5, "old");
    const std::vector<uint8_t> bytes = Bytes(writer);
    // The header sizes are big-endian, so they are swapped before use on a little-endian machine.
    const uint32_t metadataSize = __builtin_bswap32(Peek<uint32_t>(bytes, 0));
    EXPECT_EQ(__builtin_bswap32(Peek<uint32_t>(bytes, 4)), bytes.size());
    // The byte-order mark is the first byte of the metadata here, found by counting back from the
    // file's end; format 15 has it in the header at offset 16.
    EXPECT_EQ(bytes[bytes.size() - metadataSize], kBigEndian);

    Save("file", bytes);
    SerializedFile* file = Open("file");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetObjects().size(), 1u);
    // The start is counted from the beginning of the file, so it can be compared with a plain file
    // offset without adding a data offset.
    EXPECT_EQ(file->GetObjects()[0].byteStart, 24u);
    EXPECT_EQ(file->GetEndianess(), kBigEndian);
    TestObject* read = static_cast<TestObject*>(ReadNew(*file, 5));
    EXPECT_STREQ(read->GetName(), "old");
}
} // namespace
