/*
 * Draws a lurker's behaviour once at the start, then polls until a trigger fires. Start fixes the
 * random distance, the delay and the mode flags; Update tests those flags and hands over to a
 * single animation or to the reveal coroutine. Update marks the lurker as triggered before either
 * path begins, so it reacts at most once.
 */
#include "game/field/LurkingSpawner.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldController.h"
#include "game/field/FieldSetTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
enum class LurkMode : int32_t
{
    Idle,
    AnimateOnly,
    ByNearness,
    ByTime,
};
// Exclusive upper bound of the mode draw, which gives 0 to 3; a mode added to the enum needs this
// raised with it.
constexpr int32_t kLurkModeCount = 4;
constexpr float kLurkEvenOdds = 0.5f;
} // namespace

void LurkingSpawner::Start()
{
    triggerDistance = api::Random::Range(distanceMin, distanceMax);
    startTime = SceneController::GameTime;
    delay = api::Random::Range(delayMin, delayMax);
    switch (static_cast<LurkMode>(api::Random::RandomRangeInt(0, kLurkModeCount)))
    {
    // Neither trigger flag is raised in this mode, which is what keeps Update from firing.
    case LurkMode::Idle:
        idleMode = true;
        break;
    case LurkMode::AnimateOnly:
        animateOnly = true;
        // Exactly one of the two flags is raised, so the animation waits for nearness or for time,
        // not for whichever comes first.
        if (api::Random::get_value() > kLurkEvenOdds)
            nearTrigger = true;
        else
            timeTrigger = true;
        break;
    case LurkMode::ByNearness:
        nearTrigger = true;
        break;
    case LurkMode::ByTime:
        timeTrigger = true;
        break;
    }
}

void LurkingSpawner::Update()
{
    if (triggered)
        return;
    bool trigger = false;
    if (nearTrigger)
    {
        const api::Vector3 player = Required(Required(FieldController::get_Instance())->playerObjectA)
                                        ->get_transform()
                                        ->get_position();
        const api::Vector3 own = get_transform()->get_position();
        // Depth is left out of the distance. Offsets of 30 and 40 give 50, which fires at a
        // trigger distance of 60 but not at exactly 50.
        trigger = std::hypot(player.x - own.x, player.y - own.y) < triggerDistance;
    }
    // A start at 12 s with a delay of 3 s fires on the first update whose scene clock is past 15
    // s.
    if (timeTrigger && SceneController::GameTime > startTime + delay)
        trigger = true;
    if (!trigger)
        return;
    // Update goes on running during the reveal; without the flag it would start another coroutine
    // each frame.
    triggered = true;
    if (animateOnly)
        AnimateOnly();
    else
        StartCoroutine_Auto(api::EnumeratorOf(RevealRoutine()));
}

void LurkingSpawner::AnimateOnly()
{
    Required(sprite)->PlayAnimName(NewString(FieldSetTexts::kLurkAnim));
}

script_runtime::ScriptIterator LurkingSpawner::RevealRoutine()
{
    Required(sprite)->PlayAnimName(NewString(FieldSetTexts::kRevealAnim));
    // Each null yield waits for a later frame, so the runner does not appear while the reveal is
    // still playing.
    while (sprite->get_IsAnimating())
        co_yield nullptr;
    FieldController* field = Required(FieldController::get_Instance());
    // The spawn comes before the destroy because it takes its position from this object's
    // transform.
    field->SpawnAt(field->commonPrefab, get_transform()->get_position());
    api::Object::DestroyNow(get_gameObject());
}

void RegisterLurkingSpawner(script_runtime::ImageBuilder& image)
{
    image.Class<LurkingSpawner, api::MonoBehaviour>("", "LurkingSpawner")
        .Field<&LurkingSpawner::sprite>("sprite")
        .Field<&LurkingSpawner::idleMode>("idleMode")
        .Field<&LurkingSpawner::animateOnly>("animateOnly")
        .Field<&LurkingSpawner::nearTrigger>("nearTrigger")
        .Field<&LurkingSpawner::timeTrigger>("timeTrigger")
        .Field<&LurkingSpawner::triggered>("triggered")
        .Field<&LurkingSpawner::distanceMin>("distanceMin")
        .Field<&LurkingSpawner::distanceMax>("distanceMax")
        .Field<&LurkingSpawner::triggerDistance>("triggerDistance")
        .Field<&LurkingSpawner::delayMin>("delayMin")
        .Field<&LurkingSpawner::delayMax>("delayMax")
        .Field<&LurkingSpawner::delay>("delay")
        .Field<&LurkingSpawner::startTime>("startTime")
        .Method<&LurkingSpawner::Start>("Start")
        .Method<&LurkingSpawner::Update>("Update")
        .Method<&LurkingSpawner::AnimateOnly>("AnimateOnly")
        .Method<&LurkingSpawner::RevealRoutine>("RevealRoutine");
}
} // namespace Morrowcart
