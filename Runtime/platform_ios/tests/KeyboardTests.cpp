/*
 * Drives the on-screen keyboard through the engine bindings, the script calls and the delegate,
 * and checks what they leave in the view. The delegate is a single instance that comes into being
 * when a keyboard is opened or its parameters are set. A script's open call raises a pending
 * event, and the editor appears with the next repaint or an explicit show. Text, done and canceled
 * states are then read back through the bindings, and keyboard moves are played by posting frame
 * notifications.
 */
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/input/TouchInput.h"
#include "Runtime/platform_ios/keyboard/KeyboardBindings.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "Runtime/testsupport/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace
{
// A 320 x 480 key window holding the engine's main view; the system keyboard takes its bottom 216 points.
class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.AddSubview(&mainView);
        window.MakeKeyAndVisible();
        SetMainGameView(&mainView);
    }
    void TearDown() override
    {
        // The instance would otherwise live on into the next test. It goes while its main view is
        // still registered, since its editor may still be a subview of that view.
        KeyboardDelegate::Destroy();
        SetMainGameView(nullptr);
    }

    // Posts the frame under the user info key for the end of the keyboard's movement, so a test
    // can move the keyboard without an animation or a device.
    static void PostFrame(const char* name, CGRect frame)
    {
        NotificationCenter::Default().Post(name, nullptr, {{"UIKeyboardFrameEndUserInfoKey", frame}});
    }

    UIWindow window{{{0.0, 0.0}, {320.0, 480.0}}};
    UIView mainView{{{0.0, 0.0}, {320.0, 480.0}}};
};
} // namespace

TEST_F(KeyboardTest, WithoutAnInstanceTheQueriesAnswerFalseAndShowingDoesNothing)
{
    // Neither call may create the delegate as a side effect, which the null instance below
    // confirms.
    KeyboardShow();
    KeyboardHide();
    EXPECT_EQ(KeyboardDelegate::Existing(), nullptr);
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_FALSE(KeyboardIsDone());
    EXPECT_FALSE(KeyboardWasCanceled());
}

TEST_F(KeyboardTest, ASingleLineFieldShowsAboveTheKeyboardAndCancelGivesBackTheInitialText)
{
    ScriptKeyboardRecord record;
    ScriptKeyboardOpen(record, "start", 0, true, false, false, false, "hint");
    KeyboardDelegate& keyboard = *KeyboardDelegate::Existing();
    // The record keeps the script's flag as 1 while the field holds 0, UIKit's default correction
    // type, so the flag is translated and not copied.
    EXPECT_EQ(record.autocorrection, 1);
    EXPECT_EQ(keyboard.textField()->AutocorrectionType(), 0);
    EXPECT_EQ(keyboard.textField()->Placeholder(), "hint");
    EXPECT_TRUE(IsDeferredShellEventRaised(kDeferredKeyboardShowPending));

    // The next repaint shows it: the field's toolbar sits on the keyboard, the field as wide as the rest.
    PlayerShowPendingKeyboard();
    EXPECT_TRUE(keyboard.textField()->IsFirstResponder());
    EXPECT_EQ(keyboard.editView(), keyboard.fieldToolbar());
    EXPECT_EQ(keyboard.fieldToolbar()->Superview(), &mainView);
    EXPECT_FALSE(keyboard.fieldToolbar()->IsHidden());
    // The keyboard leaves 480 - 216 = 264 points above it, and the 48-point toolbar ends there, so
    // its top is at 216.
    EXPECT_EQ(keyboard.fieldToolbar()->Frame().origin.y, 264.0 - 48.0);
    EXPECT_EQ(keyboard.textField()->Frame().size.width, 320.0 - 154.0);
    // The reported area covers the toolbar as well as the system keyboard: 48 + 216 = 264 points,
    // from y 216 down to the bottom edge at 480.
    const CGRect area = keyboard.queryArea();
    EXPECT_EQ(area.origin.y, 216.0);
    EXPECT_EQ(area.size.height, 264.0);
    EXPECT_EQ(ScriptKeyboardGetActive(), 1);

    keyboard.textField()->InsertText(" typed");
    EXPECT_EQ(ScriptKeyboardGetText(), "start typed");
    keyboard.textInputCancel();
    EXPECT_EQ(ScriptKeyboardGetText(), "start");
    // A canceled edit counts as done too, so code that waits for the end must also ask for
    // canceled to tell the two endings apart.
    EXPECT_EQ(ScriptKeyboardGetDone(), 1);
    EXPECT_EQ(ScriptKeyboardGetCanceled(), 1);
    EXPECT_EQ(ScriptKeyboardGetActive(), 0);
    EXPECT_EQ(keyboard.fieldToolbar()->Superview(), nullptr);

    // Return on the field ends the edit with the typed text.
    ScriptKeyboardOpen(record, "", 0, true, false, false, false, "");
    // Shows the editor directly instead of waiting for the repaint. The keyboard was canceled
    // before, so the checks below also prove that opening it again clears the canceled state.
    KeyboardShow();
    keyboard.textField()->InsertText("name");
    keyboard.textField()->ReturnKey();
    EXPECT_EQ(KeyboardGetText(), "name");
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_FALSE(KeyboardWasCanceled());
}

