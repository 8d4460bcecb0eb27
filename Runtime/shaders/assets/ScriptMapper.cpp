/*
 * Finds shaders by name through an index derived from the stored shader-to-name map. Reading
 * rebuilds the index and AddShader extends both, so the two must change together.
 */
#include "Runtime/shaders/assets/ScriptMapper.h"

#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/assets/RenamedShaderTable.h"
#include "Runtime/shaders/assets/Shader.h"

namespace
{
// The hide flags of HideAndDontSave.
constexpr uint32_t kHideAndDontSave = 61;
} // namespace

template <typename TransferFunction> void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if ((transfer.GetOptions() & kTransferPreloadShadersOnly) == 0 || m_PreloadShaders)
        transfer.Transfer(m_Shaders, "m_Shaders");
    transfer.Transfer(m_PreloadShaders, "m_PreloadShaders");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        RebuildNameIndex();
}

OXLEN_DEFINE_TRANSFER(ScriptMapper)

Shader* ScriptMapper::FindShader(const EngineString& name)
{
    // A shader registered under the requested name wins over the rename table, which is followed
    // for one step only.
    if (Shader* shader = FindShaderInMap(name))
        return shader;
    const char* current = LookupRenamedShader(name.c_str());
    return current != nullptr ? FindShaderInMap(current) : nullptr;
}

Shader* ScriptMapper::FindShaderInMap(const EngineString& name)
{
    Shader* found = nullptr;
    const auto [first, last] = m_NameIndex.equal_range(name);
    for (auto entry = first; entry != last; ++entry)
    {
        Shader* shader = entry->second;
        if (shader == nullptr)
            continue;
        // All the bits of 61 must be set to count as hidden: flags of 52 leave 52 after the mask,
        // so that shader is preferred. For hidden A, plain B and hidden C the result is B.
        if (found == nullptr || (shader->GetHideFlags() & kHideAndDontSave) != kHideAndDontSave)
            found = shader;
    }
    return found;
}

void ScriptMapper::AddShader(Shader* shader, const EngineString& name)
{
    // A shader already in the map gets no second index entry, so a later name does not find it.
    if (m_Shaders.m_ObjectToName.emplace(PPtr<Shader>(shader), name).second)
        m_NameIndex.emplace(name, PPtr<Shader>(shader));
}

void ScriptMapper::RebuildNameIndex()
{
    m_NameIndex.clear();
    // Equal names keep insertion order, here ascending instance ID, which decides the shader that
    // FindShaderInMap sees last.
    for (const auto& [shader, name] : m_Shaders.m_ObjectToName)
        m_NameIndex.emplace(name, shader);
}

ScriptMapper* GetScriptMapper()
{
    return static_cast<ScriptMapper*>(FindManagerInTable(kScriptMapperSlot));
}

void RegisterScriptMapperClass()
{
    RegisterClassOf<ScriptMapper>();
}
