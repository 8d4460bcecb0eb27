/*
 * Tests the GUI clip stack, which turns an event's mouse position into the coordinates of the
 * innermost region and back. Each test gets a fresh stack and drives it as a GUI frame does:
 * BeginFrame, pushes, pops and matrix changes, then EndFrame. The same event object goes through
 * these calls and is rewritten in place, so the checks read the event as well as the stack. The
 * last two tests cover the clip texture's matrix and the device calls a repaint makes.
 */
#include "Runtime/foundation/input/InputEvent.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GraphicsDeviceSeams.h"
#include "Runtime/imgui/GUIClip.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using ::testing::ElementsAre;
using ::testing::FloatEq;

namespace
{
// Fields other than these five keep the defaults of InputEvent.
InputEvent EventAt(int32_t type, float x, float y, float deltaX = 0.0f, float deltaY = 0.0f)
{
    InputEvent event;
    event.type = type;
    event.mousePositionX = x;
    event.mousePositionY = y;
    event.deltaX = deltaX;
    event.deltaY = deltaY;
    return event;
}

// The matrix of a recorded line: its 16 elements in column order after the call's name.
Matrix4x4f RecordedMatrix(const std::string& line)
{
    Matrix4x4f matrix;
    // Reading starts after the first space, which ends the call's name; the loop then splits at
    // commas and stops early if the line holds fewer than 16 elements.
    std::istringstream elements(line.substr(line.find(' ') + 1));
    std::string element;
    for (int index = 0; index < 16 && std::getline(elements, element, ','); ++index)
        matrix.m_Data[index] = std::stof(element);
    return matrix;
}

class GUIClipTest : public ::testing::Test
{
protected:
    // Declared before the clip state, whose initialiser uses it: members are initialised in
    // declaration order.
    float pixelsPerPoint = 1.0f;
    GUIClipState clip{pixelsPerPoint};
};
} // namespace

TEST_F(GUIClipTest, APushedRegionReadsTheMouseLocallyAndKnowsWhetherItIsInside)
{
    InputEvent event = EventAt(kGUIMouseDown, 15.0f, 20.0f, 3.0f, 4.0f);
    clip.BeginFrame(event);
    // BeginFrame puts a base record on the stack by itself, so the count is 1 before any push and
    // the mouse position is unchanged.
    EXPECT_EQ(clip.GetCount(), 1u);
    EXPECT_FLOAT_EQ(event.mousePositionX, 15.0f);
    EXPECT_NE(clip.GetMouseInClip(), 0);

    clip.Push(event, Rectf(10.0f, 10.0f, 100.0f, 50.0f), Vector2f(), Vector2f(), false);
    EXPECT_EQ(clip.GetTop().physicalRect, Rectf(10.0f, 10.0f, 100.0f, 50.0f));
    // The region's origin is subtracted: 15 - 10 = 5 and 20 - 10 = 10. The delta is a movement, so
    // an origin does not change it.
    EXPECT_FLOAT_EQ(event.mousePositionX, 5.0f);
    EXPECT_FLOAT_EQ(event.mousePositionY, 10.0f);
    EXPECT_FLOAT_EQ(event.deltaX, 3.0f);
    EXPECT_EQ(clip.GetMouseInClip(), -1);
    EXPECT_EQ(clip.GetVisibleRect(), Rectf(0.0f, 0.0f, 100.0f, 50.0f));
    // The way back adds the origin again: 5 + 10 = 15 and 10 + 10 = 20.
    EXPECT_EQ(clip.Unclip(Vector2f(5.0f, 10.0f)), Vector2f(15.0f, 20.0f));

    clip.Pop(event);
    clip.EndFrame(event);
    // EndFrame removes the base record and leaves the event with its screen values, as the next
    // two checks show.
    EXPECT_EQ(clip.GetCount(), 0u);
    EXPECT_FLOAT_EQ(event.mousePositionX, 15.0f);
    EXPECT_FLOAT_EQ(event.deltaY, 4.0f);

    // The left and top edges are inside, the right and bottom ones outside.
    for (const auto& [x, y, inside] : {std::tuple{10.0f, 10.0f, true}, std::tuple{110.0f, 30.0f, false},
                                       std::tuple{50.0f, 60.0f, false}, std::tuple{109.5f, 59.5f, true}})
    {
        InputEvent probe = EventAt(kGUIMouseDown, x, y);
        // The previous round left its records on the stack; BeginFrame starts over, so the rounds
        // do not nest.
        clip.BeginFrame(probe);
        clip.Push(probe, Rectf(10.0f, 10.0f, 100.0f, 50.0f), Vector2f(), Vector2f(), false);
        EXPECT_EQ(clip.GetMouseInClip() != 0, inside) << x << " " << y;
    }
}

