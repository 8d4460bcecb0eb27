/*
 * Checks the pool that lends out temporary render textures: what a request creates or refuses,
 * when a returned texture is lent again, and when it is destroyed. A texture goes from the request
 * to the caller, back through a release into the free ones, and from there either to an equal
 * request or, after enough updates, to destruction. Since destroyed textures leave dangling
 * pointers, tests note instance IDs beforehand and look those up. The last test leaves the
 * fixture's own pool aside and works on the shared one through the services that the module start
 * installs.
 */
#include "RenderTextureTestFixture.h"

#include "Runtime/gfx_device/GraphicsResourceReloads.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/services/TextureServices.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/textures/TempRenderTexturePool.h"
#include "Runtime/textures/startup/PipelineTextureServices.h"
#include "Runtime/textures/startup/TexturesStartup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace
{
class TempRenderTexturePoolTest : public RenderTextureTest
{
protected:
    void TearDown() override
    {
        // Cleared before the base fixture is taken down, while the textures can still be destroyed
        // properly; the pool member itself lives on until after TearDown.
        pool.Clear();
        RenderTextureTest::TearDown();
    }

    // The defaults make two calls with the same size equal requests. GetTemporary takes the
    // read-write mode before the antialiasing, the other way round than this helper.
    RenderTexture* Get(int32_t width, int32_t height, uint32_t flags = 0, int32_t antiAliasing = 1,
                       int32_t format = kRTFormatARGB32, int32_t readWrite = kTempReadWriteLinear)
    {
        return pool.GetTemporary(width, height, kDepthFormat24, format, flags, readWrite, antiAliasing);
    }
    // Looks up by ID, because a pointer to a destroyed texture must not be used.
    static bool Exists(int32_t instanceID) { return DereferencePPtr<RenderTexture>(instanceID) != nullptr; }

    TempRenderTexturePool pool;
};
} // namespace

// Names count up with each texture created, and a released texture is found again by size rather
// than made anew.
TEST_F(TempRenderTexturePoolTest, RequestsMakeNamedHiddenCreatedTexturesAndReuseAReturnedOne)
{
    RenderTexture* first = Get(256, 256);
    RenderTexture* second = Get(256, 256);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1 256x256");
    EXPECT_STREQ(second->GetName(), "TempBuffer 2 256x256");
    EXPECT_EQ(first->GetHideFlags(), 61u);
    EXPECT_TRUE(first->IsCreated());

    // A setting that differs from the default, to show that reuse resets the sampler.
    first->SetFilterMode(GLTextureSettings::kFilterPoint);
    pool.ReleaseTemporary(first);
    EXPECT_EQ(pool.GetFreeCount(), 1);
    // Only an exact match is reused; a reused texture has the default sampler, clamped, without anisotropy.
    RenderTexture* other = Get(256, 128);
    EXPECT_NE(other, first);
    EXPECT_EQ(Get(256, 256), first);
    EXPECT_EQ(pool.GetFreeCount(), 0);
    EXPECT_EQ(first->GetFilterMode(), GLTextureSettings::kFilterBilinear);
    EXPECT_EQ(first->GetWrapMode(), GLTextureSettings::kWrapClamp);
    EXPECT_EQ(first->GetSettings().m_Aniso, 0);
    // Two of 256 x 256 and one of 256 x 128; the reuse does not count as a creation.
    EXPECT_EQ(pool.GetCreatedCount(), 3);
}

// Each bad request returns null. The sample count 16 is refused although it is a power of two, and
// a cube must be square with a power-of-two side, so 48 x 48 fails as well.
TEST_F(TempRenderTexturePoolTest, InvalidRequestsGiveNothing)
{
    struct Case
    {
        const char* name;
        int32_t width, height;
        uint32_t flags;
        int32_t antiAliasing;
    };
    const Case cases[] = {
        {"antialiasing 3", 64, 64, 0, 3},
        {"antialiasing 16", 64, 64, 0, 16},
        {"antialiasing 0", 64, 64, 0, 0},
        {"cube 128x64", 128, 64, kTempRenderTextureCube, 1},
        {"cube 48x48", 48, 48, kTempRenderTextureCube, 1},
        {"width 0 without a current camera", 0, 64, 0, 1},
        {"negative height without a current camera", 64, -2, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Get(c.width, c.height, c.flags, c.antiAliasing), nullptr);
    }
    // Refusal comes before creation: nothing was made and then thrown away.
    EXPECT_EQ(pool.GetCreatedCount(), 0);
    RenderTexture* cube = Get(64, 64, kTempRenderTextureCube);
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->GetDimension(), kTexDimCube);
}

