/*
 * Shows the hour and the supplies of a run and lets the party rest. StatusBoard turns the store's
 * values into text on Refresh, and its Rest checks the leader before DoRest ends the stretch.
 * SkyClock reads the same hour, StoreIntC, to set a sun and a moon. Its Start must run before
 * Place or Step, because it computes the hour width and height step that both use.
 */
#include "game/screens/StatusBoard.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/StatusTexts.h"
#include "game/screens/TravelStatsText.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/math/Color.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace
{
// The board's order of the supplies.
constexpr int32_t kBoardKinds[] = {1, 12, 2, 3, 8, 7, 6, 5, 9};
// Resting needs the leader's health above this.
constexpr int32_t kRestHealth = 20;
// The goal that counts the stretches travelled without a rest.
constexpr int32_t kNoRestGoal = 15;
const OxlenEngine::Color kStockColor{1.0f, 1.0f, 1.0f, 1.0f};
const OxlenEngine::Color kNoStockColor{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f};

// Sets the local x and y and keeps z, so the body stays at its depth.
void PlaceAt(OxlenEngine::GameObject* body, float x, float y)
{
    OxlenEngine::Transform* transform = Required(body)->get_transform();
    const OxlenEngine::Vector3 at = transform->get_localPosition();
    transform->set_localPosition({x, y, at.z});
}

// Shifts from wherever the body is now, unlike PlaceAt, so repeated calls add up.
void MoveBy(OxlenEngine::GameObject* body, float x, float y)
{
    OxlenEngine::Transform* transform = Required(body)->get_transform();
    const OxlenEngine::Vector3 at = transform->get_localPosition();
    transform->set_localPosition({at.x + x, at.y + y, at.z});
}
} // namespace

void StatusBoard::Refresh()
{
    const int32_t hour = GameStateStore::StoreIntC;
    if (OxlenEngine::Object::op_Implicit(clockText))
    {
        // Hour 0 gives 0 and is shown as 12 in the morning, 12 also gives 0 and is shown as 12 in
        // the afternoon, and 13 gives 1. The half of the day is taken from the full hour, not from
        // this value.
        int32_t twelve = hour < 12 ? hour : hour - 12;
        if (twelve == 0)
            twelve = 12;
        clockText->set_Text(
            NewString(std::string(StatusTexts::kClockLabel) + std::to_string(twelve) +
                      std::string(hour < 12 ? StatusTexts::kMorning : StatusTexts::kAfternoon)));
    }
    if (OxlenEngine::Object::op_Implicit(periodText))
        periodText->set_Text(TravelStatsText::GetDayPeriodText());
    std::string supplies;
    // All counts go into one text, each with its own colour in front, so a count does not take
    // over the colour of the one before it. The separator is added from the second count on.
    for (size_t i = 0; i < std::size(kBoardKinds); ++i)
    {
        const int32_t kind = kBoardKinds[i];
        if (i > 0)
            supplies += StatusTexts::kSupplySeparator;
        // Supply 1 is kept as a float and compared as one, so a remainder of 0.4 still counts as
        // held; the other kinds are compared as whole numbers.
        const bool held = kind == 1 ? GameStateStore::Supply1 != 0.0f : OutcomeRoller::GetSupply(kind) != 0;
        supplies += Utf8((held ? kStockColor : kNoStockColor).ToString());
        supplies += kind == 1 ? ValueText(StoredValue(GameStateStore::Supply1))
                              : std::to_string(OutcomeRoller::GetSupply(kind));
    }
    Required(supplyText)->set_Text(NewString(supplies));
}

// A leader with health 21 rests and one with 20 gets the warning.
void StatusBoard::Rest()
{
    if (GameStateStore::MemberInSlot(0)->Health > kRestHealth)
    {
        DoRest();
        return;
    }
    Required(warningObject)->SetActive(true);
    // Without a sound player the warning still shows, only silently.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(warningClip);
}

// Does not look at the leader's health; that check is in Rest, and this method is also registered
// by itself. Food and time are updated before EndRun is given the rest record.
void StatusBoard::DoRest()
{
    GameStateStore::UpdateSupply2();
    GameStateStore::UpdateStoreIntC();
    GameStateStore::EndRun(ValueRecord::MakeKind0(4, 6, 16, 0, NewString(StatusTexts::kRestText), 40.0f, 0.2f,
                                                  0.05f, 5.0f, 35.0f, 1.0f),
                           0);
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->ResetCount(kNoRestGoal);
    // Clears a warning left over from an earlier refusal.
    Required(warningObject)->SetActive(false);
}

void StatusBoard::HideWarning()
{
    Required(warningObject)->SetActive(false);
}

// Start derives yStep from these two heights, so a change made after it has no full effect until
// Start runs again.
void SkyClock::Construct()
{
    lowY = 280.0f;
    highY = 480.0f;
}

