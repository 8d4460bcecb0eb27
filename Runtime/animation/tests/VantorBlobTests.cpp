// Position-independent blobs: self-relative pointers, blob arrays in every transfer kind, measuring and
// copying, and the stored forms of float4 and xform.
#include "VantorTestSupport.h"

#include "Runtime/animation/vantor/blob/BlobCopy.h"
#include "Runtime/animation/vantor/blob/BlobTransfer.h"
#include "Runtime/animation/vantor/math/Xform.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/animation/vantor/memory/TransferAllocator.h"
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/serialization/cache/ResourceImage.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/FakeFileHandler.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"
#include "Runtime/testsupport/serialization/ValueTransfers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A record with a pointed transform, a null pointer, an int array and an empty array of vectors.
struct BlobTestRecord
{
    // Each OffsetPtr takes 16 bytes, an 8-byte offset and then a cached pointer word. The fields
    // therefore lie at 0, 16, 32, 40, 56, 64 and 80, and the record ends at 88 after padding. The
    // sizes checked in the tests below depend on this layout, so adding or reordering a field
    // changes them.
    vantor::OffsetPtr<vantor::xform> m_Pose;
    vantor::OffsetPtr<vantor::float4> m_Missing;
    uint32_t m_IntCount = 0;
    vantor::OffsetPtr<int32_t> m_Ints;
    uint32_t m_EmptyCount = 0;
    vantor::OffsetPtr<vantor::float4> m_Empty;
    int32_t m_After = 0;

    static const char* GetTypeString() { return "BlobTestRecord"; }
    // The order of these calls is the order in the stream, and FilledStream spells out the same
    // order by hand. Change both together.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Pose, "m_Pose");
        // A pointer has no null form in the stream: a null one is written as a default target of
        // 16 bytes. Reading it back with an allocator attached gives a pointer that is no longer
        // null.
        transfer.Transfer(m_Missing, "m_Missing");
        vantor::TransferBlobArray(transfer, m_IntCount, m_Ints, "m_Ints");
        vantor::TransferBlobArray(transfer, m_EmptyCount, m_Empty, "m_Empty");
        transfer.Transfer(m_After, "m_After");
    }
};

// The values differ between translation, rotation and scale, so parts stored in the wrong order
// show up. The rotation is of unit length, since 0.6 squared plus 0.8 squared is 1.
const vantor::xform kTestPose{{1, 2, 3, 0}, {0, 0.6f, 0, 0.8f}, {2, 2, 2, 1}};

// Shares one record content between the tests: Fill builds it, ExpectFilled checks it after a copy
// or a read, and FilledStream gives its expected bytes. The chain supplies the targets of the
// records and, where a test attaches it, those made while reading.
class VantorBlobTest : public ::testing::Test
{
protected:
    void SetUp() override { CommonStringPool::Create(); }
    void TearDown() override { CommonStringPool::Destroy(); }

    // Fills the record from the chain: the pose, ints 7, 8, 9, the empty array, 42 after.
    void Fill(BlobTestRecord& record)
    {
        auto* pose = vantor::AllocateBlobElements<vantor::xform>(&m_Chain, 1);
        *pose = kTestPose;
        // The pointer is stored as a distance from its own field. m_Missing is left unset on
        // purpose and stays null.
        record.m_Pose.Set(pose);
        vantor::CreateBlobArray(record.m_IntCount, record.m_Ints, 3, m_Chain);
        for (int32_t i = 0; i < 3; ++i)
            record.m_Ints[i] = 7 + i;
        record.m_After = 42;
    }

    // Pass false for missingIsNull after a read with an allocator, because the stream's default
    // float4 then becomes a real target. The ASSERT checks leave only this helper, so the calling
    // test goes on after a failure here.
    void ExpectFilled(const BlobTestRecord& record, bool missingIsNull = true)
    {
        ASSERT_NE(record.m_Pose.Get(), nullptr);
        EXPECT_EQ(*record.m_Pose, kTestPose);
        EXPECT_EQ(record.m_Missing.IsNull(), missingIsNull);
        ASSERT_EQ(record.m_IntCount, 3u);
        EXPECT_EQ(std::vector<int32_t>(record.m_Ints.Get(), record.m_Ints.Get() + 3),
                  (std::vector<int32_t>{7, 8, 9}));
        EXPECT_EQ(record.m_EmptyCount, 0u);
        EXPECT_EQ(record.m_Empty.Get(), nullptr);
        EXPECT_EQ(record.m_After, 42);
    }

