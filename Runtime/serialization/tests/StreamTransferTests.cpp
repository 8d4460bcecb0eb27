/*
 * The plain stream format is checked from both ends: objects are written and compared with a
 * layout spelled out by hand, and bytes are read back whole, split into small blocks,
 * byte-swapped, cut short or damaged. The hand-made layout is the reference, because a mistake
 * made alike in writing and reading would survive a round trip. Small structs with a single field
 * isolate one rule at a time, such as the width of a swap or the value of a flag. Damage must lead
 * to a console report and empty or zero values, so these tests look at the captured console as
 * well as at the object.
 */
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

namespace
{
// Takes 12 bytes when it starts aligned: 4 for the count, 1 for the flag, 3 of padding and 4 for
// the weight. Without the padding it is 9, the figure used as the smallest size in the count test.
void AddInner(StreamBytes& bytes, const TestInner& inner)
{
    bytes.Add<int32_t>(inner.m_Count).Add<bool>(inner.m_Flag).Align().Add<float>(inner.m_Weight);
}

// Outside a serialized file a reference is its instance ID and a zero path ID.
template <typename T> void AddReference(StreamBytes& bytes, const PPtr<T>& reference)
{
    bytes.Add<int32_t>(reference.GetInstanceID());
    bytes.Add<int64_t>(0);
}

// The layout the test object's routine must produce, stated field by field.
std::vector<uint8_t> ExpectedStream(const TestObject& object, bool bigEndian)
{
    // The byte order applies to the numbers, including lengths and counts; characters and raw
    // bytes keep their order in both forms.
    StreamBytes bytes(bigEndian);
    bytes.AddString(object.GetName());
    // Two bytes and one byte are padded to four here. With the filled object's name taking 12
    // bytes, the 64-bit field that follows starts at 16.
    bytes.Add<int16_t>(object.m_Short).Add<uint8_t>(object.m_Byte).Align();
    bytes.Add<int64_t>(object.m_Long).Add<double>(object.m_Double);
    AddInner(bytes, object.m_Inner);
    bytes.Add<int32_t>(static_cast<int32_t>(object.m_Inners.size()));
    for (const TestInner& inner : object.m_Inners)
        AddInner(bytes, inner);
    bytes.Add<int32_t>(static_cast<int32_t>(object.m_Numbers.size()));
    for (int32_t number : object.m_Numbers)
        bytes.Add<int32_t>(number);
    bytes.Add<int32_t>(static_cast<int32_t>(object.m_Tags.size()));
    for (const EngineString& tag : object.m_Tags)
        bytes.AddString(std::string_view(tag.data(), tag.size()));
    AddReference(bytes, object.m_Reference);
    bytes.Add<int32_t>(static_cast<int32_t>(object.m_References.size()));
    for (const PPtr<TestObject>& reference : object.m_References)
        AddReference(bytes, reference);
    // The raw bytes have a count in front and padding behind. The padding belongs to the stream,
    // so a reader has to consume it even though the object ends here.
    bytes.Add<int32_t>(static_cast<int32_t>(object.m_Blob.size()));
    bytes.AddRaw(std::string_view(reinterpret_cast<const char*>(object.m_Blob.data()), object.m_Blob.size()));
    bytes.Align();
    return bytes.Bytes();
}

struct NameOnly
{
    EngineString m_Name;
    static const char* GetTypeString() { return "NameOnly"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
    }
};

TEST(StreamTransfer, WritesTheDeclaredLayoutAndReadsItBack)
{
    ConsoleCapture console;
    TestObject original;
    FillTestObject(original);
    std::vector<uint8_t> bytes = WriteToBytes(original);
    // Compares with the independent layout first; only then does reading the same bytes back say
    // something about the reader.
    EXPECT_EQ(bytes, ExpectedStream(original, false));

    // Small blocks make many fields cross block edges.
    for (size_t blockSize : {256u, 8u, 4u})
    {
        TestObject copy;
        // The return value is the position reached, so equality with the size proves that nothing
        // was left over or read twice. With 4-byte blocks each 64-bit field is bound to span more
        // than one block.
        EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(copy, bytes, blockSize), bytes.size());
        EXPECT_TRUE(copy == original) << "block size " << blockSize;
    }
    EXPECT_TRUE(console.Texts().empty()) << console.All();
}

TEST(StreamTransfer, SwappedReadTakesBigEndianData)
{
    ConsoleCapture console;
    TestObject original;
    FillTestObject(original);
    TestObject copy;
    // The big-endian image comes from the hand-made layout, which can be built in either byte
    // order. The 8-byte blocks make the swapped read cross block edges as well.
    std::vector<uint8_t> bigEndian = ExpectedStream(original, true);
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(copy, bigEndian, 8), bigEndian.size());
    EXPECT_TRUE(copy == original);
    EXPECT_TRUE(console.Texts().empty()) << console.All();
}

