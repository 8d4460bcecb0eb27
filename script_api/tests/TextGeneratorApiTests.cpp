/*
 * Checks text generation by two routes: the native Populate on hand-filled settings, and the
 * script TextGenerator, which keeps its last results and returns them through counts, lists and
 * arrays. Both routes use the one font that SetUp makes, whose data is replaced by a fixed file so
 * that the measured sizes do not hang on the installed fonts. The native tests mostly compare one
 * population with another instead of with fixed pixel values. The script tests call Populate
 * several times on one generator, so the order of the calls matters in them. The last test stands
 * apart and covers the equality and hash of tracked references.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"
#include "artifacts/generated/common/runtime/TextGeneratorNatives.h"
#include "script_api/objects/TrackedReference.h"
#include "script_api/text/Font.h"
#include "script_api/text/TextGenerator.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using text_generator_natives::PopulationSettings;
using text_generator_natives::TextGeneratorResults;

// Text generation from scripts with a dynamic font of the installed fonts.
class TextGeneratorApiTest : public EngineObjectTest
{
protected:
    // The script font comes first because the engine font is read from its cached pointer. The
    // file's data goes in before SetupDynamicFont, so the dynamic font is set up with it.
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        MakeAwakeManager();
        font = api::Font::CreateFromOSFont(script_runtime::NewStringFromUtf8("Arial"), 16);
        engineFont = static_cast<::Font*>(ScriptingObjectGetCachedPtr(font));
        // DejaVu Sans of fonts-dejavu-core, whatever the installed "Arial" resolves to.
        std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        const std::vector<char> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // A file that cannot be opened gives an empty vector, not an error. The assertion then
        // leaves SetUp before the font is given any data, and googletest does not run the test's
        // body.
        ASSERT_FALSE(data.empty());
        engineFont->SetFontData(data.data(), data.size());
        engineFont->SetupDynamicFont();
    }
    // The base fixture's own registrations are kept by calling it first; the font and texture
    // classes come on top of them.
    void RegisterFurtherClasses() override
    {
        EngineObjectTest::RegisterFurtherClasses();
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterFontClass();
    }

    // One population of the text; box 100 x 100, anchor 0, pivot (0, 1), scale 1, size 20.
    TextGeneratorResults Populate(const std::u16string& text, const PopulationSettings& settings)
    {
        // Each call starts from fresh results, so two populations in one test cannot influence
        // each other through this object. The length passed on counts UTF-16 units, without the
        // terminator.
        TextGeneratorResults results;
        text_generator_natives::Populate(results, text.c_str(), static_cast<int32_t>(text.size()), engineFont,
                                         settings);
        return results;
    }
    // Only colour, size, box and the vertical pivot are set. Everything else keeps the defaults of
    // PopulationSettings, so a test needs to name only the fields it is about.
    static PopulationSettings Box(float width, float height, int32_t size = 20)
    {
        PopulationSettings settings;
        settings.color = ColorRGBA32(255, 255, 255, 255);
        settings.fontSize = size;
        settings.width = width;
        settings.height = height;
        settings.pivotY = 1.0f;
        return settings;
    }

    // Allocating the script object does not run its constructor, so Construct is called by hand
    // before the generator is handed out.
    api::TextGenerator* NewGenerator()
    {
        auto* generator =
            static_cast<api::TextGenerator*>(ScriptingObjectNew(ApiClass("OxlenEngine", "TextGenerator")));
        generator->Construct();
        return generator;
    }
    // The braces give each field a defined start value, so the flags not named here do not vary
    // between runs. That matters because the generator compares settings to decide whether to
    // generate again.
    api::TextGenerationSettings Settings()
    {
        api::TextGenerationSettings settings{};
        settings.font = font;
        settings.color = api::Color{1.0f, 1.0f, 1.0f, 1.0f};
        settings.fontSize = 20;
        settings.lineSpacing = 1.0f;
        settings.scaleFactor = 1.0f;
        settings.extents = api::Vector2{200.0f, 50.0f};
        settings.pivot = api::Vector2{0.5f, 0.5f};
        return settings;
    }

    // Two views of one font: the script object goes into the script settings, while the native
    // Populate takes the engine object behind it. The engine pointer is borrowed from the script
    // object, not owned here.
    api::Font* font = nullptr;
    ::Font* engineFont = nullptr;
};
} // namespace

TEST_F(TextGeneratorApiTest, TheBlockIsPlacedByAnchorAndPivotWithYUpwards)
{
    PopulationSettings settings = Box(100.0f, 100.0f);
    settings.anchor = 4;
    settings.pivotX = 0.5f;
    settings.pivotY = 0.5f;
    const TextGeneratorResults results = Populate(u"Hi", settings);
    ASSERT_TRUE(results.valid);
    ASSERT_EQ(results.lines.size(), 1u);
    ASSERT_EQ(results.characters.size(), 3u) << "the text's length plus one";
    // The results report a box 0.0001 larger than the one asked for, and the placement is worked
    // out from that enlarged height. Using a plain 100 here could round the free space
    // differently.
    const float height = 100.0001f;
    const float lineHeight = static_cast<float>(results.lines[0].height);
    // The block's top: the free space's half, rounded to pixels, above the middle of the box.
    EXPECT_FLOAT_EQ(results.characters[0].cursorPos.y,
                    height * 0.5f - std::floor((height - lineHeight) / 2.0f + 0.5f));
    EXPECT_EQ(results.extentsWidth, 100.0001f);
    EXPECT_EQ(results.extentsHeight, 100.0001f);
}

TEST_F(TextGeneratorApiTest, BestFitTakesTheLargestSizeThatFitsOrElseTheStartSize)
{
    // A box as high as one line at size 27.
    const float height27 = static_cast<float>(Populate(u"Fit", Box(500.0f, 500.0f, 27)).lines[0].height);
    const float height28 = static_cast<float>(Populate(u"Fit", Box(500.0f, 500.0f, 28)).lines[0].height);
    // The two heights must differ, or a box made for size 27 would hold size 28 as well and the
    // expected answer would not be unique.
    ASSERT_LT(height27, height28);
    // The width of 500 leaves ample room for the word, so the height alone decides which size
    // between 10 and 40 is taken.
    PopulationSettings settings = Box(500.0f, height27);
    settings.bestFit = true;
    settings.minSize = 10;
    settings.maxSize = 40;
    EXPECT_EQ(Populate(u"Fit", settings).fontSizeUsedForBestFit, 27);

    // One unit of height is too little even for the smallest size, 10. The result is then the 20
    // that Box set as the font size, neither the minimum nor the maximum.
    settings.height = 1.0f;
    const TextGeneratorResults nothingFits = Populate(u"Fit", settings);
    EXPECT_EQ(nothingFits.fontSizeUsedForBestFit, 20);
}

TEST_F(TextGeneratorApiTest, OverflowWithBoundsReportsTheWidestLineAndATallLineMovesUp)
{
    PopulationSettings settings = Box(10.0f, 100.0f);
    // The line may now run past the box, which is only 10 wide, instead of being wrapped at its
    // edge.
    settings.horizontalOverflow = 1;
    settings.updateBounds = true;
    const TextGeneratorResults wide = Populate(u"A long line", settings);
    EXPECT_GT(wide.extentsWidth, 10.0f);
    // The last entry stands after the final letter, so its cursor marks the end of the line. The
    // distance from the first entry is therefore the full width of the line.
    EXPECT_EQ(wide.extentsWidth, wide.characters.back().cursorPos.x - wide.characters.front().cursorPos.x);

    // The box is 5 high while the font size is 20, so the line is taller than the box whichever
    // anchor is used.
    PopulationSettings lower = Box(200.0f, 5.0f);
    lower.anchor = 7;
    lower.generateOutOfBounds = true;
    // The copy is taken after the other fields are set, so the anchor is the only difference
    // between the two populations.
    PopulationSettings upper = lower;
    upper.anchor = 1;
    const TextGeneratorResults asLower = Populate(u"Tall", lower);
    const TextGeneratorResults asUpper = Populate(u"Tall", upper);
    // Four letters and the closing entry make five. The count is asserted before the first entry
    // is read by index.
    ASSERT_EQ(asLower.characters.size(), 5u);
    ASSERT_EQ(asUpper.characters.size(), 5u);
    EXPECT_EQ(asLower.characters[0].cursorPos.x, asUpper.characters[0].cursorPos.x);
    EXPECT_EQ(asLower.characters[0].cursorPos.y, asUpper.characters[0].cursorPos.y);
}

TEST_F(TextGeneratorApiTest, ANullFontKeepsThePreviousResultsButCountsNothing)
{
    api::TextGenerator* generator = NewGenerator();
    api::TextGenerationSettings settings = Settings();
    EXPECT_TRUE(generator->Populate(script_runtime::NewStringFromUtf8("abc"), settings));
    // Three letters and the closing entry make 4 characters, and each takes 4 vertices, hence 16.
    // The visible count leaves the closing entry out.
    EXPECT_EQ(generator->get_vertexCount(), 16);
    EXPECT_EQ(generator->get_characterCount(), 4);
    EXPECT_EQ(generator->get_visibleCharacterCount(), 3);

    settings.font = nullptr;
    // The text is one letter longer than before, so a population that did run would have changed
    // the counts to those of a four-letter text.
    EXPECT_FALSE(generator->Populate(script_runtime::NewStringFromUtf8("abcd"), settings));
    EXPECT_EQ(generator->get_vertexCount(), 0);
    EXPECT_EQ(generator->get_lineCount(), 0);
    // The list still yields the 16 vertices of "abc" although the count and the array form are
    // empty by now. The size of the list must not be taken for the vertex count after a failed
    // population.
    EXPECT_EQ(generator->get_vertices()->size, 16) << "the previous population's vertices";
    EXPECT_EQ(generator->GetVerticesArray()->length, 0u);
    EXPECT_EQ(RaisedBy([&] { generator->GetVerticesInternal(nullptr); }),
              "System.ArgumentException: The results list cannot be null");

    // Disposal comes last because the generator cannot be used after it: even reading a count
    // raises.
    generator->Dispose();
    EXPECT_EQ(RaisedBy([&] { generator->get_vertexCount(); }), "System.NullReferenceException: GetRef");
}

TEST_F(TextGeneratorApiTest, PopulateGeneratesAgainOnlyForOtherTextOrSettings)
{
    api::TextGenerator* generator = NewGenerator();
    api::TextGenerationSettings settings = Settings();
    ScriptingString* text = script_runtime::NewStringFromUtf8("Cached");
    generator->Populate(text, settings);
    // Reading the vertices sets verticesCached, and a new generation clears it. The flag thus
    // shows whether a later Populate did any work.
    generator->get_vertices();
    ASSERT_TRUE(generator->verticesCached);

    // This is another string object with the same letters, so the text must be compared by content
    // and not by reference.
    generator->Populate(script_runtime::NewStringFromUtf8("Cached"), settings);
    // Turning this flag on does not count as a change of settings: the cached vertices survive the
    // next call.
    settings.allowOutOfBounds = true;
    settings.color.r = 1.0f - 1e-8f;
    generator->Populate(text, settings);
    EXPECT_TRUE(generator->verticesCached) << "equal settings: nothing generated";
    settings.fontSize = 21;
    generator->Populate(text, settings);
    EXPECT_FALSE(generator->verticesCached);

    // A bitmap font takes no size: the cache compares the caller's settings, so the warning comes once.
    auto* bitmap = static_cast<api::Font*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Font")));
    bitmap->Construct();
    settings.font = bitmap;
    // The capture starts just before the two calls, so the single text counted below comes from
    // them alone.
    ConsoleCapture console;
    generator->Populate(text, settings);
    generator->Populate(text, settings);
    EXPECT_EQ(console.Texts().size(), 1u) << console.All();
    EXPECT_TRUE(console.Contains(api::TextGenerator::kSizeAndStyleWarning));
    // An empty text at size 0 gives a visible count of 0.
    settings.fontSize = 0;
    generator->Populate(script_runtime::NewStringFromUtf8(""), settings);
    EXPECT_EQ(generator->get_visibleCharacterCount(), 0);
}

TEST_F(TextGeneratorApiTest, TrackedReferencesCompareByTheirPointers)
{
    // The pointer is written straight into the field, with no constructor run, so any value can be
    // given, including 0.
    auto make = [this](intptr_t pointer)
    {
        auto* reference = static_cast<api::TrackedReference*>(
            ScriptingObjectNew(ApiClass("OxlenEngine", "TrackedReference")));
        reference->m_Ptr = pointer;
        return reference;
    };
    // The value needs more than 32 bits, which lets the hash check at the end see the upper part
    // being dropped.
    api::TrackedReference* a = make(0x1234567890);
    api::TrackedReference* b = make(0x1234567890);
    EXPECT_TRUE(api::TrackedReference::op_Equality(a, b));
    EXPECT_TRUE(a->Equals(b));
    EXPECT_FALSE(a->Equals(script_runtime::NewStringFromUtf8("a")));
    EXPECT_FALSE(api::TrackedReference::op_Equality(a, make(1)));
    // A reference holding pointer 0 equals null, while one holding any other pointer does not.
    EXPECT_TRUE(api::TrackedReference::op_Equality(make(0), nullptr));
    EXPECT_TRUE(api::TrackedReference::op_Equality(nullptr, nullptr));
    EXPECT_FALSE(api::TrackedReference::op_Equality(a, nullptr));
    // The hash keeps the low 32 bits: 0x1234567890 becomes 0x34567890.
    EXPECT_EQ(a->GetHashCode(), static_cast<int32_t>(0x1234567890));
}
