/*
 * Draws the animation inspector of a KitAnimationParams record inside a GUI frame built by hand
 * and checks what comes out of it. A pass sets an event, opens the GUI, runs DrawGUI and closes
 * the GUI again. The recording helper then tells which fields were asked for, and the layout tree
 * tells which toggles, buttons, sliders and spaces were placed. Rectangles can be read only after
 * a layout pass, and clicks are aimed with them. Edits show up in the record, in the transition's
 * edited flag and in GUI.changed.
 */
#include "Runtime/imgui/GUIState.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUILayout.h"
#include "script_api/gui/GUILayoutGroup.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIUtility.h"
#include "sprite_ui/tweens/IGUIHelper.h"
#include "sprite_ui/tweens/InspectorTexts.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/KitTransition.h"
#include "support/TweenFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using SpriteUI::AnimType;
using SpriteUI::KitAnimationParams;
using ::testing::ElementsAre;

// The field widgets of the tests: record "<Kind> <label>" and answer the scripted floats (by label), else
// the value given; an answer that differs from the value raises GUI.changed, as a widget the user edits
// does.
struct RecordingGUIHelper : SpriteUI::IGUIHelper
{
    // The log is shared by all helpers and outlives a test, so SetUp empties it, and Pass empties
    // it again before each draw.
    static std::vector<std::string>& Fields()
    {
        static std::vector<std::string> fields;
        return fields;
    }
    // A label with an entry here gets that number as its answer on each draw until the entry is
    // removed; SetUp clears the map so that no script leaks into the next test.
    static std::map<std::string, float>& Floats()
    {
        static std::map<std::string, float> floats;
        return floats;
    }
    // The kind carries its own trailing space, so "Float " and the label "Weight" are logged as
    // "Float Weight". The bare label is returned because FloatField looks its scripted answer up
    // by it.
    static std::string Record(const char* kind, ScriptingString* label)
    {
        std::string text = ScriptingStringToUtf8(label).c_str();
        Fields().push_back(kind + text);
        return text;
    }

    ScriptingObject* EnumField(ScriptingString* label, ScriptingObject* value) override
    {
        Record("Enum ", label);
        return value;
    }
    api::Color ColorField(ScriptingString* label, api::Color value) override
    {
        Record("Color ", label);
        return value;
    }
    api::Vector3 Vector3Field(ScriptingString* label, api::Vector3 value) override
    {
        Record("Vector ", label);
        return value;
    }
    float FloatField(ScriptingString* label, float value) override
    {
        // Recording happens inside the lookup, so a field is logged whether or not an answer is
        // scripted for it. find is used rather than the index operator, which would insert a zero
        // answer for an unknown label.
        auto answer = Floats().find(Record("Float ", label));
        if (answer == Floats().end() || answer->second == value)
            return value;
        // The flag is only ever raised here, never lowered, so an unchanged field drawn later does
        // not hide an earlier edit.
        api::GUI::set_changed(true);
        return answer->second;
    }
    ScriptingString* TextField(ScriptingString* label, ScriptingString* value) override
    {
        Record("Text ", label);
        return value;
    }
};

// The fixture's own classes are registered first; the helper is then added with its interface, so
// that script_runtime::New can make one and DrawGUI can take it as an IGUIHelper.
void RegisterInspectorTestImage(script_runtime::ImageBuilder& image)
{
    RegisterTweenTestImage(image);
    image.Class<RecordingGUIHelper, ScriptingObject>("Tests", "RecordingGUIHelper")
        .Implements(script_runtime::ClassOf<SpriteUI::IGUIHelper>());
}

// The inspector drawn by an owner's OnGUI with automatic layout, over a GUI state of the test's own on the
// fixture's 640 x 480 screen. The skin's styles are plain ones (no margins or padding) and content measures
// 10 points a character by 20.
class InspectorTest : public TweenTest
{
protected:
    // The same ID goes to BeginGUI in each pass, which ties a mouse event to the layout recorded
    // for the same owner just before it.
    static constexpr int32_t kOwner = 4242;
    // Static because the skin override is a plain function pointer and cannot capture the fixture;
    // Tree, also static, compares styles against it.
    static inline api::GUISkin* s_Skin = nullptr;

