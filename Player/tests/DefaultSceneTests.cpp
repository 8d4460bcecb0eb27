#include "script_api/meshes/Primitives.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

using DefaultSceneTest = PlayerBundleTest;

Rgb ToRgb(const ColorRGBA& color)
{
    return {static_cast<int32_t>(std::lround(color.r * 255.0f)),
            static_cast<int32_t>(std::lround(color.g * 255.0f)),
            static_cast<int32_t>(std::lround(color.b * 255.0f))};
}

// The pixel of the frame where the world point on the plane z = 0 appears: the camera looks along +z from
// kMainCameraPosition with its vertical field of view of 60 degrees.
Rgb AtWorld(const PresentedFrame& frame, float x, float y)
{
    const float distance = -kMainCameraPosition.z;
    const float pixelsPerUnit =
        static_cast<float>(frame.height) / 2.0f / (distance * std::tan(30.0f * 3.14159265f / 180.0f));
    return frame.At(static_cast<int32_t>(static_cast<float>(frame.width) / 2.0f +
                                         (x - kMainCameraPosition.x) * pixelsPerUnit),
                    static_cast<int32_t>(static_cast<float>(frame.height) / 2.0f -
                                         (y - kMainCameraPosition.y) * pixelsPerUnit));
}

TEST_F(DefaultSceneTest, TheFirstScenesShapesShowInTheirColoursOverTheBackground)
{
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded) << console->All();
    EXPECT_TRUE(Near(frame.At(frame.width / 10, frame.height / 10), ToRgb(kDefaultBackgroundColor)));
    EXPECT_TRUE(Near(frame.At(frame.width - 2, frame.height - 2), ToRgb(kDefaultBackgroundColor)));
    for (const DefaultSceneShape& shape : kDefaultSceneShapes)
        EXPECT_TRUE(Near(AtWorld(frame, shape.position.x, shape.position.y), ToRgb(shape.color)))
            << shape.name;
}

// The script's primitive has the default material, which draws with the error shader: magenta.
TEST_F(DefaultSceneTest, APrimitiveAScriptMakesShowsInTheNextFrame)
{
    // Left of the sprite, where the first scene shows only its background.
    constexpr float kLeft = -6.0f;
    constexpr float kUp = 1.0f;
    RunFrame();
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded) << console->All();
    EXPECT_TRUE(Near(AtWorld(before, kLeft, kUp), ToRgb(kDefaultBackgroundColor)));

    api::GameObject* cube = api::GameObject::CreatePrimitive(api::PrimitiveType::Cube);
    ASSERT_NE(cube, nullptr);
    cube->get_transform()->set_position(api::Vector3{kLeft, kUp, 0.0f});
    const PresentedFrame after(&RunFrame);
    ASSERT_TRUE(after.decoded) << console->All();
    EXPECT_TRUE(Near(AtWorld(after, kLeft, kUp), Rgb{255, 0, 255}));
    const DefaultSceneShape& sphere = kDefaultSceneShapes[1];
    EXPECT_TRUE(Near(AtWorld(after, sphere.position.x, sphere.position.y), ToRgb(sphere.color)));
}
} // namespace
