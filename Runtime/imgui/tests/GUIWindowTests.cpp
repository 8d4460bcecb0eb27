/*
 * Sends input events through the GUI manager and checks which windows run, in what order, and how
 * focus, depth, modality and rects follow. A hosted script registers its windows, the manager
 * updates its window list, and the window functions leave lines such as "w2:8:1": window ID, event
 * type (8 layout, 7 repaint, 0 mouse down) and whether hovering is allowed. Taking the log empties
 * it, so a test can discard the lines of a first event before the one it examines. The last test
 * works on a window list of its own.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/imgui/GUIManager.h"
#include "Runtime/imgui/GUIWindows.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "script_api/gui/GUILayoutGroup.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/math/ValueRules.h"
#include "support/GUIScriptFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
constexpr Rectf kBackRect{0.0f, 0.0f, 100.0f, 100.0f};
// Shares the square from 50 to 100 with the back rect: (75, 75) lies in both windows, (10, 10)
// only in the back one and (300, 300) in neither.
constexpr Rectf kFrontRect{50.0f, 50.0f, 100.0f, 100.0f};

GUIWindowRegistration Window(int32_t id, const Rectf& rect, bool modal = false)
{
    GUIWindowRegistration registration;
    registration.id = id;
    registration.rect = rect;
    registration.modal = modal;
    return registration;
}

class GUIWindowTest : public GUIScriptTest
{
protected:
    // Window 1 is registered first, so window 2, registered after it, lies in front.
    void HostTwoOverlappingWindows()
    {
        gui_scripts::Hosted().Host({Window(1, kBackRect), Window(2, kFrontRect)});
        AddWindowHost();
    }

    // Dereferenced without a check; the tests call it after a dispatch, when the manager has its
    // list.
    static const GUIWindowList& Windows() { return *GetGUIManager()->GetKeyboardState().windows; }

    // The list itself is kept front first, so index 0 is the window on top.
    static std::vector<int32_t> FrontToBack()
    {
        std::vector<int32_t> ids;
        for (const GUIWindow* window : Windows().windows)
            ids.push_back(window->id);
        return ids;
    }

    // The window functions' lines.
    static std::vector<std::string> TakeWindowLog()
    {
        std::vector<std::string> lines;
        for (const std::string& line : TakeLog())
            if (line.starts_with("w"))
                lines.push_back(line);
        return lines;
    }
};
} // namespace

TEST_F(GUIWindowTest, APressFocusesTheWindowUnderItAndBringsItToTheFront)
{
    HostTwoOverlappingWindows();
    Dispatch(MakeEvent(kGUIRepaint), false);
    EXPECT_THAT(FrontToBack(), ElementsAre(2, 1));
    TakeLog();

    // In the overlap only the front window gets the press, and it stays in front.
    Dispatch(MakeEvent(kGUIMouseDown, 75.0f, 75.0f));
    EXPECT_THAT(TakeWindowLog(), ElementsAre("w2:8:1", "w1:8:1", "w2:0:1"));
    EXPECT_EQ(Windows().focusedWindowID, 2);
    EXPECT_THAT(FrontToBack(), ElementsAre(2, 1));

    // The back window's own area brings it to the front; a press outside every window clears the focus.
    Dispatch(MakeEvent(kGUIMouseDown, 10.0f, 10.0f));
    EXPECT_EQ(Windows().focusedWindowID, 1);
    EXPECT_THAT(FrontToBack(), ElementsAre(1, 2));
    Dispatch(MakeEvent(kGUIMouseDown, 500.0f, 500.0f));
    EXPECT_EQ(Windows().focusedWindowID, -1);
    EXPECT_THAT(FrontToBack(), ElementsAre(1, 2));
}

TEST_F(GUIWindowTest, TheRepaintDrawsBackToFrontAndHoversOnlyTheWindowUnderTheMouse)
{
    HostTwoOverlappingWindows();
    AddRecorder(1);
    Dispatch(MakeEvent(kGUIRepaint, 75.0f, 75.0f), false);
    // Layout runs front to back and the repaint back to front, so the front window is painted
    // last, over the other. At (75, 75) both rects contain the mouse, yet only window 2 may hover.
    EXPECT_THAT(TakeWindowLog(), ElementsAre("w2:8:1", "w1:8:1", "w1:7:0", "w2:7:1"));
    EXPECT_TRUE(GetGUIState()->global->hoverAllowed);
}

TEST_F(GUIWindowTest, AWindowNotRegisteredAgainDisappearsWithItsFocus)
{
    HostTwoOverlappingWindows();
    Dispatch(MakeEvent(kGUIMouseDown, 75.0f, 75.0f));
    ASSERT_EQ(Windows().focusedWindowID, 2);

    // Replaces the registrations: window 2 held the focus and is missing from now on.
    gui_scripts::Hosted().Host({Window(1, kBackRect)});
    Dispatch(MakeEvent(kGUIMouseUp, 75.0f, 75.0f));
    EXPECT_THAT(FrontToBack(), ElementsAre(1));
    EXPECT_EQ(Windows().focusedWindowID, -1);
    EXPECT_EQ(Windows().windows[0]->depth, 0);
}

TEST_F(GUIWindowTest, AModalWindowKeepsPressesOutsideItFromTheGUIBehindIt)
{
    AddRecorder(1);
    gui_scripts::Hosted().Host({Window(1, kBackRect), Window(9, kFrontRect, true)});
    AddWindowHost();
    Dispatch(MakeEvent(kGUIRepaint), false);
    ASSERT_NE(Windows().modal, nullptr);
    TakeLog();

    // Outside every window: the modal window gets the press, the behaviours an ignore event.
    Dispatch(MakeEvent(kGUIMouseDown, 300.0f, 300.0f));
    // The layout reaches the behaviour and both windows first. The press then goes to window 9
    // before the behaviour, which sees type 11 in its place, and window 1 gets no press at all.
    EXPECT_THAT(TakeOnGUILog(), ElementsAre("1:8", "w9:8:1", "w1:8:1", "w9:0:1", "1:11"));
    EXPECT_EQ(Windows().focusedWindowID, 9);

    // A modal window no longer registered is dropped.
    gui_scripts::Hosted().Host({Window(1, kBackRect)});
    Dispatch(MakeEvent(kGUIMouseUp));
    EXPECT_EQ(Windows().modal, nullptr);
    EXPECT_EQ(Windows().focusedWindowID, -1);
}

TEST_F(GUIWindowTest, AThrowingWindowFunctionIsLoggedWithoutContextUnlessTheScriptSideAcceptsIt)
{
    HostTwoOverlappingWindows();
    gui_scripts::Hosted().throwingWindow = 2;
    for (bool accepts : {false, true})
    {
        gui_scripts::Hosted().throwsExitGUI = accepts;
        // Made anew in each round, so the messages of the first do not count in the second.
        ConsoleCapture console;
        Dispatch(MakeEvent(kGUIRepaint, 75.0f, 75.0f), false);
        // Window 2 threw in the layout and in the repaint; window 1 still ran each time.
        EXPECT_THAT(TakeWindowLog(), ElementsAre("w2:8:1", "w1:8:1", "w1:7:0", "w2:7:1")) << accepts;
        if (accepts)
            EXPECT_THAT(console.Texts(), IsEmpty());
        else
        {
            ASSERT_EQ(console.Texts().size(), 2u);
            EXPECT_THAT(console.Texts()[0].text, HasSubstr("thrown by a window"));
            EXPECT_THAT(console.Texts()[0].text, HasSubstr("Game.WindowHost:DrawWindow"));
        }
        // An exception must not leave nesting behind: the depth, the current object state and the
        // clip stack are empty again whether or not the exception was accepted.
        EXPECT_EQ(GetGUIState()->onGUIDepth, 0);
        EXPECT_EQ(GetGUIState()->objectGUIState, nullptr);
        EXPECT_EQ(GetGUIState()->clip.GetCount(), 0u);
    }
}

TEST_F(GUIWindowTest, ANamedControlInsideAWindowCarriesTheWindowsID)
{
    HostTwoOverlappingWindows();
    gui_scripts::Hosted().namingWindow = 1;
    Dispatch(MakeEvent(kGUIRepaint), false);
    GUIState& state = *GetGUIState();
    // The lookup goes through the table the state points to, so the manager's table is lent to the
    // state here and taken away at the end.
    state.namedControls = GetGUIManager()->GetKeyboardState().namedControls;
    const GUINamedControl* named = state.FindNamedControl("named");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->windowID, 1);
    EXPECT_EQ(named->controlID, Windows().Find(1)->objectGUIState.ids[0].id);
    state.namedControls = nullptr;
}

TEST_F(GUIWindowTest, AForcedWindowLaysOutAtItsSizeApartFromAnOwnerOfTheSameID)
{
    GUIWindowRegistration forced = Window(5, Rectf(10.0f, 20.0f, 120.0f, 80.0f));
    forced.forceRect = true;
    gui_scripts::Hosted().Host({forced, Window(6, kBackRect)});
    AddWindowHost();
    Dispatch(MakeEvent(kGUIRepaint), false);

    using OxlenEngine::GUILayoutUtility;
    // The second argument picks the cache, true for windows and false for owners, so ID 5 can
    // exist in both without a clash. The forced root takes the registration's size of 120 x 80.
    const OxlenEngine::Rect forcedRoot = GUILayoutUtility::SelectIDList(5, true)->topLevel->rect;
    EXPECT_EQ(forcedRoot.width, 120.0f);
    EXPECT_EQ(forcedRoot.height, 80.0f);
    EXPECT_EQ(GUILayoutUtility::SelectIDList(5, true)->topLevel->windowID, 5);
    // Without size options the root takes no size; an owner's cache of the same ID is another one.
    EXPECT_EQ(GUILayoutUtility::SelectIDList(6, true)->topLevel->rect.width, 0.0f);
    EXPECT_EQ(GUILayoutUtility::SelectIDList(5, false)->topLevel->windowID, -1);
}

TEST_F(GUIWindowTest, AWindowMovedByItsFunctionKeepsTheMovedRectAtItsNextRegistration)
{
    HostTwoOverlappingWindows();
    gui_scripts::Hosted().movingWindow = 1;
    gui_scripts::Hosted().movedRect = OxlenEngine::Rect{5.0f, 6.0f, 70.0f, 80.0f};
    const Rectf moved(5.0f, 6.0f, 70.0f, 80.0f);
    Dispatch(MakeEvent(kGUIMouseDown, 10.0f, 10.0f));
    EXPECT_EQ(OxlenEngine::CopyAs<Rectf>(gui_scripts::Hosted().reportedRect), moved);
    EXPECT_TRUE(Windows().Find(1)->moved);

    // At the next event the flag is cleared, and the window stays at the moved rect instead of
    // returning to kBackRect.
    Dispatch(MakeEvent(kGUIMouseUp, 10.0f, 10.0f));
    EXPECT_EQ(Windows().Find(1)->rect, moved);
    EXPECT_FALSE(Windows().Find(1)->moved);
}

TEST_F(GUIWindowTest, WindowRectsAndMovesAnswerFromTheList)
{
    GUIState& state = *GetGUIState();
    EXPECT_EQ(GetWindowRect(state, 1), Rectf());
    GUIWindowList list;
    auto* window = OXLEN_NEW(GUIWindow, kMemEditorGui);
    window->id = 1;
    window->rect = kBackRect;
    list.windows.push_back(window);
    // The list is a local, so the state has to let go of it at the end of the test.
    state.windows = &list;

    struct Case
    {
        int32_t id;
        Rectf rect;
        bool moved;
        Rectf after;
    };
    // Run in this order on one window: moving it to where it is leaves the flag off, an unknown ID
    // changes nothing, and a new rect sets both rect and flag. That case comes last because it
    // alters the rect the others expect.
    const Case cases[] = {
        {1, kBackRect, false, kBackRect},
        {7, kFrontRect, false, kBackRect},
        {1, kFrontRect, true, kFrontRect},
    };
    for (const Case& move : cases)
    {
        window->moved = false;
        MoveWindow(state, move.id, move.rect);
        EXPECT_EQ(window->moved, move.moved) << move.id;
        EXPECT_EQ(GetWindowRect(state, 1), move.after) << move.id;
    }
    EXPECT_EQ(GetWindowRect(state, 7), Rectf());
    state.windows = nullptr;
}
