/*
 * Checks how a list item built from several child controls measures, scans, layers, clips and
 * passes on input for its parts. The container gathers its parts when it starts, so each test adds
 * them through a hook that runs before the object is activated, and looks at the group after one
 * frame. The list tests then put such a group into a scroll list and tell a tap on the group
 * itself from a tap on one of its controls.
 */
#include "support/ScrollListFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::UIListItemContainer;

// A container on its own object at the origin with test controls (40 × 20) below it, started by a frame.
class UIListItemContainerTest : public ScrollListTest
{
protected:
    // The hook gets the group while its object is still inactive, so parts, layers and texts set
    // there are in place before activation and the frame that follows. Parts added after this
    // method returns would come too late for that frame.
    template <typename Hook> UIListItemContainer* NewContainer(Hook addParts)
    {
        GameObject* gameObject = NewGameObject("Group", Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* group = AddBehaviour<UIListItemContainer>(gameObject, "UIListItemContainer");
        addParts(group);
        gameObject->Activate();
        RunFrame();
        return group;
    }
    // A test control at the world point, below the group.
    TestControl* Part(UIListItemContainer* group, const char* name, float x, float y)
    {
        TestControl* control = NewControl(name, x, y);
        Parent(control, group);
        return control;
    }
};

TEST_F(UIListItemContainerTest, TheExtentsAlwaysReachTheContainersOrigin)
{
    // The part is 40 × 20 around (100, -50), so it covers x 80 to 120 and y -40 to -60. Its own
    // upper left corner would be (80, -40); the bound is (0, 0) because the origin is counted in.
    UIListItemContainer* group =
        NewContainer([&](UIListItemContainer* g) { Part(g, "Part", 100.0f, -50.0f); });
    group->MeasureExtents();
    EXPECT_FLOAT_EQ(group->get_UpperLeftBound().x, 0.0f);
    EXPECT_FLOAT_EQ(group->get_UpperLeftBound().y, 0.0f);
    EXPECT_FLOAT_EQ(group->get_LowerRightBound().x, 120.0f);
    EXPECT_FLOAT_EQ(group->get_LowerRightBound().y, -60.0f);

    // Here the parts reach past the origin on both sides: Left covers x -120 to -80 and y 40 to
    // 20, Right x 80 to 120 and y -20 to -40. The bounds are then just the outer edges of the two.
    UIListItemContainer* wide = NewContainer(
        [&](UIListItemContainer* g)
        {
            Part(g, "Left", -100.0f, 30.0f);
            Part(g, "Right", 100.0f, -30.0f);
        });
    wide->MeasureExtents();
    EXPECT_FLOAT_EQ(wide->get_UpperLeftBound().x, -120.0f);
    EXPECT_FLOAT_EQ(wide->get_UpperLeftBound().y, 40.0f);
    EXPECT_FLOAT_EQ(wide->get_LowerRightBound().x, 120.0f);
    EXPECT_FLOAT_EQ(wide->get_LowerRightBound().y, -40.0f);
}

TEST_F(UIListItemContainerTest, TheScanListsTheSpritesAndTheTextsNoControlOwnsAndClaimsTheControls)
{
    MakeFontManager();
    TestControl* labelled = nullptr;
    SpriteUI::SpriteText* loose = nullptr;
    UIListItemContainer* group = NewContainer(
        [&](UIListItemContainer* g)
        {
            labelled = Part(g, "Labelled", 0.0f, 0.0f);
            RunFrame();
            labelled->set_Text(Text("owned"));
            loose = NewText("Loose");
            Parent(loose, g);
        });
    ASSERT_EQ(group->controls->GetCount(), 1);
    EXPECT_EQ((*group->controls)[0], labelled);
    EXPECT_EQ(labelled->get_Container(), group->AsContainer());
    // Two texts lie below the group, but the one made by set_Text belongs to the labelled control
    // and is left out, so the count is 1 and its name finds nothing below.
    ASSERT_EQ(group->textElements->GetCount(), 1);
    EXPECT_EQ((*group->textElements)[0], loose);
    EXPECT_EQ(group->GetTextElement(Text("Loose")), loose);
    EXPECT_EQ(group->GetTextElement(Text("control_text")), nullptr);
}

TEST_F(UIListItemContainerTest, PartsAreFoundByTheFirstOfTheirNameAndSelectionShowsNothing)
{
    TestControl* first = nullptr;
    UIListItemContainer* group = NewContainer(
        [&](UIListItemContainer* g)
        {
            // The control expected from the lookup has to be added first, since both share a name
            // and the earlier one wins.
            first = Part(g, "Part", 0.0f, 0.0f);
            Part(g, "Part", 50.0f, 0.0f);
        });
    EXPECT_EQ(group->GetControlNamed(Text("Part")), first);
    EXPECT_EQ(group->GetControlNamed(Text("None")), nullptr);
    // Kept from before the selection, so that a changed animation would show: the group records
    // that it is selected but leaves its parts as they were.
    const int32_t animation = first->curAnimIndex;
    group->set_IsSelected(true);
    EXPECT_TRUE(group->get_IsSelected());
    EXPECT_EQ(first->curAnimIndex, animation);
    EXPECT_FALSE(first->hidden);
}

TEST_F(UIListItemContainerTest, OnTheInputManagersLayerThePartsTakeTheContainersLayerOtherwiseTheyKeepTheirs)
{
    MakeManager(PointerSource::TouchOnly);
    const struct
    {
        int32_t containerLayer;
        int32_t partLayer;
    } cases[] = {{0, 0}, {5, 3}};
    // The part starts on layer 3 in both cases. A container on layer 0 pulls it to 0, while one on
    // layer 5 leaves it on 3.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.containerLayer);
        TestControl* part = nullptr;
        NewContainer(
            [&](UIListItemContainer* g)
            {
                g->get_gameObject()->set_layer(c.containerLayer);
                part = Part(g, "Part", 0.0f, 0.0f);
                part->get_gameObject()->set_layer(3);
            });
        EXPECT_EQ(part->get_gameObject()->get_layer(), c.partLayer);
    }
}

