/*
 * Puts the party members' names on a row of buttons and turns a press into a selected member and
 * the end of the run. A button and its member share one index into two separate arrays, so the
 * order of the buttons must follow the order of the store's members. Labelling and picking both go
 * through the same bounds-checked lookup, which reads the store anew at each call.
 */
#include "game/flow/MemberPickPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/controls/UIButton.h"

#include <string>
#include <utility>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// Gives null for a missing array, an index outside it or an empty slot. With 5 members, 0 to 4
// reach the array, while 5 and -1 give null.
MemberRecord* MemberAt(int32_t index)
{
    ScriptingArrayOf<MemberRecord*>* members = Store::Members;
    if (members == nullptr || index < 0 || static_cast<uint64_t>(index) >= members->length)
        return nullptr;
    return (*members)[static_cast<uint64_t>(index)];
}
} // namespace

void MemberPickPanel::ShowNames()
{
    const uint64_t buttons = nameButtons != nullptr ? nameButtons->length : 0;
    for (uint64_t i = 0; i < buttons; ++i)
    {
        SpriteUI::UIButton* button = (*nameButtons)[i];
        MemberRecord* member = MemberAt(static_cast<int32_t>(i));
        // A button without a member keeps the text and input state it had.
        if (!api::Object::op_Implicit(button) || member == nullptr)
            continue;
        button->set_Text(member->Name != nullptr ? member->Name : NewString(""));
        // Input is switched off here and not switched on again by a later call.
        if (member->Status == MemberRecord::kDead)
            button->set_InputEnabled(false);
    }
    if (api::Object::op_Implicit(partyStatusPanel))
        partyStatusPanel->Refresh();
}

void MemberPickPanel::PickMember(int32_t index)
{
    // The selection is set before the run ends, so that code reached from EndRun already finds it.
    // An index without a member selects null, and the run ends all the same.
    SceneController::set_SelectedMember(MemberAt(index));
    Store::EndRun(ValueRecord::MakeKind2(), 0);
}

namespace
{
// The fold registers one handler without arguments per index, each bound to its own instantiation:
// index 2 becomes "PickMember2", which calls PickMember(2).
template <int32_t... Indices>
void RegisterPickHandlers(script_runtime::ClassBuilder<MemberPickPanel>& builder,
                          std::integer_sequence<int32_t, Indices...>)
{
    (builder.Method<&MemberPickPanel::PickMemberAt<Indices>>(
         ("PickMember" + std::to_string(Indices)).c_str()),
     ...);
}
} // namespace

void RegisterMemberPickPanel(script_runtime::ImageBuilder& image)
{
    auto builder = image.Class<MemberPickPanel, api::MonoBehaviour>("", "MemberPickPanel");
    builder.Field<&MemberPickPanel::partyStatusPanel>("partyStatusPanel")
        .Field<&MemberPickPanel::nameButtons>("nameButtons")
        .Method<&MemberPickPanel::ShowNames>("ShowNames")
        .Method<&MemberPickPanel::PickMember>("PickMember");
    // With kMembers at 5 the sequence is 0 to 4, giving PickMember0 to PickMember4.
    RegisterPickHandlers(builder, std::make_integer_sequence<int32_t, MemberPickPanel::kMembers>());
}
} // namespace Morrowcart
