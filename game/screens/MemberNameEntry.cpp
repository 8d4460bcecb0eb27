/*
 * Lets the player name the companions of a leader who already stands in member slot 0. Start ties
 * the fields to the shared commit and dialog handlers, and Refresh resets the panel. Update checks
 * the names and carries out the focus move that a commit left in focusPending and pendingIndex.
 * Confirm copies the names to the store; Back drops the party.
 */
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/NameEntryRules.h"
#include "game/screens/NameEntryScreens.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "script_api/objects/HandleCasts.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
void MemberNameEntry::Construct()
{
    pendingIndex = -1;
}

void MemberNameEntry::Start()
{
    for (SpriteUI::UIButton* button : {auxButton, confirmButton})
        if (OxlenEngine::Object::op_Implicit(button))
            button->invokeTarget = this;
    for (uint64_t i = 0; i < Required(memberFields)->length; ++i)
        NameEntryRules::Subscribe(this, (*memberFields)[i], "OnMemberCommitted");
}

void MemberNameEntry::Refresh()
{
    // Slot 0 must hold the leader by now; an empty slot raises the null-reference error.
    Required(leaderLabel)->set_Text(Required((*Required(GameStateStore::Members))[0])->Name);
    for (uint64_t i = 0; i < Required(memberFields)->length; ++i)
    {
        Required((*memberFields)[i])->set_Text(NewString(""));
        NameEntryRules::SetActive((*Required(memberHints))[i], true);
    }
    // A field that gains the focus opens the platform's dialog through OnFieldFocused, so the
    // panel starts with no field focused.
    if (PlatformServices::UsesPlatformTextInput())
        NameEntryRules::ClearFocus();
    NameEntryRules::SelectNone();
    NameEntryRules::SetActive(confirmButton, false);
}

void MemberNameEntry::Update()
{
    if (NameEntryRules::StepPendingFocus(focusPending, pendingIndex, memberFields))
        return;
    bool allValid = true;
    for (uint64_t i = 0; i < Required(memberFields)->length; ++i)
    {
        SpriteUI::UITextField* field = (*memberFields)[i];
        if (!NameEntryRules::IsValidName(NameEntryRules::TextOf(NameEntryRules::FirstLabel(field))))
            allValid = false;
        if (NameEntryRules::HasFocus(field))
        {
            NameEntryRules::SetActive((*Required(memberHints))[i], false);
            // A field still being edited holds the confirm button back even if its name is valid:
            // with four valid names and the focus on field 2, the button stays hidden.
            allValid = false;
        }
    }
    NameEntryRules::SetActive(confirmButton, allValid);
}

bool MemberNameEntry::IsValidName(ScriptingString* text)
{
    return NameEntryRules::IsValidName(text);
}

void MemberNameEntry::Confirm()
{
    // Fields 0 to 3 fill slots 1 to 4, since slot 0 is the leader's.
    for (uint64_t i = 0; i < Required(memberFields)->length; ++i)
        GameStateStore::SetMemberName(NameEntryRules::TextOf(NameEntryRules::FirstLabel((*memberFields)[i])),
                                      static_cast<int32_t>(i + 1));
    Required(switcher)->ShowPanel(nextPanel);
}

void MemberNameEntry::Back()
{
    // This empties the leader's slot too, so a leader must be committed again before Refresh can
    // read slot 0.
    NameEntryRules::EmptyParty();
    Required(switcher)->ShowPanel(backPanel);
}
} // namespace Morrowcart
