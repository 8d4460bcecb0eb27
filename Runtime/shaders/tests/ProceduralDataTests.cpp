/*
 * Checks who owns what when procedural material data is copied and released. Copying the data adds
 * a reference to the linked record and to the package, while each image input's pixel copy and
 * buffer stay with the original. A second test covers the package's own store of linked bytes,
 * keyed by prototype name.
 */
#include "ProceduralTestFixture.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/image/PixelImage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class ProceduralDataTest : public ProceduralTest
{
};

TEST_F(ProceduralDataTest, ASnapshotCountsItsSharedRecordsAndCopiesImageInputsWithoutTheirOwnCopies)
{
    ProceduralMaterialData data;
    SubstanceLinkedData* linked = SubstanceLinkedData::Create();
    data.SetLinkedData(linked);
    // Drops the creator's reference, so data is now the sole owner and the counts below are 2 with
    // the snapshot and 1 without it.
    linked->ReleaseOwner();
    data.SetPackageData(&package);
    data.imageInputs.resize(1);
    SubstanceImageInput& image = data.imageInputs[0];
    image.textureID = 12;
    std::memset(image.GetKitBytes(), 0x5A, SubstanceImageInput::kKitBytes);
    image.AdoptImageCopy(OXLEN_NEW(PixelImage, kMemSubstance, 2, 2, kTexFormatRGBA32));
    image.AdoptBuffer(static_cast<uint8_t*>(OXLEN_MALLOC_ALIGNED(kMemSubstance, 16, 16)));
    {
        const ProceduralMaterialData snapshot = data;
        EXPECT_EQ(linked->ownerCount.load(), 2);
        // One reference is the fixture's, one came from SetPackageData and one from the copy;
        // leaving the scope takes the last away again.
        EXPECT_EQ(package.ReferenceCount(), 3);
        const SubstanceImageInput& copied = snapshot.imageInputs[0];
        EXPECT_EQ(copied.textureID, 12);
        // The kit bytes are copied by value, unlike the two owned pointers checked next.
        EXPECT_EQ(copied.GetBlock()[31], 0x5A);
        EXPECT_EQ(copied.GetImageCopy(), nullptr);
        EXPECT_EQ(copied.GetBuffer(), nullptr);
    }
    EXPECT_EQ(linked->ownerCount.load(), 1);
    EXPECT_EQ(package.ReferenceCount(), 2);
    data.ReleaseImageCopies();
    EXPECT_EQ(image.GetImageCopy(), nullptr);
    EXPECT_NE(image.GetBuffer(), nullptr) << "only the image copies go";
    data.ReleaseShared();
    EXPECT_EQ(data.linkedData, nullptr);
    EXPECT_EQ(package.ReferenceCount(), 1);
}

TEST_F(ProceduralDataTest, APackageSavesLinkedDataOncePerPrototype)
{
    const uint8_t bytes[] = {1, 2, 3};
    EXPECT_FALSE(package.HasLinkedData("stone"));
    EXPECT_TRUE(package.StoreLinkedData("stone", bytes, sizeof(bytes)));
    ASSERT_TRUE(package.HasLinkedData("stone"));
    EXPECT_EQ(package.GetLinkedData("stone")[2], 3);
    // A different address shows that the package keeps its own copy, so the caller's array need
    // not outlive the call.
    EXPECT_NE(package.GetLinkedData("stone"), bytes);
    ReportCapture reports;
    EXPECT_FALSE(package.StoreLinkedData("stone", bytes, sizeof(bytes)));
    EXPECT_TRUE(
        reports.ExpectReports({"Trying to save linked substance data to a package that already has it"}));
    EXPECT_EQ(package.GetLinkedData("moss"), nullptr);
}
} // namespace
