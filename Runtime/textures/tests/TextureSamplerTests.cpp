/*
 * Checks how a texture's sampler settings, together with global filtering limits and the color
 * space, become the parameters sent to the device. The recording device turns each send into a
 * line of text, and the tests compare those lines with ones built by ParamsLine, clearing the log
 * whenever earlier steps would add to it. The other tests cover repair of stored settings, reset,
 * the ID registry and the sign of the texel size. Filtering mode, limits and device capabilities
 * are global, so the order of steps inside a test matters.
 */
#include "Runtime/testsupport/textures/TextureTestFixture.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace
{
// Builds the line the device records for one send of the settings. The bias is passed as text
// because std::to_string would print -0.5 as "-0.500000", which does not match the recorded
// "-0.5".
std::string ParamsLine(const Texture& texture, int32_t filter, int32_t wrap, int32_t anisotropy, bool hasMips,
                       int32_t colorSpace, const char* bias = "0")
{
    return "SetTextureParams " + std::to_string(texture.GetTextureID()) + " 2 " + std::to_string(filter) +
           " " + std::to_string(wrap) + " " + std::to_string(anisotropy) + (hasMips ? " 1 " : " 0 ") +
           std::to_string(colorSpace) + " " + bias;
}
} // namespace

TEST_F(TextureTest, AnisotropyComesFromTheFilterTheTextureAndTheFilteringMode)
{
    struct Case
    {
        int32_t mode, filter, aniso, applied;
    };
    const Case cases[] = {
        {1, GLTextureSettings::kFilterPoint, 8, 1},      // point filtering never filters anisotropically
        {2, GLTextureSettings::kFilterBilinear, 1, 9},   // forced on: raised to the forced minimum
        {1, GLTextureSettings::kFilterBilinear, 20, 16}, // lowered to the maximum
        {0, GLTextureSettings::kFilterTrilinear, 8, 1},  // disabled
        {2, GLTextureSettings::kFilterBilinear, 0, 1},   // the texture turned it off
        {1, GLTextureSettings::kFilterTrilinear, 4, 4},
    };
    LoggingTexture* texture = MakeTexture();
    for (const Case& c : cases)
    {
        Texture::SetAnisotropicFiltering(c.mode);
        // Writing the fields directly bypasses the setters, so nothing is sent until
        // ApplySettings.
        texture->Settings().m_FilterMode = c.filter;
        texture->Settings().m_Aniso = c.aniso;
        // Changing the mode above already re-applies live textures, so the log is cleared here to
        // leave exactly the one line ApplySettings adds.
        device.calls.clear();
        texture->ApplySettings();
        EXPECT_THAT(device.calls, ElementsAre(ParamsLine(*texture, c.filter, 0, c.applied, false, 0)))
            << "mode " << c.mode << " aniso " << c.aniso;
    }
}

TEST_F(TextureTest, ANewFilteringModeReappliesEveryLiveTextureAndTheSameModeNone)
{
    LoggingTexture* first = MakeTexture();
    LoggingTexture* second = MakeTexture();
    // Gives the second texture mips, so its expected line differs from the first one's in the mip
    // flag as well as in the ID.
    second->SetMipCount(3);

    Texture::SetAnisotropicFiltering(2);
    // Both textures still have an anisotropy of 1, which mode 2 raises to 9. The comparison
    // ignores order, as the order in which live textures are visited is not part of the contract.
    EXPECT_THAT(device.calls, UnorderedElementsAre(ParamsLine(*first, 1, 0, 9, false, 0),
                                                   ParamsLine(*second, 1, 0, 9, true, 0)));
    int32_t minimum = 0;
    int32_t maximum = 0;
    Texture::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 9);
    EXPECT_EQ(maximum, 16);

    device.calls.clear();
    Texture::SetAnisotropicFiltering(2);
    EXPECT_TRUE(device.calls.empty());

    // Disabling works by setting both limits to 1, so clamping any requested anisotropy between
    // them gives 1.
    Texture::SetAnisotropicFiltering(0);
    Texture::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 1);
}

TEST_F(TextureTest, LimitsOutsideOneToSixteenAreReportedAndStoredAnyway)
{
    ConsoleCapture console;
    Texture::SetAnisoLimits(0, 17);
    EXPECT_TRUE(console.Contains("gUserMinAniso < 1"));
    EXPECT_TRUE(console.Contains("gUserMaxAniso > 16"));
    // Starting from 5 proves that both outputs were really written, since neither expected value
    // is 5.
    int32_t minimum = 5;
    int32_t maximum = 5;
    Texture::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 17);
}

TEST_F(TextureTest, TheDeviceGetsTheStoredColorSpaceOnlyInLinearSpace)
{
    LoggingTexture* texture = MakeTexture();
    // The NoApply setter only stores the value; the device sees it at the next ApplySettings.
    texture->SetStoredColorSpaceNoApply(1);
    EXPECT_TRUE(device.calls.empty());

    // Three sends with the same stored value of 1: gamma space sends 0, linear space sends 1, and
    // without a color space service 0 is sent again.
    texture->ApplySettings();
    colorSpace.colorSpace = kLinearColorSpace;
    texture->ApplySettings();
    ServiceSlot<const ColorSpaceSources>::Install(nullptr); // no player settings count as gamma
    texture->ApplySettings();
    EXPECT_THAT(device.calls,
                ElementsAre(ParamsLine(*texture, 1, 0, 1, false, 0), ParamsLine(*texture, 1, 0, 1, false, 1),
                            ParamsLine(*texture, 1, 0, 1, false, 0)));
}

