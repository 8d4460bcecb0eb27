/*
 * Measures styles against a text library double with fixed metrics, so every expected size can be
 * worked out by hand. The fixture installs the double as the ITextRendering service and gives the
 * style a font and padding; the style's calls then reach the double, which notes each request. The
 * tests compare the returned sizes and also the requests, to see which font, colour and wrap width
 * were asked for, or that nothing was asked at all.
 */
#include "Runtime/imgui/GUIContent.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/TextRenderingInterface.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "support/GUIScriptFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
// A font's class ID on a plain object: the GUI only asks whether a reference names a font.
class FontStandIn : public NamedObject
{
    OXLEN_CLASS_WITH_ID(FontStandIn, NamedObject, ClassID::Font, false)
    FontStandIn(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};

// The text library as the GUI asks it: fonts have line spacing 20 at their own size 10, and a text lays out
// 10 wide per character and 12 high. Each request is noted.
class TextDouble final : public ITextRendering
{
public:
    struct Request
    {
        int32_t length;
        int32_t font;
        int32_t fontSize;
        float wrapWidth;
        ColorRGBA32 color;
    };
    std::vector<Request> requests;

    GeneratedTextMesh* GetGeneratedTextMesh(const char16_t*, int32_t length, int32_t font, int32_t, int32_t,
                                            bool, bool, ColorRGBA32 color, int32_t fontSize, float wrapWidth,
                                            float, float, float, int32_t) override
    {
        requests.push_back({length, font, fontSize, wrapWidth, color});
        // The address serves only as a non-null handle: the double's other methods ignore the mesh
        // they are given, and nothing here reads it as a real one.
        return reinterpret_cast<GeneratedTextMesh*>(&m_Layout);
    }
    Vector2f GetCursorPosition(const GeneratedTextMesh&, const Rectf& rect, int32_t index) override
    {
        return Vector2f(rect.x + 10.0f * static_cast<float>(index), rect.y);
    }
    int32_t GetCursorIndexAtPosition(const GeneratedTextMesh&, const Rectf& rect,
                                     const Vector2f& point) override
    {
        // The inverse of GetCursorPosition; the cast drops the fraction, so a point anywhere
        // within a character gives that character's index.
        return static_cast<int32_t>((point.x - rect.x) / 10.0f);
    }
    void ClearTextMeshCache() override {}
    int32_t CountCharactersWithinWidth(int32_t, const char16_t*, int32_t, int32_t, int32_t, float) override
    {
        return 0;
    }
    Rectf GetExtents(const GeneratedTextMesh&) override
    {
        // Takes the length from the latest request rather than from the mesh, so a mesh has to be
        // requested first: back() on an empty vector is undefined.
        return Rectf(0.0f, 0.0f, 10.0f * static_cast<float>(requests.back().length), 12.0f);
    }
    int32_t GetMesh(const GeneratedTextMesh&) override { return 0; }
    Vector2f GetAnchorOffset(const GeneratedTextMesh&, const Rectf&) override { return Vector2f(); }
    float GetFontLineSpacing(int32_t) override { return 20.0f; }
    int32_t GetFontSize(int32_t) override { return 10; }
    int32_t GetFontTexture(int32_t) override { return 0; }

private:
    int m_Layout = 0;
};

class GUIStyleTest : public GUIScriptTest
{
protected:
    void RegisterFurtherClasses() override
    {
        GUIScriptTest::RegisterFurtherClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterClassOf<FontStandIn>();
    }
    void SetUp() override
    {
        GUIScriptTest::SetUp();
        style.m_Font.SetInstanceID(Produce<FontStandIn>()->GetInstanceID());
        // Adds 4 + 4 = 8 to widths and 2 + 2 = 4 to heights, a share found in most sizes expected
        // below.
        style.m_Padding = {4, 4, 2, 2};
    }

    static void GiveBackground(GUIStyleState& state) { state.m_Background = Produce<Texture2D>(); }

