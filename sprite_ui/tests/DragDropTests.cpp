/*
 * Plays whole drags with a simulated finger and checks the order of drag messages, the position of
 * the dragged control and what follows a drop. A press, a move or a release is queued and then a
 * frame is run, which delivers it and fills a shared log; reading the log also empties it, so each
 * check sees just the messages since the last one. A drop that a listener accepts ends the drag on
 * the spot, while any other drop or a cancel starts a return to the start position. That return
 * needs the clock to be moved on before it finishes.
 */
#include "support/ControlFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A draggable control A at (100, 100) and two drop targets, B at (200, 100) and C at (300, 100), each with a
// fitted box and a listener of the drag message; A's handler logs too. A finger presses A at its centre and
// drags: A keeps its place when the drag begins (the grab offset is taken from that drag record) and then
// follows the finger's further steps.
class DragDropTest : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        manager = MakeFontManager();
        // The default offset is set to zero before the controls are made, so the position checks
        // can expect z 0 unless a test sets an offset itself.
        manager->defaultDragOffset = 0.0f;
        a = Draggable("A", 100.0f);
        b = Target("B", 200.0f);
        c = Target("C", 300.0f);
        ListenToDrags(a);
        // Throws away anything logged while the controls were being made.
        TakeLog();
    }

    TestControl* Draggable(const char* name, float x)
    {
        TestControl* control = Target(name, x);
        control->draggable = true;
        return control;
    }
    TestControl* Target(const char* name, float x)
    {
        TestControl* control = StartedControl(name, x, 100.0f);
        AddBehaviour<DragListener>(NativeObjectOf(control), "DragListener");
        return control;
    }

    // Presses A and drags the finger on past the threshold to (x, 100); A follows.
    std::shared_ptr<UITouch> GrabA(float x)
    {
        // Press and move need a frame of their own: the first frame registers the press on A, the
        // second sees the finger away from it and begins the drag.
        auto finger = TouchDown(100.0f, 100.0f);
        TouchFrame();
        TouchMove(finger, x, 100.0f);
        TouchFrame();
        return finger;
    }
    void MoveTo(const std::shared_ptr<UITouch>& finger, float x)
    {
        TouchMove(finger, x, 100.0f);
        TouchFrame();
    }
    void DropAt(const std::shared_ptr<UITouch>& finger, float x)
    {
        TouchUp(finger, x, 100.0f);
        TouchFrame();
    }
    // Lets the return tween run out.
    void FinishReturn()
    {
        // The clock moves first, so that the next frame already sees five seconds gone.
        ScopedTestClock::Advance(5.0f);
        RunFrame();
        RunFrame();
    }

    UIManager* manager = nullptr;
    TestControl* a = nullptr;
    TestControl* b = nullptr;
    TestControl* c = nullptr;
};

TEST_F(DragDropTest, MovingFromAToBExitsTheFirstBeforeEnteringTheSecondAndFromANothingOnlyExits)
{
    auto finger = GrabA(120.0f);
    EXPECT_THAT(TakeLog(), ElementsAre("handler Begin", "A message Begin"));
    ExpectVector(LocalPosition(a), {100.0f, 100.0f, 0.0f});

    MoveTo(finger, 200.0f);
    // For one event the handler comes first, then the message to the drop target, then the message
    // to A. Entering and dragging are both reported in the same frame.
    EXPECT_THAT(TakeLog(), ElementsAre("handler Enter", "B message Enter", "A message Enter",
                                       "handler Dragged", "B message Dragged", "A message Dragged"));
    MoveTo(finger, 300.0f);
    EXPECT_THAT(TakeLog(), ElementsAre("handler Exit", "B message Exit", "A message Exit", "handler Enter",
                                       "C message Enter", "A message Enter", "handler Dragged",
                                       "C message Dragged", "A message Dragged"));
    MoveTo(finger, 400.0f);
    // There is nothing at x 400, so the exit still goes to C but the drag message has no target to
    // go to.
    EXPECT_THAT(TakeLog(), ElementsAre("handler Exit", "C message Exit", "A message Exit", "handler Dragged",
                                       "A message Dragged"));
    EXPECT_EQ(a->get_DropTarget(), nullptr);
}

