/*
 * Checks where a scroll list puts its items and which of them it shows. Items are stacked along
 * the list's orientation under a root, and scrolling moves that root; in a forward column its
 * height is the position times the scroll range. Adding, inserting and removing update the layout
 * one item at a time, and a full pass through LayOutItems must agree with them. The visibility
 * tests turn each item's state into a letter, so a whole list compares as one string. Eases
 * advance when a test steps the animation pump, and the input lock they hold is read from the
 * manager.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/controls/ListTexts.h"
#include "support/ScrollListFixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace
{
using SpriteUI::KitAnimationPump;

class UIScrollListTest : public ScrollListTest
{
};

TEST_F(UIScrollListTest, InsertionsAreClampedAndRemovalsOfWhatIsNotThereChangeNothing)
{
    UIScrollList* list = NewList(1.0f, 2.0f);
    std::vector<TestListItem*> added = AddItems(list, 2, 1.0f);
    TestListItem* front = NewItem("Front", 1.0f, 1.0f);
    TestListItem* back = NewItem("Back", 1.0f, 1.0f);
    // An index below 0 means the front and one past the end the back, so neither insertion is
    // refused. The items pushed along must be renumbered too.
    list->InsertItem(AsItem(front), -5);
    list->InsertItem(AsItem(back), list->get_Count() + 3);
    ASSERT_EQ(list->get_Count(), 4);
    EXPECT_EQ(ItemAt(list, 0), front);
    EXPECT_EQ(ItemAt(list, 3), back);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(ItemAt(list, i)->index, i);
    EXPECT_EQ(front->list, list);
    EXPECT_EQ(LocalPosition(front->get_transform()).x, 0.0f);

    // The count is one past the last index, so it names no item. Like an item the list does not
    // hold, it is ignored without a change.
    list->RemoveItemAt(list->get_Count(), false);
    list->RemoveItem(AsItem(NewItem("Foreign", 1.0f, 1.0f)), false);
    EXPECT_EQ(list->get_Count(), 4);
    EXPECT_EQ(list->GetItem(4), nullptr);
    EXPECT_EQ(list->GetItem(-1), nullptr);

    // Behind the front item, added[0] stands at index 1, so added[1] moves up from 2 to 1. The
    // removed item lives on, inactive and without a parent, and the content shrinks to 3 × 1.
    list->RemoveItem(AsItem(added[0]), false);
    EXPECT_EQ(list->get_Count(), 3);
    EXPECT_FALSE(added[0]->Active());
    EXPECT_EQ(added[0]->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(ItemAt(list, 1), added[1]);
    EXPECT_EQ(added[1]->index, 1);
    EXPECT_FLOAT_EQ(list->get_ContentExtents(), 3.0f);
}

TEST_F(UIScrollListTest, PrefabsWithoutAnItemMakeNothingAndEntriesWithoutAPrefabTakeTheFirstOnes)
{
    TestListItem* model = NewItem("Model", 1.0f, 1.0f);
    model->itemText = Text("model");
    GameObject* plain = NewGameObject("Plain");
    UIScrollList* list = NewList(1.0f, 2.0f, 0.0f,
                                 [&](UIScrollList* l)
                                 {
                                     // By the time NewList returns, the list has made its items
                                     // from these entries, so they have to be filled in here,
                                     // inside the hook.
                                     l->initialPrefabs = SpriteUI::NewKitArray<SpriteUI::ListItemPrefab*>(2);
                                     const char* texts[] = {"first", ""};
                                     for (size_t i = 0; i < 2; ++i)
                                     {
                                         auto* entry = script_runtime::New<SpriteUI::ListItemPrefab>();
                                         // The second entry has no prefab and is made from the
                                         // first entry's. The result is a copy, not the model
                                         // object itself.
                                         entry->prefab = i == 0 ? model->get_gameObject() : nullptr;
                                         entry->text = Text(texts[i]);
                                         (*l->initialPrefabs)[i] = entry;
                                     }
                                 });
    ASSERT_EQ(list->get_Count(), 2);
    EXPECT_EQ(Utf8(ItemAt(list, 0)->itemText), "first");
    EXPECT_EQ(Utf8(ItemAt(list, 1)->itemText), "model");
    EXPECT_NE(ItemAt(list, 1), model);
    EXPECT_EQ(model->renderCamera, list->renderCamera);

    // An object without a list item gives null from CreateItem. AddItemObject leaves the list as
    // it is and logs a message that names both the object and the list.
    EXPECT_EQ(list->CreateItem(HandleOf<OxlenEngine::GameObject>(plain)), nullptr);
    EXPECT_EQ(list->get_Count(), 2);

    ConsoleCapture console;
    list->AddItemObject(HandleOf<OxlenEngine::GameObject>(plain));
    EXPECT_EQ(list->get_Count(), 2);
    EXPECT_TRUE(console.Contains(std::string(SpriteUI::ListTexts::kNoItemBefore) + "Plain" +
                                 SpriteUI::ListTexts::kNoItemBetween + "List" +
                                 SpriteUI::ListTexts::kNoItemAfter));
}

TEST_F(UIScrollListTest, AnInactiveListDeactivatesTheItemsAddedToIt)
{
    GameObject* parent = NewGameObject("Parent", Vector3f(0.0f, 0.0f, 0.0f), false);
    UIScrollList* list = AddBehaviour<UIScrollList>(NewGameObject("List"), "UIScrollList");
    Parent(list, HandleOf<OxlenEngine::Component>(parent->GetTransformComponent()));
    TestListItem* item = NewItem("Item", 1.0f, 1.0f);
    list->AddItem(AsItem(item));
    EXPECT_EQ(list->get_Count(), 1);
    EXPECT_FALSE(item->Active());
    // The item's own flag is checked as well, since being inactive through a parent alone would
    // leave it set.
    EXPECT_FALSE(item->get_gameObject()->get_activeSelf());
}

TEST_F(UIScrollListTest, APixelSizedViewTakesTheCamerasPixelSizeAndSizesTheBackgroundBox)
{
    // The scale is set before the list is built, because the list converts its pixel sizes as it
    // starts: at 0.01 units a pixel, 300 × 200 become 3 × 2, the spacing 0.1 and the padding 0.05.
    cameras.SetWorldUnitsPerPixel(camera, 0.01f);
    UIScrollList* list = NewList(300.0f, 200.0f, 10.0f,
                                 [](UIScrollList* l)
                                 {
                                     l->sizesInPixels = true;
                                     l->endPadding = 5.0f;
                                 });
    EXPECT_EQ(list->renderCamera, camera);
    EXPECT_NEAR(list->viewSizeWorld.x, 3.0f, 1e-5f);
    EXPECT_NEAR(list->viewSizeWorld.y, 2.0f, 1e-5f);
    EXPECT_NEAR(list->itemSpacingWorld, 0.1f, 1e-6f);
    EXPECT_NEAR(list->endPaddingWorld, 0.05f, 1e-6f);
    OxlenEngine::BoxCollider* box = BoxOf(list);
    ASSERT_NE(box, nullptr);
    ExpectVector(box->get_size(), {3.0f, 2.0f, 0.001f});
    ExpectVector(box->get_center(), {0.0f, 0.0f, 0.01f});
    EXPECT_TRUE(box->get_isTrigger());
    ExpectVector(list->clipRect.topLeft, {-1.5f, 1.0f, 0.0f});
    ExpectVector(list->clipRect.bottomRight, {1.5f, -1.0f, 0.0f});

    list->SetViewSizeInPixels(camera, 100, 50);
    EXPECT_NEAR(list->viewSizeWorld.x, 1.0f, 1e-5f);
    EXPECT_NEAR(list->viewSizeWorld.y, 0.5f, 1e-5f);
    // The later view size does not reach the box, which keeps the size it got at the start.
    ExpectVector(box->get_size(), {3.0f, 2.0f, 0.001f});
}

TEST_F(UIScrollListTest, AColumnPutsTheSpacingInsideBothEndsOnlyWithSpaceAtEnds)
{
    const struct
    {
        bool spaceAtEnds;
        float extents;
        float range;
        // With space at the ends the extents count one spacing per item, 3 + 3 × 0.1 = 3.3, the
        // range is 3.3 + 0.2 - 2 = 1.5, and the first item starts 0.1 below the view's top edge at
        // 1. Without it only the two gaps count: extents of 3.2, a range of 1.2 and an item that
        // touches the edge.
        float firstTop;
    } cases[] = {{true, 3.3f, 1.5f, 0.9f}, {false, 3.2f, 1.2f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spaceAtEnds);
        UIScrollList* list =
            NewList(1.0f, 2.0f, 0.1f, [&](UIScrollList* l) { l->spaceAtEnds = c.spaceAtEnds; });
        std::vector<TestListItem*> added = AddItems(list, 3, 1.0f);
        EXPECT_NEAR(list->get_ContentExtents(), c.extents, 1e-5f);
        EXPECT_NEAR(list->get_ScrollRange(), c.range, 1e-5f);
        EXPECT_NEAR(added[0]->Top(), c.firstTop, 1e-5f);
        EXPECT_NEAR(added[1]->Top(), added[0]->Bottom() - 0.1f, 1e-5f);
        list->LayOutItems();
        EXPECT_NEAR(list->get_ContentExtents(), c.extents, 1e-5f);
        EXPECT_NEAR(added[0]->Top(), c.firstTop, 1e-5f);
        EXPECT_NEAR(list->overscrollLimit, 2.0f / c.range * 0.5f, 1e-5f);
    }
}

TEST_F(UIScrollListTest, AppendingOneByOnePlacesAsAFullPassInEveryOrientationAndDirection)
{
    const struct
    {
        Orientation orientation;
        Direction direction;
    } cases[] = {{Orientation::Horizontal, Direction::Forward},
                 {Orientation::Horizontal, Direction::Reverse},
                 {Orientation::Vertical, Direction::Forward},
                 {Orientation::Vertical, Direction::Reverse}};
    const struct
    {
        float w, h;
        OxlenEngine::Vector2 offset;
    } shapes[] = {{1.0f, 0.5f, {0.3f, -0.1f}}, {2.0f, 1.5f, {-0.4f, 0.2f}}, {0.5f, 1.0f, {0.0f, 0.4f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.orientation) * 2 + static_cast<int>(c.direction));
        UIScrollList* list = NewList(4.0f, 3.0f, 0.25f,
                                     [&](UIScrollList* l)
                                     {
                                         l->orientation = c.orientation;
                                         l->itemDirection = c.direction;
                                         l->endPadding = 0.1f;
                                         l->itemAlignment = Alignment::RightOrBottom;
                                     });
        std::vector<TestListItem*> added;
        for (const auto& shape : shapes)
        {
            added.push_back(NewItem("Item", shape.w, shape.h, shape.offset));
            list->AddItem(AsItem(added.back()));
        }
        // The positions are copied before the full pass, which places the same items again and
        // would overwrite what is to be compared.
        std::vector<Vector3> appended;
        for (TestListItem* item : added)
            appended.push_back(LocalPosition(item->get_transform()));
        const float extents = list->get_ContentExtents();
        list->LayOutItems();
        for (size_t i = 0; i < added.size(); ++i)
            ExpectVector(appended[i], LocalPosition(added[i]->get_transform()));
        EXPECT_NEAR(extents, list->get_ContentExtents(), 1e-5f);
        // The widths add up to 3.5 and the heights to 3. Three spacings of 0.25 bring that to 4.25
        // or 3.75, and the end padding of 0.1 is not part of the extents.
        EXPECT_NEAR(extents, (c.orientation == Orientation::Horizontal ? 3.5f : 3.0f) + 3.0f * 0.25f, 1e-5f);
    }
}

TEST_F(UIScrollListTest, ReverseListsFillFromTheFarEdge)
{
    UIScrollList* row = NewList(4.0f, 1.0f, 0.5f,
                                [](UIScrollList* l)
                                {
                                    l->orientation = Orientation::Horizontal;
                                    l->itemDirection = Direction::Reverse;
                                });
    std::vector<TestListItem*> inRow = AddItems(row, 2, 1.0f);
    // The view's right edge is at 2 and the spacing comes first, so the first item ends at 1.5 and
    // the second at 0.5 - 0.5 = 0. The column below does the same upwards from its bottom edge at
    // -2.
    EXPECT_NEAR(inRow[0]->Right(), 1.5f, 1e-5f);
    EXPECT_NEAR(inRow[1]->Right(), inRow[0]->Left() - 0.5f, 1e-5f);

    UIScrollList* column =
        NewList(1.0f, 4.0f, 0.5f, [](UIScrollList* l) { l->itemDirection = Direction::Reverse; });
    std::vector<TestListItem*> inColumn = AddItems(column, 2, 1.0f);
    EXPECT_NEAR(inColumn[0]->Bottom(), -1.5f, 1e-5f);
    EXPECT_NEAR(inColumn[1]->Bottom(), inColumn[0]->Top() + 0.5f, 1e-5f);
    EXPECT_EQ(column->get_ScrollPosition(), 0.0f);
}

TEST_F(UIScrollListTest, AlignmentInAColumnPutsTheLeftEdgeOnTheViewsOrTheOriginOnTheAxis)
{
    const struct
    {
        Alignment alignment;
        // Aligned to an edge, the item's offset does not matter: left gives -2 and right 2 - 1 =
        // 1. Centred, the item's middle lies at 0.3 and so its left edge at -0.2. A value outside
        // the named ones, such as 7, is treated as centred.
        float left;
    } cases[] = {{Alignment::LeftOrTop, -2.0f},
                 {Alignment::Center, -0.5f + 0.3f},
                 {Alignment::RightOrBottom, 2.0f - 1.0f},
                 {static_cast<Alignment>(7), -0.5f + 0.3f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        UIScrollList* list =
            NewList(4.0f, 2.0f, 0.0f, [&](UIScrollList* l) { l->itemAlignment = c.alignment; });
        TestListItem* item = NewItem("Item", 1.0f, 1.0f, {-0.3f, 0.0f});
        list->AddItem(AsItem(item));
        EXPECT_NEAR(item->Left(), c.left, 1e-5f);
    }
}

TEST_F(UIScrollListTest, ShrinkingAtTheEndGlidesBackToTheEndWithEasingAndJumpsWithout)
{
    for (bool ease : {false, true})
    {
        SCOPED_TRACE(ease);
        UIScrollList* list = NewList(1.0f, 2.0f);
        AddItems(list, 10, 1.0f);
        list->ScrollToPosition(1.0f);
        EXPECT_NEAR(RootPosition(list).y, 8.0f, 1e-5f);
        list->RemoveItemAtEased(9, false, ease);
        // The range drops from 8 to 7 at once in both cases. Without easing the root follows
        // immediately; with it the root starts at 8 and an ease brings it down.
        EXPECT_FLOAT_EQ(list->get_ScrollRange(), 7.0f);
        if (!ease)
        {
            EXPECT_FLOAT_EQ(list->get_ScrollPosition(), 1.0f);
            EXPECT_NEAR(RootPosition(list).y, 7.0f, 1e-5f);
            EXPECT_EQ(list->runningEases->GetCount(), 0);
            continue;
        }
        ASSERT_NE(list->extentEase, nullptr);
        EXPECT_EQ(list->runningEases->GetCount(), 1);
        KitAnimationPump::StepAll(0.1f);
        const float gliding = RootPosition(list).y;
        EXPECT_GT(gliding, 7.0f);
        EXPECT_LT(gliding, 8.0f);
        // During the glide the position is the root's height over the new range, so it lies above
        // 1, at most 8 / 7, until the ease is done.
        EXPECT_NEAR(list->get_ScrollPosition() * 7.0f, gliding, 1e-4f);
        KitAnimationPump::StepAll(0.4f);
        EXPECT_NEAR(list->get_ScrollPosition(), 1.0f, 1e-5f);
        EXPECT_NEAR(RootPosition(list).y, 7.0f, 1e-4f);
        EXPECT_EQ(list->extentEase, nullptr);
        EXPECT_EQ(list->runningEases->GetCount(), 0);
    }
}

TEST_F(UIScrollListTest, AFullPassEndsTheRunningItemEasesAtTheirEndsAndReleasesTheInputLock)
{
    UIManager* manager = MakeManager(PointerSource::TouchOnly);
    UIScrollList* list = NewList(1.0f, 5.0f);
    std::vector<TestListItem*> added = AddItems(list, 3, 1.0f);
    TestListItem* inserted = NewItem("Inserted", 1.0f, 1.0f);
    list->InsertItemEased(AsItem(inserted), 1, true);
    // Three eases run: two for the items pushed down and one for the inserted item. The checks
    // below see their start, with the inserted item already in its slot at 1.5 and the old item 1
    // not yet moved out of it.
    EXPECT_EQ(list->runningEases->GetCount(), 3);
    EXPECT_TRUE(manager->blockInput);
    EXPECT_NEAR(added[1]->Top(), 1.5f, 1e-5f);
    EXPECT_NEAR(inserted->Top(), 1.5f, 1e-5f);

    KitAnimationPump::StepAll(0.1f);
    // An ease left running would go on moving items that the pass has just placed. The pass
    // therefore ends them all, which puts the two old items at 0.5 and -0.5 and brings the lock
    // count back to 0.
    list->LayOutItems();
    EXPECT_EQ(list->runningEases->GetCount(), 0);
    EXPECT_FALSE(manager->blockInput);
    EXPECT_EQ(manager->inputLockCount, 0);
    EXPECT_NEAR(added[1]->Top(), 0.5f, 1e-5f);
    EXPECT_NEAR(added[2]->Top(), -0.5f, 1e-5f);
}

TEST_F(UIScrollListTest, TheItemEasesHoldTheInputLockUntilTheLastEnds)
{
    UIManager* manager = MakeManager(PointerSource::TouchOnly);
    UIScrollList* list = NewList(1.0f, 5.0f);
    AddItems(list, 2, 1.0f);
    list->InsertItemEased(AsItem(NewItem("Inserted", 1.0f, 1.0f)), 0, true);
    // The insertion takes one lock for all its eases, not one for each. It must be given back when
    // they are done, or the manager would go on blocking input.
    EXPECT_EQ(manager->inputLockCount, 1);
    KitAnimationPump::StepAll(1.0f);
    EXPECT_EQ(list->runningEases->GetCount(), 0);
    EXPECT_EQ(manager->inputLockCount, 0);
    EXPECT_FALSE(manager->blockInput);
}

// Ten items of height 1 in a view 2.5 high, no spacing: the view's top edge is item 0's top at position 0.
class ScrollListVisibilityTest : public ScrollListTest
{
protected:
    void Make(bool clipItems = true)
    {
        list = NewList(1.0f, 2.5f, 0.0f, [&](UIScrollList* l) { l->clipItems = clipItems; });
        added = AddItems(list, 10, 1.0f);
    }
    // Each item's look: 'c' shown and clipped, 'u' shown unclipped, 'h' hidden and inactive, 'b' hidden
    // but active.
    std::string Looks()
    {
        std::string looks;
        for (TestListItem* item : added)
            looks += item->hidden ? (item->Active() ? 'b' : 'h') : (item->clipped ? 'c' : 'u');
        return looks;
    }
    // Turns a height of the root into a position by dividing by the range of 7.5, so 1.5 becomes
    // 0.2. It needs a list whose range is not 0.
    void MoveTo(float rootY) { list->ScrollToPosition(rootY / list->get_ScrollRange()); }

    UIScrollList* list = nullptr;
    std::vector<TestListItem*> added;
};

TEST_F(ScrollListVisibilityTest, TheItemsCrossingTheViewsEdgesAreClippedTheOnesInsideShownAndTheRestHidden)
{
    Make();
    EXPECT_EQ(Looks(), "cuchhhhhhh");
    // The view now spans 1.5 to 4 of the content, and items 1 to 3 reach into it. The first and
    // the last of them are clipped, those between are not. Item 3 ends exactly on the lower edge
    // and still counts.
    MoveTo(1.5f);
    EXPECT_EQ(Looks(), "hcuchhhhhh");
    EXPECT_EQ(list->visibleItems->GetCount(), 3);
    EXPECT_EQ(list->visibleScratch->GetCount(), 0);
    // Item 0's bottom edge on the view's top edge: still reaching into the view.
    MoveTo(1.0f);
    EXPECT_EQ(Looks(), "cuuchhhhhh");
    ExpectVector(added[0]->clippingRect.topLeft, list->clipRect.topLeft);
}

TEST_F(ScrollListVisibilityTest, AJumpWithNoOverlapHidesEveryItemShownBeforeAndBatchedItemsStayActive)
{
    Make();
    added[1]->batched = true;
    list->ScrollToPosition(1.0f);
    // The view spans 7.5 to 10, so items 7 to 9 are shown and none of the earlier three remains.
    // The batched one is hidden like its neighbours, but its object stays active.
    EXPECT_EQ(Looks(), "hbhhhhhcuc");
    list->ScrollToPosition(0.0f);
    EXPECT_EQ(Looks(), "cuchhhhhhh");
    // Far beyond the end no item reaches into the view: the shown ones stay.
    list->ScrollToPosition(5.0f);
    EXPECT_EQ(Looks(), "cuchhhhhhh");
}

TEST_F(ScrollListVisibilityTest, MovingTheListRebuildsItsClippingRectangleAndReclipsTheItemsWhenAsked)
{
    for (bool reclip : {false, true})
    {
        SCOPED_TRACE(reclip);
        Make();
        list->reclipWhenMoved = reclip;
        list->get_transform()->set_position({5.0f, 0.0f, 0.0f});
        // The frame finds the list moved and rebuilds its rectangle, whose left edge goes from
        // -0.5 to 4.5. The items hold their own copy of it, which stays at -0.5 unless
        // reclipWhenMoved is set.
        Frame(list, 0.02f);
        ExpectVector(list->clipRect.topLeft, {4.5f, 1.25f, 0.0f});
        EXPECT_NEAR(added[0]->clippingRect.topLeft.x, reclip ? 4.5f : -0.5f, 1e-5f);
    }
}

TEST_F(ScrollListVisibilityTest, WithoutClippingNoItemIsHiddenOrClipped)
{
    Make(false);
    list->ScrollToPosition(0.5f);
    EXPECT_EQ(Looks(), "uuuuuuuuuu");
}

TEST_F(ScrollListVisibilityTest, AListInAnInactiveParentRunsNoPassUntilItIsEnabled)
{
    GameObject* parent = NewGameObject("Parent", Vector3f(0.0f, 0.0f, 0.0f), false);
    list =
        AddBehaviour<UIScrollList>(NewGameObject("List", Vector3f(0.0f, 0.0f, 0.0f), false), "UIScrollList");
    list->orientation = Orientation::Vertical;
    list->viewSize = {1.0f, 2.5f};
    Parent(list, HandleOf<OxlenEngine::Component>(parent->GetTransformComponent()));
    // This sets the list's own flag, but the inactive parent still keeps it from being enabled, so
    // adding and scrolling leave every item hidden. Activating the parent runs the pass at once,
    // without a frame.
    list->get_gameObject()->SetActive(true);
    added = AddItems(list, 10, 1.0f);
    list->ScrollToPosition(0.0f);
    EXPECT_EQ(Looks(), "hhhhhhhhhh");
    parent->Activate();
    EXPECT_EQ(Looks(), "cuchhhhhhh");
}

TEST_F(UIScrollListTest, ContentThatFitsTheViewKeepsTheRootAtZeroAndThePositionFinite)
{
    // A height of 2 gives a range of exactly 0, a height of 1 a negative one. Dividing by a range
    // of 0 would make the position infinite or not a number, so each position asked for has to
    // come back as 0.
    for (float height : {2.0f, 1.0f})
    {
        SCOPED_TRACE(height);
        UIScrollList* list =
            NewList(1.0f, 2.0f, 0.0f, [](UIScrollList* l) { l->itemDirection = Direction::Reverse; });
        AddItems(list, 1, height);
        EXPECT_LE(list->get_ScrollRange(), 0.0f);
        for (float position : {0.5f, 1.0f, -2.0f})
        {
            list->ScrollToPosition(position);
            EXPECT_EQ(list->get_ScrollPosition(), 0.0f);
            ExpectVector(RootPosition(list), {0.0f, 0.0f, 0.0f});
        }
        list->LayOutItems();
        EXPECT_TRUE(std::isfinite(list->get_ScrollPosition()));
        ExpectVector(RootPosition(list), {0.0f, 0.0f, 0.0f});
    }
}
} // namespace
