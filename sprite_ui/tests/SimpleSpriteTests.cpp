/*
 * Checks how a simple sprite turns texel settings into UVs, takes its texture size from a
 * material, copies another sprite and picks its camera at start. Values are read both from the
 * sprite's fields and from the mesh, because a setter may update the first without uploading the
 * second.
 */
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/SimpleSprite.h"
#include "support/SpriteFixture.h"

#include "Runtime/testsupport/ConsoleCapture.h"

namespace
{
using namespace SpriteUI;
using Channel = TestEngineMeshes::Channel;

class SimpleSpriteTest : public SpriteTest
{
protected:
    SimpleSprite* Started() { return StartedSprite<SimpleSprite>("SimpleSprite"); }
};

TEST_F(SimpleSpriteTest, TexelsGiveTheUVRectangleAndThePixelSizeAloneWritesNoUVs)
{
    SimpleSprite* sprite = Started();
    sprite->SetTextureSize(256, 256);
    sprite->SetPixelSize({64.0f, 64.0f});
    // Texel rows count down from the top and the origin names the lower-left texel: row 63 of 256
    // gives v = 1 - 64 / 256 = 0.75, and 64 / 256 gives the extent of 0.25.
    sprite->SetOriginPixelInts(0, 63);
    const OxlenEngine::Rect uv = sprite->uvRect;
    EXPECT_FLOAT_EQ(uv.x, 0.0f);
    EXPECT_FLOAT_EQ(uv.y, 0.75f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    EXPECT_FLOAT_EQ(uv.height, 0.25f);
    EXPECT_FLOAT_EQ(sprite->frame.uvs.y, 0.75f);
    EXPECT_FLOAT_EQ(MeshOf(sprite).uv[0].y, 1.0f);

    // The counters are reset so that only an upload made by the pixel size call could show.
    meshes.ResetUploads();
    sprite->SetPixelSizeInts(32, 32);
    EXPECT_FLOAT_EQ(sprite->uvRect.width, 0.125f);
    EXPECT_EQ(MeshOf(sprite).uploads[Channel::kUV], 0);
}

TEST_F(SimpleSpriteTest, SetupTakesTheMaterialsTextureAndCopyingTakesTheTexels)
{
    SimpleSprite* sprite = Started();
    OxlenEngine::Material* material = meshes.NewMaterial(meshes.NewTexture(128, 128));
    // On 128 texels, row 31 gives v = 1 - 32 / 128 = 0.75; the width of 2 puts the right edge at x
    // = 1.
    sprite->Setup(2.0f, 2.0f, {0.0f, 31.0f}, {32.0f, 32.0f}, material);
    ExpectVector(sprite->textureSize, {128.0f, 128.0f});
    EXPECT_FLOAT_EQ(sprite->uvRect.y, 0.75f);
    EXPECT_FLOAT_EQ(sprite->uvRect.width, 0.25f);
    EXPECT_FLOAT_EQ(MeshOf(sprite).uv[2].x, 0.25f);
    EXPECT_FLOAT_EQ(Vertices(sprite)[2].x, 1.0f);

    SimpleSprite* copy = Started();
    copy->CopyFrom(sprite);
    ExpectVector(copy->pixelSize, {32.0f, 32.0f});
    ExpectVector(copy->textureSize, {128.0f, 128.0f});
    EXPECT_FLOAT_EQ(copy->frame.uvs.y, 0.75f);
    EXPECT_FLOAT_EQ(Vertices(copy)[2].x, 1.0f);
    EXPECT_EQ(copy->GetCurStateIndex(), -1);
}

TEST_F(SimpleSpriteTest, StartTakesTheUIManagersFirstCameraOnlyWithoutARenderCamera)
{
    OxlenEngine::Camera* uiCamera = cameras.NewCamera("UICamera", Vector3f(0.0f, 0.0f, -5.0f), 1.0f, false);
    cameras.SetPixelSize(uiCamera, 320, 240);

    SimpleSprite* withoutManager = NewSprite<SimpleSprite>("SimpleSprite");
    RunFrame();
    EXPECT_EQ(withoutManager->renderCamera, camera);

    GameObject* managerObject = NewGameObject("UI", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* manager = AddBehaviour<UIManager>(managerObject, "UIManager");
    // Set while the object is inactive, so the manager has its pointer source when it activates.
    manager->pointerSource = PointerSource::MouseOnly;
    managerObject->Activate();
    (*manager->uiCameras)[0]->camera = uiCamera;
    SimpleSprite* adopting = NewSprite<SimpleSprite>("SimpleSprite");
    GameObject* keepingObject = NewGameObject("Keeping", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* keeping = AddBehaviour<SimpleSprite>(keepingObject, "SimpleSprite");
    // Assigned before activation, so start-up finds a camera already there and must leave it.
    keeping->renderCamera = camera;
    keepingObject->Activate();
    RunFrame();
    EXPECT_EQ(adopting->renderCamera, uiCamera);
    // The size matches the UI camera's 320 × 240, so it was taken along with the camera.
    ExpectVector(adopting->cameraPixelSize, {320.0f, 240.0f});
    EXPECT_EQ(keeping->renderCamera, camera);
}
} // namespace