TEST_F(GUIClipTest, AChildCutAtItsParentsEdgeKeepsItsContentInPlaceThroughTheScrollOffset)
{
    InputEvent event = EventAt(kGUIRepaint, 0.0f, 0.0f);
    clip.BeginFrame(event);
    clip.Push(event, Rectf(10.0f, 10.0f, 100.0f, 50.0f), Vector2f(), Vector2f(), false);
    // The child spans screen x 10 - 20 = -10 to 40 and y 10 + 5 = 15 to 215. Cut to the parent's
    // 10 to 110 and 10 to 60, it keeps x 10 to 40 and y 15 to 60, hence the 30 x 45 rectangle
    // below.
    clip.Push(event, Rectf(-20.0f, 5.0f, 50.0f, 200.0f), Vector2f(), Vector2f(2.0f, 3.0f), false);
    const GUIClipRecord& child = clip.GetTop();
    EXPECT_EQ(child.physicalRect, Rectf(10.0f, 15.0f, 30.0f, 45.0f));
    // The 20 points cut off at the left go into the scroll offset. Nothing was cut at the top, so
    // y stays 0.
    EXPECT_EQ(child.scrollOffset, Vector2f(-20.0f, 0.0f));
    EXPECT_EQ(child.globalScrollOffset, Vector2f(-20.0f, 0.0f));
    EXPECT_EQ(child.renderOffset, Vector2f(2.0f, 3.0f));
    // Local x 0 is still at screen x -10: the parent's 10 and the child's -20.
    EXPECT_EQ(clip.Unclip(Vector2f(0.0f, 0.0f)), Vector2f(-10.0f, 15.0f));

    // Wholly outside: sizes never negative; the render offset from the record's own origin when reset.
    clip.Push(event, Rectf(500.0f, -90.0f, 10.0f, 10.0f), Vector2f(1.0f, 1.0f), Vector2f(4.0f, 4.0f), true);
    // The origin counts from the child's content, not its visible edge: x is 10 - 20 + 500 = 490.
    // In y, 15 - 90 = -75 is raised to the child's top at 15.
    EXPECT_EQ(clip.GetTop().physicalRect, Rectf(490.0f, 15.0f, 0.0f, 0.0f));
    // The scroll offset passed in plus what was cut: 1 + 0 in x and 1 - 90 = -89 in y.
    EXPECT_EQ(clip.GetTop().scrollOffset, Vector2f(1.0f, -89.0f));
    // With the reset, the record's origin, its scroll offset and the offset passed in are added:
    // 490 + 1 + 4 = 495 and 15 - 89 + 4 = -70.
    EXPECT_EQ(clip.GetTop().renderOffset, Vector2f(495.0f, -70.0f));
    EXPECT_EQ(clip.GetMouseInClip(), 0);
}

