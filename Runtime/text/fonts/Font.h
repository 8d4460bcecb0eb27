#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/serialization/structures/CharacterInfo.h"
#include "Runtime/text/fonts/CharacterLookupIndex.h"
#include "Runtime/text/fonts/FontFaceCache.h"
#include "Runtime/text/fonts/GlyphPacker.h"
#include "Runtime/text/fonts/KerningValues.h"
#include "Runtime/text/richtext/RichTextTags.h"
#include "Runtime/textures/Texture.h"

#include <cstdint>

class Material;

// One glyph as FreeType drew it: its 8-bit coverage rows (`pitch` bytes apart), the quad relative to the pen
// position in pixels and the advance. No bitmap for a glyph without pixels or a character no face has (all
// zero then). The rows are FreeType's or the shared conversion bitmap's: they hold until the next glyph is
// drawn.
struct RenderedGlyph
{
    const uint8_t* bitmap = nullptr;
    int32_t width = 0;
    int32_t rows = 0;
    int32_t pitch = 0;
    Rectf vert;
    float advance = 0.0f;
};

// The characters a request keeps over a rebuild of the glyph texture: codes with their size and style (-1
// for both: the size and style the request's tags give at that position).
struct KeptCharacters
{
    dynamic_array<uint32_t> codes = dynamic_array<uint32_t>(kMemFont);
    dynamic_array<int32_t> sizes = dynamic_array<int32_t>(kMemFont);
    dynamic_array<int32_t> styles = dynamic_array<int32_t>(kMemFont);
};

// The font asset (class 128). A bitmap font lists its glyphs, drawn into its texture ahead of time, in its
// character table; a dynamic font (convert-case -2) carries font file data or only family names and draws
// its glyphs with FreeType from the faces its face cache finds.
//
// Character records live in m_CharacterRects as stored; a direct table holds those of index 0-255 with size
// and style 0, a lookup list the others, one per (index, size, style) key (the first added wins), found
// through a hash index of the keys.
//
// A dynamic font draws the glyphs text asks for into its texture (8-bit alpha, from 256 x 256, one side
// doubled at a time up to the size limit) and keeps a record per (character, size, style); a full texture
// is rebuilt with the characters used this frame. The texture is written on the device directly, so the
// texture system leaves its device copy alone.
//
// Stored form, version 4, after the name: "m_AsciiStartOffset", "m_Kerning", "m_LineSpacing",
// "m_CharacterSpacing", "m_CharacterPadding", "m_ConvertCase", "m_DefaultMaterial", "m_CharacterRects" (empty
// for a dynamic font), "m_Texture", "m_KerningValues", "m_PixelScale" (align), "m_FontData" (align),
// "m_FontSize" (a float), "m_Ascent", "m_DefaultStyle", "m_FontNames", "m_FallbackFonts" (align),
// "m_FontRenderingMode".
class Font : public NamedObject
{
    OXLEN_CLASS(Font, NamedObject)

public:
    static constexpr int32_t kMaxFontSize = 500;
    // The convert-case value of a dynamic font.
    static constexpr int32_t kDynamicFont = -2;

    Font(MemoryLabel label, ObjectCreationMode mode);
    ~Font() override;

    OXLEN_DECLARE_TRANSFER