// Nothing is released in this test, so every request gets a texture of its own and no earlier
// settings can leak in.
TEST_F(TempRenderTexturePoolTest, RequestsTakeTheDeviceFormatsAndTheColourSpaceRule)
{
    RenderTexture* byDefault = Get(32, 32, 0, 1, kRTFormatDefault);
    EXPECT_EQ(byDefault->GetColorFormat(), device.GetDefaultRenderTextureFormat());
    RenderTexture* hdr = Get(32, 32, 0, 1, kRTFormatDefaultHDR, kTempReadWriteSRGB);
    EXPECT_EQ(hdr->GetColorFormat(), device.GetDefaultHDRRenderTextureFormat());
    // The HDR texture comes out without sRGB although the request asked for it.
    EXPECT_FALSE(hdr->GetSRGB());

    colorSpace.colorSpace = kLinearColorSpace;
    // In linear colour space the default mode means sRGB, while the two explicit modes are taken
    // as asked.
    EXPECT_TRUE(Get(32, 32, 0, 1, kRTFormatARGB32, kTempReadWriteDefault)->GetSRGB());
    EXPECT_FALSE(Get(32, 32, 0, 1, kRTFormatARGB32, kTempReadWriteLinear)->GetSRGB());
    EXPECT_TRUE(Get(32, 32, 0, 1, kRTFormatARGB32, kTempReadWriteSRGB)->GetSRGB());
    RenderTexture* multisampled = Get(32, 32, kTempRenderTextureRandomWrite, 4);
    EXPECT_EQ(multisampled->GetAntiAliasing(), 4);
    EXPECT_TRUE(multisampled->GetRandomWrite());
}

// With this flag the surfaces are not made at once, and a reused texture has its old contents
// discarded instead of kept.
TEST_F(TempRenderTexturePoolTest, ContentsNotNeededDelaysTheSurfacesAndDiscardsOnReuse)
{
    RenderTexture* texture = Get(64, 64, kTempRenderTextureContentsNotNeeded);
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_TRUE(texture->GetContentsNotNeeded());
    // Created by hand, so that there are surfaces to discard when the texture is lent again.
    ASSERT_TRUE(texture->Create());
    pool.ReleaseTemporary(texture);
    // Leaves only the calls made by the reuse in the record, colour before depth.
    device.calls.clear();
    EXPECT_EQ(Get(64, 64, kTempRenderTextureContentsNotNeeded), texture);
    EXPECT_THAT(CallsOf("DiscardContents"),
                ::testing::ElementsAre("DiscardContents " + Text(texture->GetColorSurface()),
                                       "DiscardContents " + Text(texture->GetDepthSurface())));
}

TEST_F(TempRenderTexturePoolTest, AReturnedTextureUnusedForMoreThanTheMaximumAgeIsDestroyed)
{
    RenderTexture* texture = Get(64, 64);
    const int32_t id = texture->GetInstanceID();
    // A hundred updates are far beyond the age of 15, but time spent with the caller must not
    // count.
    for (int frame = 0; frame < 100; ++frame)
        pool.Update(15);
    pool.ReleaseTemporary(texture);
    // After 15 updates the age is not yet more than 15, so the texture survives; the 16th update
    // destroys it.
    for (int update = 1; update <= 15; ++update)
        pool.Update(15);
    EXPECT_TRUE(Exists(id));
    pool.Update(15);
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(pool.GetFreeCount(), 0);

    // A handed-out texture is never aged; after a level load every returned one goes.
    RenderTexture* kept = Get(64, 64);
    RenderTexture* returned = Get(64, 64);
    const int32_t returnedID = returned->GetInstanceID();
    pool.ReleaseTemporary(returned);
    // With a maximum age of 0 a single update is enough for a returned texture.
    pool.Update(0);
    EXPECT_FALSE(Exists(returnedID));
    EXPECT_TRUE(Exists(kept->GetInstanceID()));
}

