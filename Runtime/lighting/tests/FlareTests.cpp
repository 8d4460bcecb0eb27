/*
 * Tests the flare asset from its stored form to the slot a light gets for it. One filled flare is
 * written and read in several ways, and damaged or out-of-range values go through
 * CheckConsistency. The other tests follow the link between the asset and its LensFlare record: a
 * remapped texture must reach the record, and a light naming the asset must lead to that same
 * record.
 */
#include "LightingFixture.h"
#include "StoredFormReads.h"

#include "Runtime/lighting/services/LightingLibraryServices.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/NotingIDFunctor.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using FlareAssetTest = LightingTest;

// The four switches alternate with `flags`, so a read that exchanged two neighbouring ones would
// be noticed. Size and the blue channel follow the position, which makes two elements differ there
// as well.
LensFlareElement MakeFlareElement(int32_t imageIndex, float position, bool flags)
{
    LensFlareElement element;
    element.imageIndex = imageIndex;
    element.position = position;
    element.size = 10.0f + position;
    element.color = ColorRGBA(0.5f, 0.25f, position, 1.0f);
    element.useLightColor = flags;
    element.rotate = !flags;
    element.zoom = flags;
    element.fade = !flags;
    return element;
}

// A flare with a distinct value in every stored field.
Flare& StoredFlare()
{
    Flare* flare = Produce<Flare>();
    flare->SetName("Sun flare");
    flare->SetTextureID(5);
    flare->SetTextureLayout(3);
    flare->SetUseFog(true);
    flare->GetElements() = {MakeFlareElement(2, 0.5f, true), MakeFlareElement(3, 2.0f, false)};
    return *flare;
}

// Takes a flare alone so that it can be handed to ExpectEveryReadOfStoredForm as the check to run
// on a flare read back. The expected elements are built again with the arguments StoredFlare uses,
// so the two must be changed together.
void ExpectStoredFlareValues(const Flare& flare)
{
    EXPECT_STREQ(flare.GetName(), "Sun flare");
    EXPECT_EQ(flare.GetTextureID(), 5);
    EXPECT_EQ(flare.GetTextureLayout(), 3);
    EXPECT_TRUE(flare.GetUseFog());
    // A fatal check: the loop below indexes two elements and must not run on a shorter list.
    ASSERT_EQ(flare.GetElements().size(), 2u);
    for (size_t index = 0; index < 2; ++index)
    {
        const LensFlareElement expected =
            index == 0 ? MakeFlareElement(2, 0.5f, true) : MakeFlareElement(3, 2.0f, false);
        const LensFlareElement& read = flare.GetElements()[index];
        EXPECT_EQ(read.imageIndex, expected.imageIndex) << index;
        EXPECT_EQ(read.position, expected.position) << index;
        EXPECT_EQ(read.size, expected.size) << index;
        EXPECT_EQ(read.color, expected.color) << index;
        EXPECT_EQ(read.useLightColor, expected.useLightColor) << index;
        EXPECT_EQ(read.rotate, expected.rotate) << index;
        EXPECT_EQ(read.zoom, expected.zoom) << index;
        EXPECT_EQ(read.fade, expected.fade) << index;
    }
}

TEST_F(FlareAssetTest, AFlareReadsBackInBothByteOrdersAndThroughItsTree)
{
    StoredForm form = MakeStoredForm(StoredFlare());
    EXPECT_THAT(DescribeChildren(form.tree.Root()),
                ::testing::ElementsAre("m_Name string 0x8001 -1", "m_FlareTexture PPtr<Texture> 0x0 12",
                                       "m_TextureLayout int 0x0 4", "m_Elements vector 0x8000 -1",
                                       "m_UseFog bool 0x4000 1"));

    ExpectEveryReadOfStoredForm<Flare>(form, &ExpectStoredFlareValues);
}

TEST_F(FlareAssetTest, TheCheckKeepsTheLayoutAndEveryImageIndexWithinTheLayoutsImages)
{
    struct Case
    {
        int32_t layout;
        int32_t imageIndex;
        int32_t checkedLayout;
        int32_t checkedIndex;
    };
    // The pairs on either side of a limit show the image counts: layout 0 has 5 images (4 stays, 5
    // becomes 4), layout 1 has 11, layout 2 has 1 and layout 5 has 16. Layouts clamp to 0 to 5,
    // and negative indices become 0.
    for (const Case& c :
         {Case{0, 4, 0, 4}, Case{0, 5, 0, 4}, Case{1, 10, 1, 10}, Case{1, 11, 1, 10}, Case{2, 1, 2, 0},
          Case{5, 15, 5, 15}, Case{5, 16, 5, 15}, Case{6, 20, 5, 15}, Case{-3, -1, 0, 0}, Case{3, -7, 3, 0}})
    {
        Flare* flare = Produce<Flare>();
        flare->SetTextureLayout(c.layout);
        flare->GetElements() = {MakeFlareElement(c.imageIndex, 0.0f, true), MakeFlareElement(0, 1.0f, true)};
        // The layout has to be clamped before the indices: for layout 6 with index 20, the layout
        // becomes 5 and its last image, 15, is then the limit.
        flare->CheckConsistency();
        EXPECT_EQ(flare->GetTextureLayout(), c.checkedLayout) << c.layout << " " << c.imageIndex;
        EXPECT_EQ(flare->GetElements()[0].imageIndex, c.checkedIndex) << c.layout << " " << c.imageIndex;
        EXPECT_EQ(flare->GetElements()[1].imageIndex, 0) << c.layout;
    }
}