TEST_F(GUIClipTest, UnbalancedStacksAreReportedExceptForIgnoredAndUsedEvents)
{
    ConsoleCapture console;
    InputEvent event = EventAt(kGUIMouseDown, 1.0f, 1.0f);
    clip.BeginFrame(event);
    // Only the base record is left here, and Pop refuses to take it: it reports the call and the
    // count stays 1.
    clip.Pop(event);
    EXPECT_TRUE(console.Contains("Invalid GUIClip stack popping"));
    EXPECT_EQ(clip.GetCount(), 1u);

    // This push has no pop, so EndFrame finds a record above the base one.
    clip.Push(event, Rectf(0.0f, 0.0f, 5.0f, 5.0f), Vector2f(), Vector2f(), false);
    clip.EndFrame(event);
    EXPECT_TRUE(console.Contains(
        "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)"));
    // With the stack emptied, EndFrame lacks even the base record and reports the opposite
    // imbalance.
    clip.Clear();
    clip.EndFrame(event);
    EXPECT_TRUE(console.Contains(
        "GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)"));
    clip.Push(event, Rectf(0.0f, 0.0f, 5.0f, 5.0f), Vector2f(), Vector2f(), false);
    EXPECT_TRUE(console.Contains("GUIClip pushing empty stack not allowed."));
    EXPECT_EQ(clip.GetCount(), 0u);

    // A second capture, so that the errors gathered above do not count in the check for silence.
    ConsoleCapture quiet;
    for (int32_t type : {kGUIIgnore, kGUIUsed})
    {
        InputEvent done = EventAt(type, 1.0f, 1.0f);
        clip.BeginFrame(done);
        clip.Push(done, Rectf(0.0f, 0.0f, 5.0f, 5.0f), Vector2f(), Vector2f(), false);
        clip.Push(done, Rectf(0.0f, 0.0f, 5.0f, 5.0f), Vector2f(), Vector2f(), false);
        clip.EndFrame(done);
        // The base record and two pushes make 3, and EndFrame takes one away. The second round
        // ends at 2 as well, because BeginFrame drops what the first one left.
        EXPECT_EQ(clip.GetCount(), 2u);
    }
    EXPECT_TRUE(quiet.Texts().empty());
}

TEST_F(GUIClipTest, ScrollWheelDeltasSurviveWhileMouseDeltasAreRelocalised)
{
    InputEvent wheel = EventAt(kGUIScrollWheel, 50.0f, 50.0f, 0.0f, 3.0f);
    clip.BeginFrame(wheel);
    Matrix4x4f doubled;
    doubled.SetScale(Vector3f(2.0f, 2.0f, 1.0f));
    clip.SetMatrix(wheel, doubled);
    clip.Push(wheel, Rectf(10.0f, 10.0f, 100.0f, 100.0f), Vector2f(), Vector2f(), false);
    clip.Pop(wheel);
    // The matrix scales by 2, yet a wheel's delta is a scroll amount, not a distance on the
    // screen, so it stays 3.
    EXPECT_FLOAT_EQ(wheel.deltaY, 3.0f);
    clip.EndFrame(wheel);
    EXPECT_FLOAT_EQ(wheel.deltaY, 3.0f);

    InputEvent drag = EventAt(kGUIMouseDrag, 50.0f, 50.0f, 0.0f, 4.0f);
    clip.BeginFrame(drag);
    clip.SetMatrix(drag, doubled);
    // For a drag both are distances and shrink with the scale: 50 / 2 = 25 and 4 / 2 = 2. EndFrame
    // restores the 4.
    EXPECT_FLOAT_EQ(drag.mousePositionX, 25.0f);
    EXPECT_FLOAT_EQ(drag.deltaY, 2.0f);
    clip.EndFrame(drag);
    EXPECT_FLOAT_EQ(drag.deltaY, 4.0f);
}

TEST_F(GUIClipTest, AMatrixThatCannotBeInvertedIsReportedAndIgnored)
{
    ConsoleCapture console;
    InputEvent event = EventAt(kGUIMouseDown, 40.0f, 40.0f);
    clip.BeginFrame(event);
    Matrix4x4f doubled;
    doubled.SetScale(Vector3f(2.0f, 2.0f, 1.0f));
    clip.SetMatrix(event, doubled);
    // A scale of 0 on z makes the determinant 0, so the matrix has no inverse to map the mouse
    // with.
    Matrix4x4f flat;
    flat.SetScale(Vector3f(1.0f, 1.0f, 0.0f));
    clip.SetMatrix(event, flat);
    EXPECT_TRUE(console.Contains("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be "
                                 "invertible. Did you scale by 0 on Z-axis?"));
    // The earlier matrix stays in force: z scale 1, the mouse at 40 / 2 = 20, and unclipping
    // doubles it to 40 again.
    EXPECT_EQ(clip.GetMatrix().Get(2, 2), 1.0f);
    EXPECT_FLOAT_EQ(event.mousePositionX, 20.0f);
    EXPECT_EQ(clip.Unclip(Vector2f(20.0f, 20.0f)), Vector2f(40.0f, 40.0f));
    // A new frame starts from the identity.
    clip.BeginFrame(event);
    EXPECT_TRUE(clip.GetMatrix().IsIdentity(0.0f));
}

