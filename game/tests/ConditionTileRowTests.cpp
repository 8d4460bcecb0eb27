/*
 * Checks that a row of tiles plays the animation belonging to the current condition and starts it
 * again only when the condition changes. The condition reaches the row through the static
 * GameStateStore::EffectKind, which the test writes before it calls Start or Update by hand. What
 * a tile plays is read back as a name and compared with kTerrainAnimNames.
 */
#include "game/flow/ConditionTileRow.h"
#include "game/state/GameStateStore.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "support/TileStripFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using TileStripSupport::TileStripTest;

class ConditionTileRowTest : public TileStripTest
{
protected:
    // A started row and, behind its tiles, one tile without a sprite.
    Morrowcart::ConditionTileRow* StartedRow()
    {
        GameObject* object = nullptr;
        auto* row = NewRow<Morrowcart::ConditionTileRow>("ConditionTileRow", object);
        object->Activate();
        row->Start();
        auto* bare = script_runtime::New<api::GameObject>();
        bare->ConstructWithName(Morrowcart::NewString("Bare"));
        row->Tiles->Add(bare);
        return row;
    }
    static std::vector<std::string> Animations(Morrowcart::ConditionTileRow* row)
    {
        std::vector<std::string> names;
        // Stops one short of the end, since the last tile is the one StartedRow added without a
        // sprite and has no animation to read.
        for (int32_t i = 0; i + 1 < row->Tiles->GetCount(); ++i)
            names.push_back(AnimationOf((*row->Tiles)[i]));
        return names;
    }
    static std::vector<std::string> All(size_t count, int32_t animation)
    {
        return std::vector<std::string>(count,
                                        std::string(Morrowcart::ScreenTexts::kTerrainAnimNames[animation]));
    }
};

TEST(ConditionAnimationTest, EachConditionHasItsAnimation)
{
    // Conditions 2 to 5 map to one less, 1 jumps to 5, and numbers outside 0 to 5, such as 6 and
    // -1, fall back to 0.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 5}, {2, 1}, {3, 2},
                                                 {4, 3}, {5, 4}, {6, 0}, {-1, 0}};
    for (const auto& [condition, animation] : cases)
        EXPECT_EQ(Morrowcart::ConditionTileRow::AnimationForCondition(condition), animation) << condition;
}

TEST_F(ConditionTileRowTest, EveryTilePlaysTheAnimationOnlyWhenTheConditionChanges)
{
    Morrowcart::GameStateStore::EffectKind = 0;
    Morrowcart::ConditionTileRow* row = StartedRow();
    EXPECT_EQ(row->lastCondition, 0);
    const size_t tiles = Animations(row).size();
    ASSERT_GT(tiles, 1u);
    (*row->Tiles)[0]->GetComponent<SpriteUI::StateSprite>()->PlayAnimIndex(7);
    // Animation 7 is a marker that no condition in this test yields. An unchanged condition must
    // leave it in place; a row that replayed on every Update would put animation 0 back.
    row->Update();
    EXPECT_EQ(AnimationOf((*row->Tiles)[0]), Morrowcart::ScreenTexts::kTerrainAnimNames[7]);

    Morrowcart::GameStateStore::EffectKind = 1;
    row->Update();
    EXPECT_EQ(Animations(row), All(tiles, 5));
    (*row->Tiles)[0]->GetComponent<SpriteUI::StateSprite>()->PlayAnimIndex(7);
    row->Update();
    EXPECT_EQ(AnimationOf((*row->Tiles)[0]), Morrowcart::ScreenTexts::kTerrainAnimNames[7]);

    Morrowcart::GameStateStore::EffectKind = 3;
    row->Update();
    EXPECT_EQ(Animations(row), All(tiles, 2));
    Morrowcart::GameStateStore::EffectKind = 0;
    row->Update();
    EXPECT_EQ(Animations(row), All(tiles, 0));
}
} // namespace
