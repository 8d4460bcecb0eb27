/*
 * Checks how the manager ties its focused control to the on-screen keyboard. Giving a control the
 * focus reads its text and caret and opens a keyboard with them; on later frames the manager
 * compares the keyboard's text with what it had and passes changes on to the control. Losing the
 * focus, by a press elsewhere or a cancel, closes the keyboard. The tests type through the shell's
 * real editor view, which exists only after the pending keyboard has been shown.
 */
#include "Platform/UIKit/UITextInput.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/platform_ios/keyboard/KeyboardDelegate.h"
#include "script_api/system/TouchScreenKeyboard.h"
#include "support/UIManagerFixture.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;

// The manager's view in a key window, so that the shell's keyboard can show over it.
class UIManagerFocusTest : public UIManagerTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, as it provides the view, and the window is made key before
        // the manager exists, so a keyboard can open at any later time.
        UIManagerTest::SetUp();
        window.AddSubview(&view);
        window.MakeKeyAndVisible();
        manager = MakeManager(PointerSource::MouseOnly);
    }
    void TearDown() override
    {
        // The keyboard delegate goes before the base fixture takes down what lies under it, so no
        // open keyboard reaches the next test.
        KeyboardDelegate::Destroy();
        UIManagerTest::TearDown();
    }

    RecordingControl* MakeField(const char* name, float x, const char* text, int32_t caret)
    {
        RecordingControl* field = MakeControl(name, x, 100.0f);
        // This flag makes the control accept the focus; the text and the caret are what the
        // keyboard then starts with.
        field->wantsFocus = true;
        field->text = ScriptingStringNew(text);
        field->caretRequest = caret;
        return field;
    }

    // Types as the user does: the keyboard's editor, once shown, takes the text.
    static void Type(const char* text, bool replaceAll)
    {
        // Opening is put off by the shell until this call, so before it there is no first
        // responder to type into.
        PlayerShowPendingKeyboard();
        UITextInputView* editor = UITextInputView::FirstResponder();
        // A failure here ends only this helper, not the test that called it.
        ASSERT_NE(editor, nullptr);
        if (replaceAll)
            editor->SelectAll();
        editor->InsertText(text);
    }

    std::string KeyboardText() { return script_runtime::StringToUtf8(manager->keyboard->get_text()); }

    UIWindow window{{{0.0, 0.0}, {320.0, 480.0}}};
    UIManager* manager = nullptr;
};

TEST_F(UIManagerFocusTest, FocusingTellsTheOldFocusFirstAndOpensTheKeyboardWithTheFieldsText)
{
    RecordingControl* first = MakeField("F", 100.0f, "hello", 2);
    RecordingControl* second = MakeField("G", 200.0f, "world", 5);
    manager->set_FocusObject(first->AsControl());
    EXPECT_THAT(TakeLog(), ::testing::IsEmpty());
    ASSERT_NE(manager->keyboard, nullptr);
    EXPECT_EQ(KeyboardText(), "hello");
    EXPECT_EQ(manager->get_Caret(), 2);

    // Focusing the control that already has the focus tells it again that it lost it, which is why
    // the log holds F LostFocus twice.
    manager->set_FocusObject(first->AsControl());
    manager->set_FocusObject(second->AsControl());
    EXPECT_THAT(TakeLog(), ElementsAre("F LostFocus", "F LostFocus"));
    EXPECT_EQ(manager->get_FocusObject(), second->AsControl());
    EXPECT_EQ(KeyboardText(), "world");
    EXPECT_EQ(manager->get_Caret(), 5);
}

TEST_F(UIManagerFocusTest, APressOnAControlThatRefusesTheFocusDropsItAndClosesTheKeyboard)
{
    RecordingControl* field = MakeField("F", 100.0f, "hello", 0);
    MakeControl("B", 200.0f, 100.0f);
    Mouse(100.0f, 100.0f, true);
    RunFrame();
    EXPECT_EQ(manager->get_FocusObject(), field->AsControl());
    ASSERT_NE(manager->keyboard, nullptr);
    Mouse(100.0f, 100.0f, false);
    RunFrame();
    TakeLog();

    // Kept aside because the manager lets go of its pointer when the focus drops, and the finished
    // state is read afterwards.
    OxlenEngine::TouchScreenKeyboard* keyboard = manager->keyboard;
    ASSERT_FALSE(keyboard->get_done());
    Mouse(200.0f, 100.0f, true);
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("B Press", "F LostFocus"));
    EXPECT_EQ(manager->get_FocusObject(), nullptr);
    EXPECT_EQ(manager->keyboard, nullptr);
    // Deactivated: the shell's keyboard goes down as finished.
    EXPECT_TRUE(keyboard->get_done());
}

TEST_F(UIManagerFocusTest, TypedTextReachesTheFocusWithTheCaretAtTheFirstChangeAndCancelCommits)
{
    RecordingControl* field = MakeField("F", 100.0f, "hello", 0);
    manager->set_FocusObject(field->AsControl());
    Type("help", true);
    RunFrame();
    Type("er", false);
    RunFrame();
    // The text is unchanged in this frame, so no third call follows. The caret was 3 for hello to
    // help, the first difference, and 6 for help to helper, the new length.
    RunFrame();
    EXPECT_THAT(TakeLog(), ElementsAre("F SetInputText help 3", "F SetInputText helper 6"));

    // A cancel does not throw the text away: the control gets the text, then Commit, then
    // LostFocus, in that order.
    KeyboardDelegate::Existing()->textInputCancel();
    RunFrame();
    const std::vector<std::string> log = TakeLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_THAT(log[0], ::testing::StartsWith("F SetInputText "));
    EXPECT_THAT(std::vector<std::string>(log.begin() + 1, log.end()), ElementsAre("F Commit", "F LostFocus"));
    EXPECT_EQ(manager->get_FocusObject(), nullptr);
    EXPECT_EQ(manager->keyboard, nullptr);
}

TEST_F(UIManagerFocusTest, TheCaretGoesToTheFirstDifferenceOrTheNewLength)
{
    auto caretFor = [](const char* before, const char* after)
    {
        return UIManager::FindCaretPos(before ? ScriptingStringNew(before) : nullptr,
                                       after ? ScriptingStringNew(after) : nullptr);
    };
    EXPECT_EQ(caretFor(nullptr, "abc"), 0);
    EXPECT_EQ(caretFor("abc", nullptr), 0);
    EXPECT_EQ(caretFor("hello", "help"), 3);
    // Help is the whole start of helper, so no character differs and the caret goes to the end, 6.
    // For abcd to ab it ends at 2 in the same way, while a missing string gives 0.
    EXPECT_EQ(caretFor("help", "helper"), 6);
    EXPECT_EQ(caretFor("abcd", "ab"), 2);
    EXPECT_EQ(caretFor("xbc", "abc"), 0);
}
} // namespace
