/*
 * Interns keyword names into indexes that ShaderKeywordSet uses as bit positions. A new name takes
 * the map's current size as its index, so indexes are dense and stay fixed until the registry is
 * created anew or destroyed. Creation must come before other lookups, because it empties the map
 * and hands the lowest indexes to the built-in names.
 */
#include "Runtime/shaders/properties/ShaderKeywordRegistry.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/shaders/properties/ShaderKeywordSet.h"

#include <map>
#include <string>

namespace
{
// Ordered by plain byte comparison, which is the order the overflow report lists the keywords in.
std::map<std::string, int32_t> s_Keywords;

// Position is the index: "SPOT" gets 0, "DIRECTIONAL" 1, "FOG_LINEAR" 20. Inserting, removing or
// repeating a name shifts the indexes after it.
constexpr const char* kBuiltinKeywords[] = {
    "SPOT",
    "DIRECTIONAL",
    "DIRECTIONAL_COOKIE",
    "POINT",
    "POINT_COOKIE",
    "SHADOWS_OFF",
    "SHADOWS_DEPTH",
    "SHADOWS_SCREEN",
    "SHADOWS_CUBE",
    "SHADOWS_SOFT",
    "SHADOWS_SPLIT_SPHERES",
    "SHADOWS_NATIVE",
    "SHADOWS_SINGLE_CASCADE",
    "LIGHTMAP_OFF",
    "LIGHTMAP_ON",
    "DIRLIGHTMAP_OFF",
    "DIRLIGHTMAP_COMBINED",
    "DIRLIGHTMAP_SEPARATE",
    "DYNAMICLIGHTMAP_OFF",
    "DYNAMICLIGHTMAP_ON",
    "FOG_LINEAR",
    "FOG_EXP",
    "FOG_EXP2",
    "_EMISSION",
    "VERTEXLIGHT_ON",
    "SOFTPARTICLES_ON",
    "HDR_LIGHT_PREPASS_ON",
    "ENABLE_LOD_FADE",
    "OXLEN_HDR_ON",
    "LOD_FADE_PERCENTAGE",
    "LOD_FADE_CROSSFADE",
};

// The rejected name appears only in the first sentence, since it was not added to the map listed
// after it.
void ReportKeywordOverflow(const char* name)
{
    EngineString message = "Maximum number (";
    message += std::to_string(ShaderKeywordSet::kKeywordCount).c_str();
    message += ") of shader keywords exceeded, keyword ";
    message += name;
    message += " will be ignored.\nYou will have to delete some shaders or make them use less keywords.\n"
               "Keywords used in project now:";
    for (const auto& [keyword, index] : s_Keywords)
    {
        message += ' ';
        message += keyword.c_str();
    }
    ReportEngineMessageOnce(message, kReportError, 0);
}
} // namespace

void CreateShaderKeywordRegistry()
{
    s_Keywords.clear();
    for (const char* keyword : kBuiltinKeywords)
        GetOrCreateShaderKeyword(keyword);
}

void DestroyShaderKeywordRegistry()
{
    s_Keywords.clear();
}

int32_t GetOrCreateShaderKeyword(const char* name)
{
    if (name == nullptr)
        return -1;
    const auto found = s_Keywords.find(name);
    if (found != s_Keywords.end())
        return found->second;
    if (s_Keywords.size() < static_cast<size_t>(ShaderKeywordSet::kKeywordCount))
    {
        const int32_t index = static_cast<int32_t>(s_Keywords.size());
        s_Keywords.emplace(name, index);
        return index;
    }
    // The name is not stored, so the map stays at 128 entries and a later request for it comes
    // back here.
    ReportKeywordOverflow(name);
    return ShaderKeywordSet::kKeywordCount - 1;
}
