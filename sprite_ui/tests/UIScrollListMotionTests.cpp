/*
 * Drives a scroll list through drags, wheel steps, snapping, auto-scrolls and touches, and checks
 * the position, velocity and flags it is left with. Positions are fractions of the scroll range: 0
 * is the start, 1 the end, and values outside are overscroll. The first fixture calls the list's
 * methods directly and advances time with Frame, so each velocity can be worked out by hand; the
 * second sends fingers through a touch manager and works in pixels. Coasting and snapping after a
 * drag need the release first and then frames.
 */
#include "script_api/time/Time.h"
#include "sprite_ui/controls/UISlider.h"
#include "support/ScrollListFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
using ::testing::ElementsAre;

// Ten items of height 1 in a view 2.5 high: a range of 7.5 and an overscroll limit of 1/6. A ray that moves
// 0.75 up drags the list by 0.1.
class ScrollListMotionTest : public ScrollListTest
{
protected:
    template <typename Hook> void Make(Hook before)
    {
        list = NewList(1.0f, 2.5f, 0.0f, before);
        added = AddItems(list, 10, 1.0f);
        RecordingControl::Log().clear();
    }
    void Make()
    {
        Make([](UIScrollList*) {});
    }

    UIScrollList* list = nullptr;
    std::vector<TestListItem*> added;
};

// A finger held still must not leave an older step's speed behind: without the reset to 0, the
// frame after the release would carry the list on from 0.1.
TEST_F(ScrollListMotionTest, AZeroLengthDragZeroesTheVelocityAndEndsAnAutoScrollWithoutMoving)
{
    Make();
    list->OnListDrag(Moved(PointerEvent::Drag, 0.0f, 0.75f));
    EXPECT_NEAR(list->get_ScrollPosition(), 0.1f, 1e-5f);
    EXPECT_NEAR(list->velocity, 0.1f, 1e-5f);
    list->OnListDrag(Moved(PointerEvent::Drag, 0.75f, 0.75f));
    EXPECT_EQ(list->velocity, 0.0f);
    EXPECT_NEAR(list->get_ScrollPosition(), 0.1f, 1e-5f);

    list->ScrollToIndex(5, 1.0f);
    ASSERT_TRUE(list->autoScrolling);
    list->OnListDrag(Moved(PointerEvent::Drag, 0.75f, 0.75f));
    EXPECT_FALSE(list->autoScrolling);
    list->OnPointerUp();
    Frame(list, 0.5f);
    EXPECT_NEAR(list->get_ScrollPosition(), 0.1f, 1e-5f);
}

TEST_F(ScrollListMotionTest, AtTheOverscrollLimitDragsMoveNothingAndAfterReleaseTheOverscrollShrinksEachFrame)
{
    Make();
    const float limit = list->overscrollLimit;
    ASSERT_NEAR(limit, 1.0f / 6.0f, 1e-6f);
    list->ScrollToPosition(1.0f + limit);
    list->OnListDrag(Moved(PointerEvent::Drag, 0.0f, 0.75f));
    EXPECT_NEAR(list->get_ScrollPosition(), 1.0f + limit, 1e-6f);
    EXPECT_EQ(list->velocity, 0.0f);
    list->OnPointerUp();
    float overscroll = limit;
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(list, 0.0166f);
        // Each frame takes off its share of 0.166 s, here a tenth: 0.1667, 0.15, 0.135, 0.1215. A
        // factor alone never reaches 0, so the end position is checked with a margin of 0.001.
        overscroll *= 1.0f - 0.0166f / 0.166f;
        EXPECT_NEAR(list->get_ScrollPosition() - 1.0f, overscroll, 1e-5f);
    }
    EXPECT_TRUE(list->coasting);
    for (int frame = 0; frame < 100; ++frame)
        Frame(list, 0.0166f);
    EXPECT_FALSE(list->coasting);
    EXPECT_LE(list->get_ScrollPosition(), 1.001f);
}

