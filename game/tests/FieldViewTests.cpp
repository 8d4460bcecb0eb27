/*
 * Checks what the field controller shows the player: scrolling, fill bars, the supply label, the
 * practice finish, counters and the goal reward. Each test writes the controller's fields and the
 * shared game state, makes one or more display calls, then reads transforms, bar values, active
 * flags or label texts back. Many of these calls are static, yet their effects show up in the same
 * controller that the fixture woke. State carries over from one call to the next inside a test, so
 * the order of the steps matters: a countdown, a practice flag or a hidden object left by one step
 * is the start of the next.
 */
#include "support/FieldControllerFixture.h"

// The field's display: a woken controller whose player one stands below it and whose lives display, goal
// marker and kind-7 extra object are in place.
class FieldViewTest : public FieldControllerTest
{
protected:
    void SetUp() override
    {
        FieldControllerTest::SetUp();
        Wake();
        field->player = playerA;
        // As a child of the controller the player moves with the scrolled field, so its local x is
        // its place on the field and its world x is the controller's x plus that.
        playerA->get_transform()->SetParent(field->get_transform());
        field->livesHud = lives_hud_test::NewLivesHud();
        field->kind7Extra = NewFieldTestObject("Kind 7 Extra");
        field->goalMarker = NewFieldTestObject("Goal Marker")->AddComponent<Morrowcart::FieldObject>();
        // Half of W on each side of the screen's middle, which gives the ±W/2 band used by the
        // scroll cases.
        field->scrollMargin = 0.5f;
    }
    // The controller at x, the player at field x lx; one view step; the controller's x after it.
    float ScrollFrom(float x, float lx)
    {
        field->get_transform()->set_position(OxlenEngine::Vector3{x, 0.0f, 0.0f});
        playerA->get_transform()->set_localPosition(OxlenEngine::Vector3{lx, 0.0f, 0.0f});
        // A point the view step would not choose, so a marker found elsewhere afterwards was moved
        // by that step.
        field->marker->get_transform()->set_position(OxlenEngine::Vector3{5.0f, 5.0f, 5.0f});
        // An earlier case may have hidden the extra object. Without this, its hidden state would
        // leak into the next case.
        field->kind7Extra->SetActive(true);
        field->ScrollView();
        return field->get_transform()->get_position().x;
    }
    static std::string OutOfSupplyText()
    {
        // The expected label is the colour's printed form followed directly by the message. The
        // colour channels are bytes divided by 255, so 126 becomes about 0.494.
        return script_runtime::StringToUtf8(
                   OxlenEngine::Color{126.0f / 255.0f, 57.0f / 255.0f, 82.0f / 255.0f, 1.0f}.ToString()) +
               std::string(Morrowcart::FieldTexts::kOutOfSupplyText);
    }
};

