// The first scene's physics in the player: "Drop" falls in the fixed steps and rests on "Floor".
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
using PhysicsSceneTest = PlayerBundleTest;

Rgb ToFrameColor(const ColorRGBA& color)
{
    return {static_cast<int32_t>(std::lround(color.r * 255.0f)),
            static_cast<int32_t>(std::lround(color.g * 255.0f)),
            static_cast<int32_t>(std::lround(color.b * 255.0f))};
}

// The pixel where the world point on the plane z = 0 appears to the main camera (60 degrees vertically).
Rgb SeenAt(const PresentedFrame& frame, float x, float y)
{
    const float distance = -kMainCameraPosition.z;
    const float pixelsPerUnit =
        static_cast<float>(frame.height) / 2.0f / (distance * std::tan(30.0f * 3.14159265f / 180.0f));
    return frame.At(static_cast<int32_t>(static_cast<float>(frame.width) / 2.0f +
                                         (x - kMainCameraPosition.x) * pixelsPerUnit),
                    static_cast<int32_t>(static_cast<float>(frame.height) / 2.0f -
                                         (y - kMainCameraPosition.y) * pixelsPerUnit));
}

TEST_F(PhysicsSceneTest, DropFallsAndRestsOnTheFloor)
{
    const DefaultScenePhysicsShape& floor = kDefaultScenePhysicsShapes[0];
    const DefaultScenePhysicsShape& drop = kDefaultScenePhysicsShapes[1];
    GameObject* dropObject = FindSceneGameObject(drop.name);
    ASSERT_NE(dropObject, nullptr);
    for (int frame = 0; frame < 120; ++frame)
        RunFrame();
    const float floorTop = floor.position.y + floor.scale.y * 0.5f;
    const Vector3f rest = dropObject->GetTransformComponent()->GetPosition();
    EXPECT_NEAR(rest.y, floorTop + drop.scale.y * 0.5f, 0.05f);
    EXPECT_NEAR(rest.x, drop.position.x, 0.05f);

    const PresentedFrame after(&RunFrame);
    ASSERT_TRUE(after.decoded) << console->All();
    EXPECT_TRUE(Near(SeenAt(after, rest.x, rest.y), ToFrameColor(drop.color)));
    EXPECT_TRUE(Near(SeenAt(after, drop.position.x, drop.position.y), ToFrameColor(kDefaultBackgroundColor)));
    EXPECT_TRUE(Near(SeenAt(after, floor.position.x, floor.position.y), ToFrameColor(floor.color)));
}
} // namespace
