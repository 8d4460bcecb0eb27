/*
 * Checks the renderer's stored form: plain and byte-swapped reads, writing back, the type tree,
 * reads guided by that tree and the remapping of references. RendererBytes and ExpectStoredValues
 * belong together, as the second expects the values the first writes. The bytes must also keep the
 * field order of the tree listed further down, because a plain read has no names to go by and a
 * misplaced field would shift all that follow.
 */
#include "RendererFixture.h"

#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::ElementsAre;

namespace
{
// Runs during static initialisation, so the environment is registered before the tests start. The
// test framework owns the object and deletes it, so nothing here may do so.
const ::testing::Environment* const g_RendererTransferEnvironment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// A renderer's stored bytes built by hand: the component's game object reference, then the renderer's
// fields in their order with distinct values.
std::vector<uint8_t> RendererBytes(bool bigEndian, bool useLightProbes = true)
{
    StreamBytes b(bigEndian);
    // A reference is stored as a 32-bit and a 64-bit number, 12 bytes in all; the first one
    // carries the ID the getters return.
    b.Add<int32_t>(0).Add<int64_t>(0);
    b.Add<uint8_t>(0).Align();
    // Two single bytes share one padding, which comes only after the second.
    b.Add<uint8_t>(3).Add<uint8_t>(0).Align();
    b.Add<uint16_t>(2).Add<uint16_t>(65534);
    b.Add(0.5f).Add(0.25f).Add(0.125f).Add(2.0f);
    b.Add(1.5f).Add(3.0f).Add(-1.0f).Add(4.0f);
    // An array is its count followed by its elements, here references to materials 5 and 6.
    b.Add<int32_t>(2).Add<int32_t>(5).Add<int64_t>(0).Add<int32_t>(6).Add<int64_t>(0);
    // The reverse of the identity, so a table left at its default would be noticed.
    b.Add<int32_t>(2).Add<uint32_t>(1).Add<uint32_t>(0);
    b.Add<int32_t>(7).Add<int64_t>(0);
    b.Add<uint8_t>(useLightProbes ? 1 : 0).Align();
    b.Add<int32_t>(0);
    b.Add<int32_t>(8).Add<int64_t>(0);
    b.Add<int32_t>(11);
    b.Add<int16_t>(-4).Align();
    return b.Bytes();
}

void ExpectStoredValues(TestRenderer& renderer)
{
    EXPECT_FALSE(renderer.IsEnabled());
    EXPECT_EQ(renderer.GetLightmapIndex(), 2);
    EXPECT_TRUE(renderer.IsLightmapped());
    EXPECT_EQ(renderer.GetMaterialCount(), 2);
    EXPECT_EQ(renderer.GetMaterialID(0), 5);
    EXPECT_EQ(renderer.GetMaterialID(1), 6);
    EXPECT_THAT(renderer.GetSubsetIndices(), ElementsAre(1u, 0u));
    EXPECT_EQ(renderer.GetStaticBatchRoot(), 7);
    EXPECT_EQ(renderer.GetLightProbeUsage(), 1);
    EXPECT_EQ(renderer.GetReflectionProbeUsage(), 0);
    EXPECT_EQ(renderer.GetProbeAnchor(), 8);
    EXPECT_EQ(renderer.GetSortingLayerID(), 11);
    EXPECT_EQ(renderer.GetSortingOrder(), -4);
}

TEST_F(RendererTest, TheStoredFormReadsInBothByteOrdersAndWritesBack)
{
    for (bool bigEndian : {false, true})
    {
        const std::vector<uint8_t> stored = RendererBytes(bigEndian);
        TestRenderer* renderer = NewRenderer();
        const size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*renderer, stored)
                                     : ReadFromBytes<StreamReadTransfer>(*renderer, stored);
        // Ending exactly at the last byte shows that every width and padding agreed, even for
        // fields whose values are not compared.
        EXPECT_EQ(end, stored.size()) << bigEndian;
        ExpectStoredValues(*renderer);
        // The plain write uses the byte order of the plain read, so only that round can be
        // compared byte for byte.
        if (!bigEndian)
        {
            EXPECT_EQ(WriteToBytes(*renderer), stored);
        }
    }
}

