/*
 * Runs a timing game in which spare parts are spent to raise the condition. Refresh offers the
 * amounts the store can pay for, and Begin takes the parts, lays out the track and starts the
 * routine. That coroutine counts down, sends one marker per lit target along the track until a
 * press stops it, then rates the distances and writes the gain to the store. The amount field
 * links these steps, as it sets the layout, the speed, the score's divisor and the largest gain.
 * Continue removes the combo popups and returns to the menu.
 */
#include "game/screens/RepairGame.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/InputHub.h"
#include "game/screens/StopTexts.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/coroutines/YieldInstructions.h"
#include "script_api/random/Random.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <cmath>
#include <iterator>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
constexpr int32_t kPartsKind = 12;
constexpr int32_t kTrackSlots = 8;
constexpr float kMarkerStartX = -390.0f;
constexpr float kTrackEndX = 100.0f;
constexpr float kHitDistance = 14.0f;
constexpr int32_t kBonusCategory = 3;
constexpr int32_t kTouchBegan = 0;

// The distance ratings: the largest distance of each row, its score factor and whether it keeps the streak.
struct DistanceRating
{
    // Rows must rise by distance, because the first row that reaches the distance wins: 12 misses
    // rows 0 and 1 and lands on row 2, a factor of 0.5. Above 20 no row fits, which scores nothing
    // and ends the streak.
    float upTo;
    float factor;
    bool streak;
};
constexpr DistanceRating kDistanceRatings[] = {
    {5.0f, 1.0f, true}, {10.0f, 0.75f, true}, {15.0f, 0.5f, true}, {20.0f, 0.25f, false}};

// The targets lit by each amount, and the marker shown as the game starts.
struct Layout
{
    // The lit targets are contiguous and number as many as the parts: 4 parts light targets 2 to
    // 5. The score divides by the amount, so a layout with fewer targets could never reach 1.
    int32_t parts;
    int32_t firstTarget;
    int32_t lastTarget;
    int32_t startMarker;
};
constexpr Layout kLayouts[] = {{1, 3, 3, 3}, {2, 3, 4, 3}, {4, 2, 5, 2}, {8, 0, 7, 0}};

void Play(api::AudioClip* clip)
{
    // Without a sound player its getter logs and nothing plays.
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(clip);
}

api::WaitForSeconds* Wait(float seconds)
{
    auto* wait = script_runtime::New<api::WaitForSeconds>();
    wait->Construct(seconds);
    return wait;
}

float XOf(api::GameObject* object)
{
    return object->get_transform()->get_position().x;
}

void SetText(SpriteUI::SpriteText* label, std::string_view text)
{
    Required(label)->set_Text(NewString(text));
}

// The overall rating's text and the score it counts as.
std::pair<std::string_view, float> FinalRating(float score, int32_t parts)
{
    // The exact comparison works because each share is a quarter step divided by 1, 2, 4 or 8,
    // which floats add without rounding. Four targets at 1, 1, 0.75 and 0.5 give 0.8125, which is
    // rated good and counts as 0.9.
    if (score == 1.0f)
        return {parts > 4 ? StopTexts::kPerfectRating : StopTexts::kGoodRating, 1.0f};
    if (score >= 0.9f)
        return {parts > 2 ? StopTexts::kVeryGoodRating : StopTexts::kGoodRating, 0.95f};
    if (score >= 0.8f)
        return {StopTexts::kGoodRating, 0.9f};
    if (score >= 0.6f)
        return {StopTexts::kFairRating, 0.8f};
    if (score >= 0.4f)
        return {StopTexts::kPoorRating, 0.65f};
    if (score >= 0.2f)
        return {StopTexts::kBadRating, 0.5f};
    return {StopTexts::kWorstRating, 0.0f};
}
} // namespace

// Like Marker, expects an index from 0 to 7, so both arrays need an entry for each track slot.
api::GameObject* RepairGame::Target(int32_t index) const
{
    return Required((*Required(targets))[static_cast<uint64_t>(index)]);
}

api::GameObject* RepairGame::Marker(int32_t index) const
{
    return Required((*Required(markers))[static_cast<uint64_t>(index)]);
}

void RepairGame::Construct()
{
    // The list must exist before the first game, since the routine adds popups to it and counts
    // them.
    comboPopups = script_runtime::New<ScriptingList<ComboPopup*>>();
}

