#pragma once
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/Produce.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// A deferred camera's picture goes through its temporary and the copy: the cube's saturated red comes out
// about 12 levels lower than in the back buffer, as it does for a deferred camera whose opaque phase is drawn
// by the forward loop alone. A light missing from the light buffer costs 30 levels and more.
inline constexpr int32_t kCopyTolerance = 16;

inline testing::AssertionResult WithinCopyTolerance(const Rgb& actual, const Rgb& expected)
{
    if (std::abs(actual.r - expected.r) <= kCopyTolerance &&
        std::abs(actual.g - expected.g) <= kCopyTolerance &&
        std::abs(actual.b - expected.b) <= kCopyTolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r << ", "
           << expected.g << ", " << expected.b << ")";
}

// The default scene's samples a deferred camera is checked at: the shapes' centres, the quad's band shadowed
// by the floor above it, the quad below the band, and the floor's top (the physics shapes' colour shader has
// no deferred pass, so the leftovers draw them forward).
inline std::vector<std::pair<float, float>> DeferredSamplePoints()
{
    std::vector<std::pair<float, float>> points;
    for (const DefaultSceneShape& shape : kDefaultSceneShapes)
        points.emplace_back(shape.position.x, shape.position.y);
    const DefaultSceneShape& quad = kDefaultSceneShapes[2];
    points.emplace_back(quad.position.x, -2.9f);
    points.emplace_back(quad.position.x, quad.position.y - 0.6f);
    const DefaultScenePhysicsShape& floor = kDefaultScenePhysicsShapes[0];
    points.emplace_back(floor.position.x, floor.position.y);
    return points;
}

// The default scene in the player, drawn by its main camera forward and then on a deferred path.
class DeferredSceneTest : public FullScreenFrames<PlayerBundleTest>
{
protected:
    explicit DeferredSceneTest(int32_t path) : m_Path(path) {}

    Camera* MainCamera()
    {
        GameObject* mainCamera = FindSceneGameObject("Main Camera");
        return mainCamera != nullptr ? static_cast<Camera*>(mainCamera->FindComponentExact(ClassID::Camera))
                                     : nullptr;
    }

    // A material of a shader made from the text; null (the failure reported) when the text does not build.
    Material* MaterialOfShaderText(const std::string& text)
    {
        auto* shader = Produce<Shader>();
        shader->Reset();
        EXPECT_TRUE(shader->SetScript(EngineString(text.data(), text.size()), false)) << console->All();
        if (!shader->IsSupported())
            return nullptr;
        auto* material = Produce<Material>();
        material->SetShader(shader);
        material->Reset();
        return material;
    }

    // The scene drawn forward, then by the camera on the fixture's path (in high dynamic range when asked);
    // each frame's colours at the points.
    void DrawForwardThenDeferred(Camera& camera, const std::vector<std::pair<float, float>>& points,
                                 std::vector<Rgb>& forward, std::vector<Rgb>& deferred, bool hdr = false)
    {
        for (int frame = 0; frame < 3; ++frame)
            RunFrame();
        const PresentedFrame forwardFrame(&RunFrame);
        ASSERT_TRUE(forwardFrame.decoded) << console->All();
        camera.SetRenderingPath(m_Path);
        ASSERT_EQ(camera.GetRenderingPath(), m_Path);
        camera.SetHDR(hdr);
        ASSERT_EQ(camera.CalculateUsingHDR(), hdr);
        RunFrame();
        const PresentedFrame deferredFrame(&RunFrame);
        ASSERT_TRUE(deferredFrame.decoded) << console->All();
        for (const auto& [x, y] : points)
        {
            forward.push_back(AtWorld(forwardFrame, x, y));
            deferred.push_back(AtWorld(deferredFrame, x, y));
        }
    }

private:
    int32_t m_Path;
};
