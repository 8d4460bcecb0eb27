#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/registry/PPtr.h"

#include <cstdint>

class Font;
class Mesh;

// A text shown as geometry in the world (class 102): it lays the text out through the text mesh cache,
// keeps a copy scaled by the font's pixel scale and the character size in a mesh of its own (hide flags 61,
// destroyed with the component) and hands that mesh to the game object's mesh renderer, giving the renderer
// the font's material when its first slot has none.
//
// Stored form (version 3), after the component's: "m_Text" (aligned), "m_OffsetZ", "m_CharacterSize",
// "m_LineSpacing", "m_Anchor", "m_Alignment", "m_TabSize", "m_FontSize", "m_FontStyle", "m_RichText"
// (aligned), "m_Font", "m_Color".
class TextMesh final : public Component
{
    OXLEN_CLASS(TextMesh, Component)

public:
    TextMesh(MemoryLabel label, ObjectCreationMode mode);

    OXLEN_DECLARE_TRANSFER

    // The component's step, then, on an active game object, the renderer set up and the mesh made.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Leaves the text, font, size, style, rich text flag and colour.
    void Reset() override;
    // Destroys the own mesh.
    void CleanupBeforeDestroy() override;

    // The font, else the built-in one.
    Font* GetFont() const;
    // The own mesh, made on the first call.
    Mesh* GetMesh();
    // On an active game object with a mesh renderer: the renderer gets the own mesh and, when its first
    // material slot resolves to none, the font's material.
    void SetupRenderer();
    // Lays the text out again into the own mesh and hands it to the mesh renderer.
    void UpdateMesh();

    void SetText(const char* text) { m_Text = text; }
    void SetAnchor(int16_t anchor) { m_Anchor = anchor; }
    void SetAlignment(int16_t alignment) { m_Alignment = alignment; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    void SetFont(int32_t fontID) { m_Font.SetInstanceID(fontID); }
    void SetColor(ColorRGBA32 color) { m_Color = color; }

private:
    EngineString m_Text;
    float m_OffsetZ = 0.0f;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    float m_TabSize = 4.0f;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_RichText = true;
    PPtr<Font> m_Font;
    ColorRGBA32 m_Color{0xFF, 0xFF, 0xFF, 0xFF};
    int32_t m_Mesh = 0;
};

void RegisterTextMeshClass();

// Lays every text mesh out again (the dynamic fonts rebuilt their textures).
void UpdateAllTextMeshes();
