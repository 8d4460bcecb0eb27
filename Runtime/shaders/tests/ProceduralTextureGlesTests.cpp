#include "Runtime/shaders/procedural/ProceduralTexture.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"
#include "Runtime/testsupport/textures/TextureTestFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// The texture fixture's classes with ProceduralTexture in the place of its logging texture of class 186.
class ProceduralTextureClasses : public TextureTest
{
protected:
    void RegisterClasses() override
    {
        RegisterTextureClass();
        RegisterClassOf<LoggingTexture>();
        RegisterProceduralTextureClass();
    }
};

// Procedural textures on the OpenGL ES device over Mesa, drawn by the blit program into a target of their
// size and read back.
class ProceduralTextureGlesTest : public GlesTextureTest<ProceduralTextureClasses>
{
protected:
    void ReleaseDeviceObjects() override { target.reset(); }

    Pixel DrawAndReadBack(const ProceduralTexture& texture)
    {
        target.emplace(*gles, 1, 1);
        gles->SetViewport({0, 0, 1, 1});
        gles->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
        BlitOntoTarget(texture.GetTextureID());
        return At(0, 0);
    }

    std::optional<ScopedRenderTarget> target;
};

TEST_F(ProceduralTextureGlesTest, AFreshTextureShowsOneOpaqueBlueTexel)
{
    const ProceduralTexture* texture = ProceduralTexture::Produce(kAwakeCloned, kMemTexture);
    EXPECT_EQ(DrawAndReadBack(*texture), (Pixel{0, 0, 255, 255}));
}

TEST_F(ProceduralTextureGlesTest, AGeneratedRawOutputShowsItsTexels)
{
    ProceduralTexture* texture = ProceduralTexture::Produce(kAwakeCloned, kMemTexture);
    texture->GetOutputRecord().Format = 1;
    texture->AwakeFromLoadThreaded();
    uint8_t texel[4] = {10, 200, 30, 255};
    SubstanceOutputResult result = {texel, 1, 1, 0, 0, 1};
    texture->UploadGenerated(result);
    EXPECT_EQ(DrawAndReadBack(*texture), (Pixel{10, 200, 30, 255}));
}
} // namespace
