/*
 * Covers the screen with a grid of tiles and takes them away one by one. Start sizes the grid,
 * lays the tiles into a list in the order they are to go, and sets the clock; Update then removes
 * from the front of that list as game time passes. The timing in Update rests on the interval and
 * start time that Start computes last.
 */
#include "game/flow/TileCurtain.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/debug/Debug.h"
#include "script_api/math/Color.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitCameras.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Equal to 1/64, a power of two, so multiplying by it is exact.
constexpr float kTilesPerWorldUnit = 0.015625f;
constexpr float kTileDepth = -495.0f;
} // namespace

void TileCurtain::Start()
{
    if (api::Debug::get_isDebugBuild() && !api::Object::op_Implicit(SceneController::get_MainObject()))
    {
        api::Application::LoadLevelByIndex(0);
        return;
    }
    if (whiteBackground && !GameStateStore::ScriptedRun)
        if (api::Camera* camera = SpriteUI::CameraOf(SceneController::get_MainObject()))
            camera->set_backgroundColor({1.0f, 1.0f, 1.0f, 1.0f});
    const float width = SceneController::ScreenExtent.x;
    const float height = SceneController::ScreenExtent.y;
    // Rounding down makes cells of at least 64 units that still fill the screen exactly. A screen
    // of 800 by 480 gives 12 columns and 7 rows, 84 tiles of about 66.7 by 68.6.
    columns = std::floor(width * kTilesPerWorldUnit);
    rows = std::floor(height * kTilesPerWorldUnit);
    tileCount = columns * rows;
    tiles = script_runtime::New<ScriptingList<api::GameObject*>>();
    // An extent below 64 gives no column or no row; leaving here also avoids the divisions by zero
    // further down.
    if (tileCount == 0.0f)
    {
        api::Object::DestroyNow(get_gameObject());
        return;
    }
    cellSize = {width / columns, height / rows};
    for (float row = 0.0f; row < rows; row += 1.0f)
        for (float column = 0.0f; column < columns; column += 1.0f)
        {
            // The grid is centred on the origin and y points up, so row 0 is the top one. In the
            // 800 by 480 example the first tile's centre is at about (-366.7, 205.7).
            const api::Vector3 position{column * cellSize.x + (cellSize.x * 0.5f - width * 0.5f),
                                        height * 0.5f - cellSize.y * 0.5f - row * cellSize.y, kTileDepth};
            auto* tile = api::CastTo<api::GameObject>(
                api::Object::InstantiatePlaced(tilePrefab, position, api::Quaternion::get_identity()));
            Required(Required(tile)->GetComponent<SpriteUI::SpriteRoot>())
                ->get_transform()
                ->set_localScale({cellSize.x, cellSize.y, 0.0f});
            tile->get_transform()->set_parent(get_transform());
            // The list order is the removal order: left to right, then down.
            tiles->Add(tile);
        }
    nextTime = SceneController::GameTime;
    interval = duration / tileCount;
}

void TileCurtain::Update()
{
    // A loop, so that a long frame removes several tiles, and nextTime moves by whole intervals so
    // that no time is lost. With 84 tiles over 2.1 s the interval is 0.025 s. A duration of 0
    // clears everything in the first update after time has moved on.
    while (SceneController::GameTime > nextTime + interval)
    {
        // Reached one interval after the last tile went, so the curtain outlives its tiles by that
        // much.
        if (Required(tiles)->GetCount() == 0)
        {
            api::Object::DestroyNow(get_gameObject());
            return;
        }
        api::Object::DestroyNow((*tiles)[0]);
        tiles->RemoveAt(0);
        nextTime += interval;
    }
}

void TileCurtain::Cleanup()
{
    tilePrefab = nullptr;
    tiles = nullptr;
}

void RegisterTileCurtain(script_runtime::ImageBuilder& image)
{
    // Cleanup is known to the scripts as OnDestroy.
    image.Class<TileCurtain, api::MonoBehaviour>("", "TileCurtain")
        .Field<&TileCurtain::tilePrefab>("tilePrefab")
        .Field<&TileCurtain::tiles>("tiles")
        .Field<&TileCurtain::whiteBackground>("whiteBackground")
        .Field<&TileCurtain::nextTime>("nextTime")
        .Field<&TileCurtain::duration>("duration")
        .Field<&TileCurtain::interval>("interval")
        .Field<&TileCurtain::columns>("columns")
        .Field<&TileCurtain::rows>("rows")
        .Field<&TileCurtain::cellSize>("cellSize")
        .Field<&TileCurtain::tileCount>("tileCount")
        .Method<&TileCurtain::Start>("Start")
        .Method<&TileCurtain::Update>("Update")
        .Method<&TileCurtain::Cleanup>("OnDestroy");
}
} // namespace Morrowcart