TEST_F(UIListItemContainerTest, ATapClicksTheListOnlyWhenAChildControlPassesItUp)
{
    TestControl* part = nullptr;
    UIListItemContainer* group =
        NewContainer([&](UIListItemContainer* g) { part = Part(g, "Part", 0.0f, 0.0f); });
    UIScrollList* list = NewList(1.0f, 2.5f, 0.0f, [](UIScrollList* l) { l->dragThreshold = 5.0f; });
    list->valueChangedHandler = SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(counter, "OnChanged");
    list->AddItem(AsListObject(group));
    AddItems(list, 9, 1.0f);

    // This drag serves to take pointerUp down, so that the tap sent next can be seen to raise it
    // again.
    list->OnListDrag(Moved(PointerEvent::Drag, 0.0f, 0.75f));
    ASSERT_FALSE(list->pointerUp);
    // Sent to the group and not through a part: the list learns that the pointer is up, yet
    // records no clicked item and no change.
    group->OnInput(Moved(PointerEvent::Tap, 0.0f, 0.0f));
    EXPECT_TRUE(list->pointerUp);
    EXPECT_EQ(list->get_LastClickedItem(), nullptr);
    EXPECT_EQ(counter->changes, 0);

    POINTER_INFO onPart = Moved(PointerEvent::Tap, 0.0f, 0.0f);
    // No manager casts a ray here, so the target is filled in by hand. The list reports the part
    // as its clicked item, not the group around it.
    onPart.target = part->AsUIObject();
    part->OnInputRef(onPart);
    EXPECT_EQ(list->get_LastClickedItem(), part->AsUIObject());
    EXPECT_EQ(counter->changes, 1);
    EXPECT_FALSE(group->get_IsSelected());
}

TEST_F(UIListItemContainerTest, ClippingAgainWhileClippedKeepsThePartsClipped)
{
    TestControl* part = nullptr;
    UIListItemContainer* group =
        NewContainer([&](UIListItemContainer* g) { part = Part(g, "Part", 0.0f, 0.0f); });
    SpriteUI::Rect3D rect{};
    // The corners are top left, top right and bottom left: a 20 × 10 rectangle inside the 40 × 20
    // part, which is therefore cut on every side.
    rect.Construct({-10.0f, 5.0f, 0.0f}, {10.0f, 5.0f, 0.0f}, {-10.0f, -5.0f, 0.0f});
    group->set_ClippingRect(rect);
    EXPECT_TRUE(part->get_Clipped());
    // Already clipped by the rectangle, so setting the flag again must neither unclip the part nor
    // lose its rectangle.
    group->set_Clipped(true);
    EXPECT_TRUE(group->get_Clipped());
    EXPECT_TRUE(part->get_Clipped());
    ExpectVector(part->get_ClippingRect().topLeft, rect.topLeft);
    group->set_Clipped(false);
    EXPECT_FALSE(group->get_Clipped());
    EXPECT_FALSE(part->get_Clipped());
    // After unclipping, the flag alone clips the part again without a new rectangle being set.
    group->set_Clipped(true);
    EXPECT_TRUE(part->get_Clipped());
}
} // namespace
