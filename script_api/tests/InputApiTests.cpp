/*
 * Drives the script-facing Input calls against a real input manager and touch intake, and checks
 * the values they return and the exceptions they raise. Most tests put state in through the native
 * manager and read it back through the script API; the text test also goes the other way. Key
 * tests need an open frame, so they call BeginFrame before SetKeyState, and only EndFrame followed
 * by BeginFrame moves on to the next one. Touches have their own path: ProcessTouches takes them
 * in and UpdateTouches publishes them before they are read.
 */
#include "Platform/UIKit/UIView.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/player/input/InputManager.h"
#include "script_api/input/Input.h"
#include "support/ScriptBehaviourFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// Handed to the base fixture as its registration callback. It is empty because these tests call
// the API directly and need no game scripts in the image.
void RegisterNoGame(script_runtime::ImageBuilder&) {}

// The script API over the fixture's input manager and the touch intake of a 320 x 480 point view on a
// 640 x 960 pixel screen.
class InputApiTest : public ScriptBehaviourTest
{
protected:
    InputApiTest() : ScriptBehaviourTest(&RegisterNoGame) {}

    void SetUp() override
    {
        // The base runs first because the input manager fetched on the next line is the one it
        // sets up.
        ScriptBehaviourTest::SetUp();
        input = &GetInputManager();
        ResetIPhoneScreenState();
        SetCurrentScreenSize(640, 960);
        // The view is a member of the fixture, so the registered pointer stays valid until
        // TearDown clears it.
        SetMainGameView(&view);
        InitTouches();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: touches stop while the view is still registered, and the base
        // goes last.
        ShutdownTouches();
        SetMainGameView(nullptr);
        ResetIPhoneScreenState();
        ScriptBehaviourTest::TearDown();
    }

    ScriptingString* Name(const char* text) { return ScriptingStringNew(text); }

    // Borrowed from the base fixture's set-up; null until SetUp has run.
    InputManager* input = nullptr;
    // Sized in points. Against the 640 x 960 pixel screen that makes two pixels per point on both
    // axes.
    UIView view{CGRect{{0, 0}, {320, 480}}};
};

// Codes 0 to 569 are accepted, and code 0 reads as not pressed rather than as an error.
TEST_F(InputApiTest, KeyCodesOutsideTheRangeRaiseAndNoKeyReadsFalse)
{
    input->BeginFrame();
    // Holds one key down, so that the false results below are not merely those of an idle manager.
    input->SetKeyState(kFirstMouseButtonKeyCode, true);
    // The two ends of the accepted range and one code inside it.
    for (int32_t code : {0, 1, 569})
    {
        // The inner check covers the returned value and the outer one covers what the call raised.
        EXPECT_EQ(RaisedBy([&] { EXPECT_FALSE(api::Input::GetKey(code)); }), "") << code;
        EXPECT_EQ(RaisedBy([&] { EXPECT_FALSE(api::Input::GetKeyDown(code)); }), "") << code;
        EXPECT_EQ(RaisedBy([&] { EXPECT_FALSE(api::Input::GetKeyUp(code)); }), "") << code;
    }
    // The nearest codes outside the range on either side.
    for (int32_t code : {-1, 570})
    {
        const std::string invalid = "System.ArgumentException: Invalid KeyCode enum.";
        EXPECT_EQ(RaisedBy([&] { api::Input::GetKey(code); }), invalid) << code;
        EXPECT_EQ(RaisedBy([&] { api::Input::GetKeyDown(code); }), invalid) << code;
        EXPECT_EQ(RaisedBy([&] { api::Input::GetKeyUp(code); }), invalid) << code;
    }
}

// A press and its release in one frame must not cancel out. Key 97 still reads as held for the
// rest of that frame although its last state was up, and both edges are seen, so a script polling
// once per frame cannot miss a quick tap.
TEST_F(InputApiTest, AKeyPressedAndReleasedWithinOneFrameReadsHeldDownAndUp)
{
    input->BeginFrame();
    input->SetKeyState(97, true);
    input->SetKeyState(97, false);
    EXPECT_TRUE(api::Input::GetKey(97));
    EXPECT_TRUE(api::Input::GetKeyDown(97));
    EXPECT_TRUE(api::Input::GetKeyUp(97));
    // The name "a" leads to the same key as code 97.
    EXPECT_TRUE(api::Input::GetKeyNamed(Name("a")));
    EXPECT_TRUE(api::Input::get_anyKeyDown());
    // Frame-long state is dropped only by closing this frame and opening the next; after that the
    // released key reads false.
    input->EndFrame();
    input->BeginFrame();
    EXPECT_FALSE(api::Input::GetKey(97));
    EXPECT_FALSE(api::Input::get_anyKeyDown());
}

