/*
 * Fits a decoration to the stage once, at start: the stage index directly picks the sprite's
 * animation and, in a middle range, also shifts a linked object.
 */
#include "game/field/StageDecor.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// The stages at which the linked object stands aside, and by how much (not scaled by time).
constexpr int32_t kDecorFirstShiftedStage = 2;
constexpr int32_t kDecorLastShiftedStage = 4;
constexpr api::Vector3 kDecorLinkedShift{-34.0f, -4.0f, 0.0f};
} // namespace

void StageDecor::Start()
{
    const int32_t stage = GameStateStore::get_StageIndex();
    Required(GetComponent<SpriteUI::StateSpriteBase>())->PlayAnimIndex(stage);
    // Both bounds are inclusive, so stages 1 and 5 move nothing, and the linked object is used
    // only within the range. The shift is relative to where the object stands, so a second call
    // would add it again.
    if (stage >= kDecorFirstShiftedStage && stage <= kDecorLastShiftedStage)
        Required(linkedObject)->get_transform()->Translate(kDecorLinkedShift);
}

void RegisterStageDecor(script_runtime::ImageBuilder& image)
{
    image.Class<StageDecor, api::MonoBehaviour>("", "StageDecor")
        .Field<&StageDecor::linkedObject>("linkedObject")
        .Method<&StageDecor::Start>("Start");
}
} // namespace Morrowcart
