#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/math/Vector2.h"
#include "script_api/text/TextGenerator.h"
#include "ui_package/core/FontData.h"
#include "ui_package/masks/MaskableGraphic.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Font;
struct Texture;
} // namespace OxlenEngine

namespace UIPackage
{
struct VertexHelper;

// The UI graphic that draws a string with a font: it lays the string out with the script text generator
// (one generator for display, one for size queries), turns the generated quads into its mesh in canvas
// units and reports its preferred sizes to the layout. Its font's texture rebuilds reach it through the
// font update tracker while it is enabled.
struct Text : MaskableGraphic
{
    FontData* m_FontData;
    ScriptingString* m_Text;
    OxlenEngine::TextGenerator* m_TextCache;
    OxlenEngine::TextGenerator* m_TextCacheForLayout;
    bool m_DisableFontTextureRebuiltCallback;
    ScriptingArrayOf<OxlenEngine::UIVertex>* m_TempVerts;

    // The default font data, an empty text, a scratch quad, and the mesh filled through the vertex helper.
    void Construct();

    OxlenEngine::TextGenerator* get_cachedTextGenerator();
    OxlenEngine::TextGenerator* get_cachedTextGeneratorForLayout();
    OxlenEngine::Texture* get_mainTexture() override;
    // Called by the font update tracker after the font's texture was rebuilt.
    void FontTextureChanged();

    OxlenEngine::Font* get_font() { return m_FontData->m_Font; }
    // Moves the text's tracking to the new font and marks everything dirty.
    void set_font(OxlenEngine::Font* value);
    virtual ScriptingString* get_text() { return m_Text; }
    // Null or empty empties a text that held one (vertices dirty only); another string marks vertices and
    // layout.
    virtual void set_text(ScriptingString* value);

    bool get_supportRichText() { return m_FontData->m_RichText; }
    void set_supportRichText(bool value) { SetFontDataField(m_FontData->m_RichText, value); }
    bool get_resizeTextForBestFit() { return m_FontData->m_BestFit; }
    void set_resizeTextForBestFit(bool value) { SetFontDataField(m_FontData->m_BestFit, value); }
    int32_t get_resizeTextMinSize() { return m_FontData->m_MinSize; }
    void set_resizeTextMinSize(int32_t value) { SetFontDataField(m_FontData->m_MinSize, value); }
    int32_t get_resizeTextMaxSize() { return m_FontData->m_MaxSize; }
    void set_resizeTextMaxSize(int32_t value) { SetFontDataField(m_FontData->m_MaxSize, value); }
    OxlenEngine::TextAnchor get_alignment() { return m_FontData->m_Alignment; }
    void set_alignment(OxlenEngine::TextAnchor value) { SetFontDataField(m_FontData->m_Alignment, value); }
    int32_t get_fontSize() { return m_FontData->m_FontSize; }
    void set_fontSize(int32_t value) { SetFontDataField(m_FontData->m_FontSize, value); }
    int32_t get_horizontalOverflow() { return m_FontData->m_HorizontalOverflow; }
    void set_horizontalOverflow(int32_t value) { SetFontDataField(m_FontData->m_HorizontalOverflow, value); }
    int32_t get_verticalOverflow() { return m_FontData->m_VerticalOverflow; }
    void set_verticalOverflow(int32_t value) { SetFontDataField(m_FontData->m_VerticalOverflow, value); }
    float get_lineSpacing() { return m_FontData->m_LineSpacing; }
    void set_lineSpacing(float value) { SetFontDataField(m_FontData->m_LineSpacing, value); }
    OxlenEngine::FontStyle get_fontStyle() { return m_FontData->m_FontStyle; }
    void set_fontStyle(OxlenEngine::FontStyle value) { SetFontDataField(m_FontData->m_FontStyle, value); }

    // Generated pixels per canvas unit: 1 without a canvas; the canvas's scale factor for a dynamic (or
    // missing) font; a bitmap font's own size over the settings' size (1 when either is below 1).
    float get_pixelsPerUnit();
    // The settings of a generation into the extents; sizes and best fit only for a dynamic font.
    OxlenEngine::TextGenerationSettings GetGenerationSettings(OxlenEngine::Vector2 extents);
    // The pivot of an alignment (0, 0 for a value outside the nine).
    static OxlenEngine::Vector2 GetTextAnchorPivot(OxlenEngine::TextAnchor anchor);

    // The generated quads (all but the generator's last four vertices) in canvas units, moved as one so that
    // the anchor corner lands on a pixel; nothing without a font.
    using Graphic::OnPopulateMesh;
    void OnPopulateMesh(VertexHelper* toFill) override;
    // The graphic's geometry update, only with a font: without one the mesh stays as it was.
    void UpdateGeometry() override;

    void CalculateLayoutInputHorizontal() {}
    void CalculateLayoutInputVertical() {}
    float get_minWidth() { return 0.0f; }
    // The width of the text on one unbounded line, in canvas units.
    float get_preferredWidth();
    float get_flexibleWidth() { return -1.0f; }
    float get_minHeight() { return 0.0f; }
    // The height of the text wrapped at the rect's width, in canvas units.
    float get_preferredHeight();
    float get_flexibleHeight() { return -1.0f; }
    int32_t get_layoutPriority() { return 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    template <typename T> void SetFontDataField(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        SetVerticesDirty();
        SetLayoutDirty();
    }
};

void RegisterText(script_runtime::ImageBuilder& image);
} // namespace UIPackage
