/*
 * Moves the screen on to a target panel after a delay measured on the scene clock. OnEnable
 * records the start time and readies the trigger, Update checks the time, and Trigger makes a
 * loader and hands it the switcher and the panel. Start also serves a run resumed during set-up,
 * choosing a panel by the scripted step before the wait begins anew.
 */
#include "game/screens/TimedPanelAdvance.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/SceneLoader.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
void TimedPanelAdvance::Construct()
{
    delay = 7.0f;
}

void TimedPanelAdvance::Start()
{
    if (GameStateStore::ScriptedRun)
    {
        // Stays null for steps other than 8, 9, 13 and 15, and the switcher is then left alone.
        OxlenEngine::GameObject* panel = nullptr;
        switch (GameStateStore::ScriptedStep)
        {
        case 8:
            panel = resumePanelA;
            break;
        case 9:
            panel = resumePanelB;
            break;
        case 13:
            panel = resumePanelC;
            break;
        case 15:
            panel = resumePanelD;
            break;
        default:
            break;
        }
        if (panel != nullptr)
            Required(switcher)->ShowPanel(panel);
    }
    // Restarts the wait from this moment, after any change of panel, even if the component was
    // enabled earlier.
    OnEnable();
}

void TimedPanelAdvance::OnEnable()
{
    startTime = SceneController::get_GameTime();
    triggered = false;
}

void TimedPanelAdvance::Update()
{
    // With a start at 20 and a delay of 7, a clock at 27 does not trigger yet; the first later
    // reading does.
    if (SceneController::get_GameTime() > startTime + delay &&
        OxlenEngine::Object::op_Equality(loader, nullptr) && !triggered)
        Trigger();
}

void TimedPanelAdvance::Trigger()
{
    auto* clone =
        OxlenEngine::CastTo<OxlenEngine::GameObject>(OxlenEngine::Object::Instantiate(loaderPrefab));
    // Kept in the field because Update tests it: while this loader exists, no second one is made,
    // even after a new enable.
    loader = Required(clone)->GetComponent<SceneLoader>();
    Required(loader)->FadeToPanel(switcher, targetPanel);
    // Holds Update back once the loader is gone, until the next OnEnable clears it.
    triggered = true;
}

void TimedPanelAdvance::ClearReferences()
{
    // Drops the object pointers only; the start time, the delay and the triggered flag keep their
    // values.
    switcher = nullptr;
    targetPanel = nullptr;
    resumePanelA = nullptr;
    resumePanelB = nullptr;
    resumePanelC = nullptr;
    resumePanelD = nullptr;
    loader = nullptr;
    loaderPrefab = nullptr;
}

void RegisterTimedPanelAdvance(script_runtime::ImageBuilder& image)
{
    image.Class<TimedPanelAdvance, OxlenEngine::MonoBehaviour>("", "TimedPanelAdvance")
        .Field<&TimedPanelAdvance::startTime>("startTime")
        .Field<&TimedPanelAdvance::delay>("delay")
        .Field<&TimedPanelAdvance::triggered>("triggered")
        .Field<&TimedPanelAdvance::switcher>("switcher")
        .Field<&TimedPanelAdvance::targetPanel>("targetPanel")
        .Field<&TimedPanelAdvance::resumePanelA>("resumePanelA")
        .Field<&TimedPanelAdvance::resumePanelB>("resumePanelB")
        .Field<&TimedPanelAdvance::resumePanelC>("resumePanelC")
        .Field<&TimedPanelAdvance::resumePanelD>("resumePanelD")
        .Field<&TimedPanelAdvance::loader>("loader")
        .Field<&TimedPanelAdvance::loaderPrefab>("loaderPrefab")
        .Constructor<&TimedPanelAdvance::Construct>()
        .Method<&TimedPanelAdvance::Start>("Start")
        .Method<&TimedPanelAdvance::OnEnable>("OnEnable")
        .Method<&TimedPanelAdvance::Update>("Update")
        .Method<&TimedPanelAdvance::Trigger>("Trigger")
        .Method<&TimedPanelAdvance::ClearReferences>("ClearReferences");
}
} // namespace Morrowcart
