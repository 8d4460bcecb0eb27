/*
 * Checks how RenderTexture binds, resolves, discards and releases its surfaces, by watching what
 * reaches the graphics device. The fixture installs a BindingDevice, which records calls as text
 * and keeps the last binding as a structure, so tests can check both the order of calls and single
 * fields. Tests usually make a texture, activate it with RenderTexture::SetActive and then read
 * the record. Activating null stands for the back buffer, whose two surfaces the fixture allocates
 * itself.
 */
#include "RenderTextureTestFixture.h"

#include "Runtime/testsupport/ReportCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// The recording device keeping the last binding it was given.
class BindingDevice : public RecordingGfxDevice
{
public:
    // The base call keeps the textual record going; the copy adds fields such as load and store
    // actions, which are easier to check one by one.
    void SetRenderTargets(const RenderTargetBinding& binding) override
    {
        RecordingGfxDevice::SetRenderTargets(binding);
        last = binding;
    }
    RenderTargetBinding last;
};

class RenderTextureBindingTest : public RenderTextureTest
{
protected:
    // The base set-up runs first, so bindings is the device in use once this returns. The back
    // buffer needs real surfaces because tests compare the bound pointers with them.
    void SetUp() override
    {
        RenderTextureTest::SetUp();
        SetGfxDevice(&bindings);
        bindings.backBufferColor = bindings.AllocRenderSurface(true);
        bindings.backBufferDepth = bindings.AllocRenderSurface(false);
    }
    void TearDown() override
    {
        // No texture stays active while the textures are destroyed.
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        RenderTextureTest::TearDown();
        // The back buffer surfaces go last, since activating null above binds them.
        bindings.DeallocRenderSurface(bindings.backBufferColor);
        bindings.DeallocRenderSurface(bindings.backBufferDepth);
    }

    // A created texture of the size.
    RenderTexture* MakeCreated(int32_t width, int32_t height)
    {
        RenderTexture* texture = MakeRenderTexture(width, height);
        // EXPECT rather than ASSERT, because the fatal checks of gtest only compile in functions
        // that return void.
        EXPECT_TRUE(texture->Create());
        // Calls made during creation are dropped, so a test sees only what it triggers itself.
        bindings.calls.clear();
        return texture;
    }
    std::vector<std::string> BindingCallsOf(const std::string& name) const
    {
        std::vector<std::string> found;
        // A call matches only when it starts with the name followed by a space, so a longer name
        // with the same beginning is not picked up. The order of the calls is kept.
        for (const std::string& call : bindings.calls)
            if (call.rfind(name + " ", 0) == 0)
                found.push_back(call);
        return found;
    }

    BindingDevice bindings;
};
} // namespace

TEST_F(RenderTextureBindingTest, ATextureIsCreatedBoundMadeActiveAndGetsItsViewport)
{
    // The capabilities are changed in place, so the test sets the value it needs and puts it back
    // to false at the end.
    GetGfxCaps().uvOriginAtBottom = false;
    RenderTexture* texture = MakeRenderTexture(64, 32);
    // The texture was not created beforehand; activation does that.
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_THAT(BindingCallsOf("SetRenderTargets"),
                ElementsAre("SetRenderTargets " + Text(texture->GetColorSurface()) + " " +
                            Text(texture->GetDepthSurface()) + " 1 0 -1 0"));
    EXPECT_THAT(BindingCallsOf("SetViewport"), ElementsAre("SetViewport 0 0 64 32"));
    EXPECT_EQ(RenderTexture::GetActive(), texture);
    EXPECT_TRUE(bindings.invertProjection);

    // The back buffer: its surfaces, no flip, and no texture active.
    ASSERT_TRUE(RenderTexture::SetActive(nullptr, 3, -1, 0));
    EXPECT_EQ(bindings.last.colorSurfaces[0], bindings.backBufferColor);
    EXPECT_EQ(bindings.last.depthSurface, bindings.backBufferDepth);
    EXPECT_EQ(bindings.last.mipLevel, 0);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_FALSE(bindings.invertProjection);

    // Where textures start at the bottom, nothing is flipped.
    GetGfxCaps().uvOriginAtBottom = true;
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    EXPECT_FALSE(bindings.invertProjection);
    GetGfxCaps().uvOriginAtBottom = false;
}

