/*
 * Checks a path of markers laid on a 3-unit grid from an anchor to a target. The fixture builds
 * the path on an inactive object, and Place sets both ends before it activates the object, so that
 * the start works on the wanted positions. From then on, moving the target with PlaceTarget leaves
 * the markers alone until the next update finds it in a new place. Markers() returns positions and
 * MarkerObjects() returns pointers, which shows whether the path was left as it was.
 */
#include "game/flow/GridAimPath.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/GameSceneFixture.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{
namespace api = OxlenEngine;

// The scene fixture takes a function that registers scripts; this one is empty because the tests
// add none of their own.
void RegisterNoGridAimPathScripts(script_runtime::ImageBuilder&) {}

// A path (inactive until the ends are placed) with a marker prefab, an anchor and a target.
class GridAimPathTest : public GameSceneTest
{
protected:
    GridAimPathTest() : GameSceneTest(&RegisterNoGridAimPathScripts) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        pathObject = NewGameObject("Path", false);
        path = GameBehaviour<Morrowcart::GridAimPath>(pathObject, "GridAimPath");
        path->markerPrefab = Handle<api::GameObject>(NewGameObject("Marker"));
        path->anchor = Handle<api::GameObject>(NewGameObject("Anchor"));
        path->target = Handle<api::GameObject>(NewGameObject("Target"));
    }
    // The activation comes last: the start snaps and lays whatever positions it finds in that
    // first frame.
    void Place(api::Vector3 anchor, api::Vector3 target)
    {
        path->anchor->get_transform()->set_position(anchor);
        path->target->get_transform()->set_position(target);
        pathObject->Activate();
    }
    std::vector<api::Vector3> Markers() const
    {
        std::vector<api::Vector3> positions;
        for (int32_t i = 0; i < path->markers->GetCount(); ++i)
        {
            // Each marker must hang below the path itself, which the tests check simply by reading
            // the positions.
            EXPECT_EQ((*path->markers)[i]->get_transform()->get_parent(), path->get_transform());
            positions.push_back((*path->markers)[i]->get_transform()->get_position());
        }
        return positions;
    }
    std::vector<api::GameObject*> MarkerObjects() const
    {
        std::vector<api::GameObject*> objects;
        for (int32_t i = 0; i < path->markers->GetCount(); ++i)
            objects.push_back((*path->markers)[i]);
        return objects;
    }

    GameObject* pathObject = nullptr;
    Morrowcart::GridAimPath* path = nullptr;
};

MATCHER_P3(At, x, y, z, "")
{
    return arg.x == x && arg.y == y && arg.z == z;
}

TEST_F(GridAimPathTest, StartSnapsBothEndsAndLaysTheMarkersOneUnitBeforeTheAnchor)
{
    // The reach is the distance at which PlaceTarget puts the target, as the next test shows.
    EXPECT_EQ(path->reach, 9.0f);
    Place({1.0f, 1.0f, 5.0f}, {10.0f, 4.0f, 5.0f});
    RunFrame();
    // 1 is a third of a cell and snaps to 0, while the depth of 5 is about 1.67 cells and snaps to
    // 6. The target's 10 and 4 become 9 and 3.
    EXPECT_THAT(path->anchor->get_transform()->get_position(), At(0.0f, 0.0f, 6.0f));
    EXPECT_THAT(path->target->get_transform()->get_position(), At(9.0f, 3.0f, 6.0f));
    // The raw heights along the slope of 3 over 9 are 0, 1, 2 and 3. 1 snaps down to 0 and 2 up to
    // 3, so the step falls between the second and the third marker. Their depth is the snapped 6
    // less 1.
    EXPECT_THAT(Markers(), testing::ElementsAre(At(0.0f, 0.0f, 5.0f), At(3.0f, 0.0f, 5.0f),
                                                At(6.0f, 3.0f, 5.0f), At(9.0f, 3.0f, 5.0f)));

    // The target stays where the path was last laid for: the markers stay the same objects.
    const std::vector<api::GameObject*> laid = MarkerObjects();
    RunFrame();
    RunFrame();
    EXPECT_EQ(MarkerObjects(), laid);

    path->Hide();
    EXPECT_FALSE(path->get_gameObject()->get_activeSelf());
}

TEST_F(GridAimPathTest, PlacingTheTargetPutsItOppositeTheDirectionAndTheNextUpdateLaysThePathAgain)
{
    Place({0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f});
    RunFrame();
    RunFrame();
    const std::vector<api::GameObject*> before = MarkerObjects();
    // The direction (1, 0) puts the target at the reach of 9 on the other side of the anchor, at
    // -9.
    EXPECT_THAT(path->PlaceTarget(1.0f, 0.0f), At(-9.0f, 0.0f, 0.0f));
    // The same objects right after the call: laying is left to the update.
    EXPECT_EQ(MarkerObjects(), before);
    RunFrame();
    EXPECT_THAT(Markers(), testing::ElementsAre(At(0.0f, 0.0f, -1.0f), At(-3.0f, 0.0f, -1.0f),
                                                At(-6.0f, 0.0f, -1.0f), At(-9.0f, 0.0f, -1.0f)));

    // A direction of any length gives the same place; no direction leaves the target on the anchor's cell.
    EXPECT_THAT(path->PlaceTarget(0.0f, -0.25f), At(0.0f, 9.0f, 0.0f));
    // With a zero direction there is nothing to scale to the reach, so the offset from the anchor
    // is zero as well.
    EXPECT_THAT(path->PlaceTarget(0.0f, 0.0f), At(0.0f, 0.0f, 0.0f));
    // Two placements came before this frame, and only the last one is laid: the single marker on
    // the anchor's cell, with nothing left of the target at (0, 9).
    RunFrame();
    EXPECT_THAT(Markers(), testing::ElementsAre(At(0.0f, 0.0f, -1.0f)));
}
} // namespace
