/*
 * Gives a dynamic font its faces and measures. A face opened from the font's own data goes into
 * the face cache under its family name, which also heads the name list, so the measuring that
 * follows meets it first. The cache then owns the faces, while their bytes stay in m_FontData.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/text/fonts/FallbackFontFamilies.h"
#include "Runtime/text/fonts/Font.h"
#include "Runtime/text/fonts/FreeTypeLibrary.h"

namespace
{
const char* const kUnreadableFamilyName = "Unreadeable font name.";

FT_Face OpenMemoryFace(const dynamic_array<char>& data)
{
    FT_Face face = nullptr;
    // FreeType reads the bytes in place and copies nothing, so the array must stay unchanged until
    // the face is closed.
    if (FT_New_Memory_Face(GetFreeTypeLibrary(), reinterpret_cast<const FT_Byte*>(data.data()),
                           static_cast<FT_Long>(data.size()), 0, &face) != 0)
        return nullptr;
    return face;
}
} // namespace

void Font::SetupDynamicFont()
{
    if (!m_FontData.empty() && m_FaceCache->IsEmpty())
    {
        if (FT_Face face = OpenMemoryFace(m_FontData))
        {
            const char* family = face->family_name != nullptr ? face->family_name : kUnreadableFamilyName;
            if (m_FontNames.empty() || m_FontNames.front() != family)
                m_FontNames.insert(m_FontNames.begin(), EngineString(family));
            const int32_t style = FontStyleOfFreeTypeFlags(face->style_flags);
            m_FaceCache->Store(FontFaceKey{family, style}, face);
            // A plain request finds the styled face too.
            if (style != kFontStyleNormal)
            {
                // A second face is opened because the cache closes each of its entries: one face
                // under both keys would be closed twice.
                if (FT_Face plain = OpenMemoryFace(m_FontData))
                    m_FaceCache->Store(FontFaceKey{family, kFontStyleNormal}, plain);
            }
        }
        else
            ErrorString("Failed to load font from memory");
    }
    if (m_Ascent == 0.0f &&
        !m_FaceCache->GetFaceMetrics(m_FontNames, m_FontSize, m_FallbackFonts, m_Ascent, m_LineSpacing))
        m_FaceCache->GetFaceMetrics(GetFallbackFamilyNames(), m_FontSize, m_FallbackFonts, m_Ascent,
                                    m_LineSpacing);
}