TEST_F(TextureTest, SettersApplyOnlyWhenTheValueChanges)
{
    LoggingTexture* texture = MakeTexture();
    // These are the values a new texture already has, so each setter returns without a send.
    texture->SetFilterMode(GLTextureSettings::kFilterBilinear);
    texture->SetWrapMode(GLTextureSettings::kWrapRepeat);
    texture->SetMipMapBias(0.0f);
    texture->SetUsageMode(0);
    texture->SetStoredColorSpace(0);
    EXPECT_TRUE(device.calls.empty());

    // Each change sends the whole set of parameters, so later lines carry the earlier changes too.
    // The usage mode is not part of the line, which is why the fourth line repeats the third
    // although it is a separate send.
    texture->SetFilterMode(GLTextureSettings::kFilterPoint);
    texture->SetWrapMode(GLTextureSettings::kWrapClamp);
    texture->SetMipMapBias(-0.5f);
    texture->SetUsageMode(2);
    EXPECT_THAT(device.calls,
                ElementsAre(ParamsLine(*texture, 0, 0, 1, false, 0), ParamsLine(*texture, 0, 1, 1, false, 0),
                            ParamsLine(*texture, 0, 1, 1, false, 0, "-0.5"),
                            ParamsLine(*texture, 0, 1, 1, false, 0, "-0.5")));
    EXPECT_EQ(texture->GetUsageMode(), 2);
}

TEST_F(TextureTest, StoredModesOutOfRangeAreRepairedByTheConsistencyCheck)
{
    LoggingTexture* texture = MakeTexture();
    StreamBytes stored;
    // The stored order is filter mode, anisotropy, mip bias, wrap mode: here 7, 3, 0.5 and -2, of
    // which the first and last are out of range.
    stored.Add<int32_t>(7).Add<int32_t>(3).Add<float>(0.5f).Add<int32_t>(-2);
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(texture->Settings(), stored.Bytes()), stored.Bytes().size());

    // The modes move to the nearest end of their range: filter 7 becomes trilinear and wrap -2
    // becomes repeat, while wrap 5 below becomes clamp. Anisotropy and bias keep their stored
    // values.
    texture->CheckConsistency();
    EXPECT_EQ(texture->GetFilterMode(), GLTextureSettings::kFilterTrilinear);
    EXPECT_EQ(texture->GetWrapMode(), GLTextureSettings::kWrapRepeat);
    EXPECT_EQ(texture->GetSettings().m_Aniso, 3);
    EXPECT_EQ(texture->GetMipMapBias(), 0.5f);

    texture->Settings().m_WrapMode = 5;
    texture->CheckConsistency();
    EXPECT_EQ(texture->GetWrapMode(), GLTextureSettings::kWrapClamp);
}

TEST_F(TextureTest, ResetClearsTheUsageModeAndColorSpace)
{
    LoggingTexture* texture = MakeTexture();
    // Gives both fields values other than 0 first, so the zeros after Reset come from Reset
    // itself.
    texture->SetUsageMode(4);
    texture->SetStoredColorSpaceNoApply(1);
    texture->Reset();
    EXPECT_EQ(texture->GetUsageMode(), 0);
    EXPECT_EQ(texture->GetStoredColorSpace(), 0);
    EXPECT_TRUE(texture->IgnoreInUnusedAssetScan());
    EXPECT_EQ(texture->GetClassID(), 315);
}

TEST_F(TextureTest, EachTextureHasItsOwnIDWhichCleanupTakesOutOfTheMap)
{
    LoggingTexture* first = MakeTexture();
    LoggingTexture* second = MakeTexture();
    // Copied now because first cannot be asked for its ID once it has been destroyed.
    const int32_t id = first->GetTextureID();
    EXPECT_NE(id, 0);
    EXPECT_NE(second->GetTextureID(), id);

    first->UploadToGfxDevice();
    second->UploadToGfxDevice();
    // Registering a second texture under a taken ID must not replace the first, or lookups by that
    // ID would return the wrong texture.
    TextureRegistry::Update(id, second); // an ID already filed keeps its entry
    EXPECT_EQ(TextureRegistry::Query(id), first);

    DestroyObjectInternal(first);
    EXPECT_EQ(TextureRegistry::Query(id), nullptr);
    EXPECT_EQ(TextureRegistry::Query(second->GetTextureID()), second);
}

TEST_F(TextureTest, TexelSizeFlipsOnlyWhereTextureCoordinatesStartAtTheTop)
{
    LoggingTexture* texture = MakeTexture();
    texture->SetTexelSize(0.5f, 0.25f);
    GfxCaps& caps = GetGfxCaps();
    // The capabilities are shared by the whole process, so the old value is put back at the end.
    // Only EXPECT checks stand in between, so a failing check still reaches that line.
    const bool previous = caps.uvOriginAtBottom;

    caps.uvOriginAtBottom = true;
    texture->SetTexelSizeFlip(false);
    EXPECT_EQ(texture->GetTexelSizeY(), 0.25f);

    caps.uvOriginAtBottom = false;
    texture->SetTexelSizeFlip(false);
    EXPECT_EQ(texture->GetTexelSizeY(), -0.25f);
    // A repeated call must not flip the sign back: the sign is set from the flag and the
    // capability, not toggled, so -0.25 stays -0.25. Passing true gives 0.25 again, and the
    // horizontal size never changes sign.
    texture->SetTexelSizeFlip(false);
    EXPECT_EQ(texture->GetTexelSizeY(), -0.25f);
    texture->SetTexelSizeFlip(true);
    EXPECT_EQ(texture->GetTexelSizeY(), 0.25f);
    EXPECT_EQ(texture->GetTexelSizeX(), 0.5f);
    caps.uvOriginAtBottom = previous;
}
