/*
 * Runs the title scene's choice of a save slot, from showing the saved runs to resuming, starting
 * or deleting one. A choice flows from SelectSlot, through an optional remote fetch, to
 * OnSlotFetched, which opens the save choice, the new-run options or ContinueRun. The steps share
 * the current slot in GameStateStore, so it must be set before any of them runs. The fetch
 * indicator doubles as the sign that an answer is pending, and a button's text doubles as the sign
 * that its slot is empty, so Refresh has to run before that text is judged.
 */
#include "game/screens/SaveSlotScreen.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/RemoteValueTable.h"
#include "game/flow/SaveChoicePanel.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/TitleTexts.h"
#include "game/services/DelimitedRecord.h"
#include "game/services/PlatformServices.h"
#include "game/services/RemoteSaveMerger.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/time/Time.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace Morrowcart
{
namespace
{
// A dialog of the screen shown over it, its controls handed to the menu navigator, which keeps the focus
// among them while it shows.
void ShowSlotDialog(OxlenEngine::GameObject* dialog)
{
    // Activated first, so that the dialog is showing when the navigator takes over its controls.
    Required(dialog)->SetActive(true);
    MenuNavigator::HoldFocusIn(dialog);
}

constexpr int32_t kSlotCount = 4;
constexpr int32_t kDotPlaces = 3;
// Seconds each dot count stays; a round of one, two and three dots takes about 0.75 s.
constexpr float kDotInterval = 0.25f;
// The set-up points at which the game loads the set-up scene: the practice's end, the run-start links' way
// back to the set-up and the stage picker's start in the endless set-up.
constexpr int32_t kSetupSceneSteps[] = {8, 14, 100};

// The array's element for the slot; none outside the array (a current slot the screen has no button for).
template <typename Element> Element* SlotElement(ScriptingArrayOf<Element*>* elements, int32_t slot)
{
    Required(elements);
    // The negative test comes before the cast, which would turn -1 into a huge index. With four
    // elements, slots 0 to 3 give an element and slot 4 gives null.
    if (slot < 0 || static_cast<uint64_t>(slot) >= elements->length)
        return nullptr;
    return (*elements)[static_cast<uint64_t>(slot)];
}

// Whether the slot's button shows the empty slot (or the slot has no button).
bool SlotShownEmpty(ScriptingArrayOf<SpriteUI::UIButton*>* buttons, int32_t slot)
{
    // Judges by the visible text, not by the store: a damaged slot or one whose leader has no name
    // counts as empty too. While a fetch runs the button holds the waiting text, so the answer is
    // meaningful only after Refresh has put the real text back.
    SpriteUI::UIButton* button = SlotElement(buttons, slot);
    return button == nullptr || Utf8(button->get_Text()) == TitleTexts::kEmptySlotText;
}

void ShowSlotObject(ScriptingArrayOf<OxlenEngine::Component*>* components, int32_t slot, bool shown)
{
    // Unlike SlotElement alone, this expects the slot to have a component, so callers pass slots
    // the arrays cover.
    Required(Required(SlotElement(components, slot))->get_gameObject())->SetActive(shown);
}

bool SlotHasRun(int32_t slot)
{
    // The first key alone decides; a slot with just the second text counts as having no run.
    return PersistenceStore::HasKey(SlotKey(TitleTexts::kSlotKeyPrefixA, slot));
}

bool RemoteFetchOn()
{
    // OptionFlagB switches fetching off even where the platform offers the remote save.
    return PlatformServices::RemoteSaveEnabled() && !GameStateStore::OptionFlagB;
}

void SaveAndHandOn()
{
    GameStateStore::Save(true, true);
}
} // namespace

void SaveSlotScreen::Construct()
{
    // Starting at 0 would show three pads and no dot for the first interval.
    dots = 1;
}

void SaveSlotScreen::Refresh()
{
    // The legacy key is only reported here; it has no effect on the slots below.
    LogLine(std::string(TitleTexts::kRefreshLog) +
            (PersistenceStore::HasKey(TitleTexts::kLegacySlotKey) ? "True" : "False"));
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        // Also ends the waiting look that SelectSlot gave a slot; its delete button comes back
        // further down if there is a summary.
        ShowSlotObject(slotBusyMarks, slot, false);
        // Stays null unless the slot proves usable, so a missing key, unreadable texts, a leader
        // without a name and a set header flag all end in the empty-slot text and a hidden delete
        // button.
        ScriptingString* summary = nullptr;
        if (SlotHasRun(slot))
        {
            ScriptingString* runText = nullptr;
            ScriptingString* companion = nullptr;
            GameStateStore::SyncString(NewString(SlotKey(TitleTexts::kSlotKeyPrefixA, slot)), runText, false);
            GameStateStore::SyncString(NewString(SlotKey(TitleTexts::kSlotKeyPrefixB, slot)), companion,
                                       false);
            DelimitedRecord* record = NewDelimitedRecord(runText, companion);
            // The flag is shared by all records and tells of the latest read, so it must be
            // checked before another record is made.
            if (DelimitedRecord::LastReadFailed)
            {
                LogLine(std::string(TitleTexts::kDamagedSlotLog) + std::to_string(slot));
                // Players count slots from 1: slot 0 is named 1 in the message, while the log
                // keeps 0.
                ShowMessage(NewString(std::string(TitleTexts::kDamagedSlotMessage) +
                                      std::to_string(slot + 1) +
                                      std::string(TitleTexts::kDamagedSlotClosing)));
            }
            else
            {
                // The first member is the leader, and the name decides whether the run is worth a
                // summary.
                ScriptingString* leader = (*Required(record->members))[0]->Name;
                if (leader != nullptr && leader->length > 0 && !record->headerFlag)
                    summary = record->SummaryText();
            }
        }
        SpriteUI::UIButton* button = Required(SlotElement(slotButtons, slot));
        button->set_Text(summary != nullptr ? summary : NewString(TitleTexts::kEmptySlotText));
        ShowSlotObject(slotDeleteButtons, slot, summary != nullptr);
    }
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        Required(SlotElement(slotButtons, slot))->SetControlState(0);
}

