/*
 * Runs a timed wait frame by frame: Update counts down, and when the countdown runs out PassHour
 * moves the static store on by one turn and redraws the clock, the food and the party status.
 * Messages from a turn go onto a stack that Update empties before it counts any further, one popup
 * for each. With hoursLeft 3, two hours pass after their countdowns and the third at the start of
 * the closing delay, after which the panel destroys its object.
 */
#include "game/screens/TimeSkipPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/EventPopup.h"
#include "game/screens/MessageStack.h"
#include "game/screens/TimeSkipTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/TurnTexts.h"
#include "script_api/math/Color.h"
#include "script_api/time/Time.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// At the rate below, a countdown of 3 lasts two seconds.
constexpr float kCountdown = 3.0f;
constexpr float kCountdownRate = 1.5f;
// The turn kind whose food is left to the softening pick.
constexpr int32_t kSofteningKind = 3;
const api::Color kEmptyStockColor{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f};
const api::Color kTimeSkipWhite{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

void TimeSkipPanel::Construct()
{
    countdown = kCountdown;
    endDelay = 1.0f;
}

void TimeSkipPanel::Play(api::AudioClip* clip)
{
    // Without a sound player its getter logs and nothing plays.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(clip);
}

// Adds a dot while i - 1 is below the remaining value: 3.0 and 2.1 both give three dots, 2.0 gives
// two, and 0 or less gives the base text alone.
ScriptingString* TimeSkipPanel::DotsFor(float remaining)
{
    std::string text(TimeSkipTexts::kDotsBase);
    for (int32_t i = 1; static_cast<float>(i - 1) < remaining; ++i)
        text += TimeSkipTexts::kDot;
    return NewString(text);
}

void TimeSkipPanel::ShowClock()
{
    const int32_t hour = Store::StoreIntC;
    // Hours 0 and 12 both come out as 0 here and become 12 below, so 0 reads 12 AM, 12 reads 12 PM
    // and 15 reads 3 PM.
    int32_t shown = hour < 12 ? hour : hour - 12;
    if (shown == 0)
        shown = 12;
    Required(clockText)->set_Text(
        NewString(std::to_string(shown) +
                  std::string(hour < 12 ? TimeSkipTexts::kMorning : TimeSkipTexts::kAfternoon)));
}

void TimeSkipPanel::ShowFood()
{
    const api::Color color = Store::Supply2 != 0 ? kTimeSkipWhite : kEmptyStockColor;
    // The colour travels inside the string, between the label and the number; nothing but the text
    // is set on the control.
    Required(foodText)->set_Text(NewString(std::string(TimeSkipTexts::kFoodLabel) + Utf8(color.ToString()) +
                                           std::to_string(Store::Supply2)));
}

void TimeSkipPanel::Start()
{
    ShowClock();
    ShowFood();
    // Must exist before the first Update, which looks for waiting messages ahead of everything
    // else.
    pendingMessages = script_runtime::New<TextStack>();
    Play(startClip);
    // Kept as the base for comparison, so the first Update does not take the opening dots for a
    // change and play a tick.
    lastDotsText = DotsFor(countdown);
    Required(dotsText)->set_Text(lastDotsText);
}

void TimeSkipPanel::Update()
{
    // While a popup is open everything holds: the dots, the countdown, the closing delay and the
    // other waiting messages.
    if (popupOpen)
        return;
    ScriptingString* dots = DotsFor(countdown);
    Required(dotsText)->set_Text(dots);
    TextStack& pending = *Required(pendingMessages);
    if (pending.GetCount() != 0)
    {
        ScriptingString* message = pending[pending.GetCount() - 1];
        // Taken off before the popup opens, so the same message does not come up again once Update
        // goes on.
        pending.RemoveAt(pending.GetCount() - 1);
        OpenEventPopup(message);
        return;
    }
    const float delta = api::Time::get_deltaTime();
    if (countdown > 0.0f)
    {
        // Compares the characters, not the pointers, because DotsFor makes a new string on each
        // call.
        if (Utf8(dots) != Utf8(lastDotsText))
        {
            Play(tickClip);
            lastDotsText = dots;
        }
        // This may end below 0. The hour then passes on a later frame, and the overshoot is
        // dropped when the countdown goes back to 3.
        countdown -= kCountdownRate * delta;
        return;
    }
    // Leaves the last hour to the branch below, so a panel opened with hoursLeft 1 or less still
    // passes one hour.
    if (hoursLeft > 1)
    {
        --hoursLeft;
        countdown = kCountdown;
        PassHour();
    }
    else if (endDelay > 0.0f)
    {
        // Relies on the exact starting value from Construct: with a start of 0.5, say, the last
        // hour would not pass at all. Messages pushed here are still shown before the delay runs
        // on, as the stack is looked at first.
        if (endDelay == 1.0f)
            PassHour();
        endDelay -= delta;
    }
    else
    {
        SceneController::TimeSkipOpen = false;
        api::Object::DestroyNow(get_gameObject());
    }
}

void TimeSkipPanel::PassHour()
{
    Play(hourClip);
    TextStack* rolled = Store::UpdateMembersForTurn(turnEventKind);
    // The turn may give back no list. Its entries are pushed in order, so the last one comes up
    // first, and the food message pushed after them comes up before them all.
    for (int32_t i = 0; rolled != nullptr && i < rolled->GetCount(); ++i)
        PushIfSet(pendingMessages, (*rolled)[i]);
    const CategoryEntry* pick = Store::Pick4;
    // Needs a pick, turn kind 3 and the matching text together. UpdateSupply2 is then not called,
    // so this hour has neither its food step nor its message.
    const bool softened = pick != nullptr && turnEventKind == kSofteningKind &&
                          Utf8(pick->text) == TurnTexts::kKind3SofteningPick;
    if (!softened)
        PushIfSet(pendingMessages, Store::UpdateSupply2());
    Store::UpdateStoreIntC();
    // Saving follows the turn, food and clock updates, so the saved state holds the whole hour;
    // the redraws below show the same values.
    Store::Save(true, true);
    Required(statusDisplay)->Refresh();
    ShowClock();
    ShowFood();
}

void TimeSkipPanel::OpenEventPopup(ScriptingString* message)
{
    popupOpen = true;
    auto* popup = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(popupPrefab)));
    // The text control is optional and is looked for among the children too, while the EventPopup
    // component has to be on the popup object itself.
    if (auto* control = Required(popup)->GetComponentInChildren<SpriteUI::SpriteControlBase>())
        control->set_Text(message);
    Required(popup->GetComponent<EventPopup>())->ownerPanel = this;
}