TEST_F(FieldViewTest, TheViewFollowsThePlayerWithinTheMiddleBandAndStopsAtTheFieldsEnds)
{
    // Positions are written as multiples of the half width, so the cases hold for whatever screen
    // size the fixture sets up.
    const float w = Morrowcart::FieldController::HalfFieldWidth();
    struct Case
    {
        int32_t kind;
        float lengthFactor;
        float x;
        float lx;
        float expectedX;
        bool extraHidden;
    };
    // A field of length 4W with margin 0.5: the band is ±W/2 and the ends stop the view at field x W/2 and
    // 3.5W.
    const Case cases[] = {
        {0, 1.0f, -w, 1.8f * w, -w, false},
        {0, 2.0f, -w, 1.8f * w, -1.3f * w, true},
        {0, 2.0f, -w, 1.2f * w, -w, false},
        {0, 2.0f, -2.0f * w, 3.5f * w, -2.0f * w, false},
        {0, 2.0f, -2.0f * w, 1.2f * w, -1.7f * w, false},
        {0, 2.0f, -w, 0.4f * w, -w, false},
        {12, 2.0f, -w, 1.8f * w, -w, false},
    };
    // In the second case the player's world x is -W + 1.8W = 0.8W, which is 0.3W past the band, so
    // the controller goes to -1.3W. In the fifth it is -2W + 1.2W = -0.8W, so the controller comes
    // back by 0.3W to -1.7W. In the fourth and sixth the player is outside the band too, but at
    // field x 3.5W and 0.4W the ends hold the view.
    for (const Case& c : cases)
    {
        field->areaKind = c.kind;
        field->lengthFactor = c.lengthFactor;
        EXPECT_NEAR(ScrollFrom(c.x, c.lx), c.expectedX, 1e-3f)
            << c.kind << " " << c.lengthFactor << " " << c.lx;
        // The extra object goes only in the case where the view moves forward. Moving back, as in
        // the fifth case, leaves it shown.
        EXPECT_EQ(field->kind7Extra->get_activeSelf(), !c.extraHidden) << c.lx;
        const OxlenEngine::Vector3 marker = field->marker->get_transform()->get_position();
        // In kind 0 the marker gets its depth of -70 even when the view itself stays where it was.
        EXPECT_FLOAT_EQ(marker.z, c.kind == 12 ? 5.0f : -70.0f) << "player-B kinds leave the marker too";
    }
    // In the lives field the display's pinned object stays at the marker's point as well.
    field->areaKind = 1;
    // Starts away from the marker's point, so that the zero sum and the depth of -70 below can
    // only come from the view step.
    field->livesHud->pinnedObject->get_transform()->set_position(OxlenEngine::Vector3{9.0f, 9.0f, 9.0f});
    ScrollFrom(-w, 1.8f * w);
    const OxlenEngine::Vector3 pinned = field->livesHud->pinnedObject->get_transform()->get_position();
    EXPECT_FLOAT_EQ(pinned.x + pinned.y, 0.0f);
    EXPECT_FLOAT_EQ(pinned.z, -70.0f);
    Morrowcart::FieldController::ResetScroll();
    EXPECT_FLOAT_EQ(field->get_transform()->get_position().x, -w);
}

