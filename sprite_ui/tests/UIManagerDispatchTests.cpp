/*
 * Runs the whole way from device input to controls: a test places controls on the screen, sets the
 * mouse, touches or ray, and runs a frame in which the manager polls, casts and delivers. The
 * controls write each call they get into one shared log, so the order of the entries is the order
 * of delivery. TakeLog is read in steps, and each step checks what came since the last. Pointer
 * targets are then read from the manager itself.
 */
#include "script_api/transforms/TransformHandle.h"
#include "support/UIManagerFixture.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using UIManagerDispatchTest = UIManagerTest;

TEST_F(UIManagerDispatchTest, ADragFromAOntoBGivesAReleaseOffAndBTheReleaseAndTheMousesTarget)
{
    UIManager* manager = MakeManager(PointerSource::MouseOnly);
    RecordingControl* a = MakeControl("A", 100.0f, 100.0f);
    RecordingControl* b = MakeControl("B", 200.0f, 100.0f);
    Mouse(100.0f, 100.0f, true);
    RunFrame();
    // Halfway between the controls the pointer is over neither, yet the drag still goes to A,
    // which holds the pointer since the press.
    Mouse(150.0f, 100.0f, true);
    RunFrame();
    Mouse(200.0f, 100.0f, true);
    RunFrame();
    // The button comes up over B: A hears first that it lost the release, then B gets it. The
    // mouse still hovers there, so B stays its target.
    Mouse(200.0f, 100.0f, false);
    RunFrame();

    EXPECT_THAT(TakeLog(), ElementsAre("A Press", "A Drag", "A Drag", "A ReleaseOff", "B Release"));
    POINTER_INFO ptr;
    ASSERT_TRUE(manager->GetPointer(0, 0, ptr));
    EXPECT_EQ(ptr.target, b->AsControl());
    EXPECT_TRUE(manager->GetPointerForControl(b->AsControl(), ptr));
    EXPECT_FALSE(manager->GetPointerForControl(a->AsControl(), ptr));
    // A failed query clears the record, so the values from B's lookup just before do not linger.
    EXPECT_TRUE(IsAllZero(ptr));
}

TEST_F(UIManagerDispatchTest, TheNearerOfTwoBoxesIsHitAndAMovedControlIsHitWhereItIsNowWithoutAStep)
{
    MakeManager(PointerSource::MouseOnly);
    RecordingControl* a = MakeControl("A", 100.0f, 100.0f);
    RecordingControl* b = MakeControl("B", 100.0f, 100.0f);
    // Both boxes lie under the same pixel; at z -2, B is in front of A and takes the press.
    b->get_transform()->set_position({100.0f, 100.0f, -2.0f});
    Mouse(100.0f, 100.0f, true);
    RunFrame();
    Mouse(100.0f, 100.0f, false);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("B Press", "B Tap"));

    // Moved as a tween or a layout pass moves it, then cast in the same frame.
    a->get_transform()->set_position({300.0f, 100.0f, 0.0f});
    Mouse(300.0f, 100.0f, true);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("A Press"));
}

TEST_F(UIManagerDispatchTest, ATouchReleasedOverBLeavesNoTarget)
{
    UIManager* manager = MakeManager(PointerSource::TouchOnly);
    MakeControl("A", 100.0f, 100.0f);
    MakeControl("B", 200.0f, 100.0f);
    auto finger = TouchDown(100.0f, 100.0f);
    TouchFrame();
    TouchMove(finger, 200.0f, 100.0f);
    TouchFrame();
    TouchUp(finger, 200.0f, 100.0f);
    TouchFrame();

    EXPECT_THAT(TakeLog(), ElementsAre("A Press", "A Drag", "A ReleaseOff", "B Release"));
    // A lifted finger hovers over nothing, unlike the mouse, so the slot keeps no target even
    // though B got the release.
    EXPECT_EQ(manager->PointerAt(0, 0).target, nullptr);
}

