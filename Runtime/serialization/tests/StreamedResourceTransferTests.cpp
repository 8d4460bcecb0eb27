/*
 * Checks how a StreamedResource goes through the transfer system: the bytes it writes, what both
 * byte orders read back, the type tree it describes, its equality and its reference visit.
 * Expected bytes are built by hand in ResourceImage, apart from the transfer code, and one case is
 * compared with literal bytes so that the helper is checked too. Equality has a test of its own
 * because the read tests rely on it to compare results.
 */
#include "Runtime/foundation/files/StreamedResource.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/serialization/ValueTransfers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace
{
StreamedResource Resource(const char* source, uint64_t offset, uint64_t size)
{
    StreamedResource resource;
    resource.m_Source = source;
    resource.m_Offset = offset;
    resource.m_Size = size;
    return resource;
}

// The bytes a resource is expected to take, put together without its Transfer method, so a mistake
// there can't appear on both sides of a comparison. The byte order applies to the string's length
// as well as to the two values.
std::vector<uint8_t> ResourceImage(const StreamedResource& resource, bool bigEndian)
{
    StreamBytes bytes(bigEndian);
    bytes.AddString(resource.m_Source.c_str()).Add(resource.m_Offset).Add(resource.m_Size);
    return bytes.Bytes();
}

TEST(StreamedResourceTransfer, PathAlignedThenOffsetAndSizeInEitherByteOrder)
{
    // The path lengths 0, 4, 5 and 27 need 0, 0, 3 and 1 bytes of padding. The large values differ
    // in their upper and lower halves, so a value cut to 32 bits or read in the wrong byte order
    // shows up.
    const StreamedResource cases[] = {
        Resource("", 0, 0),
        Resource("abcd", 16, 4096),
        Resource("abcde", 0x0102030405060708, 0x1122334455667788),
        Resource("Data/sharedassets0.resource", 0xFFFFFFFF00000001, 7),
    };
    for (StreamedResource resource : cases)
    {
        const std::vector<uint8_t> little = ResourceImage(resource, false);
        const std::vector<uint8_t> big = ResourceImage(resource, true);
        EXPECT_EQ(WriteToBytes(resource), little) << resource.m_Source;

        // Blocks of 8 bytes put the 8-byte values across block edges after an unaligned path.
        for (size_t blockSize : {size_t(8), size_t(256)})
        {
            // The target starts with other values in all three fields, so a field the read leaves
            // alone fails the comparison, even for the empty resource.
            StreamedResource read = Resource("earlier", 1, 2);
            EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, little, blockSize), little.size());
            EXPECT_EQ(read, resource) << resource.m_Source << " blocks of " << blockSize;

            StreamedResource swapped = Resource("earlier", 1, 2);
            EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, big, blockSize), big.size());
            EXPECT_EQ(swapped, resource) << resource.m_Source << " blocks of " << blockSize;
        }
    }

    // The stored bytes spelt out once: length, characters, three bytes of zero padding, then the values.
    const std::vector<uint8_t> expected = {5,    0,    0,    0,    'a',  'b',  'c',  'd', 'e', 0,
                                           0,    0,    8,    7,    6,    5,    4,    3,   2,   1,
                                           0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    // The five characters end at byte 9 and the padding runs to byte 12, where the offset starts:
    // the values follow a 4-byte boundary, not an 8-byte one. The whole image is 4 + 5 + 3 + 8 + 8
    // = 28 bytes.
    EXPECT_EQ(ResourceImage(cases[2], false), expected);
}

TEST(StreamedResourceTransfer, TypeTreeIsAnAlignedStringAndTwoEightByteValues)
{
    // The values' offsets are their places in the structure (after the path's string object).
    const std::string offsetAt = " @" + std::to_string(offsetof(StreamedResource, m_Offset));
    const std::string sizeAt = " @" + std::to_string(offsetof(StreamedResource, m_Size));
    const std::vector<std::string> tree = {
        "m_Value StreamedResource* flags 0x8000 size -1 @0",
        "  m_Source string flags 0x8001 size -1 @0",
        "    Array Array flags 0x4001 size -1",
        "      size int flags 0x1 size 4",
        "      data char flags 0x1 size 1",
        "  m_Offset UInt64 size 8" + offsetAt,
        "  m_Size UInt64 size 8" + sizeAt,
    };
    EXPECT_EQ(DescribeValueTree(Resource("abcde", 1, 2)), tree);
}

TEST(StreamedResourceTransfer, EqualOnlyWhenPathOffsetAndSizeAllMatch)
{
    const StreamedResource resource = Resource("a.resource", 8, 16);
    // Each inequality below changes one field; the first differs just in the case of a letter, so
    // paths compare case-sensitively.
    EXPECT_EQ(resource, Resource("a.resource", 8, 16));
    EXPECT_NE(resource, Resource("A.resource", 8, 16));
    EXPECT_NE(resource, Resource("a.resource", 9, 16));
    EXPECT_NE(resource, Resource("a.resource", 8, 17));
}

// Fails the test when any reference reaches it.
class NoStreamedResourceReferencesExpected : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        ADD_FAILURE() << "a streamed resource handed over a reference";
        return instanceID;
    }
};

TEST(StreamedResourceTransfer, ReferenceVisitPassesOverIt)
{
    StreamedResource resource = Resource("a.resource", 8, 16);
    NoStreamedResourceReferencesExpected functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    resource.Transfer(transfer);
    // The visit must leave the fields as they were, besides reporting no reference.
    EXPECT_EQ(resource, Resource("a.resource", 8, 16));
}
} // namespace
