/*
 * Drives a name form in two stages, the leader first and then the other members, with
 * enteringLeader telling which stage is on. Update sets the visibility of fields, hints and
 * buttons again on each frame from that flag and the current texts. A valid leader name moves the
 * form to the second stage, Confirm stores the members and shows the next panel, and Restart goes
 * back to the first stage.
 */
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/NameEntryRules.h"
#include "game/screens/NameEntryScreens.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "script_api/objects/HandleCasts.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
void PartyNameEntry::Construct()
{
    enteringLeader = true;
    pendingIndex = -1;
}

void PartyNameEntry::Start()
{
    // Handlers are passed as text, so renaming OnLeaderCommitted or OnMemberCommitted means
    // changing these strings too.
    NameEntryRules::Subscribe(this, leaderField, "OnLeaderCommitted");
    // Either button may be unset and is then skipped.
    for (SpriteUI::UIButton* button : {auxButton, confirmButton})
        if (OxlenEngine::Object::op_Implicit(button))
            button->invokeTarget = this;
    for (uint64_t i = 0; i < Required(memberFields)->length; ++i)
        NameEntryRules::Subscribe(this, (*memberFields)[i], "OnMemberCommitted");
}

void PartyNameEntry::OnLeaderCommitted(SpriteUI::IKeyFocusable* control)
{
    auto* field = OxlenEngine::AsInstanceOf<SpriteUI::UITextField>(control);
    if (field == nullptr)
        return;
    // The text is taken before the focus is cleared, so the check below works on what was
    // committed.
    ScriptingString* text = field->get_Text();
    NameEntryRules::ClearFocus();
    // An invalid name leaves the first stage on, with the field no longer focused.
    if (!NameEntryRules::IsValidName(text))
        return;
    ScriptingString* name = NameEntryRules::CommitLeader(text);
    NameEntryRules::ClearFocus();
    // Member fields start the second stage empty with their hints shown, whatever an earlier pass
    // left in them.
    for (uint64_t i = 0; i < Required(memberFields)->length; ++i)
    {
        Required((*memberFields)[i])->set_Text(NewString(""));
        NameEntryRules::SetActive((*Required(memberHints))[i], true);
    }
    Required(leaderLabel)->set_Text(NewString(std::string(NameEntryTexts::kLeaderLabelPrefix) + Utf8(name)));
    // Set last: the next Update sees the flag and swaps the leader field for the member panel.
    enteringLeader = false;
}

void PartyNameEntry::Update()
{
    if (enteringLeader)
    {
        NameEntryRules::SetActive(leaderField, true);
        ScriptingString* name = NameEntryRules::TextOf(NameEntryRules::ChildLabel(leaderField));
        // The hint shows while the name is not valid, but focus on the field hides it even when
        // the field is still empty.
        NameEntryRules::SetActive(leaderHint, !NameEntryRules::IsValidName(name));
        if (NameEntryRules::HasFocus(leaderField))
            NameEntryRules::SetActive(leaderHint, false);
        for (uint64_t i = 0; i < Required(memberFields)->length; ++i)
            NameEntryRules::SetActive((*memberFields)[i], false);
        NameEntryRules::SetActive(memberPanel, false);
        NameEntryRules::SetActive(stageTwoObject, false);
        return;
    }
    // While this reports a focus step in progress, the rest of the stage, including the confirm
    // button, stays as it was for that frame.
    if (NameEntryRules::StepPendingFocus(focusPending, pendingIndex, memberFields))
        return;
    NameEntryRules::SetActive(memberPanel, true);
    NameEntryRules::SetActive(leaderField, false);
    NameEntryRules::SetActive(stageTwoObject, true);
    // One invalid or focused field is enough to hide the confirm button: with four valid names and
    // the cursor still in the third, it stays hidden until that field loses focus.
    bool allValid = true;
    for (uint64_t i = 0; i < Required(memberFields)->length; ++i)
    {
        SpriteUI::UITextField* field = (*memberFields)[i];
        NameEntryRules::SetActive(field, true);
        ScriptingString* name = NameEntryRules::TextOf(NameEntryRules::ChildLabel(field));
        if (NameEntryRules::IsValidName(name))
            LogLine(std::string(NameEntryTexts::kAcceptedNameLog) + Utf8(name));
        else
            allValid = false;
        if (NameEntryRules::HasFocus(field))
        {
            NameEntryRules::SetActive((*Required(memberHints))[i], false);
            allValid = false;
        }
    }
    NameEntryRules::SetActive(confirmButton, allValid);
}

void PartyNameEntry::ClearLeaderField()
{
    Required(leaderField)->set_Text(NewString(""));
    NameEntryRules::ClearFocus();
    NameEntryRules::SelectNone();
    NameEntryRules::SetActive(confirmButton, false);
}

void PartyNameEntry::Confirm()
{
    // Member numbers are one above the field index, so field 0 is stored as member 1. Number 0 is
    // not written here.
    for (uint64_t i = 0; i < Required(memberFields)->length; ++i)
        GameStateStore::SetMemberName(NameEntryRules::TextOf(NameEntryRules::FirstLabel((*memberFields)[i])),
                                      static_cast<int32_t>(i + 1));
    // In run mode the endless run is started before the next panel shows.
    if (GameStateStore::RunMode)
        NameEntryRules::StartEndlessRun();
    Required(switcher)->ShowPanel(nextPanel);
}

// Empties the party as well as the form, so names already stored do not outlive the restart. A
// field without a child label is skipped.
void PartyNameEntry::Restart()
{
    NameEntryRules::EmptyParty();
    for (uint64_t i = 0; i < Required(memberFields)->length; ++i)
        if (SpriteUI::SpriteText* label = NameEntryRules::ChildLabel((*memberFields)[i]))
            label->set_Text(NewString(""));
    Required(leaderLabel)->set_Text(NewString(NameEntryTexts::kLeaderLabelDefault));
    Required(leaderField)->set_Text(NewString(""));
    enteringLeader = true;
    NameEntryRules::ClearFocus();
}

bool PartyNameEntry::IsValidName(ScriptingString* text)
{
    return NameEntryRules::IsValidName(text);
}
} // namespace Morrowcart
