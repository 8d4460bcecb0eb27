/*
 * Steps a target through its stage objects, showing one at a time, with stageIndex as the progress
 * it keeps. Begin sets it up at stage 0 and Advance moves it on until it switches itself off,
 * after which Begin can bring it back.
 */
#include "game/field/ThreeStageTarget.h"

#include "Platform/script_runtime/Registration.h"
#include "game/screens/SlideReveal.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kTargetStageCount = 3;
constexpr float kTargetRevealSeconds = 1.0f;

api::GameObject* StageAt(ScriptingArrayOf<api::GameObject*>* stages, int32_t index)
{
    if (index < 0 || static_cast<uint64_t>(index) >= Required(stages)->length)
        RaiseIndexOutOfRange();
    return Required((*stages)[static_cast<uint64_t>(index)]);
}
} // namespace

void ThreeStageTarget::Begin()
{
    get_gameObject()->SetActive(true);
    stageIndex = 0;
    for (int32_t index = 0; index < kTargetStageCount; ++index)
        StageAt(stages, index)->SetActive(index == 0);
    Required(GetComponent<SpriteUI::StateSpriteBase>())->PlayAnimIndex(0);
    Required(GetComponent<SlideReveal>())->Reveal(kTargetRevealSeconds);
}

void ThreeStageTarget::Advance()
{
    StageAt(stages, stageIndex)->SetActive(false);
    // The test below uses the index from before the step: 0 and 1 lead to stages 1 and 2, while 2
    // leaves stageIndex at 3 and hides the target. With three entries in stages, another call
    // before Begin then fails the range check in StageAt.
    const int32_t previous = stageIndex;
    stageIndex += 1;
    if (previous < kTargetStageCount - 1)
    {
        StageAt(stages, stageIndex)->SetActive(true);
        Required(GetComponent<SpriteUI::StateSpriteBase>())->PlayAnimIndex(stageIndex);
        return;
    }
    get_gameObject()->SetActive(false);
}

void RegisterThreeStageTarget(script_runtime::ImageBuilder& image)
{
    image.Class<ThreeStageTarget, api::MonoBehaviour>("", "ThreeStageTarget")
        .Field<&ThreeStageTarget::stages>("stages")
        .Field<&ThreeStageTarget::stageIndex>("stageIndex")
        .Method<&ThreeStageTarget::Begin>("Begin")
        .Method<&ThreeStageTarget::Advance>("Advance");
}
} // namespace Morrowcart
