/*
 * Runs the travelling screen: it starts and halts the run, animates the status label and refreshes
 * whichever status view is visible. StartTravel and StopTravel set the moving flag on the shared
 * RunController, while the label's animation is kept here as a flag and a time stamp that Update
 * checks against the scene clock. The flags on SceneController and the mode flags of the game
 * store decide what is shown. RunController must exist for starting and stopping, whereas Start
 * copes without it.
 */
#include "game/screens/TravelScreen.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/TravelPanels.h"
#include "game/screens/TravelStatsText.h"
#include "game/screens/TravelTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/time/Time.h"
#include "sprite_ui/controls/SpriteControlBase.h"

#include <iterator>
#include <string>

namespace Morrowcart
{
namespace
{
// The goal that counts the turns travelled without a stop.
constexpr int32_t kNonStopGoal = 13;

bool ComponentActiveInHierarchy(OxlenEngine::Component* component)
{
    // The component is tested first, so a missing or destroyed one counts as inactive and its game
    // object is not touched.
    return OxlenEngine::Object::op_Implicit(component) &&
           component->get_gameObject()->get_activeInHierarchy();
}

void SetActive(OxlenEngine::GameObject* gameObject, bool active)
{
    Required(gameObject)->SetActive(active);
}

// The switcher's panel of the name; none when it has none.
OxlenEngine::GameObject* PanelNamed(ScreenSwitcher* switcher, ScriptingString* name)
{
    const std::string wanted = name != nullptr ? Utf8(name) : std::string();
    ScriptingArrayOf<PanelEntry*>* entries = Required(switcher)->entries;
    for (uint64_t i = 0; entries != nullptr && i < entries->length; ++i)
    {
        PanelEntry* entry = (*entries)[i];
        // Entries whose object is gone are passed over before the name is read. The names are
        // compared by content, and the first match wins.
        if (entry != nullptr && OxlenEngine::Object::op_Implicit(entry->panelObject) &&
            Utf8(entry->panelObject->get_name()) == wanted)
            return entry->panelObject;
    }
    return nullptr;
}

// For callers that cannot work without the controller; Start asks for the instance itself and
// skips the timer when there is none.
RunController* Run()
{
    return Required(RunController::get_Instance());
}
} // namespace

void TravelScreen::Construct()
{
    labelInterval = 0.2f;
}

void TravelScreen::Start()
{
    if (GameStateStore::ScriptedRun)
    {
        SetActive(Required(statusLabel)->get_gameObject(), false);
        SetActive(practiceHiddenObjectB, false);
        SetActive(practiceHiddenObject, false);
    }
    SceneController::RunActive = true;
    RunController* run = RunController::get_Instance();
    // A last turn time of -1 marks a timer not yet started, and it is set to the current clock. A
    // time already stored, such as 12.5, is kept, so starting the screen again does not restart
    // the wait for the turn.
    if (run != nullptr && run->get_LastTurnTime() == -1.0f)
        run->set_LastTurnTime(SceneController::get_GameTime());
    Required(statusDisplay)->Refresh();
    if (!GameStateStore::RunMode)
        SetActive(runModeObject, false);
}

void TravelScreen::Update()
{
    if (!labelAnimating)
        return;
    const float now = SceneController::get_GameTime();
    // Strictly later than the interval: with a change at 10.0 and an interval of 0.2, the label
    // stays at 10.1 and moves on at 10.25.
    if (!(now > labelChangedAt + labelInterval))
        return;
    ScriptingString* current = Required(statusLabel)->get_Text();
    const std::string text = current != nullptr ? Utf8(current) : std::string();
    size_t next = 0;
    // The position in the cycle is not stored but found from the label's own text, so the texts
    // must differ from each other; of two equal ones the last would win. The last text wraps
    // round: in a cycle of three, index 2 gives 3 % 3 = 0.
    for (size_t i = 0; i < std::size(TravelTexts::kLabelCycle); ++i)
        if (current != nullptr && text == TravelTexts::kLabelCycle[i])
            next = (i + 1) % std::size(TravelTexts::kLabelCycle);
    statusLabel->set_Text(NewString(TravelTexts::kLabelCycle[next]));
    // Counts from now, not from the missed due time, so a long frame moves the label by one text
    // and nothing is caught up.
    labelChangedAt = SceneController::get_GameTime();
}

void TravelScreen::StartTravel()
{
    // A party that cannot set off is told why rather than shown travelling on the spot.
    if (!TravelControls::PartyMayGo())
        return;
    Run()->moving = true;
    StartLabelAnimation();
}

void TravelScreen::StartLabelAnimation()
{
    labelAnimating = true;
    labelChangedAt = SceneController::get_GameTime();
    // The animation begins at index 2, so the cycle needs at least three texts. Update finds this
    // text and goes on from there.
    Required(statusLabel)->set_Text(NewString(TravelTexts::kLabelCycle[2]));
}

void TravelScreen::StopTravel()
{
    RunController* run = Run();
    run->moving = false;
    run->exitRequested = false;
    Required(statusLabel)->set_Text(NewString(TravelTexts::kLabelResting));
    // Cleared along with the resting text, since Update would otherwise write a text of the cycle
    // over it.
    labelAnimating = false;
    SceneController::ShowPanelAfterTransition(stopSwitcher, PanelNamed(stopSwitcher, stopPanelName));
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->ResetCount(kNonStopGoal);
}

void TravelScreen::StopLabelAnimation()
{
    // Ends the active state of the run but leaves the controller's moving flag alone; StopTravel
    // does the reverse.
    SceneController::RunActive = false;
    Required(statusLabel)->set_Text(NewString(TravelTexts::kLabelResting));
    labelAnimating = false;
}

void TravelScreen::ShowUiRoot()
{
    // The flag is shared through SceneController, so the root is activated once until the flag is
    // cleared.
    if (SceneController::UiRootShown)
        return;
    SetActive(SceneController::get_InterfaceRoot(), true);
    SceneController::UiRootShown = true;
}

void TravelScreen::OpenPauseMenu()
{
    SetActive(SceneController::get_UiRoot(), true);
    OxlenEngine::Time::set_timeScale(0.0f);
}

void TravelScreen::RefreshPracticeHiddenObject()
{
    SetActive(practiceHiddenObject, !GameStateStore::ScriptedRun);
}

void TravelScreen::RefreshStatus()
{
    // The status display has precedence when both are active, and with neither active nothing is
    // refreshed.
    if (ComponentActiveInHierarchy(statusDisplay))
        statusDisplay->Refresh();
    else if (ComponentActiveInHierarchy(statsText))
        statsText->Refresh();
}

void RegisterTravelScreen(script_runtime::ImageBuilder& image)
{
    // Two methods are registered under a second name: StopTravel also as Exit, RefreshStatus also
    // as Refresh. A change to either affects callers of both names.
    image.Class<TravelScreen, OxlenEngine::MonoBehaviour>("", "TravelScreen")
        .Field<&TravelScreen::statusDisplay>("statusDisplay")
        .Field<&TravelScreen::statsText>("statsText")
        .Field<&TravelScreen::stopSwitcher>("stopSwitcher")
        .Field<&TravelScreen::stopPanelName>("stopPanelName")
        .Field<&TravelScreen::practiceHiddenObject>("practiceHiddenObject")
        .Field<&TravelScreen::runModeObject>("runModeObject")
        .Field<&TravelScreen::statusLabel>("statusLabel")
        .Field<&TravelScreen::practiceHiddenObjectB>("practiceHiddenObjectB")
        .Field<&TravelScreen::labelAnimating>("labelAnimating")
        .Field<&TravelScreen::labelInterval>("labelInterval")
        .Field<&TravelScreen::labelChangedAt>("labelChangedAt")
        .Constructor<&TravelScreen::Construct>()
        .Method<&TravelScreen::Start>("Start")
        .Method<&TravelScreen::Update>("Update")
        .Method<&TravelScreen::StartTravel>("StartTravel")
        .Method<&TravelScreen::StartLabelAnimation>("StartLabelAnimation")
        .Method<&TravelScreen::StopTravel>("StopTravel")
        .Method<&TravelScreen::StopTravel>("Exit")
        .Method<&TravelScreen::StopLabelAnimation>("StopLabelAnimation")
        .Method<&TravelScreen::ShowUiRoot>("ShowUiRoot")
        .Method<&TravelScreen::OpenPauseMenu>("OpenPauseMenu")
        .Method<&TravelScreen::RefreshPracticeHiddenObject>("RefreshPracticeHiddenObject")
        .Method<&TravelScreen::RefreshStatus>("RefreshStatus")
        .Method<&TravelScreen::RefreshStatus>("Refresh");
}
} // namespace Morrowcart
