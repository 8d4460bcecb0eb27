/*
 * Checks the text component from its font settings to its mesh and its preferred sizes. A text
 * that changes marks layout, vertices or material dirty, and listeners write these marks to
 * g_GraphicTrace in order; a font tracker passes texture rebuilds on to the texts using that font.
 * Mesh tests call the fill directly and compare it with the generator's result scaled by pixels
 * per unit. Most trace checks first run RebuildAndDraw, so that marks left from creating the text
 * are not mixed with those under test.
 */
#include "Runtime/imgui/GUIScriptValueTypes.h"
#include "Runtime/testsupport/script_api/ScriptFieldTransfer.h"
#include "script_api/text/CharacterInfo.h"
#include "support/TextFixture.h"
#include "ui_package/core/FontData.h"
#include "ui_package/core/FontUpdateTracker.h"
#include "ui_package/core/VertexHelper.h"
#include "ui_package/layout/LayoutElement.h"
#include "ui_package/layout/LayoutGroup.h"
#include "ui_package/layout/LayoutRebuilder.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::FontData;
using UIPackage::FontUpdateTracker;
using TextGraphic = UIPackage::Text;
using UIPackage::VertexHelper;

// Adds script field transfers to the text fixture, for the test that stores and loads font data,
// along with helpers that look into the tracker, the generator and the mesh.
class TextTest : public TextGraphicTest
{
protected:
    void SetUp() override
    {
        // The transfers are made before the base fixture is set up and released after it is torn
        // down, so they are there for its whole life.
        transfers.emplace();
        TextGraphicTest::SetUp();
    }
    void TearDown() override
    {
        TextGraphicTest::TearDown();
        transfers.reset();
    }