TEST(GUIClipRectTest, TheClipRectCoversTheInnerTexelsOfTheClipTexture)
{
    const Matrix4x4f matrix = MakeGUIClipTextureMatrix(Rectf(10.0f, 20.0f, 100.0f, 50.0f));
    // The rectangle's left edge maps to 1/16 and its right edge, x 10 + 100 = 110, to 15/16. The
    // same holds for y, from 20 to 70.
    EXPECT_FLOAT_EQ(matrix.MultiplyPoint3(Vector3f(10.0f, 20.0f, 5.0f)).x, 0.0625f);
    EXPECT_FLOAT_EQ(matrix.MultiplyPoint3(Vector3f(110.0f, 20.0f, 5.0f)).x, 0.9375f);
    EXPECT_FLOAT_EQ(matrix.MultiplyPoint3(Vector3f(10.0f, 70.0f, 5.0f)).y, 0.9375f);
    EXPECT_FLOAT_EQ(matrix.MultiplyPoint3(Vector3f(10.0f, 20.0f, 5.0f)).z, 1.0f);
    EXPECT_EQ(matrix.Get(3, 3), 1.0f);
    // The width is a divisor, so a width of 0 gives an infinite x scale.
    EXPECT_TRUE(std::isinf(MakeGUIClipTextureMatrix(Rectf(0.0f, 0.0f, 0.0f, 5.0f)).Get(0, 0)));
}

TEST_F(GUIClipTest, ARepaintPlacesTheRegionOnTheDeviceAndOtherEventsLeaveItAlone)
{
    // The screen's size sets the viewport expected below and the scale of the projection.
    ScopedTestScreen screen;
    screen.Get().width = 200;
    screen.Get().height = 100;
    StartGfxDevice();
    auto* device = OXLEN_NEW(RecordingGfxDevice, kMemGfxDevice);
    SetGfxDevice(device);

    InputEvent press = EventAt(kGUIMouseDown, 0.0f, 0.0f);
    clip.BeginFrame(press);
    clip.Push(press, Rectf(20.0f, 10.0f, 100.0f, 50.0f), Vector2f(), Vector2f(), false);
    EXPECT_TRUE(device->calls.empty());

    InputEvent repaint = EventAt(kGUIRepaint, 0.0f, 0.0f);
    clip.BeginFrame(repaint);
    // Drops whatever BeginFrame recorded, so that the count below covers the push alone.
    device->calls.clear();
    clip.Push(repaint, Rectf(20.0f, 10.0f, 100.0f, 50.0f), Vector2f(), Vector2f(), false);
    ASSERT_EQ(device->calls.size(), 3u);
    EXPECT_EQ(device->calls[0], "SetViewport 0 0 200 100");
    // Finding the name at position 0 tests the line's start only; the matrix's numbers are checked
    // further down with a float tolerance.
    EXPECT_EQ(device->calls[1].rfind("SetProjectionMatrix ", 0), 0u);
    EXPECT_EQ(device->calls[2].rfind("SetViewMatrix 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1", 0), 0u);
    // The rectangle is in the region's own coordinates, so its origin is 0, 0 rather than 20, 10.
    EXPECT_EQ(GetGUIClipRect(), Rectf(0.0f, 0.0f, 100.0f, 50.0f));
    const Matrix4x4f& clipMatrix = device->builtinValues.matrices[kBuiltinMatrixGUIClipTexture];
    EXPECT_FLOAT_EQ(clipMatrix.MultiplyPoint3(Vector3f(100.0f, 0.0f, 0.0f)).x, 0.9375f);

    // The region's local corners land on its screen corners in clip space: (20, 10) at x -0.8, y 0.8 and
    // (120, 60) at x 0.2, y -0.2 (GUI y grows downwards).
    const Matrix4x4f projection = RecordedMatrix(device->calls[1]);
    // The view matrix is the identity, so the projection alone moves the region into place: x 20 /
    // 200 * 2 - 1 = -0.8 and y 1 - 10 / 100 * 2 = 0.8.
    const Vector3f topLeft = projection.MultiplyPoint3(Vector3f(0.0f, 0.0f, 0.0f));
    const Vector3f bottomRight = projection.MultiplyPoint3(Vector3f(100.0f, 50.0f, 0.0f));
    EXPECT_THAT((std::vector<float>{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}),
                ElementsAre(FloatEq(-0.8f), FloatEq(0.8f), FloatEq(0.2f), FloatEq(-0.2f)));
    StopGfxDevice();
}
