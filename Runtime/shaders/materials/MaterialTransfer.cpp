#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/textures/Texture.h"

// The tags travel as texts, in byte order of the tag names; a read keeps the first value of a name and
// interns both texts again (the tag registry compares without case).
template <typename TransferFunction> void Material::TransferTags(TransferFunction& transfer)
{
    std::map<EngineString, EngineString> texts;
    if constexpr (TransferFunction::IsWriting())
        for (const auto& [name, value] : m_StringTagMap)
            texts.emplace(GetShaderTagName(name), GetShaderTagName(value));
    transfer.Transfer(texts, "stringTagMap");
    if constexpr (TransferFunction::IsReading())
    {
        if (!transfer.WasLastFieldRead())
            return;
        m_StringTagMap.clear();
        for (const auto& [name, value] : texts)
            m_StringTagMap[GetShaderTagID(name.c_str())] = GetShaderTagID(value.c_str());
    }
}

template <typename TransferFunction> void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(6);
    // A written material lists every property its shader declares.
    if constexpr (TransferFunction::IsWriting())
    {
        const Shader* shader = GetShader();
        if (m_Properties == nullptr && shader != nullptr && shader->GetRuntimeShader() != nullptr)
            AddShaderDefaults(*shader->GetRuntimeShader()->defaultProperties);
    }
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Align();
    transfer.Transfer(m_LightmapFlags, "m_LightmapFlags");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    TransferTags(transfer);
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

OXLEN_DEFINE_TRANSFER(Material)
