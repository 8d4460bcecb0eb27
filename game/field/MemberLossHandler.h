#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Collider;
}

namespace Morrowcart
{
// The trigger behaviour that reports a member lost: the field ends through FieldController::EndField.
struct MemberLossHandler : OxlenEngine::MonoBehaviour
{
    // A walker that reaches the handler fails the field; any other collider is ignored.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // The field's reaction to a hit that costs a member: EndField with the flag (the debug panel and the
    // member-loss sequence pass true).
    static void LoseMember(bool success);
};

void RegisterMemberLossHandler(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
