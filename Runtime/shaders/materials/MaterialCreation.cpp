/*
 * Makes materials from code and keeps the engine's own shared ones. The factories start from a
 * freshly produced, reset and awoken object, or from a procedural material's clone, and then put
 * the shader, values and settings on it. A plain copy builds its runtime sheet from the saved
 * values, while a renderer's instance duplicates the source's sheet. The shared materials are made
 * on first request and held through object pointers in file-level variables, so each getter looks
 * at its pointer before creating anything.
 */
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/procedural/ProceduralMaterial.h"

#include <map>
#include <string>

namespace
{
// Built-in and pool objects: hidden and never saved.
constexpr uint32_t kMaterialHideAndDontSave = 61;

// The engine's own materials, made once each; one destroyed meanwhile is made again.
PPtr<Material> s_DefaultMaterial;
PPtr<Material> s_DefaultStandardMaterial;
std::map<std::string, PPtr<Material>> s_HiddenMaterials;

// A material made by code: under the base object label, registered, reset, then awoken as made from code.
Material* NewMaterial()
{
    auto* material =
        static_cast<Material*>(ProduceObject(Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    // No shader is assigned yet, so the sheet that awakening builds is not the final one; callers
    // set the shader and then build or replace the sheet.
    material->Reset();
    material->AwakeFromLoad(kAwakeCloned);
    return material;
}

template <typename Visit> void ForEachMaterial(Visit visit)
{
    // The list is complete before the first visit and lives in temporary memory only for this
    // call.
    dynamic_array<Object*> objects(kMemTempAlloc);
    FindObjectsOfClass(Material::kClassID, objects, false);
    for (Object* object : objects)
        visit(static_cast<Material&>(*object));
}

Shader* FindMappedShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    return mapper != nullptr ? mapper->FindShader(name) : nullptr;
}
} // namespace

Material* Material::CreateMaterial(Shader* shader, uint32_t hideFlags)
{
    Material* material = NewMaterial();
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(shader != nullptr ? shader->GetName() : "");
    // Assigned directly because SetShader would also store the shader's queue as the custom queue;
    // this way the custom queue stays as the reset left it.
    material->m_Shader = shader;
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialCopy(const Material& source, uint32_t hideFlags)
{
    Material* material = NewMaterial();
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    SavedProperties& saved = material->m_SavedProperties;
    // Inserting keeps an entry the new material already has under the same id. The three maps must
    // be filled before BuildProperties, which reads them.
    saved.m_TexEnvs.entries.insert(source.m_SavedProperties.m_TexEnvs.entries.begin(),
                                   source.m_SavedProperties.m_TexEnvs.entries.end());
    saved.m_Floats.entries.insert(source.m_SavedProperties.m_Floats.entries.begin(),
                                  source.m_SavedProperties.m_Floats.entries.end());
    saved.m_Colors.entries.insert(source.m_SavedProperties.m_Colors.entries.begin(),
                                  source.m_SavedProperties.m_Colors.entries.end());
    material->BuildProperties();
    material->CopySettingsFrom(source);
    return material;
}

Material* Material::GetInstantiatedMaterial(Material* source, const Object& renderer, bool quiet)
{
    if (source == nullptr)
        source = GetDefaultStandardMaterial();
    if (source == nullptr)
        return nullptr;
    // An instance made for renderer 7 comes back unchanged for renderer 7, but for renderer 12 it
    // is copied again, and "Wood (Instance)" becomes "Wood (Instance) (Instance)".
    if (source->m_OwnerRenderer == renderer.GetInstanceID())
        return source;
    if (!quiet && !IsWorldPlaying())
        ErrorStringObject(
            "Instantiating material due to calling renderer.material during edit mode. This will leak "
            "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
            renderer.GetInstanceID());
    // Gives the source a sheet, where one can be built, so that there is one to duplicate below.
    source->GetOrBuildProperties();
    Material* copy = source->GetClassID() == ProceduralMaterial::kClassID
                         ? static_cast<const ProceduralMaterial*>(source)->Clone()
                         : NewMaterial();
    if (copy == nullptr)
        return nullptr;
    copy->SetName((std::string(source->GetName()) + " (Instance)").c_str());
    copy->m_Shader = source->m_Shader;
    copy->m_OwnerRenderer = renderer.GetInstanceID();
    // The new object may already hold a sheet from its awakening or cloning; its reference is
    // given up before the pointer is overwritten.
    copy->ReleaseSheetReference();
    if (source->m_Properties != nullptr)
    {
        // Duplicating the sheet also carries over values that were set on the source but are not
        // in its saved properties; a rebuild would lose them.
        copy->m_Properties = OXLEN_NEW(Prismatica::PropertySheet, copy->GetMemoryLabel(),
                                       *source->m_Properties, copy->GetMemoryLabel());
        // Changes reported by the duplicated sheet must flag the copy, not the source.
        copy->m_Properties->SetOwner(copy);
    }
    copy->CopySettingsFrom(*source);
    copy->m_SavedProperties = source->m_SavedProperties;
    // These keys belong to the duplicated values. The dirty flag goes with them, so stale keys are
    // still recomputed on the copy.
    copy->m_ShadowCasterHash = source->m_ShadowCasterHash;
    copy->m_StateKey = source->m_StateKey;
    copy->m_StateDirty = source->m_StateDirty;
    return copy;
}

Material* GetDefaultMaterial()
{
    Material* material = s_DefaultMaterial;
    if (material == nullptr)
    {
        material = Material::CreateMaterial(nullptr, kMaterialHideAndDontSave);
        s_DefaultMaterial = material;
    }
    return material;
}

Material* GetDefaultStandardMaterial()
{
    Material* material = s_DefaultStandardMaterial;
    if (material == nullptr)
    {
        // The fallback is cached too: once made with the error shader, the material is returned
        // until it is destroyed or forgotten.
        Shader* shader = FindMappedShader("Standard");
        material =
            Material::CreateMaterial(shader != nullptr ? shader : GetErrorShader(), kMaterialHideAndDontSave);
        s_DefaultStandardMaterial = material;
    }
    return material;
}

Material* GetHiddenShaderMaterial(const char* shaderName)
{
    // The lookup adds an empty entry for a new name. If no shader is found the entry stays empty,
    // and the next call searches again.
    PPtr<Material>& made = s_HiddenMaterials[shaderName];
    Material* material = made;
    if (material != nullptr)
        return material;
    Shader* shader = FindMappedShader(shaderName);
    if (shader == nullptr)
        return nullptr;
    material = Material::CreateMaterial(shader, kMaterialHideAndDontSave);
    made = material;
    return material;
}

void ForgetDefaultMaterials()
{
    // Only the references are dropped; the material objects are not destroyed here, and a later
    // getter call makes new ones.
    s_DefaultMaterial = nullptr;
    s_DefaultStandardMaterial = nullptr;
    s_HiddenMaterials.clear();
}

void ReleaseAllMaterialSheets()
{
    ForEachMaterial([](Material& material) { material.ReleaseSheet(); });
}

void MarkAllMaterialsStateDirty()
{
    ForEachMaterial([](Material& material) { material.MarkStateDirty(); });
}
