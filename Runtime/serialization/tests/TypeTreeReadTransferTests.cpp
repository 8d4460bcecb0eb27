/*
 * Checks how TypeTreeReadTransfer reads stored bytes into a running layout, guided by the type
 * tree stored with them. Some tests store a small struct with MakeStoredForm and read it into a
 * differing one with ReadGuided; others compose tree and bytes by hand to get exact padding,
 * counts and cuts. Tests that need the result of a single lookup drive BeginTransfer and
 * EndTransfer themselves. There 1 means a field found in the wanted type, 0 an absent field and -1
 * a field present in a type that cannot be converted. Renames and the ObjectPersistence slot are
 * process-wide, so what a test puts there outlasts its own locals.
 */
#include "Runtime/objects/registry/ObjectPersistence.h"
#include "Runtime/serialization/renaming/FieldRenameTable.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TypeConversions.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const kStoredRootReport = "name != m_OldBaseType.Name ()";

// The first layout of a class: an int that becomes a float, an aligned structure that moves, a field that is
// renamed, a string, a field that is removed, and an array.
struct SettingsVersion1
{
    int32_t m_Count = 0;
    TestInner m_Inner;
    float m_Velocity = 0;
    EngineString m_Title;
    int32_t m_Removed = 0;
    std::vector<int32_t> m_Values;

    // Both layouts answer the same type string. The rename is registered under "Settings", and the
    // stored root carries that name.
    static const char* GetTypeString() { return "Settings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_Inner, "m_Inner");
        transfer.Transfer(m_Velocity, "m_Velocity");
        transfer.Transfer(m_Title, "m_Title");
        transfer.Transfer(m_Removed, "m_Removed");
        transfer.Transfer(m_Values, "m_Values");
    }
};

// The second layout: fields reordered, "m_Velocity" now "m_Speed", "m_Count" a float, "m_Removed" gone and
// "m_Added" new.
struct SettingsVersion2
{
    EngineString m_Title;
    std::vector<int32_t> m_Values;
    float m_Speed = 0;
    float m_Count = 0;
    TestInner m_Inner;
    // The stored data has no such field, so 42 has to survive the read; a 0 would mean that absent
    // fields are overwritten.
    int32_t m_Added = 42;
    bool m_StoredAsVersion1 = false;

    static const char* GetTypeString() { return "Settings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Title, "m_Title");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_Inner, "m_Inner");
        transfer.Transfer(m_Added, "m_Added");
        // The first layout never sets a version and so is stored as version 1, the number a new
        // tree node starts with. The running version 2 must not hide that.
        m_StoredAsVersion1 = transfer.IsVersionSmallerOrEqual(1);
    }
};

TEST(TypeTreeRead, DataOfAnEarlierLayoutReadsIntoTheRunningOne)
{
    // The rename has to be in the table before the read, since the lookup of "m_Speed" falls back
    // to the old name while reading.
    RegisterFieldRenaming("Settings", "m_Velocity", "m_Speed");
    SettingsVersion1 stored;
    stored.m_Count = -7;
    stored.m_Inner = {3, true, 0.5f};
    stored.m_Velocity = 2.25f;
    stored.m_Title = "abcde";
    stored.m_Removed = 99;
    stored.m_Values = {1, -2, 3};
    StoredForm form = MakeStoredForm(stored);

    // The three cases must give the same result. Blocks of 8 bytes force values across block
    // borders: the three ints of m_Values alone take 12 bytes. The swapped case proves that counts
    // and converted values are turned around too, not just plain fields.
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        TransferOptions options;
        size_t blockSize;
    } cases[] = {
        {"native order", form.bytes, kNoTransferOptions, 256},
        {"small blocks", form.bytes, kNoTransferOptions, 8},
        {"other byte order", SwappedStoredBytes(form), kTransferSwapEndianess, 256},
    };
    for (const Case& c : cases)
    {
        ConsoleCapture console;
        SettingsVersion2 read;
        // The reader stands behind the last value read, never past the data.
        EXPECT_LE(ReadGuided(read, form.tree, c.bytes, c.options, c.blockSize), c.bytes.size()) << c.name;
        EXPECT_EQ(read.m_Title, "abcde") << c.name;
        EXPECT_EQ(read.m_Values, std::vector<int32_t>({1, -2, 3})) << c.name;
        EXPECT_EQ(read.m_Speed, 2.25f) << c.name;
        EXPECT_EQ(read.m_Count, -7.0f) << c.name;
        EXPECT_TRUE(read.m_Inner == stored.m_Inner) << c.name;
        EXPECT_EQ(read.m_Added, 42) << c.name;
        EXPECT_TRUE(read.m_StoredAsVersion1) << c.name;
        // Renamed, converted, moved, missing and surplus fields are all normal for older data, so
        // none of them may write to the console.
        EXPECT_TRUE(console.Texts().empty()) << c.name << ": " << console.All();
    }
}