void RepairGame::Start()
{
    Required(playArea)->SetActive(false);
    Required(menu)->SetActive(true);
    Refresh();
}

// Follows the amount of the latest Begin. The bonus adds half again, with 22.5 cut to 22 for four
// parts.
int32_t RepairGame::GetMaxGain()
{
    const bool bonus = Store::PickHasKey(kBonusCategory, StopTexts::kRepairBonusText);
    switch (amount)
    {
    case 2:
        return bonus ? 15 : 10;
    case 4:
        return bonus ? 22 : 15;
    case 8:
        return bonus ? 30 : 20;
    default:
        return 0;
    }
}

// Like ShowNoParts, turns off the preview that Refresh has just asked for.
void RepairGame::ShowFullyRepaired()
{
    Required(statusPanel)->previewShown = false;
    SetText(statusLabel, StopTexts::kFullyRepaired);
}

void RepairGame::ShowNoParts()
{
    Required(statusPanel)->previewShown = false;
    SetText(statusLabel, StopTexts::kNoParts);
}

void RepairGame::Refresh()
{
    SetText(statusLabel, "");
    Required(statusPanel)->ShowConditionPreview(GetMaxGain());
    ScriptingArrayOf<SpriteUI::SpriteControlBase*>& buttons = *Required(amountButtons);
    // All buttons start disabled, so the early branches need not touch them and buttons past the
    // fourth stay off.
    for (uint64_t i = 0; i < buttons.length; ++i)
        Required(buttons[i])->set_InputEnabled(false);
    const int32_t parts = Store::Supply12;
    if (Store::Condition > 99)
        ShowFullyRepaired();
    else if (parts < 1)
        ShowNoParts();
    else
    {
        statusPanel->ShowConditionPreview(GetMaxGain());
        // The buttons must stand in this order. With 5 parts the first three are enabled and the
        // one for eight is not.
        const int32_t needed[] = {1, 2, 4, 8};
        for (uint64_t i = 0; i < buttons.length && i < std::size(needed); ++i)
            buttons[i]->set_InputEnabled(parts >= needed[i]);
    }
    SetText(partsLabel, std::string(StopTexts::kPartsLead) + std::to_string(parts) +
                            std::string(StopTexts::kPartsSuffix));
}

// Takes the parts up front and does not check the stock; Refresh keeps amounts that are too large
// from being chosen.
void RepairGame::Begin(int32_t parts)
{
    OutcomeRoller::ApplySupplyChange(kPartsKind, true, static_cast<float>(-parts));
    amount = parts;
    Required(playArea)->SetActive(true);
    Required(menu)->SetActive(false);
    SetText(ratingLabel, "");
    SetText(overallLabel, "");
    SetText(resultLabel, "");
    Required(resultPanel)->SetActive(false);
    // An amount without a layout keeps the -1 bounds, which no slot matches, so nothing is lit.
    Layout layout{0, -1, -1, -1};
    for (const Layout& candidate : kLayouts)
        if (candidate.parts == parts)
            layout = candidate;
    for (int32_t i = 0; i < kTrackSlots; ++i)
    {
        api::Transform* marker = Marker(i)->get_transform();
        api::Vector3 place = marker->get_position();
        // Only x is reset, so each marker stays on its own row.
        place.x = kMarkerStartX;
        marker->set_position(place);
        Target(i)->SetActive(i >= layout.firstTarget && i <= layout.lastTarget);
        Marker(i)->SetActive(i == layout.startMarker);
    }
    // Started last, because the routine finds its targets by their active state and reads amount.
    StartCoroutine_Auto(api::EnumeratorOf(MakeGameRoutine()));
}

// A touch counts only in its first phase, so a finger held down does not stop marker after marker.
// A button of either player works as well.
bool RepairGame::Pressed()
{
    int32_t phase = 0;
    if (TouchInput::GetPhase(0, phase) && phase == kTouchBegan)
        return true;
    InputHub* hub = InputHub::get_Instance();
    return hub->AnyButtonPressed(0) || hub->AnyButtonPressed(1);
}