void SkyClock::Start()
{
    // On a screen 1000 wide an hour is 1000 * 1.2 / 12 = 100, and a day's 24 hours cover 2400.
    // With the default heights yStep is 200 / 6, about 33.3.
    hourWidth = SceneController::get_ScreenExtent().x * 1.2f / 12.0f;
    yStep = (highY - lowY) / 6.0f;
    Place();
}

void SkyClock::Place()
{
    const auto hour = static_cast<float>(GameStateStore::StoreIntC);
    const int32_t h = GameStateStore::StoreIntC;
    // With the default heights the sun is at 280 until hour 6, at 380 at 9, at its top of 480 at
    // 12 and back at 280 at 18. After that it keeps sinking, to about 113 at hour 23.
    const float sunY = h >= 12  ? highY - yStep * (hour - 12.0f)
                       : h >= 6 ? lowY + yStep * (hour - 6.0f)
                                : lowY;
    // The moon runs half a day apart: 480 at hour 0, down to 280 at 6, level until 18, then up to
    // 380 at 21.
    const float moonY = h >= 18 ? lowY + yStep * (hour - 18.0f) : h <= 6 ? highY - yStep * hour : lowY;
    // The sun crosses x 0 at hour 12 and the moon at hour 0, each moving right by one hour width
    // per hour.
    PlaceAt(sun, hourWidth * (hour - 12.0f), sunY);
    PlaceAt(moon, hourWidth * hour, moonY);
}

// Without a run controller both bodies stay where they are.
void SkyClock::Step()
{
    RunController* run = RunController::get_Instance();
    if (run == nullptr)
        return;
    // Zero marks the speeds as not yet computed. One hour's distance is spread over the popup
    // delay: a width of 100 and a delay of 2 seconds give 50 per second. Once set, the speeds do
    // not follow a later change of the delay.
    if (xSpeed == 0.0f)
    {
        const float seconds = run->get_PopupDelay();
        xSpeed = hourWidth / seconds;
        ySpeed = yStep / seconds;
    }
    const int32_t h = GameStateStore::StoreIntC;
    if (run->state == 2)
    {
        // Scaling by the frame time keeps the drift the same at any frame rate. The sun rises
        // before hour 12 and sinks from then on; the moon rises from hour 18 and sinks at all
        // other hours.
        const float frame = OxlenEngine::Time::get_deltaTime();
        MoveBy(sun, xSpeed * frame, (h < 12 ? ySpeed : -ySpeed) * frame);
        MoveBy(moon, xSpeed * frame, (h > 17 ? ySpeed : -ySpeed) * frame);
        return;
    }
    // Outside state 2 both bodies go back to the exact place of the hour, which removes whatever
    // the drift had added up to.
    Place();
    // The shift is 2.4 screen widths, or 24 hour widths. With a width of 100 the moon at hour 23
    // moves from 2300 to -100, one hour short of its x of 0 at hour 0. It must follow Place, which
    // sets absolute positions; that also keeps the shift from adding up over the steps.
    if (h >= 11)
        MoveBy(moon, -2.0f * 1.2f * SceneController::get_ScreenExtent().x, 0.0f);
}

// Place and the moves in Step require both bodies, so they fail once this has run.
void SkyClock::ClearReferences()
{
    sun = nullptr;
    moon = nullptr;
}

// Step is entered under three names, so in state 2 a call of Advance on top of Update moves the
// bodies by a further frame's distance.
void RegisterStatusBoard(script_runtime::ImageBuilder& image)
{
    image.Class<StatusBoard, OxlenEngine::MonoBehaviour>("", "StatusBoard")
        .Field<&StatusBoard::supplyText>("supplyText")
        .Field<&StatusBoard::clockText>("clockText")
        .Field<&StatusBoard::periodText>("periodText")
        .Field<&StatusBoard::warningObject>("warningObject")
        .Field<&StatusBoard::warningClip>("warningClip")
        .Method<&StatusBoard::Refresh>("Refresh")
        .Method<&StatusBoard::Refresh>("Start")
        .Method<&StatusBoard::Rest>("Rest")
        .Method<&StatusBoard::DoRest>("DoRest")
        .Method<&StatusBoard::HideWarning>("HideWarning");
    image.Class<SkyClock, OxlenEngine::MonoBehaviour>("", "SkyClock")
        .Field<&SkyClock::sun>("sun")
        .Field<&SkyClock::moon>("moon")
        .Field<&SkyClock::lowY>("lowY")
        .Field<&SkyClock::highY>("highY")
        .Field<&SkyClock::xSpeed>("xSpeed")
        .Field<&SkyClock::hourWidth>("hourWidth")
        .Field<&SkyClock::yStep>("yStep")
        .Field<&SkyClock::ySpeed>("ySpeed")
        .Constructor<&SkyClock::Construct>()
        .Method<&SkyClock::Start>("Start")
        .Method<&SkyClock::Place>("Place")
        .Method<&SkyClock::Step>("Step")
        .Method<&SkyClock::Step>("Update")
        .Method<&SkyClock::Step>("Advance")
        .Method<&SkyClock::ClearReferences>("ClearReferences");
}
} // namespace Morrowcart
