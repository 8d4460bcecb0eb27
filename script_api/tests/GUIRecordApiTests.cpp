/*
 * Checks that script handles for the GUI's records, RectOffset, GUIStyleState and GUIStyle, work
 * on native memory whose address they hold in m_Ptr. The tests write through a handle and read the
 * native record, or the other way round. They cover both kinds of ownership: a handle that made
 * its own record frees it in Finalize, while one constructed for a style leaves the record alone.
 * Failures are compared as text, script exceptions through RaisedBy and console messages through
 * ConsoleCapture.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/imgui/GUIStyleState.h"
#include "Runtime/imgui/RectOffset.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/TextRenderingInterface.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "artifacts/generated/common/runtime/GUIRecordNatives.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIStyleState.h"
#include "script_api/gui/RectOffset.h"
#include "script_api/text/Font.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;

// The text library as style measuring asks it: every font has the line spacing set here and size 10; texts
// measure nothing.
class LineSpacingDouble final : public ITextRendering
{
public:
    GeneratedTextMesh* GetGeneratedTextMesh(const char16_t*, int32_t, int32_t, int32_t, int32_t, bool, bool,
                                            ColorRGBA32, int32_t, float, float, float, float,
                                            int32_t) override
    {
        return nullptr;
    }
    Vector2f GetCursorPosition(const GeneratedTextMesh&, const Rectf&, int32_t) override { return {}; }
    int32_t GetCursorIndexAtPosition(const GeneratedTextMesh&, const Rectf&, const Vector2f&) override
    {
        return 0;
    }
    void ClearTextMeshCache() override {}
    int32_t CountCharactersWithinWidth(int32_t, const char16_t*, int32_t, int32_t, int32_t, float) override
    {
        return 0;
    }
    Rectf GetExtents(const GeneratedTextMesh&) override { return {}; }
    int32_t GetMesh(const GeneratedTextMesh&) override { return 0; }
    Vector2f GetAnchorOffset(const GeneratedTextMesh&, const Rectf&) override { return {}; }
    // Reads the field at each call, so a test can change the spacing while the double stays
    // installed.
    float GetFontLineSpacing(int32_t) override { return lineSpacing; }
    int32_t GetFontSize(int32_t) override { return 10; }
    int32_t GetFontTexture(int32_t) override { return 0; }

    float lineSpacing = 0.0f;
};

// The GUI's record handles from scripts over the registered natives.
class GUIRecordApiTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        MakeAwakeManager();
    }
    void RegisterFurtherClasses() override
    {
        // The tests below produce a Texture2D and a Font; the base texture class is registered
        // before the class derived from it.
        EngineObjectTest::RegisterFurtherClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterFontClass();
    }

    // Only allocates the script object and runs no constructor. The handle has no record until the
    // test calls Construct or ConstructForStyle, which AHandleWithoutARecordRaisesGetRef relies
    // on.
    template <typename Handle> Handle* New(const char* className)
    {
        return static_cast<Handle*>(ScriptingObjectNew(ApiClass("OxlenEngine", className)));
    }
    api::GUIStyle* NewStyle()
    {
        auto* style = New<api::GUIStyle>("GUIStyle");
        style->Construct();
        return style;
    }
    // Reaches the native record behind a handle. It dereferences m_Ptr unchecked, so it may only
    // be used between Construct and Finalize, which sets m_Ptr to 0.
    static ::GUIStyle& Record(api::GUIStyle* style) { return *reinterpret_cast<::GUIStyle*>(style->m_Ptr); }
};
} // namespace

TEST_F(GUIRecordApiTest, ARectOffsetKeepsItsEdgesAndTakesThemOffARectangle)
{
    auto* offset = New<api::RectOffset>("RectOffset");
    offset->Construct();
    // Four different values, so that a mixed-up edge changes a sum below: 2 + 3 = 5 across and 4 +
    // 5 = 9 down.
    offset->set_left(2);
    offset->set_right(3);
    offset->set_top(4);
    offset->set_bottom(5);
    EXPECT_EQ(offset->get_horizontal(), 5);
    EXPECT_EQ(offset->get_vertical(), 9);
    // The left and top edges move the origin to (2, 4), and the size loses both edges of each
    // axis: 100 - 5 = 95 and 50 - 9 = 41.
    const api::Rect removed = offset->Remove(api::Rect{0.0f, 0.0f, 100.0f, 50.0f});
    EXPECT_EQ(removed.x, 2.0f);
    EXPECT_EQ(removed.y, 4.0f);
    EXPECT_EQ(removed.width, 95.0f);
    EXPECT_EQ(removed.height, 41.0f);
    EXPECT_EQ(Text(offset->ToString()), "RectOffset (l:2 r:3 t:4 b:5)");
    offset->Finalize();
    EXPECT_EQ(offset->m_Ptr, 0) << "its own record is freed";
    // Runs after Finalize has zeroed m_Ptr, so there is no record left to free a second time.
    offset->Cleanup();
}

TEST_F(GUIRecordApiTest, HandlesOfAStylesRecordsWriteThroughAndNeverFreeThem)
{
    ::RectOffset edges;
    ::GUIStyleState state;
    // The state refers to its texture by instance ID, so a real engine object is needed for the
    // handle to find.
    Texture2D* background = Produce<Texture2D>();
    state.m_Background.SetInstanceID(background->GetInstanceID());
    // A stand-in for the owning style: the handles only keep it alive.
    auto* style = New<ScriptingObject>("TrackedReference");

    auto* offset = New<api::RectOffset>("RectOffset");
    // The record is a local variable of this test. A Finalize that freed it would release stack
    // memory, so the unchanged m_Ptr below matters.
    offset->ConstructForStyle(style, reinterpret_cast<intptr_t>(&edges));
    offset->set_top(7);
    EXPECT_EQ(edges.m_Top, 7);
    offset->Finalize();
    EXPECT_EQ(offset->m_Ptr, reinterpret_cast<intptr_t>(&edges));

    auto* handle = New<api::GUIStyleState>("GUIStyleState");
    handle->ConstructForStyle(style, reinterpret_cast<intptr_t>(&state));
    EXPECT_EQ(ScriptingObjectGetCachedPtr(reinterpret_cast<ScriptingObject*>(handle->m_Background)),
              background)
        << "the background is read when the handle is made";
    // Quarters have exact binary forms, so the colour can be compared without a tolerance.
    handle->set_textColor(api::Color{0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_EQ(state.m_TextColor, ColorRGBA(0.25f, 0.5f, 0.75f, 1.0f));
    handle->Finalize();
    EXPECT_EQ(handle->m_Ptr, reinterpret_cast<intptr_t>(&state));

    // The counterpart that owns its record: Construct gives it no background and opaque black
    // text, and Finalize clears m_Ptr.
    auto* own = New<api::GUIStyleState>("GUIStyleState");
    own->Construct();
    EXPECT_EQ(own->GetBackgroundInternal(), nullptr);
    EXPECT_EQ(reinterpret_cast<::GUIStyleState*>(own->m_Ptr)->m_TextColor, ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f));
    own->Finalize();
    EXPECT_EQ(own->m_Ptr, 0);
}

TEST_F(GUIRecordApiTest, AHandleWithoutARecordRaisesGetRef)
{
    // Both handles are left unconstructed on purpose, so that m_Ptr is still 0 in the calls below.
    auto* offset = New<api::RectOffset>("RectOffset");
    auto* state = New<api::GUIStyleState>("GUIStyleState");
    const std::string getRef = "System.NullReferenceException: GetRef";
    EXPECT_EQ(RaisedBy([&] { offset->get_left(); }), getRef);
    EXPECT_EQ(RaisedBy([&] { offset->Remove(api::Rect{}); }), getRef);
    EXPECT_EQ(RaisedBy([&] { state->set_textColor(api::Color{}); }), getRef);
    // The natives raise the same exception when called directly with null, so the check does not
    // depend on the handle's methods.
    EXPECT_EQ(RaisedBy([&] { gui_record_natives::RectOffsetGetTop(nullptr); }), getRef);
    EXPECT_EQ(RaisedBy([&] { gui_record_natives::StyleStateInit(nullptr); }), getRef);
    // Cleanup is the exception to the rule: it accepts a missing record, and an empty result means
    // that nothing was raised.
    EXPECT_EQ(RaisedBy([&] { offset->Cleanup(); }), "") << "nothing to free";
    // Takes no record, so it answers even though neither handle has one.
    EXPECT_EQ(gui_record_natives::SettingsGetCursorFlashSpeed(), 2.0f);
}

TEST_F(GUIRecordApiTest, AStyleMakesItsSubHandlesOnceOverItsOwnRecords)
{
    api::GUIStyle* style = NewStyle();
    style->set_name(script_runtime::NewStringFromUtf8("Box"));
    EXPECT_EQ(Text(style->ToString()), "GUIStyle 'Box'");
    // Compares addresses: the second read must return the handle made by the first, or scripts
    // would get a new object at each access.
    EXPECT_EQ(style->get_normal(), style->get_normal());
    EXPECT_EQ(style->get_margin(), style->get_margin());
    style->get_margin()->set_left(3);
    style->get_padding()->set_bottom(4);
    style->get_normal()->set_textColor(api::Color{1.0f, 0.0f, 0.0f, 1.0f});
    // Read from the style's own record, which shows that the sub-handles point into it and hold no
    // copies.
    EXPECT_EQ(Record(style).m_Margin.m_Left, 3);
    EXPECT_EQ(Record(style).m_Padding.m_Bottom, 4);
    EXPECT_EQ(Record(style).m_Normal.m_TextColor, ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f));
    // The sub-handle refers back to its style, whose record it points into.
    EXPECT_EQ(style->get_margin()->m_SourceStyle, style);

    const std::string outside = "System.IndexOutOfRangeException: ";
    // Only the start of the message is compared, so the text after the colon may vary. Valid
    // indices run from 0 to 7 for states and from 0 to 3 for offsets; 8, -1 and 4 lie just
    // outside.
    EXPECT_EQ(RaisedBy([&] { style->GetStyleStatePtr(8); }).rfind(outside, 0), 0u);
    EXPECT_EQ(RaisedBy([&] { style->GetRectOffsetPtr(-1); }).rfind(outside, 0), 0u);
    EXPECT_EQ(RaisedBy([&] { style->GetRectOffsetPtr(4); }).rfind(outside, 0), 0u);
    // The last valid index of each kind must give the address of a member inside the style's
    // record.
    EXPECT_EQ(style->GetRectOffsetPtr(3), reinterpret_cast<intptr_t>(&Record(style).m_Overflow));
    EXPECT_EQ(style->GetStyleStatePtr(7), reinterpret_cast<intptr_t>(&Record(style).m_OnFocused));

    EXPECT_EQ(api::GUIStyle::get_none(), api::GUIStyle::get_none());
    style->Finalize();
    EXPECT_EQ(style->m_Ptr, 0);
    EXPECT_EQ(RaisedBy([&] { style->get_stretchWidth(); }), "System.NullReferenceException: GetRef");
}

TEST_F(GUIRecordApiTest, TheHeightDependsOnTheWidthOnlyForWrappingTextWithoutAFixedHeight)
{
    // The first case meets each condition. The others change one value of it apiece: wrapping off,
    // image position 2, or a fixed height of 20, and each change alone ends the dependence.
    struct Case
    {
        bool wordWrap;
        int32_t imagePosition;
        float fixedHeight;
        bool depends;
    } cases[] = {
        {true, 0, 0.0f, true}, {false, 0, 0.0f, false}, {true, 2, 0.0f, false}, {true, 0, 20.0f, false}};
    for (const Case& c : cases)
    {
        api::GUIStyle* style = NewStyle();
        // Written straight into the record, so the result does not rest on the script setters.
        Record(style).m_WordWrap = c.wordWrap;
        Record(style).m_ImagePosition = c.imagePosition;
        Record(style).m_FixedHeight = c.fixedHeight;
        EXPECT_EQ(style->get_heightDependsOnWidth(), c.depends)
            << c.wordWrap << " " << c.imagePosition << " " << c.fixedHeight;
    }
}

TEST_F(GUIRecordApiTest, TheLineHeightRoundsAHalfToTheEvenNeighbour)
{
    // Declared before the ScopedService that holds its address, so it is destroyed after it.
    LineSpacingDouble text;
    ScopedService<ITextRendering> textModule{&text};
    api::GUIStyle* style = NewStyle();
    auto* font = Produce<::Font>();
    // The new style is given no font of its own, so the line height comes from the default font.
    api::GUIStyle::SetDefaultFont(static_cast<api::Font*>(GetOrCreateScriptingWrapper(font)));
    // 12.5 and 13.5 are exact ties and go to the even numbers 12 and 14, where rounding halves up
    // would turn 12.5 into 13. The values 12.4 and 12.6 simply go to the nearest whole number.
    for (const auto& [spacing, rounded] :
         {std::pair{12.5f, 12.0f}, {13.5f, 14.0f}, {12.4f, 12.0f}, {12.6f, 13.0f}})
    {
        text.lineSpacing = spacing;
        EXPECT_EQ(style->get_lineHeight(), rounded) << spacing;
    }
    // The default font is static and would outlive this test, so it is taken back.
    api::GUIStyle::SetDefaultFont(nullptr);
}

TEST_F(GUIRecordApiTest, ANullContentMeasuresEmptyWithAWarningAndIsNotDrawn)
{
    api::GUIStyle* style = NewStyle();
    Record(style).m_Padding = ::RectOffset{4, 4, 2, 2};
    ConsoleCapture console;
    console.Ignore("Couldn't load default font", "these tests have no built-in resource file");
    const api::Vector2 size = style->CalcSize(nullptr);
    // Without content only the horizontal padding is left: 4 + 4 = 8.
    EXPECT_EQ(size.x, 8.0f);
    EXPECT_TRUE(console.Contains("GUIContent is null. Use GUIContent.none."));
    style->Draw(api::Rect{0.0f, 0.0f, 10.0f, 10.0f}, nullptr, 0, false);
    EXPECT_TRUE(console.Contains("Style.Draw may not be called with GUIContent that is null."));

    // Temp hands out one shared object and overwrites its text at each call. A caller that keeps
    // the first result sees "b" after the second call, and loses the text when the cache is
    // cleared.
    api::GUIContent* shared = api::GUIContent::Temp(script_runtime::NewStringFromUtf8("a"));
    EXPECT_EQ(api::GUIContent::Temp(script_runtime::NewStringFromUtf8("b")), shared);
    EXPECT_EQ(Text(shared->get_text()), "b");
    api::GUIContent::ClearStaticCache();
    EXPECT_EQ(shared->get_text(), nullptr);
    EXPECT_EQ(Text(shared->m_Tooltip), "");
}
