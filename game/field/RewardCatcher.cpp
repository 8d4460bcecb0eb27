/*
 * Turns rewards that enter a trigger into credit on the dialog, choosing the dialog call by the
 * reward's kind and flag, and changes no state of the catcher itself.
 */
#include "game/field/RewardCatcher.h"

#include "Platform/script_runtime/Registration.h"
#include "game/screens/DialogReward.h"
#include "game/screens/DialogScreen.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

void RewardCatcher::OnTriggerEnter(api::Collider* other)
{
    auto* reward = Required(other)->GetComponent<DialogReward>();
    if (!api::Object::op_Implicit(reward))
        return;
    if (reward->kind == 0)
    {
        if (reward->flag)
            Required(dialog)->FlaggedCredit(value, true);
        else
            Required(dialog)->Credit(value);
        // Removed once credited, so the same reward cannot enter again and be counted twice.
        api::Object::DestroyNow(reward->get_gameObject());
    }
    else if (reward->kind == 1)
        Required(dialog)->SecondReward();
}

void RegisterRewardCatcher(script_runtime::ImageBuilder& image)
{
    image.Class<RewardCatcher, api::MonoBehaviour>("", "RewardCatcher")
        .Field<&RewardCatcher::dialog>("dialog")
        .Field<&RewardCatcher::value>("value")
        .Method<&RewardCatcher::OnTriggerEnter>("OnTriggerEnter");
}
} // namespace Morrowcart
