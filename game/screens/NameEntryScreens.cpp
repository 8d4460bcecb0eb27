/*
 * Supplies the dialog and commit handlers that the name entry screens share, and registers the
 * three screens with the script runtime. Subscribe binds the handlers by name. A focused field
 * opens the platform's dialog, whose answer is written into the field and committed. A member
 * field's commit then only records which field comes next, and the screen's Update moves the focus
 * there.
 */
#include "game/screens/NameEntryScreens.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/NameEntryRules.h"
#include "script_api/objects/HandleCasts.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
template <typename Screen> void NameEntryDialogAnswers<Screen>::OnFieldFocused(SpriteUI::UITextField* field)
{
    // The cast holds only if Screen derives from this base with itself as the argument. The
    // dialog's answers are bound to that screen object, so they come back to the handlers below.
    NameEntryRules::OpenTextInput(static_cast<Screen*>(this), field);
}

template <typename Screen>
void NameEntryDialogAnswers<Screen>::OnDialogDone(ScriptingString* text, SpriteUI::UITextField* field)
{
    // On the screens with member fields this commit leads on to OnMemberCommitted, so a name from
    // the dialog also moves the focus along.
    NameEntryRules::AnswerDialog(text, field);
}

template <typename Screen> void NameEntryDialogAnswers<Screen>::OnDialogCancelled(SpriteUI::UITextField*)
{
    // The field keeps its text. If it kept the focus as well, MemberNameEntry::Update would go on
    // hiding the confirm button.
    NameEntryRules::ClearFocus();
}

template <typename Screen> void MemberNameCommits<Screen>::OnMemberCommitted(SpriteUI::IKeyFocusable* control)
{
    // Screen must have memberFields, focusPending and pendingIndex; they stay in the derived
    // screens because the bases hold no fields.
    auto* screen = static_cast<Screen*>(this);
    const int32_t next = NameEntryRules::NextEmptyField(
        screen->memberFields, OxlenEngine::AsInstanceOf<SpriteUI::UITextField>(control));
    // With no empty field next in line, a focus move recorded earlier is left as it is.
    if (next < 0)
        return;
    // The focus is not moved here: StepPendingFocus does it from the screen's Update and repeats
    // it until the keyboard is active. Committing field 0 while field 1 is empty records index 1.
    screen->focusPending = true;
    screen->pendingIndex = next;
}

// The template bodies are defined in this source file, so other files can link to them only
// through these instantiations. A new screen needs its own line here.
template struct NameEntryDialogAnswers<PartyNameEntry>;
template struct NameEntryDialogAnswers<LeaderNameEntry>;
template struct NameEntryDialogAnswers<MemberNameEntry>;
// Instantiating the derived template does not explicitly instantiate its base's methods, so both
// screens are listed above as well. LeaderNameEntry is missing here because it has no member
// fields.
template struct MemberNameCommits<PartyNameEntry>;
template struct MemberNameCommits<MemberNameEntry>;