TEST_F(RenderTextureBindingTest, FlagsAreRearrangedForTheDeviceAndDiscardTheLoads)
{
    struct Case
    {
        uint32_t flags;
        int32_t deviceFlags;
        uint8_t colorLoad;
        uint8_t depthLoad;
        size_t viewports;
    };
    // Device flags are not the activation flags passed through. Discarding colour becomes 1,
    // discarding depth 2, kActivateFlag2 becomes 8 and kActivateFlag16 stays 16, so all four give
    // 1 + 2 + 8 + 16 = 27. Each discard also turns its own load action into 2. Keeping the
    // viewport reaches the device only as a missing SetViewport call.
    const Case cases[] = {
        {0, 0, 0, 0, 1},
        {kActivateKeepViewport, 0, 0, 0, 0},
        {kActivateFlag2, 8, 0, 0, 1},
        {kActivateDiscardColor, 1, 2, 0, 1},
        {kActivateDiscardDepth, 2, 0, 2, 1},
        {kActivateFlag16, 16, 0, 0, 1},
        {kActivateFlag2 | kActivateDiscardColor | kActivateDiscardDepth | kActivateFlag16, 27, 2, 2, 1},
    };
    RenderTexture* texture = MakeCreated(64, 64);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        // The same texture is bound in each round, so the record is cleared to count only this
        // round's viewports. A viewport is expected even though the texture is already active, and
        // a discard from an earlier row must not carry over.
        bindings.calls.clear();
        ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, c.flags));
        EXPECT_EQ(bindings.last.flags, c.deviceFlags);
        EXPECT_EQ(bindings.last.colorLoadActions[0], c.colorLoad);
        EXPECT_EQ(bindings.last.depthLoadAction, c.depthLoad);
        EXPECT_EQ(BindingCallsOf("SetViewport").size(), c.viewports);
    }
}

TEST_F(RenderTextureBindingTest, PendingActionsOfTheSurfacesMoveIntoTheBinding)
{
    RenderTexture* texture = MakeCreated(64, 64);
    // Actions set on a surface wait there until the next activation, even when the activation
    // flags are 0.
    texture->GetColorSurface()->loadAction = kLoadActionDontCare;
    texture->GetColorSurface()->storeAction = 1;
    texture->GetDepthSurface()->storeAction = 1;
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    EXPECT_EQ(bindings.last.colorLoadActions[0], kLoadActionDontCare);
    EXPECT_EQ(bindings.last.colorStoreActions[0], 1);
    EXPECT_EQ(bindings.last.depthStoreAction, 1);
    // Binding uses the actions up: the surfaces fall back to keep and 0, so a later activation
    // does not repeat them.
    EXPECT_EQ(texture->GetColorSurface()->loadAction, kLoadActionKeep);
    EXPECT_EQ(texture->GetColorSurface()->storeAction, 0);
    EXPECT_EQ(texture->GetDepthSurface()->storeAction, 0);
}

TEST_F(RenderTextureBindingTest, MipLevelsAreKeptOnlyForMipMappedTexturesAndClamped)
{
    RenderTexture* plain = MakeCreated(64, 32);
    // Without mip maps the requested level 2 becomes 0, while the cube face is passed on
    // unchanged.
    ASSERT_TRUE(RenderTexture::SetActive(plain, 2, 3, 0));
    EXPECT_EQ(bindings.last.mipLevel, 0);
    EXPECT_EQ(bindings.last.cubeFace, 3);

    RenderTexture* mipped = MakeRenderTexture(64, 32);
    // Mip mapping is switched on before the texture is created, which the activation below does.
    mipped->SetMipMap(true);
    bindings.calls.clear();
    ASSERT_TRUE(RenderTexture::SetActive(mipped, 2, -1, 0));
    // The viewport shrinks with the level: 64 x 32 at level 2 is 16 x 8.
    EXPECT_EQ(bindings.last.mipLevel, 2);
    EXPECT_THAT(BindingCallsOf("SetViewport"), ElementsAre("SetViewport 0 0 16 8"));
    // Halving 64 down to 1 takes six steps, so the last level is 6 and a request for 40 ends
    // there. A negative level becomes 0.
    ASSERT_TRUE(RenderTexture::SetActive(mipped, 40, -1, 0));
    EXPECT_EQ(bindings.last.mipLevel, 6);
    ASSERT_TRUE(RenderTexture::SetActive(mipped, -1, -1, 0));
    EXPECT_EQ(bindings.last.mipLevel, 0);
}

TEST_F(RenderTextureBindingTest, VolumeTexturesAndUnusableTexturesAreNotBound)
{
    RenderTexture* volume = MakeRenderTexture(16, 16);
    // A volume texture is refused outright: the result is false and the device sees no binding.
    volume->SetDimension(kTexDim3D);
    EXPECT_FALSE(RenderTexture::SetActive(volume, 0, -1, 0));
    EXPECT_TRUE(BindingCallsOf("SetRenderTargets").empty());

    // A texture that cannot be created counts as the back buffer.
    RenderTexture* broken = MakeRenderTexture(16, 16);
    broken->SetColorFormat(16);
    ReportCapture reports;
    // Unlike the volume, a failed creation still returns true, because the back buffer is bound
    // instead. The single report is the sign of the failure.
    EXPECT_TRUE(RenderTexture::SetActive(broken, 0, -1, 0));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(bindings.last.colorSurfaces[0], bindings.backBufferColor);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
}