void SaveSlotScreen::ShowMessage(ScriptingString* text)
{
    ShowSlotDialog(messagePanel);
    Required(messageText)->set_Text(text);
}

void SaveSlotScreen::Update()
{
    // Without this test the waiting text would overwrite the summaries every frame, even with no
    // fetch under way.
    if (!RemoteFetchOn() || !Required(fetchIndicator)->get_activeInHierarchy())
        return;
    const int32_t slot = GameStateStore::get_StoreIntD();
    std::string text(SlotHasRun(slot) ? TitleTexts::kWaitingSavedText : TitleTexts::kWaitingEmptyText);
    // Fills three places whatever the count: with dots at 2 the text gets two dots and one pad.
    for (int32_t place = 0; place < kDotPlaces; ++place)
        text += place < dots ? TitleTexts::kDotText : TitleTexts::kPadText;
    // The current slot comes from the store and may have no button, in which case the animation
    // runs on without a text.
    if (SpriteUI::UIButton* button = SlotElement(slotButtons, slot))
        button->set_Text(NewString(text));
    dotTime += OxlenEngine::Time::get_deltaTime();
    if (dotTime >= kDotInterval)
    {
        // Goes 1, 2, 3 and back to 1: after 3 the remainder is 0, which the next test lifts to 1.
        // The text was built above, so a new count appears on the next frame.
        dots = (dots + 1) % 4;
        if (dots < 1)
            dots = 1;
        dotTime = 0.0f;
    }
}

void SaveSlotScreen::SelectSlot(int32_t slot)
{
    if (SceneController::IsTransitionActive())
        return;
    // Set before anything else, since Update, OnSlotFetched and ContinueRun all ask the store for
    // the slot instead of being handed it.
    GameStateStore::set_StoreIntD(slot);
    ScriptingString* answer = PlatformServices::GetPlatformName();
    LogLine(std::string(TitleTexts::kSlotChosenLog) + std::to_string(slot) +
            std::string(TitleTexts::kSlotOwnerLog) + (answer != nullptr ? Utf8(answer) : std::string()));
    GameStateStore::SyncString(NewString(SlotKey(TitleTexts::kSlotOwnerKeyPrefix, slot)), answer, true);
    if (!RemoteFetchOn())
    {
        // Without a fetch the same answer path is taken at once; the null tables are not looked at
        // when useRemote is false.
        OnSlotFetched(false, nullptr, nullptr);
        return;
    }
    // Must be on before the request starts: OnSlotFetched turns it off, and an answer arriving at
    // once would otherwise leave it showing.
    Required(fetchIndicator)->SetActive(true);
    ShowSlotObject(slotBusyMarks, slot, true);
    // Keeps the player from deleting the slot while its fetch is pending; the Refresh in
    // OnSlotFetched decides anew whether the button shows.
    ShowSlotObject(slotDeleteButtons, slot, false);
    // The callback is found by name, so the string must match the one given in the registration
    // below.
    Required(AppLifecycle::get_Instance())
        ->StartServiceRequest(
            slot, SpriteUI::NewDelegateTo<SlotDecisionCallback, SaveSlotScreen>(this, "OnSlotFetched"));
}

