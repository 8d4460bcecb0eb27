/*
 * Checks how a text font definition becomes a font with metrics, glyphs and kernings, how bad
 * definitions are refused, and how the font store caches results. Tests build a small valid
 * definition from string pieces, change one spot by text replacement, wrap it in a text asset and
 * load it. Loading goes through FontStore::GetFont where caching matters and through
 * SpriteFont::Create where only parsing does. A refused definition must give null, one console
 * line and an unchanged cache.
 */
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/text/FontTexts.h"
#include "sprite_ui/text/SpriteFont.h"
#include "support/KitBehaviourFixture.h"
#include "support/NotPlaying.h"

#include <string>

namespace
{
using SpriteUI::FontStore;
using SpriteUI::SpriteChar;
using SpriteUI::SpriteFont;
namespace FontTexts = SpriteUI::FontTexts;

// Three glyphs in a 256 × 128 texture ('V' kerned by -2 after 'A') and a page record between common and
// chars.
constexpr const char* kHeader = "info face=\"Test Sans\" size=-32 bold=0\n"
                                "common lineHeight=40 base=30 scaleW=256 scaleH=128 pages=1\n"
                                "page id=0 file=\"test.png\"\n";
// The order matters: the space (id 32) is last, so it is the glyph lost when the declared count is
// too small.
constexpr const char* kGlyphs =
    "char id=65 x=10 y=20 width=8 height=12 xoffset=1 yoffset=3 xadvance=9 page=0\n"
    "char id=86 x=20 y=20 width=9 height=12 xoffset=0 yoffset=3 xadvance=10 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n";
constexpr const char* kKerning = "kernings count=1\nkerning first=65 second=86 amount=-2\n";

// The count is a string so that a test can write values such as -1 that a parser has to refuse.
std::string Definition(const std::string& charsCount = "3")
{
    return std::string(kHeader) + "chars count=" + charsCount + "\n" + kGlyphs + kKerning;
}

class SpriteFontTest : public KitBehaviourTest
{
protected:
    SpriteFontTest() : KitBehaviourTest(nullptr) {}

