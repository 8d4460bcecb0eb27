/*
 * Checks when textures leave the graphics device and go back to it: after a new master limit, an
 * explicit reload, or a device-wide reload. Each logging texture records its unloads and uploads,
 * while a counting service stands for the procedural materials, which reload through their own
 * path. The last test runs the startup and shutdown around these steps and reaches the same
 * texture settings through the installed player service.
 */
#include "Runtime/testsupport/textures/TextureTestFixture.h"

#include "Runtime/gfx_device/GraphicsResourceReloads.h"
#include "Runtime/player/services/TextureServices.h"
#include "Runtime/textures/ProceduralMaterialReloads.h"
#include "Runtime/textures/startup/TexturesStartup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class CountingMaterials : public ProceduralMaterialReloads
{
public:
    void ReloadProceduralMaterialTextures() override { ++reloads; }
    int reloads = 0;
};

class TextureReloadTest : public TextureTest
{
protected:
    CountingMaterials materials;
    // Declared after materials, so it is destroyed before the object it points to.
    ScopedService<ProceduralMaterialReloads> installed{&materials};
};
} // namespace

TEST_F(TextureReloadTest, ANewMasterLimitReloadsEveryTextureButTheProceduralOnesOnce)
{
    LoggingTexture* texture = MakeTexture();
    LoggingTexture* procedural = Produce<ProceduralLoggingTexture>();

    Texture::SetMasterTextureLimit(2, true);
    EXPECT_THAT(texture->log, ElementsAre("unload", "upload"));
    // The procedural texture's own log stays empty because its reload goes through the materials
    // service, which is called once however many textures exist.
    EXPECT_THAT(procedural->log, IsEmpty());
    EXPECT_EQ(materials.reloads, 1);
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 2);

    Texture::SetMasterTextureLimit(2, true); // unchanged: nothing reloads
    // The limit changes to 3 here, but with false it is only stored: neither the log nor the
    // counter moves.
    Texture::SetMasterTextureLimit(3, false);
    EXPECT_THAT(texture->log, ElementsAre("unload", "upload"));
    EXPECT_EQ(materials.reloads, 1);
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 3);
}

TEST_F(TextureReloadTest, ReloadAllTexturesDoesWhatItsFlagsAsk)
{
    LoggingTexture* texture = MakeTexture();
    // The first call only unloads and the second only uploads, yet each notifies the procedural
    // materials, which gives the count of 2.
    Texture::ReloadAllTextures(true, false);
    Texture::ReloadAllTextures(false, true);
    EXPECT_THAT(texture->log, ElementsAre("unload", "upload"));
    EXPECT_EQ(materials.reloads, 2);
}

TEST_F(TextureReloadTest, TheStartInstallsTheDeviceReloadAndThePlayerSteps)
{
    LoggingTexture* texture = MakeTexture();
    ReloadGraphicsResources(kReloadShaderPrograms);
    EXPECT_THAT(texture->log, IsEmpty());

    StartTextures();
    ReloadGraphicsResources(kReloadAllGraphicsResources);
    EXPECT_THAT(texture->log, ElementsAre("unload", "upload"));

    TextureServices* player = ServiceSlot<TextureServices>::Get();
    ASSERT_NE(player, nullptr);
    // The value passed to the service's SetAnisoLimit ends up as the anisotropic filtering mode,
    // not as a minimum or maximum.
    player->SetAnisoLimit(2);
    EXPECT_EQ(Texture::GetAnisotropicFiltering(), 2);
    player->SetMasterTextureLimit(1, true);
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 1);
    EXPECT_THAT(texture->log, ElementsAre("unload", "upload", "unload", "upload"));

    StopTextures();
    EXPECT_EQ(ServiceSlot<TextureServices>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<TextureReloads>::Get(), nullptr);
}
