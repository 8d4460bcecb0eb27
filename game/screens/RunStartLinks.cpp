/*
 * Answers menu buttons by changing the run's state in GameStateStore, asking a ScreenSwitcher for
 * a panel, or leaving for another scene. The handlers keep no state of their own: the panel links
 * read just their switcher and panel name, and the rest work through static calls. Where a handler
 * both changes state and moves on, the state comes first, so that the panel or scene that opens
 * finds it in place. The registration at the end ties the handlers to the names scripts know them
 * by.
 */
#include "game/screens/RunStartLinks.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/SetupTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"

namespace Morrowcart
{
namespace
{
// The launch's full ammunition, and the set-up point of a run sent back to the set-up scene.
constexpr int32_t kRefilledSupply8 = 100;
constexpr int32_t kBackToSetupStep = 14;
} // namespace

// The four choices lead to the same panelName; what tells them apart afterwards is the option held
// in GameStateStore, so it is set before the panel shows.
void StartOptionPanel::ChooseOption1()
{
    GameStateStore::ChooseOption1();
    ShowNext();
}

void StartOptionPanel::ChooseOption2()
{
    GameStateStore::ChooseOption2();
    ShowNext();
}

void StartOptionPanel::ChooseOption3()
{
    GameStateStore::ChooseOption3();
    ShowNext();
}

void StartOptionPanel::ChooseOption4()
{
    GameStateStore::ChooseOption4();
    ShowNext();
}

void StartOptionPanel::ShowNext()
{
    Required(switcher)->ShowPanelByName(panelName);
}

void PanelLink::ShowPanel()
{
    Required(switcher)->ShowPanelByName(panelName);
}

void ModeLink::Show()
{
    Required(switcher)->ShowPanelByName(panelName);
}

void RefillLoader::Load()
{
    // Set before the load is requested, because the load runs asynchronously and the new scene
    // should start from the refilled amount.
    GameStateStore::set_Supply8(kRefilledSupply8);
    OxlenEngine::Application::LoadLevelAsync(NewString(SetupTexts::kOutcomeScene), -1, false, false);
}

void RunSceneLinks::ToTravel()
{
    SceneController::LoadLevelSimple(NewString(SetupTexts::kTravelScene));
}

// Sends the run back through the title scene's slot screen: its Start finds step 14 among the
// set-up scene steps and calls ContinueRun, which puts the step at 13 and shows resumePanelC.
void RunSceneLinks::ToSetup()
{
    GameStateStore::ScriptedStep = kBackToSetupStep;
    // The save has to precede the scene change, since ContinueRun restores the slot first and
    // would otherwise work from the step saved earlier.
    GameStateStore::Save(true, true);
    SceneController::LoadLevelSimple(NewString(SetupTexts::kSetupScene));
}

void RunSceneLinks::EndWithRecord()
{
    GameStateStore::EndRun(ValueRecord::MakeKind2(), 0);
}

void RegisterRunStartLinks(script_runtime::ImageBuilder& image)
{
    // The strings are the names by which scripts reach these members, so renaming a C++ member
    // must leave them as they are.
    image.Class<StartOptionPanel, OxlenEngine::MonoBehaviour>("", "StartOptionPanel")
        .Field<&StartOptionPanel::switcher>("switcher")
        .Field<&StartOptionPanel::panelName>("panelName")
        .Method<&StartOptionPanel::ChooseOption1>("ChooseOption1")
        .Method<&StartOptionPanel::ChooseOption2>("ChooseOption2")
        .Method<&StartOptionPanel::ChooseOption3>("ChooseOption3")
        .Method<&StartOptionPanel::ChooseOption4>("ChooseOption4")
        .Method<&StartOptionPanel::ShowNext>("ShowNext");
    image.Class<PanelLink, OxlenEngine::MonoBehaviour>("", "PanelLink")
        .Field<&PanelLink::switcher>("switcher")
        .Field<&PanelLink::panelName>("panelName")
        .Method<&PanelLink::Show>("Show")
        .Method<&PanelLink::ShowPanel>("ShowPanel");
    image.Class<ModeLink, OxlenEngine::MonoBehaviour>("", "ModeLink")
        .Field<&ModeLink::switcher>("switcher")
        .Field<&ModeLink::panelName>("panelName")
        .Method<&ModeLink::Show>("Show");
    image.Class<RefillLoader, OxlenEngine::MonoBehaviour>("", "RefillLoader")
        .Method<&RefillLoader::Load>("Load");
    image.Class<RunSceneLinks, OxlenEngine::MonoBehaviour>("", "RunSceneLinks")
        .Method<&RunSceneLinks::ToTravel>("ToTravel")
        .Method<&RunSceneLinks::ToSetup>("ToSetup")
        .Method<&RunSceneLinks::EndWithRecord>("EndWithRecord");
}
} // namespace Morrowcart