void SaveSlotScreen::OnSlotFetched(bool useRemote, RemoteValueTable* local, RemoteValueTable* remote)
{
    // Order matters: turning the indicator off stops Update from writing the waiting text, then
    // Refresh restores the real texts that the empty-slot test below compares.
    Required(fetchIndicator)->SetActive(false);
    Refresh();
    if (useRemote)
    {
        ShowSlotDialog(saveChoiceObject);
        Required(saveChoiceObject->GetComponent<SaveChoicePanel>())->FillSummaries(local, remote);
        // Nothing is continued yet; the run waits for the player's decision in the save choice.
        return;
    }
    if (SlotShownEmpty(slotButtons, GameStateStore::get_StoreIntD()))
    {
        ShowSlotDialog(newRunOptions);
        return;
    }
    // Called before ContinueRun, which may leave this scene.
    Required(AppLifecycle::get_Instance())->ReadRemoteSlot(GameStateStore::get_StoreIntD());
    ContinueRun();
}

void SaveSlotScreen::CloseSaveChoice()
{
    Required(saveChoiceObject)->SetActive(false);
    // Hands the panel null tables, so that it no longer shows the two versions of the choice just
    // closed.
    Required(saveChoiceObject->GetComponent<SaveChoicePanel>())->FillSummaries(nullptr, nullptr);
}

void SaveSlotScreen::Start()
{
    Refresh();
    // Only steps 8, 14 and 100 continue by themselves. A set-up at step 10, for example, waits
    // until the player chooses its slot.
    if (GameStateStore::ScriptedRun && std::find(std::begin(kSetupSceneSteps), std::end(kSetupSceneSteps),
                                                 GameStateStore::ScriptedStep) != std::end(kSetupSceneSteps))
        ContinueRun();
}

void SaveSlotScreen::StartNewRun()
{
    if (SceneController::IsTransitionActive())
        return;
    // ContinueRun also comes here, when the options may never have been opened; hiding them again
    // changes nothing.
    Required(newRunOptions)->SetActive(false);
    GameStateStore::StartScriptedRun();
    Required(switcher)->ShowPanel(newRunPanel);
}

void SaveSlotScreen::StartEndlessRun()
{
    if (SceneController::IsTransitionActive())
        return;
    Required(newRunOptions)->SetActive(false);
    // Begins the set-up afresh each time, also when ContinueRun arrives with an endless set-up
    // already saved, so no earlier step is resumed.
    GameStateStore::StartScriptedRun();
    GameStateStore::ChooseOption3();
    GameStateStore::RunMode = true;
    // Saved after the option and the mode are set: ContinueRun restores from the store first and
    // recognises an endless set-up by RunMode.
    SaveAndHandOn();
    GameStateStore::SaveGroupA(true);
    Required(switcher)->ShowPanel(endlessPanel);
}

