/*
 * Plays single input events through native buttons, toggles and labels, and draws styles, text
 * cursors and underlines, then reads the outcome from the event, the GUI state and the recorded
 * chunks. Run writes the event into the current state, opens the clip frame and OnGUI, calls the
 * control and closes both again. The GUI state, objectState and the chunks carry over between runs
 * of one test, so a press, a drag and a release are separate calls that build on each other. Chunk
 * counts therefore add up unless a test clears them.
 */
#include "Runtime/imgui/GUIContent.h"
#include "Runtime/imgui/GUIDrawing.h"
#include "Runtime/imgui/GUINativeControls.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/imgui/GUIStyle.h"
#include "support/GUIDrawFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace
{
// Native controls and style drawing, one event at a time inside an OnGUI of one object state, on the
// recording device.
class GUIControlTest : public GUIRecordingDrawTest
{
protected:
    void SetUp() override
    {
        GUIRecordingDrawTest::SetUp();
        // With a background on the normal state, a repaint of empty content still records one
        // chunk that tests can inspect.
        style.m_Normal.m_Background = MakeTexture(4, 4, ColorRGBA32(255, 255, 255, 255), ColorRGBA32(), 0);
        style.m_Font.SetInstanceID(Produce<GUIDrawFont>()->GetInstanceID());
    }

    // Runs the control for an event of the type at the mouse position, with the state adjusted first.
    template <typename Control>
    auto Run(int32_t type, float x, float y, Control control,
             const std::function<void(GUIState&)>& adjust = {})
    {
        GUIState& state = *GetGUIState();
        InputEvent& event = state.GetEvent();
        event.type = type;
        event.mousePositionX = x;
        event.mousePositionY = y;
        // BeginFrame works out from this event whether the mouse is in the clip region, so the
        // position has to be set before it.
        state.clip.BeginFrame(event);
        state.BeginOnGUI(objectState);
        // Runs between BeginOnGUI and the control, so the control sees what it sets. An empty
        // std::function would throw if called, hence the test.
        if (adjust)
            adjust(state);
        auto result = control(state);
        // Read after the control and before the closing calls: kGUIUsed if the control consumed
        // the event, the type passed in if it left it alone.
        lastType = event.type;
        state.EndOnGUI();
        state.clip.EndFrame(event);
        return result;
    }
    bool Button(int32_t type, float x, float y, const std::function<void(GUIState&)>& adjust = {})
    {
        return Run(
            type, x, y, [this](GUIState& state) { return DoNativeButton(state, rect, content, style); },
            adjust);
    }
    // The ID of the control that owns the mouse, 0 for none. It outlives a single Run, which is
    // how a release finds the press before it.
    int32_t& HotControl() { return GetGUIState()->global->hotControl; }

    GUIStyle style;
    GUIContent content;
    // Covers x 10 to 110 and y 10 to 30, so the tests' mouse at (20, 15) is inside, and x 5, 200
    // or 300 is outside.
    Rectf rect{10.0f, 10.0f, 100.0f, 20.0f};
    // One object for all runs of a test: it remembers the control IDs, so the button gets the same
    // ID at the release as at the press and can recognise itself as the hot control.
    ObjectGUIState objectState;
    int32_t lastType = 0;
};
} // namespace

// The press only takes the hot control; the click is reported by the release, if that control is
// still hot and the mouse is inside the rectangle.
TEST_F(GUIControlTest, AButtonClicksOnceForAPressAndReleaseInside)
{
    EXPECT_FALSE(Button(kGUIMouseDown, 20.0f, 15.0f));
    EXPECT_EQ(lastType, kGUIUsed);
    const int32_t id = HotControl();
    EXPECT_NE(id, 0);

    EXPECT_FALSE(Button(kGUIMouseDrag, 200.0f, 15.0f));
    EXPECT_EQ(lastType, kGUIUsed) << "the button owns the mouse";
    // The drag before ended outside at x 200, yet this clicks: only the position of the release
    // counts.
    EXPECT_TRUE(Button(kGUIMouseUp, 30.0f, 15.0f));
    EXPECT_EQ(GetGUIState()->changed, 1);
    EXPECT_EQ(HotControl(), 0);
    EXPECT_FALSE(Button(kGUIMouseUp, 30.0f, 15.0f)) << "released already";

    EXPECT_FALSE(Button(kGUIMouseDown, 20.0f, 15.0f));
    // An outside release is still consumed and still clears the hot control, or the button would
    // keep the mouse.
    EXPECT_FALSE(Button(kGUIMouseUp, 300.0f, 15.0f));
    EXPECT_EQ(lastType, kGUIUsed);
    EXPECT_EQ(HotControl(), 0) << "released outside: the mouse is free again, no click";

    EXPECT_FALSE(Button(kGUIMouseDown, 5.0f, 15.0f));
    EXPECT_EQ(HotControl(), 0) << "pressed outside";
}

