/*
 * Checks rich text markup in three stages: the parser's records for tags in a text, the format
 * stack those records drive, and the textured quad built from a quad tag. The parser tests go
 * through Parse and compare spans, flags and values. The stack test applies parsed tags in text
 * order, since an end tag takes back what an earlier opening tag put on. The geometry test fills a
 * tag by hand and so does not depend on the parser.
 */
#include "Runtime/text/richtext/RichTextQuad.h"
#include "Runtime/text/richtext/RichTextTags.h"
#include "Runtime/text/richtext/TextFormatStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
RichTextTags Parse(const std::u16string& text)
{
    RichTextTags tags;
    ParseRichTextTags(text.data(), static_cast<int32_t>(text.size()), tags);
    return tags;
}

// Start, length and flags of every record.
std::vector<std::vector<int32_t>> Records(const RichTextTags& tags)
{
    std::vector<std::vector<int32_t>> records;
    for (const RichTextTag& tag : tags)
        records.push_back({tag.start, tag.length, tag.flags});
    return records;
}

// Also the colour that the parser tests expect of a tag without a readable colour.
const ColorRGBA32 kWhite(0xFF, 0xFF, 0xFF, 0xFF);
const ColorRGBA32 kRed(0xFF, 0x00, 0x00, 0xFF);
} // namespace