    // Traces "<label> layout", "<label> vertices" and "<label> material" as the text marks itself dirty.
    static void Listen(TextGraphic* text, const std::string& label)
    {
        text->RegisterDirtyLayoutCallback(Listener(label + " layout"));
        text->RegisterDirtyVerticesCallback(Listener(label + " vertices"));
        text->RegisterDirtyMaterialCallback(Listener(label + " material"));
    }
    static api::Events::OxlenAction* Listener(const std::string& label)
    {
        // The delegate is bound to a fresh listener object whose label says which text and which
        // kind of mark called it. Ping is looked up by name with no parameters.
        auto* listener = script_runtime::New<DirtyListener>();
        listener->label = script_runtime::NewStringFromUtf8(label.c_str());
        return static_cast<api::Events::OxlenAction*>(api::Delegate::Create(
            script_runtime::ClassOf<api::Events::OxlenAction>(), listener,
            ScriptingClassFindMethod(script_runtime::ClassOf<DirtyListener>(), "Ping", 0)));
    }
    // The texts tracked under the font.
    static std::vector<TextGraphic*> Tracked(api::Font* font)
    {
        std::vector<TextGraphic*> texts;
        // The two static lists run in parallel: the texts at index i belong to the font at index
        // i. The font list may still be null, which counts as no fonts.
        auto* fonts = FontUpdateTracker::s_TrackedFonts;
        for (int32_t i = 0; fonts != nullptr && i < fonts->GetCount(); ++i)
            if ((*fonts)[i] == font)
                for (int32_t j = 0; j < (*FontUpdateTracker::s_TrackedTexts)[i]->GetCount(); ++j)
                    texts.push_back((*(*FontUpdateTracker::s_TrackedTexts)[i])[j]);
        return texts;
    }
    static int32_t TrackedFontCount()
    {
        return FontUpdateTracker::s_TrackedFonts == nullptr ? 0
                                                            : FontUpdateTracker::s_TrackedFonts->GetCount();
    }
    // The positions the text's own fill writes into a fresh builder.
    static std::vector<api::Vector3> Populate(TextGraphic* text)
    {
        VertexHelper* helper = VertexHelper::Make();
        // The fill also brings the text's generator up to date, so Generated has to be called
        // after this one to describe the same text and settings.
        text->OnPopulateMesh(helper);
        std::vector<api::Vector3> positions;
        for (int32_t i = 0; i < helper->get_currentVertCount(); ++i)
        {
            api::UIVertex vertex{};
            helper->PopulateUIVertex(vertex, i);
            positions.push_back(vertex.position);
        }
        return positions;
    }
    // The generator's last result, all but its last four vertices.
    static std::vector<api::Vector3> Generated(TextGraphic* text)
    {
        ScriptingList<api::UIVertex>* vertices = text->get_cachedTextGenerator()->get_vertices();
        std::vector<api::Vector3> positions;
        // With 12 vertices the loop stops after index 7 and returns 8 positions; with 4 it returns
        // none.
        for (int32_t i = 0; i + 4 < vertices->GetCount(); ++i)
            positions.push_back((*vertices)[i].position);
        return positions;
    }
    // The mesh positions are the generated ones divided by the pixels per unit.
    static void ExpectDivided(const std::vector<api::Vector3>& positions,
                              const std::vector<api::Vector3>& generated, float pixelsPerUnit)
    {
        // The sizes must match before the loop may index both lists. A failed assertion leaves
        // only this helper, not the test that called it.
        ASSERT_EQ(positions.size(), generated.size());
        for (size_t i = 0; i < positions.size(); ++i)
        {
            EXPECT_FLOAT_EQ(positions[i].x, generated[i].x / pixelsPerUnit) << "vertex " << i;
            EXPECT_FLOAT_EQ(positions[i].y, generated[i].y / pixelsPerUnit) << "vertex " << i;
        }
    }
    // A bitmap font of the size with one 10-unit glyph, "a".
    static api::Font* BitmapFont(int32_t size)
    {
        auto* font = script_runtime::New<api::Font>();
        font->Construct();
        auto* characters = static_cast<ScriptingArrayOf<api::CharacterInfo>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<api::CharacterInfo>(), 1));
        api::CharacterInfo& glyph = (*characters)[0];
        glyph.index = 'a';
        glyph.uv = api::Rect{0.0f, 0.0f, 0.5f, 0.5f};
        glyph.vert = api::Rect{0.0f, 0.0f, 10.0f, -10.0f};
        glyph.width = 10.0f;
        font->set_characterInfo(characters);
        // The size is set on the native font behind the script object, since the pixels per unit
        // of a bitmap font depend on it.
        static_cast<::Font*>(font->GetCachedPtr())->SetFontSize(size);
        return font;
    }

    // Being optional, it can be made and released at chosen points in SetUp and TearDown instead
    // of living as long as the fixture object.
    std::optional<ScriptFieldTransfers> transfers;
};

TEST_F(TextTest, FontDataDefaultsAndLoadsItsSizesClamped)
{
    // A bare object holds zeros; the usual values come only from get_defaultFontData.
    auto* plain = script_runtime::New<FontData>();
    EXPECT_EQ(plain->m_FontSize, 0);
    EXPECT_FALSE(plain->m_RichText);
    EXPECT_EQ(plain->m_LineSpacing, 0.0f);

    FontData* defaults = FontData::get_defaultFontData();
    EXPECT_EQ(defaults->get_font(), nullptr);
    EXPECT_EQ(defaults->get_fontSize(), 14);
    EXPECT_EQ(defaults->get_minSize(), 10);
    EXPECT_EQ(defaults->get_maxSize(), 40);
    EXPECT_TRUE(defaults->get_richText());
    EXPECT_FALSE(defaults->get_bestFit());
    EXPECT_EQ(defaults->get_lineSpacing(), 1.0f);
    EXPECT_EQ(defaults->get_fontStyle(), api::FontStyle::Normal);
    EXPECT_EQ(defaults->get_alignment(), api::TextAnchor::UpperLeft);
    EXPECT_EQ(defaults->get_horizontalOverflow(), 0);
    EXPECT_EQ(defaults->get_verticalOverflow(), 0);

    // Stored sizes out of range load clamped to 0 .. 300.
    defaults->set_fontSize(500);
    defaults->set_minSize(-4);
    defaults->set_maxSize(301);
    // The target starts with zeros, so a line spacing of 1 can only have come from the stored
    // data. The sizes 500, -4 and 301 arrive as 300, 0 and 300.
    auto* loaded = script_runtime::New<FontData>();
    ReadPlain(loaded, Write(defaults));
    EXPECT_EQ(loaded->get_fontSize(), 300);
    EXPECT_EQ(loaded->get_minSize(), 0);
    EXPECT_EQ(loaded->get_maxSize(), 300);
    EXPECT_EQ(loaded->get_lineSpacing(), 1.0f) << "the other fields load as stored";
}

