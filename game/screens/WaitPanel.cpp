/*
 * Runs the wait at a stop as a small state machine driven by Update. An open popup blocks
 * everything, then pending messages are shown, and only then does hoursLeft choose between
 * AnimateWait and a plain label refresh. BeginWait turns the slider into hoursLeft and locks the
 * controls; AnimateWait runs stepTimer down, calls WaitStep for each hour and ends with
 * FinishWait. SnapSlider works beside this after each frame and keeps the slider on whole hours.
 */
#include "game/screens/WaitPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/EventPopup.h"
#include "game/screens/MessageStack.h"
#include "game/screens/StopControls.h"
#include "game/screens/StopTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Color.h"
#include "script_api/math/Mathf.h"
#include "script_api/time/Time.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/text/SpriteText.h"

#include <cmath>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr int32_t kHistoryLength = 4;
constexpr float kStepTime = 4.0f;
constexpr float kStepRate = 1.5f;
// The slider's 0 to 1 range covers 12 hours, which leaves 11 gaps, so one gap is one hour.
constexpr float kHourStep = 1.0f / 11.0f;
constexpr int32_t kWaitGoal = 14;
// Turn kinds of the member updates: at a route stop, and elsewhere.
constexpr int32_t kArrivedTurnKind = 2;
constexpr int32_t kWaitTurnKind = 1;
const api::Color kSupplyWhite{1.0f, 1.0f, 1.0f, 1.0f};

void Play(api::AudioClip* clip)
{
    // Without a sound player its getter logs and nothing plays.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(clip);
}

// The text repeated count times (none for a count below 1).
std::string Repeated(std::string_view text, float count)
{
    std::string repeated;
    // The count is rounded up, so a started unit still shows: 2.1 gives three copies, 2.0 gives
    // two.
    for (int32_t i = 0; i < static_cast<int32_t>(std::ceil(count)); ++i)
        repeated += text;
    return repeated;
}

// Sets the label's text only when it changes, so that an idle panel refreshing every frame rebuilds no text.
void ShowText(SpriteUI::SpriteText* label, const std::string& text)
{
    ScriptingString* shown = label->get_Text();
    // A label without a text yet counts as changed.
    if (shown == nullptr || Utf8(shown) != text)
        label->set_Text(NewString(text));
}

std::string_view TimeOfDayText(int32_t hour)
{
    // Later tests rely on the earlier ones having returned: hour 20 passes this one and is caught
    // by the next, while 15 to 17 reach the third.
    if (hour <= 2 || hour >= 22)
        return StopTexts::kNightText;
    if (hour <= 6 || hour >= 18)
        return StopTexts::kTwilightText;
    if (hour <= 9 || hour >= 15)
        return StopTexts::kDaytimeText;
    return StopTexts::kMiddayText;
}
} // namespace

int32_t WaitPanel::HoursFor(float value)
{
    // The value is rounded to the nearest of the 12 positions: 0.3 * 11 = 3.3 rounds to 3, which
    // is 4 hours.
    return api::Mathf::RoundToInt(value * 11.0f) + 1;
}

void WaitPanel::Awake()
{
    // Update requires the stack and SnapSlider the history, so both must exist before the first
    // frame's callbacks.
    messages = script_runtime::New<TextStack>();
    sliderHistory = NewArray<float>(kHistoryLength);
}

void WaitPanel::Start()
{
    Required(idleObjectA)->SetActive(true);
    Required(idleObjectB)->SetActive(true);
    Required(idleObjectC)->SetActive(true);
    Required(waitingObject)->SetActive(false);
    Required(statusLabel)->set_Text(NewString(StopTexts::kWaitIdle));
    RefreshLabels();
}

void WaitPanel::SliderUp()
{
    // Small float errors from repeated steps do not build up, since SnapSlider puts a resting
    // slider back on an exact eleventh.
    Required(hoursSlider)->set_Value(hoursSlider->get_Value() + kHourStep);
}

void WaitPanel::SliderDown()
{
    Required(hoursSlider)->set_Value(hoursSlider->get_Value() - kHourStep);
}

void WaitPanel::RefreshLabels()
{
    // The tint's text form goes inline before the number, so only the count takes the shortfall
    // colour at 0.
    const api::Color tint = Store::Supply2 != 0 ? kSupplyWhite : kShortfallTint;
    ShowText(Required(supplyLabel),
             std::string(StopTexts::kSupplyLead) + Utf8(tint.ToString()) + std::to_string(Store::Supply2));
    const int32_t hour = Store::StoreIntC;
    if (api::Object::op_Implicit(clockLabel))
    {
        // Twelve-hour clock: 0 and 12 both show 12, and 13 shows 1. The half of the day is taken
        // from the unreduced hour, which keeps midnight and noon apart.
        int32_t shown = hour < 12 ? hour : hour - 12;
        if (shown == 0)
            shown = 12;
        ShowText(clockLabel,
                 std::string(StopTexts::kClockLead) + std::to_string(shown) +
                     std::string(hour < 12 ? StopTexts::kFirstHalfOfDay : StopTexts::kSecondHalfOfDay));
    }
    if (api::Object::op_Implicit(timeOfDayLabel))
        ShowText(timeOfDayLabel, std::string(TimeOfDayText(hour)));
}