    static GUIContent Text(const char* text) { return GUIContent{UTF16String(text), UTF16String(), 0}; }

    GUIStyle style;
    TextDouble text;
    // Declared after the double and so destroyed before it, which keeps the installed service from
    // outliving the object it points to.
    ScopedService<ITextRendering> textModule{&text};
};
} // namespace

TEST_F(GUIStyleTest, StatesWithoutBackgroundsFallBackToNormal)
{
    const GUIState& state = *GetGUIState();
    style.m_Normal.m_TextColor = ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f);
    // Hover and active are both asked for, but neither has a background. Normal is chosen although
    // it has none either, as it is the last resort.
    EXPECT_EQ(&style.ChooseState(state, true, true, false, false), &style.m_Normal);

    GiveBackground(style.m_Hover);
    GiveBackground(style.m_Active);
    GiveBackground(style.m_Focused);
    EXPECT_EQ(&style.ChooseState(state, true, false, false, false), &style.m_Hover);
    // Active wins over hover when both apply.
    EXPECT_EQ(&style.ChooseState(state, true, true, false, false), &style.m_Active);
    EXPECT_EQ(&style.ChooseState(state, false, false, false, true), &style.m_Focused);
    GetGUIState()->enabled = 0;
    // A disabled GUI gets normal whatever the flags say, even with usable hover, active and
    // focused states.
    EXPECT_EQ(&style.ChooseState(state, true, true, false, true), &style.m_Normal);
    GetGUIState()->enabled = 1;

    // On: without usable on states, onNormal when it has a background, else normal.
    EXPECT_EQ(&style.ChooseState(state, true, true, true, false), &style.m_Normal);
    GiveBackground(style.m_OnNormal);
    // The on-active state has no background, so the control falls back to onNormal.
    EXPECT_EQ(&style.ChooseState(state, true, true, true, false), &style.m_OnNormal);
    GiveBackground(style.m_OnHover);
    EXPECT_EQ(&style.ChooseState(state, true, false, true, false), &style.m_OnHover);
}

TEST_F(GUIStyleTest, SizesAreTheTextsOrTheLineHeightPlusThePadding)
{
    // Without text the height is one line: 20 + 4 = 24, and the width is the padding alone.
    EXPECT_EQ(style.CalcSize(GUIContent()), Vector2f(8.0f, 24.0f));
    // Three characters: 3 x 10 + 8 = 38 wide and 12 + 4 = 16 high, from the text's extents and not
    // the line height.
    EXPECT_EQ(style.CalcSize(Text("abc")), Vector2f(38.0f, 16.0f));
    ASSERT_FALSE(text.requests.empty());
    EXPECT_EQ(text.requests.back().font, style.m_Font.GetInstanceID());
    // Zero stands for no wrapping.
    EXPECT_EQ(text.requests.back().wrapWidth, 0.0f);
    EXPECT_EQ(text.requests.back().color, ColorRGBA32(0, 0, 0, 255)) << "the normal state's black text";

    // The font size scales the line height, up to 500.
    style.m_FontSize = 5;
    // Spacing 20 belongs to font size 10, so size 5 gives 20 x 5 / 10 = 10.
    EXPECT_EQ(style.GetLineHeight(), 10.0f);
    style.m_FontSize = 600;
    // Size 600 is cut to 500: 20 x 500 / 10 = 1000.
    EXPECT_EQ(style.GetLineHeight(), 1000.0f);
    // Zero selects the font's own size again for the steps that follow.
    style.m_FontSize = 0;

    // Wrapping text measures within the content width; an image-only style that wraps has no text.
    style.m_WordWrap = true;
    EXPECT_EQ(style.CalcHeight(Text("abc"), 100.0f), 16.0f);
    // The width left for text: 100 less the horizontal padding of 8.
    EXPECT_EQ(text.requests.back().wrapWidth, 92.0f);
    style.m_ImagePosition = kGUIImageOnly;
    const size_t asked = text.requests.size();
    // Only the vertical padding is left, and the text library is not asked.
    EXPECT_EQ(style.CalcHeight(Text("abc"), 100.0f), 4.0f);
    EXPECT_EQ(text.requests.size(), asked);
    style.m_FixedHeight = 30.0f;
    style.m_FixedWidth = 50.0f;
    // Fixed sizes replace the measured ones and already include the padding.
    EXPECT_EQ(style.CalcSize(Text("abc")), Vector2f(50.0f, 30.0f));
}

