#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/imgui/elements/GUIElement.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

class Font;
class Material;
struct GeneratedTextMesh;

// A text drawn in screen space by the cameras' GUI layers (class 132). Its transform's position is a point in
// viewport fractions; the text is laid out by the text mesh cache and drawn with the device, in whole pixels
// when pixel correct and in viewport units otherwise.
//
// Stored form (version 3), after the behaviour's: "m_Text" (aligned), "m_Anchor", "m_Alignment",
// "m_PixelOffset", "m_LineSpacing", "m_TabSize", "m_Font", "m_Material", "m_FontSize", "m_FontStyle",
// "m_Color", "m_PixelCorrect", "m_RichText" (no alignment after the last two).
class GUIText final : public GUIElement
{
    OXLEN_CLASS(GUIText, GUIElement)

public:
    static constexpr uint32_t kLayoutMetaFlags = 0x800;

    GUIText(MemoryLabel label, ObjectCreationMode mode);

    OXLEN_DECLARE_TRANSFER

    void Reset() override;

    void RenderGUIElement(const Rectf& cameraRect) override;
    // The text's rectangle on the screen; (0, 0, 0, 0) for an empty text or without a font.
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // The element's font and material, the default font's where they are missing; false, with a log line,
    // when the default font or its material is needed and missing.
    bool GetFontAndMaterial(Font*& font, Material*& material);

    void SetText(const char* text) { m_Text = text; }
    const EngineString& GetText() const { return m_Text; }
    void SetAnchor(int16_t anchor) { m_Anchor = anchor; }
    void SetAlignment(int16_t alignment) { m_Alignment = alignment; }
    void SetPixelOffset(const Vector2f& offset) { m_PixelOffset = offset; }
    void SetFont(int32_t fontID) { m_Font.SetInstanceID(fontID); }
    void SetMaterial(int32_t materialID) { m_Material.SetInstanceID(materialID); }
    void SetPixelCorrect(bool pixelCorrect) { m_PixelCorrect = pixelCorrect; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }

private:
    struct Layout
    {
        GeneratedTextMesh* text = nullptr;
        Material* material = nullptr;
        Font* font = nullptr;
        float width = 0.0f;
        float height = 0.0f;
        // The anchor's offset of the laid-out block.
        Vector2f offset;
    };
    // The laid-out text with its font and material; no text for an empty text or without a font.
    Layout LayOut();
    // The x of the text's origin from the anchor offset and the alignment.
    float AlignedOrigin(const Layout& layout) const;
    // The font pixel size in viewport units: x and y (the latter negative: the layout's y runs downward).
    Vector2f ViewportScale(const Font& font) const;

    EngineString m_Text;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    Vector2f m_PixelOffset;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color{0xFF, 0xFF, 0xFF, 0xFF};
    bool m_PixelCorrect = true;
    bool m_RichText = true;
};

void RegisterGUITextClass();
