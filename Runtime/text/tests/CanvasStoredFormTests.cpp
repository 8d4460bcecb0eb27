/*
 * Pins the stored form of Canvas and CanvasGroup byte for byte. Hand-built bytes are read by the
 * plain, swapped and guided readers, the getters are checked after each read, and the plainly read
 * object is written back and compared with the same bytes. The type tree from that write is
 * checked field by field and then guides the last reads, so it has to be made before them. A
 * separate test collects the object IDs that a reference remap visits.
 */
#include "CanvasFixture.h"

#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>

namespace
{
using CanvasStoredFormTest = CanvasTest;

// The streamed canvas with every stored field distinct: the behaviour (no game object, enabled), mode 1, no
// camera, plane 7.5, pixel perfect, no events, override sorting, override pixel perfect, layer 0, order -3.
std::vector<uint8_t> StoredCanvasBytes(bool bigEndian)
{
    StreamBytes bytes(bigEndian);
    // An object reference takes 12 bytes, an int32 and an int64. With the enabled byte that makes
    // 13, and Align pads to 16 so that the mode starts on a multiple of four.
    bytes.Add<int32_t>(0).Add<int64_t>(0).Add<uint8_t>(1).Align();
    bytes.Add<int32_t>(1).Add<int32_t>(0).Add<int64_t>(0).Add<float>(7.5f);
    bytes.Add<uint8_t>(1).Add<uint8_t>(0).Add<uint8_t>(1).Add<uint8_t>(1).Align();
    // The four flag bytes end at 40, where Align adds nothing; the layer ends at 44 and the order,
    // with no Align after it, at 46.
    bytes.Add<int32_t>(0).Add<int16_t>(-3);
    return bytes.Bytes();
}

void ExpectStoredCanvas(const Canvas& canvas)
{
    EXPECT_EQ(canvas.GetPlaneDistance(), 7.5f);
    EXPECT_TRUE(canvas.GetPixelPerfect());
    EXPECT_FALSE(canvas.GetReceivesEvents());
    EXPECT_TRUE(canvas.GetOverrideSorting());
    EXPECT_TRUE(canvas.GetOverridePixelPerfect());
    EXPECT_EQ(canvas.GetSortingOrder(), -3);
    // Camera mode without a camera counts as overlay.
    EXPECT_EQ(canvas.GetRenderMode(), RenderMode::Overlay);
}

TEST_F(CanvasStoredFormTest, ACanvasIsStoredUnderVersionTwoWithoutPaddingAfterItsOrder)
{
    Canvas* canvas = Produce<Canvas>();
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*canvas, StoredCanvasBytes(false)), 46u);
    ExpectStoredCanvas(*canvas);
    StoredForm form = MakeStoredForm(*canvas);
    // The write gives back mode 1 although GetRenderMode answers overlay, so the stored mode is
    // kept apart from the effective one.
    EXPECT_EQ(form.bytes, StoredCanvasBytes(false));
    EXPECT_EQ(form.tree.Root().GetNode().m_Version, 2);
    // Flag 0x4000 stands on the two fields after which the bytes are aligned, m_Enabled and
    // m_OverridePixelPerfect.
    EXPECT_THAT(DescribeChildren(form.tree.Root()),
                ::testing::ElementsAre("m_GameObject PPtr<GameObject> 0x10041 12", "m_Enabled UInt8 0x4101 1",
                                       "m_RenderMode int 0x0 4", "m_Camera PPtr<Camera> 0x800 12",
                                       "m_PlaneDistance float 0x0 4", "m_PixelPerfect bool 0x0 1",
                                       "m_ReceivesEvents bool 0x0 1", "m_OverrideSorting bool 0x0 1",
                                       "m_OverridePixelPerfect bool 0x4000 1", "m_SortingLayerID int 0x1 4",
                                       "m_SortingOrder SInt16 0x1 2"));

    Canvas* swapped = Produce<Canvas>();
    ASSERT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*swapped, StoredCanvasBytes(true)), 46u);
    ExpectStoredCanvas(*swapped);
    for (bool bigEndian : {false, true})
    {
        Canvas* guided = Produce<Canvas>();
        // The tree was made from the plain form and fits both byte orders; only the option says
        // that the values need swapping.
        ReadGuided(*guided, form.tree, StoredCanvasBytes(bigEndian),
                   bigEndian ? kTransferSwapEndianess : kNoTransferOptions);
        ExpectStoredCanvas(*guided);
    }
}

TEST_F(CanvasStoredFormTest, TheRemapVisitsTheGameObjectAndTheCameraOnly)
{
    Canvas* canvas = Produce<Canvas>();
    canvas->SetWorldCameraID(6);
    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    canvas->RemapObjectReferences(transfer);
    // A visit reads as ID/flags with the flags in decimal: 65601 is 0x10041 and 2048 is 0x800, the
    // values in the tree above. The ID 0 is the game object this canvas lacks.
    EXPECT_THAT(functor.visits, ::testing::ElementsAre("0/65601", "6/2048"));
}

void ExpectStoredGroup(const CanvasGroup& group)
{
    EXPECT_EQ(group.GetAlpha(), 0.25f);
    EXPECT_FALSE(group.GetInteractable());
    EXPECT_TRUE(group.GetBlocksRaycasts());
    EXPECT_TRUE(group.GetIgnoreParentGroups());
}

TEST_F(CanvasStoredFormTest, ACanvasGroupIsStoredAsItsAlphaAndThreeAlignedBytes)
{
    auto storedGroupBytes = [](bool bigEndian)
    {
        StreamBytes bytes(bigEndian);
        bytes.Add<int32_t>(0).Add<int64_t>(0).Add<uint8_t>(1).Align();
        // The float ends at 20 and the three bytes at 23, so the last Align adds one byte of
        // padding, giving 24.
        bytes.Add<float>(0.25f).Add<uint8_t>(0).Add<uint8_t>(1).Add<uint8_t>(1).Align();
        return bytes.Bytes();
    };
    CanvasGroup* group = Produce<CanvasGroup>();
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*group, storedGroupBytes(false)), 24u);
    ExpectStoredGroup(*group);
    StoredForm form = MakeStoredForm(*group);
    EXPECT_EQ(form.bytes, storedGroupBytes(false));
    EXPECT_THAT(DescribeChildren(form.tree.Root()),
                ::testing::ElementsAre("m_GameObject PPtr<GameObject> 0x10041 12", "m_Enabled UInt8 0x4101 1",
                                       "m_Alpha float 0x0 4", "m_Interactable bool 0x0 1",
                                       "m_BlocksRaycasts bool 0x0 1", "m_IgnoreParentGroups bool 0x4000 1"));

    CanvasGroup* swapped = Produce<CanvasGroup>();
    ASSERT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*swapped, storedGroupBytes(true)), 24u);
    ExpectStoredGroup(*swapped);
    CanvasGroup* guided = Produce<CanvasGroup>();
    ReadGuided(*guided, form.tree, SwappedStoredBytes(form), kTransferSwapEndianess);
    ExpectStoredGroup(*guided);
}
} // namespace
