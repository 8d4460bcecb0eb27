/*
 * Takes the leader's name from a text field. A committed text field leads to Accept, which hands a
 * valid name to CommitLeader and then has the switcher show the next panel.
 */
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/NameEntryRules.h"
#include "game/screens/NameEntryScreens.h"
#include "script_api/objects/HandleCasts.h"

namespace Morrowcart
{
void LeaderNameEntry::Start()
{
    NameEntryRules::Subscribe(this, leaderField, "OnLeaderCommitted");
}

void LeaderNameEntry::Clear()
{
    Required(leaderField)->set_Text(NewString(""));
    NameEntryRules::ClearFocus();
    NameEntryRules::SelectNone();
}

void LeaderNameEntry::Update()
{
    if (NameEntryRules::HasFocus(leaderField))
        NameEntryRules::SetActive(leaderHint, false);
}

void LeaderNameEntry::OnLeaderCommitted(SpriteUI::IKeyFocusable* control)
{
    // A control that is not a text field is ignored. The text is read from leaderField, whichever
    // field was committed.
    if (auto* field = OxlenEngine::AsInstanceOf<SpriteUI::UITextField>(control))
        Accept(Required(leaderField)->get_Text(), field);
}

void LeaderNameEntry::Accept(ScriptingString* text, SpriteUI::UITextField* field)
{
    // Written back and unfocused before the check, so a refused name gets both too.
    Required(field)->set_Text(text);
    NameEntryRules::ClearFocus();
    if (!NameEntryRules::IsValidName(text))
        return;
    NameEntryRules::CommitLeader(text);
    Required(switcher)->ShowPanel(nextPanel);
}

bool LeaderNameEntry::IsValidName(ScriptingString* text)
{
    return NameEntryRules::IsValidName(text);
}
} // namespace Morrowcart