TEST_F(InputApiTest, UnknownKeyNamesAndMouseButtonsOutsideZeroToSixRaise)
{
    EXPECT_EQ(RaisedBy([&] { api::Input::GetKeyNamed(Name("")); }),
              "System.ArgumentException: Input Key named:  is unknown");
    // The message repeats the name that was asked for.
    EXPECT_EQ(RaisedBy([&] { api::Input::GetKeyNamed(Name("no such key")); }),
              "System.ArgumentException: Input Key named: no such key is unknown");

    input->BeginFrame();
    input->SetKeyState(kFirstMouseButtonKeyCode, true);
    // Button n is the key code kFirstMouseButtonKeyCode + n, so the last valid button, 6, is that
    // code plus 6.
    input->SetKeyState(kFirstMouseButtonKeyCode + 6, true);
    EXPECT_TRUE(api::Input::GetMouseButton(0));
    EXPECT_TRUE(api::Input::GetMouseButtonDown(0));
    // Button 0 was pressed but not released in this frame, so it has a down edge and no up edge.
    EXPECT_FALSE(api::Input::GetMouseButtonUp(0));
    EXPECT_TRUE(api::Input::GetMouseButton(6));
    EXPECT_FALSE(api::Input::GetMouseButton(1));
    for (int32_t button : {-1, 7})
    {
        const std::string invalid = "System.ArgumentException: Invalid mouse button index.";
        EXPECT_EQ(RaisedBy([&] { api::Input::GetMouseButton(button); }), invalid) << button;
        EXPECT_EQ(RaisedBy([&] { api::Input::GetMouseButtonDown(button); }), invalid) << button;
        EXPECT_EQ(RaisedBy([&] { api::Input::GetMouseButtonUp(button); }), invalid) << button;
    }
}

// Position and scroll pass through even though the mouse is reported absent, so a script cannot
// take a non-zero position as proof of a mouse. The position gains a z of 0.
TEST_F(InputApiTest, TheMouseIsAbsentWhileItsPositionAndScrollAreRead)
{
    input->SetMousePosition(Vector2f(12.5f, 40.0f));
    input->SetScrollDelta(Vector2f(0.0f, -3.0f));
    api::Vector3 position = api::Input::get_mousePosition();
    EXPECT_EQ(position.x, 12.5f);
    EXPECT_EQ(position.y, 40.0f);
    EXPECT_EQ(position.z, 0.0f);
    EXPECT_EQ(api::Input::get_mouseScrollDelta().y, -3.0f);
    EXPECT_FALSE(api::Input::get_mousePresent());
    EXPECT_TRUE(api::Input::get_touchSupported());
}

TEST_F(InputApiTest, ResetInputAxesLeavesEveryAxis)
{
    // Gives the manager some joystick input before the axes are sampled, so the comparison does
    // not start from untouched input.
    input->SetJoystickAxis(0, 0, 0.75f);
    std::vector<float> before;
    for (const InputAxis& axis : input->GetAxes())
        before.push_back(input->GetAxis(axis.GetName().c_str()));
    api::Input::ResetInputAxes();
    std::vector<float> after;
    // Read through the script API, while the earlier values came from the manager. Equal lists
    // therefore also show that the two paths agree, and both loops follow the same axis order so
    // the entries line up.
    for (const InputAxis& axis : input->GetAxes())
        after.push_back(api::Input::GetAxis(Name(axis.GetName().c_str())));
    EXPECT_EQ(after, before);
    // An unknown name is not an error here: the axis reads 0 and the button reads false, unlike an
    // unknown key name, which raises.
    EXPECT_EQ(api::Input::GetAxis(Name("no such axis")), 0.0f);
    EXPECT_FALSE(api::Input::GetButton(Name("no such axis")));
}

TEST_F(InputApiTest, TextAndCompositionGoThroughTheInputManager)
{
    input->SetInputString("hi");
    input->SetCompositionString("ka");
    EXPECT_EQ(Text(api::Input::get_inputString()), "hi");
    EXPECT_EQ(Text(api::Input::get_compositionString()), "ka");
    // These two go the opposite way, set by script and read back from the manager.
    api::Input::set_imeCompositionMode(2);
    api::Input::set_compositionCursorPos(api::Vector2{3.0f, 4.0f});
    EXPECT_EQ(input->GetIMECompositionMode(), 2);
    EXPECT_EQ(input->GetCompositionCursorPosition().y, 4.0f);
}

TEST_F(InputApiTest, PublishedTouchesAreReadByIndexAndAnIndexOutsideRaises)
{
    auto touch = std::make_shared<UITouch>(&view, CGPoint{10, 20}, 1.0);
    std::vector<std::shared_ptr<UITouch>> live = {touch};
    // Takes in the changed touch along with the list of live ones. The touch is read only after
    // UpdateTouches has published it.
    ProcessTouches({touch}, live);
    UpdateTouches();

    ASSERT_EQ(api::Input::get_touchCount(), 1);
    api::Touch read = api::Input::GetTouch(0);
    ::Touch published;
    // The native touch serves as the reference, so the script copy is compared field by field
    // without this test fixing how view points become screen positions.
    ASSERT_TRUE(GetTouch(0, published));
    EXPECT_EQ(read.get_fingerId(), published.id);
    EXPECT_EQ(read.get_position().x, published.pos.x);
    EXPECT_EQ(read.get_position().y, published.pos.y);
    EXPECT_EQ(read.m_RawPosition.x, published.rawPos.x);
    EXPECT_EQ(read.get_phase(), published.phase);
    EXPECT_EQ(read.m_TapCount, published.tapCount);
    // With one touch published only index 0 is valid, so 1 is already past the end.
    for (int32_t index : {-1, 1})
        EXPECT_EQ(RaisedBy([&] { api::Input::GetTouch(index); }),
                  "System.ArgumentException: Index out of bounds.")
            << index;
}
} // namespace
