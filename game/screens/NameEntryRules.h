#pragma once
#include "game/screens/NameEntryTexts.h"
#include "game/services/PlatformCallbacks.h"
#include "game/services/PlatformServices.h"
#include "game/state/ScriptValues.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/support/KitMethods.h"

#include <string>

namespace SpriteUI
{
struct SpriteText;
} // namespace SpriteUI

namespace Morrowcart
{
// The rules that the name entry screens, the slot name entry and the run record entry share: what a valid
// name is, how a leader's name and a stored text are cleaned, the keyboard focus, the fields' labels and the
// endless mode's start.
namespace NameEntryRules
{
// Valid when the text without every ignored text is not empty.
bool IsValidName(ScriptingString* text);
// Every saved-list separator replaced by its replacement.
std::string CleanedText(ScriptingString* text);
// The five member slots emptied.
void EmptyParty();
// The five member slots emptied, then the leader named with the cleaned text: the leader's name.
ScriptingString* CommitLeader(ScriptingString* text);

void ClearFocus();
void Focus(SpriteUI::UITextField* field);
bool HasFocus(SpriteUI::UITextField* field);
// The focus is a text field.
bool FocusIsTextField();
// The kit's on-screen keyboard is open and active.
bool KeyboardActive();
void SelectNone();

// The label on the field's child of the label name; none without one.
SpriteUI::SpriteText* ChildLabel(OxlenEngine::Component* field);
// The first label on the field's object or below it; none without one.
SpriteUI::SpriteText* FirstLabel(OxlenEngine::Component* field);
// The label's text; none without a label.
ScriptingString* TextOf(SpriteUI::SpriteText* label);

void SetActive(OxlenEngine::GameObject* gameObject, bool active);
void SetActive(OxlenEngine::Component* component, bool active);

// A member field's commit: the index of the next field when the committed one stands before the last and the
// next one's own text is empty; -1 otherwise.
int32_t NextEmptyField(ScriptingArrayOf<SpriteUI::UITextField*>* fields, SpriteUI::UITextField* field);
// The pending focus move of a frame: once the keyboard is seen active the move is done and the frame's update
// ends (true); until then the field at the index takes the focus, which opens the keyboard.
bool StepPendingFocus(bool& pending, int32_t index, ScriptingArrayOf<SpriteUI::UITextField*>* fields);
// The dialog's done answer: the text becomes the field's and the field commits, as after typing; the focus is
// cleared only for the input hub's device kinds 2 and 3.
void AnswerDialog(ScriptingString* text, SpriteUI::UITextField* field);

// The screen's focus delegate "OnFieldFocused" on the field while the platform's dialog takes the text (asked
// for each field), and its commit delegate of the name.
template <typename Screen>
void Subscribe(Screen* screen, SpriteUI::UITextField* field, std::string_view commitMethod)
{
    if (PlatformServices::UsesPlatformTextInput())
        Required(field)->AddFocusDelegate(
            SpriteUI::NewDelegateTo<SpriteUI::UITextField::FocusDelegate, Screen>(screen, "OnFieldFocused"));
    Required(field)->AddCommitDelegate(
        SpriteUI::NewDelegateTo<SpriteUI::KeyboardCommitDelegate, Screen>(screen, commitMethod));
}

// The platform's dialog for the field, with its text, answering the screen's "OnDialogDone" and
// "OnDialogCancelled".
template <typename Screen> void OpenTextInput(Screen* screen, SpriteUI::UITextField* field)
{
    PlatformServices::ShowTextInput(
        NewString(NameEntryTexts::kTextInputTitle), Required(field)->get_Text(), field,
        SpriteUI::NewDelegateTo<TextInputDoneCallback, Screen>(screen, "OnDialogDone"),
        SpriteUI::NewDelegateTo<TextInputCancelCallback, Screen>(screen, "OnDialogCancelled"));
}

// The endless mode's start perks that are on, in order (every member marked, the kind-2 flag, members 1 to 4
// killed); the set-up cleared, resume point 0, distance 0, saved and handed on.
void StartEndlessRun();
} // namespace NameEntryRules
} // namespace Morrowcart
