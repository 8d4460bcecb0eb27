#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/text/fonts/FontFaceKey.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <vector>

class Font;

using FontNames = std::vector<EngineString>;
using FallbackFonts = std::vector<PPtr<Font>>;

// The FreeType faces of one font, by key. A key may hold no face: a face that could not be opened is not
// tried again. The cache closes its faces when it is destroyed.
class FontFaceCache
{
public:
    FontFaceCache() = default;
    ~FontFaceCache();
    FontFaceCache(const FontFaceCache&) = delete;
    FontFaceCache& operator=(const FontFaceCache&) = delete;

    bool IsEmpty() const { return m_Faces.empty(); }
    // Whether the cache holds the key; its face (which may be none) goes to `face`.
    bool Find(const FontFaceKey& key, FT_Face& face) const;
    // Files the face (which may be none) under the key; a face filed there before is closed.
    void Store(const FontFaceKey& key, FT_Face face);
    // Closes every face and forgets every key.
    void Clear();

    // The cache's own face of the key; else the face the first fallback font that resolves holds in its own
    // cache under the key; else the installed font of the key, opened into this cache.
    FT_Face GetFace(const FontFaceKey& key, const FallbackFonts& fallbacks);
    // The key's face when it has a glyph for the code; else, for a styled key, the plain face of the name
    // when that has one.
    FT_Face GetFaceWithCharacter(const FontFaceKey& key, const FallbackFonts& fallbacks, uint32_t code);
    // The first face with a glyph for the code: each name with the style, then with " Bold" and " Italic"
    // taken off the name and put into the style; then each fallback family with the style.
    FT_Face FindFaceForCharacter(const FontNames& names, const FallbackFonts& fallbacks, int32_t style,
                                 uint32_t code);
    // The ascent and line spacing at the pixel size of the first name with a plain face; false, writing
    // nothing, when no name has one.
    bool GetFaceMetrics(const FontNames& names, int32_t pixelSize, const FallbackFonts& fallbacks,
                        float& ascent, float& lineSpacing);

private:
    using Faces = std::map<FontFaceKey, FT_Face, std::less<FontFaceKey>,
                           StaticLabelAllocator<std::pair<const FontFaceKey, FT_Face>, kMemFont>>;
    Faces m_Faces;
};
