#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/text/CharacterInfo.h"
#include "script_api/text/TextGenerator.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Font;
}

namespace UIPackage
{
// The serialized text settings of a UI text: font, size and style, best fit, alignment, rich text, the two
// overflow modes (the text generator's wrap modes: 0 wraps or truncates, 1 overflows) and line spacing. A
// plain construction is all zeros; the defaults come from defaultFontData.
struct FontData : ScriptingObject
{
    OxlenEngine::Font* m_Font;
    int32_t m_FontSize;
    OxlenEngine::FontStyle m_FontStyle;
    bool m_BestFit;
    int32_t m_MinSize;
    int32_t m_MaxSize;
    OxlenEngine::TextAnchor m_Alignment;
    bool m_RichText;
    int32_t m_HorizontalOverflow;
    int32_t m_VerticalOverflow;
    float m_LineSpacing;

    // Size 14, best fit from 10 to 40, rich text on, line spacing 1, every enumeration 0.
    static FontData* get_defaultFontData();

    OxlenEngine::Font* get_font() { return m_Font; }
    void set_font(OxlenEngine::Font* value) { m_Font = value; }
    int32_t get_fontSize() { return m_FontSize; }
    void set_fontSize(int32_t value) { m_FontSize = value; }
    OxlenEngine::FontStyle get_fontStyle() { return m_FontStyle; }
    void set_fontStyle(OxlenEngine::FontStyle value) { m_FontStyle = value; }
    bool get_bestFit() { return m_BestFit; }
    void set_bestFit(bool value) { m_BestFit = value; }
    int32_t get_minSize() { return m_MinSize; }
    void set_minSize(int32_t value) { m_MinSize = value; }
    int32_t get_maxSize() { return m_MaxSize; }
    void set_maxSize(int32_t value) { m_MaxSize = value; }
    OxlenEngine::TextAnchor get_alignment() { return m_Alignment; }
    void set_alignment(OxlenEngine::TextAnchor value) { m_Alignment = value; }
    bool get_richText() { return m_RichText; }
    void set_richText(bool value) { m_RichText = value; }
    int32_t get_horizontalOverflow() { return m_HorizontalOverflow; }
    void set_horizontalOverflow(int32_t value) { m_HorizontalOverflow = value; }
    int32_t get_verticalOverflow() { return m_VerticalOverflow; }
    void set_verticalOverflow(int32_t value) { m_VerticalOverflow = value; }
    float get_lineSpacing() { return m_LineSpacing; }
    void set_lineSpacing(float value) { m_LineSpacing = value; }

    void OnBeforeSerialize() {}
    // Clamps the size and the best-fit bounds to 0 .. 300.
    void OnAfterDeserialize();
};

void RegisterFontData(script_runtime::ImageBuilder& image);
} // namespace UIPackage