// One field of one type, for reading a stored value into another type.
template <typename T> struct ReadValue
{
    // Starts at zero, which is what the tests below expect when a stored value could not be
    // converted.
    T value{};
    static const char* GetTypeString() { return "Value"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
    }
};

// Stores the value under its own type, then reads it into a field of the wanted type, so that the
// conversion is chosen from the type name in the stored tree. With otherByteOrder the bytes are
// swapped first, and the conversion has to swap them at the stored width, before it widens or
// narrows.
template <typename Wanted, typename Stored> Wanted ReadConverted(Stored storedValue, bool otherByteOrder)
{
    ReadValue<Stored> stored{storedValue};
    StoredForm form = MakeStoredForm(stored);
    ReadValue<Wanted> read;
    if (otherByteOrder)
        ReadGuided(read, form.tree, SwappedStoredBytes(form), kTransferSwapEndianess);
    else
        ReadGuided(read, form.tree, form.bytes);
    return read.value;
}

TEST(TypeTreeRead, StoredValuesConvertToTheRunningType)
{
    for (bool swapped : {false, true})
    {
        // Widening follows the stored type's sign: -1 as an int fills all 64 bits, while the same
        // four bytes as an unsigned int, in the next line, give 4294967295.
        EXPECT_EQ(ReadConverted<uint64_t>(int32_t(-1), swapped), ~uint64_t(0));
        EXPECT_EQ(ReadConverted<uint64_t>(uint32_t(0xFFFFFFFF), swapped), 4294967295u);
        // Narrowing keeps the low bits: 0x1234 becomes 0x34, without clamping to 255.
        EXPECT_EQ(ReadConverted<uint8_t>(uint16_t(0x1234), swapped), 0x34);
        EXPECT_EQ(ReadConverted<int16_t>(int8_t(-2), swapped), -2);
        EXPECT_EQ(ReadConverted<int16_t>(uint8_t(254), swapped), 254);
        EXPECT_EQ(ReadConverted<int64_t>(int16_t(-300), swapped), -300);
        EXPECT_EQ(ReadConverted<float>(0.1, swapped), 0.1f);
        EXPECT_EQ(ReadConverted<double>(0.1f, swapped), double(0.1f));
        // 16777217 is 2^24 + 1, the first integer a float cannot hold; it lies halfway between two
        // floats and rounds to the even one, 2^24.
        EXPECT_EQ(ReadConverted<float>(int32_t(-16777217), swapped), -16777216.0f);
        EXPECT_TRUE(std::isinf(ReadConverted<float>(1e300, swapped)));
        // The low byte of 256 is 0, so the conversion must test the whole value against zero.
        // Cutting it to one byte first would give false.
        EXPECT_EQ(ReadConverted<bool>(int32_t(256), swapped), true);
        EXPECT_EQ(ReadConverted<int32_t>(true, swapped), 1);
        // No conversion: the field keeps its value.
        EXPECT_EQ(ReadConverted<int32_t>(int64_t(5), swapped), 0);
        EXPECT_EQ(ReadConverted<int32_t>(2.5f, swapped), 0);
    }
}