    // The stream of the filled record in either byte order: the pose, a default float4 in place of the
    // null pointer, the ints, the empty array, 42.
    static StreamBytes FilledStream(bool bigEndian)
    {
        StreamBytes bytes(bigEndian);
        for (float f : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.6f, 0.0f, 0.8f, 2.0f, 2.0f, 2.0f, 1.0f})
            bytes.Add(f);
        bytes.Add(0.0f).Add(0.0f).Add(0.0f).Add(0.0f);
        bytes.Add<int32_t>(3).Add<int32_t>(7).Add<int32_t>(8).Add<int32_t>(9);
        bytes.Add<int32_t>(0).Add<int32_t>(42);
        return bytes;
    }

    vantor::memory::ChainedAllocator m_Chain{4096};
};

TEST_F(VantorBlobTest, ACopyReadsTheSameThroughEveryPointerWhereverItLies)
{
    BlobTestRecord record;
    Fill(record);
    // The 88-byte record, the pose at 96, the ints at 144: 156 bytes written, 160 measured.
    EXPECT_EQ(vantor::BlobSize(record, vantor::kAvatarMemoryAlignment), 160u);

    CountingVantorAllocator heap;
    vantor::BlobCopyStorage storage;
    BlobTestRecord* copy = vantor::CopyBlob(record, vantor::kAvatarMemoryAlignment, heap, storage);
    ASSERT_NE(copy, nullptr);
    // The written size stops after the last int, 144 + 12 = 156, while the measured size is
    // rounded up to the next multiple of 16.
    EXPECT_EQ(storage.size, 156u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(copy) % 16, 0u);
    ExpectFilled(*copy);

    // Byte for byte to another address: every offset still reaches its target there.
    alignas(16) uint8_t moved[160];
    std::memcpy(moved, copy, storage.size);
    const auto& elsewhere = *reinterpret_cast<BlobTestRecord*>(moved);
    ExpectFilled(elsewhere);
    // The targets must lie inside the new buffer. A pointer that still led back to the first copy
    // would pass the value checks above, as that copy is still alive.
    EXPECT_GE(reinterpret_cast<const uint8_t*>(elsewhere.m_Pose.Get()), moved);
    EXPECT_LT(reinterpret_cast<const uint8_t*>(elsewhere.m_Ints.Get()), moved + sizeof(moved));
    // The moved bytes carried the copy's cached pointer words (the word after each offset); resolving there
    // refreshed them to the new targets.
    const auto cachedWordAfter = [&](const void* field)
    {
        // The cached word is read as raw bytes, so looking at it does not resolve the pointer and
        // refresh it.
        uintptr_t word = 0;
        std::memcpy(&word, static_cast<const uint8_t*>(field) + sizeof(int64_t), sizeof(word));
        return word;
    };
    EXPECT_EQ(cachedWordAfter(&elsewhere.m_Pose), reinterpret_cast<uintptr_t>(elsewhere.m_Pose.Get()));
    EXPECT_EQ(cachedWordAfter(&elsewhere.m_Ints), reinterpret_cast<uintptr_t>(elsewhere.m_Ints.Get()));
    // Resolving in the moved bytes must leave the first copy's own cached word alone.
    EXPECT_EQ(cachedWordAfter(&copy->m_Pose), reinterpret_cast<uintptr_t>(copy->m_Pose.Get()));

    // A later copy that still fits reuses the storage; one that does not replaces it with one release.
    EXPECT_EQ(vantor::CopyBlob(record, vantor::kAvatarMemoryAlignment, heap, storage), copy);
    EXPECT_EQ(heap.allocations, 1);
    // Two vectors add 32 bytes, taking the blob from 156 to at least 188, more than the 160
    // measured before.
    vantor::CreateBlobArray(record.m_EmptyCount, record.m_Empty, 2, m_Chain);
    BlobTestRecord* larger = vantor::CopyBlob(record, vantor::kAvatarMemoryAlignment, heap, storage);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(heap.allocations, 2);
    EXPECT_EQ(heap.deallocations, 1);
    EXPECT_EQ(larger->m_EmptyCount, 2u);
    // The storage's block belongs to the test and goes back to the heap here. The first block was
    // already released when the larger copy replaced it.
    heap.Deallocate(storage.start);
}

