/*
 * The tests give a text component a string and follow it through parsing, wrapping or truncation
 * and layout, down to the quads and colours its recorded mesh receives. Most of them start a text,
 * write settings as plain fields and then set the string, which makes the text lay itself out with
 * those settings. Positions are checked by slot: a slot is a character's index in the display
 * text, newlines included, and owns four vertices. The expected numbers rest on the letter width
 * and line height given at the fixture. The last tests cover the mirror used outside play and the
 * tweens that end when a text is disabled.
 */
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/text/SpriteFont.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/text/SpriteTextTexts.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/TransformTweens.h"
#include "support/NotPlaying.h"
#include "support/SpriteFixture.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace
{
using SpriteUI::SpriteText;
using SpriteUI::TextAlign;
using SpriteUI::TextAnchorPoint;
using Color = OxlenEngine::Color;
using Channel = TestEngineMeshes::Channel;

// Texts over the recording meshes and the scene double's camera; a character size of 32 makes one font pixel
// one local unit, so a letter is 10 wide and a line 44 apart (line height 40 × spacing 1.1).
class SpriteTextTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        // The fixture's own set-up comes first, as the asset is made with its helpers. The font
        // travels as the script of a text asset, and the texts of a test share this one handle.
        SpriteTest::SetUp();
        TextAsset* asset = Produce<TextAsset>();
        asset->SetScript(EngineString(TestFontDefinition().c_str()), false);
        asset->SetName("TestFont");
        fontAsset = HandleOf<OxlenEngine::TextAsset>(asset);
    }

    // A text on the inactive object, with a filter, a renderer and the font material; it starts once its
    // object is activated and a frame runs.
    SpriteText* AddText(GameObject* gameObject, float characterSize = 32.0f, bool withFont = true)
    {
        auto* handle = HandleOf<OxlenEngine::GameObject>(gameObject);
        meshes.AddMeshFilter(handle);
        OxlenEngine::Component* renderer = meshes.AddMeshRenderer(handle);
        meshes.SetSharedMaterial(renderer, meshes.NewMaterial(meshes.NewTexture(256, 128)));
        auto* text = AddBehaviour<SpriteText>(gameObject, "SpriteText");
        // These fields have to be in place before the object is activated, because the text reads
        // its font when it starts.
        text->characterSize = characterSize;
        if (withFont)
            text->fontAsset = fontAsset;
        return text;
    }
    // A started text on a new object.
    SpriteText* NewText(float characterSize = 32.0f, bool withFont = true)
    {
        // The object starts out inactive so that AddText can finish the set-up; activating it and
        // running a frame then starts the text.
        GameObject* gameObject = NewGameObject("Label", Vector3f(0.0f, 0.0f, 0.0f), false);
        SpriteText* text = AddText(gameObject, characterSize, withFont);
        gameObject->Activate();
        RunFrame();
        return text;
    }
    void Set(SpriteText* text, const char* value) { text->set_Text(ScriptingStringNew(value)); }
    // The record is returned by value, so it shows the mesh at the time of the call and must be
    // fetched again after a change.
    TestEngineMeshes::MeshRecord MeshOf(SpriteText* text) { return meshes.Mesh(text->mesh); }
    static Vector3 Corner(SpriteText* text, int32_t slot, int32_t corner)
    {
        // Corner 0 is the top left and corner 2 the bottom right; slot 2, corner 0 reads vertex 8.
        return (*text->vertices)[static_cast<size_t>(slot) * 4 + static_cast<size_t>(corner)];
    }
    static void ExpectColor(Color actual, Color expected)
    {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f);
        EXPECT_NEAR(actual.g, expected.g, 1e-5f);
        EXPECT_NEAR(actual.b, expected.b, 1e-5f);
        EXPECT_NEAR(actual.a, expected.a, 1e-5f);
    }

    OxlenEngine::TextAsset* fontAsset = nullptr;
};

