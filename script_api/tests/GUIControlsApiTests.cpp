/*
 * Runs the script-side GUI controls inside a simulated event pass and checks what they hand to the
 * engine, what they return and which shared state they change. The first fixture swaps drawing,
 * material and texture-size bindings for functions of its own, the drawing ones recording their
 * arguments in static lists, so tests inspect records and not pixels. A test begins an event,
 * calls a control, then looks at the records or the pass state. The slider fixture adds a settable
 * clock and sends its events to one fixed control ID, so a press, its drags and its release meet
 * the same slider state.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/script_api/BindingOverride.h"
#include "script_api/graphics/Graphics.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIClip.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/RectOffset.h"
#include "script_api/gui/SliderHandler.h"
#include "script_api/textures/Textures.h"
#include "support/GUIPassFixture.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// What the controls hand the engine: the texture draws' records and the styles' draws.
struct StyleDraw
{
    api::Rect position;
    ScriptingObject* content;
    int32_t controlID;
};

// The recorders are static because a binding is replaced by a plain function pointer: the lambdas
// below can't capture the fixture. Static data outlives a test, so SetUp has to empty the lists
// and put the sizes back to 64.
class GUIControlsApiTest : public GUIPassTest
{
protected:
    static inline std::vector<api::InternalDrawTextureArguments> s_TextureDraws;
    static inline std::vector<StyleDraw> s_StyleDraws;
    static inline std::vector<api::Internal_DrawWithTextSelectionArguments> s_SelectionDraws;
    static inline ScriptingObject* s_BlendMaterial = nullptr;
    static inline ScriptingObject* s_BlitMaterial = nullptr;
    static inline int32_t s_TextureWidth = 64;
    static inline int32_t s_TextureHeight = 64;

    void SetUp() override
    {
        GUIPassTest::SetUp();
        s_TextureDraws.clear();
        s_StyleDraws.clear();
        s_SelectionDraws.clear();
        // Two separate materials, so a draw's record shows which of the two bindings its material
        // came from.
        s_BlendMaterial = ScriptingObjectNew(ApiClass("OxlenEngine", "Material"));
        s_BlitMaterial = ScriptingObjectNew(ApiClass("OxlenEngine", "Material"));
        s_TextureWidth = 64;
        s_TextureHeight = 64;
        OverrideBindings();
    }

    // A texture handle whose engine object the overridden size bindings stand for.
    static api::Texture* NewTexture()
    {
        auto* texture = static_cast<api::Texture*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Texture2D")));
        static int s_StandIn = 0;
        // A non-null engine pointer makes the texture count as alive. It points at an int and not
        // at an engine object, so nothing may read through it. The replaced size and draw bindings
        // ignore what it points to.
        ScriptingObjectSetCachedPtr(texture, reinterpret_cast<::Object*>(&s_StandIn));
        return texture;
    }

    void TearDown() override
    {
        m_Overrides.clear();
        GUIPassTest::TearDown();
    }

private:
    // After the engine's start, which fills the binding slots afresh.
    void OverrideBindings()
    {
        Override(
            "OxlenEngine.Graphics::DrawTexture(OxlenEngine.InternalDrawTextureArguments&)",
            +[](api::InternalDrawTextureArguments* arguments) { s_TextureDraws.push_back(*arguments); });
        // The name carries the full parameter list, and the lambda has to match it parameter for
        // parameter because the caller passes its arguments by that signature. The unary plus
        // turns the lambda into a function pointer.
        Override(
            "OxlenEngine.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,OxlenEngine.Rect&,OxlenEngine."
            "GUIContent,System.Int32,System.Boolean)",
            +[](intptr_t, api::Rect* position, ScriptingObject* content, int32_t id, bool) {
                s_StyleDraws.push_back({*position, content, id});
            });
        Override(
            "OxlenEngine.GUIStyle::Internal_DrawWithTextSelection(OxlenEngine.GUIContent,OxlenEngine."
            "Internal_"
            "DrawWithTextSelectionArguments&)",
            +[](ScriptingObject*, api::Internal_DrawWithTextSelectionArguments* arguments)
            { s_SelectionDraws.push_back(*arguments); });
        Override(
            "OxlenEngine.GUI::get_blendMaterial()", +[] { return s_BlendMaterial; });
        Override(
            "OxlenEngine.GUI::get_blitMaterial()", +[] { return s_BlitMaterial; });
        Override(
            "OxlenEngine.Texture::Internal_GetWidth(OxlenEngine.Texture)",
            +[](ScriptingObject*) { return s_TextureWidth; });
        Override(
            "OxlenEngine.Texture::Internal_GetHeight(OxlenEngine.Texture)",
            +[](ScriptingObject*) { return s_TextureHeight; });
    }
    template <typename Function> void Override(const char* fullName, Function function)
    {
        m_Overrides.push_back(std::make_unique<BindingOverride>(fullName, function));
    }

    std::vector<std::unique_ptr<BindingOverride>> m_Overrides;
};

void ExpectRect(const api::Rect& actual, const api::Rect& expected, const char* what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}
} // namespace

TEST_F(GUIControlsApiTest, TexturesAreFittedIntoTheirRectangleByScaleMode)
{
    Begin(api::EventType::Repaint);
    api::Texture* square = NewTexture();
    // The rectangle is twice as wide as high, aspect 2, and the texture is 64 by 64, aspect 1. The
    // cases lie on both sides of 2 and at 2 itself.
    const api::Rect position{10.0f, 20.0f, 200.0f, 100.0f};
    const struct
    {
        const char* name;
        api::ScaleMode mode;
        // 0 takes the aspect from the texture's own size. Another value replaces it.
        float aspect;
        // Fitting shrinks the screen rectangle and centres it. Aspect 1 gives a width of 100 and x
        // = 10 + 50 = 60. Aspect 4 gives a height of 200 / 4 = 50 and y = 20 + 25 = 45.
        api::Rect screen;
        // Cropping keeps the screen rectangle and shows a centred part of the texture. Aspect 1
        // shows 1 / 2 of the height, starting at (1 - 0.5) / 2 = 0.25. Aspect 4 shows 2 / 4 of the
        // width, also starting at 0.25.
        api::Rect source;
    } cases[] = {
        {"stretch", api::ScaleMode::StretchToFill, 0.0f, position, {0.0f, 0.0f, 1.0f, 1.0f}},
        {"crop a square", api::ScaleMode::ScaleAndCrop, 0.0f, position, {0.0f, 0.25f, 1.0f, 0.5f}},
        {"fit a square",
         api::ScaleMode::ScaleToFit,
         0.0f,
         {60.0f, 20.0f, 100.0f, 100.0f},
         {0.0f, 0.0f, 1.0f, 1.0f}},
        {"crop a tall image", api::ScaleMode::ScaleAndCrop, 1.0f, position, {0.0f, 0.25f, 1.0f, 0.5f}},
        {"crop a wide image", api::ScaleMode::ScaleAndCrop, 4.0f, position, {0.25f, 0.0f, 0.5f, 1.0f}},
        {"fit a wide image",
         api::ScaleMode::ScaleToFit,
         4.0f,
         {10.0f, 45.0f, 200.0f, 50.0f},
         {0.0f, 0.0f, 1.0f, 1.0f}},
        {"crop equal aspects", api::ScaleMode::ScaleAndCrop, 2.0f, position, {0.0f, 0.0f, 1.0f, 1.0f}},
        {"fit equal aspects", api::ScaleMode::ScaleToFit, 2.0f, position, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases)
    {
        s_TextureDraws.clear();
        api::GUI::DrawTextureWithAspect(position, square, c.mode, true, c.aspect);
        ASSERT_EQ(s_TextureDraws.size(), 1u) << c.name;
        ExpectRect(s_TextureDraws[0].screenRect, c.screen, c.name);
        ExpectRect(s_TextureDraws[0].sourceRect, c.source, c.name);
        EXPECT_EQ(s_TextureDraws[0].texture, square);
        EXPECT_EQ(s_TextureDraws[0].leftBorder + s_TextureDraws[0].rightBorder + s_TextureDraws[0].topBorder +
                      s_TextureDraws[0].bottomBorder,
                  0);
    }
    s_TextureDraws.clear();
    api::GUI::DrawTextureWithAspect(position, square, static_cast<api::ScaleMode>(3), true, 0.0f);
    EXPECT_TRUE(s_TextureDraws.empty()) << "no other mode draws";
}

TEST_F(GUIControlsApiTest, ATextureIsDrawnOnRepaintsOnlyInTheTruncatedTintWithItsMaterial)
{
    api::Texture* texture = NewTexture();
    const api::Rect position{0.0f, 0.0f, 32.0f, 32.0f};
    Begin(api::EventType::MouseMove);
    api::GUI::DrawTexture(position, texture);
    EXPECT_TRUE(s_TextureDraws.empty());

    Begin(api::EventType::Repaint);
    // Channels are multiplied by 255 and cut off, not rounded: 0.5 gives 127.5 and so 127, and
    // 0.999 gives 254.7 and so 254. The 2.0 of alpha is held at 255.
    api::GUI::set_color(api::Color{0.5f, 1.0f, 0.999f, 2.0f});
    api::GUI::DrawTexture(position, texture);
    api::GUI::DrawTextureBlended(position, texture, api::ScaleMode::StretchToFill, false);
    ASSERT_EQ(s_TextureDraws.size(), 2u);
    EXPECT_EQ(s_TextureDraws[0].color.r, 127);
    EXPECT_EQ(s_TextureDraws[0].color.g, 255);
    EXPECT_EQ(s_TextureDraws[0].color.b, 254);
    EXPECT_EQ(s_TextureDraws[0].color.a, 255);
    EXPECT_EQ(reinterpret_cast<ScriptingObject*>(s_TextureDraws[0].mat), s_BlendMaterial);
    EXPECT_EQ(reinterpret_cast<ScriptingObject*>(s_TextureDraws[1].mat), s_BlitMaterial);

    ConsoleCapture console;
    api::GUI::DrawTexture(position, nullptr);
    // Clearing the engine pointer makes the texture count as destroyed although its script object
    // remains. It is refused like null, with a message and no draw, hence two messages and still
    // two draws.
    ScriptingObjectSetCachedPtr(texture, nullptr);
    api::GUI::DrawTexture(position, texture);
    EXPECT_EQ(s_TextureDraws.size(), 2u);
    ASSERT_EQ(console.Texts().size(), 2u) << console.All();
    EXPECT_TRUE(console.Contains("GUI.DrawTexture: the image is null or destroyed."));
}

TEST_F(GUIControlsApiTest, ABoxTakesAnIDInEveryEventAndDrawsOnRepaintsEvenWithoutContent)
{
    api::GUIStyle* style = NewStyle();
    const api::Rect position{5.0f, 5.0f, 50.0f, 20.0f};
    Begin(api::EventType::MouseMove);
    // The box takes its control ID even in an event that draws nothing. If it took one only on
    // repaints, the IDs of later controls would shift from event to event.
    api::GUI::BoxWithStyle(position, api::GUIContent::None(), style);
    const size_t idsAfterMove = State().objectGUIState->ids.size();
    EXPECT_EQ(idsAfterMove, 1u);
    EXPECT_TRUE(s_StyleDraws.empty());

    Begin(api::EventType::Repaint);
    // Reset starts matching the ID list from its beginning again, as a new event does, so the box
    // finds the entry it made in the move.
    State().objectGUIState->Reset();
    api::GUI::BoxWithStyle(position, api::GUIContent::None(), style);
    ASSERT_EQ(s_StyleDraws.size(), 1u);
    EXPECT_EQ(s_StyleDraws[0].content, api::GUIContent::None());
    EXPECT_EQ(s_StyleDraws[0].controlID, State().objectGUIState->ids[0].id) << "the ID of the move";
    ExpectRect(s_StyleDraws[0].position, position, "the box");
}

TEST_F(GUIControlsApiTest, AGroupOfNoneContentAndNoneStyleNeitherDrawsNorUsesTheMouse)
{
    const api::Rect position{10.0f, 10.0f, 100.0f, 50.0f};
    api::GUIStyle* none = api::GUIStyle::get_none();
    Begin(api::EventType::MouseDown, api::Vector2{20.0f, 20.0f});
    api::GUI::BeginGroup(position, api::GUIContent::None(), none);
    EXPECT_EQ(State().mouseUsed, 0);
    // Unclip turns group coordinates into outer ones: the group's 0, 0 is 10, 10 outside. EndGroup
    // has to take the clip away again, or later controls would stay shifted.
    const api::Vector2 corner = api::GUIClip::Unclip(api::Vector2{0.0f, 0.0f});
    EXPECT_FLOAT_EQ(corner.x, 10.0f) << "coordinates are the group's";
    EXPECT_FLOAT_EQ(corner.y, 10.0f);
    api::GUI::EndGroup();
    EXPECT_FLOAT_EQ(api::GUIClip::Unclip(api::Vector2{0.0f, 0.0f}).x, 0.0f);

    api::GUIStyle* framed = NewStyle();
    api::GUI::BeginGroup(position, api::GUIContent::None(), framed);
    api::GUI::EndGroup();
    EXPECT_NE(State().mouseUsed, 0) << "a drawn group under the mouse uses it";

    Begin(api::EventType::Repaint);
    api::GUI::BeginGroup(position, api::GUIContent::None(), none);
    api::GUI::EndGroup();
    EXPECT_TRUE(s_StyleDraws.empty());
    api::GUI::BeginGroup(position, api::GUIContent::None(), framed);
    api::GUI::EndGroup();
    EXPECT_EQ(s_StyleDraws.size(), 1u);
}

TEST_F(GUIControlsApiTest, ANullOrDestroyedSkinMakesTheDefaultSkinCurrent)
{
    static api::GUISkin* s_DefaultSkin = nullptr;
    s_DefaultSkin = NewSkin();
    BindingOverride defaultSkin(
        "OxlenEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)",
        +[](int32_t) -> ScriptingObject* { return s_DefaultSkin; });
    api::GUISkin* own = NewSkin();
    api::GUI::set_skin(own);
    EXPECT_EQ(api::GUISkin::current, own);
    api::GUI::set_skin(nullptr);
    EXPECT_EQ(api::GUI::get_skin(), s_DefaultSkin);
    EXPECT_EQ(api::GUISkin::current, s_DefaultSkin);
    // The skin is set while alive and then loses its engine pointer. Setting the same skin again
    // shows that set_skin tests for a living skin even when it is already current.
    api::GUI::set_skin(own);
    ScriptingObjectSetCachedPtr(own, nullptr);
    api::GUI::set_skin(own);
    EXPECT_EQ(api::GUISkin::current, s_DefaultSkin) << "a destroyed skin";
}

TEST_F(GUIControlsApiTest, ASelectionIsDrawnWithTheFlagsOfTheControlsStateAndTheSkinsColours)
{
    // The cursor's flash depends on the clock. A fixed time and a flash speed of 0 keep it from
    // flashing, so the cursor colour arrives unchanged.
    BindingOverride clock(
        "OxlenEngine.Time::get_realtimeSinceStartup()", +[] { return 5.0f; });
    api::GUISkin* skin = NewSkin();
    skin->MakeCurrent();
    api::GUISettings* settings = skin->get_settings();
    settings->m_CursorFlashSpeed = 0.0f;
    settings->m_CursorColor = api::Color{0.1f, 0.2f, 0.3f, 1.0f};
    settings->m_SelectionColor = api::Color{0.4f, 0.5f, 0.6f, 1.0f};
    api::GUIStyle* style = NewStyle();
    api::GUIContent* content = api::GUIContent::Temp(script_runtime::NewStringFromUtf8("selected"));
    const api::Rect position{10.0f, 10.0f, 100.0f, 20.0f};
    Begin(api::EventType::MouseMove, api::Vector2{15.0f, 15.0f});
    api::GUIUtility::set_hotControl(7);
    api::GUIUtility::set_keyboardControl(7);
    style->DrawWithTextSelection(position, content, 7, 2, 5, true);
    // Control 7 is still hot and still has the keyboard for the next draw. The cleared flag turns
    // its focus off, and the mouse at x = 150, right of the rectangle's end at 110, turns its
    // hover off.
    api::GUIStyle::showKeyboardFocus = false;
    Begin(api::EventType::MouseMove, api::Vector2{150.0f, 15.0f});
    style->DrawWithTextSelectionPlain(position, content, 7, 0, 3);
    // The flag is static, so going back to true also serves later tests. ID 8 is neither hot nor
    // has the keyboard, so its flags are 0 even with the flag on.
    api::GUIStyle::showKeyboardFocus = true;
    style->DrawWithTextSelectionPlain(position, content, 8, 0, 3);

    ASSERT_EQ(s_SelectionDraws.size(), 3u) << "in any event";
    const api::Internal_DrawWithTextSelectionArguments& first = s_SelectionDraws[0];
    EXPECT_EQ(first.target, style->m_Ptr);
    ExpectRect(first.position, position, "the selection");
    EXPECT_EQ(first.firstPos, 2);
    EXPECT_EQ(first.lastPos, 5);
    EXPECT_FLOAT_EQ(first.cursorColor.g, 0.2f);
    EXPECT_FLOAT_EQ(first.selectionColor.b, 0.6f);
    const struct
    {
        int32_t hover, active, on, focus, composition;
    } expected[] = {{1, 1, 0, 1, 1}, {0, 1, 0, 0, 0}, {0, 0, 0, 0, 0}};
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const api::Internal_DrawWithTextSelectionArguments& drawn = s_SelectionDraws[i];
        EXPECT_EQ(drawn.isHover, expected[i].hover) << i;
        EXPECT_EQ(drawn.isActive, expected[i].active) << i;
        EXPECT_EQ(drawn.on, expected[i].on) << i;
        EXPECT_EQ(drawn.hasKeyboardFocus, expected[i].focus) << i;
        EXPECT_EQ(drawn.drawSelectionAsComposition, expected[i].composition) << i;
    }
}

TEST_F(GUIControlsApiTest, AToggleHandsItsNativeItsOwnControlIDAndAnswersTheNewValue)
{
    static int32_t s_ToggledID = 0;
    BindingOverride toggle(
        "OxlenEngine.GUI::INTERNAL_CALL_DoToggle(OxlenEngine.Rect&,System.Int32,System.Boolean,"
        "OxlenEngine.GUIContent,System.IntPtr)",
        +[](const api::Rect*, int32_t id, bool value, ScriptingObject*, intptr_t)
        {
            s_ToggledID = id;
            return !value;
        });
    Begin(api::EventType::MouseDown);
    EXPECT_FALSE(
        api::GUI::Toggle(api::Rect{0.0f, 0.0f, 20.0f, 20.0f}, true, api::GUIContent::None(), NewStyle()));
    ASSERT_EQ(State().objectGUIState->ids.size(), 1u);
    EXPECT_EQ(State().objectGUIState->ids[0].hint, api::GUI::s_ToggleHash);
    EXPECT_EQ(s_ToggledID, State().objectGUIState->ids[0].id);
    EXPECT_NE(api::GUI::s_ToggleHash, api::GUI::s_SliderHash);
}

TEST_F(GUIControlsApiTest, OnlyTheCheckedControlsRaiseOutsideAPass)
{
    api::GUIStyle* style = NewStyle();
    const api::Rect position{0.0f, 0.0f, 100.0f, 20.0f};
    Begin(api::EventType::MouseMove);
    // Depth 0 stands for being outside OnGUI. The slider, the box and the group check it, while
    // the label and the button run on without raising.
    State().onGUIDepth = 0;
    const std::string outside =
        "System.ArgumentException: GUI functions can only be called from inside OnGUI.";
    EXPECT_EQ(RaisedBy([&] { api::GUI::Slider(position, 1.0f, 0.0f, 0.0f, 10.0f, style, style, true, 3); }),
              outside);
    EXPECT_EQ(RaisedBy([&] { api::GUI::BoxWithStyle(position, api::GUIContent::None(), style); }), outside);
    EXPECT_EQ(RaisedBy([&] { api::GUI::BeginGroup(position, api::GUIContent::None(), style); }), outside);
    EXPECT_EQ(RaisedBy([&] { api::GUI::LabelWithStyle(position, api::GUIContent::None(), style); }), "");
    EXPECT_EQ(RaisedBy([&] { api::GUI::ButtonWithStyle(position, api::GUIContent::None(), style); }), "");
    // Back inside a pass, so the exception comes from the null style and not from the depth.
    State().onGUIDepth = 1;
    EXPECT_EQ(RaisedBy([&] { api::GUI::LabelWithStyle(position, api::GUIContent::None(), nullptr); }),
              "System.NullReferenceException: ");
}

namespace
{
// Sliders 110 points wide over a trough without padding, on a clock the test sets.
class SliderApiTest : public GUIControlsApiTest
{
protected:
    static constexpr int32_t kID = 41;
    // The clock counts in units of 100 nanoseconds, 10000 to a millisecond.
    static constexpr int64_t kTicksPerMillisecond = 10000;
    static inline int64_t s_Now = 0;

    void SetUp() override
    {
        GUIControlsApiTest::SetUp();
        s_Now = 1000 * kTicksPerMillisecond;
        api::SystemClock::s_Source = +[] { return ScriptingDateTime{s_Now}; };
        trough = NewStyle();
        thumb = ThumbOfWidth(10);
    }
    void TearDown() override
    {
        api::SystemClock::s_Source = nullptr;
        GUIControlsApiTest::TearDown();
    }

    static api::GUIStyle* ThumbOfWidth(int32_t width)
    {
        // The padding alone gives the thumb its width. The right side takes what the halving
        // leaves over, so an odd width is kept whole: 5 gives 2 and 3.
        api::GUIStyle* style = NewStyle();
        style->get_padding()->set_left(width / 2);
        style->get_padding()->set_right(width - width / 2);
        return style;
    }
    // One event at the mouse's x for the slider of the value, returning its new value.
    float At(api::EventType type, float mouseX, float value, float size, float start, float end,
             float atMs = -1)
    {
        // A negative time leaves the clock where it stands, so tests that don't depend on time can
        // leave the argument out.
        if (atMs >= 0)
            s_Now = static_cast<int64_t>(atMs) * kTicksPerMillisecond;
        Begin(type, api::Vector2{mouseX, 10.0f});
        // The slider keeps no current value of its own: the caller passes it in and has to carry
        // the returned one into the next event.
        return api::GUI::Slider(api::Rect{0.0f, 0.0f, 110.0f, 20.0f}, value, size, start, end, trough, thumb,
                                true, kID);
    }
    static api::SliderState* State41()
    {
        return static_cast<api::SliderState*>(api::GUIUtility::GetStateObject(
            script_runtime::GetTypeObject(ApiClass("OxlenEngine", "SliderState")), kID));
    }

    api::GUIStyle* trough = nullptr;
    api::GUIStyle* thumb = nullptr;
};
} // namespace

TEST_F(SliderApiTest, ATroughClickJumpsToTheValueUnderTheMouseAndDragsFromThere)
{
    api::GUI::set_changed(false);
    // The thumb is 10 wide, which leaves 100 points for a range of 10, so 10 points a value. The
    // thumb of value 2 spans 20 to 30, so 75 is in the trough. Centring the thumb there gives (75
    // - 5) / 10 = 7.
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDown, 75.0f, 2.0f, 0.0f, 0.0f, 10.0f), 7.0f);
    EXPECT_TRUE(api::GUI::get_changed());
    EXPECT_EQ(api::GUIUtility::get_hotControl(), kID);
    EXPECT_TRUE(State41()->isDragging);
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDrag, 85.0f, 7.0f, 0.0f, 0.0f, 10.0f), 8.0f);
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDrag, 500.0f, 8.0f, 0.0f, 0.0f, 10.0f), 10.0f) << "clamped";
    EXPECT_FLOAT_EQ(At(api::EventType::MouseUp, 500.0f, 10.0f, 0.0f, 0.0f, 10.0f), 10.0f);
    EXPECT_EQ(api::GUIUtility::get_hotControl(), 0);
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDrag, 20.0f, 10.0f, 0.0f, 0.0f, 10.0f), 10.0f) << "no longer hot";
}

TEST_F(SliderApiTest, AHorizontalSliderIsASliderOfSizeZeroUnderAControlIDOfItsOwn)
{
    Begin(api::EventType::MouseDown, api::Vector2{75.0f, 10.0f});
    EXPECT_FLOAT_EQ(
        api::GUI::HorizontalSlider(api::Rect{0.0f, 0.0f, 110.0f, 20.0f}, 2.0f, 0.0f, 10.0f, trough, thumb),
        7.0f);
    const int32_t id = api::GUIUtility::get_hotControl();
    EXPECT_GT(id, 0);
    EXPECT_NE(id, kID);
    ASSERT_EQ(State().objectGUIState->ids.size(), 1u);
    EXPECT_EQ(State().objectGUIState->ids[0].id, id);
    EXPECT_EQ(State().objectGUIState->ids[0].hint, api::GUI::s_SliderHash);
}

TEST_F(SliderApiTest, ASixPointThumbIsGrabbedAnywhereInATwelvePointBand)
{
    thumb = ThumbOfWidth(6);
    // 10.4 points a value: the thumb of value 2 spans 20.8 to 26.8, its band 17.8 to 29.8.
    api::GUI::set_changed(false);
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDown, 18.0f, 2.0f, 0.0f, 0.0f, 10.0f), 2.0f);
    EXPECT_FALSE(api::GUI::get_changed()) << "grabbed, not jumped";
    // The band adds (12 - 6) / 2 = 3 points on either side of the thumb. A drag moves the value by
    // distance: 28.4 - 18 = 10.4 points are one value, so 2 becomes 3.
    EXPECT_NEAR(At(api::EventType::MouseDrag, 28.4f, 2.0f, 0.0f, 0.0f, 10.0f), 3.0f, 1e-4f);
    At(api::EventType::MouseUp, 28.4f, 3.0f, 0.0f, 0.0f, 10.0f);
    // 17 is left of the band, so the press jumps to (17 - 3) / 10.4, about 1.35.
    EXPECT_NE(At(api::EventType::MouseDown, 17.0f, 2.0f, 0.0f, 0.0f, 10.0f), 2.0f) << "outside the band";
}

TEST_F(SliderApiTest, AScrollbarPagesAfterItsThumbWithRepeatsUntilTheThumbReachesTheMouse)
{
    // Size 2 over 0..10: 10 points a value, the thumb 30 wide.
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDown, 80.0f, 0.0f, 2.0f, 0.0f, 10.0f, 1000), 1.8f);
    EXPECT_FALSE(State41()->isDragging);
    EXPECT_EQ(api::GUI::scrollTroughSide, 1);
    // The press at 1000 ms pages at once by 0.9 of the size, which is 1.8. The first repeat is due
    // 250 ms later, at 1250, and the next 30 ms after that, at 1280. At 1310 another would be due,
    // but the thumb of value 5.4 already covers the mouse, so the value stays.
    const struct
    {
        float atMs;
        float value;
        float expected;
    } repaints[] = {
        {1100, 1.8f, 1.8f}, {1249, 1.8f, 1.8f}, {1250, 1.8f, 3.6f},
        {1279, 3.6f, 3.6f}, {1280, 3.6f, 5.4f}, {1310, 5.4f, 5.4f},
    };
    for (const auto& r : repaints)
        EXPECT_FLOAT_EQ(At(api::EventType::Repaint, 80.0f, r.value, 2.0f, 0.0f, 10.0f, r.atMs), r.expected)
            << r.atMs;
    EXPECT_EQ(api::GUIUtility::get_hotControl(), 0) << "the thumb (54 to 84) reached the mouse";
    EXPECT_EQ(s_StyleDraws.size(), 2u * std::size(repaints)) << "trough and thumb each repaint";
}

TEST_F(SliderApiTest, AReversedScrollbarHoldsItsRangeAndPagesDownwards)
{
    // Start 10, end 0, size 2: the value lies in [0, 8]; the thumb of 8 spans 0 to 30.
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDown, 80.0f, 8.0f, 2.0f, 10.0f, 0.0f), 6.2f);
    // The release ends the paging, so the next press starts afresh, this time on the thumb.
    At(api::EventType::MouseUp, 80.0f, 6.2f, 2.0f, 10.0f, 0.0f);
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDown, 10.0f, 8.0f, 2.0f, 10.0f, 0.0f), 8.0f) << "the thumb";
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDrag, -500.0f, 8.0f, 2.0f, 10.0f, 0.0f), 8.0f);
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDrag, 1000.0f, 8.0f, 2.0f, 10.0f, 0.0f), 0.0f);
    // The distance is measured from the press at 10 and not from the drag before: 20 points to the
    // right are 2 values, and they go down from 8 because the range is reversed.
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDrag, 30.0f, 8.0f, 2.0f, 10.0f, 0.0f), 6.0f);
}

TEST_F(SliderApiTest, EqualEndsDrawTheTroughOnlyAndIgnoreTheMouse)
{
    // With equal ends there is no range to place a thumb in. The value 3 comes back as it is and
    // is not pulled to 5.
    EXPECT_FLOAT_EQ(At(api::EventType::Repaint, 50.0f, 3.0f, 0.0f, 5.0f, 5.0f), 3.0f);
    EXPECT_EQ(s_StyleDraws.size(), 1u);
    EXPECT_FLOAT_EQ(At(api::EventType::MouseDown, 50.0f, 3.0f, 0.0f, 5.0f, 5.0f), 3.0f);
    EXPECT_EQ(api::GUIUtility::get_hotControl(), 0);
}

TEST_F(SliderApiTest, AMouseUpOfAnotherControlChangesNothing)
{
    At(api::EventType::MouseDown, 75.0f, 2.0f, 0.0f, 0.0f, 10.0f);
    const float dragStart = State41()->dragStartValue;
    api::GUIUtility::set_hotControl(99);
    // Begun directly instead of through At, because the event is needed afterwards to see that it
    // was not used.
    api::Event* up = Begin(api::EventType::MouseUp, api::Vector2{75.0f, 10.0f});
    EXPECT_FLOAT_EQ(api::GUI::Slider(api::Rect{0.0f, 0.0f, 110.0f, 20.0f}, 7.0f, 0.0f, 0.0f, 10.0f, trough,
                                     thumb, true, kID),
                    7.0f);
    EXPECT_EQ(api::GUIUtility::get_hotControl(), 99);
    EXPECT_EQ(up->get_type(), api::EventType::MouseUp) << "not used";
    EXPECT_TRUE(State41()->isDragging);
    EXPECT_FLOAT_EQ(State41()->dragStartValue, dragStart);
    // Unlike the label above, a slider raises nothing for a null style and returns the value it
    // was given.
    EXPECT_FLOAT_EQ(api::GUI::Slider(api::Rect{0.0f, 0.0f, 110.0f, 20.0f}, 7.0f, 0.0f, 0.0f, 10.0f, nullptr,
                                     thumb, true, kID),
                    7.0f)
        << "a null style leaves the value";
}