TEST_F(TextTest, TheTrackerKeepsEachTextOnceUnderItsFontAndSubscribesOnce)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TextGraphic* first = NewText("first", canvas->get_gameObject(), dynamicFont, "first");
    // Enabling the text has already tracked it, so this second call must not add another entry.
    FontUpdateTracker::TrackText(first);
    EXPECT_THAT(Tracked(dynamicFont), ElementsAre(first)) << "tracked when enabled, and only once";
    TextGraphic* unset = NewText("unset", canvas->get_gameObject(), nullptr, "no font");
    EXPECT_EQ(TrackedFontCount(), 1) << "a text without a font is never tracked";

    // The last text of a font takes the font's entry with it; tracking again makes a new one.
    first->set_enabled(false);
    EXPECT_EQ(TrackedFontCount(), 0);
    first->set_enabled(true);
    EXPECT_THAT(Tracked(dynamicFont), ElementsAre(first));

    // One rebuild of the font tells the text once, however often its list was made.
    RebuildAndDraw({canvas});
    Listen(first, "first");
    // The text without a font listens too, so the trace also shows that the rebuild passes it by.
    Listen(unset, "unset");
    api::Font::InvokeTextureRebuilt_Internal(dynamicFont);
    EXPECT_THAT(g_GraphicTrace, ElementsAre("first layout", "first vertices", "first material"));

    // A font no text uses: nothing.
    g_GraphicTrace.clear();
    // Both ways in are tried with an untracked font: the rebuild event and the direct call.
    api::Font* other = BitmapFont(10);
    api::Font::InvokeTextureRebuilt_Internal(other);
    FontUpdateTracker::RebuildForFont(other);
    EXPECT_THAT(g_GraphicTrace, IsEmpty());
}

TEST_F(TextTest, ADestroyedTextLeavesTheRebuildWithoutSkippingTheNextText)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    // A disabled text that takes a font is tracked by the font's setter and stays tracked when destroyed.
    TextGraphic* gone = NewText("gone", canvas->get_gameObject(), nullptr, "gone");
    // The order matters: the text is disabled before it gets its font, so no later disabling will
    // take it off the tracker's list.
    gone->set_enabled(false);
    gone->set_font(dynamicFont);
    TextGraphic* next = NewText("next", canvas->get_gameObject(), dynamicFont, "next");
    ASSERT_THAT(Tracked(dynamicFont), ElementsAre(gone, next));
    api::Object::DestroyImmediateNow(gone->get_gameObject());
    ASSERT_EQ(Tracked(dynamicFont).size(), 2u) << "destroyed while disabled, still listed";
    RebuildAndDraw({canvas});

    Listen(next, "next");
    // The rebuild drops the destroyed text at index 0, which moves next from index 1 to 0. A walk
    // that then simply stepped on to index 1 would miss it.
    api::Font::InvokeTextureRebuilt_Internal(dynamicFont);
    EXPECT_THAT(Tracked(dynamicFont), ElementsAre(next));
    EXPECT_THAT(g_GraphicTrace, ElementsAre("next layout", "next vertices", "next material"));
}