TEST_F(GUIStyleTest, MinAndMaxWidthsOfWrappingTextAndWithoutTheTextLibrary)
{
    float minWidth = 0.0f;
    float maxWidth = 0.0f;
    style.m_WordWrap = true;
    style.CalcMinMaxWidth(Text("abcdefg"), minWidth, maxWidth);
    EXPECT_EQ(minWidth, 40.0f);
    // The unwrapped text plus padding: 7 x 10 + 8 = 78.
    EXPECT_EQ(maxWidth, 78.0f);
    // This measurement asks in white, where CalcSize passes the normal state's text colour.
    EXPECT_EQ(text.requests.back().color, ColorRGBA32(255, 255, 255, 255));

    // Replaces the double with no service at all until the end of the test.
    ScopedService<ITextRendering> without(nullptr);
    minWidth = maxWidth = -1.0f;
    style.CalcMinMaxWidth(Text("abc"), minWidth, maxWidth);
    // Without the library both outputs are left as they were, so callers have to initialise them.
    EXPECT_EQ(minWidth, -1.0f);
    EXPECT_EQ(maxWidth, -1.0f);
    // Text that cannot be measured counts as empty in both directions, leaving only the padding.
    EXPECT_EQ(style.CalcSize(Text("abc")), Vector2f(8.0f, 4.0f));
}

TEST_F(GUIStyleTest, CursorQueriesWorkInTheContentRectShiftedByTheOffsets)
{
    style.m_ContentOffset = Vector2f(1.0f, 2.0f);
    style.m_ClipOffset = Vector2f(10.0f, 0.0f);
    const Rectf rect(100.0f, 50.0f, 200.0f, 20.0f);
    // x = 100 + padding 4 + offsets 1 and 10 + two characters of 10 = 135; y = 50 + padding 2 +
    // offset 2 = 54.
    EXPECT_EQ(style.GetCursorPixelPosition(rect, Text("abcd"), 2), Vector2f(135.0f, 54.0f));
    // The same shifts are undone on the way back: (135 - 115) / 10 = 2.
    EXPECT_EQ(style.GetCursorStringIndex(rect, Text("abcd"), Vector2f(135.0f, 54.0f)), 2);
}

TEST_F(GUIStyleTest, TheFontFallsBackToTheDefaultThenTheBuiltInOne)
{
    const int32_t own = style.m_Font.GetInstanceID();
    EXPECT_EQ(style.GetFont(), own);
    const int32_t fallback = Produce<FontStandIn>()->GetInstanceID();
    SetDefaultGUIFont(fallback);
    style.m_Font.SetInstanceID(0);
    EXPECT_EQ(style.GetFont(), fallback);
    // Clears the default, which is not part of the style, so the next lookup goes on to the
    // built-in font and later code does not inherit this one.
    SetDefaultGUIFont(0);
    ConsoleCapture console;
    EXPECT_EQ(style.GetFont(), 0);
    // The line height looks the font up for itself, which makes the second report; with no font it
    // is 0.
    EXPECT_EQ(style.GetLineHeight(), 0.0f);
    // Reported at each lookup that finds no built-in font.
    EXPECT_EQ(console.Texts().size(), 2u);
    EXPECT_TRUE(console.Contains("Couldn't load default font or font material!"));
}
