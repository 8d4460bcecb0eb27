/*
 * Checks a matrix stack of fixed depth, including its reported but otherwise harmless overflow and
 * underflow, and the helpers that save and restore a device's matrices through such stacks. The
 * stack tests use a local stack and captured console output. The device test uses a recording
 * device, because the order in which matrices are set back matters. It also touches the shared
 * world stack, which must end at its starting depth.
 */
#include "Runtime/foundation/math/MatrixStack.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
Matrix4x4f Translation(float x)
{
    Matrix4x4f m;
    m.SetTranslation(Vector3f(x, 0.0f, 0.0f));
    return m;
}

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // A tolerance of zero makes this an exact comparison, which suits matrices that are only
    // copied.
    return CompareApproximately(a, b, 0.0f);
}
} // namespace

TEST(MathMatrixStack, OverflowIsReportedAndIgnored)
{
    ConsoleCapture console;
    MatrixStack stack;
    // A new stack already has depth 1, so 15 pushes fill it to 16 without a report.
    for (int i = 0; i < 15; ++i)
        stack.Push(Translation(static_cast<float>(i)));
    EXPECT_EQ(stack.GetDepth(), 16);
    EXPECT_TRUE(console.Texts().empty());

    stack.Push(Translation(99.0f));
    EXPECT_EQ(stack.GetDepth(), 16);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].level, kConsoleError);
    // Searching backwards from position 0 can only match at the start, so this tests the beginning
    // of the text and ignores the trailer after it.
    EXPECT_EQ(console.Texts()[0].text.rfind("Matrix stack full depth reached\n", 0), 0u);

    // The ignored push leaves the saves as they were: the next pop restores the 15th.
    stack.Pop();
    EXPECT_TRUE(SameMatrix(stack.GetMatrix(), Translation(14.0f)));
}

TEST(MathMatrixStack, UnderflowIsReportedAndLeavesTheStackAlone)
{
    ConsoleCapture console;
    MatrixStack stack;
    // The starting level cannot be popped: the depth stays 1 and the matrix stays the identity.
    stack.Pop();
    EXPECT_EQ(stack.GetDepth(), 1);
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_TRUE(SameMatrix(stack.GetMatrix(), identity));
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].text.rfind("Matrix stack empty\n", 0), 0u);
}

TEST(MathMatrixStack, PopRestoresInReverseOrder)
{
    MatrixStack stack;
    stack.Push(Translation(1.0f));
    stack.Push(Translation(2.0f));
    stack.Pop();
    // A pop brings back the matrix given to the latest push that is still open, so the first pop
    // yields 2 and the second yields 1.
    EXPECT_TRUE(SameMatrix(stack.GetMatrix(), Translation(2.0f)));
    stack.Pop();
    EXPECT_TRUE(SameMatrix(stack.GetMatrix(), Translation(1.0f)));
}

namespace
{
// A device that records the order in which its matrices are set; setting the view resets the world.
class RecordingDevice : public DeviceMatrices
{
public:
    Matrix4x4f world = Translation(1.0f);
    Matrix4x4f view = Translation(2.0f);
    Matrix4x4f projection = Translation(3.0f);
    std::vector<std::string> calls;

    const Matrix4x4f& GetWorldMatrix() const override { return world; }
    const Matrix4x4f& GetViewMatrix() const override { return view; }
    const Matrix4x4f& GetProjectionMatrix() const override { return projection; }
    void SetWorldMatrix(const Matrix4x4f& m) override
    {
        calls.push_back("world");
        world = m;
    }
    void SetViewMatrix(const Matrix4x4f& m) override
    {
        calls.push_back("view");
        view = m;
        // This side effect makes the order visible: a world matrix set before the view would be
        // lost to the identity.
        world.SetIdentity();
    }
    void SetProjectionMatrix(const Matrix4x4f& m) override
    {
        calls.push_back("projection");
        projection = m;
    }
};
} // namespace

TEST(MathMatrixStack, DeviceMatricesComeBackAfterPushAndPop)
{
    RecordingDevice device;
    PushDeviceMatrices(device);
    // The fields are written directly, not through the setters, so the call list holds only what
    // the restore does.
    device.world = Translation(10.0f);
    device.view = Translation(20.0f);
    device.projection = Translation(30.0f);
    PopDeviceMatrices(device);

    // The view comes before the world, since setting it resets the world.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"view", "world", "projection"}));
    EXPECT_TRUE(SameMatrix(device.world, Translation(1.0f)));
    EXPECT_TRUE(SameMatrix(device.view, Translation(2.0f)));
    EXPECT_TRUE(SameMatrix(device.projection, Translation(3.0f)));
    // The world stack is shared, and a depth other than 1 would mean that the push and pop did not
    // balance.
    EXPECT_EQ(GetWorldMatrixStack().GetDepth(), 1);
}
