#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"

#include <map>
#include <string>

namespace
{
char AsciiLower(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

struct AsciiCaseLess
{
    bool operator()(const std::string& left, const std::string& right) const
    {
        const size_t common = left.size() < right.size() ? left.size() : right.size();
        for (size_t i = 0; i < common; ++i)
        {
            const unsigned char l = static_cast<unsigned char>(AsciiLower(left[i]));
            const unsigned char r = static_cast<unsigned char>(AsciiLower(right[i]));
            if (l != r)
                return l < r;
        }
        return left.size() < right.size();
    }
};

std::map<std::string, int32_t, AsciiCaseLess> s_Tags;

constexpr const char* kFixedTags[] = {
    "LIGHTMODE", "SHADOWCASTER", "SHADOWCOLLECTOR", "Vertex",
    "VertexLM",  "VertexLMRGBM", "true",            "QUEUE",
    "REQUIREOPTIONS", "FORCENOSHADOWCASTING", "IGNOREPROJECTOR", "SHADOWSUPPORT",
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
    return s_Tags.try_emplace(text, static_cast<int32_t>(s_Tags.size())).first->second;
}

const char* GetShaderTagName(int32_t id)
{
    for (const auto& [text, tagID] : s_Tags)
        if (tagID == id)
            return text.c_str();
    return "<unknown tag>";
}
