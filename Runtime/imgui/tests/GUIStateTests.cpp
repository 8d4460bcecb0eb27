/*
 * Checks the rules beneath the controls on plain local objects, without a drawing device: how
 * control IDs are handed out, which events a control sees and where keyboard focus goes next.
 * GUIState answers ID requests between BeginOnGUI and EndOnGUI, while the ObjectGUIState passed in
 * keeps those IDs from one event to the next. The event filter then weighs an ID against the hot
 * control, the keyboard control, the enabled flag and the mouse's place in the clip region.
 */
#include "Runtime/imgui/GUIEventFilter.h"
#include "Runtime/imgui/GUIKeyboardNavigation.h"
#include "Runtime/imgui/GUIState.h"

#include <gmock/gmock.h>

#include <tuple>

namespace
{
InputEvent EventOfType(int32_t type)
{
    InputEvent event;
    event.type = type;
    return event;
}
} // namespace

TEST(GUIStateTest, ControlIDsRepeatWhileHintsComeInTheSameOrder)
{
    GUIState state;
    ObjectGUIState object;
    EXPECT_EQ(state.GetControlID(5, kGUIFocusNative), 1) << "outside OnGUI: the counter";

    state.SetEvent(EventOfType(kGUILayout));
    state.BeginOnGUI(object);
    const int32_t a = state.GetControlID(10, kGUIFocusNative);
    const int32_t b = state.GetControlID(20, kGUIFocusKeyboard, Rectf(1.0f, 2.0f, 3.0f, 4.0f));
    const int32_t c = state.GetControlID(30, kGUIFocusNative);
    state.EndOnGUI();
    // The rectangle was passed in during the layout event, but -1 marks it as not yet known; the
    // mouse event below fills it in.
    EXPECT_EQ(object.ids[1].rect, Rectf(-1.0f, -1.0f, -1.0f, -1.0f)) << "no rect from the layout event";

    state.SetEvent(EventOfType(kGUIMouseDown));
    // Beginning again on the same object restarts the matching at its first stored ID, so the same
    // hints in the same order find the same IDs.
    state.BeginOnGUI(object);
    EXPECT_EQ(state.GetControlID(10, kGUIFocusNative), a);
    EXPECT_EQ(state.GetControlID(20, kGUIFocusKeyboard, Rectf(1.0f, 2.0f, 3.0f, 4.0f)), b);
    EXPECT_EQ(state.GetControlID(30, kGUIFocusNative), c);
    state.EndOnGUI();
    EXPECT_EQ(object.ids[1].rect, Rectf(1.0f, 2.0f, 3.0f, 4.0f));

    // A control first asked for in the repaint gets a new ID, and so does every control after it.
    state.SetEvent(EventOfType(kGUIRepaint));
    state.BeginOnGUI(object);
    EXPECT_EQ(state.GetControlID(10, kGUIFocusNative), a);
    const int32_t fresh = state.GetControlID(15, kGUIFocusNative);
    EXPECT_GT(fresh, c);
    // Hint 20 was stored before, but the search has moved past its entry once 15 was added, so it
    // gets a new ID as well.
    EXPECT_GT(state.GetControlID(20, kGUIFocusKeyboard), fresh);
    EXPECT_GT(state.GetControlID(30, kGUIFocusNative), fresh);
    state.GetEvent().type = kGUIUsed;
    // After the event is used, a request answers -1 and stores nothing.
    EXPECT_EQ(state.GetControlID(40, kGUIFocusNative), -1);
    state.EndOnGUI();
    // The first three entries stay, and 15, 20 and 30 are appended; hint 40 and the request made
    // outside OnGUI left no entry.
    EXPECT_EQ(object.ids.size(), 6u);
}

TEST(GUIStateTest, TheNextControlNameGoesToTheNextControlThatIsNotPassive)
{
    GUIState state;
    ObjectGUIState object;
    state.SetEvent(EventOfType(kGUILayout));
    state.BeginOnGUI(object);
    state.SetNextControlName("ok");
    state.GetControlID(1, kGUIFocusPassive);
    // The passive control does not take the name, which stays pending for the next request.
    EXPECT_EQ(state.FindNamedControl("ok"), nullptr);
    const int32_t named = state.GetControlID(2, kGUIFocusNative);
    ASSERT_NE(state.FindNamedControl("ok"), nullptr);
    EXPECT_EQ(state.FindNamedControl("ok")->controlID, named);
    EXPECT_EQ(state.FindNamedControl("ok")->windowID, -1);
    // A second name for the same control replaces the first.
    state.EndOnGUI();
    state.BeginOnGUI(object);
    state.GetControlID(1, kGUIFocusPassive);
    state.SetNextControlName("renamed");
    // The same hints as in the first pass, so this control has the ID in named again and its entry
    // is renamed rather than doubled.
    state.GetControlID(2, kGUIFocusNative);
    EXPECT_EQ(state.FindNamedControl("ok"), nullptr);
    EXPECT_EQ(state.FindNamedControl("renamed")->controlID, named);
    state.EndOnGUI();
}

