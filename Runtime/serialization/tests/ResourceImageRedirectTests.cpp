/*
 * Checks reading of arrays whose bytes lie in a separate resource image, where the stream holds
 * just a count and an offset. The fixture mounts a fake file system with a ten-byte image file,
 * and Read builds a small stream, attaches the image to the cached reader and runs ImageData's
 * transfer on it. The resulting pixel array borrows the image's memory, so the image must outlive
 * the data. The tests cover valid ranges, refused ranges and an image that has a path but no
 * contents.
 */
#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/serialization/cache/ResourceImage.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/FakeFileHandler.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A byte array whose routine redirects it into resource image 1, followed by a redirected string and an
// inline value, as a texture stores its pixels.
struct ImageData
{
    dynamic_array<uint8_t> m_Pixels;
    EngineString m_Label = "kept";
    int32_t m_After = 0;
    static const char* GetTypeString() { return "ImageData"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // A redirect applies to the next array alone: it is set again for the label, and m_After
        // is read inline from the stream.
        transfer.SetResourceImageRedirect(1);
        transfer.Transfer(m_Pixels, "m_Pixels");
        transfer.SetResourceImageRedirect(1);
        transfer.Transfer(m_Label, "m_Label");
        transfer.Transfer(m_After, "m_After");
    }
};

class ResourceImageRedirectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetCurrentFolder();
        CreateFileSystem();
        GetFileSystem()->Mount(&m_Files);
        // The digits make ten bytes, so valid ranges end at 10 or before.
        m_Files.files["res:/image"] = "0123456789";
    }
    void TearDown() override
    {
        GetFileSystem()->Unmount(&m_Files);
        DestroyFileSystem();
        ResetCurrentFolder();
    }

    // Reads {count, offset} for the pixels, {count, offset} for the label, then 77, with image 1 attached.
    template <typename ReadTransfer>
    ImageData Read(ResourceImage& image, int32_t count, uint32_t offset, bool bigEndian = false)
    {
        StreamBytes bytes(bigEndian);
        bytes.Add<int32_t>(count).Add<uint32_t>(offset).Add<int32_t>(3).Add<uint32_t>(0).Add<int32_t>(77);
        // The stream is five 32-bit values, 20 bytes, and fits in one block of 256.
        BlockedBytes blocks(bytes.Bytes(), 256);
        MemoryCacherReadBlocks cacher = blocks.Cacher();
        ReadTransfer transfer(kNoTransferOptions, kMemTempAlloc);
        // The position in this table is the number given to SetResourceImageRedirect, so the image
        // goes into slot 1.
        ResourceImage* images[kResourceImageSlotCount] = {nullptr, &image, nullptr};
        transfer.GetCachedReader().Init(&cacher, 0, bytes.Bytes().size());
        transfer.GetCachedReader().AttachResourceImages(images);
        ImageData data;
        // Filled beforehand, so an empty array afterwards shows that the read cleared it and did
        // not just leave it alone.
        data.m_Pixels = {1, 2};
        data.Transfer(transfer);
        transfer.GetCachedReader().End();
        return data;
    }

    FakeFileHandler m_Files{"res:"};
};

TEST_F(ResourceImageRedirectTest, ByteArraysPointIntoTheImageWithoutOwningIt)
{
    // With false the contents are loaded into memory; with true the image keeps its path and has
    // no data.
    ResourceImage image("res:/image", false);
    ASSERT_EQ(image.GetSize(), 10u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.GetData()) % 16, 0u);
    for (bool bigEndian : {false, true})
    {
        ImageData read = bigEndian ? Read<SwappedStreamReadTransfer>(image, 4, 3, true)
                                   : Read<StreamReadTransfer>(image, 4, 3);
        // Count 4 at offset 3 covers the bytes "3456", and the array points straight at them
        // without a copy.
        EXPECT_EQ(read.m_Pixels.data(), image.GetData() + 3);
        EXPECT_EQ(read.m_Pixels.size(), 4u);
        EXPECT_FALSE(read.m_Pixels.owns_data());
        // A redirected string consumes its count and offset and stays as it was.
        EXPECT_EQ(read.m_Label, "kept");
        EXPECT_EQ(read.m_After, 77);
    }

    // An empty range that starts right at the end, offset 10 of 10, is still valid.
    ImageData empty = Read<StreamReadTransfer>(image, 0, 10);
    EXPECT_TRUE(empty.m_Pixels.empty());
    EXPECT_FALSE(empty.m_Pixels.owns_data());
}

TEST_F(ResourceImageRedirectTest, RangesOutsideTheImageAreRefusedWithTheReport)
{
    ResourceImage image("res:/image", false);
    // One byte too many; an end at 7 + 4 = 11; a negative count; and an offset whose sum with the
    // count wraps to 0 in 32 bits, so that a check of the sum alone would let it through.
    struct Case
    {
        int32_t count;
        uint32_t offset;
    } cases[] = {{11, 0}, {4, 7}, {-1, 0}, {1, 0xFFFFFFFF}};
    for (const Case& c : cases)
    {
        // A new capture for each case, so the report of an earlier range cannot satisfy the check.
        ConsoleCapture console;
        ImageData read = Read<StreamReadTransfer>(image, c.count, c.offset);
        EXPECT_TRUE(read.m_Pixels.empty()) << c.count << " at " << c.offset;
        EXPECT_TRUE(console.Contains("[Position out of bounds!]")) << c.count << " at " << c.offset;
    }
}

TEST_F(ResourceImageRedirectTest, AnImageKeptByPathGivesNoContents)
{
    ResourceImage image("res:/image", true);
    EXPECT_EQ(image.GetData(), nullptr);
    EXPECT_EQ(image.GetPath(), "res:/image");
    ImageData read = Read<StreamReadTransfer>(image, 4, 0);
    EXPECT_TRUE(read.m_Pixels.empty());
    // The count and offset are consumed even though there are no contents, so the value after them
    // is still read correctly.
    EXPECT_EQ(read.m_After, 77);
}
} // namespace
