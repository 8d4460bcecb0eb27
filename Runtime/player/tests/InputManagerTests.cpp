#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/InputManagerFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int32_t kSpaceKey = 32;
constexpr int32_t kReturn = 13;
constexpr int32_t kUp = 273;
constexpr int32_t kKeypadEnter = 271;
constexpr int32_t kJoystickButton0 = 330;

TEST_F(InputManagerTest, TheClassIsRegisteredForSlotOneAndBuildsTheKeyNameMap)
{
    EXPECT_STREQ(GetClassNameFromID(ClassID::InputManager), "InputManager");
    EXPECT_EQ(GetBaseClassID(ClassID::InputManager), ClassID::GlobalGameManager);
    EXPECT_EQ(GetManagerClassID(kInputManagerSlot), ClassID::InputManager);
    EXPECT_EQ(&GetInputManager(), input);
    EXPECT_EQ(KeyNameToCode("joystick 3 button 7"), 397);
}

TEST_F(InputManagerTest, ANewManagerHasTheDefaultAxesAndFlags)
{
    struct Row
    {
        const char* name;
        int32_t type;
        int32_t positive, negative, altPositive, altNegative;
        int32_t axis;
        float gravity, dead, sensitivity;
        bool snap, invert;
    } rows[] = {
        {"Horizontal", 0, 275, 276, 100, 97, 0, 3, 0.001f, 3, true, false},
        {"Vertical", 0, 273, 274, 119, 115, 0, 3, 0.001f, 3, true, false},
        {"Fire1", 0, 306, 0, 323, 0, 0, 1000, 0.001f, 1000, false, false},
        {"Fire2", 0, 308, 0, 324, 0, 0, 1000, 0.001f, 1000, false, false},
        {"Fire3", 0, 304, 0, 325, 0, 0, 1000, 0.001f, 1000, false, false},
        {"Jump", 0, 32, 0, 0, 0, 0, 1000, 0.001f, 1000, false, false},
        {"Mouse X", 1, 0, 0, 0, 0, 0, 0, 0, 0.1f, false, false},
        {"Mouse Y", 1, 0, 0, 0, 0, 1, 0, 0, 0.1f, false, false},
        {"Mouse ScrollWheel", 1, 0, 0, 0, 0, 2, 0, 0, 0.1f, false, false},
        {"Horizontal", 2, 0, 0, 0, 0, 0, 0, 0.19f, 1, false, false},
        {"Vertical", 2, 0, 0, 0, 0, 1, 0, 0.19f, 1, false, true},
        {"Fire1", 0, 330, 0, 0, 0, 0, 1000, 0.001f, 1000, false, false},
        {"Fire2", 0, 331, 0, 0, 0, 0, 1000, 0.001f, 1000, false, false},
        {"Fire3", 0, 332, 0, 0, 0, 0, 1000, 0.001f, 1000, false, false},
        {"Jump", 0, 333, 0, 0, 0, 0, 1000, 0.001f, 1000, false, false},
        {"Submit", 0, 13, 0, 330, 0, 0, 1000, 0.001f, 1000, false, false},
        {"Submit", 0, 271, 0, 32, 0, 0, 1000, 0.001f, 1000, false, false},
        {"Cancel", 0, 27, 0, 331, 0, 0, 1000, 0.001f, 1000, false, false},
    };
    ASSERT_EQ(input->GetAxes().size(), std::size(rows));
    for (size_t index = 0; index < std::size(rows); ++index)
    {
        const Row& row = rows[index];
        const InputAxis& axis = input->GetAxes()[index];
        SCOPED_TRACE(std::to_string(index) + " " + row.name);
        EXPECT_EQ(axis.GetName(), row.name);
        EXPECT_EQ(axis.GetNameHash(), ComputeStringHash32(row.name));
        EXPECT_EQ(axis.GetType(), row.type);
        EXPECT_EQ(axis.GetPositiveKey(), row.positive);
        EXPECT_EQ(axis.GetNegativeKey(), row.negative);
        EXPECT_EQ(axis.GetAltPositiveKey(), row.altPositive);
        EXPECT_EQ(axis.GetAltNegativeKey(), row.altNegative);
        EXPECT_EQ(axis.GetAxis(), row.axis);
        EXPECT_EQ(axis.GetGravity(), row.gravity);
        EXPECT_EQ(axis.GetDead(), row.dead);
        EXPECT_EQ(axis.GetSensitivity(), row.sensitivity);
        EXPECT_EQ(axis.GetSnap(), row.snap);
        EXPECT_EQ(axis.GetInvert(), row.invert);
        EXPECT_EQ(axis.GetJoystickNumber(), 0);
        EXPECT_TRUE(axis.GetDescriptiveName().empty());
    }
    EXPECT_TRUE(input->GetSimulateMouseWithTouches());
    EXPECT_FALSE(input->GetQuitRequested());
    EXPECT_FALSE(input->GetTextFieldInput());
    EXPECT_EQ(input->GetIMECompositionMode(), 0);
}

