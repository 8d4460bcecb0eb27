/*
 * Runs the arrival screen as two coroutines that share ShowPanel before their yield and
 * FinishArrival after starting their animation. Run phase, mode flags, hour and endless title come
 * from static state in the game state store, and the routines read what it holds when they resume,
 * not when they were started. Continue later reads the title label back to decide whether the run
 * ends, which ties it to the text ShowPanel wrote.
 */
#include "game/screens/ArrivalPresenter.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/StopTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <iterator>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr int32_t kArrivalGoal = 8;
constexpr int32_t kFirstDayHour = 7;
constexpr int32_t kLastDayHour = 18;

std::string PhaseName(int32_t phase)
{
    // A phase outside the name table, a negative one included, is logged as its number.
    if (phase >= 0 && phase < static_cast<int32_t>(std::size(StopTexts::kRunPhaseNames)))
        return std::string(StopTexts::kRunPhaseNames[phase]);
    return std::to_string(phase);
}

void Hide(SpriteUI::SpriteText* label)
{
    Required(label)->get_gameObject()->SetActive(false);
}
} // namespace

void ArrivalPresenter::ShowPanel(ScriptingString* title)
{
    Required(titleLabel)->set_Text(title);
    Required(switcher)->ShowPanel(get_gameObject());
    // Both are hidden for each arrival, because the routines turn on at most one and the other may
    // still show from an earlier stop.
    Hide(modeLabelA);
    Hide(modeLabelB);
}

SpriteUI::SpriteText* ArrivalPresenter::ModeLabel() const
{
    return Required(Store::ScheduledFlag ? modeLabelA : modeLabelB);
}

void ArrivalPresenter::FinishArrival()
{
    LogLine(std::string(StopTexts::kPhaseLog) + PhaseName(Store::TurnState));
    // The phase moves on only from arrived, so a second call in the same stay doesn't count
    // progress again; LoadState runs on each call.
    if (Store::TurnState == Store::kArrivedPhase)
    {
        Store::TurnState = Store::kStayingPhase;
        // Without a tracker its getter logs and nothing is counted.
        if (Store::StoreIntB != 0)
            if (ProgressTracker* tracker = ProgressTracker::get_Instance())
                tracker->AdvanceByOne(kArrivalGoal, true);
    }
    RecordFactory::LoadState();
}

script_runtime::ScriptIterator ArrivalPresenter::MakeArrivalRoutine(ScriptingString* name, int32_t animation)
{
    // Ends before the panel is touched or the phase changed.
    if (name == nullptr)
        co_return;
    LogLine(StopTexts::kRouteArrivalLog);
    ShowPanel(name);
    co_yield nullptr;
    // A route arrival leaves the label hidden unless RunMode is set; the endless routine shows it
    // without asking.
    if (Store::RunMode)
    {
        SpriteUI::SpriteText* label = ModeLabel();
        label->get_gameObject()->SetActive(true);
        label->set_Text(name);
    }
    Required(arrivalSprite)->PlayAnimIndex(animation);
    FinishArrival();
}

script_runtime::ScriptIterator ArrivalPresenter::MakeEndlessArrivalRoutine()
{
    ShowPanel(NewString(""));
    co_yield nullptr;
    ScriptingString* title = Store::EndlessTitle();
    LogLine(std::string(StopTexts::kEndlessArrivalLog) + Utf8(title));
    const int32_t hour = Store::StoreIntC;
    // Both ends count as day: hours 7 and 18 are day, 6 and 19 are night.
    const bool day = hour >= kFirstDayHour && hour <= kLastDayHour;
    SpriteUI::SpriteText* label = ModeLabel();
    label->get_gameObject()->SetActive(true);
    label->set_Text(title);
    const std::string_view animation = Store::ScheduledFlag
                                           ? (day ? StopTexts::kDayAnimationA : StopTexts::kNightAnimationA)
                                           : (day ? StopTexts::kDayAnimationB : StopTexts::kNightAnimationB);
    Required(arrivalSprite)->PlayAnimName(NewString(animation));
    FinishArrival();
}

void ArrivalPresenter::Continue()
{
    // Matched by the label's text, so the final stop's name must equal kFinalStopTitle exactly.
    // The return keeps the stop panel from opening and leaves StopEntered unchanged.
    if (Utf8(Required(titleLabel)->get_Text()) == StopTexts::kFinalStopTitle)
    {
        Store::EndRun(ValueRecord::MakeKind1(8, 20, 900, 1, NewString(StopTexts::kEndOfRunText), 0.0f, 0.1f,
                                             0.0f, 0.0f, 0.0f, 2.5f),
                      0);
        return;
    }
    SceneController::ShowPanelAfterTransition(switcher, stopPanel);
    SceneController::StopEntered = true;
}

void RegisterArrivalPresenter(script_runtime::ImageBuilder& image)
{
    image.Class<ArrivalPresenter, api::MonoBehaviour>("", "ArrivalPresenter")
        .Field<&ArrivalPresenter::arrivalSprite>("arrivalSprite")
        .Field<&ArrivalPresenter::titleLabel>("titleLabel")
        .Field<&ArrivalPresenter::switcher>("switcher")
        .Field<&ArrivalPresenter::stopPanel>("stopPanel")
        .Field<&ArrivalPresenter::modeLabelA>("modeLabelA")
        .Field<&ArrivalPresenter::modeLabelB>("modeLabelB")
        .Method<&ArrivalPresenter::MakeArrivalRoutine>("MakeArrivalRoutine")
        .Method<&ArrivalPresenter::MakeEndlessArrivalRoutine>("MakeEndlessArrivalRoutine")
        .Method<&ArrivalPresenter::Continue>("Continue");
}
} // namespace Morrowcart
