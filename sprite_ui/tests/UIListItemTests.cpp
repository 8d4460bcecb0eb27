/*
 * Sends pointer records straight to a list item and checks the item, its list and the shared
 * counter together. Input takes a path through both: the list scrolls and judges whether a tap is
 * still a tap, then the item selects itself or not. Records are passed by reference and may come
 * back with another event, so tests keep them in variables. Further tests cover the wheel, the
 * cutting of the item's box and hiding.
 */
#include "support/ScrollListFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::UIListItem;

// A list item first in a list of ten items of height 1 in a view 2.5 high (the other nine test items), the
// list's drag threshold 5 pixels; the list's clicks counted as changes.
class UIListItemTest : public ScrollListTest
{
protected:
    // The hook runs on the new item before it joins the list, which lets a test give it parts such
    // as a box of its own. The item goes in ahead of the nine others, so it sits at the top of the
    // view.
    template <typename Hook> void Make(Hook before)
    {
        list = NewList(1.0f, 2.5f, 0.0f, [](UIScrollList* l) { l->dragThreshold = 5.0f; });
        item = NewListItem("Entry", before);
        list->AddItem(AsListObject(item));
        AddItems(list, 9, 1.0f);
    }
    void Make()
    {
        Make([](UIListItem*) {});
    }
    // A record of the event with the pointer where it was pressed.
    static POINTER_INFO Still(PointerEvent evt) { return Moved(evt, 0.0f, 0.0f); }

    UIScrollList* list = nullptr;
    UIListItem* item = nullptr;
};

TEST_F(UIListItemTest, ADragPastTheThresholdThenAReleaseIsNoTapAndTheListCoasts)
{
    Make();
    POINTER_INFO drag = Moved(PointerEvent::Drag, 0.0f, 7.5f);
    item->OnInputRef(drag);
    EXPECT_NEAR(list->get_ScrollPosition(), 1.0f, 1e-5f);
    // The pointer is still 7.5 pixels from its press, past the threshold of 5, so the tap comes
    // back as a release and nothing is selected. The speed gained by the drag stays, and the list
    // coasts on it.
    POINTER_INFO tap = Moved(PointerEvent::Tap, 0.0f, 7.5f);
    item->OnInputRef(tap);
    EXPECT_EQ(tap.evt, PointerEvent::Release);
    EXPECT_FALSE(item->get_IsSelected());
    EXPECT_EQ(list->get_SelectedItem(), nullptr);
    EXPECT_TRUE(list->pointerUp);
    EXPECT_TRUE(list->coasting);
    EXPECT_NE(list->velocity, 0.0f);
    RunFrame();
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(counter->changes, 0);
    EXPECT_EQ(State(item), static_cast<int32_t>(ButtonState::Normal));
}

TEST_F(UIListItemTest, APressShowsNothingUntilATapSelectsAndTheSelectedItemStaysPressed)
{
    Make();
    POINTER_INFO press = Still(PointerEvent::Press);
    item->OnInputRef(press);
    // By default an item shows the pressed state only once it is selected, so a press alone leaves
    // it normal.
    EXPECT_EQ(State(item), static_cast<int32_t>(ButtonState::Normal));
    POINTER_INFO tap = Still(PointerEvent::Tap);
    item->OnInputRef(tap);
    EXPECT_TRUE(item->get_IsSelected());
    EXPECT_EQ(list->get_SelectedItem(), AsListObject(item));
    EXPECT_EQ(counter->changes, 1);
    // None of these events may take the pressed look from a selected item, not even a drag past
    // the threshold, which would turn a tap into a release.
    for (PointerEvent evt :
         {PointerEvent::Move, PointerEvent::MoveOff, PointerEvent::Release, PointerEvent::Drag})
    {
        SCOPED_TRACE(static_cast<int>(evt));
        POINTER_INFO ptr = evt == PointerEvent::Drag ? Moved(evt, 0.0f, 7.5f) : Still(evt);
        item->OnInputRef(ptr);
        EXPECT_EQ(State(item), static_cast<int32_t>(ButtonState::Pressed));
    }
    // Clearing the list's selection is what brings the item back to normal.
    list->set_SelectedItem(nullptr);
    EXPECT_EQ(State(item), static_cast<int32_t>(ButtonState::Normal));

    // With the flag off, the item follows the pointer itself: pressed on the press, normal on the
    // release, with no selection needed.
    UIListItem* eager = NewListItem("Eager", [](UIListItem* i) { i->activeOnlyWhenSelected = false; });
    POINTER_INFO eagerPress = Still(PointerEvent::Press);
    eager->OnInputRef(eagerPress);
    EXPECT_EQ(State(eager), static_cast<int32_t>(ButtonState::Pressed));
    POINTER_INFO release = Still(PointerEvent::Release);
    eager->OnInputRef(release);
    EXPECT_EQ(State(eager), static_cast<int32_t>(ButtonState::Normal));
}