void SaveSlotScreen::ContinueRun()
{
    // Every decision below reads the state restored here, so nothing set in memory but not saved
    // survives a continue.
    GameStateStore::Restore();
    // A slot shown empty whose store holds no set-up has nothing to continue: its new run's set-up begins, so
    // that no run starts without a party (nor with the party of the run played before).
    if (!GameStateStore::ScriptedRun && slotButtons != nullptr &&
        SlotShownEmpty(slotButtons, GameStateStore::get_StoreIntD()))
    {
        StartNewRun();
        return;
    }
    if (!GameStateStore::ScriptedRun)
    {
        // A run past its set-up travels on unless it was saved with an end-of-run text, which is
        // then resumed instead of loading the travel scene.
        ScriptingString* resumeText = GameStateStore::get_ResumeText();
        if (resumeText == nullptr || resumeText->length == 0)
            SceneController::LoadLevelSimple(NewString(TitleTexts::kTravelScene));
        else
            GameStateStore::ResumeEndOfRun(resumeText);
        return;
    }
    // Tested before the step, so an endless set-up goes to its own panel whatever step was saved.
    if (GameStateStore::RunMode)
    {
        StartEndlessRun();
        return;
    }
    // Reached only by a normal set-up; the branches above have returned. The run continues without
    // music if there is no player.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayMusic(titleMusic, false, 0);
    // Compared unsigned: a negative point is beyond every range.
    const auto point = static_cast<uint32_t>(GameStateStore::ScriptedStep);
    // Steps fall back to the start of their stage: a run saved at 5 resumes at 1. A step of -1
    // becomes 4294967295 and, like 16 to 80, matches no branch, so no panel is shown.
    if (point < 8)
    {
        GameStateStore::ScriptedStep = 1;
        SaveAndHandOn();
        Required(switcher)->ShowPanel(newRunPanel);
    }
    else if (point == 8)
    {
        // The step stays 8, so opening the title scene again continues here by itself once more.
        Required(switcher)->ShowPanel(resumePanelA);
    }
    else if (point <= 12)
    {
        // Steps 9 to 12 restart at 9. Member 1 is put back to full health, well and without the
        // role flag, whatever the save held, and the result is saved before the panel opens.
        GameStateStore::ScriptedStep = 9;
        MemberRecord* member = GameStateStore::MemberInSlot(1);
        member->Health = 100;
        member->Status = MemberRecord::kWell;
        member->RoleFlag = false;
        SaveAndHandOn();
        Required(switcher)->ShowPanel(resumePanelB);
    }
    else if (point <= 14)
    {
        // Saving 13 in place of 14 also stops Start from continuing by itself the next time, as 13
        // is not among its steps.
        GameStateStore::ScriptedStep = 13;
        SaveAndHandOn();
        Required(switcher)->ShowPanel(resumePanelC);
    }
    else if (point == 15)
    {
        Required(switcher)->ShowPanel(resumePanelD);
    }
    else if (point == 81)
    {
        // Shows no panel: the run ends directly with this record.
        GameStateStore::EndRun(ValueRecord::MakeKind7(0, 12, 0, 1, NewString(TitleTexts::kSetupRecordText),
                                                      0.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.5f),
                               0);
    }
    else if (point == 100)
    {
        // Shows the same panel as the steps below 8, but leaves the step at 100 and saves nothing.
        Required(switcher)->ShowPanel(newRunPanel);
    }
}

void SaveSlotScreen::AskDelete(int32_t slot)
{
    // Comes before the dialog is shown, because its OnEnable builds the title from the current
    // slot and Confirm deletes that slot. The slot stays current even if the player cancels.
    GameStateStore::set_StoreIntD(slot);
    ShowSlotDialog(deleteDialogObject);
}

void SaveSlotScreen::CancelFetch()
{
    // Stopped before the indicator is read: if the stop has already led to OnSlotFetched, the
    // indicator is off and no second answer is given. The object's own active flag is read, so a
    // hidden parent does not pass for a finished fetch.
    PlatformServices::StopPendingWait();
    // A stopped load answers through its failure callback; only a fetch still waiting is answered here.
    if (Required(fetchIndicator)->get_activeSelf())
        OnSlotFetched(false, nullptr, nullptr);
}

void SaveSlotScreen::ShowPreviousPanel()
{
    Required(switcher)->ShowPanel(switcher->previousPanel);
}

void SaveSlotScreen::HideNewRunOptions()
{
    // Starts nothing and clears nothing; the chosen slot remains the current one.
    Required(newRunOptions)->SetActive(false);
}

void SaveSlotScreen::HideMessage()
{
    Required(messagePanel)->SetActive(false);
}

void DeleteSlotDialog::OnEnable()
{
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(openSound);
    // The title is optional. Slot 2 is named 3, matching the numbering of the damaged-slot
    // message.
    if (titleText != nullptr)
        titleText->set_Text(NewString(std::string(TitleTexts::kDeleteTitle) +
                                      std::to_string(GameStateStore::get_StoreIntD() + 1) +
                                      std::string(TitleTexts::kDeleteClosing)));
}

void DeleteSlotDialog::Confirm()
{
    // The keys go first, since Refresh reads the store and would otherwise show the deleted run
    // again; the remote sync comes last, once they are gone.
    GameStateStore::DeleteSlotKeys(GameStateStore::get_StoreIntD());
    Required(screen)->Refresh();
    get_gameObject()->SetActive(false);
    PersistenceStore::SyncRemote(true);
}

void DeleteSlotDialog::Cancel()
{
    get_gameObject()->SetActive(false);
}