TEST_F(VantorBlobTest, StreamFormsHoldTheTargetsInPlaceAndEveryReadKindRestoresThem)
{
    BlobTestRecord record;
    Fill(record);
    EXPECT_EQ(WriteToBytes(record), FilledStream(false).Bytes());
    // Writing gave the null pointer a stand-in only in the stream.
    EXPECT_TRUE(record.m_Missing.IsNull());

    // The reads below take the memory for pointer targets and array elements from the attached
    // allocator, so the scope has to be open before the first of them.
    vantor::memory::ScopedTransferAllocator scope(&m_Chain);
    std::vector<uint8_t> little = FilledStream(false).Bytes();
    std::vector<uint8_t> big = FilledStream(true).Bytes();
    BlobTestRecord plain;
    // The returned count equals the stream's size only if the read used up every byte.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(plain, little, 16), little.size());
    ExpectFilled(plain, false);
    BlobTestRecord swapped;
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, big, 16), big.size());
    ExpectFilled(swapped, false);

    StoredForm form = MakeStoredForm(record);
    BlobTestRecord guided;
    // This read follows the stored type tree rather than the bare field order, and has to give the
    // same record.
    ReadGuided(guided, form.tree, form.bytes);
    ExpectFilled(guided, false);
    EXPECT_EQ(*guided.m_Missing, vantor::float4());
    // The read targets come from the transfer's allocator.
    const auto* block = m_Chain.GetHeadBlock();
    auto* pose = reinterpret_cast<const uint8_t*>(guided.m_Pose.Get());
    // Only the head block is searched, so the test relies on the chain keeping its targets in that
    // block. Together they need only about 300 bytes.
    EXPECT_TRUE(pose >= block->start && pose < block->start + block->capacity);
}

TEST_F(VantorBlobTest, TheTreeNamesPointersAndArraysAndAnEmptyArrayReadsBackNull)
{
    BlobTestRecord record;
    TypeTree tree;
    // The record is empty here, yet the tree still describes what its null pointers and arrays
    // would hold: the layout comes from the types, not the values.
    BuildStoredTree(record, tree);
    std::vector<std::string> lines = DescribeTree(tree);
    ASSERT_GE(lines.size(), 30u);
    // The size is that of the target's 12 floats, 48 bytes, and not the 16 bytes the pointer takes
    // in memory. Arrays show -1, as their length varies.
    EXPECT_EQ(lines[1], "  m_Pose OffsetPtr 0x0 48");
    EXPECT_EQ(lines[2], "    data xform 0x0 48");
    EXPECT_EQ(lines[3], "      t float4 0x0 16");
    EXPECT_EQ(lines[4], "        x float 0x0 4");
    auto arrayLine = std::find(lines.begin(), lines.end(), "  m_Ints vector 0x0 -1");
    ASSERT_LE(arrayLine + 4, lines.end());
    EXPECT_EQ(std::vector<std::string>(arrayLine, arrayLine + 4),
              (std::vector<std::string>{"  m_Ints vector 0x0 -1", "    Array Array 0x0 -1",
                                        "      size int 0x0 4", "      data int 0x0 4"}));
    // One element is described whatever the count, so the next field follows directly after the
    // four lines of m_Ints.
    EXPECT_EQ(arrayLine[4], "  m_Empty vector 0x0 -1");

    // The empty array: "Array" of size 0, read back with a null pointer even over earlier elements.
    BlobTestRecord empty;
    std::vector<uint8_t> bytes = WriteToBytes(empty);
    // The two null pointers still write 48 + 16 = 64 bytes of defaults, so bytes 64 to 71 are the
    // two zero counts.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 64, bytes.begin() + 72), std::vector<uint8_t>(8, 0));
    vantor::memory::ScopedTransferAllocator scope(&m_Chain);
    BlobTestRecord read;
    // Five elements are set beforehand so that the read has to clear both the count and the
    // pointer, not merely leave them untouched.
    vantor::CreateBlobArray(read.m_IntCount, read.m_Ints, 5, m_Chain);
    ReadFromBytes<StreamReadTransfer>(read, bytes);
    EXPECT_EQ(read.m_IntCount, 0u);
    EXPECT_EQ(read.m_Ints.Get(), nullptr);
}

TEST_F(VantorBlobTest, AnArrayWhoseStorageCannotBeHadReadsAsEmptyAndTheReadStaysInStep)
{
    std::vector<uint8_t> little = FilledStream(false).Bytes();
    BlobTestRecord read;
    // No allocator attached: nothing can be allocated.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, little), little.size());
    EXPECT_EQ(read.m_Pose.Get(), nullptr);
    EXPECT_EQ(read.m_IntCount, 0u);
    EXPECT_EQ(read.m_Ints.Get(), nullptr);
    // The last field is the proof that the read stayed in step, since it comes after everything
    // that could not be allocated.
    EXPECT_EQ(read.m_After, 42);

    BlobTestRecord record;
    Fill(record);
    StoredForm form = MakeStoredForm(record);
    BlobTestRecord guided;
    ReadGuided(guided, form.tree, form.bytes);
    EXPECT_EQ(guided.m_IntCount, 0u);
    EXPECT_EQ(guided.m_After, 42);
}