TEST_F(ScrollListMotionTest, AReleaseBeforeAnySampleCoastsWithTheLastStepsVelocity)
{
    Make();
    list->OnListDrag(Moved(PointerEvent::Drag, 0.0f, 0.75f));
    // This step covers 0.375 / 7.5 = 0.05. With no frame in between to take a sample, the release
    // uses it and not the 0.1 of the step before.
    list->OnListDrag(Moved(PointerEvent::Drag, 0.75f, 1.125f));
    EXPECT_NEAR(list->get_ScrollPosition(), 0.15f, 1e-5f);
    list->OnPointerUp();
    EXPECT_NEAR(list->velocity, 0.05f, 1e-5f);
    Frame(list, 0.02f);
    // The frame takes 4 % off the velocity before adding it: 0.15 + 0.048 = 0.198.
    EXPECT_NEAR(list->get_ScrollPosition(), 0.15f + 0.05f * 0.96f, 1e-5f);

    // Once sampled, the smoothed velocity replaces the step's.
    list->OnListDrag(Moved(PointerEvent::Drag, 0.0f, 0.75f));
    Frame(list, 0.06f);
    // On its own this step would give 0.15 / 7.5 = 0.02, so the 0.1 read after the release can
    // only come from the sampled velocity.
    list->OnListDrag(Moved(PointerEvent::Drag, 0.75f, 0.9f));
    list->OnPointerUp();
    EXPECT_NEAR(list->velocity, 0.1f, 1e-5f);
}

TEST_F(ScrollListMotionTest, SnappingTakesTheShortestTimeAtRestAndTheDecayToTheStopSpeedWhenMoving)
{
    Make([](UIScrollList* l) { l->snapToItems = true; });
    // Item i's centring position is (i - 0.75) / 7.5.
    list->ScrollToPosition(0.4f);
    // At 0.4 the view is centred on 0.4 × 7.5 + 0.75 = 3.75 in item numbers, so item 4 is nearest.
    // Without velocity the time is the minimum of 1 s.
    list->SnapToNearestItem();
    EXPECT_EQ(list->get_ScrollTargetItem(), AsItem(added[4]));
    EXPECT_FLOAT_EQ(list->autoScrollTime, 1.0f);
    EXPECT_NEAR(list->autoScrollTarget, 3.25f / 7.5f, 1e-6f);

    const struct
    {
        float position;
        float velocity;
        // A velocity that loses 4 % a step carries the list about v / 0.04 further. From 0.2 at
        // 0.01 it would stop near 0.45, by item 4, though item 2 is nearest at the outset. From
        // 0.3 at -0.001 it would stop near 0.275, by item 3, and from 0.9 at 0.02 past the end,
        // which leaves the last item.
        int32_t nearest;
    } cases[] = {{0.2f, 0.01f, 4}, {0.3f, -0.001f, 3}, {0.9f, 0.02f, 9}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.velocity);
        list->ScrollToPosition(c.position);
        list->velocity = c.velocity;
        list->SnapToNearestItem();
        EXPECT_EQ(list->get_ScrollTargetItem(), AsItem(added[static_cast<size_t>(c.nearest)]));
        const float v = std::fabs(c.velocity);
        // Solves v × 0.96^n = 0.0001 for the number of steps n, about 113 for v = 0.01, and
        // multiplies by the step time. The logarithm needs a positive number, hence the absolute
        // value above.
        const float expected = std::max(OxlenEngine::Time::get_fixedDeltaTime() * (-4.0f - std::log10(v)) /
                                            std::log10(1.0f - 0.04f),
                                        1.0f);
        EXPECT_NEAR(list->autoScrollTime, expected, 1e-4f);
    }

    // A drag released snaps: the list eases to the item over the snap time.
    list->ScrollToPosition(0.4f);
    // The drag moves the list by just 0.0075 / 7.5 = 0.001, and the release starts the snap
    // without a call to SnapToNearestItem. The two half-time frames add up to its full length.
    list->OnListDrag(Moved(PointerEvent::Drag, 0.0f, 0.0075f));
    list->OnPointerUp();
    EXPECT_TRUE(list->autoScrolling);
    const float snapTime = list->autoScrollTime;
    Frame(list, snapTime * 0.5f);
    EXPECT_TRUE(list->autoScrolling);
    Frame(list, snapTime * 0.5f);
    EXPECT_FALSE(list->autoScrolling);
    EXPECT_NEAR(list->get_ScrollPosition(), 3.25f / 7.5f, 1e-5f);
}

