/*
 * Checks the textures that GI output is written to: those created directly, and the cube map
 * handed to the kit through its texture allocator. The kit writes into the cubemap's own memory by
 * way of an updater, Commit sends it to the device, and Release takes the cubemap along. The
 * recorded device calls show when an upload happens.
 */
#include "Runtime/lighting/gi/GITextures.h"
#include "Runtime/lighting/gi/OxlenGPUTextures.h"
#include "Runtime/lighting/tests/LightingFixture.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/TextureUsageMode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
class GITexturesTest : public LightingTest
{
protected:
    static bool AllZero(const uint8_t* first, size_t size)
    {
        return std::all_of(first, first + size, [](uint8_t byte) { return byte == 0; });
    }

    // Counts recorded calls by prefix, since rfind from position 0 matches at the start alone; the
    // arguments that follow the name do not matter.
    size_t CallsStarting(const std::string& name) const
    {
        return static_cast<size_t>(std::count_if(device.calls.begin(), device.calls.end(),
                                                 [&](const std::string& call)
                                                 { return call.rfind(name, 0) == 0; }));
    }

    ReportCapture reports;
};

TEST_F(GITexturesTest, NewOutputTexturesAndCubesAreHiddenZeroedAndUploaded)
{
    // Calls made during set-up would otherwise be counted too.
    device.calls.clear();
    Texture2D* output = CreateGIOutputTexture(4, 2, kTexFormatRGBA32, kTexUsageLightmapRGBM, "GI output");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetHideFlags(), 61u);
    EXPECT_STREQ(output->GetName(), "GI output");
    EXPECT_EQ(output->GetUsageMode(), kTexUsageLightmapRGBM);
    EXPECT_FALSE(output->HasMipMap());
    ASSERT_NE(output->GetTextureData(), nullptr);
    EXPECT_TRUE(AllZero(output->GetTextureData()->GetData(), output->GetTextureData()->GetDataSize()));
    EXPECT_EQ(CallsStarting("UploadTexture2D"), 1u);

    Cubemap* cube = CreateGICubemap(8, kTexFormatRGBA32, kTexUsageLightmapRGBM, 1);
    ASSERT_NE(cube, nullptr);
    EXPECT_STREQ(cube->GetName(), "Oxlen GI cubemap");
    EXPECT_EQ(cube->GetMipmapCount(), 4);
    const SharedTextureData& faces = *cube->GetTextureData();
    // An edge of 8 has mips of 8, 4, 2 and 1, or 85 texels a face; six faces at 4 bytes a texel
    // make 2040 bytes.
    EXPECT_EQ(faces.GetDataSize(), 6u * (64 + 16 + 4 + 1) * 4);
    EXPECT_TRUE(AllZero(faces.GetData(), faces.GetDataSize()));
    EXPECT_EQ(CallsStarting("UploadTextureCube"), 1u);
    DestroySingleObject(output);
    DestroySingleObject(cube);

    // Sizes that cannot be used, one too wide and one that is no power of two, give null and a
    // report, so callers have to check the result.
    EXPECT_EQ(CreateGIOutputTexture(Texture2D::kMaxSize + 1, 1, kTexFormatRGBA32, 0, "too wide"), nullptr);
    EXPECT_EQ(CreateGICubemap(6, kTexFormatRGBA32, 0, 0), nullptr);
    EXPECT_TRUE(reports.ExpectReports(
        {"Texture has out of range width / height", "Texture has non-power of two size"}));
}

TEST_F(GITexturesTest, TheKitCubeMapWritesSixConsecutiveFacesAndGoesWithItsTexture)
{
    OxlenGPUTextureAllocator allocator;
    // This allocator serves cube maps; the other three requests are answered with null.
    EXPECT_EQ(allocator.AllocateSystemOutputTexture(4, 4, 3), nullptr);
    EXPECT_EQ(allocator.AllocateFirstFurtherTexture(4, 4, 3), nullptr);
    EXPECT_EQ(allocator.AllocateSecondFurtherTexture(4, 4, 3), nullptr);
    Enlighten::IGpuTexture* texture = allocator.AllocateCubeMapTexture(4, 3);
    ASSERT_NE(texture, nullptr);
    Enlighten::IGpuTextureUpdater& updater = *texture->GetUpdater();
    // The ID is kept so that the cubemap can be looked up after Release, when a pointer to it
    // would dangle.
    const int32_t cubemapID =
        static_cast<OxlenGPUCubeMapTextureUpdater&>(updater).GetCubemap().GetInstanceID();
    Cubemap* cube = DereferencePPtr<Cubemap>(cubemapID);
    ASSERT_NE(cube, nullptr);
    const SharedTextureData& data = *cube->GetTextureData();
    // The face pointers lead straight into the cubemap's data, one image size apart; an index past
    // the last face gives null.
    for (int32_t face = 0; face < 6; ++face)
        EXPECT_EQ(updater.GetFaceData(face), data.GetData() + face * data.GetImageSize()) << face;
    EXPECT_EQ(updater.GetFaceData(6), nullptr);
    // Four texels of 4 bytes make a row of 16 bytes.
    EXPECT_EQ(updater.GetRowPitch(), 16);
    EXPECT_EQ(updater.GetSlicePitch(), -1);
    // An edge of 4 has the mips 4, 2 and 1.
    EXPECT_EQ(updater.GetMipCount(), 3);
    EXPECT_TRUE(updater.IsKitFormat(3));
    EXPECT_FALSE(updater.IsKitFormat(4));

    // Marks the last face, so that the check after Commit shows the kit's texels were kept.
    updater.GetFaceData(5)[0] = 200;
    device.calls.clear();
    // The kit's notifications touch neither the texels nor the device.
    updater.FirstNotification();
    updater.SecondNotification();
    updater.ThirdNotification();
    EXPECT_TRUE(device.calls.empty());
    updater.Commit();
    EXPECT_EQ(CallsStarting("UploadTextureCube"), 1u);
    EXPECT_EQ(data.GetData()[5 * data.GetImageSize()], 200);

    // Releasing the kit's texture destroys the cubemap as well, so its ID no longer resolves.
    texture->Release();
    EXPECT_EQ(DereferencePPtr<Cubemap>(cubemapID), nullptr);

    // An edge of 3 fails in the cubemap's creation, and the allocator adds its own report before
    // it returns null.
    EXPECT_EQ(allocator.AllocateCubeMapTexture(3, 3), nullptr);
    EXPECT_TRUE(reports.ExpectReports(
        {"Texture has non-power of two size", "Error allocating texture for dynamic cubemap."}));
}
} // namespace
