#pragma once
#include "script_api/application/Application.h"
#include "script_api/math/Rect.h"
#include "sprite_ui/text/CharTables.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// One glyph of a bitmap font: its rectangle in texture coordinates (origin bottom left), its offsets from the
// pen (y negated, so downwards is negative), its advance and the kerning amounts to add when it follows
// another character (scaled by the font's advance scale; the amounts as read kept beside them).
struct SpriteChar : ScriptingObject
{
    int32_t id;
    OxlenEngine::Rect uv;
    float xOffset;
    float yOffset;
    float xAdvance;
    CharAmountTable* kernings;
    CharAmountTable* baseKernings;

    void Construct() {}
    // The amount to add after the previous character; 0 without such a pair.
    float GetKerning(char16_t previous) { return kernings != nullptr ? kernings->Get(previous) : 0.0f; }
};

// A bitmap font read from the text form of a font definition (one record per line: info, common, chars and
// the character lines after it, kernings and the kerning lines after it). Metrics stay in font pixels.
struct SpriteFont : ScriptingObject
{
    OxlenEngine::TextAsset* fontAsset;
    CharIndexTable* charMap;
    // The glyphs in the order of the definition's character lines, with one spare entry at the end.
    ScriptingArrayOf<SpriteChar*>* chars;
    int32_t lineHeight;
    int32_t baseHeight;
    int32_t textureWidth;
    int32_t textureHeight;
    ScriptingString* faceName;
    int32_t fontSize;
    float advanceScale;
    int32_t kerningCount;

    void Construct();
    // A font read from the asset; none when the load is abandoned (the reason is logged) or the asset is
    // null.
    static SpriteFont* Create(OxlenEngine::TextAsset* asset);
    // Reads the asset's definition into this new font; false when the load is abandoned.
    bool Load(OxlenEngine::TextAsset* asset);
    // Reads a definition text (the asset's) into this new font; false when the load is abandoned.
    bool LoadDefinition(ScriptingString* text);

    SpriteChar* GetSpriteChar(char16_t c);
    bool ContainsCharacter(char16_t c) { return charMap->Contains(c); }
    // c's advance, 0 when the font lacks c; the second form adds c's kerning after the previous character.
    float GetAdvance(char16_t c);
    float GetAdvanceAfter(char16_t previous, char16_t c);
    // The width in font pixels: the first character's advance, then each later character's advance and its
    // kerning after the character before it (characters the font lacks add nothing).
    float GetWidth(ScriptingString* text);
    // The same over the characters start to end inclusive (end clamped to the last one; 0 when end < start
    // or start is past the text).
    float GetWidthRange(ScriptingString* text, int32_t start, int32_t end);
    float GetWidthOf(const char16_t* text, int32_t length, int32_t start, int32_t end);
    // A copy with only the characters the font has and the layout and tag characters (newline, tab, '#',
    // '[', ']', '(', ')', ',').
    ScriptingString* RemoveUnsupportedCharacters(ScriptingString* text);

    int32_t get_LineHeight() { return lineHeight; }
    void set_LineHeight(int32_t value) { lineHeight = value; }
    int32_t get_BaseHeight() { return baseHeight; }
    int32_t get_FontSize() { return fontSize; }
    float get_AdvanceScale() { return advanceScale; }
    // Multiplies every advance by the new value and sets every kerning amount to the value times the amount
    // as read; meant to be set once (loading does).
    void set_AdvanceScale(float value);
};

// The font cache: each definition asset parsed once while playing, its font shared by every text.
struct FontStore : ScriptingObject
{
    static ScriptingArrayOf<SpriteFont*>* fonts;

    // The asset's font: the cached one while playing; outside play mode parsed again into its entry. None for
    // a null asset or an abandoned load (which caches nothing).
    static SpriteFont* GetFont(OxlenEngine::TextAsset* asset);
    static void AddFont(SpriteFont* font);
};

// Forgets the cached fonts (a new runtime makes a new heap).
void ForgetFontStore();
void RegisterSpriteFont(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