TEST_F(KeyboardTest, HiddenInputAppliesOnlyToKeyboardsWithAReturnKey)
{
    // Asked while nothing is active: kept for the next positioning.
    KeyboardSetInputHidden(true);
    struct Case
    {
        int32_t keyboardType;
        bool hidden;
        int64_t returnKey;
    };
    // Type 4 is UIKit's number pad, which has no return key, so its toolbar and field stay visible
    // although hiding was asked for. Type 0 gets return key 9, UIKit's Done, and may be hidden.
    for (const Case c : {Case{4, false, 0}, Case{0, true, 9}})
    {
        KeyboardSetParams(c.keyboardType, 1, false, false, 0, "", "");
        KeyboardShow();
        KeyboardDelegate& keyboard = *KeyboardDelegate::Existing();
        EXPECT_EQ(keyboard.fieldToolbar()->IsHidden(), c.hidden) << c.keyboardType;
        EXPECT_EQ(keyboard.textField()->IsHidden(), c.hidden) << c.keyboardType;
        EXPECT_EQ(keyboard.textField()->ReturnKeyType(), c.returnKey) << c.keyboardType;
        KeyboardHide();
    }
}

TEST_F(KeyboardTest, AKeyboardMovingBelowTheViewHidesTheEditorAndClearsTheArea)
{
    KeyboardSetParams(0, 1, true, false, 1, "lines", "");
    KeyboardShow();
    KeyboardDelegate& keyboard = *KeyboardDelegate::Existing();
    // A multiline edit uses the text view itself as the editor, with the toolbar as its input
    // accessory. In a single-line edit it is the toolbar that is placed in the main view.
    EXPECT_EQ(keyboard.editView(), keyboard.textView());
    EXPECT_EQ(keyboard.textView()->InputAccessoryView(), keyboard.viewToolbar());
    EXPECT_EQ(keyboard.textView()->KeyboardAppearance(), 1);
    EXPECT_EQ(keyboard.textView()->Frame().origin.y, 264.0 - 48.0);

    // The new frame starts at y 480, exactly the bottom edge of the view, so no part of the
    // keyboard overlaps it.
    PostFrame("UIKeyboardDidChangeFrameNotification", {{0.0, 480.0}, {320.0, 216.0}});
    EXPECT_TRUE(keyboard.textView()->IsHidden());
    const CGRect area = keyboard.queryArea();
    EXPECT_EQ(area.size.width, 0.0);
    EXPECT_EQ(area.size.height, 0.0);

    // The height does not grow with the argument: 326 gives 75 and the smaller 264 gives 100.
    EXPECT_EQ(MultilineEditorHeight(326.0f), 75.0);
    EXPECT_EQ(MultilineEditorHeight(264.0f), 100.0);
}

TEST_F(KeyboardTest, RotationTakesAnActiveEditorAwayAndBack)
{
    KeyboardSetParams(0, 1, false, false, 0, "", "");
    KeyboardShow();
    KeyboardDelegate& keyboard = *KeyboardDelegate::Existing();
    KeyboardDelegate::StartReorientation();
    // The toolbar and the first responder state must both go and both come back. The delegate
    // itself survives the rotation, so the reference taken before it stays valid.
    EXPECT_EQ(keyboard.fieldToolbar()->Superview(), nullptr);
    EXPECT_FALSE(keyboard.textField()->IsFirstResponder());
    KeyboardDelegate::FinishReorientation();
    EXPECT_EQ(keyboard.fieldToolbar()->Superview(), &mainView);
    EXPECT_TRUE(keyboard.textField()->IsFirstResponder());
}

TEST_F(KeyboardTest, InitializingTwiceReportsTheAssertionAndKeepsTheInstance)
{
    KeyboardDelegate::Initialize();
    KeyboardDelegate* first = KeyboardDelegate::Existing();
    // Capturing begins after the first call, so the texts found below can come from the second
    // call alone.
    ConsoleCapture console;
    KeyboardDelegate::Initialize();
    EXPECT_EQ(KeyboardDelegate::Existing(), first);
    EXPECT_TRUE(console.Contains("[KeyboardDelegate Initialize] called after creating keyboard"));
    EXPECT_TRUE(console.Contains("Classes/UI/Keyboard"));
    EXPECT_TRUE(console.Contains("96"));
}
