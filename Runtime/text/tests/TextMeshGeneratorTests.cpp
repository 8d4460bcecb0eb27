#include "FontTestFixture.h"
#include "Runtime/testsupport/text/StoredFontBytes.h"
#include "TestBitmapFont.h"

#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/text/generator/TextMeshGenerator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::Pair;

namespace
{
// One generation: the settings with a buffer of room for the text, laid out after a successful preparation.
struct Generation
{
    // The buffer is sized before the settings point to it: four vertices for each character and
    // four for the end of the text. The adjustment runs after the defaults, so it can replace any
    // of them, the box included.
    Generation(Font& font, const std::u16string& text,
               const std::function<void(TextMeshGeneratorSettings&)>& adjust = {})
        : vertices(text.size() * 4 + 4, UIVertex())
    {
        TextMeshGeneratorSettings settings;
        settings.text = text.data();
        settings.length = static_cast<int32_t>(text.size());
        settings.font = &font;
        // A width of 0 sets no wrapping limit; the height leaves room for the lines of these
        // tests.
        settings.box = Vector2f(0.0f, 1000.0f);
        settings.vertices = &vertices;
        if (adjust)
            adjust(settings);
        generator = std::make_unique<TextMeshGenerator>(settings);
        // The generator is kept even when preparation fails, so that a test can still ask it for
        // its vertex count.
        prepared = generator->Prepare();
        if (prepared)
            laidOut = generator->Layout();
    }

    std::vector<std::pair<int32_t, float>> Lines() const
    {
        std::vector<std::pair<int32_t, float>> lines;
        for (const TextLineInfo& line : generator->GetLines())
            lines.emplace_back(line.start, line.height);
        return lines;
    }
    // A position may be as large as the text's length, which is the cursor after the last
    // character. It is not checked here.
    Vector2f Cursor(int32_t position) const { return generator->GetCursorPositions()[size_t(position)]; }
    // The top-left corner of the quad of a position.
    Vector3f Corner(int32_t position) const { return vertices[size_t(position) * 4].position; }

    dynamic_array<UIVertex> vertices;
    std::unique_ptr<TextMeshGenerator> generator;
    bool prepared = false;
    bool laidOut = false;
};

using TextMeshGeneratorTest = BitmapFontTest;
} // namespace