void RegisterTimeSkipPanel(script_runtime::ImageBuilder& image)
{
    image.Class<TimeSkipPanel, api::MonoBehaviour>("", "TimeSkipPanel")
        .Field<&TimeSkipPanel::dotsText>("dotsText")
        .Field<&TimeSkipPanel::clockText>("clockText")
        .Field<&TimeSkipPanel::lastDotsText>("lastDotsText")
        .Field<&TimeSkipPanel::foodText>("foodText")
        .Field<&TimeSkipPanel::statusDisplay>("statusDisplay")
        .Field<&TimeSkipPanel::popupPrefab>("popupPrefab")
        .Field<&TimeSkipPanel::startClip>("startClip")
        .Field<&TimeSkipPanel::tickClip>("tickClip")
        .Field<&TimeSkipPanel::hourClip>("hourClip")
        .Field<&TimeSkipPanel::hoursLeft>("hoursLeft")
        .Field<&TimeSkipPanel::turnEventKind>("turnEventKind")
        .Field<&TimeSkipPanel::countdown>("countdown")
        .Field<&TimeSkipPanel::endDelay>("endDelay")
        .Field<&TimeSkipPanel::popupOpen>("popupOpen")
        .Field<&TimeSkipPanel::pendingMessages>("pendingMessages")
        .Constructor<&TimeSkipPanel::Construct>()
        .Method<&TimeSkipPanel::Start>("Start")
        .Method<&TimeSkipPanel::Update>("Update")
        .Method<&TimeSkipPanel::ShowClock>("ShowClock")
        .Method<&TimeSkipPanel::PassHour>("PassHour")
        .Method<&TimeSkipPanel::OpenEventPopup>("OpenEventPopup");
}
} // namespace Morrowcart