void WaitPanel::SnapSlider()
{
    SpriteUI::UISlider* slider = Required(hoursSlider);
    ScriptingArrayOf<float>& history = *Required(sliderHistory);
    const float value = slider->get_Value();
    bool still = true;
    // One differing entry is enough to mean that the slider is still moving, so a drag is not
    // pulled to an hour under the player's hand.
    for (uint64_t i = 0; i < history.length; ++i)
        still = still && history[i] == value;
    if (still)
    {
        // A resting value of 0.3 gives position 3, the text for 4 hours and the value 3/11.
        const int32_t hour = api::Mathf::RoundToInt(value * 11.0f);
        slider->set_Text(NewString(std::to_string(hour + 1) + std::string(StopTexts::kHoursSuffix)));
        slider->set_Value(static_cast<float>(hour) / 11.0f);
    }
    // The value is read again so that the history holds the snapped one. The index wraps at 4 and
    // overwrites the oldest entry.
    history[static_cast<uint64_t>(historyIndex)] = slider->get_Value();
    historyIndex = (historyIndex + 1) % kHistoryLength;
}

void WaitPanel::BeginWait()
{
    // The hours are fixed here, before the slider is locked, because WaitStep moves the slider as
    // the hours pass. The result is at least 1 for a slider value of 0 or more, which makes the
    // next free Update animate.
    hoursLeft = HoursFor(Required(hoursSlider)->get_Value());
    stepTimer = kStepTime;
    hoursSlider->set_InputEnabled(false);
    Required(waitButton)->set_InputEnabled(false);
    Required(activityButton)->set_InputEnabled(false);
    Required(idleObjectA)->SetActive(false);
    Required(idleObjectB)->SetActive(false);
    Required(idleObjectC)->SetActive(false);
    Required(waitingObject)->SetActive(true);
    // This is the row AnimateWait builds for a full timer, so its first frame sees no change and
    // plays no tick.
    lastStatusText = NewString(std::string(StopTexts::kWaitWaiting) + Repeated(StopTexts::kWaitMarker, 4.0f));
    Required(statusLabel)->set_Text(lastStatusText);
    // Without a tracker its getter logs and nothing is reset.
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->ResetCount(kWaitGoal);
}

void WaitPanel::Update()
{
    if (popupOpen)
        return;
    TextStack& pending = *Required(messages);
    // Messages come before the hour's timer and are tested apart from hoursLeft, so those of the
    // last hour still appear after FinishWait.
    if (pending.GetCount() != 0)
    {
        ScriptingString* text = pending[pending.GetCount() - 1];
        // The text is removed before its popup opens, so it is shown once.
        pending.RemoveAt(pending.GetCount() - 1);
        ShowMessage(text);
        return;
    }
    if (hoursLeft >= 1)
        AnimateWait();
    else
        // The panel stays in view from stop to stop while the road's turns eat the food and move the clock.
        RefreshLabels();
}

void WaitPanel::ShowMessage(ScriptingString* text)
{
    // Set before the popup is made, this stops Update, and with it the wait's timer, until the
    // flag is cleared.
    popupOpen = true;
    auto* popup = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(popupPrefab)));
    if (auto* control = Required(popup)->GetComponentInChildren<SpriteUI::SpriteControlBase>())
        control->set_Text(text);
    // The popup needs this link back to the panel to release it when it closes.
    Required(popup->GetComponent<EventPopup>())->ownerOther = this;
}

void WaitPanel::AnimateWait()
{
    // The row follows from the timer alone: at 2.5 it has three markers and, for the elapsed 1.5,
    // two blanks.
    ScriptingString* status =
        NewString(std::string(StopTexts::kWaitWaiting) + Repeated(StopTexts::kWaitMarker, stepTimer) +
                  Repeated(StopTexts::kWaitBlank, kStepTime - stepTimer));
    Required(statusLabel)->set_Text(status);
    // From 4 at 1.5 a second, an hour takes about 2.7 seconds of unblocked frames.
    if (stepTimer <= 0.0f)
    {
        WaitStep();
        if (hoursLeft < 1)
            FinishWait();
    }
    else if (Utf8(status) != Utf8(lastStatusText))
    {
        Play(tickClip);
        lastStatusText = status;
    }
    // Also runs after a step, taking the frame's time off the refilled timer. After the last hour
    // it has no effect, as BeginWait sets the timer again.
    stepTimer -= kStepRate * api::Time::get_deltaTime();
}