TEST_F(ScrollListMotionTest, ScrollingToTheFirstItemEndsBeforeTheStartWhereTheItemIsCentred)
{
    Make();
    // Item 0 is centred at (0 - 0.75) / 7.5 = -0.1, within the overscroll limit. The frames run
    // for 1 s, twice the scroll's time, and the list is not pulled back to 0 afterwards.
    list->ScrollToIndex(0, 0.5f);
    for (int frame = 0; frame < 20; ++frame)
        Frame(list, 0.05f);
    EXPECT_NEAR(list->get_ScrollPosition(), -0.1f, 1e-5f);
    EXPECT_NEAR(added[0]->get_transform()->get_position().y, 0.0f, 1e-5f);
    EXPECT_FALSE(list->autoScrolling);
}

TEST_F(ScrollListMotionTest, TheWheelScrollsAReverseListTheOtherWayAndStaysWithinTheEnds)
{
    const struct
    {
        Direction direction;
        // An amount of 0.01 moves the list by one item height, 1 / 7.5 = 0.133: forward to 0.367,
        // in reverse to 0.633.
        float after;
    } cases[] = {{Direction::Forward, 0.5f - 1.0f / 7.5f}, {Direction::Reverse, 0.5f + 1.0f / 7.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.direction));
        Make([&](UIScrollList* l) { l->itemDirection = c.direction; });
        list->ScrollToPosition(0.5f);
        list->ScrollByAmount(0.01f);
        EXPECT_NEAR(list->get_ScrollPosition(), c.after, 1e-5f);
        list->ScrollByAmount(1.0f);
        EXPECT_GE(list->get_ScrollPosition(), 0.0f);
        EXPECT_LE(list->get_ScrollPosition(), 1.0f);
        list->ScrollByAmount(-1.0f);
        EXPECT_GE(list->get_ScrollPosition(), 0.0f);
        EXPECT_LE(list->get_ScrollPosition(), 1.0f);
    }
}

// Two items fill 2 of the 2.5, so there is no range that a movement could be a fraction of, and
// position and root must stay at exactly 0.
TEST_F(ScrollListMotionTest, ContentThatFitsTheViewStaysAtTheStartThroughDragsWheelAndCoasting)
{
    list = NewList(1.0f, 2.5f);
    AddItems(list, 2, 1.0f);
    list->OnListDrag(Moved(PointerEvent::Drag, 0.0f, 0.75f));
    list->ScrollByAmount(0.5f);
    list->OnPointerUp();
    Frame(list, 0.02f);
    EXPECT_EQ(list->get_ScrollPosition(), 0.0f);
    ExpectVector(RootPosition(list), {0.0f, 0.0f, 0.0f});
}

TEST_F(ScrollListMotionTest, SelectionCallsTheHandlerOnlyForAChangeAndATapReselectsAndClicks)
{
    Make();
    list->valueChangedHandler = SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(counter, "OnChanged");
    list->set_SelectedItem(AsItem(added[1]));
    list->set_SelectedItem(AsItem(added[1]));
    EXPECT_EQ(counter->changes, 1);
    // Clearing with null deselects the item without calling the handler. An index of -1 does call
    // it, but only when an item was selected: item 2 brings the count to 2 and its clearing to 3.
    list->set_SelectedItem(nullptr);
    EXPECT_EQ(counter->changes, 1);
    EXPECT_EQ(list->get_SelectedItem(), nullptr);
    list->SetSelectedItem(-1);
    EXPECT_EQ(counter->changes, 1);
    list->SetSelectedItem(2);
    list->SetSelectedItem(-1);
    EXPECT_EQ(counter->changes, 3);
    EXPECT_THAT(TakeLog(),
                ElementsAre("Item 1 selected true", "Item 1 selected false", "Item 1 selected true",
                            "Item 1 selected false", "Item 2 selected true", "Item 2 selected false"));

    list->SetSelectedItem(3);
    TakeLog();
    // A tap on the item already selected still calls the handler, so the count goes from 4 to 5.
    list->OnItemTapped(AsItem(added[3]));
    EXPECT_THAT(TakeLog(), ElementsAre("Item 3 selected false", "Item 3 selected true"));
    EXPECT_EQ(counter->changes, 5);
    EXPECT_EQ(list->get_LastClickedItem(), reinterpret_cast<SpriteUI::IUIObject*>(added[3]));
    list->RemoveItemAt(3, false);
    EXPECT_EQ(list->get_SelectedItem(), nullptr);
    EXPECT_EQ(list->get_LastClickedItem(), nullptr);
}