TEST_F(GUIControlTest, SpaceClicksOnlyTheKeyboardControl)
{
    // DoNativeButton picks its own ID, so a press is used to learn it from the hot control; the
    // release then frees the mouse before the key events.
    Button(kGUIMouseDown, 20.0f, 15.0f);
    const int32_t id = HotControl();
    Button(kGUIMouseUp, 20.0f, 15.0f);

    auto space = [](GUIState& state) { state.GetEvent().character = 32; };
    EXPECT_FALSE(Button(kGUIKeyDown, 0.0f, 0.0f, space));
    EXPECT_EQ(lastType, kGUIKeyDown);
    EXPECT_TRUE(Button(kGUIKeyDown, 0.0f, 0.0f,
                       [&](GUIState& state)
                       {
                           space(state);
                           // Focus is given to the button by the ID learned above; the same key
                           // without it left the event unused.
                           state.keyboardControl = id;
                       }));
    EXPECT_EQ(lastType, kGUIUsed);
    // The focus would otherwise stay on the button's ID after the test's last run.
    GetGUIState()->keyboardControl = 0;
}

TEST_F(GUIControlTest, ADisabledGUIIgnoresClicksAndDrawsAtHalfAlpha)
{
    auto disable = [](GUIState& state)
    {
        state.enabled = 0;
        state.backgroundColor = ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f);
    };
    EXPECT_FALSE(Button(kGUIMouseDown, 20.0f, 15.0f, disable));
    EXPECT_EQ(HotControl(), 0);
    EXPECT_EQ(lastType, kGUIMouseDown) << "the button saw type 11 and left the event alone";

    Button(kGUIRepaint, 20.0f, 15.0f, disable);
    ASSERT_EQ(chunks.size(), 1u) << "the background; the content has no text";
    // The tint scaled to bytes with alpha halved: 0.5 x 255 = 127.5 gives 128, 0.25 x 255 = 63.75
    // gives 64, and alpha 1.0 x 0.5 gives 128.
    EXPECT_EQ(chunks[0].vertices[0].color, ColorRGBA32(255, 128, 64, 128));
}

// The toggle stores no value: it returns the one passed in, or its negation on the release that
// completes a click, and the caller has to keep the result.
TEST_F(GUIControlTest, AToggleAnswersTheNegatedValueOnAClickOnly)
{
    auto toggle = [this](bool value) {
        // The value is captured by copy because the outer lambda has returned by the time Run
        // calls the inner one.
        return [this, value](GUIState& state)
        { return DoNativeToggle(state, rect, value, content, style, 42); };
    };
    EXPECT_TRUE(Run(kGUIMouseDown, 20.0f, 15.0f, toggle(true)));
    // The ID is passed in here, so the hot control is known in advance.
    EXPECT_EQ(HotControl(), 42);
    EXPECT_FALSE(Run(kGUIMouseUp, 20.0f, 15.0f, toggle(true)));
    EXPECT_FALSE(Run(kGUIMouseDown, 20.0f, 15.0f, toggle(false)));
    EXPECT_FALSE(Run(kGUIMouseUp, 300.0f, 15.0f, toggle(false)));
}

TEST_F(GUIControlTest, AStyleDrawsOnlyWhatIsNotWhollyAboveOrBelowTheVisibleRect)
{
    auto draw = [this](Rectf where)
    {
        return [this, where](GUIState& state)
        {
            style.Draw(state, where, content, false, false, false, false);
            // Run stores the control's result in a variable, so a control cannot return void; the
            // 0 itself is not used.
            return 0;
        };
    };
    // The rectangle ends at x -19970, far left of the view, and is drawn all the same, since only
    // the vertical extent is tested.
    Run(kGUIRepaint, 0.0f, 0.0f, draw(Rectf(-20000.0f, 10.4f, 30.0f, 20.0f)));
    ASSERT_EQ(chunks.size(), 1u) << "outside horizontally only";
    // The top edge at 10.4 is rounded to a whole pixel.
    EXPECT_EQ(chunks[0].vertices[2].y, 10.0f);
    Run(kGUIRepaint, 0.0f, 0.0f, draw(Rectf(0.0f, -20000.0f, 30.0f, 20.0f)));
    Run(kGUIRepaint, 0.0f, 0.0f, draw(Rectf(0.0f, 40000.0f, 30.0f, 20.0f)));
    // Still the one chunk of the first draw: neither of the two later rectangles added any.
    EXPECT_EQ(chunks.size(), 1u);
}

