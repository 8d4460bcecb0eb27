/*
 * Finds a FreeType face for a family name and style, or for a character, and owns the faces stored
 * in it. A key is looked up in this cache, then in the caches of the fallback fonts, then through
 * the OS font registry. Stored faces are closed when they are replaced, cleared or destroyed with
 * the cache, so a returned pointer must not be used beyond that.
 */
#include "Runtime/text/fonts/FontFaceCache.h"

#include "Runtime/text/fonts/FallbackFontFamilies.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/fonts/FreeTypeLibrary.h"
#include "Runtime/text/fonts/OSFontRegistry.h"

#include <string_view>

namespace
{
// Takes the first occurrence of the suffix out of the name; false when the name has none.
bool RemoveFirst(EngineString& name, std::string_view part)
{
    const size_t at = name.find(part.data(), 0, part.size());
    if (at == EngineString::npos)
        return false;
    name.erase(at, part.size());
    return true;
}
} // namespace

int32_t FontStyleOfFreeTypeFlags(long styleFlags)
{
    return ((styleFlags & FT_STYLE_FLAG_BOLD) != 0 ? kFontStyleBold : 0) |
           ((styleFlags & FT_STYLE_FLAG_ITALIC) != 0 ? kFontStyleItalic : 0);
}

FontFaceCache::~FontFaceCache()
{
    Clear();
}

bool FontFaceCache::Find(const FontFaceKey& key, FT_Face& face) const
{
    auto found = m_Faces.find(key);
    if (found == m_Faces.end())
        return false;
    // The stored face may be null, and that still counts as found: GetFace then returns null
    // without searching further.
    face = found->second;
    return true;
}

void FontFaceCache::Store(const FontFaceKey& key, FT_Face face)
{
    auto [entry, inserted] = m_Faces.try_emplace(key, face);
    if (inserted)
        return;
    // The face that is dropped is closed, unless the same one is stored again. One face must not
    // be stored under two keys, since Clear would close it twice.
    if (entry->second != nullptr && entry->second != face)
        FT_Done_Face(entry->second);
    entry->second = face;
}

void FontFaceCache::Clear()
{
    for (auto& [key, face] : m_Faces)
    {
        if (face != nullptr)
            FT_Done_Face(face);
    }
    m_Faces.clear();
}

FT_Face FontFaceCache::GetFace(const FontFaceKey& key, const FallbackFonts& fallbacks)
{
    FT_Face face = nullptr;
    if (Find(key, face))
        return face;
    for (const PPtr<Font>& fallback : fallbacks)
    {
        Font* font = fallback;
        // This looks into the other font's cache alone: it loads nothing there and does not follow
        // that font's own fallbacks. The face stays that font's to close.
        if (font != nullptr && font->GetFaceCache().Find(key, face))
            return face;
    }
    return OSFontRegistry::LoadFace(*this, key);
}

FT_Face FontFaceCache::GetFaceWithCharacter(const FontFaceKey& key, const FallbackFonts& fallbacks,
                                            uint32_t code)
{
    FT_Face face = GetFace(key, fallbacks);
    // Glyph index 0 means that the face has no glyph for the code.
    if (face != nullptr && FT_Get_Char_Index(face, code) != 0)
        return face;
    if (key.style == kFontStyleNormal)
        return nullptr;
    face = GetFace(FontFaceKey{key.name, kFontStyleNormal}, fallbacks);
    if (face != nullptr && FT_Get_Char_Index(face, code) != 0)
        return face;
    return nullptr;
}

FT_Face FontFaceCache::FindFaceForCharacter(const FontNames& names, const FallbackFonts& fallbacks,
                                            int32_t style, uint32_t code)
{
    for (const EngineString& name : names)
    {
        if (FT_Face face = GetFaceWithCharacter(FontFaceKey{name, style}, fallbacks, code))
            return face;
        // A name may carry its style: "Arial Bold Italic" is tried as "Arial" with the bold and
        // italic bits added to the requested style.
        FontFaceKey stripped{name, style};
        if (RemoveFirst(stripped.name, " Bold"))
            stripped.style |= kFontStyleBold;
        if (RemoveFirst(stripped.name, " Italic"))
            stripped.style |= kFontStyleItalic;
        if (FT_Face face = GetFaceWithCharacter(stripped, fallbacks, code))
            return face;
    }
    for (const EngineString& name : GetFallbackFamilyNames())
    {
        if (FT_Face face = GetFaceWithCharacter(FontFaceKey{name, style}, fallbacks, code))
            return face;
    }
    return nullptr;
}

bool FontFaceCache::GetFaceMetrics(const FontNames& names, int32_t pixelSize, const FallbackFonts& fallbacks,
                                   float& ascent, float& lineSpacing)
{
    for (const EngineString& name : names)
    {
        FT_Face face = GetFace(FontFaceKey{name, kFontStyleNormal}, fallbacks);
        if (face == nullptr)
            continue;
        FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(pixelSize), 0);
        ForgetFaceGlyphSize(face);
        // Font units are scaled to pixels: an ascender of 1536 with 2048 units per em at 16 pixels
        // per em gives 1536 * 16 / 2048 = 12.
        const float pixelsPerEm = static_cast<float>(face->size->metrics.y_ppem);
        const float unitsPerEm = static_cast<float>(face->units_per_EM);
        // A face without outlines has no units per em: its metrics read 0.
        ascent = unitsPerEm != 0.0f ? static_cast<float>(face->ascender) * pixelsPerEm / unitsPerEm : 0.0f;
        lineSpacing = unitsPerEm != 0.0f ? static_cast<float>(face->height) * pixelsPerEm / unitsPerEm : 0.0f;
        return true;
    }
    // Neither output has been written at this point, so the caller can try another list of names.
    return false;
}