TEST_F(FlareAssetTest, TheRemapVisitsTheTextureAndTheRecordFollowsIt)
{
    Flare& flare = StoredFlare();
    LensFlare& record = flare.GetLensFlare();
    EXPECT_EQ(record.textureID, 5);
    // A value other than the unset -1, so that the reset by the remap can be seen at the end.
    record.halfTexel = Vector2f(0.25f, 0.25f);

    NotingIDFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    flare.RemapObjectReferences(transfer);
    EXPECT_THAT(functor.visits, ::testing::ElementsAre("5/0"));
    // The functor answers with the ID plus 100, so 5 becomes 105. The record must take the new ID
    // too, and its half texel goes back to -1 because it belonged to the previous texture.
    EXPECT_EQ(flare.GetTextureID(), 105);
    EXPECT_EQ(flare.GetLensFlare().textureID, 105);
    EXPECT_EQ(flare.GetLensFlare().halfTexel, Vector2f(-1.0f, -1.0f));
}

TEST_F(FlareAssetTest, ATruncatedFlareIsReportedByTheReader)
{
    const std::vector<uint8_t> bytes = WriteToBytes(StoredFlare());
    // Cuts one byte off the end, then twenty, and last keeps six bytes, fewer than the nine
    // characters of the name, which is the first field.
    for (size_t length : {bytes.size() - 1, bytes.size() - 20, size_t{6}})
    {
        const std::vector<uint8_t> truncated(bytes.begin(),
                                             bytes.begin() + static_cast<std::ptrdiff_t>(length));
        ReportCapture reports;
        Flare* flare = Produce<Flare>();
        ReadFromBytes<StreamReadTransfer>(*flare, truncated);
        // At least one report must come, and each must start with this text; the number of reports
        // is left open because it may differ with the place of the cut.
        reports.ExpectTexts(
            ::testing::AllOf(::testing::Not(::testing::IsEmpty()),
                             ::testing::Each(::testing::StartsWith(
                                 "The file 'none' is corrupted! Remove it and launch oxlen again!"))));
        // A cut read may leave the elements and the layout out of step, so the limit on the
        // indices is tested after the check has run.
        flare->CheckConsistency();
        for (const LensFlareElement& element : flare->GetElements())
            EXPECT_LT(element.imageIndex, GetFlareLayoutImageCount(flare->GetTextureLayout())) << length;
    }
}

TEST_F(FlareAssetTest, OnlyALightNamingALiveFlareGetsASlotWithThatAsset)
{
    Flare& flare = StoredFlare();
    Flare* destroyed = Produce<Flare>();
    // The ID is taken first, since the pointer may not be used after the destruction.
    const int32_t destroyedID = destroyed->GetInstanceID();
    DestroySingleObject(destroyed);
    LightingLibraryInterfaces& lighting = GetLightingLibraryServices();
    struct Case
    {
        const char* name;
        int32_t flareID;
        bool getsSlot;
    };
    // The texture is alive but of another type, and the last ID names nothing any more; neither
    // may give a slot or a record.
    for (const Case& c : {Case{"a flare", flare.GetInstanceID(), true},
                          Case{"a texture", NewTexture(4, 4).GetInstanceID(), false},
                          Case{"a destroyed flare", destroyedID, false}})
    {
        Light& light = NewLight(Light::kPoint, Vector3f(1.0f, 2.0f, 3.0f));
        light.SetFlareID(c.flareID);
        light.UpdateFlare();
        EXPECT_EQ(light.GetFlareHandle() != Light::kNoFlare, c.getsSlot) << c.name;
        LensFlare* record = lighting.FindLensFlare(c.flareID);
        EXPECT_EQ(record != nullptr, c.getsSlot) << c.name;
        if (!c.getsSlot)
            continue;
        const FlareEntry* entry = LensFlareRegistry::Get().GetFlare(light.GetFlareHandle());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->flareID, flare.GetInstanceID());
        // Compares addresses: the service hands out the asset's own record and not a copy, so
        // changes to the asset show through it.
        EXPECT_EQ(record, &flare.GetLensFlare());
        EXPECT_EQ(record->elements.size(), 2u);
        EXPECT_TRUE(record->fogged);
    }
}
} // namespace