TEST_F(SpriteTextTest, ATextWithoutFontOrWithoutCharactersDrawsNothing)
{
    SpriteText* fontless = nullptr;
    {
        ConsoleCapture console;
        // The missing font is logged while the text starts, so the capture has to surround the
        // creation.
        fontless = NewText(32.0f, false);
        EXPECT_TRUE(console.Contains(std::string(SpriteUI::SpriteTextTexts::kNoFontBefore) + "Label" +
                                     SpriteUI::SpriteTextTexts::kNoFontAfter));
    }
    // Without a font the setter does not take the new string: the default text remains and nothing
    // is displayed.
    Set(fontless, "abc");
    EXPECT_EQ(Text(fontless->get_Text()), SpriteUI::SpriteTextTexts::kDefaultText);
    EXPECT_EQ(fontless->displayText->length, 0);

    SpriteText* text = NewText();
    // Drawing three letters first means the empty string has to collapse quads that were really
    // there.
    Set(text, "abc");
    Set(text, "");
    EXPECT_EQ(text->displayText->length, 0);
    for (const Vector3& vertex : MeshOf(text).vertices)
        ExpectVector(vertex, {0.0f, 0.0f, 0.0f});
    ExpectVector(text->get_TopLeft(), {0.0f, 0.0f, 0.0f});
    ExpectVector(text->get_BottomRight(), {0.0f, 0.0f, 0.0f});
}

TEST_F(SpriteTextTest, AnchorsAndAlignmentPlaceLinesAndGlyphs)
{
    SpriteText* text = NewText();
    text->SetAnchor(TextAnchorPoint::MiddleCenter);
    Set(text, "abc");
    // Three letters are 30 wide and one line is 32 high, so centring puts the corners at ±15 and
    // ±16.
    ExpectVector(text->get_TopLeft(), {-15.0f, 16.0f, 0.0f});
    ExpectVector(text->get_BottomRight(), {15.0f, -16.0f, 0.0f});
    // The quad: the glyph's texels at one unit each, its UVs the glyph's rectangle.
    ExpectVector(Corner(text, 0, 0), {-15.0f, 16.0f, 0.0f});
    // The quad is 8 × 12, smaller than the letter's 10 × 32 cell: -15 + 8 = -7 and 16 - 12 = 4.
    ExpectVector(Corner(text, 0, 2), {-7.0f, 4.0f, 0.0f});
    // V counts from the bottom, so a glyph whose top lies 64 texels down a height of 128 starts at
    // V = 0.5.
    ExpectVector((*text->uvs)[0], {0.0f, 1.0f - 64.0f / 128.0f});

    // Kerning and offsets: 'V' after 'A' moves by A's advance and the kerning; offsets shift the quad.
    text->SetAnchor(TextAnchorPoint::UpperLeft);
    Set(text, "AV");
    ExpectVector(Corner(text, 0, 0), {1.0f, -3.0f, 0.0f});
    ExpectVector(Corner(text, 1, 0), {7.0f, -3.0f, 0.0f});

    text->set_Alignment(TextAlign::Center);
    for (int32_t anchor = 0; anchor <= 8; ++anchor)
    {
        SCOPED_TRACE(anchor);
        text->SetAnchor(static_cast<TextAnchorPoint>(anchor));
        // The slots are a 0, newline 1, abc 2 to 4, newline 5 and ab 6 to 7. The widest line is
        // 30, so the lone letter is indented by (30 - 10) / 2 = 10 and the last line by (30 - 20)
        // / 2 = 5.
        Set(text, "a\nabc\nab");
        // Measuring from the block's own corner lets the same numbers hold for all nine anchors.
        const float left = text->get_TopLeft().x;
        const float top = text->get_TopLeft().y;
        EXPECT_FLOAT_EQ(text->get_BottomRight().x - left, 30.0f);
        // Block height: 32 × 3 + (44 - 32) × 2.
        EXPECT_FLOAT_EQ(top - text->get_BottomRight().y, 120.0f);
        ExpectVector(Corner(text, 0, 0), {left + 10.0f, top, 0.0f});
        ExpectVector(Corner(text, 2, 0), {left, top - 44.0f, 0.0f});
        ExpectVector(Corner(text, 6, 0), {left + 5.0f, top - 88.0f, 0.0f});
        // The newlines' slots are collapsed; the caret before each line start sits at the line's start.
        ExpectVector(Corner(text, 1, 0), {0.0f, 0.0f, 0.0f});
        for (int32_t start : {0, 2, 6})
            EXPECT_FLOAT_EQ(text->GetInsertionPointPos(start).x, Corner(text, start, 0).x);
    }
}