TEST_F(RendererTest, UseLightProbesReadsAsUsageOneOrZero)
{
    TestRenderer* renderer = NewRenderer();
    // Zero is read first because a new renderer already has usage 1, and reading 1 alone would
    // prove nothing.
    ReadFromBytes<StreamReadTransfer>(*renderer, RendererBytes(false, false));
    EXPECT_EQ(renderer->GetLightProbeUsage(), 0);
    ReadFromBytes<StreamReadTransfer>(*renderer, RendererBytes(false, true));
    EXPECT_EQ(renderer->GetLightProbeUsage(), 1);
}

TEST_F(RendererTest, TheTreeNamesTheFieldsTheirFlagsAndAlignment)
{
    TestRenderer* renderer = NewRenderer();
    TypeTree tree;
    BuildStoredTree(*renderer, tree);
    // Each text gives name, type, flags and byte size, with -1 for arrays, whose size varies. The
    // flag 0x4000 marks fields that are padded after: m_ReceiveShadows carries it and
    // m_CastShadows does not, matching the shared padding in RendererBytes.
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_GameObject PPtr<GameObject> 0x10041 12", "m_Enabled bool 0x4001 1",
                            "m_CastShadows UInt8 0x0 1", "m_ReceiveShadows bool 0x4000 1",
                            "m_LightmapIndex UInt16 0x800001 2", "m_LightmapIndexDynamic UInt16 0x800001 2",
                            "m_LightmapTilingOffset Vector4f 0xA00001 16",
                            "m_LightmapTilingOffsetDynamic Vector4f 0xA00001 16", "m_Materials vector 0x0 -1",
                            "m_SubsetIndices vector 0x1 -1", "m_StaticBatchRoot PPtr<Transform> 0x1 12",
                            "m_UseLightProbes bool 0x4000 1", "m_ReflectionProbeUsage int 0x0 4",
                            "m_ProbeAnchor PPtr<Transform> 0x4000 12", "m_SortingLayerID int 0x1 4",
                            "m_SortingOrder SInt16 0x4001 2"));

    // The guided read over the renderer's own tree gives the same values as the plain read.
    for (bool bigEndian : {false, true})
    {
        StoredForm form;
        BuildStoredTree(*renderer, form.tree);
        form.bytes = RendererBytes(false);
        // The swapped bytes are derived through the tree, which tells the width of each value to
        // be turned round.
        const std::vector<uint8_t> bytes = bigEndian ? SwappedStoredBytes(form) : form.bytes;
        TestRenderer* read = NewRenderer();
        ReadGuided(*read, form.tree, bytes, bigEndian ? kTransferSwapEndianess : kNoTransferOptions);
        ExpectStoredValues(*read);
    }
}

TEST_F(RendererTest, TheRemapVisitsMaterialsRootAndAnchorAndNormalisesProbeUsage)
{
    TestRenderer* renderer = NewRenderer();
    ReadFromBytes<StreamReadTransfer>(*renderer, RendererBytes(false));
    // The detached renderer's game object reference is 0, visited with the hierarchy link's flags.
    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    renderer->RemapObjectReferences(transfer);
    // Each visit reads as ID and flags. 65601 is 0x10041, the flags the tree lists for
    // m_GameObject; the materials come in slot order, then the root and the anchor.
    EXPECT_THAT(functor.visits, ElementsAre("0/65601", "5/0", "6/0", "7/1", "8/0"));
    // The functor answers with the ID plus 100, and the answers have to be stored back: 6 becomes
    // 106, 7 becomes 107 and 8 becomes 108.
    EXPECT_EQ(renderer->GetMaterialID(1), 106);
    EXPECT_EQ(renderer->GetStaticBatchRoot(), 107);
    EXPECT_EQ(renderer->GetProbeAnchor(), 108);
    EXPECT_EQ(renderer->GetLightProbeUsage(), 1);
}
} // namespace
