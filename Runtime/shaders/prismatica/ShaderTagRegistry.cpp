/*
 * Gives tag texts consecutive integer IDs through one map, which CreateShaderTagRegistry fills
 * with the fixed texts before other callers add theirs.
 */
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"

#include "Runtime/foundation/strings/StringComparison.h"

#include <map>
#include <string>

namespace
{
struct AsciiCaseLess
{
    bool operator()(const std::string& left, const std::string& right) const
    {
        return CompareIgnoreCase(left.c_str(), right.c_str()) < 0;
    }
};

std::map<std::string, int32_t, AsciiCaseLess> s_Tags;

// The order must match FixedShaderTag, because each ID is the position here.
constexpr const char* kFixedTags[] = {
    "LIGHTMODE",       "SHADOWCASTER",  "SHADOWCOLLECTOR", "Vertex",         "VertexLM",
    "VertexLMRGBM",    "true",          "QUEUE",           "REQUIREOPTIONS", "FORCENOSHADOWCASTING",
    "IGNOREPROJECTOR", "SHADOWSUPPORT",
};
} // namespace

void CreateShaderTagRegistry()
{
    s_Tags.clear();
    for (const char* text : kFixedTags)
        GetShaderTagID(text);
}

void DestroyShaderTagRegistry()
{
    s_Tags.clear();
}

int32_t GetShaderTagID(const char* text)
{
    if (text == nullptr)
        return -1;
    // The size is taken before insertion, so the first text gets 0; a known text inserts nothing
    // and returns its stored ID.
    return s_Tags.try_emplace(text, static_cast<int32_t>(s_Tags.size())).first->second;
}

const char* GetShaderTagName(int32_t id)
{
    for (const auto& [text, tagID] : s_Tags)
        if (tagID == id)
            return text.c_str();
    return "<unknown tag>";
}