struct Wide
{
    uint64_t m_Value = 0;
    static const char* GetTypeString() { return "Wide"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Value, "m_Value");
    }
};

// Eight different bytes reveal a swap done in halves: that would give 4 3 2 1 8 7 6 5, while the
// whole value reversed is 8 7 6 5 4 3 2 1.
TEST(StreamTransfer, SwappedReadReversesAll64BitsAsAWhole)
{
    Wide wide;
    ReadFromBytes<SwappedStreamReadTransfer>(wide, {1, 2, 3, 4, 5, 6, 7, 8});
    uint8_t expected[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(&wide.m_Value, expected, 8), 0);
}

struct Flag
{
    bool m_Value = false;
    static const char* GetTypeString() { return "Flag"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Value, "m_Value");
    }
};

struct Flags
{
    dynamic_array<bool> m_Values;
    static const char* GetTypeString() { return "Flags"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Values, "m_Values");
    }
};

// Looks at the byte behind the bool. Comparing the bool directly could hide a stored 5, since the
// compiler may assume that a bool holds nothing but 0 or 1.
uint8_t HeldByte(const bool& value)
{
    uint8_t held;
    std::memcpy(&held, &value, 1);
    return held;
}

// A bool whose memory holds another value than 0 or 1 has no defined behaviour in C++, so the
// reader must turn each nonzero byte into exactly 1. Single flags and arrays are both checked, as
// an array could be copied as one block of bytes and miss the conversion.
TEST(StreamTransfer, AnyNonZeroByteReadsAsTrue)
{
    for (uint8_t stored : {0, 1, 5, 0xFF})
    {
        Flag flag;
        ReadFromBytes<StreamReadTransfer>(flag, {stored});
        EXPECT_EQ(HeldByte(flag.m_Value), stored != 0 ? 1 : 0) << int(stored);
    }
    Flags flags;
    // The first four bytes are the count 3 in little-endian order; the elements are 0, 7 and 1, of
    // which 7 must become 1.
    ReadFromBytes<StreamReadTransfer>(flags, {3, 0, 0, 0, 0, 7, 1});
    ASSERT_EQ(flags.m_Values.size(), 3u);
    EXPECT_EQ(HeldByte(flags.m_Values[0]), 0);
    EXPECT_EQ(HeldByte(flags.m_Values[1]), 1);
    EXPECT_EQ(HeldByte(flags.m_Values[2]), 1);
}

// A string costs 4 bytes for its length plus its characters rounded up to a multiple of 4. "abcd"
// needs no padding and takes 8; "abcde" takes 4 + 5 = 9, padded to 12. There is no terminating
// zero, or "abcd" would need 12 too.
TEST(StreamTransfer, StringsAreLengthCharactersAndAlignment)
{
    struct Case
    {
        const char* text;
        size_t bytes;
    } cases[] = {{"", 4}, {"a", 8}, {"abcd", 8}, {"abcde", 12}};
    for (const Case& c : cases)
    {
        NameOnly named{c.text};
        std::vector<uint8_t> bytes = WriteToBytes(named);
        EXPECT_EQ(bytes.size(), c.bytes) << c.text;
        NameOnly copy;
        ReadFromBytes<StreamReadTransfer>(copy, bytes);
        EXPECT_EQ(copy.m_Name, c.text);
    }
}

TEST(StreamTransfer, TypelessBytesWithoutDestinationAreSkippedAndAligned)
{
    // Lays out 12 bytes: the length 3, three characters, one byte of padding and the number 77 at
    // offset 8.
    std::vector<uint8_t> bytes = StreamBytes().Add<int32_t>(3).AddRaw("xyz").Align().Add<int32_t>(77).Bytes();
    BlockedBytes blocks(bytes, 256);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    StreamReadTransfer transfer(kNoTransferOptions, kMemTempAlloc);
    transfer.GetCachedReader().Init(&cacher, 0, bytes.size());
    int32_t size = 0;
    transfer.TransferTypelessSize(size, "m_Data");
    EXPECT_EQ(size, 3);
    // The size must be read first, because it is passed on here as the number of bytes to skip. A
    // null destination means the bytes are passed over, not stored.
    transfer.TransferTypelessBytes(size, nullptr);
    int32_t after = 0;
    transfer.Transfer(after, "m_After");
    // Confirms that the padding was skipped too. Reading one byte early, at offset 7, would give
    // 77 × 256 = 19712.
    EXPECT_EQ(after, 77);
    EXPECT_EQ(transfer.GetCachedReader().End(), bytes.size());
}

