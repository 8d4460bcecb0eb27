/*
 * Checks that a terrain strip moves its tiles only while the run controller is in state 2, and
 * then by speed times frame time. AddToDataFolder builds the prefab, the controller and the strip
 * for the scene's data; the test looks the loaded objects up by name and works on their script
 * components. The controller is shared through the static RunController::instance, set before the
 * first frame and cleared at the end.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "game/MorrowcartImage.h"
#include "game/flow/RunController.h"
#include "game/screens/ScrollingTileRow.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "support/PlayerBundleFixture.h"
#include "support/SceneGameObjects.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/SceneBehaviours.h"

namespace
{
namespace api = OxlenEngine;

// The player on a scene with a run controller and a terrain strip in visibility mode over a tile prefab (a
// state sprite 100 units wide of a fixed size, self-active below an inactive holder, so that only its clones
// run).
class TileStripSceneTest : public PlayerBundleTest
{
protected:
    bool AddToDataFolder(DataFolderContent& content) override
    {
        GameObject& holder = CreateGameObject("Prefabs", "Transform", nullptr);
        holder.Deactivate(kDeactivateNormal);
        GameObject& tile = CreateGameObject("Tile", "Transform", nullptr);
        // The tile is inactive while its sprite is added and set up; activated later, it still
        // does not run, because its holder stays inactive.
        tile.Deactivate(kDeactivateNormal);
        tile.GetTransformComponent()->SetParent(holder.GetTransformComponent(), kWorldPositionStays);
        auto* sprite = static_cast<SpriteUI::StateSprite*>(
            AddScriptBehaviour(content, tile, SpriteUI::kSpriteUIImageName, "StateSprite"));
        GameObject& runObject = CreateGameObject("Run", "Transform", nullptr);
        const bool run = AddScriptBehaviour(content, runObject, Morrowcart::kMorrowcartImageName,
                                            "RunController") != nullptr;
        GameObject& stripObject = CreateGameObject("Strip", "Transform", nullptr);
        stripObject.Deactivate(kDeactivateNormal);
        auto* strip = static_cast<Morrowcart::TerrainTileStrip*>(
            AddScriptBehaviour(content, stripObject, Morrowcart::kMorrowcartImageName, "TerrainTileStrip"));
        // Checked before the first use of either pointer; a script behaviour that could not be
        // added ends the building here.
        if (sprite == nullptr || strip == nullptr || !run)
            return false;
        // With both automatic sizings off, the width of 100 set below is the one the test expects
        // as the strip's TileWidth.
        sprite->autoResize = false;
        sprite->pixelPerfect = false;
        sprite->width = 100.0f;
        sprite->height = 100.0f;
        tile.Activate();
        strip->TilePrefab = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(&tile));
        strip->Speed = 400.0f;
        strip->OverlapDivisor = 1.0f;
        strip->VisibilityMode = true;
        // A margin far beyond the distance covered in a few frames, so that no wrap shows up as a
        // jump in the measured positions.
        strip->WrapMargin = 1.0e6f;
        // Activated only once its fields are set, so the strip never runs without its prefab and
        // speed.
        stripObject.Activate();
        content.sceneGameObjects.insert(content.sceneGameObjects.end(),
                                        {&holder, &tile, &runObject, &stripObject});
        return true;
    }
};

TEST_F(TileStripSceneTest, TheStripsTilesMoveBetweenFramesOnlyWhileTheRunWaitsOnTheRoad)
{
    GameObject* runObject = FindSceneGameObject("Run");
    GameObject* stripObject = FindSceneGameObject("Strip");
    ASSERT_NE(runObject, nullptr);
    ASSERT_NE(stripObject, nullptr);
    auto* run = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(runObject))
                    ->GetComponent<Morrowcart::RunController>();
    auto* strip = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(stripObject))
                      ->GetComponent<Morrowcart::TerrainTileStrip>();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(strip, nullptr);
    Morrowcart::RunController::instance = run;
    run->dayDistance = 30;
    // The controller starts a run on a route this scene does not hold: its start logs its phase and finds no
    // entry; only its day distance and state matter to the strip.
    console->IgnoreLevel(kConsoleLog, "the run logs its phase and its fresh start");
    console->Ignore("No route entry with id 0", "the scene holds a run controller without a route");
    RunFrame();
    ASSERT_NE(strip->Tiles, nullptr);
    ASSERT_GE(strip->Tiles->GetCount(), 1);
    EXPECT_FLOAT_EQ(strip->TileWidth, 100.0f);
    api::Transform* tile = (*strip->Tiles)[0]->get_transform();

    // The state has not been set to 2 yet: a whole frame has to leave the tile where it stands.
    const float standing = tile->get_localPosition().x;
    RunFrame();
    EXPECT_FLOAT_EQ(tile->get_localPosition().x, standing);

    run->state = 2;
    // One frame lets the strip take up the new state; the movement is then measured over exactly
    // the next one, whose delta time is still current when it is read. At 0.02 s that would be 400
    // * 0.02 = 8 units.
    RunFrame();
    const float before = tile->get_localPosition().x;
    RunFrame();
    EXPECT_FLOAT_EQ(tile->get_localPosition().x, before + 400.0f * api::Time::get_deltaTime());
    // With a delta time of zero the equality above would hold for a tile at rest, so real movement
    // is checked as well.
    EXPECT_GT(tile->get_localPosition().x, before);
    // The static pointer would otherwise outlive this test's scene and its controller.
    Morrowcart::RunController::instance = nullptr;
}
} // namespace