TEST_F(GUIControlTest, ALabelTakesItsTooltipWhileTheMouseIsOverIt)
{
    GUIContent tipped{UTF16String("Hi"), UTF16String("tip"), 0};
    auto label = [&](GUIState& state)
    {
        DoNativeLabel(state, rect, tipped, style);
        return 0;
    };
    Run(kGUIMouseDown, 20.0f, 15.0f, label);
    EXPECT_TRUE(chunks.empty()) << "labels draw on repaints only";
    // Draws background and text, but at x 200 the mouse is past the label's right edge at 110, so
    // the tooltip stays empty.
    Run(kGUIRepaint, 200.0f, 15.0f, label);
    EXPECT_EQ(GetGUIState()->mouseTooltip, u"");
    Run(kGUIRepaint, 20.0f, 15.0f, label);
    EXPECT_EQ(GetGUIState()->mouseTooltip, u"tip");
    ASSERT_EQ(chunks.size(), 4u) << "background and text, twice";
    EXPECT_EQ(text.requestedColor, ColorRGBA32(0, 0, 0, 255)) << "the normal state's text colour";
}

TEST_F(GUIControlTest, CursorsSelectionsAndUnderlinesFollowTheTextLines)
{
    GUIContent abc{UTF16String("abcdefgh"), UTF16String(), 0};
    const Rectf field(0.0f, 0.0f, 80.0f, 24.0f);
    auto decorate = [&](int32_t first, int32_t last, bool composition)
    {
        return [&, first, last, composition](GUIState& state)
        {
            // Cleared on each call, so the returned count belongs to this draw alone.
            chunks.clear();
            if (composition)
                DrawGUICompositionUnderline(style, state, field, abc, first, last, style.m_Normal);
            else
                DrawGUITextCursorAndSelection(style, state, field, abc, first, last, ColorRGBA(1, 1, 1, 1),
                                              ColorRGBA(1, 1, 1, 1));
            return chunks.size();
        };
    };
    // The end of text at the right edge: one unit to the left.
    EXPECT_EQ(Run(kGUIRepaint, 0.0f, 0.0f, decorate(8, 8, false)), 1u);
    // Characters are 10 wide, so index 8 falls on x 80, the field's right edge. The one-unit
    // cursor moves to 79..80 to stay within the field.
    EXPECT_EQ(chunks[0].vertices[0].x, 79.0f);
    EXPECT_EQ(chunks[0].vertices[1].x, 80.0f);

    text.charactersPerLine = 5;
    // Lines break after five characters: 2 to 5 is selected on the first line and 5 to 7 on the
    // second, which with the cursor makes three chunks. The reversed range below gives the same
    // count.
    EXPECT_EQ(Run(kGUIRepaint, 0.0f, 0.0f, decorate(2, 7, false)), 3u)
        << "two lines, the end inside its line";
    EXPECT_EQ(Run(kGUIRepaint, 0.0f, 0.0f, decorate(7, 2, false)), 3u);
    // Index 5 begins the second line, where nothing is selected, so one selection chunk and the
    // cursor remain.
    EXPECT_EQ(Run(kGUIRepaint, 0.0f, 0.0f, decorate(2, 5, false)), 2u) << "the end at its line's start";
    EXPECT_EQ(Run(kGUIRepaint, 0.0f, 0.0f, decorate(2, 2, false)), 1u);

    // Line height 12: thickness 1, 0.95 x 12 - 1 = 10.4 below the line's top.
    EXPECT_EQ(Run(kGUIRepaint, 0.0f, 0.0f, decorate(1, 3, true)), 1u);
    // Starts at character 1, x 10, and ends one unit past character 3, at 30 + 1 = 31.
    EXPECT_EQ(chunks[0].vertices[0].x, 10.0f);
    EXPECT_EQ(chunks[0].vertices[1].x, 31.0f);
    // The top edge, 10.4 rounded to 10; the bottom edge follows one thickness lower, at 11.
    EXPECT_EQ(chunks[0].vertices[2].y, 10.0f);
    EXPECT_EQ(chunks[0].vertices[0].y, 11.0f);
    // The range crosses the break at 5, so each line gets its own underline, and no cursor is
    // added.
    EXPECT_EQ(Run(kGUIRepaint, 0.0f, 0.0f, decorate(1, 8, true)), 2u);

    // The same range that gave three chunks above gives none once the GUI is disabled.
    EXPECT_EQ(Run(kGUIRepaint, 0.0f, 0.0f,
                  [&](GUIState& state)
                  {
                      state.enabled = 0;
                      return decorate(2, 7, false)(state);
                  }),
              0u);
}
