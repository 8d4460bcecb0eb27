#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct UIButton;
}

namespace Morrowcart
{
struct PartyStatusPanel;

// The choice of a party member: one name button per member, a dead member's disabled; picking one ends the
// run with the member selected.
struct MemberPickPanel : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kMembers = 5;

    PartyStatusPanel* partyStatusPanel;
    ScriptingArrayOf<SpriteUI::UIButton*>* nameButtons;

    void ShowNames();
    static void PickMember(int32_t index);
    template <int32_t Index> static void PickMemberAt() { PickMember(Index); }
};

void RegisterMemberPickPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
