/*
 * Sends hand-made pointer records to a list button and checks what its list makes of them. A drag
 * on the button scrolls the list, and a tap counts as a click only while the pointer has stayed
 * within the list's drag threshold. The counter is read after a frame has run.
 */
#include "sprite_ui/controls/UIListButton.h"
#include "support/ScrollListFixture.h"

namespace
{
using SpriteUI::UIListButton;

// A list button first in a list of ten items of height 1 in a view 2.5 high, the list's drag threshold 5
// pixels.
class UIListButtonTest : public ScrollListTest
{
protected:
    void SetUp() override
    {
        ScrollListTest::SetUp();
        list = NewList(1.0f, 2.5f, 0.0f, [](UIScrollList* l) { l->dragThreshold = 5.0f; });
        button = NewListItemOf<UIListButton>("UIListButton", "Entry", [](UIListButton*) {});
        list->AddItem(AsListObject(button));
        AddItems(list, 9, 1.0f);
    }
    void Send(POINTER_INFO ptr) { button->OnInputRef(ptr); }

    UIScrollList* list = nullptr;
    UIListButton* button = nullptr;
};

TEST_F(UIListButtonTest, ADragPastTheThresholdScrollsTheListAndIsNoClick)
{
    Send(Moved(PointerEvent::Press, 0.0f, 0.0f));
    EXPECT_EQ(State(button), static_cast<int32_t>(ButtonState::Pressed));
    // Ten items less the 2.5 view leave 7.5 units to scroll, so 7.5 pixels go from position 0 to
    // 1.
    Send(Moved(PointerEvent::Drag, 0.0f, 7.5f));
    EXPECT_EQ(State(button), static_cast<int32_t>(ButtonState::Normal));
    EXPECT_NEAR(list->get_ScrollPosition(), 1.0f, 1e-5f);
    POINTER_INFO release = Moved(PointerEvent::Tap, 0.0f, 7.5f);
    // Passed directly because Send takes a copy, which would hide that the tap becomes a release.
    button->OnInputRef(release);
    EXPECT_EQ(release.evt, PointerEvent::Release);
    EXPECT_TRUE(list->pointerUp);
    EXPECT_EQ(State(button), static_cast<int32_t>(ButtonState::Normal));
    RunFrame();
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(counter->changes, 0);
    EXPECT_EQ(list->lastClickedItem, nullptr);
}

TEST_F(UIListButtonTest, ATapClicksTheListAndTheButtonWithoutSelecting)
{
    Send(Moved(PointerEvent::Press, 0.0f, 0.0f));
    // 2 pixels stay under the threshold of 5.
    Send(Moved(PointerEvent::Tap, 0.0f, 2.0f));
    EXPECT_EQ(list->lastClickedItem, button->AsUIObject());
    EXPECT_FALSE(button->get_IsSelected());
    EXPECT_EQ(list->get_SelectedItem(), nullptr);
    RunFrame();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->changes, 1);
}
} // namespace