TEST_F(VantorBlobTest, MathValuesAreStoredAsTheirFloatsAndSwappedFloatByFloat)
{
    // Swapping goes within each 4-byte float. Reversing the 16 bytes as a whole would also turn x,
    // y, z, w into w, z, y, x.
    ExpectFloatStream(vantor::float4(1.5f, -2.0f, 3.25f, 4.0f), {1.5f, -2.0f, 3.25f, 4.0f});
    ExpectFloatStream(kTestPose, {1, 2, 3, 0, 0, 0.6f, 0, 0.8f, 2, 2, 2, 1});
    EXPECT_EQ(
        DescribeValueTree(vantor::float4()),
        (std::vector<std::string>{"m_Value float4* size 16 @0", "  x float size 4 @0", "  y float size 4 @4",
                                  "  z float size 4 @8", "  w float size 4 @12"}));
    // The default is the identity, with 1 in the rotation's w and in all four parts of the scale,
    // so a zeroed xform is not the same as a default one.
    EXPECT_EQ(vantor::xform(), (vantor::xform{{0, 0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}}));
}

// An int array held in resource image 1, then an inline value.
struct ImageArrayRecord
{
    uint32_t m_Count = 0;
    vantor::OffsetPtr<int32_t> m_Values;
    int32_t m_After = 0;

    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The redirect has to come before the array: the stream then holds the count and a byte
        // offset into image 1 in place of the elements. m_After is still read inline.
        transfer.SetResourceImageRedirect(1);
        vantor::TransferBlobArray(transfer, m_Count, m_Values, "m_Values");
        transfer.Transfer(m_After, "m_After");
    }
};

TEST_F(VantorBlobTest, AnArrayInAResourceImageIsCopiedFromItsWholeRange)
{
    ResetCurrentFolder();
    CreateFileSystem();
    FakeFileHandler files("res:");
    GetFileSystem()->Mount(&files);
    StreamBytes contents;
    // The image is 16 bytes long, with the ints 5, 6, 7 and 8 at bytes 0, 4, 8 and 12.
    contents.Add<int32_t>(5).Add<int32_t>(6).Add<int32_t>(7).Add<int32_t>(8);
    files.files["res:/image"] = std::string(contents.Bytes().begin(), contents.Bytes().end());
    {
        ResourceImage image("res:/image", false);
        vantor::memory::ScopedTransferAllocator scope(&m_Chain);
        auto read = [&](ImageArrayRecord& record, int32_t count, uint32_t offset)
        {
            StreamBytes bytes;
            // In order: the element count, the byte offset into the image, and the inline value
            // that shows whether the read stayed in step.
            bytes.Add<int32_t>(count).Add<uint32_t>(offset).Add<int32_t>(77);
            BlockedBytes blocks(bytes.Bytes(), 256);
            MemoryCacherReadBlocks cacher = blocks.Cacher();
            StreamReadTransfer transfer(kNoTransferOptions, kMemTempAlloc);
            // The image sits in slot 1 to match the redirect in ImageArrayRecord.
            ResourceImage* images[kResourceImageSlotCount] = {nullptr, &image, nullptr};
            transfer.GetCachedReader().Init(&cacher, 0, bytes.Bytes().size());
            transfer.GetCachedReader().AttachResourceImages(images);
            record.Transfer(transfer);
            transfer.GetCachedReader().End();
        };
        ImageArrayRecord inside;
        // Two ints from byte 4 cover bytes 4 to 11, which hold 6 and 7. The offset counts bytes,
        // not elements.
        read(inside, 2, 4);
        ASSERT_EQ(inside.m_Count, 2u);
        EXPECT_EQ(inside.m_Values[0], 6);
        EXPECT_EQ(inside.m_Values[1], 7);
        // The elements are a copy in the allocator's memory, not a pointer into the image's data.
        EXPECT_NE(reinterpret_cast<uint8_t*>(inside.m_Values.Get()), image.GetData() + 4);
        EXPECT_EQ(inside.m_After, 77);

        // Three elements from byte 8 pass the image's end, though their first three bytes do not.
        ConsoleCapture console;
        ImageArrayRecord past;
        // Three ints from byte 8 would need bytes 8 to 19 of an image that ends at 16. The whole
        // array is refused rather than cut to the two ints that fit.
        read(past, 3, 8);
        EXPECT_EQ(past.m_Count, 0u);
        EXPECT_EQ(past.m_Values.Get(), nullptr);
        EXPECT_TRUE(console.Contains("[Position out of bounds!]"));
    }
    // The image's scope has closed by now, so the handler is unmounted only after the image is
    // gone, and the setup is undone in reverse order.
    GetFileSystem()->Unmount(&files);
    DestroyFileSystem();
    ResetCurrentFolder();
}
} // namespace