// A stored bool byte other than 0 and 1 becomes true as a bool, and keeps its value as an integer.
TEST(TypeTreeRead, AStoredBoolIsItsByte)
{
    ReadValue<bool> stored{true};
    StoredForm form = MakeStoredForm(stored);
    // The bool is the root's only field, so its byte is the first of the data.
    form.bytes[0] = 5;
    ReadValue<bool> asBool;
    ReadGuided(asBool, form.tree, form.bytes);
    uint8_t held;
    // The byte is copied out because comparing the bool itself could not tell 1 from another
    // nonzero byte in a reliable way.
    std::memcpy(&held, &asBool.value, 1);
    EXPECT_EQ(held, 1);
    ReadValue<int32_t> asInt;
    ReadGuided(asInt, form.tree, form.bytes);
    EXPECT_EQ(asInt.value, 5);
}

TEST(TypeConversions, TheTableHoldsExactlyTheEnginesPairs)
{
    const std::vector<std::string> integers = {"UInt64", "int",   "unsigned int", "UInt16",
                                               "SInt16", "UInt8", "SInt8",        "bool"};
    const std::vector<std::string> all = {"UInt64", "SInt64", "int",  "unsigned int", "UInt16", "SInt16",
                                          "UInt8",  "SInt8",  "bool", "float",        "double"};
    int32_t found = 0;
    for (const std::string& stored : all)
    {
        for (const std::string& wanted : all)
        {
            // SInt64 is missing from the list of stored integers but is accepted as a target. That
            // gives 8 stored types times 9 integer targets, bool and SInt64 among them, which is
            // 72 pairs. Float to double, double to float and int to float make 75. Pairs of a type
            // with itself count as well.
            bool fromInteger = std::find(integers.begin(), integers.end(), stored) != integers.end();
            bool toInteger = wanted != "float" && wanted != "double";
            bool expected = (fromInteger && toInteger) || (stored == "float" && wanted == "double") ||
                            (stored == "double" && wanted == "float") ||
                            (stored == "int" && wanted == "float");
            bool present = FindConversion(stored.c_str(), wanted.c_str()) != nullptr;
            EXPECT_EQ(present, expected) << stored << " -> " << wanted;
            found += present ? 1 : 0;
        }
    }
    EXPECT_EQ(found, 75);
    EXPECT_EQ(FindConversion("SInt64", "int"), nullptr);
}

struct MeshFilterFields
{
    int32_t m_Mesh = 0;
    static const char* GetTypeString() { return "MeshFilter"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Mesh, "m_Mesh");
    }
};

// The older form of MeshFilterFields: same type string, other field name. Without the rename the
// two have no field in common.
struct StoredLodMesh
{
    int32_t m_LodMesh = 0;
    static const char* GetTypeString() { return "MeshFilter"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_LodMesh, "m_LodMesh");
    }
};

struct RenderSettingsFields
{
    float m_AmbientLight = 0;
    float m_AmbientIntensity = 0;
    static const char* GetTypeString() { return "RenderSettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_AmbientLight, "m_AmbientLight");
        transfer.Transfer(m_AmbientIntensity, "m_AmbientIntensity");
    }
};

struct StoredAmbient
{
    // The stored order is the reverse of the running one. Matching the fields by position instead
    // of by name would give m_AmbientLight 0.25, not the expected 0.75.
    float m_AmbientSkyboxAmount = 0;
    float m_Ambient = 0;
    static const char* GetTypeString() { return "RenderSettings"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_AmbientSkyboxAmount, "m_AmbientSkyboxAmount");
        transfer.Transfer(m_Ambient, "m_Ambient");
    }
};