// The low bits of the flags name the tag (0x1 bold, 0x2 italic, 0x4 colour, 0x8 size, 0x20 quad),
// and 0x8000 marks its end. In the first case the opening tag covers characters 0 to 2 and the end
// tag 5 to 8. In the cases with markup that does not pair up or cannot be read, no record at all
// is expected, not even for the tags that are well formed.
TEST(RichTextTags, TagsAreFoundWithTheirSpansAndFlags)
{
    struct Case
    {
        std::u16string text;
        std::vector<std::vector<int32_t>> records;
    };
    const Case cases[] = {
        {u"<b>Hi</b>", {{0, 3, 0x1}, {5, 4, 0x8001}}},
        {u"<b><color=red>Word</color></b>", {{0, 3, 0x1}, {3, 11, 0x4}, {18, 8, 0x8004}, {26, 4, 0x8001}}},
        {u"<B><I>x</i></b>", {{0, 3, 0x1}, {3, 3, 0x2}, {7, 4, 0x8002}, {11, 4, 0x8001}}},
        {u"<SIZE=20>x</Size>", {{0, 9, 0x8}, {10, 7, 0x8008}}},
        {u"<\u0162>x</b>", {{0, 3, 0x1}, {4, 4, 0x8001}}}, // names are read on the low 8 bits
        {u"a<quad>b", {{1, 6, 0x20}, {1, 0, 0x8020}}},     // the automatic end follows an opening quad
        {u"<b>x", {}},                                     // left open
        {u"<b><i>bicd</b></i>", {}},                       // closed crosswise
        {u"<b>a<x=1></b>", {}},                            // a quad attribute used as a tag
        {u"<width>", {}},
        {u"<quad></quad>", {}}, // an explicit end closes the quad twice
        {u"<bold>x<b", {}},     // no tag name, and a tag cut off by the end
        {u"1 < 2 <", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Records(Parse(c.text)), c.records) << std::string(c.text.begin(), c.text.end());
}

TEST(RichTextTags, ValuesOfColourSizeAndMaterial)
{
    struct Case
    {
        std::u16string text;
        ColorRGBA32 color;
        int32_t size;
        int32_t material;
    };
    // In the short colour form each digit is doubled, so #F008 becomes FF 00 00 88. A size is read
    // up to the first character that is no digit, as 12px shows.
    const Case cases[] = {
        {u"<color=#F008></color>", {0xFF, 0x00, 0x00, 0x88}, 0, 0},
        {u"<color=\"red\"></color>", kRed, 0, 0},
        {u"<color='LightBlue'></color>", {0xAD, 0xD8, 0xE6, 0xFF}, 0, 0},
        {u"<color=\"\"></color>", kWhite, 0, 0}, // two characters keep their quotes
        {u"<color=nosuch></color>", kWhite, 0, 0},
        {u"<size=12px></size>", kWhite, 12, 0},
        {u"<size='24'></size>", kWhite, 24, 0},
        {u"<size=abc></size>", kWhite, 0, 0},
        {u"<material=3></material>", kWhite, 0, 3},
    };
    for (const Case& c : cases)
    {
        const RichTextTags tags = Parse(c.text);
        // A value that cannot be read does not invalidate the tag: both the opening and the end
        // record are still there, with the default value.
        ASSERT_EQ(tags.size(), 2u) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(tags[0].color, c.color) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(tags[0].size, c.size);
        EXPECT_EQ(tags[0].material, c.material);
        // The span runs from the opening bracket, here at 0, through the closing one.
        EXPECT_EQ(tags[0].length, static_cast<int32_t>(c.text.find(u'>')) + 1);
    }
}

TEST(RichTextTags, QuadAttributes)
{
    const RichTextTags tags =
        Parse(u"<quad material=1 size=20 x=0.5 y=0.25 width=2 height=oops color=#FF000080 bold=1>!");
    ASSERT_EQ(tags.size(), 2u);
    const RichTextTag& quad = tags[0];
    // Colour, size and material attributes set the same bits as the tags of those names. The
    // position and extent attributes and the unknown bold=1 add none.
    EXPECT_EQ(quad.flags, 0x20 | 0x4 | 0x8 | 0x10);
    EXPECT_EQ(quad.length, 81);
    EXPECT_EQ(quad.material, 1);
    EXPECT_EQ(quad.size, 20);
    EXPECT_EQ(quad.quadX, 0.5f);
    EXPECT_EQ(quad.quadY, 0.25f);
    EXPECT_EQ(quad.quadWidth, 2.0f);
    EXPECT_EQ(quad.quadHeight, 1.0f); // unreadable: the default
    EXPECT_EQ(quad.color, ColorRGBA32(0xFF, 0x00, 0x00, 0x80));
    // The automatic end repeats the attribute bits of its quad, but covers no characters.
    EXPECT_EQ(tags[1].flags, quad.flags | 0x8000);
    EXPECT_EQ(tags[1].length, 0);

    // A quad cut off by the end of the text reaches one past it.
    const RichTextTags open = Parse(u"ab<quad x=1");
    ASSERT_EQ(open.size(), 2u);
    // The text has 11 characters and the tag starts at 2, so its length is 10. The end of such a
    // span is not a position in the text.
    EXPECT_EQ(open[0].start + open[0].length, 12);
}

TEST(RichTextTags, TheFormatStackFollowsTheTags)
{
    const TextFormat base{0, kWhite, 16, 0};
    TextFormatStack stack(base);
    const RichTextTags tags = Parse(u"<b><color=red><size=30><material=2>x</material></size></color></b>");
    ASSERT_EQ(tags.size(), 8u);
    // The first four records are the opening tags, from the outermost in, and the last four their
    // ends, from the innermost out.
    for (size_t i = 0; i < 4; ++i)
        stack.Apply(tags[i]);
    EXPECT_EQ(stack.Top().style, 1);
    EXPECT_EQ(stack.Top().color, kRed);
    EXPECT_EQ(stack.Top().size, 30);
    EXPECT_EQ(stack.Top().material, 2);
    stack.Apply(tags[4]);
    stack.Apply(tags[5]);
    // Ending the size brings back the base's 16, while the colour, opened further out, still
    // holds.
    EXPECT_EQ(stack.Top().size, 16);
    EXPECT_EQ(stack.Top().color, kRed);
    stack.Apply(tags[6]);
    stack.Apply(tags[7]);
    stack.Apply(tags[7]); // never below the base
    EXPECT_EQ(stack.Depth(), 1u);
    EXPECT_EQ(stack.Top().style, 0);
    EXPECT_EQ(stack.Top().color, kWhite);

    // Italic inside bold keeps both bits.
    const RichTextTags nested = Parse(u"<b><i>x</i></b>");
    // The stack is back at its base here, so the expected style 3 comes from these two tags alone
    // (1 for bold, 2 for italic).
    stack.Apply(nested[0]);
    stack.Apply(nested[1]);
    EXPECT_EQ(stack.Top().style, 3);
}

TEST(RichTextTags, QuadGeometry)
{
    RichTextTag tag;
    tag.flags = kRichTextQuad;
    tag.quadX = 0.5f;
    tag.quadY = 0.25f;
    tag.quadWidth = 2.0f;
    tag.quadHeight = 1.0f;
    // The format size 0 stands for the font's own size, so the ascent is not scaled.
    const TextFormat format{0, kRed, 0, 0};
    // A quad of width 2 and height 1 on a font of ascent 10 at its own size: 20 by 10.
    const RichTextQuad quad = MakeRichTextQuad(tag, format, 10.0f, 16, Vector3f(5, 2, 1), 7, true);
    // The height is the ascent, and the width follows from the quad's proportions: 10 * 2 / 1 =
    // 20.
    EXPECT_EQ(quad.width, 20.0f);
    EXPECT_EQ(quad.height, 10.0f);
    EXPECT_EQ(quad.advance, 20.0f);
    EXPECT_EQ(quad.color, kRed);
    const Vector3f positions[4] = {{5, 2, 1}, {25, 2, 1}, {25, 12, 1}, {5, 12, 1}};
    // v runs against y: the two corners at the smaller y take 0.25 + 1 = 1.25, and those at the
    // larger y 0.25.
    const Vector2f uvs[4] = {{0.5f, 1.25f}, {2.5f, 1.25f}, {2.5f, 0.25f}, {0.5f, 0.25f}};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quad.positions[i], positions[i]) << i;
        EXPECT_EQ(quad.uvs[i], uvs[i]) << i;
    }
    // The position 7 passed above lies just after the tag, so the quad uses the four vertices of
    // the character before it, from (7 - 1) * 4 = 24 on.
    EXPECT_EQ(std::vector<int32_t>(quad.indices, quad.indices + 6),
              std::vector<int32_t>({25, 26, 24, 26, 27, 24}));

    struct Case
    {
        int32_t formatSize, fontSize;
        float quadWidth;
        bool pixelCorrect;
        float height, width, advance;
    };
    // The first case gives 10 * 32 / 16 = 20. Pixel correction rounds the advance, 12.5 to 13, but
    // leaves the drawn width at 12.5.
    const Case cases[] = {
        {32, 16, 1, true, 20, 20, 20},       // the format's size scales the ascent
        {0, 0, 1, true, 10, 10, 10},         // a font without size: the ascent
        {0, 16, 1.25f, true, 10, 12.5f, 13}, // rounded to pixels
        {0, 16, 1.25f, false, 10, 12.5f, 12.5f},
    };
    for (const Case& c : cases)
    {
        // The tag's height stays 1 from above, so this value is also the ratio of width to height.
        tag.quadWidth = c.quadWidth;
        const RichTextQuad scaled = MakeRichTextQuad(tag, TextFormat{0, kWhite, c.formatSize, 0}, 10.0f,
                                                     c.fontSize, Vector3f(), 1, c.pixelCorrect);
        EXPECT_EQ(scaled.height, c.height) << c.formatSize << " " << c.fontSize;
        EXPECT_EQ(scaled.width, c.width) << c.formatSize << " " << c.fontSize;
        EXPECT_EQ(scaled.advance, c.advance) << c.formatSize << " " << c.fontSize;
    }
}