TEST_F(SpriteTextTest, TheMeshGrowsOnlyCollapsesSpareSlotsAndUploadsInOrder)
{
    SpriteText* text = NewText();
    Set(text, "abcdef");
    EXPECT_EQ(text->capacity, 6);
    // A named copy is needed, since begin() from two separate MeshOf calls would belong to two
    // different vectors.
    const std::vector<int32_t> triangles = MeshOf(text).triangles;
    const std::vector<int32_t> slotOne(triangles.begin() + 6, triangles.begin() + 12);
    // Slot 1 repeats the pattern 0, 3, 1, 3, 2, 1 with 4 added to each index.
    EXPECT_EQ(slotOne, (std::vector<int32_t>{4, 7, 5, 7, 6, 5}));
    meshes.ResetUploads();
    // The shorter text keeps all six slots, so the mesh is neither cleared nor given new normals.
    // The four spare slots stay in the mesh and are flattened to a point at the origin.
    Set(text, "ab");
    EXPECT_EQ(text->capacity, 6);
    EXPECT_EQ(
        MeshOf(text).calls,
        (std::vector<Channel>{TestEngineMeshes::kVertices, TestEngineMeshes::kUV, TestEngineMeshes::kColors,
                              TestEngineMeshes::kTriangles, TestEngineMeshes::kBounds}));
    for (int32_t slot = 2; slot < 6; ++slot)
        for (int32_t corner = 0; corner < 4; ++corner)
            ExpectVector(Corner(text, slot, corner), {0.0f, 0.0f, 0.0f});
    // Vertex 4 is the top left corner of slot 1, one letter width along. It is read from the mesh
    // to show that the upload matches the text's own array.
    ExpectVector(MeshOf(text).vertices[4], {10.0f, 0.0f, 0.0f});
    meshes.ResetUploads();
    // Eight letters exceed the six slots, so the arrays grow and the mesh is cleared before it
    // takes them. The vertices come before the triangles, whose indices refer to them.
    Set(text, "abcdefgh");
    EXPECT_EQ(text->capacity, 8);
    EXPECT_EQ(
        MeshOf(text).calls,
        (std::vector<Channel>{TestEngineMeshes::kClears, TestEngineMeshes::kVertices, TestEngineMeshes::kUV,
                              TestEngineMeshes::kColors, TestEngineMeshes::kTriangles,
                              TestEngineMeshes::kNormals, TestEngineMeshes::kBounds}));
}