    // Converts an old grid font to pixels, builds the lookup tables and, for a dynamic font, gives it a name
    // when it has none ("Font does not contain font names!") and sets its faces up.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;

    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }

    // The lookup index of a UTF-16 code unit: with convert-case 1 or 2 its low byte as a signed byte, upper-
    // or lower-cased; then minus the start offset.
    int32_t GetCharacterIndex(uint32_t code) const;
    // Whether a record of (code, size, style) exists; the record found is marked used this frame. Size 0 (or
    // the font's size) is the font's own size, sizes above 500 count as 500, and a bitmap font takes
    // neither size nor style ("Font size and style overrides are only supported for dynamic fonts.").
    bool HasCharacterInTexture(uint32_t code, int32_t size, int32_t style);
    // A dynamic font has every code from 32 up; a bitmap font those of its table.
    bool HasCharacter(uint32_t code);
    // Makes every code unit of the text available at the size (0: the font's own) and style, as the tags
    // change them along the text; tag characters and control codes are not drawn. A full texture is rebuilt
    // (grown when needed) with the characters used this frame; false when they do not fit at the size limit
    // or the texture does not resolve. Bitmap fonts answer true.
    bool RequestCharactersInTexture(const char16_t* chars, int32_t count, int32_t size, int32_t style,
                                    const RichTextTags& tags);
    // Drops every glyph record and clears the texture, re-created at the current texture size when its data
    // has another size or was never uploaded. A size beyond the limit is brought back to it, the texture
    // still cleared, and answers false ("Failed to update dynamic font (%s) texture; ...", once a frame).
    // Bitmap fonts answer true.
    bool ResetCachedTexture();
    // Draws one glyph into a free cell of the texture and records it; false when the texture is full.
    bool AddCharacterToTexture(uint32_t code, int32_t size, int32_t style);
    // Doubles the texture's width when it is narrower than high, else its height; the block side grows to
    // fit glyphs of the size.
    void GrowTexture(int32_t largestSize);
    // The request's code units (size and style -1), then every record used this frame: the direct table's,
    // then the lookup list's.
    void GetCharactersUsedThisFrame(const char16_t* chars, int32_t count, KeptCharacters& kept) const;
    // Tells the font's script object, when it has one, that the texture was rebuilt.
    void InvokeTextureRebuiltCallback();
    // Lays every text out again after a rebuild and, outside nested rebuilds, tells the script object.
    void TellTextureRebuilt();
    uint32_t GetTextureWidth() const { return m_TextureWidth; }
    uint32_t GetTextureHeight() const { return m_TextureHeight; }
    const GlyphPacker& GetGlyphPacker() const { return m_GlyphPacker; }

    // The record's rectangles and flag, and its advance as GetCharacterWidth gives it; all zero without one.
    float GetCharacterRects(uint32_t code, int32_t size, int32_t style, Rectf& vert, Rectf& uv,
                            bool& flipped);
    // The record's advance times the kerning factor; 0 without one.
    float GetCharacterWidth(uint32_t code, int32_t size, int32_t style);
    // The size at which a line is `lineHeight` high.
    float GetFontSizeForLineHeight(float lineHeight) const;
    // The instance ID of the font's texture when it resolves, else of its default material's "_MainTex"
    // when that resolves, else 0.
    int32_t GetTexture() const;

    // Rebuilds the direct table and the lookup list from the character table; a record of index -1 takes
    // its position in the table as index.
    void CacheRects();
    // Replaces the character table, then rebuilds the lookup tables.
    void SetCharacterInfos(const dynamic_array<CharacterInfo>& characters);
    // Replaces the family names of a dynamic font ("Font.names can only be set for dynamic fonts." for a
    // bitmap font, which keeps its names).
    void SetFontNames(const FontNames& names);
    // Replaces the font file data; the faces opened from the old data are closed.
    void SetFontData(const char* bytes, size_t size);

    // Opens the faces of the font data (once, into an empty face cache; "Failed to load font from memory"
    // when FreeType cannot read it) and, while the ascent is 0, measures ascent and line spacing from the
    // first name with a face (the fallback families when none has one).
    void SetupDynamicFont();
    // Draws the glyph of the code at the size (0: the font's own) and style with the first face that has it
    // (the built-in font's faces last), with synthetic bold and italic for styles the face lacks.
    void RenderGlyph(uint32_t code, int32_t size, int32_t style, RenderedGlyph& glyph);

    FontFaceCache& GetFaceCache() { return *m_FaceCache; }
    const dynamic_array<CharacterInfo>& GetCharacterInfos() const { return m_CharacterRects; }
    const KerningValues& GetKerningValues() const { return m_KerningValues; }
    const FontNames& GetFontNames() const { return m_FontNames; }
    const FallbackFonts& GetFallbackFonts() const { return m_FallbackFonts; }
    void SetFallbackFonts(const FallbackFonts& fonts) { m_FallbackFonts = fonts; }
    const dynamic_array<char>& GetFontData() const { return m_FontData; }
    float GetLineSpacing() const { return m_LineSpacing; }
    float GetAscent() const { return m_Ascent; }
    int32_t GetFontSize() const { return m_FontSize; }
    float GetKerning() const { return m_Kerning; }
    float GetPixelScale() const { return m_PixelScale; }
    int32_t GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetConvertCase(int32_t convertCase) { m_ConvertCase = convertCase; }
    int32_t GetCharacterSpacing() const { return m_CharacterSpacing; }
    int32_t GetCharacterPadding() const { return m_CharacterPadding; }
    uint32_t GetDefaultStyle() const { return m_DefaultStyle; }
    int32_t GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int32_t mode) { m_FontRenderingMode = mode; }
    // The material text draws with when its component names none (an instance ID).
    int32_t GetDefaultMaterial() const { return m_DefaultMaterial.GetInstanceID(); }
    void SetDefaultMaterial(int32_t materialID) { m_DefaultMaterial.SetInstanceID(materialID); }
    void SetTexture(int32_t textureID) { m_Texture.SetInstanceID(textureID); }
    void SetFontSize(int32_t size) { m_FontSize = size; }