TEST_F(TextTest, SettersMarkWhatChangedAndOnlyWhenItDid)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TextGraphic* label = NewText("label", canvas->get_gameObject(), dynamicFont, "");
    RebuildAndDraw({canvas});
    Listen(label, "label");

    // The text is already empty, so null counts as no change. The empty string below is compared
    // by content as well.
    label->set_text(nullptr);
    label->set_fontSize(label->get_fontSize());
    label->set_font(dynamicFont);
    label->set_text(script_runtime::NewStringFromUtf8(""));
    EXPECT_THAT(g_GraphicTrace, IsEmpty()) << "no change marks nothing";

    label->set_text(script_runtime::NewStringFromUtf8("abc"));
    // The same content in a new string marks nothing, so the trace holds the marks of the first
    // call only.
    label->set_text(script_runtime::NewStringFromUtf8("abc"));
    EXPECT_THAT(g_GraphicTrace, ElementsAre("label vertices", "label layout"));
    g_GraphicTrace.clear();
    label->set_text(nullptr);
    EXPECT_THAT(g_GraphicTrace, ElementsAre("label vertices")) << "emptying marks the vertices only";
    EXPECT_EQ(script_runtime::StringToUtf8(label->get_text()), "");

    g_GraphicTrace.clear();
    // Each setter marks on its own and nothing is merged, so two changes give two pairs.
    label->set_fontSize(20);
    label->set_lineSpacing(1.5f);
    EXPECT_THAT(g_GraphicTrace,
                ElementsAre("label vertices", "label layout", "label vertices", "label layout"));
    g_GraphicTrace.clear();
    // Changing the font marks layout before vertices, unlike the other setters, and adds the
    // material.
    label->set_font(nullptr);
    EXPECT_THAT(g_GraphicTrace, ElementsAre("label layout", "label vertices", "label material"));
    EXPECT_EQ(TrackedFontCount(), 0) << "the text left its old font's list";
}

TEST_F(TextTest, TheMeshHoldsEveryGeneratedQuadButTheLastFourVertices)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TextGraphic* label = NewText("label", canvas->get_gameObject(), dynamicFont, "");
    RebuildAndDraw({canvas});
    // The empty text generates 4 vertices and leaves the mesh empty; "ab" generates 12, of which 8
    // reach the mesh.
    const struct
    {
        const char* text;
        int32_t generated;
    } cases[] = {{"", 4}, {"ab", 12}};
    for (const auto& c : cases)
    {
        label->set_text(script_runtime::NewStringFromUtf8(c.text));
        const std::vector<api::Vector3> positions = Populate(label);
        ASSERT_EQ(label->get_cachedTextGenerator()->get_vertices()->GetCount(), c.generated) << c.text;
        EXPECT_EQ(positions.size(), static_cast<size_t>(c.generated - 4)) << c.text;
        ExpectDivided(positions, Generated(label), 1.0f);
    }

    // The canvas's scale factor divides a dynamic font's positions.
    canvas->set_scaleFactor(2.0f);
    EXPECT_EQ(label->get_pixelsPerUnit(), 2.0f);
    const std::vector<api::Vector3> halved = Populate(label);
    ExpectDivided(halved, Generated(label), 2.0f);

    // Without a font the builder is left alone.
    label->set_font(nullptr);
    VertexHelper* helper = VertexHelper::Make();
    // One vertex is put in beforehand, so a count of 1 shows that the fill neither cleared the
    // builder nor added to it.
    helper->AddVert(api::Vector3{1, 2, 3}, api::Color32{0, 0, 0, 255}, api::Vector2{0, 0});
    label->OnPopulateMesh(helper);
    EXPECT_EQ(helper->get_currentVertCount(), 1);
}