// Covers a texture from elsewhere and one released twice. Putting a texture among the free ones
// twice would let two callers get the same one.
TEST_F(TempRenderTexturePoolTest, ReleasingATextureThePoolDidNotHandOutIsReported)
{
    RenderTexture* stranger = MakeRenderTexture(64, 64);
    RenderTexture* texture = Get(64, 64);
    pool.ReleaseTemporary(texture);
    // Releasing null is allowed and adds nothing to the free ones.
    pool.ReleaseTemporary(nullptr);
    ReportCapture reports;
    for (RenderTexture* released : {stranger, texture})
        REJECTS(reports, pool.ReleaseTemporary(released),
                "Attempting to release RenderTexture that were not gotten as a temp buffer",
                pool.GetFreeCount());
    EXPECT_EQ(reports.Reports()[0].instanceID, stranger->GetInstanceID());
    EXPECT_EQ(reports.Reports()[1].instanceID, texture->GetInstanceID());
    // Still the one entry from the first, valid release.
    EXPECT_EQ(pool.GetFreeCount(), 1);
}

// Clear also destroys textures that are still lent out, so a caller's pointer is dead afterwards.
TEST_F(TempRenderTexturePoolTest, ClearDestroysEveryTextureOfThePool)
{
    const int32_t taken = Get(64, 64)->GetInstanceID();
    RenderTexture* returned = Get(32, 32);
    const int32_t returnedID = returned->GetInstanceID();
    pool.ReleaseTemporary(returned);
    pool.Clear();
    EXPECT_FALSE(Exists(taken));
    EXPECT_FALSE(Exists(returnedID));
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

// Runs from StartTextures to StopTextures and reaches the pool, the pipeline and the reload only
// through what the start installed.
TEST_F(TempRenderTexturePoolTest, TheStartInstallsThePoolStepsTheReloadAndThePipelineServices)
{
    StartTextures();
    TextureServices* player = ServiceSlot<TextureServices>::Get();
    ASSERT_NE(player, nullptr);
    RenderTexture* pooled = GetTempRenderTexturePool().GetTemporary(64, 64, 0, 0, 0, 1, 1);
    const int32_t pooledID = pooled->GetInstanceID();
    GetTempRenderTexturePool().ReleaseTemporary(pooled);
    // Ages the pool with a maximum of 0, so the returned texture goes at once.
    player->ReleaseTemporaryRenderTextures(0);
    EXPECT_FALSE(Exists(pooledID));
    const int32_t takenID = GetTempRenderTexturePool().GetTemporary(64, 64, 0, 0, 0, 1, 1)->GetInstanceID();
    // Unlike the aging above, this destroys a texture that was never returned.
    player->DeleteTemporaryRenderTextures();
    EXPECT_FALSE(Exists(takenID));

    // The pipeline resolves render textures and binds them.
    ASSERT_EQ(ServiceSlot<RenderTargetServices>::Get(), &GetPipelineTextureServices());
    PipelineTextureInterfaces* pipeline = &GetPipelineTextureServices();
    RenderTexture* texture = MakeRenderTexture(64, 32);
    RenderTextureTarget target;
    ASSERT_TRUE(pipeline->FindRenderTexture(texture->GetInstanceID(), target));
    EXPECT_EQ(target.width, 64);
    pipeline->SetActiveRenderTexture(texture->GetInstanceID(), 0, -1, 0);
    EXPECT_EQ(RenderTexture::GetActive(), texture);
    int32_t textureID = 0;
    int32_t width = 0;
    ASSERT_TRUE(pipeline->FindTexture(texture->GetInstanceID(), textureID, width));
    EXPECT_EQ(textureID, texture->GetTextureID());
    // Instance ID 0 stands for no render texture and clears the active one.
    pipeline->SetActiveRenderTexture(0, 0, -1, 0);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);

    // A lost context re-creates the render textures by releasing them; they are made again on use.
    ASSERT_TRUE(texture->IsCreated());
    ReloadGraphicsResources(kReloadAllGraphicsResources);
    EXPECT_FALSE(texture->IsCreated());
    pipeline->ReleaseRenderTexture(texture->GetInstanceID());

    StopTextures();
    // The slot must be empty after the stop, so that nobody reaches the services through it any
    // longer.
    EXPECT_EQ(ServiceSlot<RenderTargetServices>::Get(), nullptr);
}