TEST_F(UIListItemTest, ADisabledItemStillScrollsAndReleasesTheListButChangesNothingOfItsOwn)
{
    Make();
    // Switching the list's input reaches its items, in both directions. The item is disabled on
    // its own afterwards, as enabling the list would undo it.
    list->set_InputEnabled(false);
    EXPECT_FALSE(item->get_InputEnabled());
    list->set_InputEnabled(true);
    EXPECT_TRUE(item->get_InputEnabled());
    item->set_InputEnabled(false);
    // 3.75 of the 7.5 units that can scroll give position 0.5. The drag is under the threshold of
    // 5 and still moves the list, because the threshold decides about taps and not about
    // scrolling.
    POINTER_INFO drag = Moved(PointerEvent::Drag, 0.0f, 3.75f);
    item->OnInputRef(drag);
    EXPECT_NEAR(list->get_ScrollPosition(), 0.5f, 1e-5f);
    EXPECT_FALSE(list->pointerUp);
    POINTER_INFO tap = Still(PointerEvent::Tap);
    // The disabled item still tells the list that the pointer is up, or the list would go on as if
    // it were being dragged.
    item->OnInputRef(tap);
    EXPECT_TRUE(list->pointerUp);
    EXPECT_FALSE(item->get_IsSelected());
    RunFrame();
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(counter->changes, 0);
    EXPECT_EQ(State(item), static_cast<int32_t>(ButtonState::Disabled));
}

TEST_F(UIListItemTest, TheWheelScrollsTheListExceptFromTheRayPointer)
{
    Make();
    const struct
    {
        SpriteUI::PointerKind kind;
        // A wheel delta of -0.02 moves the list forward by 0.02 × 100 = 2 units, and 2 / 7.5 is
        // about 0.267 of the range.
        float position;
    } cases[] = {{SpriteUI::PointerKind::Ray, 0.0f}, {SpriteUI::PointerKind::Touch, 0.02f * 100.0f / 7.5f}};
    // Both cases use the same list without a reset, so the ray case, which must leave it at 0,
    // comes first.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        POINTER_INFO wheel = Still(PointerEvent::Move);
        wheel.kind = c.kind;
        wheel.delta.z = -0.02f;
        item->OnInputRef(wheel);
        EXPECT_NEAR(list->get_ScrollPosition(), c.position, 1e-5f);
    }
}

TEST_F(UIListItemTest, TruncationCutsTheItemsOwnBoxAndUntruncateRestoresItsFullSize)
{
    Make(
        [&](UIListItem* i)
        {
            // Added before the item joins the list, so that the item takes it as the user's
            // collider.
            OxlenEngine::BoxCollider* box = i->get_gameObject()->AddComponent<OxlenEngine::BoxCollider>();
            box->set_center({0.5f, 0.0f, 0.0f});
            box->set_size({4.0f, 2.0f, 1.0f});
        });
    OxlenEngine::BoxCollider* box = BoxOf(item);
    ASSERT_TRUE(item->userCollider);
    const struct
    {
        void (UIListItem::*truncate)(float);
        Vector3 center;
        Vector3 size;
    } cases[] = {
        {&UIListItem::TruncateRight, {-1.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}},
        {&UIListItem::TruncateLeft, {1.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f}},
        {&UIListItem::TruncateTop, {0.5f, -0.5f, 0.0f}, {4.0f, 1.0f, 1.0f}},
        {&UIListItem::TruncateBottom, {0.5f, 0.5f, 0.0f}, {4.0f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        // Each cut starts from the full box, not from what the case before left of it.
        box->set_center({0.5f, 0.0f, 0.0f});
        box->set_size({4.0f, 2.0f, 1.0f});
        (item->*c.truncate)(0.5f);
        ExpectVector(box->get_center(), c.center);
        ExpectVector(box->get_size(), c.size);
    }
    // No reset comes before this: the box is still halved from the last case, so its full width
    // and height can only come from the item's own record.
    item->Untruncate();
    ExpectVector(box->get_center(), {0.5f, 0.0f, 0.0f});
    ExpectVector(box->get_size(), {4.0f, 2.0f, 0.001f});
}

TEST_F(UIListItemTest, HidingAnItemDeactivatesItsTextChildAndShowingItBringsItBack)
{
    MakeFontManager();
    Make();
    item->set_ItemText(Text("Entry"));
    ASSERT_TRUE(SpriteUI::Exists(item->get_ItemTextObject()));
    list->BuildClipRect();
    ExpectVector(item->get_ItemTextObject()->get_ClippingRect().topLeft, list->clipRect.topLeft);
    // The object is fetched while the text is shown and kept, since its active flag is what hiding
    // and showing switch.
    OxlenEngine::GameObject* textObject = item->get_ItemTextObject()->get_gameObject();
    item->ListHide(true);
    EXPECT_FALSE(textObject->get_activeSelf());
    EXPECT_TRUE(item->hidden);
    item->ListHide(false);
    EXPECT_TRUE(textObject->get_activeSelf());
    EXPECT_FALSE(item->hidden);
}
} // namespace