void WaitPanel::WaitStep()
{
    Play(stepClip);
    // The member updates' stack enumerated from its top.
    TextStack* rolled =
        Store::UpdateMembersForTurn(SceneController::ArrivalFlag ? kArrivedTurnKind : kWaitTurnKind);
    // Pushing from the top down reverses the order. If the turn returns A with B on top, B is
    // pushed, then A, then the supply text, and the popups show the supply text, A, B.
    for (int32_t i = rolled != nullptr ? rolled->GetCount() - 1 : -1; i >= 0; --i)
        PushIfSet(messages, (*rolled)[i]);
    PushIfSet(messages, Store::UpdateSupply2());
    Store::UpdateStoreIntC();
    // The save follows the member, supply and clock updates, so it holds the whole hour and not
    // part of one.
    Store::Save(true, true);
    RefreshLabels();
    Required(statusPanel)->Refresh();
    stepTimer = kStepTime;
    hoursLeft -= 1;
    SpriteUI::UISlider* slider = Required(hoursSlider);
    slider->set_Text(NewString(std::to_string(hoursLeft) + std::string(StopTexts::kHoursSuffix)));
    // The inverse of HoursFor: with 5 hours left the value is 4/11, which SnapSlider rounds to
    // position 4 and labels 5 again, so the two agree.
    slider->set_Value(static_cast<float>(hoursLeft - 1) / 11.0f);
    // Remembering the step's text makes AnimateWait compare the next row against it and not
    // against the row from before the step.
    lastStatusText = NewString(StopTexts::kWaitStep);
    Required(statusLabel)->set_Text(lastStatusText);
}

void WaitPanel::FinishWait()
{
    // Zero sends Update back to the idle branch. The rest undoes the locks and object switches of
    // BeginWait, so a control added there needs its counterpart here.
    hoursLeft = 0;
    Required(hoursSlider)->set_InputEnabled(true);
    Required(waitButton)->set_InputEnabled(true);
    Required(activityButton)->set_InputEnabled(true);
    Required(idleObjectA)->SetActive(true);
    Required(idleObjectB)->SetActive(true);
    Required(idleObjectC)->SetActive(true);
    Required(waitingObject)->SetActive(false);
    Required(statusLabel)->set_Text(NewString(StopTexts::kWaitIdle));
}

void WaitPanel::StartActivity()
{
    // The hours are stored in a static of SceneController before the load, because this panel's
    // own fields belong to the scene being left.
    SceneController::ActivityHours = HoursFor(Required(hoursSlider)->get_Value());
    SceneController::LoadLevelSimple(NewString(StopTexts::kActivitySceneName));
}

void RegisterWaitPanel(script_runtime::ImageBuilder& image)
{
    // SnapSlider has two names here, so a call by name and the LateUpdate callback share one
    // history and one index.
    image.Class<WaitPanel, api::MonoBehaviour>("", "WaitPanel")
        .Field<&WaitPanel::hoursSlider>("hoursSlider")
        .Field<&WaitPanel::idleObjectA>("idleObjectA")
        .Field<&WaitPanel::idleObjectB>("idleObjectB")
        .Field<&WaitPanel::idleObjectC>("idleObjectC")
        .Field<&WaitPanel::waitingObject>("waitingObject")
        .Field<&WaitPanel::statusLabel>("statusLabel")
        .Field<&WaitPanel::lastStatusText>("lastStatusText")
        .Field<&WaitPanel::statusPanel>("statusPanel")
        .Field<&WaitPanel::tickClip>("tickClip")
        .Field<&WaitPanel::stepClip>("stepClip")
        .Field<&WaitPanel::popupPrefab>("popupPrefab")
        .Field<&WaitPanel::supplyLabel>("supplyLabel")
        .Field<&WaitPanel::clockLabel>("clockLabel")
        .Field<&WaitPanel::timeOfDayLabel>("timeOfDayLabel")
        .Field<&WaitPanel::waitButton>("waitButton")
        .Field<&WaitPanel::activityButton>("activityButton")
        .Field<&WaitPanel::sliderHistory>("sliderHistory")
        .Field<&WaitPanel::historyIndex>("historyIndex")
        .Field<&WaitPanel::stepTimer>("stepTimer")
        .Field<&WaitPanel::hoursLeft>("hoursLeft")
        .Field<&WaitPanel::popupOpen>("popupOpen")
        .Field<&WaitPanel::messages>("messages")
        .Method<&WaitPanel::Awake>("Awake")
        .Method<&WaitPanel::Start>("Start")
        .Method<&WaitPanel::SliderUp>("SliderUp")
        .Method<&WaitPanel::SliderDown>("SliderDown")
        .Method<&WaitPanel::BeginWait>("BeginWait")
        .Method<&WaitPanel::StartActivity>("StartActivity")
        .Method<&WaitPanel::Update>("Update")
        // The snap runs after every frame's updates.
        .Method<&WaitPanel::SnapSlider>("SnapSlider")
        .Method<&WaitPanel::SnapSlider>("LateUpdate")
        .Method<&WaitPanel::RefreshLabels>("RefreshLabels")
        .Method<&WaitPanel::ShowMessage>("ShowMessage")
        .Method<&WaitPanel::AnimateWait>("AnimateWait")
        .Method<&WaitPanel::WaitStep>("WaitStep")
        .Method<&WaitPanel::FinishWait>("FinishWait");
}
} // namespace Morrowcart