    static OxlenEngine::TextAsset* Asset(const std::string& text, const char* name = "TestFont")
    {
        TextAsset* asset = Produce<TextAsset>();
        asset->SetScript(EngineString(text.c_str()), false);
        asset->SetName(name);
        return HandleOf<OxlenEngine::TextAsset>(asset);
    }
    static ScriptingString* S(const char* text) { return ScriptingStringNew(text); }
    // The store's array may still be null before a first font is cached, which counts as zero
    // fonts.
    static int32_t CachedFonts()
    {
        return FontStore::fonts != nullptr ? static_cast<int32_t>(FontStore::fonts->length) : 0;
    }
};

TEST_F(SpriteFontTest, TheDefinitionGivesMetricsGlyphsKerningAndWidths)
{
    SpriteFont* font = FontStore::GetFont(Asset(Definition()));
    ASSERT_NE(font, nullptr);
    // The definition says size=-32; the sign is dropped.
    EXPECT_EQ(font->get_FontSize(), 32);
    EXPECT_EQ(font->get_LineHeight(), 40);
    EXPECT_EQ(font->get_BaseHeight(), 30);
    // The quoted face is "Test Sans", but the name ends at its first space.
    EXPECT_EQ(Text(font->faceName), "Test");
    EXPECT_EQ(font->get_AdvanceScale(), 1.0f);
    // The table has one entry more than the declared count, so three glyphs leave the fourth entry
    // null. Code that walks the table has to expect null entries.
    ASSERT_EQ(font->chars->length, 4u);
    EXPECT_EQ((*font->chars)[3], nullptr);

    SpriteChar* a = font->GetSpriteChar(u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, 65);
    // The pixel rectangle is divided by the 256 × 128 texture: x = 10 / 256, width = 8 / 256,
    // height = 12 / 128. The file measures y from the top and the UVs from the bottom, so y = 1 -
    // (20 + 12) / 128 = 0.75.
    EXPECT_FLOAT_EQ(a->uv.x, 0.0390625f);
    EXPECT_FLOAT_EQ(a->uv.y, 0.75f);
    EXPECT_FLOAT_EQ(a->uv.width, 0.03125f);
    EXPECT_FLOAT_EQ(a->uv.height, 0.09375f);
    EXPECT_EQ(a->xOffset, 1.0f);
    // The vertical offset changes sign, since the file counts downwards and the font upwards.
    EXPECT_EQ(a->yOffset, -3.0f);
    EXPECT_EQ(a->xAdvance, 9.0f);
    SpriteChar* v = font->GetSpriteChar(u'V');
    // A pair is stored on its second character and looked up by the one before it, so 'V' knows
    // about 'A' but 'A' knows nothing about 'V'.
    EXPECT_EQ(v->GetKerning(u'A'), -2.0f);
    EXPECT_EQ(v->GetKerning(u'V'), 0.0f);
    EXPECT_EQ(a->GetKerning(u'V'), 0.0f);
    EXPECT_EQ(font->GetAdvance(u'V'), 10.0f);
    // The advance of 10 plus the kerning of -2.
    EXPECT_EQ(font->GetAdvanceAfter(u'A', u'V'), 8.0f);
    EXPECT_EQ(font->GetAdvanceAfter(u'A', u'?'), 0.0f);

    // A missing character adds nothing, but the next one's kerning is looked up against it.
    EXPECT_EQ(font->GetWidth(S("AV")), 17.0f);
    // Advances 9 + 0 + 10 give 19. The kerning of -2 that makes "AV" 17 is not applied, because
    // 'V' now follows '?'.
    EXPECT_EQ(font->GetWidth(S("A?V")), 19.0f);
    EXPECT_EQ(font->GetWidth(S("")), 0.0f);
    // An end far beyond the string is tolerated, and a start at or past the end, as two lines
    // below, gives zero.
    EXPECT_EQ(font->GetWidthRange(S("xAV"), 1, 99), 17.0f);
    EXPECT_EQ(font->GetWidthRange(S("AV"), 1, 0), 0.0f);
    EXPECT_EQ(font->GetWidthRange(S("AV"), 2, 3), 0.0f);
    EXPECT_FALSE(font->ContainsCharacter(u'?'));
    EXPECT_TRUE(font->ContainsCharacter(u' '));
    // The '?' and 'x' go because the font has no glyph for them, yet line break, tab, '#',
    // brackets, parentheses and comma stay although it has none for those either.
    EXPECT_EQ(Text(font->RemoveUnsupportedCharacters(S("A?V\n#[\t](),x"))), "AV\n#[\t](),");
}

TEST_F(SpriteFontTest, TheInfoScaleMultipliesAdvancesAndKerningsOnce)
{
    std::string definition = Definition();
    // The scale takes the place of the bold key in the info record. It is negative to show that
    // only its magnitude, 2, is used.
    definition.replace(definition.find("bold=0"), 6, "advanceScale=-2");
    SpriteFont* font = FontStore::GetFont(Asset(definition));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->get_AdvanceScale(), 2.0f);
    EXPECT_EQ(font->GetAdvance(u'A'), 18.0f);
    EXPECT_EQ(font->GetSpriteChar(u'V')->GetKerning(u'A'), -4.0f);
    // Advances and kerning scale together: (9 + 10 - 2) × 2 = 34.
    EXPECT_EQ(font->GetWidth(S("AV")), 34.0f);
    // A later scale rescales the advances and takes the kernings from the amounts as read.
    font->set_AdvanceScale(3.0f);
    // The advance was already 18, so it becomes 18 × 3 = 54, whereas the kerning is -2 × 3 = -6
    // and not -4 × 3.
    EXPECT_EQ(font->GetAdvance(u'A'), 54.0f);
    EXPECT_EQ(font->GetSpriteChar(u'V')->GetKerning(u'A'), -6.0f);
}

TEST_F(SpriteFontTest, TheCountSizesTheTableWhateverTheNumberOfCharacterLines)
{
    // Entries are the count plus one. With a count of 1 the two entries hold 'A' and 'V', so the
    // space is dropped while the kerning of 'V' still works.
    const struct
    {
        const char* count;
        uint64_t entries;
        bool hasSpace;
    } cases[] = {{"1", 2, false}, {"3", 4, true}, {"5", 6, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.count);
        // Create parses directly without the store, so each case gets a font of its own.
        SpriteFont* font = SpriteFont::Create(Asset(Definition(c.count)));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->chars->length, c.entries);
        EXPECT_EQ(font->ContainsCharacter(u' '), c.hasSpace);
        EXPECT_EQ(font->GetSpriteChar(u'V')->GetKerning(u'A'), -2.0f);
        // Entries after the three glyphs must stay null; for a count of 1 the loop does not run.
        for (uint64_t i = 3; i < c.entries; ++i)
            EXPECT_EQ((*font->chars)[i], nullptr);
    }
}

