/*
 * Offers two ways into the same field ending: a walker's touch passes false, while LoseMember
 * forwards its caller's flag.
 */
#include "game/field/MemberLossHandler.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldController.h"
#include "game/field/WalkerBody.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"

namespace Morrowcart
{
void MemberLossHandler::OnTriggerEnter(OxlenEngine::Collider* other)
{
    // The lookup covers the collider's own object; without a WalkerBody there, nothing happens.
    if (OxlenEngine::Object::op_Implicit(Required(other)->GetComponent<WalkerBody>()))
        FieldController::EndField(false);
}

// Static, so a caller needs no handler instance at hand.
void MemberLossHandler::LoseMember(bool success)
{
    FieldController::EndField(success);
}

void RegisterMemberLossHandler(script_runtime::ImageBuilder& image)
{
    image.Class<MemberLossHandler, OxlenEngine::MonoBehaviour>("", "MemberLossHandler")
        .Method<&MemberLossHandler::OnTriggerEnter>("OnTriggerEnter")
        .Method<&MemberLossHandler::LoseMember>("LoseMember");
}
} // namespace Morrowcart