// The waits between steps are yields, so the locals live on across frames; amount must stay
// unchanged until the routine ends.
script_runtime::ScriptIterator RepairGame::MakeGameRoutine()
{
    for (size_t step = 0; step < std::size(StopTexts::kCountdownTexts); ++step)
    {
        // The first countdown text appears without a tick.
        if (step != 0)
            Play(tickClip);
        SetText(countdownLabel, StopTexts::kCountdownTexts[step]);
        co_yield Wait(1.0f);
    }
    Play(goClip);
    SetText(countdownLabel, "");

    // Raises only the lower speed limit, so few parts mean faster markers. With limits of 400 and
    // 800, two parts draw from 700 to 800, four from 550 and eight from 400.
    const float bonus = amount == 2 ? 300.0f : (amount == 4 ? 150.0f : 0.0f);
    for (int32_t i = 0; i < kTrackSlots; ++i)
    {
        api::GameObject* target = Target(i);
        if (!target->get_activeSelf())
            continue;
        api::GameObject* marker = Marker(i);
        marker->SetActive(true);
        bool hit = false;
        const float speed = api::Random::Range(markerSpeedMin + bonus, markerSpeedMax);
        while (XOf(marker) < kTrackEndX && !hit)
        {
            // Speed is in units per second, so the frame rate does not change how long a marker
            // takes.
            marker->get_transform()->Translate(api::Vector3{speed * api::Time::get_deltaTime(), 0.0f, 0.0f});
            if (Pressed())
            {
                // The hit distance chooses only the sound; the score comes from the distance table
                // once all markers have run.
                Play(std::fabs(XOf(target) - XOf(marker)) < kHitDistance ? hitClip : missClip);
                Required(hitFlash)->PlayAnimIndex(0);
                hitFlash->SetCurFrame(1);
                hit = true;
            }
            // Also yields after a press, so the next marker starts in a later frame and the same
            // press does not stop it too.
            co_yield nullptr;
        }
        // A marker that ran out is hidden but keeps its position, which the rating below still
        // measures.
        if (XOf(marker) >= kTrackEndX)
            marker->SetActive(false);
    }

    float score = 0.0f;
    int32_t streak = 0;
    std::string ratings;
    SetText(ratingLabel, ratings);
    for (int32_t i = 0; i < kTrackSlots; ++i)
    {
        api::GameObject* target = Target(i);
        if (!target->get_activeSelf())
        {
            ratings += StopTexts::kInactiveTargetRating;
            SetText(ratingLabel, ratings);
            continue;
        }
        const float distance = std::fabs(XOf(target) - XOf(Marker(i)));
        size_t row = 0;
        while (row < std::size(kDistanceRatings) && distance > kDistanceRatings[row].upTo)
            ++row;
        // The row can be one past the distance table, so the texts need one entry more than the
        // table has rows.
        ratings += StopTexts::kDistanceRatings[row];
        SetText(ratingLabel, ratings);
        const bool keepsStreak = row < std::size(kDistanceRatings) && kDistanceRatings[row].streak;
        // Each target adds its share of the average: a factor of 0.5 with four parts adds 0.125.
        score += (row < std::size(kDistanceRatings) ? kDistanceRatings[row].factor : 0.0f) /
                 static_cast<float>(amount);
        if (!keepsStreak)
            streak = 0;
        else if (++streak == 2)
        {
            auto* popupObject =
                api::CastTo<api::GameObject>(api::Object::Instantiate(Required(comboPopupPrefab)));
            popupObject->get_transform()->set_parent(Required(playArea)->get_transform());
            ComboPopup* popup = Required(popupObject->GetComponent<ComboPopup>());
            popup->firstY = Target(i - 1)->get_transform()->get_position().y;
            popup->lastY = target->get_transform()->get_position().y;
            popup->count = 2;
            Required(comboPopups)->Add(popup);
        }
        else if (streak >= 3)
            (*comboPopups)[comboPopups->GetCount() - 1]->count = streak;
        co_yield Wait(0.2f);
    }

    std::string overall(StopTexts::kOverallLead);
    SetText(overallLabel, overall);
    co_yield Wait(0.5f);
    const auto [ratingText, finalScore] = FinalRating(score, amount);
    overall += ratingText;
    SetText(overallLabel, overall);
    co_yield Wait(0.5f);

    int32_t combos = 0;
    for (int32_t i = 0; i < comboPopups->GetCount(); ++i)
        combos += (*comboPopups)[i]->count;
    // The cast cuts the fraction: 0.9 of 15 is 13.5 and gives 13. With a combo count of 3 the
    // condition then rises by 16.
    const int32_t gain = static_cast<int32_t>(finalScore * static_cast<float>(GetMaxGain()));
    std::string result = std::string(StopTexts::kResultLead) + std::to_string(gain);
    if (combos >= 1)
        result += std::string(StopTexts::kComboLead) + std::to_string(combos);
    SetText(resultLabel, result);
    Required(statusPanel)->previewShown = false;
    Store::set_Condition(Store::Condition + combos + gain);
    // Refreshed after the condition is stored and the preview turned off, so the panel draws from
    // the new state.
    statusPanel->Refresh();
    Required(resultPanel)->SetActive(true);
}