TEST_F(TextTest, APixelPerfectCanvasMovesTheWholeTextSoItsAnchorCornerLandsOnAPixel)
{
    // The rect's upper left corner at (10.3, 20.6) from the screen's centre, its lower right corner at
    // (110.7, -79.6): the upper left snaps by (-0.3, 0.4), the lower right by (0.3, -0.4).
    api::Canvas* canvas = NewCanvas("Canvas");
    TextGraphic* label =
        NewText("label", canvas->get_gameObject(), dynamicFont, "Oxlen", 100.4f, 100.2f, 10.3f, 20.6f);
    RebuildAndDraw({canvas});
    // The shifts follow from rounding the corners: 10.3 to 10 and 20.6 to 21 for the upper left,
    // 110.7 to 111 and -79.6 to -80 for the lower right. The middle alignment expects the same
    // shift as the upper left.
    const struct
    {
        api::TextAnchor alignment;
        float dx;
        float dy;
    } cases[] = {
        {api::TextAnchor::UpperLeft, -0.3f, 0.4f},
        {api::TextAnchor::MiddleCenter, -0.3f, 0.4f},
        {api::TextAnchor::LowerRight, 0.3f, -0.4f},
    };
    for (const auto& c : cases)
    {
        label->set_alignment(c.alignment);
        // The previous case left snapping on, so it is switched off first. The same text is then
        // filled both ways, and the difference is the snap alone.
        canvas->set_pixelPerfect(false);
        const std::vector<api::Vector3> plain = Populate(label);
        canvas->set_pixelPerfect(true);
        const std::vector<api::Vector3> snapped = Populate(label);
        ASSERT_EQ(plain.size(), snapped.size());
        // Without vertices the loop would check nothing and the case would pass unnoticed.
        ASSERT_FALSE(plain.empty());
        for (size_t i = 0; i < plain.size(); ++i)
        {
            EXPECT_NEAR(snapped[i].x - plain[i].x, c.dx, 1e-3)
                << static_cast<int>(c.alignment) << " vertex " << i;
            EXPECT_NEAR(snapped[i].y - plain[i].y, c.dy, 1e-3)
                << static_cast<int>(c.alignment) << " vertex " << i;
        }
    }
    EXPECT_EQ(TextGraphic::GetTextAnchorPivot(api::TextAnchor::MiddleCenter).x, 0.5f);
    EXPECT_EQ(TextGraphic::GetTextAnchorPivot(api::TextAnchor::LowerRight).y, 0.0f);
    EXPECT_EQ(TextGraphic::GetTextAnchorPivot(static_cast<api::TextAnchor>(9)).x, 0.0f) << "outside the nine";
}

TEST_F(TextTest, ABitmapFontScalesByItsOwnSizeOverTheSettingsSize)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    api::Font* bitmap = BitmapFont(32);
    TextGraphic* label = NewText("label", canvas->get_gameObject(), bitmap, "a");
    // The font's 32 over the set 16 gives 2 pixels per unit, so the glyph's positions are halved
    // in the mesh.
    label->set_fontSize(16);
    EXPECT_EQ(label->get_pixelsPerUnit(), 2.0f);
    const std::vector<api::Vector3> positions = Populate(label);
    ASSERT_EQ(positions.size(), 4u);
    ExpectDivided(positions, Generated(label), 2.0f);
    const api::TextGenerationSettings settings = label->GetGenerationSettings(api::Vector2{0, 0});
    EXPECT_EQ(settings.fontSize, 0) << "sizes go to dynamic fonts only";
    EXPECT_EQ(settings.bestFitMaxSize, 0);

    // A size of zero on either side falls back to 1, which avoids a ratio of 0 or a division by
    // zero. The last row gives 10 / 40 = 0.25.
    const struct
    {
        int32_t fontSize;
        int32_t settingsSize;
        float expected;
    } cases[] = {{32, 0, 1.0f}, {0, 16, 1.0f}, {10, 40, 0.25f}};
    for (const auto& c : cases)
    {
        static_cast<::Font*>(bitmap->GetCachedPtr())->SetFontSize(c.fontSize);
        label->set_fontSize(c.settingsSize);
        EXPECT_EQ(label->get_pixelsPerUnit(), c.expected) << c.fontSize << " over " << c.settingsSize;
    }
    TextGraphic* loose = NewText("loose", nullptr, bitmap, "a");
    EXPECT_EQ(loose->get_pixelsPerUnit(), 1.0f) << "no canvas";
}

