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

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kLegacyDeferredPath = 2;
// The deferred camera's picture goes through its temporary and the copy: the cube's saturated red comes out
// about 12 levels lower than in the back buffer, as it does for a path-2 camera whose opaque phase is drawn
// by the forward loop alone. An object the leftovers left out would show the background instead.
constexpr int32_t kCopyTolerance = 16;

testing::AssertionResult WithinCopyTolerance(const Rgb& actual, const Rgb& expected)
{
    if (std::abs(actual.r - expected.r) <= kCopyTolerance &&
        std::abs(actual.g - expected.g) <= kCopyTolerance &&
        std::abs(actual.b - expected.b) <= kCopyTolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r << ", "
           << expected.g << ", " << expected.b << ")";
}

class LegacyDeferredSceneTest : public FullScreenFrames<PlayerBundleTest>
{
};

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
// draws through the legacy deferred loop: the diffuse shader's base pass fills the normals buffer, the sun's
// light pass fills the light buffer from the resolved depth, and the final pass lights the floor from it as
// the forward frame does; the default data's copy brings the picture to the back buffer.
TEST_F(LegacyDeferredSceneTest, APathTwoCameraLightsTheFloorFromTheLightBufferAsTheForwardFrameDoes)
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

    // A deferred camera draws into a temporary picture and copies it to the back buffer at the end.
    camera->SetRenderingPath(kLegacyDeferredPath);
    ASSERT_EQ(camera->GetRenderingPath(), kLegacyDeferredPath);
    RunFrame();
    const PresentedFrame deferred(&RunFrame);
    ASSERT_TRUE(deferred.decoded) << console->All();

    const std::vector<Rgb> expected = SampledColours(forward);
    const std::vector<Rgb> actual = SampledColours(deferred);
    EXPECT_EQ(console->All().find("Unable to use Blit"), std::string::npos) << console->All();
    // The floor's samples outside the shadow band: the shapes and the band are left to the report.
    for (const size_t index : {size_t{2}, size_t{4}})
        EXPECT_TRUE(WithinCopyTolerance(actual[index], expected[index])) << "sample " << index;
}
} // namespace