TEST_F(UIManagerDispatchTest, AReleaseWithinTheThresholdTapsThePressedControlAndGivesBNothing)
{
    UIManager* manager = MakeManager(PointerSource::MouseOnly);
    MakeControl("A", 100.0f, 100.0f);
    RecordingControl* b = MakeControl("B", 116.0f, 100.0f);
    Mouse(104.0f, 100.0f, true);
    RunFrame();
    // 7 pixels are within the default threshold of 8, so this is a tap. It goes to A, which was
    // pressed, although the pointer now lies over B; B becomes the target without an event.
    Mouse(111.0f, 100.0f, false);
    RunFrame();

    EXPECT_THAT(TakeLog(), ElementsAre("A Press", "A Tap"));
    EXPECT_EQ(manager->PointerAt(0, 0).target, b->AsControl());
}

TEST_F(UIManagerDispatchTest, HoverMovesReachTheControlEachFrameAndLeavingSendsMoveOff)
{
    UIManager* manager = MakeManager(PointerSource::MouseOnly);
    MakeControl("A", 100.0f, 100.0f);
    MakeControl("B", 200.0f, 100.0f);
    Mouse(100.0f, 100.0f, false);
    RunFrame();
    // A second frame with the mouse at rest: A gets another Move, so a control must expect one per
    // frame and not one per motion.
    RunFrame();
    EXPECT_TRUE(manager->IsPointerOverUI(0));
    Mouse(200.0f, 100.0f, false);
    RunFrame();
    Mouse(300.0f, 100.0f, false);
    RunFrame();

    EXPECT_THAT(TakeLog(), ElementsAre("A Move", "A Move", "A MoveOff", "B Move", "B MoveOff"));
    EXPECT_EQ(manager->PointerAt(0, 0).target, nullptr);
    EXPECT_FALSE(manager->IsAnyPointerOverUI());
}

TEST_F(UIManagerDispatchTest, OnlyTheFirstCameraReachingAControlDeliversAndNoNonUIHitIsReported)
{
    UIManager* manager = MakeManager(PointerSource::MouseOnly);
    manager->AddNonUIHitListener(NewListener());
    // Camera 0 sees the obstacle and A; camera 1 (400 to the right) sees B where camera 0 sees the obstacle.
    MakeObstacle("Obstacle", 100.0f, 100.0f);
    MakeControl("A", 150.0f, 100.0f);
    MakeControl("B", 500.0f, 100.0f);
    // Set 400 to the right, camera 1 sees world x 500 at screen x 100. That is how B can lie under
    // the same pixel as the obstacle of camera 0.
    manager->AddCamera(NewCamera("Second", 400.0f), -1, kInfinity, 1);

    Mouse(150.0f, 100.0f, false);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("A Move"));

    // Over the obstacle on camera 0: camera 1 delivers to B, so no non-UI hit.
    Mouse(100.0f, 100.0f, false);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("A MoveOff", "B Move"));

    // Over an obstacle on camera 0 and nothing on camera 1: a non-UI hit of slot 0, after B's notice.
    MakeObstacle("Low", 100.0f, 200.0f);
    Mouse(100.0f, 200.0f, false);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("B MoveOff", "listener Move 0"));
}

TEST_F(UIManagerDispatchTest,
       ADraggableControlBeginsInTheFrameItLeavesTheTapThenGetsOnlyDragCallsUntilDropped)
{
    MakeManager(PointerSource::MouseOnly);
    RecordingControl* a = MakeControl("A", 100.0f, 100.0f);
    a->draggable = true;
    MakeControl("B", 200.0f, 100.0f);
    Mouse(100.0f, 100.0f, true);
    RunFrame();
    // 20 pixels pass the threshold of 8. The control gets its normal Drag and, in the same frame,
    // the start of its own dragging.
    Mouse(120.0f, 100.0f, true);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("A Press", "A Drag", "A Begin", "A UpdateDragPosition"));

    // The dragged box moves with nothing here: the ray hits A's box only, then B's.
    Mouse(105.0f, 100.0f, true);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("A UpdateDragPosition", "A Dragged"));
    Mouse(200.0f, 100.0f, true);
    RunFrame();
    // The release frame first updates the position and the drop target once more and then drops,
    // so A is dropped at the place where the button came up.
    Mouse(200.0f, 100.0f, false);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("A UpdateDragPosition", "A DropTarget B", "A Dragged",
                                       "A UpdateDragPosition", "A DropTarget B", "A Dropped"));
    EXPECT_FALSE(a->dragging);
}