    InspectorTest() : TweenTest(&RegisterInspectorTestImage) {}

    // The base fixture comes up first, then the test's GUI state replaces the current one, and
    // only then are the skin and the overrides made. Everything a draw reads is in place before
    // the first Pass.
    void SetUp() override
    {
        TweenTest::SetUp();
        m_Previous = GetGUIState();
        m_State = std::make_unique<GUIState>();
        SetGUIState(m_State.get());
        s_Skin = NewSkin();
        // The leading plus turns the lambda into a plain function pointer, which works only while
        // it captures nothing. The skin number is ignored, so every request gets the test's skin.
        Override(
            "OxlenEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)",
            +[](int32_t) -> ScriptingObject* { return s_Skin; });
        // Makes widths predictable without a font: "Repeat delay" has 12 characters and measures
        // 120 by 20. Null content or null text measures 0 by 20.
        Override(
            "OxlenEngine.GUIStyle::Internal_CalcSize(System.IntPtr,OxlenEngine.GUIContent,OxlenEngine."
            "Vector2&)",
            +[](intptr_t, api::GUIContent* content, api::Vector2* size)
            {
                const int32_t length =
                    content != nullptr && content->m_Text != nullptr ? content->m_Text->length : 0;
                *size = api::Vector2{10.0f * static_cast<float>(length), 20.0f};
            });
        RecordingGUIHelper::Fields().clear();
        RecordingGUIHelper::Floats().clear();
        gui = script_runtime::New<RecordingGUIHelper>();
        transition = SpriteUI::KitTransition::Make(ScriptingStringNew("Over"));
        record = KitAnimationParams::Make(transition);
    }
    // Undoes SetUp in reverse. The previous state must be put back before m_State is freed,
    // because SetGUIState was given a bare pointer to it.
    void TearDown() override
    {
        m_Overrides.clear();
        SetGUIState(m_Previous);
        m_State.reset();
        TweenTest::TearDown();
    }