TEST_F(SpriteFontTest, AKerningPairForAMissingCharacterIsCountedAndDropped)
{
    std::string definition = Definition();
    definition.replace(definition.find("kernings count=1"), 16, "kernings count=2");
    // A replacement of length zero inserts the new line ahead of the valid pair, so the valid pair
    // is read only if the dropped one does not stop the loading. Character 90 has no glyph here.
    definition.replace(definition.find("kerning first"), 0, "kerning first=65 second=90 amount=-7\n");
    SpriteFont* font = SpriteFont::Create(Asset(definition));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetSpriteChar(u'V')->GetKerning(u'A'), -2.0f);
    // 'A' is never the second character of a pair, so it has no kerning table at all; readers must
    // allow for null.
    EXPECT_EQ(font->GetSpriteChar(u'A')->kernings, nullptr);
}

TEST_F(SpriteFontTest, ManyPagesAreReportedAndTheFontStillLoads)
{
    std::string definition = Definition();
    // Several pages are reported but not fatal, unlike the faults in the next test.
    definition.replace(definition.find("pages=1"), 7, "pages=2");
    ConsoleCapture console;
    SpriteFont* font = SpriteFont::Create(Asset(definition));
    EXPECT_NE(font, nullptr);
    EXPECT_TRUE(
        console.Contains(std::string(FontTexts::kManyPagesBefore) + "Test" + FontTexts::kManyPagesAfter));
}

TEST_F(SpriteFontTest, AnAbandonedLoadLogsOnceCreatesNoFontAndCachesNothing)
{
    const std::string missingKey = std::string(FontTexts::kMissingKeyBefore) + "scaleH" +
                                   FontTexts::kMissingKeyBetween + "Broken" + FontTexts::kMissingKeyAfter;
    const std::string badCount =
        std::string(FontTexts::kBadCharsCountBefore) + "Broken" + FontTexts::kBadCharsCountAfter;
    const std::string badRecord =
        std::string(FontTexts::kBadRecordBefore) + "Broken" + FontTexts::kBadRecordAfter;
    // Changes the first match only. If the searched text is absent, std::string::replace throws,
    // so an edit to the shared definition cannot silently turn a case into a valid font.
    auto replaced = [](std::string text, const char* from, const char* to)
    { return text.replace(text.find(from), std::string(from).size(), to); };
    // Most cases break one value of a valid definition. Less obvious ones: id 70000 does not fit a
    // 16-bit character, the extra kerning line makes the pair of 'A' and 'V' occur twice, and x
    // and width of 3e38 are finite floats whose sum is not. The error holds only the start of the
    // offending record, since it is searched for within the logged line.
    const struct
    {
        std::string definition;
        std::string error;
    } cases[] = {
        {replaced(Definition(), "scaleH=128 ", ""), missingKey},
        {replaced(Definition(), "char id=86", "char id=65"), badRecord + "char id=65 x=20"},
        {replaced(Definition(), "kernings count=1\n",
                  "kernings count=2\nkerning first=65 second=86 amount=1\n"),
         badRecord + "kerning first=65 second=86 amount=-2"},
        {replaced(Definition(), "char id=86", "char id=70000"), badRecord + "char id=70000"},
        {replaced(Definition(), "xadvance=9", "xadvance=nine"), badRecord + "char id=65"},
        {Definition("-1"), badCount},
        {Definition("1000000000"), badCount},
        {replaced(Definition(), "chars count=3", "chars"), badCount},
        {replaced(Definition(), "bold=0", "advanceScale=nan"), badRecord + "info face="},
        {replaced(Definition(), "bold=0", "advanceScale=-inf"), badRecord + "info face="},
        // Finite scales whose advances a long text would sum beyond the float range.
        {replaced(Definition(), "bold=0", "advanceScale=1e38"), badRecord + "info face="},
        {replaced(Definition(), "bold=0", "advanceScale=-1e29"), badRecord + "info face="},
        {replaced(replaced(Definition(), "bold=0", "advanceScale=1e20"), "xadvance=9", "xadvance=2000000000"),
         badRecord + "info face="},
        {replaced(Definition(), "x=10", "x=nan"), badRecord + "char id=65"},
        {replaced(Definition(), "x=10 y=20 width=8", "x=3e38 y=20 width=3e38"), badRecord + "char id=65"},
        {replaced(Definition(), "scaleW=256", "scaleW=0"), badRecord + "common lineHeight=40"},
        {replaced(Definition(), "scaleH=128", "scaleH=0"), badRecord + "common lineHeight=40"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.definition);
        ConsoleCapture console;
        EXPECT_EQ(FontStore::GetFont(Asset(c.definition, "Broken")), nullptr);
        const std::vector<ConsoleCapture::Line> lines = console.Texts();
        // Exactly one line means that loading stops at the first fault and no later step reports
        // it again.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(c.error), std::string::npos) << lines[0].text;
        // A refused font must not take a slot in the store.
        EXPECT_EQ(CachedFonts(), 0);
    }
}

