/*
 * Finds the file and face index of an installed font and remembers the answer in one process-wide
 * map. LoadFace looks there first; for an absent key or an unknown index it asks the platform,
 * scans the file it names and looks again, because the scan is what supplies real indices.
 * Failures are remembered too, so a repeated request ends in the map.
 */
#include "Runtime/text/fonts/OSFontRegistry.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/platform_ios/InstalledFonts.h"
#include "Runtime/text/fonts/FreeTypeLibrary.h"

namespace
{
OSFontRegistry* s_Registry = nullptr;

constexpr int32_t kUnknownFaceIndex = -1;

int32_t StyleOfTraits(bool bold, bool italic)
{
    return (bold ? kFontStyleBold : 0) + (italic ? kFontStyleItalic : 0);
}

const char* StyleSuffix(int32_t style)
{
    switch (style)
    {
    case kFontStyleNormal:
        return "";
    case kFontStyleBold:
        return " Bold";
    case kFontStyleItalic:
        return " Italic";
    case kFontStyleBold | kFontStyleItalic:
        return " Bold Italic";
    default:
        // GetInstalledFontNames leaves out keys of such a style.
        return nullptr;
    }
}
} // namespace

OSFontRegistry* OSFontRegistry::Get()
{
    return s_Registry;
}

OSFontRegistry& OSFontRegistry::GetOrCreate()
{
    if (s_Registry == nullptr)
        s_Registry = OXLEN_NEW(OSFontRegistry, kMemFont);
    return *s_Registry;
}

void OSFontRegistry::Destroy()
{
    OXLEN_DELETE(s_Registry, kMemFont);
    s_Registry = nullptr;
}

FT_Face OSFontRegistry::LoadFace(FontFaceCache& cache, const FontFaceKey& key)
{
    OSFontRegistry& registry = GetOrCreate();
    Location location;
    const Location* known = registry.Find(key);
    // A font stored as missing has index 0 and so passes as known; its empty path then ends the
    // call below without asking the platform.
    if (known != nullptr && known->index != kUnknownFaceIndex)
        location = *known;
    else if (!registry.ResolveFromPlatform(key, location))
        return nullptr;
    if (location.path.empty())
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(GetFreeTypeLibrary(), location.path.c_str(), location.index, &face) != 0)
        face = nullptr;
    // The cache takes the face, and a failed open is stored as null.
    cache.Store(key, face);
    return face;
}

bool OSFontRegistry::ResolveFromPlatform(const FontFaceKey& key, Location& location)
{
    const InstalledFontInfo answer = FindInstalledFont(key.name.c_str(), (key.style & kFontStyleBold) != 0,
                                                       (key.style & kFontStyleItalic) != 0);
    if (answer.filePath.empty())
    {
        StoreMissing(key);
        return false;
    }
    // A scan opens the faces of the whole file, so it is done once per path.
    if (m_ScannedPaths.find(answer.filePath) == m_ScannedPaths.end())
    {
        ScanFontFile(answer.filePath);
        m_ScannedPaths.insert(answer.filePath);
    }
    // The platform has the family, but perhaps not the style: if bold was asked for and the file
    // holds only the regular face, the bold key is stored as missing.
    if (answer.familyName == key.name)
    {
        const Location* found = Find(key);
        if (found != nullptr && found->index != kUnknownFaceIndex)
        {
            location = *found;
            return true;
        }
        StoreMissing(key);
        return false;
    }
    // The platform chose another family. Its location is also stored under the requested key, so
    // the next request finds it directly.
    const FontFaceKey answerKey{answer.familyName, StyleOfTraits(answer.bold, answer.italic)};
    const Location* found = Find(answerKey);
    if (found != nullptr && found->index != kUnknownFaceIndex)
    {
        location = *found;
        m_Locations.insert_or_assign(key, location);
        return true;
    }
    StoreMissing(key);
    StoreMissing(answerKey);
    return false;
}

void OSFontRegistry::StoreMissing(const FontFaceKey& key)
{
    // Index 0 instead of -1 makes the entry final for Register, which replaces only unknown
    // indices.
    m_Locations.insert_or_assign(key, Location{EngineString(), 0});
}

void OSFontRegistry::ScanFontFile(const EngineString& path)
{
    // The real count is known once a face opens; if face 0 fails, the loop ends with nothing
    // registered.
    FT_Long faceCount = 1;
    for (FT_Long index = 0; index < faceCount; ++index)
    {
        FT_Face face = nullptr;
        if (FT_New_Face(GetFreeTypeLibrary(), path.c_str(), index, &face) != 0)
            continue;
        faceCount = face->num_faces;
        const bool scalable = (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0;
        if (face->family_name != nullptr && face->family_name[0] != '\0' && scalable)
            Register(FontFaceKey{face->family_name, FontStyleOfFreeTypeFlags(face->style_flags)}, path,
                     static_cast<int32_t>(index));
        FT_Done_Face(face);
    }
}

void OSFontRegistry::Register(const FontFaceKey& key, const EngineString& path, int32_t index)
{
    auto [entry, inserted] = m_Locations.try_emplace(key, Location{path, index});
    if (inserted)
        return;
    Location& location = entry->second;
    // A listed font stored with index -1 gets its real index from a scan. Once an index is known
    // the first file keeps the key, even if another holds the same family and style.
    if ((location.path == path && location.index == index) || location.index != kUnknownFaceIndex)
        return;
    location = Location{path, index};
}

const OSFontRegistry::Location* OSFontRegistry::Find(const FontFaceKey& key) const
{
    auto found = m_Locations.find(key);
    return found != m_Locations.end() ? &found->second : nullptr;
}

FontNames OSFontRegistry::GetInstalledFontNames()
{
    // A registry already made by LoadFace is not filled here, so the names are then those of the
    // keys it has met.
    if (s_Registry == nullptr)
    {
        OSFontRegistry& registry = GetOrCreate();
        for (const InstalledFontInfo& font : ListInstalledFonts())
        {
            if (!font.familyName.empty())
                registry.Register(FontFaceKey{font.familyName, StyleOfTraits(font.bold, font.italic)},
                                  font.filePath, kUnknownFaceIndex);
        }
    }
    FontNames names;
    for (const auto& [key, location] : s_Registry->m_Locations)
    {
        if (const char* suffix = StyleSuffix(key.style))
            names.push_back(key.name + suffix);
    }
    return names;
}
