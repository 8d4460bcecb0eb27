#include "support/InputManagerFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
constexpr int32_t kRight = 275;
constexpr int32_t kLeft = 276;
constexpr int32_t kD = 100;
constexpr int32_t kA = 97;
constexpr int32_t kSpace = 32;

class InputAxisTest : public InputManagerTest
{
protected:
    // The end of the previous frame, exactly the given keys held, then the next frame's input step.
    void FrameHolding(const std::set<int32_t>& held)
    {
        input->EndFrame();
        for (int32_t key : {kRight, kLeft, kD, kA, kSpace})
            input->SetKeyState(key, held.count(key) == 1);
        Frame();
    }
};

InputAxis KeyAxis()
{
    InputAxis axis("Move");
    axis.MakeKeyAxis(kRight, kLeft, kD, kA);
    return axis;
}

InputAxis Adjusted(InputAxis axis, bool snap, float gravity, bool invert = false)
{
    axis.SetSnap(snap);
    axis.SetGravity(gravity);
    axis.SetInvert(invert);
    return axis;
}

InputAxis Button()
{
    InputAxis axis("Move");
    axis.MakeButton(kSpace, kNoKeyCode);
    return axis;
}

// Key axes move by dt × 3 = 0.375 a frame (buttons by dt × 1000) toward the held direction and back.
TEST_F(InputAxisTest, KeyAxesFollowTheirKeysFrameByFrame)
{
    struct Step
    {
        std::set<int32_t> held;
        float value;
        float raw;
    };
    struct Case
    {
        const char* name;
        InputAxis axis;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"up to 1, then gravity down to exactly 0",
         KeyAxis(),
         {{{kRight}, 0.375f, 1},
          {{kRight}, 0.75f, 1},
          {{kRight}, 1, 1},
          {{}, 0.625f, 0},
          {{}, 0.25f, 0},
          {{}, 0, 0},
          {{}, 0, 0}}},
        {"snap: the opposite key jumps to 0, then rises",
         KeyAxis(),
         {{{kLeft}, -0.375f, -1}, {{kLeft}, -0.75f, -1}, {{kRight}, 0, 1}, {{kRight}, 0.375f, 1}}},
        {"without snap, gravity helps while on the other side",
         Adjusted(KeyAxis(), false, 1),
         {{{kLeft}, -0.375f, -1}, {{kLeft}, -0.75f, -1}, {{kRight}, -0.25f, 1}, {{kRight}, 0.125f, 1}}},
        {"both directions held keep the value with raw 0",
         KeyAxis(),
         {{{kRight}, 0.375f, 1}, {{kRight, kLeft}, 0.375f, 0}, {{kRight, kLeft}, 0.375f, 0}, {{}, 0, 0}}},
        {"alternative keys",
         KeyAxis(),
         {{{kD}, 0.375f, 1}, {{kA}, 0, -1}, {{kA}, -0.375f, -1}, {{kRight, kA}, -0.375f, 0}}},
        {"inverted: the positive key drives toward -1",
         Adjusted(KeyAxis(), true, 3, true),
         {{{kRight}, -0.375f, -1},
          {{kRight}, -0.75f, -1},
          {{}, -0.375f, 0},
          {{kLeft}, 0, 1},
          {{kLeft}, 0.375f, 1}}},
        {"no gravity keeps the value",
         Adjusted(KeyAxis(), true, 0),
         {{{kRight}, 0.375f, 1}, {{}, 0.375f, 0}, {{}, 0.375f, 0}}},
        {"a button reaches 1 in one frame and leaves it in one",
         Button(),
         {{{kSpace}, 1, 1}, {{kSpace}, 1, 1}, {{}, 0, 0}, {{kLeft}, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        UseAxes({c.axis});
        FrameHolding({});
        const InputAxis& axis = input->GetAxes()[0];
        for (size_t step = 0; step < c.steps.size(); ++step)
        {
            FrameHolding(c.steps[step].held);
            EXPECT_EQ(axis.GetValue(), c.steps[step].value) << c.name << ", frame " << step;
            EXPECT_EQ(axis.GetRawValue(), c.steps[step].raw) << c.name << ", frame " << step;
            EXPECT_EQ(input->GetAxisRaw("Move"), axis.GetRawValue()) << c.name << ", frame " << step;
        }
    }
}

TEST_F(InputAxisTest, JoystickReadingsAreScaledClampedAndDeadZoned)
{
    struct Case
    {
        float sensitivity;
        float dead;
        float reading;
        float value;
    } cases[] = {
        {1, 0.19f, 0.1f, 0},
        {1, 0.19f, -0.18f, 0},
        {1, 0.19f, 0.19f, 0},
        {1, 0.19f, 0.595f, 0.5f},
        {1, 0.19f, -0.595f, -0.5f},
        {1, 0.19f, 1.5f, 1},
        {1, 0.19f, -1.5f, -1},
        {1, 0.19f, 1, 1},
        {2, 0.19f, 0.6f, 1},
        {2, 0.19f, -0.05f, 0},
        {0.5f, 0, 0.5f, 0.25f},
        // A dead zone of 1 or more leaves nothing to scale into: the axis reads 0.
        {1, 1, 1, 0},
        {1, 1, 1.5f, 0},
        {1, 2, -0.5f, 0},
    };
    for (const Case& c : cases)
    {
        InputAxis stick("Stick");
        stick.MakeJoystickAxis(4);
        stick.SetJoystickNumber(2);
        stick.SetSensitivity(c.sensitivity);
        stick.SetDead(c.dead);
        UseAxes({stick});
        input->SetJoystickAxis(2, 4, c.reading);
        Frame();
        EXPECT_FLOAT_EQ(input->GetAxis("Stick"), c.value) << c.reading << " dead " << c.dead;
        // The raw query of a joystick axis answers the dead-zoned value too.
        EXPECT_EQ(input->GetAxisRaw("Stick"), input->GetAxis("Stick")) << c.reading;
        EXPECT_EQ(input->GetAxes()[0].GetRawValue(), c.reading);
    }
}

TEST_F(InputAxisTest, MouseAxesReadMovementOrScrollByIndex)
{
    struct Case
    {
        int32_t index;
        bool invert;
        float value;
        float raw;
    } cases[] = {
        {0, false, 0.5f, 1}, {1, false, 1, 2},  {2, false, 2, 4},     {3, false, 1.5f, 3},
        {5, false, 2, 4},    {-1, false, 2, 4}, {0, true, -0.5f, -1},
    };
    for (const Case& c : cases)
    {
        InputAxis look("Look");
        look.MakeMouseAxis(c.index);
        look.SetSensitivity(0.5f);
        look.SetInvert(c.invert);
        UseAxes({look});
        input->SetMouseDelta({1, 2});
        input->SetScrollDelta({3, 4});
        Frame();
        EXPECT_EQ(input->GetAxes()[0].GetValue(), c.value) << c.index;
        EXPECT_EQ(input->GetAxes()[0].GetRawValue(), c.raw) << c.index;
        EXPECT_EQ(input->GetAxisRaw("Look"), c.value) << c.index;
    }
}

TEST(InputAxisSetupTest, SetUpOperationsChangeOnlyTheFieldsTheyName)
{
    InputAxis axis("Name");
    EXPECT_EQ(axis.GetDead(), 0.001f);
    EXPECT_EQ(axis.GetSensitivity(), 0.1f);
    EXPECT_EQ(axis.GetGravity(), 0.0f);
    EXPECT_EQ(axis.GetNameHash(), ComputeStringHash32("Name"));

    axis.SetInvert(true);
    axis.MakeKeyAxis(1, 2, 3, 4);
    EXPECT_EQ(axis.GetDead(), 0.001f);
    EXPECT_TRUE(axis.GetInvert());
    EXPECT_TRUE(axis.GetSnap());
    EXPECT_EQ(axis.GetGravity(), 3.0f);

    axis.MakeMouseAxis(7);
    EXPECT_EQ(axis.GetType(), InputAxis::kMouseMovement);
    EXPECT_EQ(axis.GetDead(), 0.0f);
    EXPECT_EQ(axis.GetSensitivity(), 0.1f);
    EXPECT_EQ(axis.GetGravity(), 3.0f);
    EXPECT_TRUE(axis.GetSnap());
    EXPECT_EQ(axis.GetNegativeKey(), 2);

    axis.MakeButton(5, 6);
    EXPECT_EQ(axis.GetType(), InputAxis::kKeyOrButton);
    EXPECT_EQ(axis.GetAxis(), 7);
    EXPECT_EQ(axis.GetNegativeKey(), 0);
    EXPECT_EQ(axis.GetAltNegativeKey(), 0);
    EXPECT_EQ(axis.GetAltPositiveKey(), 6);
    EXPECT_FALSE(axis.GetSnap());
    EXPECT_TRUE(axis.GetInvert());

    axis.MakeJoystickAxis(3);
    EXPECT_EQ(axis.GetGravity(), 0.0f);
    EXPECT_EQ(axis.GetDead(), 0.19f);
    EXPECT_EQ(axis.GetSensitivity(), 1.0f);
    EXPECT_FALSE(axis.GetInvert());
    EXPECT_EQ(axis.GetPositiveKey(), 5);

    axis.SetName("Other");
    EXPECT_EQ(axis.GetNameHash(), ComputeStringHash32("Other"));
}
} // namespace