// Renames apply under the type they were registered for, and each new name finds its own old name.
TEST(TypeTreeRead, RenamesAreFoundUnderTheirTypeOnly)
{
    RegisterFieldRenaming("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterFieldRenaming("RenderSettings", "m_Ambient", "m_AmbientLight");
    RegisterFieldRenaming("RenderSettings", "m_AmbientSkyboxAmount", "m_AmbientIntensity");

    StoredLodMesh lod{17};
    StoredForm lodForm = MakeStoredForm(lod);
    MeshFilterFields mesh;
    ReadGuided(mesh, lodForm.tree, lodForm.bytes);
    EXPECT_EQ(mesh.m_Mesh, 17);

    // The same stored field under another type is not renamed.
    ReadValue<int32_t> other;
    // Only the root's type name changes; fields and bytes stay as they were. A rename that still
    // applied would therefore have to come from a lookup that ignores the type.
    lodForm.tree.SetTypeName(0, "OtherType");
    BlockedBytes blocks(lodForm.bytes, 256);
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    // The transfer's reader gives its block back to the cacher when it ends, so the cacher outlives it.
    TypeTreeReadTransfer transfer;
    transfer.Setup(kNoTransferOptions, lodForm.tree.Root(), 0, lodForm.bytes.size(), kMemTempAlloc);
    transfer.GetCachedReader().Init(&cacher, 0, lodForm.bytes.size());
    ASSERT_EQ(transfer.BeginTransfer(CommonString("Base"), "OtherType", nullptr, true), 1);
    EXPECT_EQ(transfer.BeginTransfer("m_Mesh", CommonString("int"), nullptr, false), 0);
    // Closes the root. The lookup before it answered 0 and opened nothing, so it gets no
    // EndTransfer of its own.
    transfer.EndTransfer();

    StoredAmbient ambient{0.25f, 0.75f};
    StoredForm ambientForm = MakeStoredForm(ambient);
    RenderSettingsFields settings;
    ReadGuided(settings, ambientForm.tree, ambientForm.bytes);
    EXPECT_EQ(settings.m_AmbientLight, 0.75f);
    EXPECT_EQ(settings.m_AmbientIntensity, 0.25f);
}

// A transfer over a stored tree and bytes, driven through the lookup itself.
class GuidedLookup
{
public:
    // Makes the cacher from the blocks, then points the transfer at the tree's root and its reader
    // at the first byte. No node is open yet, so a test has to begin with the root. The transfer
    // walks the caller's tree, which must therefore outlive this object.
    GuidedLookup(const TypeTree& tree, const std::vector<uint8_t>& bytes) : m_Blocks(bytes, 256)
    {
        m_Cacher = std::make_unique<MemoryCacherReadBlocks>(m_Blocks.Cacher());
        transfer.Setup(kNoTransferOptions, tree.Root(), 0, bytes.size(), kMemTempAlloc);
        transfer.GetCachedReader().Init(m_Cacher.get(), 0, bytes.size());
    }

private:
    // The order of the members matters: the cacher is made from the blocks, so they are built
    // first and destroyed last.
    BlockedBytes m_Blocks;
    std::unique_ptr<MemoryCacherReadBlocks> m_Cacher;

public:
    // Declared last: its reader releases its block into the cacher when destroyed.
    TypeTreeReadTransfer transfer;
};

// Adds a node under the parent and answers its position.
size_t AddNode(TypeTree& tree, size_t parent, const char* type, const char* name, int32_t byteSize,
               uint32_t metaFlags = 0, bool isArray = false)
{
    size_t position = tree.AddChildNode(parent).GetPosition();
    tree.SetTypeName(position, type);
    tree.SetFieldName(position, name);
    TypeTreeNode& node = tree.GetNode(position);
    node.m_ByteSize = byteSize;
    node.m_MetaFlags = metaFlags;
    node.m_IsArray = isArray ? 1 : 0;
    // The position is what callers pass as the parent of further children.
    return position;
}

// "Base" of "Bytes" holding "m_Bytes": a vector of single bytes each followed by alignment.
TypeTree AlignedBytesTree(bool withSize)
{
    TypeTree tree;
    tree.SetTypeName(0, "Bytes");
    tree.SetFieldName(0, "Base");
    // AddNode passes no flags upwards, so the mark that something below is aligned is set by hand
    // on the vector and on the array. The real alignment flag sits on "data" alone.
    size_t vector = AddNode(tree, 0, "vector", "m_Bytes", -1, kAnyChildUsesAlignBytesFlag);
    size_t array = AddNode(tree, vector, "Array", "Array", -1, kAnyChildUsesAlignBytesFlag, true);
    if (withSize)
        AddNode(tree, array, "int", "size", 4);
    AddNode(tree, array, "UInt8", "data", 1, kAlignBytesFlag);
    return tree;
}

struct AlignedBytes
{
    dynamic_array<uint8_t> m_Bytes;
    static const char* GetTypeString() { return "Bytes"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Bytes, "m_Bytes");
    }
};