TEST_F(SpriteTextTest, ClippingCutsQuadsAndTheirTextureCoordinatesInProportion)
{
    SpriteText* text = NewText();
    Set(text, "ab");
    // The U range is saved now because clipping overwrites the stored UVs.
    const float u0 = (*text->uvs)[0].x;
    const float u1 = (*text->uvs)[2].x;
    SpriteUI::Rect3D clip{};
    // The rectangle spans x from 4 to 104 and y from -100 to 100, so its left edge alone cuts the
    // text. The first glyph reaches from 0 to 8 and loses half its width, and its U start moves by
    // half its range.
    clip.ConstructFromRect(OxlenEngine::Rect{4.0f, -100.0f, 100.0f, 200.0f});
    text->set_ClippingRect(clip);
    ExpectVector(Corner(text, 0, 0), {4.0f, 0.0f, 0.0f});
    ExpectVector(Corner(text, 0, 2), {8.0f, -12.0f, 0.0f});
    EXPECT_NEAR((*text->uvs)[0].x, u0 + (u1 - u0) * 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(text->get_TopLeft().x, 4.0f);
    EXPECT_FLOAT_EQ(text->get_UnclippedTopLeft().x, 0.0f);

    // The rectangle now starts beyond the first glyph, which ends at 8. The quad collapses onto
    // its own right edge and not onto the rectangle's edge at 12.
    clip.ConstructFromRect(OxlenEngine::Rect{12.0f, -100.0f, 100.0f, 200.0f});
    text->set_ClippingRect(clip);
    EXPECT_FLOAT_EQ(Corner(text, 0, 0).x, 8.0f);
    EXPECT_FLOAT_EQ(Corner(text, 0, 2).x, 8.0f);
    text->set_Clipped(true);
    EXPECT_TRUE(text->get_Clipped());
    EXPECT_FLOAT_EQ(Corner(text, 0, 0).x, 8.0f);
    text->set_Clipped(false);
    EXPECT_FLOAT_EQ(Corner(text, 0, 0).x, 0.0f);
}

TEST_F(SpriteTextTest, TheScreenSizeCountsPixelsOfTheCamera)
{
    // A character size of 3.2 is a tenth of the usual 32, so a letter is one unit wide. Two
    // letters make 2 units, and 2 / 0.01 is 200 pixels.
    cameras.SetWorldUnitsPerPixel(camera, 0.01f);
    SpriteText* text = NewText(3.2f);
    Set(text, "ab");
    EXPECT_FLOAT_EQ(text->get_TotalWidth(), 2.0f);
    EXPECT_NEAR(text->get_ScreenSize().x, 200.0f, 1e-3f);
    EXPECT_NEAR(text->get_TotalScreenWidth(), 200.0f, 1e-3f);
}

TEST_F(SpriteTextTest, TheParseExpandsTabsDropsMissingCharactersAndReadsColourTags)
{
    SpriteText* text = NewText();
    // A tab becomes tabSize spaces wherever it stands, not padding up to a tab stop: two letters
    // are still followed by four spaces. The stored text keeps the tab itself.
    text->tabSize = 4;
    Set(text, "ab\tc");
    EXPECT_EQ(Text(text->get_DisplayText()), "ab    c");
    EXPECT_EQ(Text(text->get_Text()), "ab\tc");
    // The question mark and the final two-byte character are dropped from the stored text itself,
    // while the newline, the tab and the tag punctuation stay.
    Set(text, "a?b\n\t#[](),\xc3\x9c");
    EXPECT_EQ(Text(text->get_Text()), "ab\n\t#[](),");

    const Color base{1.0f, 1.0f, 1.0f, 1.0f};
    // Six hex digits give an opaque colour and eight include alpha; a seventh digit by itself is
    // ignored. Five digits, a non-hex digit, or an RGBA form with a missing or unreadable number
    // leave the base colour. When two tags follow each other, the later one wins.
    const struct
    {
        const char* value;
        Color expected;
    } tags[] = {
        {"[#FF8000]a", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"[#FF800080]a", {1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f}},
        {"[#FF80008]a", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"[#FF800]a", base},
        {"[#GG8000]a", base},
        {"RGBA(0.5, 1, 1, 1)a", {0.5f, 1.0f, 1.0f, 1.0f}},
        {"RGBA(0.5, 1, 1)a", base},
        {"RGBA(x, 1, 1, 1)a", base},
        {"[#FF0000]RGBA(0, 1, 0, 1)a", {0.0f, 1.0f, 0.0f, 1.0f}},
    };
    for (const auto& c : tags)
    {
        SCOPED_TRACE(c.value);
        Set(text, c.value);
        // The display text is the bare letter for every row, so a malformed tag is removed as
        // well.
        EXPECT_EQ(Text(text->get_DisplayText()), "a");
        ExpectColor((*text->charColors)[0], c.expected);
        ExpectColor(MeshOf(text).colors[0], c.expected);
    }
    // A colour's own text form colours what follows; the base colour multiplies the tag's.
    text->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    text->set_Text(script_runtime::AllocateString(u"b", 1));
    ScriptingString* form = Color{0.5f, 1.0f, 1.0f, 1.0f}.ToString();
    Set(text, (Text(form) + "b").c_str());
    // The red channel is 0.5 × 0.5 = 0.25, and the others are 1 × 0.5 = 0.5.
    ExpectColor((*text->charColors)[0], {0.25f, 0.5f, 0.5f, 1.0f});

    text->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    text->parseColorTags = false;
    Set(text, "[#FF0000]a");
    EXPECT_EQ(Text(text->get_DisplayText()), "[#FF0000]a");
}

TEST_F(SpriteTextTest, WrappingTurnsSpacesIntoNewlinesOrInsertsBreaksInLongWords)
{
    SpriteText* text = NewText();
    text->maxWidth = 50.0f;
    Set(text, "abc def");
    EXPECT_EQ(Text(text->get_DisplayText()), "abc\ndef");
    // The assertion ends the test here if the count is wrong, since the next lines read element 0.
    ASSERT_EQ(text->lineBreaks->GetCount(), 1);
    EXPECT_EQ((*text->lineBreaks)[0].index, 3);
    EXPECT_FALSE((*text->lineBreaks)[0].inserted);
    // The newline took the place of a space, so no index shifts and the two texts stay aligned.
    EXPECT_EQ(text->PlainIndexToDisplayIndex(5), 5);

    // A word wider than a line: a newline before the first character that does not fit; the colour that
    // starts there moves with it.
    text->maxWidth = 55.0f;
    // Five letters take 50 of the 55 units and a sixth would need 60, so the break falls before f.
    Set(text, "abcde[#FF0000]fgh");
    EXPECT_EQ(Text(text->get_DisplayText()), "abcde\nfgh");
    EXPECT_EQ(Text(text->get_PlainText()), "abcdefgh");
    ASSERT_EQ(text->lineBreaks->GetCount(), 1);
    EXPECT_TRUE((*text->lineBreaks)[0].inserted);
    // Slot 5 is the inserted newline and keeps the base colour; the red that began at plain index
    // 5 now begins at slot 6.
    ExpectColor((*text->charColors)[5], {1.0f, 1.0f, 1.0f, 1.0f});
    ExpectColor((*text->charColors)[6], {1.0f, 0.0f, 0.0f, 1.0f});
    // Indices from the inserted break onwards are one higher in the display text, and those before
    // it are equal in both.
    EXPECT_EQ(text->PlainIndexToDisplayIndex(5), 6);
    EXPECT_EQ(text->PlainIndexToDisplayIndex(4), 4);
    EXPECT_EQ(text->DisplayIndexToPlainIndex(6), 5);
}

TEST_F(SpriteTextTest, ATextStoredBeforeItsStartIsDrawnOnTheLinesItsWrappingGives)
{
    GameObject* gameObject = NewGameObject("Stored Label", Vector3f(0.0f, 0.0f, 0.0f), false);
    SpriteText* text = AddText(gameObject);
    text->maxWidth = 50.0f;
    // Writing the field bypasses the setter, so nothing is parsed or wrapped until the text
    // starts.
    text->text = ScriptingStringNew("abc abc");
    gameObject->Activate();
    RunFrame();

    EXPECT_EQ(Text(text->get_DisplayText()), "abc\nabc");
    // Two lines: 32 × 2 + (44 - 32); the second line's first glyph starts at the left edge, one line down.
    EXPECT_FLOAT_EQ(text->get_TopLeft().y - text->get_BottomRight().y, 76.0f);
    EXPECT_FLOAT_EQ(Corner(text, 4, 0).x, Corner(text, 0, 0).x);
    EXPECT_FLOAT_EQ(Corner(text, 4, 0).y, Corner(text, 0, 0).y - 44.0f);
}

TEST_F(SpriteTextTest, ASingleLineIsTruncatedWithTheSuffixAndMaskedWithThePassword)
{
    SpriteText* text = NewText();
    text->multiline = false;
    text->maxWidth = 45.0f;
    // The suffix counts towards the width: the eight letters would need 80 units, and just one is
    // left in front of the dots.
    Set(text, "abcdefgh");
    EXPECT_EQ(Text(text->get_DisplayText()), "a...");
    // A width of 0 means no limit. The text is now cut at its newline, and the suffix stands for
    // everything after it.
    text->maxWidth = 0.0f;
    Set(text, "ab\ncd");
    EXPECT_EQ(Text(text->get_DisplayText()), "ab...");
    text->set_Password(true);
    EXPECT_EQ(Text(text->get_DisplayText()), "*****");

    text->multiline = true;
    // Allowing several lines does not bring the break back: a masked text shows none.
    Set(text, "ab\ncd");
    EXPECT_EQ(Text(text->get_DisplayText()), "*****");
    // The tag is taken out before masking; otherwise its nine characters would add nine stars.
    Set(text, "[#FF0000]ab");
    EXPECT_EQ(Text(text->get_DisplayText()), "**");
}

TEST_F(SpriteTextTest, TheCaretSitsOnBaselinesAndTheNearestInsertionPointFollowsQuadMiddles)
{
    SpriteText* text = NewText();
    text->depthOffset = 2.0f;
    Set(text, "abc\nde");
    // The baseline lies 30 below the top of its line, so the second line's caret is at -30 - 44 =
    // -74. The depth offset becomes the caret's z.
    ExpectVector(text->GetInsertionPointPos(0), {0.0f, -30.0f, 2.0f});
    ExpectVector(text->GetInsertionPointPos(3), {30.0f, -30.0f, 2.0f});
    ExpectVector(text->GetInsertionPointPos(4), {0.0f, -74.0f, 2.0f});
    // An index past the end is clamped to the end of the text, after the two letters of the last
    // line.
    ExpectVector(text->GetInsertionPointPos(99), {20.0f, -74.0f, 2.0f});
    EXPECT_EQ(text->GetLineCount(), 2);
    int32_t number = 0;
    int32_t start = 0;
    int32_t end = 0;
    // Index 3 is the newline, which counts with the line it opens, although the caret at 3 is
    // drawn at the end of the first line. Lines are numbered from 1, and the end index is that of
    // the line's last character.
    EXPECT_EQ(text->GetLineInfo(3, number, start, end), 2);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 5);

    // A point beyond a line's right end stays on that line: 3 is the place before the newline, and
    // 6 the place after the last letter.
    EXPECT_EQ(text->GetNearestInsertionPoint({100.0f, -20.0f, 0.0f}), 3);
    EXPECT_EQ(text->GetNearestInsertionPoint({100.0f, -60.0f, 0.0f}), 6);
    EXPECT_EQ(text->GetNearestInsertionPoint({3.0f, -60.0f, 0.0f}), 4);
    // x = 15 is exactly half way between the caret positions 10 and 20. It already lies past the
    // middle of the letter's narrower quad, so the point after the letter is chosen.
    EXPECT_EQ(text->GetNearestInsertionPoint({15.0f, -20.0f, 0.0f}), 2);
    // The start value is not a valid index, so a call that left it unwritten would be noticed.
    int32_t index = -1;
    ExpectVector(text->GetNearestInsertionPointPos({15.0f, -60.0f, 0.0f}, index), {20.0f, -74.0f, 2.0f});
    EXPECT_EQ(index, 6);
}
} // namespace