TEST_F(DragDropTest, AHandledDropEndsWhereReleasedWithoutAReturn)
{
    // The flag is static and therefore holds for every listener, whichever of them receives the
    // drop.
    DragListener::acceptDrops = true;
    auto finger = GrabA(120.0f);
    MoveTo(finger, 200.0f);
    TakeLog();
    DropAt(finger, 200.0f);

    EXPECT_THAT(TakeLog(), ElementsAre("handler Dropped", "B message Dropped", "A message Dropped"));
    EXPECT_FALSE(a->get_IsDragging());
    EXPECT_FALSE(a->dragHelper->get_IsReturning());
    EXPECT_EQ(a->get_DropTarget(), nullptr);
    FinishReturn();
    // The drag began with the finger at 120 and A at 100. The finger then went 80 further, to 200,
    // so A rests at 180, even after time enough for a return.
    ExpectVector(LocalPosition(a), {180.0f, 100.0f, 0.0f});
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(DragDropTest, AnUnhandledDropCancelsAndEasesBackToTheExactStartThenTellsCancelDone)
{
    // A fractional start makes the grab offset uneven: A stands at 100 + 62.5 = 162.5 when the
    // finger lets go, and still has to come back to exactly 100.
    auto finger = GrabA(137.5f);
    MoveTo(finger, 200.0f);
    TakeLog();
    DropAt(finger, 200.0f);

    EXPECT_THAT(TakeLog(), ElementsAre("handler Dropped", "B message Dropped", "A message Dropped",
                                       "handler Cancelled", "B message Cancelled", "A message Cancelled"));
    EXPECT_TRUE(a->dragHelper->get_IsReturning());
    EXPECT_EQ(a->get_DropTarget(), nullptr);
    EXPECT_EQ(manager->PointerAt(0, 0).target, nullptr);
    // The last input is compared byte for byte with a record in which just the event is set, so
    // anything left over from the drag would fail the check.
    POINTER_INFO releaseOff{};
    releaseOff.evt = PointerEvent::ReleaseOff;
    EXPECT_EQ(std::memcmp(&a->lastInput, &releaseOff, sizeof(POINTER_INFO)), 0);

    FinishReturn();
    // Exact comparison is meant here: the return has to end on the stored start, not on a value
    // that the easing brings close to it.
    EXPECT_EQ(LocalPosition(a).x, 100.0f);
    EXPECT_EQ(LocalPosition(a).y, 100.0f);
    EXPECT_EQ(LocalPosition(a).z, 0.0f);
    EXPECT_FALSE(a->dragHelper->get_IsReturning());
    // B is not told, because the drop target was already cleared when the drop was cancelled.
    EXPECT_THAT(TakeLog(), ElementsAre("handler CancelDone", "A message CancelDone"));
}

TEST_F(DragDropTest, ADragBegunDuringTheReturnIsIgnored)
{
    auto finger = GrabA(200.0f);
    DropAt(finger, 200.0f);
    TakeLog();

    auto second = TouchDown(200.0f, 100.0f);
    TouchFrame();
    MoveTo(second, 250.0f);
    EXPECT_FALSE(a->get_IsDragging());
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(DragDropTest, TheDragOffsetLiftsTheControlTowardTheCameraOrPushesItAway)
{
    const struct
    {
        float offset;
        float z;
    } cases[] = {{0.0f, 0.0f}, {4.0f, -4.0f}, {-4.0f, 4.0f}};
    // Inside this loop c is the case and hides the fixture's control of the same name.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        a->dragOffset = c.offset;
        auto finger = GrabA(120.0f);
        // The lift has the opposite sign of the offset: 4 gives z -4 and -4 gives z 4. It shows in
        // the frame in which the drag begins.
        ExpectVector(LocalPosition(a), {100.0f, 100.0f, c.z});
        ExpectVector(a->dragHelper->liftedStart, {100.0f, 100.0f, c.z});
        // The drag is cancelled with the finger still down, and the return must run out before the
        // next case, which presses A at x 100 again. The finger is lifted last so that none stays
        // down.
        a->set_IsDragging(false);
        FinishReturn();
        ExpectVector(LocalPosition(a), {100.0f, 100.0f, 0.0f});
        DropAt(finger, 120.0f);
        TakeLog();
    }
}

TEST_F(DragDropTest, ClearingIsDraggingCancelsWhileSettingItOnlySetsTheFlagAndTheOwnObjectIsNoTarget)
{
    auto finger = GrabA(120.0f);
    TakeLog();
    // A control offered its own object as the target must keep null, or it would be dropped on
    // itself.
    a->set_DropTarget(a->get_gameObject());
    EXPECT_EQ(a->get_DropTarget(), nullptr);
    a->set_IsDragging(false);
    EXPECT_THAT(TakeLog(), ElementsAre("handler Cancelled", "A message Cancelled"));
    EXPECT_TRUE(a->dragHelper->get_IsReturning());
    FinishReturn();
    TakeLog();

    // B was not pressed, so raising the flag must neither send a message nor start a return.
    b->set_IsDragging(true);
    EXPECT_TRUE(b->get_IsDragging());
    EXPECT_FALSE(b->dragHelper->get_IsReturning());
    EXPECT_THAT(TakeLog(), IsEmpty());
    DropAt(finger, 120.0f);
}

TEST_F(DragDropTest, ANewDragOffsetMovesADraggingControlAtOnce)
{
    auto finger = GrabA(120.0f);
    MoveTo(finger, 130.0f);
    a->set_DragOffset(3.0f);
    // The finger went from 120 to 130, so A stands at 110. The new depth must be there without
    // another frame; B, which is not being dragged, keeps its z of 0.
    ExpectVector(LocalPosition(a), {110.0f, 100.0f, -3.0f});
    b->set_DragOffset(3.0f);
    ExpectVector(LocalPosition(b), {200.0f, 100.0f, 0.0f});
    DropAt(finger, 120.0f);
}
} // namespace
