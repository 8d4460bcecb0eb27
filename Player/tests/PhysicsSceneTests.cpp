// The first scene's physics in the player: "Drop" falls in the fixed steps and rests on "Floor".
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "support/DefaultSceneView.h"
#include "support/PlayerBundleFixture.h"
#include "support/PresentedFrame.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DefaultScene.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using PhysicsSceneTest = FullScreenFrames<PlayerBundleTest>;

TEST_F(PhysicsSceneTest, DropFallsAndRestsOnTheFloor)
{
    // The shapes are taken by position: the floor is entry 0 and the falling box entry 1, so
    // reordering that array would swap their roles here.
    const DefaultScenePhysicsShape& floor = kDefaultScenePhysicsShapes[0];
    const DefaultScenePhysicsShape& drop = kDefaultScenePhysicsShapes[1];
    GameObject* dropObject = FindSceneGameObject(drop.name);
    ASSERT_NE(dropObject, nullptr);
    for (int frame = 0; frame < 120; ++frame)
        RunFrame();
    // Scale is the full height, so half of it leads from the centre to the top face; the drop's
    // resting centre lies half its own height above that.
    const float floorTop = floor.position.y + floor.scale.y * 0.5f;
    const Vector3f rest = dropObject->GetTransformComponent()->GetPosition();
    EXPECT_NEAR(rest.y, floorTop + drop.scale.y * 0.5f, 0.05f);
    EXPECT_NEAR(rest.x, drop.position.x, 0.05f);

    // Runs a further frame after the position was read, so the samples below match only if the
    // drop has already settled.
    const PresentedFrame after(&RunFrame);
    ASSERT_TRUE(after.decoded) << console->All();
    EXPECT_TRUE(Near(AtWorld(after, rest.x, rest.y), ToRgb(drop.color)));
    // The starting point must show background again, proving the drawn box moved too.
    EXPECT_TRUE(Near(AtWorld(after, drop.position.x, drop.position.y), ToRgb(kDefaultBackgroundColor)));
    EXPECT_TRUE(Near(AtWorld(after, floor.position.x, floor.position.y), ToRgb(floor.color)));
}
} // namespace
