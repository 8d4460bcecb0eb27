/*
 * Lets the player write a three-part record for the run that just ended, then stores it and offers
 * it for sharing. After a short delay a button appears; pressing it opens the three fields, and
 * each commit leads on to the next one until the texts are joined and saved. Text comes either
 * from the kit's own keyboard or from a platform dialog, and the two paths meet in the commit
 * handler. A focus change is not made inside that handler but left in a field for the next tick.
 */
#include "game/screens/RunRecordEntryScreen.h"
#include "game/flow/LevelWithoutRun.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/NameEntryRules.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "script_api/application/Application.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>
#include <vector>

namespace Morrowcart
{
namespace
{
// Takes the first member as the leader; both the member array and that entry have to exist.
std::string LeaderName()
{
    return Utf8(Required((*Required(GameStateStore::Members))[0])->Name);
}

std::string FieldText(SpriteUI::UITextField* field)
{
    return Utf8(Required(field)->get_Text());
}

// The texts of the three fields joined, with the lead before them and the separator between them.
std::string Joined(std::string_view lead, std::string_view separator,
                   std::initializer_list<SpriteUI::UITextField*> fields)
{
    std::string text(lead);
    text += LeaderName();
    for (SpriteUI::UITextField* field : fields)
        text += std::string(separator) + FieldText(field);
    return text;
}
} // namespace

void RunRecordEntryScreen::Construct()
{
    // The wait before the begin button appears, measured on the game clock from Start.
    beginDelay = 2.0f;
}

void RunRecordEntryScreen::Start()
{
    if (LeaveLevelWithoutRun(this))
        return;
    // Taken before FollowKeyboard can move the screen, since this is the position it returns to.
    restPosition = get_transform()->get_position();
    Required(leaderLabel)
        ->set_Text(NewString(std::string(NameEntryTexts::kRecordLeaderPrefix) + LeaderName()));
    NameEntryRules::SetActive(titleObject, true);
    startTime = SceneController::get_GameTime();
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(startSound);
    NameEntryRules::SetActive(entryPanel, false);
    for (SpriteUI::UITextField* field : {firstField, secondField, thirdField})
    {
        // With platform text input, gaining focus is what opens the dialog. Without it this
        // delegate is not added, and the kit's keyboard serves the field.
        if (PlatformServices::UsesPlatformTextInput())
            Required(field)->AddFocusDelegate(
                SpriteUI::NewDelegateTo<SpriteUI::UITextField::FocusDelegate, RunRecordEntryScreen>(
                    this, "OnFieldFocused"));
        // Added on both paths, because OnDialogDone commits the field too.
        Required(field)->AddCommitDelegate(
            SpriteUI::NewDelegateTo<SpriteUI::KeyboardCommitDelegate, RunRecordEntryScreen>(
                this, "OnFieldCommitted"));
    }
}

void RunRecordEntryScreen::Tick()
{
    // The kit closes the committed field's keyboard after its commit delegates have run, which drops a focus
    // given inside them: the next field takes it from the frame after the commit until its keyboard is open.
    if (pendingFocus != nullptr)
    {
        // The focus is repeated on every tick until the keyboard is up, and only then forgotten.
        if (NameEntryRules::KeyboardActive())
            pendingFocus = nullptr;
        else
            NameEntryRules::Focus(pendingFocus);
    }
    // The label test covers the time after Begin, which hides the button but shows the label;
    // without it the button would come back on the next tick.
    if (Required(beginButton)->get_activeInHierarchy() ||
        Required(recordLabel)->get_gameObject()->get_activeInHierarchy())
        return;
    if (SceneController::get_GameTime() > startTime + beginDelay)
    {
        beginButton->SetActive(true);
        // The screen's controls were hidden when the level was scanned: handed to the navigator with the
        // fields and the done panel's buttons, which show later, the arrow keys reach them.
        MenuNavigator::FocusPanel(get_gameObject());
    }
}

// Also registered as LateUpdate, so the position is set after the frame's updates have settled the
// focus. The screen stays raised as long as a text field has it.
void RunRecordEntryScreen::FollowKeyboard()
{
    get_transform()->set_position(NameEntryRules::FocusIsTextField() ? raisedPosition : restPosition);
}

void RunRecordEntryScreen::Begin()
{
    NameEntryRules::SetActive(beginButton, false);
    for (SpriteUI::UITextField* field : {firstField, secondField, thirdField})
        NameEntryRules::SetActive(field, true);
    NameEntryRules::SetActive(entryPanel, true);
    // The first field is focused only for the kit's keyboard; on the other path that would open
    // the dialog before the player picks a field.
    if (!PlatformServices::UsesPlatformTextInput())
        NameEntryRules::Focus(firstField);
    // Showing the label also tells Tick that the entry has begun.
    NameEntryRules::SetActive(recordLabel, true);
}

void RunRecordEntryScreen::OnFieldFocused(SpriteUI::UITextField* field)
{
    NameEntryRules::OpenTextInput(this, field);
}

// The text has to be in the field before the commit, because the commit handlers read the fields.
void RunRecordEntryScreen::OnDialogDone(ScriptingString* text, SpriteUI::UITextField* field)
{
    Required(field)->set_Text(NewString(NameEntryRules::CleanedText(text)));
    field->Commit();
}

// Gives up the focus without a commit, so the field keeps its text and the entry does not move on.
void RunRecordEntryScreen::OnDialogCancelled(SpriteUI::UITextField*)
{
    NameEntryRules::ClearFocus();
}

// Leads from the first field to the second and from the second to the third. The third ends the
// entry only with the kit's keyboard; with platform input Finish has to be called separately.
void RunRecordEntryScreen::OnFieldCommitted(SpriteUI::IKeyFocusable* control)
{
    auto* field = OxlenEngine::AsInstanceOf<SpriteUI::UITextField>(control);
    SpriteUI::UITextField* next = nullptr;
    if (field != nullptr && field == firstField)
        next = secondField;
    else if (field != nullptr && field == secondField)
        next = thirdField;
    else if (field != nullptr && field == thirdField && !PlatformServices::UsesPlatformTextInput())
        Finish();
    if (!OxlenEngine::Object::op_Implicit(next))
        return;
    // Only an empty field is given the focus. Correcting the first field while the second is
    // already filled therefore does not open the second again.
    ScriptingString* nextText = next->get_Text();
    if (nextText == nullptr || nextText->length == 0)
        pendingFocus = next;
}

// Closes the entry, then stores the record. The fields are hidden first, but their texts are still
// read afterwards.
void RunRecordEntryScreen::Finish()
{
    // Built before the cleaning below, so the label shows the texts as they stood in the fields.
    Required(recordLabel)
        ->set_Text(NewString(FieldText(firstField) + std::string(NameEntryTexts::kLineSeparator) +
                             FieldText(secondField) + std::string(NameEntryTexts::kLineSeparator) +
                             FieldText(thirdField)));
    for (SpriteUI::UITextField* field : {firstField, secondField, thirdField})
        NameEntryRules::SetActive(field, false);
    NameEntryRules::SetActive(entryPanel, false);
    NameEntryRules::SetActive(donePanel, true);
    NameEntryRules::SetActive(shareButton, PlatformServices::WebLinksFlag() && GameStateStore::OptionFlagA);
    // Must come before the record is joined; the saved record and a later share both read the
    // cleaned texts.
    for (SpriteUI::UITextField* field : {firstField, secondField, thirdField})
        field->set_Text(NewString(NameEntryRules::CleanedText(field->get_Text())));
    ScriptingString* record =
        NewString(Joined(NameEntryTexts::kRecordPrefix, NameEntryTexts::kRecordSeparator,
                         {firstField, secondField, thirdField}));
    // Endless and normal runs keep separate records, so one never overwrites the other. The value
    // stored beside the text is StoreIntB in both cases.
    if (GameStateStore::RunMode)
    {
        GameStateStore::EndlessRecordText = record;
        GameStateStore::EndlessRecordValue = GameStateStore::StoreIntB;
    }
    else
    {
        GameStateStore::RunRecordText = record;
        GameStateStore::RunRecordValue = GameStateStore::StoreIntB;
        // Collects only the picks that exist, so the random choice cannot land on an empty one.
        // With three of the five set, the index is 0, 1 or 2.
        std::vector<CategoryEntry*> picks;
        for (CategoryEntry* pick :
             {GameStateStore::get_Pick0(), GameStateStore::get_Pick1(), GameStateStore::get_Pick2(),
              GameStateStore::get_Pick3(), GameStateStore::get_Pick4()})
            if (pick != nullptr)
                picks.push_back(pick);
        // With no pick at all, RunRecordPick keeps its earlier value.
        if (!picks.empty())
            GameStateStore::RunRecordPick = picks[static_cast<size_t>(OxlenEngine::Random::RandomRangeInt(
                                                      0, static_cast<int32_t>(picks.size())))]
                                                ->text;
    }
    // Saved last, once text, value and pick are all in place.
    GameStateStore::SaveRunRecords(true);
}

// The next object is switched on before this screen switches itself off.
void RunRecordEntryScreen::ShowNext()
{
    NameEntryRules::SetActive(nextObject, true);
    get_gameObject()->SetActive(false);
}

// Reads the fields again rather than the stored record, with the lead and separator meant for
// sharing. The suffix is escaped together with the text; the link's prefix is not.
void RunRecordEntryScreen::OpenShareLink()
{
    const std::string shared = Joined(NameEntryTexts::kSharePrefix, NameEntryTexts::kShareSeparator,
                                      {firstField, secondField, thirdField}) +
                               std::string(NameEntryTexts::kShareSuffix);
    OxlenEngine::Application::OpenURL(NewString(Utf8(AppLifecycle::linkPrefix) + EscapeDataText(shared)));
}

// The engine calls Start, Update and LateUpdate by name, so Tick and FollowKeyboard are registered
// a second time under the last two. OnFieldFocused and OnFieldCommitted must keep the names that
// Start passes when it builds the delegates.
void RegisterRunRecordEntryScreen(script_runtime::ImageBuilder& image)
{
    image.Class<RunRecordEntryScreen, OxlenEngine::MonoBehaviour>("", "RunRecordEntryScreen")
        .Field<&RunRecordEntryScreen::titleObject>("titleObject")
        .Field<&RunRecordEntryScreen::leaderLabel>("leaderLabel")
        .Field<&RunRecordEntryScreen::beginButton>("beginButton")
        .Field<&RunRecordEntryScreen::firstField>("firstField")
        .Field<&RunRecordEntryScreen::secondField>("secondField")
        .Field<&RunRecordEntryScreen::thirdField>("thirdField")
        .Field<&RunRecordEntryScreen::recordLabel>("recordLabel")
        .Field<&RunRecordEntryScreen::entryPanel>("entryPanel")
        .Field<&RunRecordEntryScreen::donePanel>("donePanel")
        .Field<&RunRecordEntryScreen::shareButton>("shareButton")
        .Field<&RunRecordEntryScreen::restPosition>("restPosition")
        .Field<&RunRecordEntryScreen::raisedPosition>("raisedPosition")
        .Field<&RunRecordEntryScreen::nextObject>("nextObject")
        .Field<&RunRecordEntryScreen::startSound>("startSound")
        .Field<&RunRecordEntryScreen::beginDelay>("beginDelay")
        .Field<&RunRecordEntryScreen::startTime>("startTime")
        .Field<&RunRecordEntryScreen::pendingFocus>("pendingFocus")
        .Constructor<&RunRecordEntryScreen::Construct>()
        .Method<&RunRecordEntryScreen::Start>("Start")
        .Method<&RunRecordEntryScreen::Tick>("Tick")
        .Method<&RunRecordEntryScreen::Tick>("Update")
        .Method<&RunRecordEntryScreen::FollowKeyboard>("FollowKeyboard")
        .Method<&RunRecordEntryScreen::FollowKeyboard>("LateUpdate")
        .Method<&RunRecordEntryScreen::Begin>("Begin")
        .Method<&RunRecordEntryScreen::Next>("Next")
        .Method<&RunRecordEntryScreen::OnFieldFocused>("OnFieldFocused")
        .Method<&RunRecordEntryScreen::OnFieldCommitted>("OnFieldCommitted")
        .Method<&RunRecordEntryScreen::OnDialogDone>("OnDialogDone")
        .Method<&RunRecordEntryScreen::OnDialogCancelled>("OnDialogCancelled")
        .Method<&RunRecordEntryScreen::Finish>("Finish")
        .Method<&RunRecordEntryScreen::ShowNext>("ShowNext")
        .Method<&RunRecordEntryScreen::OpenShareLink>("OpenShareLink");
}
} // namespace Morrowcart