TEST_F(InputManagerTest, TheDefaultStickAndKeysCombineByMagnitude)
{
    input->SetJoystickAxis(1, 1, 0.5f);
    Frame();
    EXPECT_NEAR(input->GetAxis("Vertical"), -0.38271606f, 1e-6f);
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);

    // A full second with the up key held: the key axis reaches 1, the larger magnitude.
    for (int32_t frame = 0; frame < 8; ++frame)
        Frame({kUp});
    EXPECT_EQ(input->GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(input->GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputManagerTest, SubmitAnswersReturnKeypadEnterSpaceAndJoystickButtonZero)
{
    for (int32_t key : {kReturn, kKeypadEnter, kSpaceKey, kJoystickButton0})
    {
        Frame({key});
        EXPECT_TRUE(input->GetButton("Submit")) << key;
        EXPECT_TRUE(input->GetButtonDown("Submit")) << key;
        EXPECT_EQ(input->GetAxis("Submit"), 1.0f) << key;
        EXPECT_EQ(input->GetButton("Jump"), key == kSpaceKey || key == kJoystickButton0 + 3) << key;
        EXPECT_FALSE(input->GetButton("Cancel")) << key;
        input->EndFrame();
        Frame({}, {key});
        EXPECT_FALSE(input->GetButton("Submit")) << key;
        EXPECT_TRUE(input->GetButtonUp("Submit")) << key;
        input->EndFrame();
    }
}

// The key-held, down and up queries by code and through a button, for a key pressed and released between
// two frames and then forgotten by the end of the frame.
TEST_F(InputManagerTest, AKeyPressedAndReleasedBetweenFramesReadsHeldDownAndUpForOneFrame)
{
    input->SetKeyState(kSpaceKey, true);
    input->SetKeyState(kSpaceKey, false);
    Frame();
    EXPECT_TRUE(input->GetKey(kSpaceKey));
    EXPECT_TRUE(input->GetKeyDown(kSpaceKey));
    EXPECT_TRUE(input->GetKeyUp(kSpaceKey));
    EXPECT_TRUE(input->GetButton("Jump"));
    EXPECT_TRUE(input->GetButtonDown("Jump"));
    EXPECT_TRUE(input->GetButtonUp("Jump"));
    EXPECT_TRUE(input->GetAnyKeyDown());
    EXPECT_EQ(input->GetAxis("Jump"), 1.0f);

    input->EndFrame();
    EXPECT_FALSE(input->GetKey(kSpaceKey));
    EXPECT_FALSE(input->GetKeyDown(kSpaceKey));
    EXPECT_FALSE(input->GetKeyUp(kSpaceKey));
    EXPECT_FALSE(input->GetButton("Jump"));
    EXPECT_FALSE(input->GetButtonDown("Jump"));
    EXPECT_FALSE(input->GetButtonUp("Jump"));
    EXPECT_FALSE(input->GetAnyKeyDown());
}

TEST_F(InputManagerTest, RepeatedStatesRecordNothingAndCodesOutsideTheKeysAreIgnored)
{
    input->SetKeyState(kSpaceKey, true);
    input->EndFrame();
    input->SetKeyState(kSpaceKey, true);
    EXPECT_TRUE(input->GetKey(kSpaceKey));
    EXPECT_FALSE(input->GetKeyDown(kSpaceKey));
    input->SetKeyState(kReturn, false);
    EXPECT_FALSE(input->GetKeyUp(kReturn));

    // Code 0 is no key: the axes without a key ("Fire1" has no negative key) must not read it as held.
    for (int32_t code : {0, -1, 570, 100000})
        input->SetKeyState(code, true);
    EXPECT_FALSE(input->GetButton("Fire1"));
    EXPECT_FALSE(input->GetAnyKeyDown());
    for (int32_t code : {0, -1, 570})
    {
        EXPECT_FALSE(input->GetKey(code)) << code;
        EXPECT_FALSE(input->GetKeyDown(code)) << code;
    }
}

TEST_F(InputManagerTest, AxisQueriesTakeTheLargerMagnitudeAndTheEarlierAxisOnTies)
{
    InputAxis first("Pair");
    first.MakeMouseAxis(0);
    first.SetSensitivity(1);
    InputAxis second("Pair");
    second.MakeMouseAxis(1);
    second.SetSensitivity(1);
    InputAxis other("Other");
    other.MakeMouseAxis(2);
    other.SetSensitivity(1);
    UseAxes({first, second, other});

    struct Case
    {
        float x, y, expected;
    } cases[] = {
        {0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {0.25f, -0.5f, -0.5f}, {0, 0, 0}, {0, 0.125f, 0.125f}};
    for (const Case& c : cases)
    {
        input->SetMouseDelta({c.x, c.y});
        input->SetScrollDelta({0, 9});
        Frame();
        EXPECT_EQ(input->GetAxis("Pair"), c.expected) << c.x << " " << c.y;
        EXPECT_EQ(input->GetAxisRaw("Pair"), c.expected) << c.x << " " << c.y;
    }

    ConsoleCapture console;
    EXPECT_EQ(input->GetAxis("Nowhere"), 0.0f);
    EXPECT_EQ(input->GetAxisRaw("Nowhere"), 0.0f);
    EXPECT_FALSE(input->GetButton("Nowhere"));
    EXPECT_FALSE(input->GetButtonDown("pair"));
    EXPECT_TRUE(console.Texts().empty());
}

TEST_F(InputManagerTest, ButtonDownAndUpAskOnlyKeyAxesWhileButtonAsksEveryAxis)
{
    InputAxis look("Look");
    look.MakeKeyAxis(kSpaceKey, kNoKeyCode, kNoKeyCode, kNoKeyCode);
    look.MakeMouseAxis(0);
    UseAxes({look});

    Frame({kSpaceKey});
    EXPECT_TRUE(input->GetButton("Look"));
    EXPECT_FALSE(input->GetButtonDown("Look"));
    input->EndFrame();
    Frame({}, {kSpaceKey});
    EXPECT_FALSE(input->GetButtonUp("Look"));
    EXPECT_TRUE(input->GetKeyUp(kSpaceKey));
}

TEST_F(InputManagerTest, TheCombinedJoystickRowIsRebuiltEveryFrameAndTheLowerJoystickWinsTies)
{
    input->SetJoystickAxis(1, 3, 0.4f);
    input->SetJoystickAxis(2, 3, -0.7f);
    input->SetJoystickAxis(1, 5, 0.5f);
    input->SetJoystickAxis(3, 5, -0.5f);
    input->SetJoystickAxis(11, 19, -0.25f);
    Frame();
    EXPECT_EQ(input->GetJoystickAxis(0, 3), -0.7f);
    EXPECT_EQ(input->GetJoystickAxis(0, 5), 0.5f);
    EXPECT_EQ(input->GetJoystickAxis(0, 19), -0.25f);

    input->SetJoystickAxis(2, 3, 0.0f);
    input->SetJoystickAxis(0, 7, 0.9f);
    Frame();
    EXPECT_EQ(input->GetJoystickAxis(0, 3), 0.4f);
    EXPECT_EQ(input->GetJoystickAxis(0, 7), 0.0f);

    // Outside the table: ignored on write, 0 on read.
    for (auto [row, axis] : {std::pair{12, 0}, {-1, 0}, {0, 20}, {3, -1}})
    {
        input->SetJoystickAxis(row, axis, 1.0f);
        EXPECT_EQ(input->GetJoystickAxis(row, axis), 0.0f);
    }
}

TEST_F(InputManagerTest, EndFrameForgetsOnlyThisFramesEventsMovementAndText)
{
    Frame({kSpaceKey, kUp});
    input->SetMouseDelta({3, 4});
    input->SetScrollDelta({5, 6});
    input->SetMousePosition({100, 200});
    input->SetInputString("typed");
    input->SetJoystickAxis(1, 0, 0.75f);
    const float vertical = input->GetAxis("Vertical");

    input->EndFrame();
    EXPECT_TRUE(input->GetKey(kSpaceKey));
    EXPECT_FALSE(input->GetKeyDown(kSpaceKey));
    EXPECT_EQ(input->GetMouseDelta(), Vector2f(0, 0));
    EXPECT_EQ(input->GetScrollDelta(), Vector2f(0, 0));
    EXPECT_EQ(input->GetMousePosition(), Vector2f(100, 200));
    EXPECT_TRUE(input->GetInputString().empty());
    EXPECT_EQ(input->GetJoystickAxis(1, 0), 0.75f);
    EXPECT_EQ(input->GetAxis("Vertical"), vertical);
}

TEST_F(InputManagerTest, ResettingTheAxesClearsStateButKeepsTheMousePosition)
{
    Frame({kSpaceKey, kUp});
    input->SetJoystickAxis(4, 2, 0.5f);
    input->SetMouseDelta({3, 4});
    input->SetScrollDelta({5, 6});
    input->SetMousePosition({100, 200});
    Frame();
    ASSERT_NE(input->GetAxis("Vertical"), 0.0f);

    input->CheckConsistency();
    for (const InputAxis& axis : input->GetAxes())
    {
        EXPECT_EQ(axis.GetValue(), 0.0f) << axis.GetName();
        EXPECT_EQ(axis.GetRawValue(), 0.0f) << axis.GetName();
    }
    EXPECT_FALSE(input->GetKey(kSpaceKey));
    EXPECT_FALSE(input->GetKeyDown(kUp));
    EXPECT_EQ(input->GetJoystickAxis(4, 2), 0.0f);
    EXPECT_EQ(input->GetJoystickAxis(0, 2), 0.0f);
    EXPECT_EQ(input->GetMouseDelta(), Vector2f(0, 0));
    EXPECT_EQ(input->GetScrollDelta(), Vector2f(0, 0));
    EXPECT_EQ(input->GetMousePosition(), Vector2f(100, 200));
}

TEST_F(InputManagerTest, ResetBringsBackExactlyTheDefaultAxesAndClearsTheComposition)
{
    InputAxis custom("Custom");
    UseAxes({custom});
    InputManager::AddDefaultUIAxes(input->GetAxes());
    ASSERT_EQ(input->GetAxes().size(), 4u);
    EXPECT_EQ(input->GetAxes()[1].GetName(), "Submit");
    EXPECT_EQ(input->GetAxes()[3].GetName(), "Cancel");

    input->SetCompositionString("kana");
    input->RequestQuit();
    input->Reset();
    ASSERT_EQ(input->GetAxes().size(), 18u);
    EXPECT_EQ(input->GetAxes()[0].GetName(), "Horizontal");
    EXPECT_EQ(input->GetAxes()[17].GetName(), "Cancel");
    EXPECT_TRUE(input->GetCompositionString().empty());
    EXPECT_TRUE(input->GetQuitRequested());
}
} // namespace
