/*
 * Tests how the GUI manager hands input and repaint events to script behaviours. Recorder
 * behaviours log each OnGUI call as "number:event type", where 0 is a mouse press, 1 a release, 7
 * a repaint and 8 a layout, and their fields make them use events, offer focusable controls, throw
 * or enable another behaviour. A test sends an event or a repaint, then takes the log, which
 * empties it for the next step, and compares the exact order of calls.
 */
#include "Runtime/imgui/GUIManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "script_api/gui/Event.h"
#include "support/GUIScriptFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
constexpr int32_t kShift = 1;

// The character and the key code are independent: the focus tests set only the character, while
// the queue test uses the key code to tell events apart.
InputEvent KeyEvent(uint16_t character, uint32_t modifiers = 0, uint16_t keyCode = 0)
{
    InputEvent event;
    event.type = kGUIKeyDown;
    event.character = character;
    event.modifiers = modifiers;
    event.keyCode = keyCode;
    return event;
}

class GUIDispatchTest : public GUIScriptTest
{
protected:
    static GUIManager& Manager() { return *GetGUIManager(); }

    // 0 means that no control has the keyboard.
    static int32_t KeyboardControl() { return Manager().GetKeyboardState().keyboardControl; }
};
} // namespace

TEST_F(GUIDispatchTest, WithoutBehavioursEventsStayQueuedAndTheMouseCountsAsUnused)
{
    GetGUIEventManager().QueueEvent(MakeEvent(kGUIMouseDown, 3.0f, 4.0f));
    GetGUIEventManager().QueueEvent(KeyEvent('a'));
    Manager().DoInputEvents();
    Manager().RepaintGUI();
    EXPECT_EQ(GetGUIEventManager().GetCount(), 2u);
    EXPECT_FALSE(Manager().GetMouseUsed());
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(GUIDispatchTest, ABehaviourWithoutLayoutSeesEachEventOnceBeforeTheLayoutPass)
{
    AddRecorder(1, false);
    gui_scripts::Recorder* second = AddRecorder(2);
    Dispatch(MakeEvent(kGUIMouseDown));
    // The first recorder was added without layout and gets the press alone, before the second
    // one's layout call; the second gets layout, then the press.
    EXPECT_THAT(TakeLog(), ElementsAre("BeginGUI 0", "1:0", "ExitGUI", "BeginGUI 0", "2:8", "ExitGUI",
                                       "BeginGUI 0", "2:0", "ExitGUI"));
    // The ID left behind is that of the behaviour called last.
    EXPECT_EQ(OxlenEngine::GUIUtility::s_OriginalID, NativeOf(second).GetInstanceID());
    // The script side's master event is current, its record the GUI state's event.
    OxlenEngine::Event* master = OxlenEngine::Event::s_MasterEvent;
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(OxlenEngine::Event::get_current(), master);
    EXPECT_EQ(reinterpret_cast<InputEvent*>(master->m_Ptr), &GetGUIState()->GetEvent());

    Manager().RepaintGUI();
    EXPECT_THAT(TakeOnGUILog(), ElementsAre("1:7", "2:8", "2:7"));
    EXPECT_EQ(GetGUIState()->onGUIDepth, 0);
}

TEST_F(GUIDispatchTest, InputGoesFrontToBackUntilUsedAndTheRepaintDrawsBackToFront)
{
    gui_scripts::Recorder* first = AddRecorder(1);
    gui_scripts::Recorder* second = AddRecorder(2);
    // A mask with one bit for each event type, so both recorders would use a press.
    first->usedTypes = second->usedTypes = 1 << kGUIMouseDown;
    EXPECT_EQ(Dispatch(MakeEvent(kGUIMouseDown)), kGUIUsed);
    // Both take part in the layout, but the first uses the press, so the second never sees it.
    EXPECT_THAT(TakeOnGUILog(), ElementsAre("1:8", "2:8", "1:0"));
    EXPECT_TRUE(Manager().GetMouseUsed());
    EXPECT_TRUE(OxlenEngine::SendMouseEvents::mouseUsed);

    Manager().RepaintGUI();
    // The layout still runs front to back; only the repaint calls are reversed, which puts the
    // front behaviour's drawing on top.
    EXPECT_THAT(TakeOnGUILog(), ElementsAre("1:8", "2:8", "2:7", "1:7"));
    EXPECT_FALSE(Manager().GetMouseUsed());

    // A lower depth is in front.
    second->depth = -1;
    Dispatch(MakeEvent(kGUIMouseDown));
    // The layout calls keep the order 1, 2 here, while the press already goes to the second
    // recorder first.
    EXPECT_THAT(TakeOnGUILog(), ElementsAre("1:8", "2:8", "2:0"));
}

TEST_F(GUIDispatchTest, TabMovesKeyboardFocusAcrossBehavioursAndAnUnusedPressClearsIt)
{
    gui_scripts::Recorder* front = AddRecorder(1);
    gui_scripts::Recorder* back = AddRecorder(2);
    front->focusableControls = 2;
    back->focusableControls = 3;

    // With no control focused, tab goes to the first control of the front behaviour.
    Dispatch(KeyEvent('\t'));
    const int32_t frontFirst = ObjectStateOf(front).ids[0].id;
    EXPECT_EQ(KeyboardControl(), frontFirst);
    Dispatch(KeyEvent('\t'));
    EXPECT_EQ(KeyboardControl(), ObjectStateOf(front).ids[1].id);
    // Past the front's last control to the back's first, and shift-tab back again.
    Dispatch(KeyEvent('\t'));
    EXPECT_EQ(KeyboardControl(), ObjectStateOf(back).ids[0].id);
    // Backward tab arrives here as character 25 with shift; further down, a plain tab character
    // with shift goes backwards as well.
    Dispatch(KeyEvent(25, kShift));
    EXPECT_EQ(KeyboardControl(), ObjectStateOf(front).ids[1].id);

    Dispatch(MakeEvent(kGUIMouseDown));
    EXPECT_EQ(KeyboardControl(), 0);
    Dispatch(KeyEvent('\t', kShift));
    // Going backwards from no focus starts at the end: the last of the back behaviour's three
    // controls, index 2.
    EXPECT_EQ(KeyboardControl(), ObjectStateOf(back).ids[2].id);

    front->focusableControls = back->focusableControls = 0;
    Dispatch(KeyEvent('\t'));
    EXPECT_EQ(KeyboardControl(), 0);
}

TEST_F(GUIDispatchTest, UsedEventsLeaveTheQueueAndTheOthersStayInOrder)
{
    AddRecorder(1)->usedKeyCode = 99;
    // Used events stand at the start, in the middle and at the end, so removal is tried at each
    // place without disturbing the order of 1, 3 and 4.
    const uint16_t keyCodes[] = {99, 1, 99, 3, 4, 99};
    for (uint16_t keyCode : keyCodes)
        GetGUIEventManager().QueueEvent(KeyEvent('x', 0, keyCode));
    InputEvent move = MakeEvent(kGUIMouseMove);
    // Carries the key code that the recorder uses, yet must stay in the queue because it is not
    // delivered.
    move.keyCode = 99;
    GetGUIEventManager().QueueEvent(move);

    Manager().DoInputEvents();
    std::vector<int32_t> left;
    for (size_t index = 0; index < GetGUIEventManager().GetCount(); ++index)
        left.push_back(GetGUIEventManager().GetEventAt(index).keyCode);
    // The call count below is six key events times two calls, layout and key: 12.
    EXPECT_THAT(left, ElementsAre(1, 3, 4, 99));
    // Mouse moves never reach the GUI.
    EXPECT_EQ(TakeOnGUILog().size(), 12u);
}

TEST_F(GUIDispatchTest, AnExceptionFromOnGUIIsLoggedUnlessTheScriptSideAcceptsIt)
{
    gui_scripts::Recorder* thrower = AddRecorder(1, false);
    thrower->throwTypes = 1 << kGUIMouseDown;
    // An accepted exception ends the call like a normal exit, with an ExitGUI entry and a silent
    // console; a refused one has no such entry and is logged.
    for (bool accepts : {true, false})
    {
        thrower->throwsExitGUI = accepts;
        ConsoleCapture console;
        // Throwing does not use the event: its type is still a mouse press.
        EXPECT_EQ(Dispatch(MakeEvent(kGUIMouseDown, 7.0f, 8.0f)), kGUIMouseDown) << accepts;
        if (accepts)
            EXPECT_THAT(TakeLog(), ElementsAre("BeginGUI 0", "1:0", "ExitGUI"));
        else
            EXPECT_THAT(TakeLog(), ElementsAre("BeginGUI 0", "1:0"));
        // One entry for the logged exception (its text comes from the script side's stack trace utility,
        // which the script API's image lacks).
        EXPECT_EQ(console.Texts().size(), accepts ? 0u : 1u);
        // The clip stack, the nesting depth and the current object state must be unwound on both
        // paths, or the next OnGUI call would start inside the failed one.
        EXPECT_EQ(GetGUIState()->clip.GetCount(), 0u);
        EXPECT_EQ(GetGUIState()->onGUIDepth, 0);
        EXPECT_EQ(GetGUIState()->objectGUIState, nullptr);
    }
}

TEST_F(GUIDispatchTest, ABehaviourEnabledFromOnGUIJoinsFromTheNextEvent)
{
    gui_scripts::Recorder* enabler = AddRecorder(1, false);
    // The last argument leaves the recorder disabled at first.
    gui_scripts::Recorder* enabled = AddRecorder(2, true, false);
    enabler->enables = &NativeOf(enabled);
    Dispatch(MakeEvent(kGUIMouseUp));
    // Enabled in the middle of this dispatch, the second recorder gets no call from it, not even a
    // layout.
    EXPECT_THAT(TakeOnGUILog(), ElementsAre("1:1"));
    Dispatch(MakeEvent(kGUIMouseUp));
    EXPECT_THAT(TakeOnGUILog(), ElementsAre("1:1", "2:8", "2:1"));
}