namespace
{
TEST_F(SpriteTextTest, OutsidePlayTheMirrorReappliesChangedSettingsAndWhilePlayingDoesNothing)
{
    SpriteText* text = NewText();
    Set(text, "abc");
    text->DoMirror();
    EXPECT_EQ(text->mirror, nullptr);

    // While playing, the call above created no mirror. This object ends play mode for the rest of
    // the test, and the first DoMirror under it creates the mirror with the current settings, so
    // no change is reported.
    ScopedNotPlaying editing;
    text->DoMirror();
    ASSERT_NE(text->mirror, nullptr);
    EXPECT_FALSE(text->mirror->DidChange(text));
    // The field is written without its setter; the next DoMirror finds the difference, lays the 30
    // wide text out again to the left of its origin and records the new anchor.
    text->anchor = TextAnchorPoint::UpperRight;
    text->DoMirror();
    ExpectVector(text->get_TopLeft(), {-30.0f, 0.0f, 0.0f});
    EXPECT_EQ(text->mirror->anchor, TextAnchorPoint::UpperRight);
    text->hideAtStart = true;
    // No DoMirror follows the new setting: the text already counts as hidden right after the
    // comparison.
    EXPECT_TRUE(text->mirror->DidChange(text));
    EXPECT_TRUE(text->IsHidden());
}
} // namespace

namespace
{
TEST_F(SpriteTextTest, DisablingTheTextStopsTheTweensOfItsObject)
{
    SpriteText* text = NewText();
    SpriteUI::AnimatePosition::Do(text->get_gameObject(), SpriteUI::AnimMode::By, {10.0f, 0.0f, 0.0f},
                                  SpriteUI::KitAnimation::GetInterpolator(SpriteUI::EasingType::Linear), 5.0f,
                                  0.0f, nullptr, nullptr);
    // The running count is shared by all objects, so it is 1 only if no other tween is active. No
    // frame runs before the next check, so the tween cannot have finished by itself, and the drop
    // to 0 comes from the deactivation.
    EXPECT_EQ(SpriteUI::KitAnimationPump::get_RunningCount(), 1);
    text->get_gameObject()->SetActive(false);
    EXPECT_EQ(SpriteUI::KitAnimationPump::get_RunningCount(), 0);
}
} // namespace
