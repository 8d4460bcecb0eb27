// The field's display: the scrolling view, the reload and condition bars, the supply, status and goal texts
// and the counters actors and field objects report into.
#include "game/field/DirectionalActor.h"
#include "game/field/FieldController.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldTexts.h"
#include "game/field/KindSets.h"
#include "game/field/LivesHud.h"
#include "game/field/ThrowerBody.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Color.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace
{
// The marker and the pinned object stay at this world point while the field moves below them.
constexpr OxlenEngine::Vector3 kViewFixedPoint{0.0f, 0.0f, -70.0f};
// The area kind whose lives display has a pinned object to hold in place.
constexpr int32_t kViewLivesKind = 1;
// Play mode 1 resets a reload bar on one shot in this many.
constexpr int32_t kViewSlowBarMode = 1;
constexpr int32_t kViewBarShots = 4;
// The practice step whose last shot brings the finish, and the step after it.
constexpr int32_t kViewFinishStep = 6;
constexpr int32_t kViewFinishedStep = 7;
// Added to the player's x and y only: a player at (100, 50) puts the finish at (450, -350), with z
// set to 0.
constexpr OxlenEngine::Vector3 kViewFinishOffset{350.0f, -400.0f, 0.0f};
// The out-of-supply text's colour.
constexpr OxlenEngine::Color kViewOutOfSupplyColour{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f};

void ViewSetText(SpriteUI::SpriteText* text, const std::string& value)
{
    Required(text)->set_Text(NewString(value));
}

// Writes the count even when it is 0; the callers follow up with ViewWriteOutOfSupplyWhenEmpty,
// which then replaces it.
void ViewWriteSupplyLabel(FieldController& field)
{
    ViewSetText(field.supplyText,
                std::string(FieldTexts::kSupplyLabel) + std::to_string(GameStateStore::get_Supply8()));
}

void ViewWriteOutOfSupply(FieldController& field)
{
    const std::string colour = script_runtime::StringToUtf8(kViewOutOfSupplyColour.ToString());
    ViewSetText(field.supplyText, colour + std::string(FieldTexts::kOutOfSupplyText));
}

// Has to run after the label is written, or the label would cover the out-of-supply text again.
void ViewWriteOutOfSupplyWhenEmpty(FieldController& field)
{
    if (GameStateStore::get_Supply8() == 0)
        ViewWriteOutOfSupply(field);
}

// Play mode 1 lets one reset through in four: the countdown runs down and a reset happens when it was at 1
// or below, which sets it back to four. Every other mode resets each time.
bool ViewBarResetDue(FieldController& field)
{
    // Has a side effect in mode 1, so it may be asked only once per shot. From 4 the countdown
    // goes 3, 2, 1 without a reset, and the fourth call finds 1, resets and sets 4 again. Bars A
    // and B share this one countdown.
    if (SceneController::FieldSetupMode != kViewSlowBarMode)
        return true;
    const int32_t before = field.barRefreshCountdown;
    field.barRefreshCountdown = before - 1;
    if (before > 1)
        return false;
    field.barRefreshCountdown = kViewBarShots;
    return true;
}

// Hides a bar that stands at exactly 1 and shows it while it fills. The full flag is set on the
// call after the value got there, not on the one that raised it. The rate is per second: 0.5 fills
// an empty bar in about two seconds. The flag is not cleared here; the refresh methods do that
// when they empty the bar.
void ViewFillBar(SpriteUI::UISlider* bar, float fillRate, bool& full)
{
    if (Required(bar)->get_Value() != 1.0f)
    {
        bar->get_gameObject()->SetActive(true);
        bar->set_Value(bar->get_Value() + fillRate * OxlenEngine::Time::get_deltaTime());
    }
    else
    {
        bar->get_gameObject()->SetActive(false);
        full = true;
    }
}

void ViewPlaceFinish(FieldController& field)
{
    const OxlenEngine::Vector3 player = Required(field.player)->get_transform()->get_position();
    OxlenEngine::GameObject* finish = OxlenEngine::Object::Instantiate(Required(field.finishPrefab));
    finish->get_transform()->set_position(
        OxlenEngine::Vector3{player.x + kViewFinishOffset.x, player.y + kViewFinishOffset.y, 0.0f});
    Required(finish->GetComponent<ThrowerBody>())->FollowAt(field.player);
    // Moving past the finish step keeps RefreshSupplyText from placing a second finish on its next
    // call.
    GameStateStore::ScriptedStep = kViewFinishedStep;
}
} // namespace

// Holds the player inside a middle band by moving the field the other way. With a half width of
// 500 and a margin of 0.4 the band is -200 to 200: a player at 230 gives a shift of 30, and the
// field moves 30 to the left.
void FieldController::ScrollView()
{
    if (UsesPlayerB())
        return;
    if (lengthFactor > 1.0f)
    {
        const float halfWidth = HalfFieldWidth();
        const float px = Required(player)->get_transform()->get_position().x;
        // The player's own field position stops the scrolling near the ends. With the same numbers
        // and a field length of 2000, the view scrolls left only above 300 and right only below
        // 1700.
        const float lx = player->GetPosition().x;
        const float margin = scrollMargin;
        float shift = 0.0f;
        if (px < -halfWidth * margin && lx > halfWidth * (1.0f - margin))
            shift = px + halfWidth * margin;
        else if (px > halfWidth * margin && lx < FieldLength() - halfWidth * (1.0f - margin))
        {
            shift = px - halfWidth * margin;
            HideKind7Extra();
        }
        OxlenEngine::Transform* own = get_transform();
        OxlenEngine::Vector3 position = own->get_position();
        position.x -= shift;
        own->set_position(position);
    }
    // Done after the field has moved, and also when it is too short to scroll.
    Required(marker)->get_transform()->set_position(kViewFixedPoint);
    if (areaKind == kViewLivesKind)
        Required(Required(livesHud)->pinnedObject)->get_transform()->set_position(kViewFixedPoint);
}