TEST(TypeTreeRead, ArraysOfAlignedElementsAreWalkedElementByElement)
{
    StreamBytes stored;
    // The data is a 4-byte count followed by 8 elements of one byte plus three of padding, 4 + 8 *
    // 4 = 36 bytes.
    stored.Add<int32_t>(8);
    for (uint8_t value = 10; value < 18; ++value)
        stored.Add<uint8_t>(value).Align();
    TypeTree tree = AlignedBytesTree(true);

    AlignedBytes read;
    // The reader ends at 33 of 36: right behind the last element's byte, in front of its three
    // padding bytes.
    EXPECT_EQ(ReadGuided(read, tree, stored.Bytes()), stored.Bytes().size() - 3);
    EXPECT_EQ(std::vector<uint8_t>(read.m_Bytes.begin(), read.m_Bytes.end()),
              std::vector<uint8_t>({10, 11, 12, 13, 14, 15, 16, 17}));

    // Each element lookup stands at its own element: element 5 lies three elements after element 2.
    GuidedLookup lookup(tree, stored.Bytes());
    TypeTreeReadTransfer& transfer = lookup.transfer;
    transfer.BeginTransfer(CommonString("Base"), "Bytes", nullptr, true);
    ASSERT_EQ(transfer.BeginTransfer("m_Bytes", CommonString("vector"), nullptr, false), 1);
    int32_t count = 0;
    ASSERT_TRUE(transfer.BeginArrayTransfer(CommonString("Array"), CommonString("Array"), count));
    EXPECT_EQ(count, 8);
    std::vector<size_t> positions;
    for (int element = 0; element < 6; ++element)
    {
        EXPECT_EQ(transfer.BeginTransfer(CommonString("data"), CommonString("UInt8"), nullptr, false), 1);
        // Element n starts at 4 + 4 * n, so element 5 stands at 24. Stepping by the bare byte size
        // would give 9 and land in padding.
        positions.push_back(transfer.GetFieldPosition());
        transfer.EndTransfer();
    }
    EXPECT_EQ(positions, std::vector<size_t>({4, 8, 12, 16, 20, 24}));
}

TEST(TypeTreeRead, DataCutInsideTheLastAlignmentBytesIsReportedAsTruncated)
{
    StreamBytes stored;
    stored.Add<int32_t>(2).Add<uint8_t>(10).Align().Add<uint8_t>(11).Align();
    const std::vector<uint8_t>& whole = stored.Bytes();
    ASSERT_EQ(whole.size(), 12u);
    // The cuts take away only padding: the value 11 is byte 8, and bytes 9 to 11 follow it. Both
    // elements can be read each time, yet any missing padding byte must be reported, as the
    // element's alignment belongs to the stored data.
    for (size_t cut = 0; cut <= 3; ++cut)
    {
        const std::vector<uint8_t> bytes(whole.begin(), whole.end() - static_cast<ptrdiff_t>(cut));
        ConsoleCapture console;
        AlignedBytes read;
        ReadGuided(read, AlignedBytesTree(true), bytes);
        EXPECT_EQ(console.Contains("[Position out of bounds!]"), cut != 0) << cut;
        EXPECT_EQ(std::vector<uint8_t>(read.m_Bytes.begin(), read.m_Bytes.end()),
                  std::vector<uint8_t>({10, 11}))
            << cut;
    }
}

TEST(TypeTreeRead, AContainerWithoutStoredSizeKeepsTheCallersCount)
{
    StreamBytes stored;
    stored.Add<uint8_t>(7).Align().Add<uint8_t>(9).Align();
    AlignedBytes read;
    // Without a "size" node there is no count to read, so the array must keep the two elements it
    // came with.
    read.m_Bytes = {1, 2};
    ReadGuided(read, AlignedBytesTree(false), stored.Bytes());
    EXPECT_EQ(read.m_Bytes.size(), 2u);
}