// The four vertices are those of the text's end. The line still has its full height, so the
// extents are 0 wide but 12 high.
TEST_F(TextMeshGeneratorTest, TheEmptyTextIsOneDegenerateQuadOnOneLine)
{
    Font* font = MakeTestFont();
    const Generation empty(*font, u"");
    ASSERT_TRUE(empty.prepared);
    EXPECT_TRUE(empty.laidOut);
    EXPECT_EQ(empty.generator->GetVertexCount(), 4u);
    EXPECT_THAT(empty.Lines(), ElementsAre(Pair(0, 12.0f)));
    ASSERT_EQ(empty.generator->GetCursorPositions().size(), 1u);
    EXPECT_EQ(empty.Cursor(0), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(empty.generator->GetExtents(), Rectf(0.0f, 0.0f, 0.0f, 12.0f));
}

TEST_F(TextMeshGeneratorTest, ALineFeedEndsTheLineWithADegenerateQuad)
{
    Font* font = MakeTestFont();
    const Generation text(*font, u"ab\ncd");
    ASSERT_TRUE(text.laidOut);
    EXPECT_THAT(text.Lines(), ElementsAre(Pair(0, 12.0f), Pair(3, 12.0f)));
    EXPECT_EQ(text.generator->GetAdvances()[2], 0.0f);
    // The vertices of the line feed at position 2 all lie where "ab" ends, which gives a quad
    // without area.
    for (int32_t corner = 8; corner < 12; ++corner)
        EXPECT_EQ(text.vertices[size_t(corner)].position, Vector3f(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(text.Cursor(3), Vector2f(0.0f, 12.0f));
    EXPECT_EQ(text.Corner(4), Vector3f(5.0f, 12.0f, 0.0f));
    EXPECT_EQ(text.generator->GetIndices(0).size(), 4u * 6u);
    EXPECT_EQ(text.generator->GetExtents(), Rectf(0.0f, 0.0f, 10.0f, 24.0f));
}

// "aa bb" in a box 22 wide, right-aligned: "bb" wraps whole; the space stays on the first line, which is
// aligned by the width of "aa" alone.
TEST_F(TextMeshGeneratorTest, AWordThatDoesNotFitWrapsWholeLeavingItsSpacesOutOfTheAlignment)
{
    Font* font = MakeTestFont();
    const Generation text(*font, u"aa bb",
                          [](TextMeshGeneratorSettings& settings)
                          {
                              // "aa " takes 15 and "bb" would reach 25, beyond 22, while a box of
                              // 25 would hold it all.
                              settings.box.x = 22.0f;
                              settings.alignment = 2;
                          });
    ASSERT_TRUE(text.laidOut);
    EXPECT_THAT(text.Lines(), ElementsAre(Pair(0, 12.0f), Pair(3, 12.0f)));
    // Right-aligned lines end at x 0, not at the box's right edge, so "aa", 10 wide, starts at
    // -10. Counting the space would move it to -15.
    EXPECT_EQ(text.Corner(0), Vector3f(-10.0f, 0.0f, 0.0f));
    EXPECT_EQ(text.Corner(1), Vector3f(-5.0f, 0.0f, 0.0f));
    EXPECT_EQ(text.Corner(3), Vector3f(-10.0f, 12.0f, 0.0f));
    EXPECT_EQ(text.Corner(4), Vector3f(-5.0f, 12.0f, 0.0f));
    EXPECT_EQ(text.Cursor(3), Vector2f(-10.0f, 12.0f));
}

TEST_F(TextMeshGeneratorTest, AFirstCharacterWiderThanTheBoxLeavesAnEmptyLine)
{
    Font* font = MakeTestFont();
    const Generation text(*font, u"W", [](TextMeshGeneratorSettings& settings) { settings.box.x = 7.0f; });
    ASSERT_TRUE(text.laidOut);
    // "W" is 10 wide in a box of 7, so the line breaks before it and both lines start at position
    // 0. It is then placed on the second line although it does not fit there either.
    EXPECT_THAT(text.Lines(), ElementsAre(Pair(0, 12.0f), Pair(0, 12.0f)));
    EXPECT_EQ(text.Corner(0), Vector3f(0.0f, 12.0f, 0.0f));
}

TEST_F(TextMeshGeneratorTest, TabsMoveToTheNextStopOrEndTheLineBeyondTheBox)
{
    Font* font = MakeTestFont();
    struct Case
    {
        std::u16string text;
        float boxWidth;
        Vector2f afterTab;
        std::vector<std::pair<int32_t, float>> lines;
    };
    // Stops lie at multiples of 20. Five letters end at 25, so the tab goes to 40; eight end at
    // 40, exactly on a stop, and the tab goes a whole stop on to 60. In a box of 30 the stop at 40
    // is out of reach, so "b" at position 6 starts a new line.
    const Case cases[] = {
        {u"aaaaa\tb", 0.0f, Vector2f(40.0f, 0.0f), {{0, 12.0f}}},
        {u"aaaaaaaa\tb", 0.0f, Vector2f(60.0f, 0.0f), {{0, 12.0f}}},
        {u"aaaaa\tb", 30.0f, Vector2f(0.0f, 12.0f), {{0, 12.0f}, {6, 12.0f}}},
    };
    for (const Case& c : cases)
    {
        const Generation text(*font, c.text,
                              [&](TextMeshGeneratorSettings& settings) { settings.box.x = c.boxWidth; });
        SCOPED_TRACE(c.text.size());
        ASSERT_TRUE(text.laidOut);
        // The space is 5 wide and a tab 4 spaces.
        EXPECT_EQ(text.generator->GetTabWidth(), 20);
        // The text's last character follows the tab, so its cursor shows where the tab led.
        EXPECT_EQ(text.Cursor(static_cast<int32_t>(c.text.size()) - 1), c.afterTab);
        EXPECT_EQ(text.Lines(), c.lines);
    }
}

TEST_F(TextMeshGeneratorTest, ABoxLowerThanALineIsNotLaidOut)
{
    Font* font = MakeTestFont();
    // One line needs 12.
    const Generation text(*font, u"ab", [](TextMeshGeneratorSettings& settings) { settings.box.y = 11.0f; });
    EXPECT_FALSE(text.prepared);
    EXPECT_EQ(text.generator->GetVertexCount(), 0u);
}

TEST_F(TextMeshGeneratorTest, TextBeyondSixteenBitIndicesIsCutOff)
{
    Font* font = MakeTestFont();
    ReportCapture reports;
    const Generation text(*font, std::u16string(20000, u'a'),
                          [](TextMeshGeneratorSettings& settings)
                          { settings.box = Vector2f(0.0f, 1000.0f); });
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "String too long for TextMeshGenerator. Cutting off characters.");
    // 16382 characters and the end take 16383 * 4 = 65532 vertices. One more character would make
    // 65536, a count that 16 bits cannot hold.
    EXPECT_EQ(text.generator->GetCharacterLimit(), 16382);
    EXPECT_EQ(text.generator->GetCursorPositions().size(), 16383u);
    EXPECT_EQ(text.generator->GetVertexCount(), 16383u * 4u);
    const dynamic_array<uint16_t>& indices = text.generator->GetIndices(0);
    EXPECT_EQ(indices.size(), 16382u * 6u);
    // The end's quad has vertices but no triangles, so the highest index belongs to the last
    // character kept: 65527.
    EXPECT_EQ(*std::max_element(indices.begin(), indices.end()), 16381 * 4 + 3);
}

TEST_F(TextMeshGeneratorTest, PixelCorrectTextHasWholeNumbers)
{
    StoredFontFields fields = TestFontFields();
    // The test font's own numbers are whole, so a glyph with fractional width and edges is needed
    // to give the rounding something to do.
    fields.glyphs.push_back(TestGlyph(u'p', 5.6f, Rectf(0.3f, -0.6f, 5.4f, -8.2f)));
    Font* font = MakeTestFont(fields);
    const Generation text(*font, u"pp\np p",
                          [](TextMeshGeneratorSettings& settings)
                          {
                              settings.pixelCorrect = true;
                              settings.lineSpacing = 1.1f;
                              // Centring halves the line width, another source of fractions.
                              settings.alignment = 1;
                          });
    ASSERT_TRUE(text.laidOut);
    const auto whole = [](float value) { return value == std::floor(value); };
    for (size_t vertex = 0; vertex < text.generator->GetVertexCount(); ++vertex)
    {
        EXPECT_TRUE(whole(text.vertices[vertex].position.x)) << vertex;
        EXPECT_TRUE(whole(text.vertices[vertex].position.y)) << vertex;
    }
    for (float advance : text.generator->GetAdvances())
        EXPECT_TRUE(whole(advance));
    // 12 x 1.1 = 13.2.
    EXPECT_THAT(text.Lines(), ElementsAre(Pair(0, 13.0f), Pair(3, 13.0f)));
    const Rectf extents = text.generator->GetExtents();
    EXPECT_TRUE(whole(extents.x) && whole(extents.width));
}

TEST_F(TextMeshGeneratorTest, KerningPairsApplyAcrossSpaces)
{
    StoredFontFields fields = TestFontFields();
    fields.kerningPairs = {{u'A', u'V', -2.0f}};
    Font* font = MakeTestFont(fields);
    const Generation text(*font, u"A V");
    ASSERT_TRUE(text.laidOut);
    // The space lies between the two, yet the pair's -2 is applied before the "V": 5 + 5 - 2 = 8.
    // The line then ends at 8 + 5 = 13.
    EXPECT_EQ(text.Corner(2), Vector3f(8.0f, 0.0f, 0.0f));
    EXPECT_EQ(text.generator->GetWidestLine(), 13.0f);
}

// The image of a quad tag takes the place of the tag's last character: as high as the ascent at the
// font's own size, twice as wide for a texture rectangle twice as wide as high.
TEST_F(TextMeshGeneratorTest, AQuadTagDrawsItsImageInPlaceOfItsLastCharacter)
{
    StoredFontFields fields = TestFontFields();
    fields.ascent = 10.0f;
    Font* font = MakeTestFont(fields);
    const std::u16string tag = u"<quad width=2 height=1>";
    // The position of "b", the first character after the tag.
    const int32_t after = static_cast<int32_t>(tag.size());
    const Generation text(*font, tag + u"b",
                          [](TextMeshGeneratorSettings& settings) { settings.richText = true; });
    ASSERT_TRUE(text.laidOut);
    const size_t first = size_t(after - 1) * 4;
    EXPECT_EQ(text.vertices[first].position, Vector3f(0.0f, 0.0f, 0.0f));
    // The image is as high as the ascent, 10, and 10 * 2 / 1 = 20 wide.
    EXPECT_EQ(text.vertices[first + 2].position, Vector3f(20.0f, 10.0f, 0.0f));
    EXPECT_EQ(text.vertices[first + 1].uv0, Vector2f(2.0f, 1.0f));
    EXPECT_EQ(text.Cursor(after), Vector2f(20.0f, 0.0f));
    // The tag's characters before its last take no room, so the image starts at the line's start.
    EXPECT_EQ(text.Cursor(0), Vector2f(0.0f, 0.0f));
    const dynamic_array<uint16_t>& indices = text.generator->GetIndices(0);
    // Six indices for the image and six for "b"; the other characters of the tag add none.
    ASSERT_EQ(indices.size(), 12u);
    EXPECT_THAT(std::vector<uint16_t>(indices.begin(), indices.begin() + 6),
                ElementsAre(first + 1, first + 2, first, first + 2, first + 3, first));
}

TEST_F(TextMeshGeneratorTest, MaterialTagsPickTheTriangleListAndIndicesFromEightOnAreReported)
{
    Font* font = MakeTestFont();
    const auto rich = [](TextMeshGeneratorSettings& settings) { settings.richText = true; };
    const Generation third(*font, u"<material=3>a</material>", rich);
    // The count is the highest index used plus one, so index 3 alone makes four triangle lists.
    EXPECT_EQ(third.generator->GetMaterialCount(), 4);
    EXPECT_EQ(third.generator->GetIndices(3).size(), 6u);

    for (const std::u16string& text :
         {std::u16string(u"<material=9>a</material>"), std::u16string(u"<material=-2>a</material>")})
    {
        ReportCapture reports;
        const Generation capped(*font, text, rich);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, "Only 8 materials are allowed per TextMesh.");
        // An index out of range, whether too high or negative, is reported once and its glyph goes
        // to list 0 instead of being lost.
        EXPECT_EQ(capped.generator->GetMaterialCount(), 1);
        EXPECT_EQ(capped.generator->GetIndices(0).size(), 6u);
    }
}

// Markup is typed text: a size tag scaled beyond the int range saturates (the line height then takes the
// largest size, 500).
TEST_F(TextMeshGeneratorTest, ASizeTagBeyondTheIntRangeSaturates)
{
    Font* font = MakeTestFont();
    ReportCapture reports;
    reports.Ignore("only supported for dynamic fonts", "a bitmap font takes no size");
    const Generation text(*font, u"<size=2000000000>a</size>",
                          [](TextMeshGeneratorSettings& settings)
                          {
                              settings.richText = true;
                              // 2000000000 * 10 is far above the largest int, 2147483647.
                              settings.sizeTagScale = 10.0f;
                          });
    ASSERT_TRUE(text.laidOut);
    // The opening tag is 17 characters long, so position 17 is the "a". A line of 12 at the font's
    // size 10 becomes 12 * 500 / 10 = 600.
    EXPECT_EQ(text.generator->GetLineHeights()[17], 600.0f);
}
