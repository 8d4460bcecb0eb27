#include "game/field/MemberLossHandler.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldController.h"

namespace Morrowcart
{
void MemberLossHandler::LoseMember(bool success)
{
    FieldController::EndField(success);
}

void RegisterMemberLossHandler(script_runtime::ImageBuilder& image)
{
    image.Class<MemberLossHandler, OxlenEngine::MonoBehaviour>("", "MemberLossHandler")
        .Method<&MemberLossHandler::LoseMember>("LoseMember");
}
} // namespace Morrowcart
