/*
 * Steps through the stages of a run, shows each as open or closed, and starts the run. Next and
 * Previous move the selection and leave all drawing to Refresh, which also writes an open stage to
 * the store. StartRun is static and does not see the selection: it picks the scene from the
 * store's mode and step, so the store is the link between choosing a stage and starting it.
 */
#include "game/screens/StagePicker.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/StateTextTable.h"
#include "game/screens/SetupTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"

#include <array>
#include <string_view>

namespace Morrowcart
{
namespace
{
// The last valid selection, used for the range check and for both wraps. The texts and bars are
// indexed by stage, so each of those tables needs an entry for every stage from 0 to this one.
constexpr int32_t kPickerLastStage = 5;
// The stage that opens once every goal is done.
constexpr int32_t kAllGoalsStage = 4;
// The closed stages' pictures follow the open stages'.
constexpr int32_t kClosedPictureOffset = 5;
// The set-up points: the endless set-up, and a run started from its stage.
constexpr int32_t kPickerEndlessStep = 100;
constexpr int32_t kStageStartStep = 81;

// The three rating bars of each stage.
constexpr std::array<std::array<float, 3>, 6> kStageBars = {{{0.6f, 0.6f, 0.6f},
                                                             {0.2f, 1.0f, 0.6f},
                                                             {0.8f, 0.2f, 0.8f},
                                                             {1.0f, 0.6f, 0.2f},
                                                             {0.4f, 0.4f, 1.0f},
                                                             {1.0f, 1.0f, 1.0f}}};

// The stage's open mark: the null-reference error without the marks, the index error past their end.
bool IsStageMarkedOpen(int32_t stage)
{
    ScriptingArrayOf<bool>* marks = Required(GameStateStore::FlagSetB);
    if (stage < 0 || static_cast<uint64_t>(stage) >= marks->length)
        RaiseIndexOutOfRange();
    return (*marks)[static_cast<uint64_t>(stage)];
}
} // namespace

void StagePicker::Start()
{
    // Without a tracker its getter logs and no goal counts as done.
    ProgressTracker* tracker = ProgressTracker::get_Instance();
    // Comes before Refresh, which reads the open marks, so a selection of stage 4 is drawn as open
    // straight away.
    if (tracker != nullptr && tracker->AllGoalsDone())
        StateTextTable::UnlockAvatar(kAllGoalsStage);
    Refresh();
}

// Redraws everything for the current selection and may be called again at any time. The range is
// checked first because the selection indexes the text and bar tables below.
void StagePicker::Refresh()
{
    if (selection < 0 || selection > kPickerLastStage)
        RaiseIndexOutOfRange();
    // Stage 0 is settled by the first test and needs no marks at all. For stages 1 to 5 the mark
    // is read before AllOptionsOpen, so the marks must exist even when every option is open.
    const bool closed = selection > 0 && !IsStageMarkedOpen(selection) && !SceneController::AllOptionsOpen;
    const auto stage = static_cast<size_t>(selection);
    if (closed)
    {
        // A closed stage is shown but not stored: the store keeps the last stage index it was
        // given, and the start object is hidden. The description and the bars are not updated
        // either.
        Required(openObjectA)->SetActive(false);
        Required(openObjectB)->SetActive(false);
        // Closed stage 3 plays animation 5 + 3 = 8. Stage 0 is never closed, so animation 5 stays
        // free for the open stage 5.
        Required(picture)->PlayAnimIndex(kClosedPictureOffset + selection);
        Required(lockObject)->SetActive(true);
        Required(startObject)->SetActive(false);
        Required(lockText)->set_Text(NewString(SetupTexts::kStageLockTexts[stage]));
    }
    else
    {
        // Browsing to an open stage is already the choice; no later step confirms it.
        GameStateStore::set_StageIndex(selection);
        Required(openObjectA)->SetActive(true);
        Required(openObjectB)->SetActive(true);
        Required(picture)->PlayAnimIndex(selection);
        Required(lockObject)->SetActive(false);
        Required(startObject)->SetActive(true);
        Required(descriptionText)->set_Text(NewString(SetupTexts::kStageDescriptions[stage]));
        Required(bar1)->set_Value(kStageBars[stage][0]);
        Required(bar2)->set_Value(kStageBars[stage][1]);
        Required(bar3)->set_Value(kStageBars[stage][2]);
    }
    Required(stageNameText)->set_Text(NewString(SetupTexts::kStageNames[stage]));
}

// Goes from 4 to 5 and from 5 to 0. The comparison also brings a selection above 5 back to 0, so
// Refresh gets a valid one.
void StagePicker::Next()
{
    selection = selection >= kPickerLastStage ? 0 : selection + 1;
    Refresh();
}

// Goes from 1 to 0 and from 0 to 5; a negative selection also lands on 5.
void StagePicker::Previous()
{
    selection = selection <= 0 ? kPickerLastStage : selection - 1;
    Refresh();
}

// RunMode is tested first and wins over the endless set-up step. Only the last case changes the
// scripted step and the outcome record; the other two leave both as they were. Any loadMode other
// than 0 is passed on as true, and Begin passes 0.
void StagePicker::StartRun(int32_t loadMode)
{
    std::string_view scene;
    if (GameStateStore::RunMode)
        scene = SetupTexts::kTravelScene;
    else if (GameStateStore::ScriptedStep == kPickerEndlessStep)
        scene = SetupTexts::kSetupScene;
    else
    {
        GameStateStore::ScriptedStep = kStageStartStep;
        GameStateStore::OutcomeRecord = ValueRecord::MakeKind7(
            0, 12, 0, 1, NewString(SetupTexts::kStageStartText), 0.0f, 0.0f, 0.0f, 5.0f, 35.0f, 1.5f);
        scene = SetupTexts::kRecordScene;
    }
    SceneController::LoadLevel(NewString(scene), loadMode != 0);
    // Saved after the branches, so the save includes the step and the record set for a stage
    // start.
    GameStateStore::Save(true, true);
}

void StagePicker::ShowPanel()
{
    Required(switcher)->ShowPanelByName(panelName);
}

// Begin is registered beside StartRun, which gives callers that pass no argument a way to start
// with load mode 0.
void RegisterStagePicker(script_runtime::ImageBuilder& image)
{
    image.Class<StagePicker, OxlenEngine::MonoBehaviour>("", "StagePicker")
        .Field<&StagePicker::switcher>("switcher")
        .Field<&StagePicker::panelName>("panelName")
        .Field<&StagePicker::openObjectA>("openObjectA")
        .Field<&StagePicker::openObjectB>("openObjectB")
        .Field<&StagePicker::picture>("picture")
        .Field<&StagePicker::selection>("selection")
        .Field<&StagePicker::stageNameText>("stageNameText")
        .Field<&StagePicker::descriptionText>("descriptionText")
        .Field<&StagePicker::bar1>("bar1")
        .Field<&StagePicker::bar2>("bar2")
        .Field<&StagePicker::bar3>("bar3")
        .Field<&StagePicker::startObject>("startObject")
        .Field<&StagePicker::lockObject>("lockObject")
        .Field<&StagePicker::lockText>("lockText")
        .Method<&StagePicker::Start>("Start")
        .Method<&StagePicker::Refresh>("Refresh")
        .Method<&StagePicker::Next>("Next")
        .Method<&StagePicker::Previous>("Previous")
        .Method<&StagePicker::Begin>("Begin")
        .Method<&StagePicker::StartRun>("StartRun")
        .Method<&StagePicker::ShowPanel>("ShowPanel");
}
} // namespace Morrowcart