    // One OnGUI in an event of the type at the mouse position, its control IDs counted afresh: the full
    // layout begins the row the inspector ends. The fields it drew are those of the last call.
    void Pass(
        api::EventType type, AnimType kind, api::GameObject* subject, bool compact,
        api::Vector2 mouse = {0.0f, 0.0f}, const std::function<void()>& before = [] {})
    {
        auto* event = script_runtime::New<api::Event>();
        event->Construct();
        event->set_type(type);
        event->set_mousePosition(mouse);
        // The event is made current before the clip frame and the OnGUI begin, since BeginFrame is
        // handed the state's event.
        api::Event::set_current(event);
        m_State->clip.BeginFrame(m_State->GetEvent());
        m_State->BeginOnGUI(m_ObjectState);
        api::GUIUtility::BeginGUI(0, kOwner, 1);
        // Runs after BeginGUI and before the inspector, so a GUI flag set here is already up when
        // DrawGUI starts.
        before();
        RecordingGUIHelper::Fields().clear();
        // A compact draw ends no row of its own, so opening one for it would leave the layout
        // groups unbalanced.
        if (!compact)
            api::GUILayout::BeginHorizontal(nullptr);
        record->DrawGUI(kind, subject, gui, compact);
        api::GUIUtility::EndGUI(1);
        m_State->EndOnGUI();
    }
    // The layout event of the draw, whose recording the later events read.
    void Layout(AnimType kind, api::GameObject* subject = nullptr, bool compact = false)
    {
        Pass(api::EventType::Layout, kind, subject, compact);
    }
    // A press and release at the centre of the rectangle, each event after a layout event of its own.
    void Click(AnimType kind, api::GameObject* subject, const api::Rect& rect)
    {
        // For a rectangle at x 20, y 0, 120 wide and 20 high the mouse lands on (80, 10). The
        // point is worked out once, so the press and the release hit the same spot even if the
        // layout in between changes.
        const api::Vector2 centre{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
        for (api::EventType type : {api::EventType::MouseDown, api::EventType::MouseUp})
        {
            Layout(kind, subject);
            Pass(type, kind, subject, false, centre);
        }
    }

    // The recording as text: rows and columns in brackets, spaces by their size, controls by their style.
    static std::string Tree(api::GUILayoutGroup* group)
    {
        std::string text;
        for (int32_t index = 0; index < group->entries->GetCount(); ++index)
        {
            api::GUILayoutEntry* entry = (*group->entries)[index];
            text += index == 0 ? "" : ", ";
            // Groups are sorted out first and descended into. The remaining entries are told apart
            // by the identity of their style object, and "?" marks one that matches none, so an
            // unexpected control shows up in the compared text. A space with a stretch of 10000 in
            // either direction counts as flexible; other sizes are cut to whole points.
            if (script_runtime::IsSubclassOf(entry->GetClass(),
                                             script_runtime::ClassOf<api::GUILayoutGroup>()))
            {
                auto* child = static_cast<api::GUILayoutGroup*>(entry);
                text += (child->isVertical ? "Column(" : "Row(") + Tree(child) + ")";
            }
            else if (entry->m_Style == api::GUILayoutUtility::get_spaceStyle())
                text += entry->stretchWidth == 10000 || entry->stretchHeight == 10000
                            ? "Flexible"
                            : "Space " + std::to_string(static_cast<int32_t>(entry->minWidth));
            else if (entry->m_Style == s_Skin->m_toggle)
                text += "Toggle";
            else if (entry->m_Style == s_Skin->m_button)
                text += "Button";
            else if (entry->m_Style == s_Skin->m_horizontalSlider)
                text += "Slider " + std::to_string(static_cast<int32_t>(entry->minWidth));
            else
                text += "?";
        }
        return text;
    }
    // Reads the root of the current layout, so it describes the draw made last.
    static std::string Recorded() { return Tree(api::GUILayoutUtility::current->topLevel); }
    // The rectangle of the entry at the path of indices from the root.
    static api::Rect At(std::initializer_list<int32_t> path)
    {
        // Each index but the last must lead to a group, because the cast is unchecked. At({0, 1})
        // is the second entry of the first row.
        api::GUILayoutEntry* entry = api::GUILayoutUtility::current->topLevel;
        for (int32_t index : path)
            entry = (*static_cast<api::GUILayoutGroup*>(entry)->entries)[index];
        return entry->rect;
    }

    RecordingGUIHelper* gui = nullptr;
    SpriteUI::KitTransition* transition = nullptr;
    KitAnimationParams* record = nullptr;

private:
    static api::GUIStyle* NewStyle()
    {
        // New and Construct are separate steps here: the object is allocated first and its
        // constructor is run on it afterwards.
        auto* style = script_runtime::New<api::GUIStyle>();
        style->Construct();
        return style;
    }
    static api::GUISkin* NewSkin()
    {
        // Swallows the two reports that making a skin this way raises; the capture ends with this
        // function, so reports made later by a test are not hidden.
        ReportCapture reports;
        reports.Ignore("must be instantiated using the ScriptableObject.CreateInstance method",
                       "a skin made with new, as a script may make one");
        reports.Ignore("custom styles are null",
                       "the engine object is enabled before the constructor gives them");
        auto* skin = script_runtime::New<api::GUISkin>();
        skin->Construct();
        // Each control needs a style object of its own. Tree recognises a control by this pointer,
        // so one shared style would make a button read as a toggle.
        skin->m_toggle = NewStyle();
        skin->m_button = NewStyle();
        skin->m_horizontalSlider = NewStyle();
        skin->m_horizontalSliderThumb = NewStyle();
        return skin;
    }
    // The override lasts as long as its object, which m_Overrides owns until TearDown clears the
    // list.
    template <typename Function> void Override(const char* fullName, Function function)
    {
        m_Overrides.push_back(std::make_unique<BindingOverride>(fullName, function));
    }

    // Borrowed, not owned: the state that was current before the test, kept only to be put back.
    GUIState* m_Previous = nullptr;
    std::unique_ptr<GUIState> m_State;
    // Kept across the passes of a test, so that a layout event and the mouse event after it belong
    // to the same object.
    ObjectGUIState m_ObjectState;
    std::vector<std::unique_ptr<BindingOverride>> m_Overrides;
};

TEST_F(InspectorTest, LoopTogglesShowForEndlessTweensAndRestartOnRepeatOnlyForEasedKinds)
{
    // A positive duration is a finite tween, so flexible spaces stand where an endless one has its
    // toggles.
    record->duration = 1.0f;
    Layout(AnimType::AnimatePosition);
    EXPECT_THAT(RecordingGUIHelper::Fields(),
                ElementsAre("Float Delay", "Float Duration", "Enum Easing", "Enum Mode", "Vector Target"));
    EXPECT_EQ(Recorded(), "Row(Space 20, Flexible), Row(Space 10, Space 20, Flexible), Row(Button, Button)");

    // A negative duration makes the tween endless. The eased kind FadeAudio then shows all three
    // toggles, while PunchPosition below has a flexible space in place of the third.
    record->duration = -1.0f;
    Layout(AnimType::FadeAudio, nullptr, true);
    EXPECT_EQ(Recorded(), "Toggle, Toggle, Toggle");
    // The effects show neither easing nor mode, whatever the record holds.
    Layout(AnimType::PunchPosition, nullptr, true);
    EXPECT_THAT(RecordingGUIHelper::Fields(),
                ElementsAre("Float Delay", "Float Duration", "Vector Magnitude"));
    EXPECT_EQ(Recorded(), "Toggle, Toggle, Flexible");
    // None of the three draws had an edit, and drawing alone must not mark the transition.
    EXPECT_FALSE(transition->edited);
}

TEST_F(InspectorTest, TheTogglesButtonsAndSliderRowsLayOutInOneOnGUIAndAPressOnAToggleFlipsIt)
{
    record->duration = -1.0f;
    Layout(AnimType::AnimatePosition);
    EXPECT_EQ(Recorded(),
              "Row(Space 20, Toggle, Toggle), Row(Space 10, Space 20, Toggle), Row(Button, Button)");
    // Rows stack down the root; in each the controls follow each other at their measured widths.
    const api::Rect repeatDelay = At({0, 1});
    // The leading space of 20 sets the first toggle's x. Its 12 characters make it 120 wide, so
    // the next toggle begins at 20 + 120 = 140.
    EXPECT_EQ(repeatDelay.x, 20.0f);
    EXPECT_EQ(repeatDelay.width, 120.0f) << "\"Repeat delay\"";
    EXPECT_EQ(At({0, 2}).x, 140.0f);
    // Each row is 20 high, so the second row starts at y 20 and the button row below it at 40.
    EXPECT_EQ(At({1, 2}).y, 20.0f);
    EXPECT_EQ(At({2, 1}).x, At({2, 0}).x + At({2, 0}).width);
    EXPECT_EQ(At({2, 1}).y, 40.0f);

    EXPECT_FALSE(record->repeatDelay);
    // Only the toggle under the mouse may flip: repeatDelay turns on, while its neighbour pingPong
    // stays off.
    Click(AnimType::AnimatePosition, nullptr, repeatDelay);
    EXPECT_TRUE(record->repeatDelay);
    EXPECT_FALSE(record->pingPong);
    EXPECT_TRUE(transition->edited);

    // The duration is still -1, yet the clip kind gets no third toggle, and its last row is a
    // weight slider behind a space of 15 instead of the two buttons.
    Layout(AnimType::PlayAnimClip);
    EXPECT_EQ(Recorded(),
              "Row(Space 20, Toggle, Toggle), Row(Space 10, Space 20, Flexible), Row(Space 15, Slider 200)");
    EXPECT_EQ(At({2, 1}).x, 15.0f);
}

TEST_F(InspectorTest, AClipWeightIsClampedAndAChangeMarksTheTransition)
{
    // The helper answers 1.7 for the weight, which differs from the record's value and so raises
    // GUI.changed. The inspector then stores 1.0, the upper limit.
    RecordingGUIHelper::Floats()["Weight"] = 1.7f;
    Layout(AnimType::PlayAnimClip);
    // A superset check, because the delay, duration and other fields are drawn as well and do not
    // matter here.
    EXPECT_THAT(RecordingGUIHelper::Fields(), testing::IsSupersetOf({"Text Clip", "Float Weight"}));
    EXPECT_EQ(record->floatVal, 1.0f);
    EXPECT_TRUE(transition->edited);
    EXPECT_TRUE(api::GUI::get_changed()) << "the caller sees the change";
}

TEST_F(InspectorTest, UseCurrentCopiesTheValueAndMarksTheTransitionEvenWithoutAChange)
{
    api::GameObject* subject = Subject("Moved", Vector3f(1.0f, 2.0f, 3.0f));
    // The record already holds the subject's position, so copying it changes no number. The edited
    // flag can then come only from the button press itself.
    record->vec = {1.0f, 2.0f, 3.0f};
    Layout(AnimType::AnimatePosition, subject);
    Click(AnimType::AnimatePosition, subject, At({2, 0}));
    EXPECT_TRUE(transition->edited);
    ExpectVector(record->vec, {1.0f, 2.0f, 3.0f});

    // From-to: a row of buttons after each of the two fields; apply of the second gives its value.
    record->mode = SpriteUI::AnimMode::FromTo;
    record->vec2 = {7.0f, 8.0f, 9.0f};
    // A new layout is needed after the mode change: FromTo adds a fourth row, and At({3, 1}) below
    // reads its rectangle from this pass.
    Layout(AnimType::AnimateScale, subject);
    EXPECT_EQ(Recorded(), "Row(Space 20, Flexible), Row(Space 10, Space 20, Flexible), Row(Button, Button), "
                          "Row(Button, Button)");
    // The second button of the last row writes vec2 to the subject. The kind is AnimateScale, so
    // the values arrive in the local scale.
    Click(AnimType::AnimateScale, subject, At({3, 1}));
    ExpectVector(subject->get_transform()->get_localScale(), {7.0f, 8.0f, 9.0f});
}

TEST_F(InspectorTest, AScreenPositionWithoutAPlacementLogsOnceAndDrawsNoRowsForTheKind)
{
    ConsoleCapture console;
    Layout(AnimType::AnimateScreenPosition, Subject("Loose"), true);
    // Only the kind's own rows are left out; the common fields such as the mode are still drawn.
    EXPECT_THAT(RecordingGUIHelper::Fields(), testing::Not(testing::Contains(testing::StartsWith("Vector"))));
    EXPECT_THAT(RecordingGUIHelper::Fields(), testing::Contains("Enum Mode"));
    const std::vector<ConsoleCapture::Line> lines = console.Texts();
    // Stops the test here if nothing was logged, because the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("\"Loose\" has no KitScreenPlacement"), std::string::npos);
}

TEST_F(InspectorTest, AChangedFlagSetBeforeTheCallStaysSet)
{
    // The flag is raised by the caller before the inspector runs. DrawGUI must keep it up for the
    // caller, but must not take it for an edit of its own and mark the transition.
    Pass(api::EventType::Layout, AnimType::FadeSprite, nullptr, true, {0.0f, 0.0f},
         [] { api::GUI::set_changed(true); });
    EXPECT_TRUE(api::GUI::get_changed());
    EXPECT_FALSE(transition->edited);
}
} // namespace