private:
    // When a direct table entry counts as the record: always, only with a width, or when it holds a record
    // of the index (an empty entry has index -1).
    enum class DirectEntryRule
    {
        kAny,
        kWithWidth,
        kFilled,
    };

    // The record of a request, after its size and style are normalised (see HasCharacterInTexture); null
    // when there is none.
    CharacterInfo* FindCharacter(uint32_t code, int32_t size, int32_t style, DirectEntryRule rule);
    // One walk of a request over its text (or over the kept characters); false when a glyph does not fit.
    bool RequestCharactersPass(const char16_t* chars, int32_t count, int32_t size, int32_t style,
                               const RichTextTags& tags, const KeptCharacters* kept, int32_t& largestSize);
    // Adds a new record to the table and the lookup caches.
    void AddCharacterRecord(const CharacterInfo& character);
    // Adds the record to the lookup list unless one of its key is there.
    void AddLookupRecord(const CharacterInfo& character);
    // The grid font of stored versions up to 3: its X × Y cells appended as records.
    template <typename TransferFunction> void TransferGridFont(TransferFunction& transfer);

    float m_LineSpacing = 0.0f;
    int32_t m_FontSize = 0;
    PPtr<Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    KerningValues m_KerningValues;
    float m_Kerning = 0.0f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_AsciiStartOffset = 0;
    int32_t m_ConvertCase = 0;
    float m_PixelScale = 0.1f;
    dynamic_array<CharacterInfo> m_CharacterRects;
    dynamic_array<CharacterInfo> m_CharacterLookup;
    // The lookup list's keys by position.
    CharacterLookupIndex m_LookupIndex;
    dynamic_array<CharacterInfo> m_DirectCharacters;
    dynamic_array<char> m_FontData;
    FontNames m_FontNames;
    FallbackFonts m_FallbackFonts;
    uint32_t m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    int32_t m_FontRenderingMode = 0;
    FontFaceCache* m_FaceCache = nullptr;
    uint32_t m_TextureWidth = 256;
    uint32_t m_TextureHeight = 256;
    GlyphPacker m_GlyphPacker;
    // The text frame whose characters last overflowed the largest texture (reported once).
    int32_t m_OverflowReportedFrame = -1;
    // The glyph bitmap turned or packed tight before its upload.
    dynamic_array<uint8_t> m_GlyphScratch = dynamic_array<uint8_t>(kMemFont);
};

// The FreeType load flags of a rendering mode: 0 and 3 no hinting, 1 the default, 2 monochrome; any other
// mode is reported ("Unknown font rendering mode.") and loads without hinting.
int32_t GetFontRenderingLoadFlags(int32_t mode);

// A dynamic font of the names at min(size, 500) pixels with a new texture and a new default material (the
// built-in "Font.shader" drawing that texture as "_MainTex"), all three named after the first name.
Font* CreateDynamicFont(const FontNames& names, int32_t size);

// Registers class 128; its set-up starts FreeType, its clean-up stops it.
void RegisterFontClass();