// A stored count the remaining bytes cannot hold (at the elements' smallest stored size, alignment left out)
// is refused before anything is resized.
TEST(TypeTreeRead, CountsBeyondTheDataReadAsEmpty)
{
    // Behind the count lie 8 bytes. At one byte per element, padding left out, 8 elements would
    // still be believed and 9 is the first count refused. -1 covers negative counts, and
    // 0x7FFFFFFF one that would ask for about 2 GB if it were resized first.
    for (int32_t count : {-1, 9, 0x7FFFFFFF})
    {
        StreamBytes stored;
        stored.Add<int32_t>(count).Add<uint8_t>(1).Align().Add<uint8_t>(2).Align();
        ConsoleCapture console;
        AlignedBytes read;
        ReadGuided(read, AlignedBytesTree(true), stored.Bytes());
        EXPECT_TRUE(read.m_Bytes.empty()) << count;
        EXPECT_TRUE(console.Contains("[Position out of bounds!]")) << count;
    }
}

TEST(TypeTreeRead, AStoredTypeWithoutConversionLeavesTheFieldButStillCloses)
{
    ReadValue<EngineString> stored{"text"};
    StoredForm form = MakeStoredForm(stored);
    GuidedLookup lookup(form.tree, form.bytes);
    TypeTreeReadTransfer& transfer = lookup.transfer;
    transfer.BeginTransfer(CommonString("Base"), "Value", nullptr, true);
    // Starts as a valid conversion, so that the null expected below can only come from the lookup
    // having overwritten it.
    TypeConversionFunction conversion = FindConversion("int", "float");
    EXPECT_EQ(transfer.BeginTransfer("value", CommonString("vector"), &conversion, false), -1);
    EXPECT_EQ(conversion, nullptr);
    // After -1 the node is open although nothing can be read from it, so EndTransfer is still due,
    // unlike after 0. Until then the field counts as not read; closing it turns the answer to
    // true, because the field was in the data.
    EXPECT_FALSE(transfer.WasLastFieldRead());
    transfer.EndTransfer();
    EXPECT_TRUE(transfer.WasLastFieldRead());
    // The root is still open: the next lookup happens under it.
    EXPECT_EQ(transfer.BeginTransfer("value", CommonString("string"), nullptr, false), 1);

    ReadValue<std::vector<char>> asVector;
    // A stored string does not convert to a vector of the same characters, so the 'x' has to
    // survive.
    asVector.value = {'x'};
    ReadGuided(asVector, form.tree, form.bytes);
    EXPECT_EQ(asVector.value, std::vector<char>({'x'}));
}

// Whether the last field was in the data, as a routine asks it right after the field.
struct PresenceProbe
{
    int32_t m_Present = 0;
    int32_t m_Absent = 0;
    std::vector<bool> answers;
    static const char* GetTypeString() { return "Value"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Absent and present fields alternate so that the answer must change in both directions; a
        // flag that is set once and never cleared would fail at the third question.
        transfer.Transfer(m_Absent, "absent");
        answers.push_back(transfer.WasLastFieldRead());
        transfer.Transfer(m_Present, "value");
        answers.push_back(transfer.WasLastFieldRead());
        transfer.Transfer(m_Absent, "absent");
        answers.push_back(transfer.WasLastFieldRead());
        transfer.Transfer(m_Present, "value");
        answers.push_back(transfer.WasLastFieldRead());
    }
};

TEST(TypeTreeRead, WasLastFieldReadTellsAbsentFromPresentFields)
{
    ReadValue<float> stored{1.5f};
    StoredForm form = MakeStoredForm(stored);
    PresenceProbe probe;
    ReadGuided(probe, form.tree, form.bytes);
    // A stored float asked as an int has no conversion, but was present.
    EXPECT_EQ(probe.answers, std::vector<bool>({false, true, false, true}));
    EXPECT_EQ(probe.m_Present, 0);
}