TEST(GUIStateTest, AScriptOwnedEventReplacesTheStatesOwn)
{
    GUIState state;
    InputEvent scriptEvent = EventOfType(kGUIKeyUp);
    // The state keeps the pointer, so the event must stay alive while the state uses it; SetEvent
    // then writes through it into the caller's object.
    state.SetNativeEvent(&scriptEvent);
    EXPECT_EQ(&state.GetEvent(), &scriptEvent);
    state.SetEvent(EventOfType(kGUIMouseUp));
    EXPECT_EQ(scriptEvent.type, kGUIMouseUp);
}

TEST(GUIEventFilterTest, ControlsSeeEventsByHotControlEnabledStateAndMouse)
{
    GUIState state;
    InputEvent outside = EventOfType(kGUIMouseDown);
    outside.mousePositionX = -20000.0f;
    state.clip.BeginFrame(outside);
    ASSERT_EQ(state.GetMouseInClip(), 0);
    state.keyboardControl = 7;

    // {hot control, enabled, event type, control, seen}; the mouse is outside the clip region.
    const std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t> cases[] = {
        {0, 1, kGUIMouseDown, 3, kGUIIgnore},
        {0, 1, kGUIMouseDrag, 3, kGUIMouseDrag},
        {0, 1, 16, 3, kGUIIgnore},
        {0, 1, 17, 3, 17},
        {0, 0, kGUIRepaint, 3, kGUIRepaint},
        {0, 0, kGUIKeyDown, 3, kGUIIgnore},
        {3, 1, kGUIMouseDrag, 3, kGUIMouseDrag},
        {3, 1, kGUIMouseDrag, 4, kGUIIgnore},
        {3, 1, kGUIKeyDown, 7, kGUIKeyDown},
        {3, 1, kGUIKeyDown, 4, kGUIIgnore},
        {3, 0, kGUIMouseDrag, 3, kGUIIgnore},
        {3, 1, 9, 4, 9},
    };
    // Every row sets both the hot control and the enabled flag, so no row depends on the one
    // before. With 3 hot, a drag reaches 3 but not 4, while a key still reaches 7, which has the
    // keyboard; disabling hides the drag even from 3.
    for (const auto& [hot, enabled, type, control, seen] : cases)
    {
        state.global->hotControl = hot;
        state.enabled = enabled;
        EXPECT_EQ(GetEventTypeForControl(state, EventOfType(type), control), seen)
            << hot << " " << enabled << " " << type << " " << control;
    }
    // The script's event type takes no hot control into account.
    state.global->hotControl = 3;
    state.enabled = 1;
    // Ignored because the last clip frame began with the mouse outside. The same call passes below
    // after a frame begun with the mouse inside, though 3 is still hot.
    EXPECT_EQ(GetFilteredEventType(state, EventOfType(kGUIMouseUp)), kGUIIgnore);
    InputEvent inside = EventOfType(kGUIMouseUp);
    state.clip.BeginFrame(inside);
    EXPECT_EQ(GetFilteredEventType(state, EventOfType(kGUIMouseUp)), kGUIMouseUp);
}

// The middle state keeps its default values and is passed over in both directions. Without focus
// anywhere, forward starts at the front's first control, 1, and backward at the back's last, 6.
TEST(GUIKeyboardNavigationTest, FocusWrapsRoundTheBehavioursInBothDirections)
{
    ObjectGUIState front;
    ObjectGUIState middle;
    ObjectGUIState back;
    front.firstKeyboardControl = 1;
    front.lastKeyboardControl = 2;
    back.firstKeyboardControl = 5;
    back.lastKeyboardControl = 6;
    ObjectGUIState* states[] = {&front, &middle, &back};
    EXPECT_EQ(GetNextKeyboardControl(states, 3, true), 1);
    EXPECT_EQ(GetNextKeyboardControl(states, 3, false), 6);

    // The back's last control has focus: forward wraps to the front, backward takes its previous one.
    back.hasKeyboardControl = true;
    back.previousKeyboardControl = 5;
    EXPECT_EQ(GetNextKeyboardControl(states, 3, true), 1);
    EXPECT_EQ(GetNextKeyboardControl(states, 3, false), 5);
    // With no states to search the answer is 0, no control.
    EXPECT_EQ(GetNextKeyboardControl(states, 0, true), 0);
}
