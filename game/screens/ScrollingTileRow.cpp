/*
 * Lays out a row of cloned tiles a little wider than the screen, shifts them by a step each frame
 * and carries a tile that has left one edge to the other end. Build must run before Scroll, which
 * works from the transforms, tile count and tile width that Build stores. The base row has no
 * start or update of its own; the terrain strip supplies them, building once and then scrolling
 * and refreshing its look every frame. What the strip shows is read from the shared game state
 * each time.
 */
#include "game/screens/ScrollingTileRow.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/screens/ScreenTexts.h"
#include "game/screens/TimedFade.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Mathf.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The clones lie 5 units behind the prefab.
constexpr float kRowTileDepth = 5.0f;
// A run controller's day distance at which the row moves at its full speed.
constexpr float kRowFullSpeedDayDistance = 30.0f;
// Sizes the name table and bounds the code in UpdateLook, so both change together; the source list
// of names needs at least this many entries.
constexpr int32_t kTerrainCodes = 10;

SpriteUI::StateSpriteBase* SpriteOf(api::GameObject* tile)
{
    return Required(Required(tile)->GetComponent<SpriteUI::StateSpriteBase>());
}
} // namespace

void ScrollingTileRow::Construct()
{
    // The divisor must not be zero, because Build and Scroll divide by it. At 1, neighbouring
    // tiles overlap by one unit.
    Speed = 400.0f;
    OverlapDivisor = 1.0f;
}

// The fade is looked up on each call, so its current level counts: at level 0.5 a Speed of 400
// gives 200.
float ScrollingTileRow::GetSpeed()
{
    TimedFade* fade = GetComponent<TimedFade>();
    return api::Object::op_Implicit(fade) ? Speed * fade->level : Speed;
}

void ScrollingTileRow::Build()
{
    TileWidth = SpriteOf(TilePrefab)->width;
    const float extent = SceneController::ScreenExtent.x;
    // One tile more than covers the screen, so that the row still fills it while a tile is partly
    // outside. An extent of 1000 and a width of 300 give 4 + 1 = 5 tiles. The width must not be
    // zero.
    TileCount = api::Mathf::CeilToInt(extent / TileWidth) + 1;
    const api::Vector3 prefabPosition = TilePrefab->get_transform()->get_localPosition();
    Tiles = script_runtime::New<ScriptingList<api::GameObject*>>();
    tileTransforms = script_runtime::New<ScriptingList<api::Transform*>>();
    for (int32_t i = 0; i < TileCount; ++i)
    {
        const float index = static_cast<float>(i);
        // Tile 0 ends flush with the right edge and the others follow to the left. With extent
        // 1000, width 300 and divisor 1, tile 0 is centred at 350 and tile 1 at 350 - 300 + 1 =
        // 51, a spacing of 299.
        const api::Vector3 position{extent * 0.5f - TileWidth * 0.5f - index * TileWidth +
                                        index / OverlapDivisor,
                                    prefabPosition.y + OffsetY, prefabPosition.z + kRowTileDepth + OffsetZ};
        auto* tile = api::CastTo<api::GameObject>(
            api::Object::InstantiatePlaced(TilePrefab, position, api::Quaternion::get_identity()));
        Required(tile)->get_transform()->set_parent(get_transform());
        SpriteUI::StateSpriteBase* sprite = SpriteOf(tile);
        // A sprite without animations is left as it is, since there is no index 0 to play.
        if (sprite->animations != nullptr && sprite->animations->length > 0)
            sprite->PlayAnimIndex(0);
        Tiles->Add(tile);
        tileTransforms->Add(tile->get_transform());
    }
}

void ScrollingTileRow::Scroll()
{
    float step = 0.0f;
    const float speed = GetSpeed();
    if (AlwaysScroll)
        step = speed * api::Time::get_deltaTime();
    else
    {
        RunController* run = RunController::get_Instance();
        // Without a waiting run nothing moves, and no tile wraps either.
        if (!api::Object::op_Implicit(run) || !run->IsWaiting())
            return;
        // The day distance scales the speed in proportion: 15 gives half of it, 60 twice.
        step = api::Time::get_deltaTime() *
               (speed * (static_cast<float>(run->get_DayDistance()) / kRowFullSpeedDayDistance));
    }
    // The extent is read again each frame, so the wrap edges follow it, while the number of tiles
    // stays as Build set it.
    const float halfExtent = SceneController::ScreenExtent.x * 0.5f;
    const float count = static_cast<float>(TileCount);
    // A tile wraps at the edge it moves towards. That is the step's direction, not the speed's: a negative
    // day distance (the run pulling the party back onto a stop it overshot) moves a right-running row left.
    for (int32_t i = 0; i < Required(tileTransforms)->GetCount(); ++i)
    {
        api::Transform* tile = (*tileTransforms)[i];
        api::Vector3 position = tile->get_localPosition();
        position.x += step;
        // The jump is the tile count times the spacing, which keeps the gaps even. With 5 tiles of
        // width 300, divisor 1, a half extent of 500 and no margin, a tile moving right wraps once
        // its centre passes 650, and then moves by -1500 + 5 = -1495, which is 5 x 299.
        if (step > 0.0f && position.x - TileWidth * 0.5f > halfExtent + WrapMargin)
            position.x = position.x - count * TileWidth + count / OverlapDivisor;
        else if (step < 0.0f && position.x + TileWidth * 0.5f < -halfExtent - WrapMargin)
            position.x = position.x + count * TileWidth - count / OverlapDivisor;
        tile->set_localPosition(position);
    }
}