TEST_F(TextTest, ARebuildDuringItsOwnPopulateChangesNothing)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TextGraphic* label = NewText("label", canvas->get_gameObject(), dynamicFont, "abc");
    RebuildAndDraw({canvas});
    // The generator needs a finished result first, or hasGenerated could not show whether the
    // callback discards it.
    Populate(label);
    ASSERT_TRUE(label->get_cachedTextGenerator()->hasGenerated);
    Listen(label, "label");

    // Setting the flag by hand puts the text in the state it has during its own fill, when a font
    // rebuild must not throw away the result being read.
    label->m_DisableFontTextureRebuiltCallback = true;
    label->FontTextureChanged();
    EXPECT_TRUE(label->get_cachedTextGenerator()->hasGenerated) << "not invalidated";
    EXPECT_THAT(g_GraphicTrace, IsEmpty());

    // Outside its populate the text regenerates; during a registry pass at once, else marked dirty.
    label->m_DisableFontTextureRebuiltCallback = false;
    // No registry pass is running here, so the text takes the marking route and regenerates later.
    label->FontTextureChanged();
    EXPECT_FALSE(label->get_cachedTextGenerator()->hasGenerated);
    EXPECT_THAT(g_GraphicTrace, ElementsAre("label layout", "label vertices", "label material"));
}

TEST_F(TextTest, PreferredSizesComeFromTheLayoutGeneratorInCanvasUnits)
{
    api::Canvas* canvas = NewCanvas("Canvas");
    TextGraphic* label = NewText("label", canvas->get_gameObject(), dynamicFont, "Oxlen Morrowcart", 60.0f);
    const float width = label->get_preferredWidth();
    // The height is asked for after the width because the line counts below come from the layout
    // generator's latest run. The width run is one unbounded line, while the height run wraps at
    // the rect's 60 units.
    const float height = label->get_preferredHeight();
    EXPECT_GT(width, 60.0f) << "one unbounded line";
    EXPECT_GT(height, label->get_cachedTextGeneratorForLayout()->get_lines()->GetCount() > 1 ? 20.0f : 0.0f);
    EXPECT_GT(label->get_cachedTextGeneratorForLayout()->get_lines()->GetCount(), 1) << "wrapped at 60";
    canvas->set_scaleFactor(2.0f);
    // The comparison allows a tenth, since glyph measures at twice the size need not be exactly
    // double.
    EXPECT_NEAR(label->get_preferredWidth(), width, width * 0.1f) << "twice the pixels, half the units";
    EXPECT_EQ(label->get_minWidth(), 0.0f);
    EXPECT_EQ(label->get_flexibleHeight(), -1.0f);

    // A parent group sees the text's preferred width unless a layout element beside it says otherwise.
    canvas->set_scaleFactor(1.0f);
    // The scale is back at 1 because width was measured there. The cell below holds the same
    // string, so a group with this one child should prefer exactly that width.
    api::GameObject* row = NewRect("row", canvas->get_gameObject());
    auto* group = Add<UIPackage::HorizontalLayoutGroup>(row, "HorizontalLayoutGroup");
    TextGraphic* cell = NewText("cell", row, dynamicFont, "Oxlen Morrowcart");
    auto* element = Add<UIPackage::LayoutElement>(cell->get_gameObject(), "LayoutElement");
    // The group reports sizes computed in its last layout pass, so a rebuild is needed before each
    // reading.
    UIPackage::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(row));
    EXPECT_FLOAT_EQ(group->get_preferredWidth(), width);
    // Until now the element had no preferred width set and the text decided; with 80 set, the
    // element's value wins.
    element->set_preferredWidth(80.0f);
    UIPackage::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(row));
    EXPECT_EQ(group->get_preferredWidth(), 80.0f);
}
} // namespace