void RegisterSaveSlotScreen(script_runtime::ImageBuilder& image)
{
    // CloseSaveChoice is registered under two names, its own and "Open", so both close the save
    // choice. The constructor entry is what gives dots its starting 1.
    image.Class<SaveSlotScreen, OxlenEngine::MonoBehaviour>("", "SaveSlotScreen")
        .Field<&SaveSlotScreen::switcher>("switcher")
        .Field<&SaveSlotScreen::newRunPanel>("newRunPanel")
        .Field<&SaveSlotScreen::endlessPanel>("endlessPanel")
        .Field<&SaveSlotScreen::resumePanelA>("resumePanelA")
        .Field<&SaveSlotScreen::resumePanelB>("resumePanelB")
        .Field<&SaveSlotScreen::resumePanelC>("resumePanelC")
        .Field<&SaveSlotScreen::resumePanelD>("resumePanelD")
        .Field<&SaveSlotScreen::deleteDialogObject>("deleteDialogObject")
        .Field<&SaveSlotScreen::newRunOptions>("newRunOptions")
        .Field<&SaveSlotScreen::saveChoiceObject>("saveChoiceObject")
        .Field<&SaveSlotScreen::fetchIndicator>("fetchIndicator")
        .Field<&SaveSlotScreen::messagePanel>("messagePanel")
        .Field<&SaveSlotScreen::messageText>("messageText")
        .Field<&SaveSlotScreen::titleMusic>("titleMusic")
        .Field<&SaveSlotScreen::slotButtons>("slotButtons")
        .Field<&SaveSlotScreen::slotDeleteButtons>("slotDeleteButtons")
        .Field<&SaveSlotScreen::slotBusyMarks>("slotBusyMarks")
        .Field<&SaveSlotScreen::dots>("dots")
        .Field<&SaveSlotScreen::dotTime>("dotTime")
        .Constructor<&SaveSlotScreen::Construct>()
        .Method<&SaveSlotScreen::Start>("Start")
        .Method<&SaveSlotScreen::Refresh>("Refresh")
        .Method<&SaveSlotScreen::ShowMessage>("ShowMessage")
        .Method<&SaveSlotScreen::Update>("Update")
        .Method<&SaveSlotScreen::SelectSlot>("SelectSlot")
        .Method<&SaveSlotScreen::SelectSlot0>("SelectSlot0")
        .Method<&SaveSlotScreen::SelectSlot1>("SelectSlot1")
        .Method<&SaveSlotScreen::SelectSlot2>("SelectSlot2")
        .Method<&SaveSlotScreen::SelectSlot3>("SelectSlot3")
        .Method<&SaveSlotScreen::OnSlotFetched>("OnSlotFetched")
        .Method<&SaveSlotScreen::CloseSaveChoice>("CloseSaveChoice")
        .Method<&SaveSlotScreen::CloseSaveChoice>("Open")
        .Method<&SaveSlotScreen::StartNewRun>("StartNewRun")
        .Method<&SaveSlotScreen::StartEndlessRun>("StartEndlessRun")
        .Method<&SaveSlotScreen::ContinueRun>("ContinueRun")
        .Method<&SaveSlotScreen::AskDelete>("AskDelete")
        .Method<&SaveSlotScreen::AskDelete0>("AskDelete0")
        .Method<&SaveSlotScreen::AskDelete1>("AskDelete1")
        .Method<&SaveSlotScreen::AskDelete2>("AskDelete2")
        .Method<&SaveSlotScreen::AskDelete3>("AskDelete3")
        .Method<&SaveSlotScreen::CancelFetch>("CancelFetch")
        .Method<&SaveSlotScreen::ShowPreviousPanel>("ShowPreviousPanel")
        .Method<&SaveSlotScreen::HideNewRunOptions>("HideNewRunOptions")
        .Method<&SaveSlotScreen::HideMessage>("HideMessage")
        .Method<&SaveSlotScreen::DoNothing>("DoNothing");
    // The dialog reaches the slot screen through its screen field, which Confirm needs for the
    // refresh.
    image.Class<DeleteSlotDialog, OxlenEngine::MonoBehaviour>("", "DeleteSlotDialog")
        .Field<&DeleteSlotDialog::openSound>("openSound")
        .Field<&DeleteSlotDialog::screen>("screen")
        .Field<&DeleteSlotDialog::titleText>("titleText")
        .Method<&DeleteSlotDialog::OnEnable>("OnEnable")
        .Method<&DeleteSlotDialog::Confirm>("Confirm")
        .Method<&DeleteSlotDialog::Cancel>("Cancel");
}
} // namespace Morrowcart