TEST_F(UIManagerDispatchTest, SlotQueriesClampTheSlotAndAnIdleSlotReadsAllZero)
{
    UIManager* manager = MakeManager(PointerSource::TouchOnly);
    MakeControl("A", 100.0f, 100.0f);
    // Fingers 0 to 3 on nothing, finger 4 on A.
    for (int index = 0; index < 4; ++index)
        TouchDown(10.0f + 20.0f * static_cast<float>(index), 400.0f);
    TouchDown(100.0f, 100.0f);
    TouchFrame();
    // Slots run from 0 to 4: 99 is taken as 4, which is over A, while -1 and -7 are taken as 0,
    // which is over nothing.
    EXPECT_TRUE(manager->IsPointerOverUI(99));
    EXPECT_TRUE(manager->IsPointerOverUI(4));
    EXPECT_FALSE(manager->IsPointerOverUI(3));
    EXPECT_FALSE(manager->IsPointerOverUI(-1));
    EXPECT_FALSE(manager->IsPointerOverUI(-7));

    for (size_t index = 0; index < 4; ++index)
        TouchUp(live.front(), 10.0f, 400.0f);
    // The first frame still reports the releases; only after the second are the slots idle and
    // read as zero.
    TouchFrame();
    TouchFrame();
    POINTER_INFO ptr;
    EXPECT_FALSE(manager->GetPointer(2, 0, ptr));
    EXPECT_TRUE(IsAllZero(ptr));
    // The arguments are slot, then camera. There is one camera, so index 1 finds nothing even for
    // a finger that is down.
    EXPECT_FALSE(manager->GetPointer(4, 1, ptr));
    EXPECT_TRUE(manager->GetPointer(4, 0, ptr));
    EXPECT_EQ(ptr.id, 4);
}

TEST_F(UIManagerDispatchTest, ReleasingAPointerSendsItsTargetAReleaseOffAndLockedInputReachesNoControl)
{
    UIManager* manager = MakeManager(PointerSource::MouseOnly);
    RecordingControl* a = MakeControl("A", 100.0f, 100.0f);
    Mouse(100.0f, 100.0f, true);
    RunFrame();
    manager->ReleasePointer(0);
    EXPECT_EQ(manager->PointerAt(0, 0).target, nullptr);
    // The tap then finds no pressed control: A becomes the mouse's target without an event.
    Mouse(100.0f, 100.0f, false);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("A Press", "A ReleaseOff"));
    EXPECT_EQ(manager->PointerAt(0, 0).target, a->AsControl());

    // Locked input: a press reaches no control (the press itself drops the pointer's target).
    manager->LockInput();
    Mouse(100.0f, 100.0f, true);
    RunFrame();
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(manager->PointerAt(0, 0).target, nullptr);
    manager->UnlockInput();
    // Points each pointer whose target is the first argument at the second, so null picks up the
    // pointer that has no target. DetargetControl undoes this for one control.
    manager->RetargetPointers(nullptr, a->AsControl());
    EXPECT_EQ(manager->PointerAt(0, 0).target, a->AsControl());
    manager->DetargetControl(a->AsControl());
    EXPECT_EQ(manager->PointerAt(0, 0).target, nullptr);
}

TEST_F(UIManagerDispatchTest, TheRayPointerSwitchedOffPressesNothingUnderTheRayAndOnAgainItDoes)
{
    UIManager* manager = MakeManager(PointerSource::RayOnly);
    // Under the main camera, which sits over the middle of the screen.
    MakeControl("A", 160.0f, 240.0f);
    RunFrame();
    manager->set_RayPointerOn(false);
    // Once asks for a single press, and the two frames leave room for the press and its tap. With
    // the pointer off neither may reach A; the same steps with it on give both.
    manager->set_RayActive(SpriteUI::RayButtonState::Once);
    RunFrame();
    RunFrame();
    EXPECT_THAT(TakeLog(), IsEmpty());

    manager->set_RayPointerOn(true);
    manager->set_RayActive(SpriteUI::RayButtonState::Once);
    RunFrame();
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("A Press", "A Tap"));
}
} // namespace
