/*
 * Feeds simulated mouse and key input to a standalone input module and checks the events it sends.
 * A test puts objects under the pointer, sets key edges and a mouse position, then runs a frame;
 * recorder components on the objects append lines such as "Button:down" to g_Trace. FrameTrace
 * runs a frame and returns what was traced, so the order of the events is checked as well. Input
 * must be set before the frame that should see it, while press position, click count and held
 * direction carry over between frames.
 */
#include "support/InputModuleFixture.h"
#include "ui_package/event_system/StandaloneInputModule.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::InputButton;
using UIPackage::PointerInputModule;
using UIPackage::StandaloneInputModule;

// The standalone module current (forced: the player has no mouse of its own), after one frame of
// activation.
class StandaloneInputModuleTest : public InputModuleTest
{
protected:
    void SetUp() override
    {
        InputModuleTest::SetUp();
        module = AddModule<StandaloneInputModule>("StandaloneInputModule");
        module->set_forceModuleActive(true);
        // This frame only activates the module and processes no input. Clearing the trace
        // afterwards lets a test see just its own events.
        Frame();
        g_Trace.clear();
    }
    // The id -1 selects the left button's record, which is null until the module has processed a
    // frame.
    UIPackage::PointerEventData* LeftRecord() { return module->GetLastPointerEventData(-1); }

    StandaloneInputModule* module = nullptr;
};

