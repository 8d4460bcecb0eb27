/*
 * Drives the animation of a scrolling row of tiles from the store's effect kind, which is polled
 * once per update and compared with the value applied last.
 */
#include "game/flow/ConditionTileRow.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void ConditionTileRow::Start()
{
    Build();
}

void ConditionTileRow::Update()
{
    Scroll();
    const int32_t condition = GameStateStore::get_EffectKind();
    if (condition != lastCondition)
    {
        const int32_t animation = AnimationForCondition(condition);
        // Done on a change only: asking for the animation at each update would ask the sprites
        // again while it plays. Tiles without a state sprite are skipped.
        for (int32_t i = 0; i < Required(Tiles)->GetCount(); ++i)
            if (auto* sprite = Required((*Tiles)[i])->GetComponent<SpriteUI::StateSpriteBase>())
                sprite->PlayAnimIndex(animation);
    }
    lastCondition = condition;
}

int32_t ConditionTileRow::AnimationForCondition(int32_t condition)
{
    // Condition 1 takes animation 5 and conditions 2 to 5 move down by one, so condition 4 plays
    // animation 3.
    switch (condition)
    {
    case 1:
        return 5;
    case 2:
    case 3:
    case 4:
    case 5:
        return condition - 1;
    default:
        return 0;
    }
}

void RegisterConditionTileRow(script_runtime::ImageBuilder& image)
{
    image.Class<ConditionTileRow, ScrollingTileRow>("", "ConditionTileRow")
        .Field<&ConditionTileRow::lastCondition>("lastCondition")
        .Method<&ConditionTileRow::Start>("Start")
        .Method<&ConditionTileRow::Update>("Update")
        .Method<&ConditionTileRow::AnimationForCondition>("AnimationForCondition");
}
} // namespace Morrowcart