void TerrainTileStrip::InitializeStatics()
{
    TerrainAnimNames = NewArray<ScriptingString*>(kTerrainCodes);
    for (int32_t code = 0; code < kTerrainCodes; ++code)
        (*TerrainAnimNames)[static_cast<size_t>(code)] = NewString(ScreenTexts::kTerrainAnimNames[code]);
}

void TerrainTileStrip::Start()
{
    // Build comes first because UpdateLook walks the tile list that it creates.
    Build();
    UpdateLook();
}

void TerrainTileStrip::Update()
{
    Scroll();
    UpdateLook();
}

void TerrainTileStrip::UpdateLook()
{
    // This mode returns early, so the strip's terrain animations are never changed in it. Hide
    // takes true to hide, hence the negation.
    if (VisibilityMode)
    {
        const bool blocked = GameStateStore::IsRunBlocked();
        for (int32_t i = 0; i < Required(Tiles)->GetCount(); ++i)
            SpriteOf((*Tiles)[i])->Hide(!blocked);
        return;
    }
    int32_t code = 0;
    if (GameStateStore::RunMode)
        code = UseSecondCode ? GameStateStore::ScheduledRollB : GameStateStore::ScheduledRollA;
    else
        code = Required(GameStateStore::GetCurrentEntry())->terrainIndex;
    // A code outside 0 to 9 has no name in the table; the tiles then keep the animation they have.
    if (code < 0 || code >= kTerrainCodes)
        return;
    PlayOnAll((*TerrainAnimNames)[static_cast<size_t>(code)]);
}

void TerrainTileStrip::PlayOnAll(ScriptingString* animationName)
{
    for (int32_t i = 0; i < Required(Tiles)->GetCount(); ++i)
        SpriteOf((*Tiles)[i])->PlayAnimName(animationName);
}

void RegisterScrollingTileRows(script_runtime::ImageBuilder& image)
{
    image.Class<ScrollingTileRow, api::MonoBehaviour>("", "ScrollingTileRow")
        .Field<&ScrollingTileRow::Speed>("Speed")
        .Field<&ScrollingTileRow::TilePrefab>("TilePrefab")
        .Field<&ScrollingTileRow::Tiles>("Tiles")
        .Field<&ScrollingTileRow::TileCount>("TileCount")
        .Field<&ScrollingTileRow::TileWidth>("TileWidth")
        .Field<&ScrollingTileRow::OverlapDivisor>("OverlapDivisor")
        .Field<&ScrollingTileRow::WrapMargin>("WrapMargin")
        .Field<&ScrollingTileRow::OffsetY>("OffsetY")
        .Field<&ScrollingTileRow::OffsetZ>("OffsetZ")
        .Field<&ScrollingTileRow::AlwaysScroll>("AlwaysScroll")
        .Field<&ScrollingTileRow::tileTransforms>("tileTransforms", kFieldAttributePrivate)
        .Constructor<&ScrollingTileRow::Construct>()
        .Method<&ScrollingTileRow::Build>("Build")
        .Method<&ScrollingTileRow::Scroll>("Scroll")
        .Method<&ScrollingTileRow::GetSpeed>("GetSpeed");
    image.Class<TerrainTileStrip, ScrollingTileRow>("", "TerrainTileStrip")
        .StaticField("TerrainAnimNames", &TerrainTileStrip::TerrainAnimNames)
        .Field<&TerrainTileStrip::UseSecondCode>("UseSecondCode")
        .Field<&TerrainTileStrip::VisibilityMode>("VisibilityMode")
        .Method<&TerrainTileStrip::Start>("Start")
        .Method<&TerrainTileStrip::Update>("Update")
        .Method<&TerrainTileStrip::UpdateLook>("UpdateLook")
        .Method<&TerrainTileStrip::PlayOnAll>("PlayOnAll");
    // The name table is shared by all strips and is filled here, so registration must come before
    // a strip's first UpdateLook.
    TerrainTileStrip::InitializeStatics();
}
} // namespace Morrowcart