TEST_F(StandaloneInputModuleTest, TheDragThresholdIsComparedSquaredAndCanBeSwitchedOff)
{
    struct Case
    {
        float x, y;
        bool useThreshold, starts;
    };
    // A drag starts once the squared distance reaches 5 * 5 = 25: (3, 4) gives exactly 25 and
    // starts, (4.9, 0) gives 24.01 and does not. The fourth row has not moved at all and still
    // starts, because its threshold is off.
    const Case cases[] = {{4.0f, 0.0f, true, false},
                          {3.0f, 4.0f, true, true},
                          {0.0f, -5.0f, true, true},
                          {0.0f, 0.0f, false, true},
                          {4.9f, 0.0f, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PointerInputModule::ShouldStartDrag({0.0f, 0.0f}, {c.x, c.y}, 5.0f, c.useThreshold),
                  c.starts)
            << c.x << ", " << c.y;
}

TEST_F(StandaloneInputModuleTest, TheFirstFrameOfTheMouseHasNoMovement)
{
    EXPECT_EQ(LeftRecord(), nullptr) << "the activation frame does not process";
    MouseAt(50.0f, 70.0f);
    Frame();
    ASSERT_NE(LeftRecord(), nullptr);
    EXPECT_FLOAT_EQ(LeftRecord()->delta.x, 0.0f);
    EXPECT_FLOAT_EQ(LeftRecord()->delta.y, 0.0f);
    // Moving from 50 to 53 between two processed frames gives a delta of 3. The first position had
    // no earlier one to be measured from, hence the zero above.
    MouseAt(53.0f, 70.0f);
    Frame();
    EXPECT_FLOAT_EQ(LeftRecord()->delta.x, 3.0f);
    EXPECT_EQ(module->GetLastPointerEventData(-2)->position.x, 53.0f) << "the right record follows the left";
    EXPECT_THAT(Text(system->ToString()),
                ::testing::AllOf(
                    ::testing::HasSubstr("\n\n\nPointer input module of type: "
                                         "OxlenEngine.EventSystems.StandaloneInputModule\nPointer: -1\n"),
                    ::testing::HasSubstr("Pointer: -3\nPosition: (53, 70)")));
}

TEST_F(StandaloneInputModuleTest, APressAndReleaseInOneFrameIsDownUpClick)
{
    EXPECT_EQ(system->get_currentInputModule(), module);
    OxlenEngine::GameObject* button = NewObject("Button");
    Add<PressRecorder>(button, "PressRecorder");
    PointAt(button);
    MouseAt(10.0f, 10.0f);
    // Both edges come before the same frame, so a single pass has to deliver the press as well as
    // the release.
    Key(kLeftButton, true);
    Key(kLeftButton, false);
    EXPECT_THAT(FrameTrace(), ElementsAre("Button:down", "Button:up", "Button:click"));
    EXPECT_EQ(g_LastClickButton, InputButton::Left);
    EXPECT_TRUE(system->IsPointerOverAnyGameObject());
}

TEST_F(StandaloneInputModuleTest, QuickPressesOnOneObjectCountClicks)
{
    OxlenEngine::GameObject* button = NewObject("Button");
    Add<PressRecorder>(button, "PressRecorder");
    PointAt(button);
    // A click takes one frame of 0.125 s, so one extra Frame() between two clicks puts their
    // presses 0.25 s apart.
    auto click = [&]
    {
        Key(kLeftButton, true);
        Key(kLeftButton, false);
        Frame();
    };
    click();
    EXPECT_EQ(g_LastClickCount, 1);
    Frame();
    click(); // 0.25 s after the first press
    EXPECT_EQ(g_LastClickCount, 2);
    Frame();
    Frame();
    click(); // 0.375 s after the second
    // A gap of 0.25 s continued the series, but 0.375 s is too long and the count starts again at
    // 1.
    EXPECT_EQ(g_LastClickCount, 1);
}

TEST_F(StandaloneInputModuleTest, AReleaseOverAnotherObjectEndsThePressWithoutAClick)
{
    OxlenEngine::GameObject* a = NewObject("A");
    OxlenEngine::GameObject* b = NewObject("B");
    Add<PressRecorder>(a, "PressRecorder");
    Add<PressRecorder>(b, "PressRecorder");
    PointAt(a);
    Key(kLeftButton, true);
    EXPECT_THAT(FrameTrace(), ElementsAre("A:down"));
    // The up goes to A because A took the press. B has a recorder too but gets nothing, and no
    // click follows since press and release lie over different objects.
    PointAt(b);
    Key(kLeftButton, false);
    EXPECT_THAT(FrameTrace(), ElementsAre("A:up"));
}

TEST_F(StandaloneInputModuleTest, ADragBeginsAtTheThresholdAndEndsThePressOnTheButton)
{
    // A button on a scroll view's content: the content drags, the button is pressed.
    OxlenEngine::GameObject* content = NewObject("Content");
    Add<DragRecorder>(content, "DragRecorder");
    OxlenEngine::GameObject* button = NewObject("Button", content);
    Add<PressRecorder>(button, "PressRecorder");
    PointAt(button);
    MouseAt(100.0f, 100.0f);
    Frame();
    Key(kLeftButton, true);
    EXPECT_THAT(FrameTrace(), ElementsAre("Button:down", "Content:potential drag"));
    MouseAt(104.0f, 100.0f);
    EXPECT_THAT(FrameTrace(), IsEmpty()) << "4 pixels stay under the threshold of 5";
    // The distance is measured from the press at (100, 100), not from the previous frame: (3, 4)
    // gives 25 and starts the drag, while the step from (104, 100) alone would give 1 + 16 = 17.
    MouseAt(103.0f, 104.0f);
    // The dragged object is not the pressed one, so the press is ended between the begin and the
    // first drag event. The release further down therefore brings neither a second up nor a click.
    EXPECT_THAT(FrameTrace(), ElementsAre("Content:begin drag", "Button:up", "Content:drag"));
    EXPECT_FALSE(LeftRecord()->eligibleForClick);
    EXPECT_THAT(FrameTrace(), IsEmpty()) << "no drag without movement";
    Key(kLeftButton, false);
    EXPECT_THAT(FrameTrace(), ElementsAre("Content:drop", "Content:end drag"))
        << "the content takes drops too";
}

TEST_F(StandaloneInputModuleTest, ADragAndDropEndsOnTheDropTargetWithoutAClick)
{
    OxlenEngine::GameObject* item = NewObject("Item");
    Add<DragRecorder>(item, "DragRecorder");
    OxlenEngine::GameObject* slot = NewObject("Slot");
    Add<DragRecorder>(slot, "DragRecorder");
    // The icon has no recorder, so the drop has to climb to its parent Slot.
    OxlenEngine::GameObject* slotIcon = NewObject("SlotIcon", slot);
    PointAt(item);
    MouseAt(0.0f, 0.0f);
    Frame();
    Key(kLeftButton, true);
    EXPECT_THAT(FrameTrace(), ElementsAre("Item:potential drag"));
    MouseAt(20.0f, 0.0f);
    PointAt(slotIcon);
    // The drag events stay with Item although the pointer is already over the slot's icon.
    EXPECT_THAT(FrameTrace(), ElementsAre("Item:begin drag", "Item:drag"));
    Key(kLeftButton, false);
    EXPECT_THAT(FrameTrace(), ElementsAre("Slot:drop", "Item:end drag"));
}

TEST_F(StandaloneInputModuleTest, TheRightButtonClicksWithItsButtonAndTheLeftRecordKeepsTheHover)
{
    OxlenEngine::GameObject* button = NewObject("Button");
    Add<PressRecorder>(button, "PressRecorder");
    // Two components share the object: PressRecorder traces down, up and click, RecordingHandler
    // traces enter and click. That is why one click shows up twice below.
    Add<RecordingHandler>(button, "RecordingHandler");
    PointAt(button);
    EXPECT_THAT(FrameTrace(), ElementsAre("Button:enter"));
    Key(kRightButton, true);
    Key(kRightButton, false);
    EXPECT_THAT(FrameTrace(), ElementsAre("Button:down", "Button:up", "Button:click", "Button:click"));
    EXPECT_EQ(g_LastClickButton, InputButton::Right);
}

TEST_F(StandaloneInputModuleTest, PressingOnEmptySpaceDeselectsAndPressingTheSelectionKeepsIt)
{
    OxlenEngine::GameObject* field = NewObject("Field");
    Add<NavigationRecorder>(field, "NavigationRecorder");
    OxlenEngine::GameObject* label = NewObject("Label", field);
    system->SetSelectedGameObjectWithCache(field);
    g_Trace.clear();
    // The press searches upwards from the label and arrives at Field, which is already selected,
    // so the selection stays.
    PointAt(label);
    Key(kLeftButton, true);
    Key(kLeftButton, false);
    EXPECT_THAT(FrameTrace(), IsEmpty());
    PointAt(nullptr);
    Key(kLeftButton, true);
    Key(kLeftButton, false);
    EXPECT_THAT(FrameTrace(), ElementsAre("Field:deselect"));
    EXPECT_EQ(system->get_currentSelectedGameObject(), nullptr);
}

TEST_F(StandaloneInputModuleTest, AHeldDirectionMovesAtOnceAfterTheDelayAndThenAtTheRepeatRate)
{
    OxlenEngine::GameObject* field = NewObject("Field");
    Add<NavigationRecorder>(field, "NavigationRecorder");
    system->SetSelectedGameObjectWithCache(field);
    g_Trace.clear();
    Key("right", true);
    std::vector<int> movedFrames;
    // A frame counts as moved when it traced anything. Frame 4 lies exactly 0.5 s after the first
    // move and stays silent; frame 5, at 0.625 s, is the first past the delay.
    for (int frame = 0; frame < 8; ++frame)
        if (!FrameTrace().empty())
            movedFrames.push_back(frame);
    // Frames are 0.125 s: at once, then strictly after 0.5 s (frame 5), then every frame (> 0.1 s).
    EXPECT_THAT(movedFrames, ElementsAre(0, 5, 6, 7));
    Key("right", false);
    EXPECT_THAT(FrameTrace(), IsEmpty());
    Key("left", true);
    EXPECT_THAT(FrameTrace(), ElementsAre("Field:move")) << "a new press moves at once";
    Key("left", false);
    // Left is released before the same frame, so the submit arrives without a move.
    Key("return", true);
    EXPECT_THAT(FrameTrace(), ElementsAre("Field:submit"));
    Key("return", false);
}

TEST_F(StandaloneInputModuleTest, ASubmitMakesAModuleWantActivationAndPointersStartUnread)
{
    // Unlike the fixture's module, this one is not forced and has processed no frame, so it has no
    // pointer records and wants activation only once the submit key goes down.
    auto* other = AddModule<StandaloneInputModule>("StandaloneInputModule");
    EXPECT_FALSE(other->IsPointerOverGameObject(-1));
    EXPECT_FALSE(other->ShouldActivateModule());
    Key("return", true);
    EXPECT_TRUE(other->ShouldActivateModule());
    Key("return", false);
}
} // namespace