TEST(TypeTreeRead, ARootNotNamedBaseIsReportedOnceAndRead)
{
    ReadValue<int32_t> stored{12};
    StoredForm form = MakeStoredForm(stored);
    // The read looks for a root called "Base". The other name costs one message, but the data is
    // still read by its fields.
    form.tree.SetFieldName(0, "Root");
    ConsoleCapture console;
    ReadValue<int32_t> read;
    ReadGuided(read, form.tree, form.bytes);
    EXPECT_EQ(read.value, 12);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_NE(console.Texts()[0].text.find(kStoredRootReport), std::string::npos);
}

TEST(TypeTreeRead, RawBytesAfterAnAbsentBlockCopyNothing)
{
    ReadValue<int32_t> stored{3};
    StoredForm form = MakeStoredForm(stored);
    GuidedLookup lookup(form.tree, form.bytes);
    TypeTreeReadTransfer& transfer = lookup.transfer;
    transfer.BeginTransfer(CommonString("Base"), "Value", nullptr, true);
    int32_t size = 77;
    // Unlike an ordinary absent field, an absent block sets its size to 0. Callers pass that size
    // on to TransferTypelessBytes; if the 77 stayed, the copy would run past the four bytes of the
    // destination.
    transfer.TransferTypelessSize(size, "m_Data");
    EXPECT_EQ(size, 0);
    uint8_t destination[4] = {9, 9, 9, 9};
    transfer.TransferTypelessBytes(size, destination);
    EXPECT_EQ(destination[0], 9);
}

// A persistent manager knowing one object by (file 1, path 0x77).
class OneObjectFile : public ObjectPersistence
{
public:
    Object* FindOrLoadObject(int32_t) override { return nullptr; }
    Object* FindOrLoadObjectThreaded(int32_t) override { return nullptr; }
    bool CanLoadObject(int32_t) override { return false; }
    FileAndPathID InstanceIDToLocalID(int32_t) override { return {}; }
    // Answers 8 for the one known pair and 0 for any other, so an 8 in a reference proves that
    // both halves of the pair arrived intact.
    int32_t LocalIDToInstanceID(FileAndPathID location) override
    {
        return location.fileIndex == 1 && location.pathID == 0x77 ? 8 : 0;
    }
    void MakeObjectUnpersistent(int32_t, UnpersistMode) override {}
};

// An old stored reference whose path ID is an "int".
struct NarrowReference
{
    int32_t m_FileID = 0;
    int32_t m_PathID = 0;
    // Carries the name of the real reference type, so the outer types match and only the path ID
    // needs converting, from "int" to "SInt64".
    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FileID, "m_FileID");
        transfer.Transfer(m_PathID, "m_PathID");
    }
};

TEST(TypeTreeRead, ReferencesReadTheirPairByNameAndConvertAnIntPathID)
{
    OneObjectFile file;
    ServiceSlot<ObjectPersistence>::Install(&file);
    ReadValue<NarrowReference> stored{{1, 0x77}};
    StoredForm form = MakeStoredForm(stored);
    for (bool swapped : {false, true})
    {
        TransferOptions swap = swapped ? kTransferSwapEndianess : kNoTransferOptions;
        std::vector<uint8_t> bytes = swapped ? SwappedStoredBytes(form) : form.bytes;
        ReadValue<PPtr<Object>> inFile;
        // With the serialized-file option the pair (1, 0x77) goes through LocalIDToInstanceID and
        // comes back as 8.
        ReadGuided(inFile, form.tree, bytes, kTransferSerializedFile | swap);
        EXPECT_EQ(inFile.value.GetInstanceID(), 8);
        // Outside a serialized file the file ID is the instance ID.
        ReadValue<PPtr<Object>> inMemory;
        ReadGuided(inMemory, form.tree, bytes, swap);
        EXPECT_EQ(inMemory.value.GetInstanceID(), 1);
    }
    // The installed object is a local of this test, so the slot has to be emptied before it goes
    // out of scope.
    ServiceSlot<ObjectPersistence>::Install(nullptr);
}
} // namespace
