/*
 * Sets up a scene in which a scrolling tile row can run against known numbers and be read back as
 * plain values. SetUp prepares the stores, the platform service, the run controller and the tile
 * prefab; a test then takes a row from NewRow, sets its remaining fields and activates its object.
 * TileXs and AnimationOf turn the resulting tiles into positions and names to compare.
 */
#pragma once
#include "Runtime/testsupport/TemporaryFolder.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/ScrollingTileRow.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/FullRun.h"
#include "support/GameSceneFixture.h"

#include <string>
#include <vector>

namespace TileStripSupport
{
namespace api = OxlenEngine;

// The scene fixture expects a registration function for test classes; the strips need none, so
// this one leaves the image as it is.
inline void RegisterNoTileStripClasses(script_runtime::ImageBuilder&) {}

// A strip over a screen 1024 units wide whose tile prefab (at local y 10, z 20) is a state sprite 300 units
// wide with one animation per terrain name; a run controller waiting on the road at day distance 30. Frames
// are 1/8 s.
class TileStripTest : public GameSceneTest
{
protected:
    TileStripTest() : GameSceneTest(&RegisterNoTileStripClasses) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        // The statics of each class are initialised before this method assigns to them, so the
        // extent, service and instance set below are the values the test sees.
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::PersistenceStore::InitializeStatics(data.Path());
        FullRun::StartStore();
        Morrowcart::PlatformServices::InitializeStatics();
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = AsPlatformService(stub);
        Morrowcart::RunController::InitializeStatics();
        Morrowcart::SceneController::ScreenExtent = {1024.0f, 768.0f};
        run = GameBehaviour<Morrowcart::RunController>(NewGameObject("Run"), "RunController");
        Morrowcart::RunController::instance = run;
        run->state = 2;
        run->dayDistance = 30;

        // The tile stays inactive until its states are complete, because a state sprite builds its
        // animations as it wakes.
        GameObject* tile = NewGameObject("Tile", false);
        tileSprite = GameBehaviour<SpriteUI::StateSprite>(tile, "StateSprite");
        tileSprite->states =
            SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(Morrowcart::ScreenTexts::kTerrainAnimNames.size());
        // Entry i of the states takes terrain name i, so an animation's index equals its terrain's
        // index in kTerrainAnimNames. One frame each is enough to tell them apart by name.
        for (size_t i = 0; i < Morrowcart::ScreenTexts::kTerrainAnimNames.size(); ++i)
        {
            auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
            definition->ConstructWithName(
                Morrowcart::NewString(Morrowcart::ScreenTexts::kTerrainAnimNames[i]));
            definition->framesPerSecond = 10.0f;
            definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(1);
            auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
            frame->ConstructDefault();
            (*definition->frameObjects)[0] = frame;
            (*tileSprite->states)[i] = definition;
        }
        tile->Activate();
        // At this width four tiles edge to edge are needed to cover the screen: three reach 900 of
        // the 1024 units, four reach 1200.
        tileSprite->width = 300.0f;
        prefab = Handle<api::GameObject>(tile);
        prefab->get_transform()->set_localPosition({0.0f, 10.0f, 20.0f});
    }

    // A strip object, inactive until the test has set its fields.
    template <typename Row> Row* NewRow(const char* className, GameObject*& object)
    {
        // The caller gets the object through the reference, since it must activate it later.
        object = NewGameObject("Strip", false);
        auto* row = GameBehaviour<Row>(object, className);
        row->TilePrefab = prefab;
        return row;
    }
    // Local x of each tile in list order, not sorted by position; the row must already have its
    // Tiles list.
    static std::vector<float> TileXs(Morrowcart::ScrollingTileRow* row)
    {
        std::vector<float> xs;
        for (int32_t i = 0; i < row->Tiles->GetCount(); ++i)
            xs.push_back((*row->Tiles)[i]->get_transform()->get_localPosition().x);
        return xs;
    }
    // The name of the tile's current animation, empty when it has none; the tile must carry a
    // StateSprite.
    static std::string AnimationOf(api::GameObject* tile)
    {
        SpriteUI::UVAnimation* animation = tile->GetComponent<SpriteUI::StateSprite>()->GetCurAnim();
        return animation != nullptr ? Morrowcart::Utf8(animation->name) : "";
    }

    // As a member, the folder outlives TearDown, so the persistence path stays valid while the
    // scene is taken down.
    TemporaryFolder data;
    Morrowcart::RunController* run = nullptr;
    SpriteUI::StateSprite* tileSprite = nullptr;
    api::GameObject* prefab = nullptr;
};
} // namespace TileStripSupport
