/*
 * Fans one click out to a target object as a run of messages sent by name.
 */
#include "game/screens/ClickRelay.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kDontRequireReceiver = 1;
} // namespace

void ClickRelay::Relay()
{
    // The target is checked before the list, so a relay without a target raises even when it has
    // nothing to send.
    Required(target);
    if (messages == nullptr)
        return;
    for (uint64_t i = 0; i < messages->length; ++i)
        target->SendMessage((*messages)[i], nullptr, api::SendMessageOptions(kDontRequireReceiver));
}

void RegisterClickRelay(script_runtime::ImageBuilder& image)
{
    image.Class<ClickRelay, api::MonoBehaviour>("", "ClickRelay")
        .Field<&ClickRelay::target>("target")
        .Field<&ClickRelay::messages>("messages")
        .Method<&ClickRelay::Relay>("Relay");
}
} // namespace Morrowcart
