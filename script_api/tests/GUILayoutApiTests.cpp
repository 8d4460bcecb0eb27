/*
 * These tests run the automatic layout of the script GUI and compare the measured and placed
 * rectangles with numbers worked out by hand. Some build entries and groups directly and call the
 * width and height passes themselves; others run whole OnGUI passes, where a layout event records
 * the controls and a later repaint reads the placed rectangles back in the same order. The fixture
 * replaces the native style measuring and drawing with simple functions, so sizes follow from the
 * text length alone. The replacements share static state with the tests, which SetUp renews for
 * each one.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUILayout.h"
#include "script_api/gui/GUILayoutGroup.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUIObjectStack.h"
#include "script_api/gui/GUIScrollGroup.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/GUIWordWrapSizer.h"
#include "script_api/gui/RectOffset.h"
#include "support/GUIPassFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using Options = ScriptingArrayOf<api::GUILayoutOption*>;

// Automatic layout over a 640 x 480 screen at one pixel a point: the controls' content measures 10 points a
// character by 20, and the styles' draws are noted.
class GUILayoutApiTest : public GUIPassTest
{
protected:
    // Static because the replacement functions are plain function pointers, made from lambdas that
    // cannot capture the fixture. The list outlives a test, so SetUp empties it.
    static inline std::vector<api::Rect> s_StyleDraws;
    static inline api::GUISkin* s_Skin = nullptr;

    void SetUp() override
    {
        GUIPassTest::SetUp();
        m_Screen = std::make_unique<ScopedTestScreen>();
        s_StyleDraws.clear();
        s_Skin = NewSkin();
        // Each style in use here gets a fresh record, so a test that changes a style of its own
        // does not alter the skin.
        s_Skin->m_label = NewStyle();
        s_Skin->m_button = NewStyle();
        s_Skin->m_toggle = NewStyle();
        s_Skin->m_horizontalSlider = NewStyle();
        s_Skin->m_horizontalSliderThumb = NewStyle();
        Override(
            "OxlenEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)",
            +[](int32_t) -> ScriptingObject* { return s_Skin; });
        Override(
            "OxlenEngine.GUIStyle::Internal_CalcSize(System.IntPtr,OxlenEngine.GUIContent,OxlenEngine."
            "Vector2&)",
            +[](intptr_t, api::GUIContent* content, api::Vector2* size)
            {
                // A null content or a null text counts as no characters and measures 0 x 20;
                // "abcd" measures 40 x 20.
                const int32_t length =
                    content != nullptr && content->m_Text != nullptr ? content->m_Text->length : 0;
                *size = api::Vector2{10.0f * static_cast<float>(length), 20.0f};
            });
        Override(
            "OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,OxlenEngine.Rect&,OxlenEngine."
            "GUIContent,System.Int32,System.Boolean)",
            +[](intptr_t, api::Rect* position, ScriptingObject*, int32_t, bool)
            { s_StyleDraws.push_back(*position); });
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the replacements go first, then the screen,
        // and the base fixture last.
        m_Overrides.clear();
        m_Screen.reset();
        GUIPassTest::TearDown();
    }

    // One OnGUI of the owner in an event of the type, with automatic layout of kind 1 around it.
    void Pass(api::EventType type, const std::function<void()>& onGUI, int32_t owner = 1,
              int32_t layoutKind = 1)
    {
        // The owner selects the recording. A repaint finds only what a layout event of the same
        // owner left, and EndGUI gets the layout kind because it places the root when the layout
        // event ends.
        Begin(type);
        api::GUIUtility::BeginGUI(0, owner, 1);
        onGUI();
        api::GUIUtility::EndGUI(layoutKind);
    }
    // The same OnGUI through a layout event and a repaint.
    void LayoutAndRepaint(const std::function<void()>& onGUI)
    {
        // The layout event has to come first, since the repaint reads its recording. The callback
        // runs twice, so a variable it assigns ends with the repaint's value.
        Pass(api::EventType::Layout, onGUI);
        Pass(api::EventType::Repaint, onGUI);
    }

    // A style whose native record the test fills.
    static api::GUIStyle* StyleWith(const std::function<void(::GUIStyle&)>& fill)
    {
        api::GUIStyle* style = NewStyle();
        // The script object keeps the address of its native record as an integer, so the cast
        // reaches the record itself and the values are set without going through the script
        // properties.
        fill(*reinterpret_cast<::GUIStyle*>(style->m_Ptr));
        return style;
    }
    static api::GUIStyle* MarginStyle(int32_t margin)
    {
        return StyleWith(
            [margin](::GUIStyle& s)
            { s.m_Margin.m_Left = s.m_Margin.m_Right = s.m_Margin.m_Top = s.m_Margin.m_Bottom = margin; });
    }
    static api::GUILayoutEntry* Entry(float width, float height, api::GUIStyle* style = nullptr,
                                      Options* options = nullptr)
    {
        auto* entry = script_runtime::New<api::GUILayoutEntry>();
        // Minimum and maximum are equal, so the entry has a fixed size unless an option or the
        // test changes one of them afterwards.
        entry->ConstructWithOptions(width, width, height, height,
                                    style != nullptr ? style : api::GUIStyle::get_none(), options);
        return entry;
    }
    static api::GUILayoutGroup* Row(std::initializer_list<api::GUILayoutEntry*> entries)
    {
        api::GUILayoutGroup* group = api::NewGUILayoutGroup();
        group->isVertical = false;
        for (api::GUILayoutEntry* entry : entries)
            group->Add(entry);
        return group;
    }
    static api::GUILayoutGroup* Column(std::initializer_list<api::GUILayoutEntry*> entries)
    {
        // The direction can be switched after the entries were added because nothing is measured
        // until a test calls a width or height pass.
        api::GUILayoutGroup* group = Row(entries);
        group->isVertical = true;
        return group;
    }
    static api::GUILayoutEntry* EntryOf(api::GUILayoutGroup* group, int32_t index)
    {
        return (*group->entries)[index];
    }
    static api::GUILayoutGroup* Root() { return api::GUILayoutUtility::current->topLevel; }
    static ScriptingString* Utf16(const char* text) { return script_runtime::NewStringFromUtf8(text); }

private:
    template <typename Function> void Override(const char* fullName, Function function)
    {
        // Holding the replacement in the fixture keeps it in force until TearDown; a local one
        // would end with this call.
        m_Overrides.push_back(std::make_unique<BindingOverride>(fullName, function));
    }

    std::unique_ptr<ScopedTestScreen> m_Screen;
    std::vector<std::unique_ptr<BindingOverride>> m_Overrides;
};

void ExpectLayoutRect(const api::Rect& actual, const api::Rect& expected, const char* what)
{
    // The comparison allows a few units in the last place, and the label tells apart the several
    // rectangles checked in one test.
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}
} // namespace

TEST_F(GUILayoutApiTest, GroupsMeasureTheirChildrenWithMarginsPaddingAndFixedSizes)
{
    api::GUILayoutGroup* empty = api::NewGUILayoutGroup();
    // The four values are left, right, top and bottom, so a group without children measures just
    // its padding: 2 + 3 = 5 wide and 4 + 5 = 9 high.
    empty->set_style(StyleWith([](::GUIStyle& s) { s.m_Padding = {2, 3, 4, 5}; }));
    empty->CalcWidth();
    empty->CalcHeight();
    EXPECT_EQ(empty->minWidth, 5.0f);
    EXPECT_EQ(empty->maxWidth, 5.0f);
    EXPECT_EQ(empty->minHeight, 9.0f);
    EXPECT_EQ(empty->maxHeight, 9.0f);

    // Two fixed entries of margins 4: the gap between them counts once, the outer margins become the
    // unstyled row's own.
    api::GUIStyle* margins = MarginStyle(4);
    api::GUILayoutGroup* row = Row({Entry(50.0f, 10.0f, margins), Entry(50.0f, 10.0f, margins)});
    // 50 + 4 + 50 = 104. Adding up both inner margins would give 108, and counting the outer ones
    // as well would give 116.
    row->CalcWidth();
    EXPECT_EQ(row->childMinWidth, 104.0f);
    EXPECT_EQ(row->childMaxWidth, 104.0f);
    EXPECT_EQ(row->get_margin()->get_left(), 4);
    EXPECT_EQ(row->get_margin()->get_right(), 4);

    api::GUILayoutGroup* column =
        Column({Entry(10.0f, 10.0f, StyleWith([](::GUIStyle& s) { s.m_Margin.m_Left = 2; })),
                Entry(10.0f, 10.0f, StyleWith([](::GUIStyle& s) { s.m_Margin.m_Left = 6; }))});
    column->CalcWidth();
    EXPECT_EQ(column->get_margin()->get_left(), 2) << "the smaller left margin";

    api::GUILayoutGroup* fixed = Row({Entry(50.0f, 10.0f), Entry(50.0f, 10.0f)});
    // The children need only 100, but the style's fixed width of 120 sets both limits and also
    // switches stretching off.
    fixed->set_style(StyleWith([](::GUIStyle& s) { s.m_FixedWidth = 120.0f; }));
    fixed->CalcWidth();
    EXPECT_EQ(fixed->minWidth, 120.0f);
    EXPECT_EQ(fixed->maxWidth, 120.0f);
    EXPECT_EQ(fixed->stretchWidth, 0);
}

TEST_F(GUILayoutApiTest, ARowSharesItsSurplusByWeightAndPlacesItsChildrenAtWholeNumbers)
{
    // Weight 1 beside a flexible space of weight 10000: the child gets 1/10001 of the surplus.
    api::GUILayoutEntry* stretching =
        Entry(20.0f, 10.0f, nullptr, api::NewGUILayoutOptions({api::GUILayout::ExpandWidth(true)}));
    auto* space = script_runtime::New<api::GUILayoutEntry>();
    space->ConstructWithOptions(
        0.0f, 0.0f, 0.0f, 0.0f, api::GUILayoutUtility::get_spaceStyle(),
        api::NewGUILayoutOptions({api::NewGUILayoutOption(api::GUILayoutOption::Type::stretchWidth,
                                                          script_runtime::BoxValue<int32_t>(10000))}));
    api::GUILayoutGroup* row = Row({stretching, space});
    row->CalcWidth();
    // The minimum widths come to 20, which leaves a surplus of 10001. One part goes to the child,
    // making it 21 wide, and the other 10000 go to the space, which therefore starts at 21.
    row->SetHorizontal(0.0f, 20.0f + 10001.0f);
    EXPECT_EQ(stretching->rect.width, 21.0f);
    EXPECT_EQ(space->rect.x, 21.0f);
    EXPECT_EQ(space->rect.width, 10000.0f);

    // Distributed positions and widths round halves to even; the positions across the row do not round.
    api::GUILayoutEntry* first = Entry(2.5f, 0.0f);
    api::GUILayoutEntry* second = Entry(1.0f, 0.0f);
    api::GUILayoutEntry* third = Entry(1.0f, 0.0f);
    for (api::GUILayoutEntry* entry : {first, second, third})
        entry->maxHeight = 20.0f;
    api::GUILayoutGroup* rounding = Row({first, second, third});
    rounding->CalcWidth();
    // 2.5 + 1 + 1 uses up the 4.5 exactly, so there is no surplus and only the rounding shows. The
    // unrounded positions are 0, 2.5 and 3.5; they become 0, 2 and 4, which leaves a gap of one
    // after the second entry.
    rounding->SetHorizontal(0.0f, 4.5f);
    rounding->CalcHeight();
    rounding->SetVertical(0.25f, 10.5f);
    EXPECT_EQ(first->rect.width, 2.0f) << "2.5";
    EXPECT_EQ(second->rect.x, 2.0f) << "2.5";
    EXPECT_EQ(third->rect.x, 4.0f) << "3.5";
    EXPECT_EQ(third->rect.y, 0.25f);
    EXPECT_EQ(third->rect.height, 10.5f);

    api::GUILayoutGroup* emptyColumn = api::NewGUILayoutGroup();
    emptyColumn->SetVertical(3.0f, 7.0f);
    ExpectLayoutRect(emptyColumn->rect, {0.0f, 3.0f, 0.0f, 7.0f}, "only its own rectangle");
}

TEST_F(GUILayoutApiTest, OptionsApplyInOrderAndAWrongBoxedValueRaisesAfterTheEarlierOnes)
{
    using Type = api::GUILayoutOption::Type;
    // A limit option keeps minimum and maximum consistent: a maximum of 30 pulls the minimum down
    // from 50, and below a minimum of 80 pushes the maximum up from 50.
    api::GUILayoutEntry* lowered =
        Entry(50.0f, 10.0f, nullptr, api::NewGUILayoutOptions({api::GUILayout::MaxWidth(30.0f)}));
    EXPECT_EQ(lowered->minWidth, 30.0f);
    EXPECT_EQ(lowered->maxWidth, 30.0f);
    api::GUILayoutEntry* raised = Entry(
        50.0f, 10.0f, nullptr,
        api::NewGUILayoutOptions({api::NewGUILayoutOption(Type::minWidth, script_runtime::BoxValue(80.0f))}));
    EXPECT_EQ(raised->maxWidth, 80.0f);

    auto* entry = script_runtime::New<api::GUILayoutEntry>();
    entry->Construct(0.0f, 0.0f, 0.0f, 0.0f, nullptr);
    // The stretch weight is unboxed as an integer, so a boxed float raises. Options are applied
    // one by one without undoing, which leaves the width set and the height untouched.
    Options* wrong = api::NewGUILayoutOptions(
        {api::GUILayout::Width(30.0f),
         api::NewGUILayoutOption(Type::stretchHeight, script_runtime::BoxValue(1.0f)),
         api::GUILayout::Height(40.0f)});
    EXPECT_EQ(RaisedBy([&] { entry->ApplyOptions(wrong); }),
              "System.InvalidCastException: Specified cast is not valid.");
    EXPECT_EQ(entry->minWidth, 30.0f) << "applied before the wrong one";
    EXPECT_EQ(entry->minHeight, 0.0f) << "not reached";

    // A group's height options force the padding of its width pass, its width options that of the height
    // pass; spacing is an integer option of groups.
    api::GUILayoutGroup* group = api::NewGUILayoutGroup();
    group->ApplyOptions(api::NewGUILayoutOptions(
        {api::GUILayout::Height(10.0f),
         api::NewGUILayoutOption(Type::spacing, script_runtime::BoxValue<int32_t>(6))}));
    EXPECT_TRUE(group->horizontalPaddingForced);
    EXPECT_FALSE(group->verticalPaddingForced);
    // The spacing is boxed as an integer but kept as a float.
    EXPECT_EQ(group->spacing, 6.0f);
}

TEST_F(GUILayoutApiTest, QueriesAnswerTheDummyRectangleInTheLayoutEventAndThePlacedOneAfter)
{
    // Each pass adds two rectangles: indices 0 and 1 come from the layout event, 2 and 3 from the
    // repaint.
    std::vector<api::Rect> rects;
    auto onGUI = [&]
    {
        rects.push_back(
            api::GUILayoutUtility::GetRectOfSize(100.0f, 30.0f, api::GUIStyle::get_none(), nullptr));
        api::GUILayout::BeginHorizontal(nullptr);
        api::GUILayout::Space(10.0f);
        // The row starts below the first control, at y 30. The space takes its first 10 points,
        // and "abcd" is 40 wide, which ExpandWidth(false) keeps from growing.
        rects.push_back(
            api::GUILayoutUtility::GetRect(api::GUIContent::Temp(Utf16("abcd")), api::GUIStyle::get_none(),
                                           api::NewGUILayoutOptions({api::GUILayout::ExpandWidth(false)})));
        api::GUILayout::EndHorizontal();
    };
    LayoutAndRepaint(onGUI);
    ASSERT_EQ(rects.size(), 4u);
    ExpectLayoutRect(rects[0], api::GUILayoutUtility::kDummyRect, "layout");
    ExpectLayoutRect(rects[1], api::GUILayoutUtility::kDummyRect, "layout");
    ExpectLayoutRect(rects[2], {0.0f, 0.0f, 100.0f, 30.0f}, "repaint");
    ExpectLayoutRect(rects[3], {10.0f, 30.0f, 40.0f, 20.0f}, "repaint, after the space");

    // A used event records the groups but no query, and reads nothing back.
    rects.clear();
    // Noted after the repaint has read its entries, so that the check below shows the used event
    // moved nothing.
    const int32_t cursor = Root()->cursor;
    Pass(api::EventType::Used, onGUI);
    ExpectLayoutRect(rects[0], api::GUILayoutUtility::kDummyRect, "used");
    // The layout event left the first control and the row. The used event adds its own row but no
    // entry for its control, which makes three.
    EXPECT_EQ(Root()->entries->GetCount(), 3) << "the row of the used event joins the recording";
    EXPECT_EQ(Root()->cursor, cursor);
}

TEST_F(GUILayoutApiTest, AnEventReadingAnotherOrderThanTheLayoutEventRaisesTheMismatch)
{
    // A new owner whose first event is a repaint reads from an empty root.
    Begin(api::EventType::Repaint);
    // Owner 77 has had no layout event, so its root is empty and asking for entry 0 already fails.
    // Only the reading call is wrapped, so EndGUI still closes the pass.
    api::GUIUtility::BeginGUI(0, 77, 1);
    EXPECT_EQ(RaisedBy([] { api::GUILayout::Label(script_runtime::NewStringFromUtf8("x"), nullptr); }),
              "System.ArgumentException: Layout mismatch: entry 0 was asked for, but the group holds only 0 "
              "entries "
              "(raw event type 7).");
    api::GUIUtility::EndGUI(1);

    // The layout event records a label as the first entry. The repaint then begins a group at that
    // place, so the count fits but the kind of entry does not.
    Pass(api::EventType::Layout,
         [] { api::GUILayout::Label(script_runtime::NewStringFromUtf8("x"), nullptr); });
    Begin(api::EventType::Repaint);
    api::GUIUtility::BeginGUI(0, 1, 1);
    EXPECT_EQ(
        RaisedBy([] { api::GUILayout::BeginVertical(nullptr); }),
        "System.ArgumentException: Layout mismatch: a group was begun where the layout event recorded a "
        "control, in the event Repaint");
    api::GUIUtility::EndGUI(1);

    // Spaces, areas and the content query check that they run inside OnGUI.
    State().onGUIDepth = 0;
    const std::function<void()> outside[] = {
        [] { api::GUILayout::Space(5.0f); },
        [] { api::GUILayout::FlexibleSpace(); },
        [] {
            api::GUILayout::BeginArea(api::Rect{0.0f, 0.0f, 5.0f, 5.0f});
        },
        [] { api::GUILayout::EndArea(); },
        [] { api::GUILayoutUtility::GetRect(api::GUIContent::None(), api::GUIStyle::get_none(), nullptr); },
    };
    for (const auto& call : outside)
        EXPECT_EQ(RaisedBy(call),
                  "System.ArgumentException: GUI functions can only be called from inside OnGUI.");
    State().onGUIDepth = 1;

    EXPECT_EQ(RaisedBy(
                  []
                  {
                      // GUILayoutEntry is the base of the group class and not derived from it, so
                      // the request is refused.
                      api::GUILayoutUtility::CreateLayoutGroupOfType(
                          script_runtime::GetTypeObject(script_runtime::ClassOf<api::GUILayoutEntry>()));
                  }),
              "System.ArgumentException: The layout type must be GUILayoutGroup or a class derived from it.");
}

TEST_F(GUILayoutApiTest, TheRootIsLimitedToTheScreenAndItsMaximumUnlessTheWholeScreenIsLaidOut)
{
    auto onGUI = []
    { api::GUILayoutUtility::GetRectOfSize(50.0f, 20.0f, api::GUIStyle::get_none(), nullptr); };
    // With layout kind 1 the root takes no more than its content's maximum, here 50 x 20; with
    // kind 2 the same content leaves it at the full 640 x 480.
    Pass(api::EventType::Layout, onGUI);
    ExpectLayoutRect(Root()->rect, {0.0f, 0.0f, 50.0f, 20.0f}, "its own maximum");
    Pass(api::EventType::Layout, onGUI, 1, 2);
    ExpectLayoutRect(Root()->rect, {0.0f, 0.0f, 640.0f, 480.0f}, "the whole screen");

    // A window root is laid out at its own place: at the forced size, or at 0 without size options.
    Begin(api::EventType::Layout);
    // The window steps are done by hand: select the window's cache, begin the window, record the
    // content, then lay out. The content is 50 x 20 in both cases, so neither expected size is
    // taken from it.
    api::GUILayoutUtility::SelectIDList(9, true);
    api::GUILayoutUtility::BeginWindow(
        9, api::GUIStyle::get_none(),
        api::NewGUILayoutOptions({api::GUILayout::Width(100.0f), api::GUILayout::Height(50.0f)}));
    onGUI();
    api::GUILayoutUtility::Layout();
    ExpectLayoutRect(Root()->rect, {0.0f, 0.0f, 100.0f, 50.0f}, "a forced window");
    api::GUILayoutUtility::BeginWindow(9, api::GUIStyle::get_none(), nullptr);
    onGUI();
    api::GUILayoutUtility::Layout();
    ExpectLayoutRect(Root()->rect, {0.0f, 0.0f, 0.0f, 0.0f}, "a window without size options");

    // Windows and owners of one ID keep separate caches; one window ID shares one.
    api::GUILayoutUtility::LayoutCache* window = api::GUILayoutUtility::SelectIDList(5, true);
    // The flag separates window IDs from owner IDs, so equal numbers cannot mix up their
    // recordings. Comparing the pointers shows that the second window query finds the first cache
    // again.
    EXPECT_NE(window, api::GUILayoutUtility::SelectIDList(5, false));
    EXPECT_EQ(window, api::GUILayoutUtility::SelectIDList(5, true));
}

TEST_F(GUILayoutApiTest, SpacesRowsColumnsAndAreasRecordAndDrawAsTheirCallsSay)
{
    Pass(api::EventType::Layout,
         []
         {
             api::GUILayout::BeginHorizontal(nullptr);
             // A space takes the direction of the group that is open when it is called. Inside the
             // row it sets a width; after EndHorizontal the same call lands in the root column and
             // sets a height.
             api::GUILayout::Space(10.0f);
             api::GUILayout::FlexibleSpace();
             api::GUILayout::EndHorizontal();
             api::GUILayout::Space(10.0f);
             api::GUILayout::FlexibleSpace();
         });
    // The root's entries follow the order of the calls: the row at 0, the fixed space at 1 and the
    // flexible one at 2. The cast holds because entry 0 was recorded by BeginHorizontal.
    auto* row = static_cast<api::GUILayoutGroup*>(EntryOf(Root(), 0));
    api::GUILayoutEntry* rowSpace = EntryOf(row, 0);
    EXPECT_EQ(rowSpace->minWidth, 10.0f);
    EXPECT_EQ(rowSpace->maxWidth, 10.0f);
    EXPECT_EQ(rowSpace->minHeight, 0.0f);
    EXPECT_EQ(rowSpace->stretchWidth, 0);
    EXPECT_EQ(EntryOf(row, 1)->stretchWidth, 10000);
    api::GUILayoutEntry* columnSpace = EntryOf(Root(), 1);
    EXPECT_EQ(columnSpace->minWidth, 0.0f);
    EXPECT_EQ(columnSpace->minHeight, 10.0f);
    EXPECT_EQ(columnSpace->maxHeight, 10.0f);
    EXPECT_EQ(EntryOf(Root(), 2)->stretchHeight, 10000);
    EXPECT_EQ(EntryOf(Root(), 2)->stretchWidth, 0) << "a column's flexible space stretches in height only";

    // A row with the none style and a real content draws a box; a column begun the same way does not.
    s_StyleDraws.clear();
    LayoutAndRepaint(
        []
        {
            api::GUILayout::BeginHorizontalWithContent(
                api::GUIContent::Temp(script_runtime::NewStringFromUtf8("row")), api::GUIStyle::get_none(),
                nullptr);
            api::GUILayout::EndHorizontal();
            api::GUILayout::BeginVerticalWithContent(
                api::GUIContent::Temp(script_runtime::NewStringFromUtf8("column")), api::GUIStyle::get_none(),
                nullptr);
            api::GUILayout::EndVertical();
        });
    // One draw over both events and both groups: the row accounts for it, and the column adds
    // none.
    EXPECT_EQ(s_StyleDraws.size(), 1u);

    // An area lays its content out from its own corner at its own size; EndArea in a used event leaves the
    // group and clip stacks alone.
    api::Rect button{};
    // "ok" is 20 wide in an area of 200, so the flexible space takes the other 180. The rectangle
    // is relative to the area's corner, which is why x is 180 and not 280.
    auto area = [&]
    {
        api::GUILayout::BeginArea(api::Rect{100.0f, 50.0f, 200.0f, 80.0f});
        api::GUILayout::BeginHorizontal(nullptr);
        api::GUILayout::FlexibleSpace();
        button =
            api::GUILayoutUtility::GetRect(api::GUIContent::Temp(Utf16("ok")), api::GUIStyle::get_none(),
                                           api::NewGUILayoutOptions({api::GUILayout::ExpandWidth(false)}));
        api::GUILayout::EndHorizontal();
        api::GUILayout::EndArea();
    };
    LayoutAndRepaint(area);
    ExpectLayoutRect(button, {180.0f, 0.0f, 20.0f, 20.0f}, "pushed to the area's right edge");
    Pass(api::EventType::Used,
         []
         {
             api::GUILayout::BeginArea(api::Rect{0.0f, 0.0f, 10.0f, 10.0f});
             // The counts are taken after BeginArea and compared after EndArea, so they show what
             // EndArea alone does in this event.
             const int32_t groups = api::GUILayoutUtility::current->layoutGroups->get_Count();
             const size_t clips = GetGUIState()->clip.GetCount();
             api::GUILayout::EndArea();
             EXPECT_EQ(api::GUILayoutUtility::current->layoutGroups->get_Count(), groups);
             EXPECT_EQ(GetGUIState()->clip.GetCount(), clips);
             // EndArea left the clip in place, so the group is closed here before the pass ends.
             api::GUI::EndGroup();
         });
}

TEST_F(GUILayoutApiTest, AScrollGroupLaysItsContentOutAtItsOwnMinimumAndNotesTheScrollbarsNeeded)
{
    api::GUIStyle* horizontalBar = StyleWith(
        [](::GUIStyle& s)
        {
            // Each bar takes its fixed size plus the margin on the side facing the content: 15 + 1
            // = 16 in height for the horizontal one, 12 + 2 = 14 in width for the vertical one.
            s.m_FixedHeight = 15.0f;
            s.m_Margin.m_Top = 1;
        });
    api::GUIStyle* verticalBar = StyleWith(
        [](::GUIStyle& s)
        {
            s.m_FixedWidth = 12.0f;
            s.m_Margin.m_Left = 2;
        });
    auto scrollOf = [&](float contentWidth, float contentHeight, Options* options)
    {
        // The group is made from its type object, as a caller with a group class of its own would
        // do. The cast holds because exactly that class was asked for.
        auto* scroll = static_cast<api::GUIScrollGroup*>(api::GUILayoutUtility::CreateLayoutGroupOfType(
            script_runtime::GetTypeObject(script_runtime::ClassOf<api::GUIScrollGroup>())));
        scroll->ApplyOptions(options);
        scroll->horizontalScrollbar = horizontalBar;
        scroll->verticalScrollbar = verticalBar;
        api::GUILayoutEntry* content = Entry(contentWidth, contentHeight);
        // The given size is only the minimum. The high maximum and the stretch weight let the
        // content fill whatever client width the group hands it.
        content->maxWidth = content->maxHeight = 1000.0f;
        content->stretchWidth = 1;
        scroll->Add(content);
        return scroll;
    };
    auto place = [](api::GUIScrollGroup* scroll, float width, float height)
    {
        // The width pass must be finished before the heights are measured, since the horizontal
        // scrollbar found there takes room from the height.
        scroll->CalcWidth();
        scroll->SetHorizontal(0.0f, width);
        scroll->CalcHeight();
        scroll->SetVertical(0.0f, height);
    };

    api::GUIScrollGroup* wide = scrollOf(300.0f, 50.0f, nullptr);
    // The content needs 300 and gets 200, so the group keeps its 200 while the content is laid out
    // 300 wide, to be scrolled.
    place(wide, 200.0f, 100.0f);
    EXPECT_TRUE(wide->needsHorizontalScrollbar);
    EXPECT_EQ(wide->rect.width, 200.0f);
    EXPECT_EQ(wide->clientWidth, 300.0f);
    EXPECT_EQ(EntryOf(wide, 0)->rect.width, 300.0f) << "the content at its own minimum";
    EXPECT_EQ(wide->clientHeight, 100.0f - 16.0f) << "the horizontal scrollbar's room taken";

    api::GUIScrollGroup* fitting = scrollOf(100.0f, 50.0f, nullptr);
    place(fitting, 200.0f, 100.0f);
    EXPECT_FALSE(fitting->needsHorizontalScrollbar);
    EXPECT_EQ(fitting->clientWidth, 200.0f);
    EXPECT_EQ(fitting->clientHeight, 100.0f);

    api::GUIScrollGroup* large = scrollOf(500.0f, 50.0f, nullptr);
    large->CalcWidth();
    // A scroll group does not pass on its content's minimum of 500, since it can shrink and
    // scroll; a minimum width option replaces the 32.
    EXPECT_EQ(large->minWidth, 32.0f);
    api::GUIScrollGroup* bounded =
        scrollOf(500.0f, 50.0f,
                 api::NewGUILayoutOptions({api::NewGUILayoutOption(api::GUILayoutOption::Type::minWidth,
                                                                   script_runtime::BoxValue(60.0f))}));
    bounded->CalcWidth();
    EXPECT_EQ(bounded->minWidth, 60.0f);

    // Too tall: the content is placed again narrower by the vertical scrollbar before its height.
    api::GUIScrollGroup* tall = scrollOf(100.0f, 300.0f, nullptr);
    // 300 does not fit into 100, so the vertical bar takes 14 of the 200 and the content gets 186.
    // The group's own rectangle stays 200 wide, since only the client width shrinks.
    place(tall, 200.0f, 100.0f);
    EXPECT_EQ(tall->clientWidth, 200.0f - 14.0f);
    EXPECT_EQ(EntryOf(tall, 0)->rect.width, 186.0f);
    EXPECT_EQ(tall->rect.width, 200.0f);
    EXPECT_EQ(tall->clientHeight, 300.0f);
    EXPECT_FALSE(tall->needsVerticalScrollbar) << "as its beginner left it";

    api::GUIScrollGroup* unstyled = scrollOf(100.0f, 300.0f, nullptr);
    // The bar's size is read only when the bar is needed, so the missing style raises with this
    // tall content during the vertical pass.
    unstyled->verticalScrollbar = nullptr;
    EXPECT_EQ(RaisedBy([&] { place(unstyled, 200.0f, 100.0f); }), "System.NullReferenceException: ")
        << "a scrollbar needed without its style";
}

TEST_F(GUILayoutApiTest, WordWrappedContentTakesItsHeightFromTheWidthItWasPlacedAt)
{
    // The style measures a wrapped width of 30 to 200 and a height of 1000 divided by the width.
    BindingOverride minMax(
        "OxlenEngine.GUIStyle::Internal_CalcMinMaxWidth(System.IntPtr,OxlenEngine.GUIContent,System.Single&,"
        "System.Single&)",
        +[](intptr_t, ScriptingObject*, float* minWidth, float* maxWidth)
        {
            *minWidth = 30.0f;
            *maxWidth = 200.0f;
        });
    BindingOverride height(
        "OxlenEngine.GUIStyle::Internal_CalcHeight(System.IntPtr,OxlenEngine.GUIContent,System.Single)",
        +[](intptr_t, ScriptingObject*, float width) { return 1000.0f / width; });
    api::GUIStyle* wrapping = StyleWith([](::GUIStyle& s) { s.m_WordWrap = true; });
    Pass(api::EventType::Layout,
         [&]
         {
             // The area's width of 50 lies between the wrapped limits of 30 and 200, so the
             // content is placed at exactly 50 and its height follows as 1000 / 50 = 20.
             api::GUILayout::BeginArea(api::Rect{0.0f, 0.0f, 50.0f, 300.0f});
             api::GUILayoutUtility::GetRect(api::GUIContent::Temp(Utf16("words")), wrapping, nullptr);
             api::GUILayout::EndArea();
         });
    // Areas are recorded among the cache's windows and not under its top level, so the group is
    // looked up there.
    api::GUILayoutGroup* area =
        static_cast<api::GUILayoutGroup*>(EntryOf(api::GUILayoutUtility::current->windows, 0));
    api::GUILayoutEntry* sizer = EntryOf(area, 0);
    EXPECT_EQ(sizer->GetClass(), script_runtime::ClassOf<api::GUIWordWrapSizer>());
    EXPECT_EQ(sizer->minWidth, 30.0f);
    EXPECT_EQ(sizer->rect.width, 50.0f);
    EXPECT_EQ(sizer->minHeight, 20.0f) << "1000 / 50";

    // Height(7) sets the minimum and the maximum height, so the style's answer of 20 for a width
    // of 50 is not used.
    auto* forced = script_runtime::New<api::GUIWordWrapSizer>();
    forced->Construct(wrapping, api::GUIContent::Temp(Utf16("words")),
                      api::NewGUILayoutOptions({api::GUILayout::Height(7.0f)}));
    forced->SetHorizontal(0.0f, 50.0f);
    forced->CalcHeight();
    EXPECT_EQ(forced->minHeight, 7.0f) << "both heights given";
}

TEST_F(GUILayoutApiTest, TheDiagnosticTextShowsTheTreeIndented)
{
    // The row is not measured before it is printed, so it shows 0-0 although its child is 50 wide.
    // The entry shows the sizes it was constructed with, indented four further than its group.
    api::GUILayoutGroup* row = Row({Entry(50.0f, 10.0f)});
    EXPECT_EQ(Text(row->ToString()), " GUILayoutGroup (x:0-0, y:0-0)   W: 0-0+, H: 0-0 Margins: 100 {\n"
                                     "     GUILayoutEntry (x:0-0, y:0-0)   W: 50-50+, H: 10-10\n"
                                     "}");
}