TEST_F(RenderTextureBindingTest, MultisampledTargetsAreResolvedWhenTheyLeaveTheBinding)
{
    RenderTexture* multisampled = MakeRenderTexture(64, 64);
    multisampled->SetAntiAliasing(4);
    ASSERT_TRUE(multisampled->Create());
    ASSERT_NE(multisampled->GetResolveSurface(), nullptr);
    // The sample count is set on the colour surface by hand, before the first activation.
    multisampled->GetColorSurface()->samples = 4;
    RenderTexture* other = MakeCreated(64, 64);
    const std::string resolve = "ResolveColorSurface " + Text(multisampled->GetColorSurface()) + " " +
                                Text(multisampled->GetResolveSurface());

    // Nothing is resolved yet: the texture is only entering the binding.
    ASSERT_TRUE(RenderTexture::SetActive(multisampled, 0, -1, 0));
    EXPECT_TRUE(BindingCallsOf("ResolveColorSurface").empty());
    // Staying bound resolves only with the depth discard flag.
    bindings.calls.clear();
    ASSERT_TRUE(RenderTexture::SetActive(multisampled, 0, -1, 0));
    EXPECT_TRUE(BindingCallsOf("ResolveColorSurface").empty());
    // Depth is being discarded although the texture stays bound, and this alone triggers the
    // resolve.
    ASSERT_TRUE(RenderTexture::SetActive(multisampled, 0, -1, kActivateDiscardDepth));
    EXPECT_THAT(BindingCallsOf("ResolveColorSurface"), ElementsAre(resolve));
    // Leaving the binding resolves, before the new targets are bound.
    bindings.calls.clear();
    ASSERT_TRUE(RenderTexture::SetActive(other, 0, -1, 0));
    // The size is asserted first because the next lines index the record. The resolve must be
    // entry 0, ahead of the new binding.
    ASSERT_GE(bindings.calls.size(), 2u);
    EXPECT_EQ(bindings.calls[0], resolve);
    EXPECT_EQ(bindings.calls[1].rfind("SetRenderTargets", 0), 0u);
}

TEST_F(RenderTextureBindingTest, ReleasingTheActiveTextureReportsAndClearsTheActiveList)
{
    RenderTexture* texture = MakeCreated(64, 64);
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    ReportCapture reports;
    // Releasing an active texture is reported but still carried out. The report carries the
    // texture's instance ID, and no slot of the device's active list may keep pointing to it.
    texture->Release();
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Releasing render texture that is set to be RenderTexture.active!");
    EXPECT_EQ(reports.Reports()[0].instanceID, texture->GetInstanceID());
    for (RenderTexture* active : bindings.activeRenderTextures)
        EXPECT_EQ(active, nullptr);
    EXPECT_EQ(BindingCallsOf("DestroyRenderSurface").size(), 3u);
    EXPECT_FALSE(texture->IsCreated());
}

TEST_F(RenderTextureBindingTest, GrabPixelsCutsTheRectangleAndCountsTheGrab)
{
    RenderTexture* texture = MakeRenderTexture(64, 32);
    // The counter is compared with its earlier value, so only the change made by the grab matters.
    const int32_t changes = bindings.frameStats.renderTargetChanges;
    // The rectangle spans x from -10 to 90 and y from -4 to 26. Cut to the 64 x 32 texture, this
    // leaves 0 to 64 and 0 to 26, so the height is 26 rather than 30.
    texture->GrabPixels(-10, -4, 100, 30);
    EXPECT_THAT(BindingCallsOf("GrabIntoRenderTexture"),
                ElementsAre("GrabIntoRenderTexture " + Text(texture->GetColorSurface()) + " 0 0 64 26"));
    EXPECT_EQ(bindings.frameStats.renderTargetChanges, changes + 1);
}

TEST_F(RenderTextureBindingTest, DiscardingContentsReachesTheSurfacesAskedFor)
{
    RenderTexture* texture = MakeCreated(64, 64);
    RenderTexture::DiscardContents(texture, true, false);
    RenderTexture::DiscardContents(texture, false, true);
    // Null means the back buffer here too, and with both flags set colour is discarded before
    // depth.
    RenderTexture::DiscardContents(nullptr, true, true);
    EXPECT_THAT(BindingCallsOf("DiscardContents"),
                ElementsAre("DiscardContents " + Text(texture->GetColorSurface()),
                            "DiscardContents " + Text(texture->GetDepthSurface()),
                            "DiscardContents " + Text(bindings.backBufferColor),
                            "DiscardContents " + Text(bindings.backBufferDepth)));
}

TEST_F(RenderTextureBindingTest, ReleaseAllBindsTheBackBufferAndReleasesEveryTexture)
{
    RenderTexture* first = MakeCreated(64, 64);
    RenderTexture* second = MakeCreated(32, 32);
    ASSERT_TRUE(RenderTexture::SetActive(first, 0, -1, 0));
    ReportCapture reports;
    // The first texture is active at this point, and releasing it directly would be reported. The
    // absence of reports therefore shows that it had left the binding before its release.
    RenderTexture::ReleaseAll();
    reports.ExpectNoReports();
    EXPECT_FALSE(first->IsCreated());
    // The second texture was never activated, so being bound is not what gets a texture released.
    EXPECT_FALSE(second->IsCreated());
    EXPECT_EQ(bindings.last.colorSurfaces[0], bindings.backBufferColor);
    // The byte total returns to 0, so each release has to subtract what its creation added.
    EXPECT_EQ(bindings.frameStats.renderTextureBytes, 0);
}
