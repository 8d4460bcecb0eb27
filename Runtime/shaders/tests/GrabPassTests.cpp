/*
 * Exercises grab passes, which copy what a camera has drawn into a temporary render texture and
 * publish it as a global texture property. A recording device logs its calls as text, so the tests
 * count the copies and read their rectangles from that log, and look at the texture pool to see
 * what was given back. Textures stay held from the grab until ReleaseGrabPassTextures, which also
 * lets a named grab copy again. The tests call GrabPassForCamera directly or go through
 * Pass::Apply with a current camera.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/TexEnv.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/player/services/ShaderServices.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/camera/RenderCameraList.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertyLookups.h"
#include "Runtime/shaders/runtime/GrabPasses.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/TempRenderTexturePool.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Prismatica
{
namespace
{

// Render textures on the recording device and a camera drawing into a 64 x 32 surface of its own.
class GrabPassTest : public ShaderTest
{
protected:
    void SetUp() override
    {
        // The caps are filled in before the base set-up, so that whatever it starts already finds
        // render textures supported. They are global, so TearDown resets them for later tests.
        ResetGfxCaps();
        GfxCaps& caps = GetGfxCaps();
        caps.hasRenderTextures = true;
        caps.maxRenderBufferSize = 4096;
        caps.npotRenderTextureSupport = 2;
        // Both formats are needed: an ordinary camera grabs into the first, an HDR camera into the
        // second.
        for (int32_t format :
             {device.GetDefaultRenderTextureFormat(), device.GetDefaultHDRRenderTextureFormat()})
        {
            caps.renderTextureFormatSupport[format] = true;
            caps.renderTextureSampleMasks[format] = caps.renderTextureSRGBSampleMasks[format] = 1u << 1;
        }
        for (uint32_t& mask : caps.depthFormatSampleMasks)
            mask = 1u << 1;
        ShaderTest::SetUp();
        target.width = 64;
        target.height = 32;
        camera = Produce<Camera>();
        RenderSurfaceBase* colors[] = {&target};
        const int32_t textureIDs[] = {0};
        camera->SetTargetBuffers(0, 1, colors, nullptr, textureIDs);
    }
    void TearDown() override
    {
        // The grab textures go back to the pool before the pool is deleted, and both happen while
        // the base fixture's device is still up.
        ReleaseGrabPassTextures();
        DeleteTempRenderTexturePool();
        ShaderTest::TearDown();
        ResetGfxCaps();
    }
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        ShaderTest::RegisterClasses();
        RegisterRenderTextureClass();
        RegisterCameraClass();
    }

    int32_t CopyCount() const
    {
        // rfind with position 0 can match at the start of the text alone, so it works as a
        // starts-with test.
        return static_cast<int32_t>(std::count_if(device.calls.begin(), device.calls.end(),
                                                  [](const std::string& call)
                                                  { return call.rfind("GrabIntoRenderTexture", 0) == 0; }));
    }
    // The arguments of the device's last copy.
    std::string LastCopy() const
    {
        // The trailing space belongs to the prefix, so the result begins directly with the
        // surface, followed by x, y, width and height.
        const std::string prefix = "GrabIntoRenderTexture ";
        for (auto call = device.calls.rbegin(); call != device.calls.rend(); ++call)
            if (call->rfind(prefix, 0) == 0)
                return call->substr(prefix.size());
        return "";
    }
    // The device texture id the global sheet holds under the name.
    static uint32_t GlobalTextureID(const char* name)
    {
        uint64_t source = 0;
        // No material sheet is passed, so the value can come just from the global state; source is
        // an output this helper does not need.
        return LookupTextureProperty(nullptr, *GetGlobalShaderState(), GetFastPropertyID(name),
                                     TexEnv::kAnyDimension, source)
            ->textureID;
    }
    static uint32_t IdOf(const RenderTexture* texture)
    {
        return static_cast<uint32_t>(texture->GetTextureID());
    }
    // The grab textures made.
    static std::vector<RenderTexture*> GrabTextures()
    {
        dynamic_array<Object*> objects(kMemTempAlloc);
        FindObjectsOfClass(static_cast<int32_t>(ClassID::RenderTexture), objects, true);
        std::vector<RenderTexture*> found;
        for (Object* object : objects)
            if (std::string(object->GetName()) == "GrabPass Temp")
                found.push_back(static_cast<RenderTexture*>(object));
        return found;
    }

    RenderSurfaceBase target;
    Camera* camera = nullptr;
};

TEST_F(GrabPassTest, AnUnnamedGrabCopiesEveryTimeAndGivesItsLastTextureBack)
{
    // A property id of -1 stands for an unnamed grab, which is published as _GrabTexture.
    GrabPassForCamera(*camera, -1);
    // The viewport shrinks, so that the pool cannot hand the first texture out again.
    camera->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.5f, 0.5f));
    GrabPassForCamera(*camera, -1);

    EXPECT_EQ(CopyCount(), 2);
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    // The second grab gave the first texture back to the pool and still holds its own, hence one
    // free and not two.
    EXPECT_EQ(pool.GetFreeCount(), 1);
    const std::vector<RenderTexture*> textures = GrabTextures();
    ASSERT_EQ(textures.size(), 2u);
    // The order of the found objects is not relied on. The grabs are told apart by width: 64 for
    // the full viewport, 32 after it was halved.
    const bool firstListedFirst = textures[0]->GetWidth() == 64;
    const RenderTexture* first = textures[firstListedFirst ? 0 : 1];
    const RenderTexture* second = textures[firstListedFirst ? 1 : 0];
    EXPECT_EQ(first->GetWidth(), 64);
    EXPECT_EQ(first->GetHeight(), 32);
    EXPECT_EQ(second->GetWidth(), 32);
    EXPECT_EQ(second->GetHeight(), 16);
    EXPECT_EQ(GlobalTextureID("_GrabTexture"), IdOf(second));
    EXPECT_EQ(second->GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(second->GetColorFormat(), device.GetDefaultRenderTextureFormat());
    EXPECT_EQ(second->GetFilterMode(), GLTextureSettings::kFilterBilinear);
    EXPECT_EQ(LastCopy(), RecordingGfxDevice::Text(second->GetColorSurface()) + " 0 0 32 16");

    // The rendering pipeline gives the textures back when the camera has finished.
    ServiceSlot<BlitServices>::Get()->ReleaseGrabPassTextures();
    EXPECT_EQ(pool.GetFreeCount(), 2);
}

TEST_F(GrabPassTest, ANamedGrabCopiesOncePerCameraRendering)
{
    const int32_t scene = GetFastPropertyID("_SceneCopy");
    const int32_t other = GetFastPropertyID("_OtherCopy");
    GrabPassForCamera(*camera, scene);
    GrabPassForCamera(*camera, scene);
    // The second grab under the same name finds the copy already made for this rendering and makes
    // no other.
    EXPECT_EQ(CopyCount(), 1);
    GrabPassForCamera(*camera, other);
    EXPECT_EQ(CopyCount(), 2);
    EXPECT_NE(GlobalTextureID("_SceneCopy"), 0u);
    EXPECT_NE(GlobalTextureID("_SceneCopy"), GlobalTextureID("_OtherCopy"));
    // A named grab publishes under its own name and leaves _GrabTexture unset.
    EXPECT_EQ(GlobalTextureID("_GrabTexture"), 0u);

    ReleaseGrabPassTextures();
    EXPECT_EQ(GetTempRenderTexturePool().GetFreeCount(), 2);
    // The next camera rendering copies again.
    GrabPassForCamera(*camera, scene);
    // The release also cleared the record of names already copied; otherwise the count would stay
    // at 2.
    EXPECT_EQ(CopyCount(), 3);
}

TEST_F(GrabPassTest, TheActiveRenderTextureGivesTheSizeAndAnHDRCameraTheHDRFormat)
{
    camera->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.5f, 0.5f));
    camera->SetHDR(true);
    RenderTexture* active = Produce<RenderTexture>();
    active->Reset();
    active->SetWidth(512);
    active->SetHeight(256);
    active->AwakeFromLoad(kAwakeCloned);
    ASSERT_TRUE(RenderTexture::SetActive(active, 0, -1, 0));

    // The sizes differ on purpose: 64 x 32 for the camera's surface, 32 x 16 for its viewport and
    // 512 x 256 for the active texture. Each number checked below therefore shows where it came
    // from.
    GrabPassForCamera(*camera, -1);
    RenderTexture::SetActive(nullptr, 0, -1, 0);

    const std::vector<RenderTexture*> textures = GrabTextures();
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0]->GetWidth(), 512);
    EXPECT_EQ(textures[0]->GetHeight(), 256);
    EXPECT_EQ(textures[0]->GetColorFormat(), device.GetDefaultHDRRenderTextureFormat());
    // The copy is the camera's render rectangle: the viewport's quarter of its surface.
    EXPECT_EQ(LastCopy(), RecordingGfxDevice::Text(textures[0]->GetColorSurface()) + " 0 0 32 16");
}

TEST_F(GrabPassTest, ForgottenTexturesAreNotGivenBackAndAGrabPassDrawsNothing)
{
    GrabPassForCamera(*camera, -1);
    GrabPassForCamera(*camera, GetFastPropertyID("_SceneCopy"));
    // Forgetting drops the record of the two grabs without returning them, so the release that
    // follows has nothing to give back and the free count stays 0.
    ServiceSlot<ShaderServices>::Get()->ForgetGrabPassTextures();
    ReleaseGrabPassTextures();
    EXPECT_EQ(GetTempRenderTexturePool().GetFreeCount(), 0);

    Pass* pass = OXLEN_NEW(Pass, kMemShader);
    pass->kind = kPassGrab;
    // A null result tells the caller that there is nothing to draw with this pass.
    EXPECT_EQ(pass->Apply(0, nullptr, *GetGlobalShaderState(), nullptr), nullptr);
    pass->Release();
}

TEST_F(GrabPassTest, ApplyingAGrabPassCopiesForTheCurrentCameraOnly)
{
    Pass* pass = OXLEN_NEW(Pass, kMemShader);
    pass->kind = kPassGrab;
    // No camera list exists yet, so there is no current camera to copy from and the pass does
    // nothing.
    pass->Apply(0, nullptr, *GetGlobalShaderState(), nullptr);
    EXPECT_EQ(CopyCount(), 0);

    CreateRenderCameraList();
    GetRenderCameraList()->SetCurrentCamera(camera);
    EXPECT_EQ(pass->Apply(0, nullptr, *GetGlobalShaderState(), nullptr), nullptr);
    EXPECT_EQ(CopyCount(), 1);
    // The text up to the first space names the destination surface, which this test does not
    // check; the rest is the camera's full 64 x 32 rectangle.
    EXPECT_EQ(LastCopy().substr(LastCopy().find(' ') + 1), "0 0 64 32");
    DestroyRenderCameraList();
    pass->Release();
}

} // namespace
} // namespace Prismatica
