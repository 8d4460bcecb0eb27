/*
 * Checks that a progress bar and the child sprite that draws its empty part stay in step. A bar is
 * built inactive, given its size and started by one frame, after which the child exists. Value,
 * visibility, colour and container are then changed on the bar alone, and the effect is read back
 * from the child or from the containers' log.
 */
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "support/ControlFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::UIProgressBar;
using ::testing::ElementsAre;

// A started progress bar of 40 × 20 centred on its object.
class UIProgressBarTest : public ControlTest
{
protected:
    UIProgressBar* NewBar(const char* name)
    {
        // The object stays inactive until size and anchor are set, so the bar starts with them
        // already in place.
        GameObject* gameObject = NewGameObject(name, Vector3f(0.0f, 0.0f, 0.0f), false);
        auto* bar = AddBehaviour<UIProgressBar>(gameObject, "UIProgressBar");
        bar->width = 40.0f;
        bar->height = 20.0f;
        bar->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        gameObject->Activate();
        RunFrame();
        return bar;
    }
};

TEST_F(UIProgressBarTest, TheValueIsClampedAndSplitsTheBarIntoTheFilledLeftAndTheEmptyRight)
{
    UIProgressBar* bar = NewBar("Bar");
    ASSERT_NE(bar->emptyPartSprite, nullptr);
    EXPECT_EQ(Utf8(bar->emptyPartSprite->get_gameObject()->get_name()), "Bar - Empty Bar");
    bar->set_Value(-0.5f);
    EXPECT_EQ(bar->get_Value(), 0.0f);
    bar->set_Value(2.0f);
    EXPECT_EQ(bar->get_Value(), 1.0f);

    bar->set_Value(0.25f);
    // The filled part keeps the left 0.25 of the width and the empty part the right 0.75. The
    // child stays 40 wide; only its truncation moves.
    EXPECT_FLOAT_EQ(bar->truncTopLeft.x, 1.0f);
    EXPECT_FLOAT_EQ(bar->truncBottomRight.x, 0.25f);
    EXPECT_FLOAT_EQ(bar->emptyPartSprite->truncTopLeft.x, 0.75f);
    EXPECT_FLOAT_EQ(bar->emptyPartSprite->truncBottomRight.x, 1.0f);
    EXPECT_FLOAT_EQ(bar->emptyPartSprite->width, 40.0f);
}

TEST_F(UIProgressBarTest, HidingAndColourReachTheEmptyPart)
{
    UIProgressBar* bar = NewBar("Bar");
    bar->Hide(true);
    EXPECT_TRUE(bar->emptyPartSprite->get_IsHidden());
    bar->Hide(false);
    EXPECT_FALSE(bar->emptyPartSprite->get_IsHidden());
    bar->SetColor({0.5f, 0.25f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(bar->emptyPartSprite->color.g, 0.25f);
}

TEST_F(UIProgressBarTest, MovingTheBarToAnotherContainerMovesItsEmptyPartsRegistration)
{
    RecordingContainer* first = MakeContainer("First");
    RecordingContainer* second = MakeContainer("Second");
    UIProgressBar* bar = NewBar("Bar");
    bar->set_Container(AsContainer(first));
    // Empties the log of the first registration, so the check below sees the move alone.
    TakeLog();
    bar->set_Container(AsContainer(second));
    EXPECT_THAT(TakeLog(),
                ElementsAre("First RemoveChild Bar - Empty Bar", "Second AddChild Bar - Empty Bar"));
}
} // namespace