void FieldController::FillBars()
{
    ViewFillBar(barA, barFillRate, BarAFull);
    ViewFillBar(barB, barFillRate, BarBFull);
}

void FieldController::ShowCondition()
{
    // Turns a percentage into the bar's 0 to 1 range: 75 gives 0.75.
    Required(conditionBar)->set_Value(static_cast<float>(GameStateStore::get_Condition()) / 100.0f);
}

void FieldController::ResetScroll()
{
    OxlenEngine::Transform* own = Required(Instance)->get_transform();
    OxlenEngine::Vector3 position = own->get_position();
    // Changes x only: a half width of 500 puts the field at x = -500.
    position.x = -HalfFieldWidth();
    own->set_position(position);
}

void FieldController::RefreshSupplyText()
{
    FieldController& field = *Required(Instance);
    // A scripted run does not get the count written here, but still gets the out-of-supply text at
    // 0.
    if (!GameStateStore::ScriptedRun)
        ViewWriteSupplyLabel(field);
    ViewWriteOutOfSupplyWhenEmpty(field);
    if (ViewBarResetDue(field))
    {
        Required(field.barA)->set_Value(0.0f);
        BarAFull = false;
    }
    // Reads the supply as it stands now, so the shot must already be taken off it when this is
    // called.
    if (GameStateStore::ScriptedStep == kViewFinishStep && GameStateStore::get_Supply8() == 0)
        ViewPlaceFinish(field);
}

// The same steps for bar B, but this one never places the finish.
void FieldController::RefreshSupplyTextB()
{
    FieldController& field = *Required(Instance);
    if (!GameStateStore::ScriptedRun)
        ViewWriteSupplyLabel(field);
    ViewWriteOutOfSupplyWhenEmpty(field);
    if (ViewBarResetDue(field))
    {
        Required(field.barB)->set_Value(0.0f);
        BarBFull = false;
    }
}

// Leaves the bars and their countdown alone, and writes the count in a scripted run too.
void FieldController::ShowSupplyCount()
{
    FieldController& field = *Required(Instance);
    ViewWriteSupplyLabel(field);
    ViewWriteOutOfSupplyWhenEmpty(field);
}

void FieldController::RefreshCarryDisplay(int32_t carried)
{
    FieldController& field = *Required(Instance);
    LivesHud& hud = *Required(field.livesHud);
    // Carrying 0 hides both icons, 1 shows the first, and 2 or more show both.
    Required((*Required(hud.carriedIcons))[0])->Hide(carried <= 0);
    Required((*hud.carriedIcons)[1])->Hide(carried < 2);
    // The player holds what is still to do, so the delivered count is the difference: a goal of 10
    // with 7 remaining reads "Delivered 3 of 10".
    const int32_t delivered = field.goalCount - Required(field.player)->remainingTargets;
    ViewSetText(hud.goalText, std::string(FieldTexts::kGoalTextStart) + std::to_string(delivered) +
                                  std::string(FieldTexts::kGoalTextMiddle) + std::to_string(field.goalCount));
}

// Writes into the same status text as OnGoalReached, so the later of the two calls is the one that
// shows.
void FieldController::AddScore()
{
    FieldController& field = *Required(Instance);
    field.score += 1;
    ViewSetText(field.statusText, std::string(FieldTexts::kScoreLabel) + std::to_string(field.score));
}

void FieldController::OnGoalReached()
{
    Required(goalMarker)->get_gameObject()->SetActive(false);
    // Only a kind-15 field has the set whose chosen reward shows: the goal of a kind-7 field goes on to
    // its text and clip.
    if (OxlenEngine::Object::op_Implicit(kind15Set))
        Required(kind15Set->chosenB)->SetActive(true);
    ViewSetText(statusText, std::string(FieldTexts::kGoalReachedText));
    // Without a sound player the goal still shows its text, only the clip is left out.
    if (SoundPlayer* sounds = SoundPlayer::instance)
        sounds->PlayOneShot(goalClip);
}

// Called by ScrollView on each step to the right, so it has to bear repeated calls; the active
// test skips an extra that is already hidden.
void FieldController::HideKind7Extra()
{
    if (OxlenEngine::Object::op_Implicit(kind7Extra) && kind7Extra->get_activeSelf())
        kind7Extra->SetActive(false);
    // In a scripted run the first scroll to the right also swaps the practice guide for the next
    // hint.
    if (GameStateStore::ScriptedRun)
    {
        Required(practiceGuide)->get_gameObject()->SetActive(false);
        Required(practiceHintC)->get_gameObject()->SetActive(true);
    }
}
} // namespace Morrowcart
