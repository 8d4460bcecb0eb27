#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/rendering/camera/Camera.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using LegacyDeferredSceneTest = PlayerBundleTest;

constexpr int32_t kLegacyDeferredPath = 2;

// The colours at the shapes' centres and in the quad's shadowed band and below it.
std::vector<Rgb> SampledColours(const PresentedFrame& frame)
{
    std::vector<Rgb> colours;
    for (const DefaultSceneShape& shape : kDefaultSceneShapes)
        colours.push_back(AtWorld(frame, shape.position.x, shape.position.y));
    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    colours.push_back(AtWorld(frame, quad.position.x, -2.9f));
    colours.push_back(AtWorld(frame, quad.position.x, quad.position.y - 0.6f));
    return colours;
}

// The player's OpenGL ES 3 device offers legacy deferred lighting, so a path-2 camera keeps its path and
// draws through the legacy deferred loop. The default scene's shaders have no base pass for it, so every
// object is handed back and drawn forward after the loop: the lit shapes and the sun's shadow band come out
// where the forward frame has them.
TEST_F(LegacyDeferredSceneTest, APathTwoCameraDrawsTheLeftoversWhereTheForwardFrameDoes)
{
    ASSERT_EQ(GetGfxDevice().rendererKind, kRendererOpenGLES3);
    ASSERT_TRUE(GetGfxCaps().hasLegacyDeferred);
    GameObject* mainCamera = FindSceneGameObject("Main Camera");
    ASSERT_NE(mainCamera, nullptr);
    auto* camera = static_cast<Camera*>(mainCamera->FindComponentExact(ClassID::Camera));
    ASSERT_NE(camera, nullptr);
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame forward(&RunFrame);
    ASSERT_TRUE(forward.decoded) << console->All();

    // A deferred camera ends with a copy of its picture to the back buffer, whose "Hidden/BlitCopy" the
    // default data folder does not hold yet; the camera draws into the back buffer itself meanwhile.
    console->Ignore(
        "Unable to use Blit. Shader is not yet initialized!",
        "the default data folder holds no \"Hidden/BlitCopy\" for a deferred camera's final copy");
    camera->SetRenderingPath(kLegacyDeferredPath);
    ASSERT_EQ(camera->GetRenderingPath(), kLegacyDeferredPath);
    RunFrame();
    const PresentedFrame deferred(&RunFrame);
    ASSERT_TRUE(deferred.decoded) << console->All();

    const std::vector<Rgb> expected = SampledColours(forward);
    const std::vector<Rgb> actual = SampledColours(deferred);
    for (size_t index = 0; index < expected.size(); ++index)
        EXPECT_TRUE(Near(actual[index], expected[index])) << "sample " << index;
}
} // namespace
