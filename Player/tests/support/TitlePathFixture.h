#pragma once
#include "game/flow/RunController.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/TitleMenu.h"
#include "game/screens/TitleTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "support/GameScenesFixture.h"
#include "support/InputRecorder.h"
#include "support/RunViewPoints.h"
#include "tools/datafolder/RunScene.h"

#include <optional>
#include <string>

// The game's scenes from the title on, pressed by injected touches through the views' real cameras onto the
// kit controls' colliders, at world points of the views (kRunViewHeight high around the origin).
class TitlePathTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();
    }

    // Frames until the level is loaded (at most the frames given); whether it is.
    static bool RunUntilLoaded(std::string_view level, int frames = 80)
    {
        for (int frame = 0; frame < frames && LoadedLevel() != level; ++frame)
            RunFrame();
        return LoadedLevel() == level;
    }
    static void RunFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            RunFrame();
    }
    // A tap on the world point: the finger lands, a frame runs, it lifts, a frame runs.
    void Tap(Vector3f at) { TapAt(fingers, view->Over(at.x, at.y)); }
    // The title once loaded with its intro done (at most 40 frames after the load); null when it does not
    // load.
    static Morrowcart::TitleMenu* ShownTitle()
    {
        if (!RunUntilLoaded(Morrowcart::TitleTexts::kTitleScene))
            return nullptr;
        Morrowcart::TitleMenu* title = Morrowcart::TitleMenu::get_Instance();
        for (int frame = 0; title != nullptr && frame < 40 && !title->introDone; ++frame)
            RunFrame();
        return title;
    }
    // A run led by "Ada" saved in slot 1, its end pending where the resume text is not empty.
    static void SaveRunInSlotOne(const char* resumeText)
    {
        Morrowcart::GameStateStore::set_StoreIntD(1);
        Morrowcart::GameStateStore::SetMemberName(Morrowcart::NewString("Ada"), 0);
        Morrowcart::GameStateStore::StartOption = 1;
        Morrowcart::GameStateStore::ScriptedRun = false;
        Morrowcart::GameStateStore::set_ResumeText(Morrowcart::NewString(resumeText));
        Morrowcart::GameStateStore::Save(false, false);
    }
    // The run saved in slot 1 continued from its slot at the title: the slot tapped; whether the run scene
    // loaded.
    bool ContinueSlotOneRun()
    {
        if (ShownTitle() == nullptr)
            return false;
        Tap(kSlotButtonPositions[1]);
        if (!RunUntilLoaded(Morrowcart::TitleTexts::kTravelScene))
            return false;
        RunFrames(5);
        return true;
    }
    // The arrival of the stop the run stands at, once it shows, passed by a touch on its continue: the frames
    // until the stop's panel shows; whether it does.
    bool ContinueIntoTheStop()
    {
        Morrowcart::ArrivalPresenter* presenter = Morrowcart::RunController::get_Instance()->arrivalPresenter;
        for (int frame = 0; frame < 40 && !presenter->get_gameObject()->get_activeInHierarchy(); ++frame)
            RunFrame();
        RunFrames(3);
        Tap(kArrivalContinueButton);
        for (int frame = 0; frame < 100 && !presenter->stopPanel->get_activeInHierarchy(); ++frame)
            RunFrame();
        return presenter->stopPanel->get_activeInHierarchy();
    }

    std::optional<RunViewPoints> view;
    InjectedFingers fingers;
};
