#pragma once

// Classes that stored object references name but that are not built yet: each stands in only for the
// name, so that a PPtr to it stores the type name the data carries ("PPtr<Texture2D>"). A reference of
// such a type is resolved as a plain object reference; the class replaces its stand-in when it lands.
struct PendingTexture2D
{
    static constexpr const char* kClassName = "Texture2D";
};

struct PendingShader
{
    static constexpr const char* kClassName = "Shader";
};

struct PendingShaderVariantCollection
{
    static constexpr const char* kClassName = "ShaderVariantCollection";
};