// The label handed to the transfer is for arrays that own no memory yet. An array that already has
// storage keeps its own label, so reading into an existing object does not move its memory to
// another label.
TEST(StreamTransfer, ArraysWithoutStorageTakeTheObjectsLabel)
{
    TestObject original;
    FillTestObject(original);
    std::vector<uint8_t> bytes = WriteToBytes(original);
    BlockedBytes blocks(bytes, 256);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    StreamReadTransfer transfer(kNoTransferOptions, kMemBaseObject);
    transfer.GetCachedReader().Init(&cacher, 0, bytes.size());
    TestObject copy;
    copy.m_Inners.set_memory_label(kMemAnimation);
    // Reserving is what gives this array storage before the read; setting the label alone would
    // leave it in the same state as the references.
    copy.m_Inners.reserve(2);
    copy.ReadObject(transfer);
    EXPECT_EQ(copy.m_References.get_memory_label(), kMemBaseObject);
    EXPECT_EQ(copy.m_Inners.get_memory_label(), kMemAnimation);
}

// Damaged data: the reader reports the data as corrupted, the remaining fields read as zeros, counts that
// cannot fit are refused before anything is resized, and nothing crashes.
TEST(StreamTransfer, CorruptedDataGivesTheReportAndZeros)
{
    const std::string kReport =
        "The file 'none' is corrupted! Remove it and launch oxlen again!\n[Position out of bounds!]";
    TestObject original;
    FillTestObject(original);
    std::vector<uint8_t> valid = ExpectedStream(original, false);
    // Adds up the fields in front of the count: 12 for the name, 4 for the short and the byte, 16
    // for the two 64-bit fields and 12 for the inner structure, so the count is at offset 44. The
    // sum depends on the name that FillTestObject gives.
    size_t innersCountAt = 12 + 4 + 16 + 12;

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Byte 30 lies inside the double, which occupies offsets 24 to 31, so the cut splits a field
    // and does not fall between two.
    cases.push_back({"truncated in the middle", std::vector<uint8_t>(valid.begin(), valid.begin() + 30)});
    cases.push_back({"empty", {}});
    std::vector<uint8_t> hugeCount = valid;
    int32_t huge = 0x7FFFFFFF;
    std::memcpy(hugeCount.data() + innersCountAt, &huge, 4);
    cases.push_back({"array count beyond the data", hugeCount});
    std::vector<uint8_t> negativeLength = valid;
    int32_t negative = -5;
    // The name is the object's first field, so its length is at offset 0.
    std::memcpy(negativeLength.data(), &negative, 4);
    cases.push_back({"negative string length", negativeLength});

    for (Case& c : cases)
    {
        ConsoleCapture console;
        TestObject copy;
        ReadFromBytes<StreamReadTransfer>(copy, c.bytes, 8);
        ASSERT_GE(console.Texts().size(), 1u) << c.name;
        // One damaged spot must not bring a report for each field that follows; after the first
        // failure the rest reads quietly as zeros, give or take a few lines.
        EXPECT_LE(console.Texts().size(), 3u) << c.name;
        for (const ConsoleCapture::Line& line : console.Texts())
            EXPECT_NE(line.text.find(kReport), std::string::npos) << c.name << ": " << line.text;
        // Everything after the damage is zero or empty.
        EXPECT_EQ(copy.m_Reference.GetInstanceID(), 0) << c.name;
        EXPECT_TRUE(copy.m_References.empty()) << c.name;
        EXPECT_TRUE(copy.m_Blob.empty()) << c.name;
        EXPECT_TRUE(copy.m_Tags.empty()) << c.name;
    }
}
// A count is refused when its elements could not fit even at their smallest stored size: a string needs its
// 4-byte length, a structure the sum of its fields, a reference 12 bytes. A count equal to the remaining
// bytes would otherwise build thousands of elements from a few bytes.
template <typename Container> struct ContainerHolder
{
    // Has a container as its one field, so the stream is just a count followed by the elements.
    Container m_Values;
    static const char* GetTypeString() { return "ContainerHolder"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Values, "m_Values");
    }
};