void RegisterNameEntryScreens(script_runtime::ImageBuilder& image)
{
    // The script class names MonoBehaviour as its parent, so the shared template bases do not
    // appear there and each screen registers their handlers itself. The dialog handlers' names
    // must match the strings used in Subscribe and OpenTextInput.
    image.Class<PartyNameEntry, OxlenEngine::MonoBehaviour>("", "PartyNameEntry")
        .Field<&PartyNameEntry::leaderField>("leaderField")
        .Field<&PartyNameEntry::leaderHint>("leaderHint")
        .Field<&PartyNameEntry::memberFields>("memberFields")
        .Field<&PartyNameEntry::memberHints>("memberHints")
        .Field<&PartyNameEntry::memberPanel>("memberPanel")
        .Field<&PartyNameEntry::auxButton>("auxButton")
        .Field<&PartyNameEntry::confirmButton>("confirmButton")
        .Field<&PartyNameEntry::stageTwoObject>("stageTwoObject")
        .Field<&PartyNameEntry::switcher>("switcher")
        .Field<&PartyNameEntry::nextPanel>("nextPanel")
        .Field<&PartyNameEntry::leaderLabel>("leaderLabel")
        .Field<&PartyNameEntry::enteringLeader>("enteringLeader")
        .Field<&PartyNameEntry::focusPending>("focusPending")
        .Field<&PartyNameEntry::pendingIndex>("pendingIndex")
        .Constructor<&PartyNameEntry::Construct>()
        .Method<&PartyNameEntry::Start>("Start")
        .Method<&PartyNameEntry::OnFieldFocused>("OnFieldFocused")
        .Method<&PartyNameEntry::OnDialogDone>("OnDialogDone")
        .Method<&PartyNameEntry::OnDialogCancelled>("OnDialogCancelled")
        .Method<&PartyNameEntry::OnLeaderCommitted>("OnLeaderCommitted")
        .Method<&PartyNameEntry::OnMemberCommitted>("OnMemberCommitted")
        .Method<&PartyNameEntry::Update>("Update")
        .Method<&PartyNameEntry::ClearLeaderField>("ClearLeaderField")
        .Method<&PartyNameEntry::Confirm>("Confirm")
        .Method<&PartyNameEntry::Restart>("Restart")
        .Method<&PartyNameEntry::IsValidName>("IsValidName");
    // No constructor is registered, since this screen has no pending index that must start at -1.
    image.Class<LeaderNameEntry, OxlenEngine::MonoBehaviour>("", "LeaderNameEntry")
        .Field<&LeaderNameEntry::leaderField>("leaderField")
        .Field<&LeaderNameEntry::leaderHint>("leaderHint")
        .Field<&LeaderNameEntry::switcher>("switcher")
        .Field<&LeaderNameEntry::nextPanel>("nextPanel")
        .Method<&LeaderNameEntry::Start>("Start")
        .Method<&LeaderNameEntry::Clear>("Clear")
        .Method<&LeaderNameEntry::Update>("Update")
        .Method<&LeaderNameEntry::OnLeaderCommitted>("OnLeaderCommitted")
        .Method<&LeaderNameEntry::Accept>("Accept")
        .Method<&LeaderNameEntry::OnFieldFocused>("OnFieldFocused")
        .Method<&LeaderNameEntry::OnDialogDone>("OnDialogDone")
        .Method<&LeaderNameEntry::OnDialogCancelled>("OnDialogCancelled")
        .Method<&LeaderNameEntry::IsValidName>("IsValidName");
    // The constructor entry sets pendingIndex to -1. Start passes "OnMemberCommitted" as text, so
    // renaming that method means changing both strings together.
    image.Class<MemberNameEntry, OxlenEngine::MonoBehaviour>("", "MemberNameEntry")
        .Field<&MemberNameEntry::leaderLabel>("leaderLabel")
        .Field<&MemberNameEntry::auxButton>("auxButton")
        .Field<&MemberNameEntry::confirmButton>("confirmButton")
        .Field<&MemberNameEntry::memberFields>("memberFields")
        .Field<&MemberNameEntry::memberHints>("memberHints")
        .Field<&MemberNameEntry::switcher>("switcher")
        .Field<&MemberNameEntry::backPanel>("backPanel")
        .Field<&MemberNameEntry::nextPanel>("nextPanel")
        .Field<&MemberNameEntry::focusPending>("focusPending")
        .Field<&MemberNameEntry::pendingIndex>("pendingIndex")
        .Constructor<&MemberNameEntry::Construct>()
        .Method<&MemberNameEntry::Start>("Start")
        .Method<&MemberNameEntry::OnFieldFocused>("OnFieldFocused")
        .Method<&MemberNameEntry::OnDialogDone>("OnDialogDone")
        .Method<&MemberNameEntry::OnDialogCancelled>("OnDialogCancelled")
        .Method<&MemberNameEntry::OnMemberCommitted>("OnMemberCommitted")
        .Method<&MemberNameEntry::Refresh>("Refresh")
        .Method<&MemberNameEntry::Update>("Update")
        .Method<&MemberNameEntry::IsValidName>("IsValidName")
        .Method<&MemberNameEntry::Confirm>("Confirm")
        .Method<&MemberNameEntry::Back>("Back");
}
} // namespace Morrowcart