// Without its info, common or chars record a definition would load as a font without characters: it is
// refused with one error naming the first record it lacks.
TEST_F(SpriteFontTest, ADefinitionWithoutARequiredRecordIsRefused)
{
    const std::string info = "info face=\"Test Sans\" size=-32\n";
    const std::string common = "common lineHeight=40 base=30 scaleW=256 scaleH=128 pages=1\n";
    const std::string chars =
        "chars count=1\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=9\n";
    // About a million characters of line ends and NULs with no record in them; such input has to
    // end in the same single error as an empty definition.
    std::string lineEndsAndNuls;
    for (int32_t i = 0; i < 1 << 19; ++i)
        lineEndsAndNuls += std::string(1, '\n') + '\0';
    // The named record is the first one lacking in the order info, common, chars. Order in the
    // text counts too: a chars record placed before info and common is reported as missing.
    const struct
    {
        std::string definition;
        const char* missing;
    } cases[] = {
        {common + chars, "info"},         {info + chars, "common"},  {info + common, "chars"},
        {chars + info + common, "chars"}, {lineEndsAndNuls, "info"}, {"", "info"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.missing);
        ConsoleCapture console;
        EXPECT_EQ(FontStore::GetFont(Asset(c.definition, "Bare")), nullptr);
        const std::vector<ConsoleCapture::Line> lines = console.Texts();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(std::string(FontTexts::kMissingRecordBefore) + "Bare" +
                                     FontTexts::kMissingRecordBetween + c.missing +
                                     FontTexts::kMissingRecordAfter),
                  std::string::npos)
            << lines[0].text;
        EXPECT_EQ(CachedFonts(), 0);
    }
    // Page and kerning records are optional, as this definition has neither.
    EXPECT_NE(FontStore::GetFont(Asset(info + common + chars)), nullptr) << "the three records suffice";
}

TEST_F(SpriteFontTest, TheStoreParsesAnAssetOnceWhilePlayingAndAgainOutsidePlay)
{
    OxlenEngine::TextAsset* asset = Asset(Definition());
    // While playing, the same asset gives back the same font object, not merely an equal one.
    SpriteFont* first = FontStore::GetFont(asset);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FontStore::GetFont(asset), first);
    EXPECT_EQ(FontStore::GetFont(nullptr), nullptr);
    SpriteFont* other = FontStore::GetFont(Asset(Definition(), "Other"));
    EXPECT_NE(other, first);
    EXPECT_EQ(CachedFonts(), 2);

    // Until the end of the test the playing flag answers false, and each request parses the asset
    // again.
    ScopedNotPlaying editing;
    SpriteFont* reread = FontStore::GetFont(asset);
    EXPECT_NE(reread, first);
    // The new font replaces the old one in its slot, so the other font keeps its index and the
    // count stays at two. A pointer kept from before still refers to the earlier font object.
    EXPECT_EQ((*FontStore::fonts)[0], reread);
    EXPECT_EQ((*FontStore::fonts)[1], other);
    EXPECT_EQ(CachedFonts(), 2);
}
} // namespace