void RepairGame::Continue()
{
    SceneController::SpawnEventPrompt(1, 3);
    ScriptingList<ComboPopup*>& popups = *Required(comboPopups);
    for (int32_t i = 0; i < popups.GetCount(); ++i)
        api::Object::DestroyNow(popups[i]->get_gameObject());
    // The list must be emptied along with the objects, or the next game would add these combos to
    // its own and reach destroyed popups.
    popups.Clear();
    Required(playArea)->SetActive(false);
    Required(menu)->SetActive(true);
    // Reads the stock and condition again, since the game has changed both.
    Refresh();
}

void RegisterRepairGame(script_runtime::ImageBuilder& image)
{
    // ComboPopup is registered along with the game that spawns it and fills in its fields.
    image.Class<ComboPopup, api::MonoBehaviour>("", "ComboPopup")
        .Field<&ComboPopup::firstY>("firstY")
        .Field<&ComboPopup::lastY>("lastY")
        .Field<&ComboPopup::count>("count");
    image.Class<RepairGame, api::MonoBehaviour>("", "RepairGame")
        .Field<&RepairGame::playArea>("playArea")
        .Field<&RepairGame::menu>("menu")
        .Field<&RepairGame::comboPopupPrefab>("comboPopupPrefab")
        .Field<&RepairGame::comboPopups>("comboPopups")
        .Field<&RepairGame::amountButtons>("amountButtons")
        .Field<&RepairGame::statusLabel>("statusLabel")
        .Field<&RepairGame::partsLabel>("partsLabel")
        .Field<&RepairGame::statusPanel>("statusPanel")
        .Field<&RepairGame::markerSpeedMin>("markerSpeedMin")
        .Field<&RepairGame::markerSpeedMax>("markerSpeedMax")
        .Field<&RepairGame::countdownLabel>("countdownLabel")
        .Field<&RepairGame::targets>("targets")
        .Field<&RepairGame::markers>("markers")
        .Field<&RepairGame::amount>("amount")
        .Field<&RepairGame::hitFlash>("hitFlash")
        .Field<&RepairGame::ratingLabel>("ratingLabel")
        .Field<&RepairGame::overallLabel>("overallLabel")
        .Field<&RepairGame::resultLabel>("resultLabel")
        .Field<&RepairGame::resultPanel>("resultPanel")
        .Field<&RepairGame::tickClip>("tickClip")
        .Field<&RepairGame::goClip>("goClip")
        .Field<&RepairGame::hitClip>("hitClip")
        .Field<&RepairGame::missClip>("missClip")
        .Constructor<&RepairGame::Construct>()
        .Method<&RepairGame::Start>("Start")
        .Method<&RepairGame::UseOne>("UseOne")
        .Method<&RepairGame::UseTwo>("UseTwo")
        .Method<&RepairGame::UseFour>("UseFour")
        .Method<&RepairGame::UseEight>("UseEight")
        .Method<&RepairGame::Continue>("Continue")
        .Method<&RepairGame::GetMaxGain>("GetMaxGain")
        .Method<&RepairGame::Refresh>("Refresh")
        .Method<&RepairGame::ShowFullyRepaired>("ShowFullyRepaired")
        .Method<&RepairGame::ShowNoParts>("ShowNoParts")
        .Method<&RepairGame::Begin>("Begin")
        .Method<&RepairGame::MakeGameRoutine>("MakeGameRoutine");
}
} // namespace Morrowcart