TEST_F(ScrollListMotionTest, ADisabledListIgnoresItsPointerEventsButHandsThemToItsContainer)
{
    Make([](UIScrollList* l) { l->dragThreshold = 5.0f; });
    RecordingContainer* owner = MakeContainer("Owner");
    list->set_Container(AsContainer(owner));
    TakeLog();
    // A drag of 7.5 covers the whole range and ends at 1. The same way back would return the list
    // to 0 if it took the second drag while disabled.
    list->OnInput(Moved(PointerEvent::Drag, 0.0f, 7.5f));
    EXPECT_NEAR(list->get_ScrollPosition(), 1.0f, 1e-5f);
    list->set_InputEnabled(false);
    list->OnInput(Moved(PointerEvent::Drag, 7.5f, 0.0f));
    EXPECT_NEAR(list->get_ScrollPosition(), 1.0f, 1e-5f);
    EXPECT_THAT(TakeLog(), ElementsAre("Owner Drag", "Owner Drag"));
}
} // namespace

namespace
{
// A list at (160, 240) with a view of 100 × 250 pixels (one world unit each) under a touch manager, ten test
// items 100 high: a range of 750.
class ScrollListTouchTest : public ScrollListTest
{
protected:
    void SetUp() override
    {
        ScrollListTest::SetUp();
        MakeManager(PointerSource::TouchOnly);
        GameObject* gameObject = NewGameObject("List", Vector3f(160.0f, 240.0f, 0.0f), false);
        list = AddBehaviour<UIScrollList>(gameObject, "UIScrollList");
        list->orientation = Orientation::Vertical;
        list->viewSize = {100.0f, 250.0f};
        gameObject->Activate();
        RunFrame();
        AddItems(list, 10, 100.0f);
    }

    UIScrollList* list = nullptr;
};

TEST_F(ScrollListTouchTest, AFingerDraggedOverTheListScrollsItAndTheReleaseLetsItCoast)
{
    auto finger = TouchDown(160.0f, 240.0f);
    TouchFrame();
    // 75 pixels of a range of 10 × 100 - 250 = 750 give 0.1.
    TouchMove(finger, 160.0f, 315.0f);
    TouchFrame();
    EXPECT_NEAR(list->get_ScrollPosition(), 0.1f, 1e-4f);
    EXPECT_FALSE(list->pointerUp);
    TouchUp(finger, 160.0f, 315.0f);
    TouchFrame();
    EXPECT_TRUE(list->pointerUp);
    EXPECT_TRUE(list->coasting);
}

TEST_F(ScrollListTouchTest, TheScrollBarFollowsThePositionAndMovesTheListAndHoldsAtZeroWithoutARange)
{
    GameObject* barObject = NewGameObject("Bar", Vector3f(0.0f, -100.0f, 0.0f), false);
    auto* bar = AddBehaviour<SpriteUI::UISlider>(barObject, "UISlider");
    bar->width = 100.0f;
    bar->height = 20.0f;
    bar->anchor = SpriteUI::AnchorPoint::MiddleCenter;
    bar->knobQuadSize = {20.0f, 20.0f};
    barObject->Activate();
    GameObject* gameObject = NewGameObject("Barred", Vector3f(0.0f, 0.0f, 0.0f), false);
    UIScrollList* barred = AddBehaviour<UIScrollList>(gameObject, "UIScrollList");
    barred->orientation = Orientation::Vertical;
    barred->viewSize = {1.0f, 2.5f};
    barred->scrollBar = bar;
    gameObject->Activate();
    RunFrame();
    // One item of height 1 in a view 2.5 high leaves nothing to scroll, so the bar's 0.7 has to
    // fall back to 0 and cannot disagree with the list.
    AddItems(barred, 1, 1.0f);
    bar->set_Value(0.7f);
    EXPECT_EQ(bar->get_Value(), 0.0f);
    EXPECT_EQ(barred->get_ScrollPosition(), 0.0f);

    // Nine more items bring the range to 7.5, and the link then works both ways: scrolling sets
    // the bar, and the bar's 0.25 puts the root at 1.875.
    AddItems(barred, 9, 1.0f);
    barred->ScrollToPosition(0.5f);
    EXPECT_FLOAT_EQ(bar->get_Value(), 0.5f);
    bar->set_Value(0.25f);
    EXPECT_FLOAT_EQ(barred->get_ScrollPosition(), 0.25f);
    EXPECT_NEAR(RootPosition(barred).y, 0.25f * 7.5f, 1e-5f);
}
} // namespace