// Claims count elements but supplies only the given number of zero bytes after the 4-byte count.
// Returns how many elements the container ends up with, and sets reports to the console lines of
// this call, replacing the former value. Zeros are valid content for the tested types, so a
// refusal comes from the count alone.
template <typename Container> size_t ReadCountOverBytes(int32_t count, size_t remaining, size_t& reports)
{
    ContainerHolder<Container> holder;
    StreamBytes bytes;
    bytes.Add<int32_t>(count);
    bytes.Bytes().resize(4 + remaining, 0);
    ConsoleCapture console;
    ReadFromBytes<StreamReadTransfer>(holder, bytes.Bytes());
    reports = console.Texts().size();
    return holder.m_Values.size();
}

TEST(StreamTransfer, CountsAreBoundedByTheElementsSmallestStoredSize)
{
    size_t reports = 0;
    // Refused: count × smallest size passes the remaining bytes.
    EXPECT_EQ(ReadCountOverBytes<std::vector<EngineString>>(64, 64, reports), 0u);
    EXPECT_GE(reports, 1u);
    // The bound uses 9 bytes for the structure, its fields without padding: 8 × 9 = 72, and 71
    // bytes are one too few.
    EXPECT_EQ(ReadCountOverBytes<dynamic_array<TestInner>>(8, 8 * 9 - 1, reports), 0u);
    EXPECT_GE(reports, 1u);
    EXPECT_EQ(ReadCountOverBytes<dynamic_array<PPtr<TestObject>>>(5, 59, reports), 0u);
    EXPECT_GE(reports, 1u);
    // An inner vector takes at least its own 4-byte count, so ten of them need 40 bytes and 39 are
    // refused.
    EXPECT_EQ(ReadCountOverBytes<std::vector<std::vector<int32_t>>>(10, 39, reports), 0u);
    EXPECT_GE(reports, 1u);
    // Accepted when exactly enough bytes remain: empty strings, zeroed structures and references.
    EXPECT_EQ(ReadCountOverBytes<std::vector<EngineString>>(16, 64, reports), 16u);
    // Actually reading eight structures takes 12 bytes each, because the flag is followed by
    // padding; 72 bytes would pass the bound and still run out.
    EXPECT_EQ(ReadCountOverBytes<dynamic_array<TestInner>>(8, 8 * 12, reports), 8u);
    EXPECT_EQ(ReadCountOverBytes<dynamic_array<PPtr<TestObject>>>(5, 60, reports), 5u);
    EXPECT_EQ(reports, 0u);
}
} // namespace

// The object ends in five raw bytes and their three alignment bytes: data cut inside the alignment is
// truncated, and the read itself reports it so (the plain and the guided read), as a cut into the bytes is.
TEST(StreamTransfer, DataCutInsideTheAlignmentAfterRawBytesIsReportedAsTruncated)
{
    const std::string kReport =
        "The file 'none' is corrupted! Remove it and launch oxlen again!\n[Position out of bounds!]";
    TestObject original;
    FillTestObject(original);
    // The cuts depend on this size: five bytes need three of padding, so removing up to three
    // leaves the blob itself complete.
    ASSERT_EQ(original.m_Blob.size(), 5u);
    const StoredForm form = MakeStoredForm(original);
    for (size_t cut = 0; cut <= 3; ++cut)
    {
        const std::vector<uint8_t> bytes(form.bytes.begin(), form.bytes.end() - static_cast<ptrdiff_t>(cut));
        BlockedBytes blocks(bytes, 256);
        MemoryCacherReadBlocks cacher = blocks.Cacher();
        for (bool guided : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "cut " << cut << (guided ? ", guided" : ", plain"));
            ConsoleCapture console;
            TestObject copy;
            StreamReadTransfer plain(kNoTransferOptions, kMemTempAlloc);
            TypeTreeReadTransfer guidedTransfer;
            guidedTransfer.Setup(kNoTransferOptions, form.tree.Root(), 0, bytes.size(), kMemTempAlloc);
            // Either reader serves the rest of the loop through the common type. Init has to come
            // before the read, and both transfers stay alive until the end of the pass because the
            // reference points into one of them.
            CacheCursorReader& reader = guided ? guidedTransfer.GetCachedReader() : plain.GetCachedReader();
            reader.Init(&cacher, 0, bytes.size());
            if (guided)
                copy.ReadObjectSafe(guidedTransfer);
            else
                copy.ReadObject(plain);
            // Asked before End, so the failure has to come from the read's own alignment step and
            // not from a check made at the end. A cut of 0 is the control: it must neither fail
            // nor report.
            EXPECT_EQ(reader.HasFailed(), cut != 0) << "before the reader's end is asked";
            reader.End();
            EXPECT_EQ(console.Contains(kReport), cut != 0);
            EXPECT_EQ(copy.m_Blob.size(), 5u) << "the bytes themselves are there";
        }
    }
}