TEST_F(FieldViewTest, BarsFillByTheFrameTimeAndHideOnceFullAndTheConditionBarShowsTheCondition)
{
    // One frame fills a tenth of the bar.
    field->barFillRate = 0.1f / OxlenEngine::Time::get_deltaTime();
    // 0.95 + 0.1 passes the end of the bar, so the value is held at 1. Bar B starts full and is
    // therefore hidden in the first call, while bar A needs a second one.
    field->barA->set_Value(0.95f);
    field->barB->set_Value(1.0f);
    Morrowcart::FieldController::BarAFull = false;
    Morrowcart::FieldController::BarBFull = false;
    field->FillBars();
    EXPECT_FLOAT_EQ(field->barA->get_Value(), 1.0f);
    EXPECT_TRUE(field->barA->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(Morrowcart::FieldController::BarAFull) << "full only from the next frame";
    EXPECT_FALSE(field->barB->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Morrowcart::FieldController::BarBFull);
    field->FillBars();
    EXPECT_FALSE(field->barA->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(Morrowcart::FieldController::BarAFull);

    // The condition counts in hundredths of the bar: 45 gives 0.45.
    Morrowcart::GameStateStore::Condition = 45;
    field->ShowCondition();
    EXPECT_FLOAT_EQ(field->conditionBar->get_Value(), 0.45f);
}

TEST_F(FieldViewTest, ShotsResetTheirBarOneInFourInPlayMode1AndRewriteTheSupplyText)
{
    // Play mode 1: shots 4 and 8 reset bar A, the others leave it.
    Morrowcart::SceneController::FieldSetupMode = 1;
    // Four shots remain until a reset. Shot 4 uses them up, and the next reset at shot 8 shows
    // that the count starts again from four.
    field->barRefreshCountdown = 4;
    std::vector<int> resets;
    for (int shot = 1; shot <= 8; ++shot)
    {
        // Bar and flag are made full again before every shot, so each reset is seen on its own
        // shot and not carried over from an earlier one.
        field->barA->set_Value(1.0f);
        Morrowcart::FieldController::BarAFull = true;
        Morrowcart::FieldController::RefreshSupplyText();
        if (!Morrowcart::FieldController::BarAFull)
        {
            resets.push_back(shot);
            EXPECT_FLOAT_EQ(field->barA->get_Value(), 0.0f);
        }
    }
    EXPECT_EQ(resets, (std::vector<int>{4, 8}));
    // With two left, a single shot only counts down and bar B must stay full.
    field->barRefreshCountdown = 2;
    Morrowcart::FieldController::BarBFull = true;
    Morrowcart::FieldController::RefreshSupplyTextB();
    EXPECT_TRUE(Morrowcart::FieldController::BarBFull) << "bar B counts down alike";
    // Every other play mode resets at each shot.
    Morrowcart::SceneController::FieldSetupMode = 0;
    Morrowcart::FieldController::RefreshSupplyTextB();
    EXPECT_FALSE(Morrowcart::FieldController::BarBFull);

    Morrowcart::GameStateStore::Supply8 = 5;
    Morrowcart::FieldController::RefreshSupplyText();
    EXPECT_EQ(LabelText(field->supplyText), "Shot: 5");
    // In practice the label is not written, the out-of-supply text still is.
    Morrowcart::GameStateStore::ScriptedRun = true;
    Morrowcart::GameStateStore::Supply8 = 3;
    Morrowcart::FieldController::RefreshSupplyText();
    EXPECT_EQ(LabelText(field->supplyText), "Shot: 5");
    Morrowcart::GameStateStore::Supply8 = 0;
    Morrowcart::FieldController::RefreshSupplyText();
    EXPECT_EQ(LabelText(field->supplyText), OutOfSupplyText());
    // A pickup's count writes the label whatever the practice flag.
    Morrowcart::GameStateStore::Supply8 = 2;
    Morrowcart::FieldController::ShowSupplyCount();
    EXPECT_EQ(LabelText(field->supplyText), "Shot: 2");
}

TEST_F(FieldViewTest, ThePracticesLastShotPlacesTheFinishBesideThePlayer)
{
    playerA->get_transform()->set_position(OxlenEngine::Vector3{20.0f, 30.0f, 4.0f});
    Morrowcart::GameStateStore::ScriptedRun = true;
    // Step 6 moves on only when the supply is 0. With one shot left the same call leaves the step
    // alone.
    Morrowcart::GameStateStore::ScriptedStep = 6;
    Morrowcart::GameStateStore::Supply8 = 1;
    Morrowcart::FieldController::RefreshSupplyText();
    EXPECT_EQ(Morrowcart::GameStateStore::ScriptedStep, 6) << "a shot is left";
    Morrowcart::GameStateStore::Supply8 = 0;
    Morrowcart::FieldController::RefreshSupplyText();
    EXPECT_EQ(Morrowcart::GameStateStore::ScriptedStep, 7);
    // A copy made from a prefab has "(Clone)" after its name, so this lookup finds the placed
    // finish and not its prefab.
    OxlenEngine::GameObject* finish = OxlenEngine::GameObject::Find(Morrowcart::NewString("Finish(Clone)"));
    // Stops the test here if nothing was placed, because the lines below read through the pointer.
    ASSERT_TRUE(OxlenEngine::Object::op_Implicit(finish));
    const OxlenEngine::Vector3 at = finish->get_transform()->get_position();
    // The finish is 350 to the right of the player's x of 20 and 400 below its y of 30. Its z is
    // 0, not the player's 4.
    EXPECT_FLOAT_EQ(at.x, 370.0f);
    EXPECT_FLOAT_EQ(at.y, -370.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    // Its thrower walks to beside the player.
    auto* thrower = finish->GetComponent<Morrowcart::ThrowerBody>();
    EXPECT_EQ(thrower->anchorObject, playerA);
    // The walking target is 220 to the right of the player and 80 above it.
    EXPECT_FLOAT_EQ(thrower->target.x, 240.0f);
    EXPECT_FLOAT_EQ(thrower->target.y, 110.0f);
}

TEST_F(FieldViewTest, CountersCarryIconsGoalAndKind7ExtraReportIntoTheDisplay)
{
    field->tallies = Morrowcart::FieldTallies{1, 1, 1, 1};
    // Kinds 4 and -1 lie outside the tallies 0 to 3 and must change nothing. Only the third call
    // counts, taking kind 2 from 1 to 1 + 3 = 4 while the other three still add up to 3.
    Morrowcart::FieldController::AddToTally(4, 5);
    Morrowcart::FieldController::AddToTally(-1, 5);
    Morrowcart::FieldController::AddToTally(2, 3);
    EXPECT_EQ(field->tallies.kind0 + field->tallies.kind1 + field->tallies.kind3, 3);
    EXPECT_EQ(field->tallies.kind2, 4);

    Morrowcart::FieldController::AddScore();
    Morrowcart::FieldController::AddScore();
    EXPECT_EQ(LabelText(field->statusText), "Score: " + std::to_string(field->score));
    EXPECT_EQ(field->score, 2);

    // Delivered is the goal less what remains: 5 - 2 = 3. The number carried does not enter into
    // it.
    field->goalCount = 5;
    playerA->remainingTargets = 2;
    // Each entry pairs a carried count with the hidden flags of the two icons. An icon is hidden
    // while the count does not exceed its index, so one carried object shows icon 0 only.
    const std::pair<int, std::pair<bool, bool>> carries[] = {
        {0, {true, true}}, {1, {false, true}}, {2, {false, false}}};
    for (const auto& [carried, hidden] : carries)
    {
        Morrowcart::FieldController::RefreshCarryDisplay(carried);
        EXPECT_EQ((*field->livesHud->carriedIcons)[0]->get_IsHidden(), hidden.first) << carried;
        EXPECT_EQ((*field->livesHud->carriedIcons)[1]->get_IsHidden(), hidden.second) << carried;
    }
    EXPECT_EQ(LabelText(field->livesHud->goalText), "Delivered 3 of 5");

    // The goal's text replaces the score in the same status label.
    field->OnGoalReached();
    EXPECT_FALSE(field->goalMarker->get_gameObject()->get_activeSelf());
    EXPECT_EQ(LabelText(field->statusText), std::string(Morrowcart::FieldTexts::kGoalReachedText));

    // Outside practice only the extra object goes; in practice the guide gives way to hint C.
    field->HideKind7Extra();
    EXPECT_FALSE(field->kind7Extra->get_activeSelf());
    EXPECT_TRUE(field->practiceGuide->get_gameObject()->get_activeSelf());
    Morrowcart::GameStateStore::ScriptedRun = true;
    // Hidden beforehand, so that the last check proves the call shows the hint. The extra object
    // is already inactive by then, and the guide is still swapped for the hint.
    field->practiceHintC->get_gameObject()->SetActive(false);
    field->HideKind7Extra();
    EXPECT_FALSE(field->practiceGuide->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(field->practiceHintC->get_gameObject()->get_activeSelf());
}

TEST_F(FieldViewTest, TheGoalOfAKind15FieldShowsTheChosenVariantsReward)
{
    auto* set = NewFieldTestObject("Kind 15 Set")->AddComponent<Morrowcart::VariantSet>();
    // The reward is created inactive, so finding it active later means the goal switched it on.
    set->chosenB = NewFieldTestObject("Reward", false);
    // The test assigns only the set and leaves the area kind as the fixture gave it.
    field->kind15Set = set;
    field->OnGoalReached();
    EXPECT_FALSE(field->goalMarker->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(set->chosenB->get_activeSelf());
    EXPECT_EQ(LabelText(field->statusText), std::string(Morrowcart::FieldTexts::kGoalReachedText));
}
