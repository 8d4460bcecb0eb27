#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/containers/IntrusiveList.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/MaterialPassStates.h"
#include "Runtime/shaders/materials/SavedProperties.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/properties/ShaderKeywordSet.h"

#include <cstdint>
#include <map>

class Shader;
class Texture;
struct GlobalShaderState;
struct VertexInputMap;

namespace Prismatica
{
class Pass;
class PassPropertyUses;
} // namespace Prismatica

// A shader with values for its properties, a keyword set, a render queue override and tags (class 21): what
// renderers draw with. It keeps two views of its values: the saved properties (stored, by property name id)
// and the runtime property sheet built from the shader's defaults and the saved values, rebuilt whenever the
// shader or the stored data changes. Without a shader (or with one that no longer exists) it uses the error
// shader.
//
// Stored form (version 6): the named object's part, "m_Shader" ("PPtr<Shader>"), "m_ShaderKeywords"
// ("string", aligned), "m_LightmapFlags" ("unsigned int"), "m_CustomRenderQueue" ("int"), "stringTagMap" (a
// "map" of "string" to "string", by name) and "m_SavedProperties" (SavedProperties.h), each of its maps
// written in byte order of the names.
class Material : public NamedObject, public Prismatica::PropertySheetOwner
{
    OXLEN_CLASS(Material, NamedObject)

public:
    static constexpr uint32_t kDefaultLightmapFlags = 5;

    Material(MemoryLabel label, ObjectCreationMode mode);
    // Releases the runtime sheet and the cached pass states.
    ~Material() override;

    OXLEN_DECLARE_TRANSFER

    // Unlinks the material from the pending pass-state list.
    void CleanupBeforeDestroy() override;
    // The keyword set from the keyword text, then the runtime sheet built again.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // ResetWithShader with the current shader.
    void Reset() override;
    size_t GetAllocatedMemorySize() const override;

    // New materials made by code (under the base object label, reset, then awoken). CreateMaterial: named
    // after the shader, using it. CreateMaterialCopy: the source's name, shader, saved values (added where
    // missing), keywords, queue, tags and lightmap flags.
    static Material* CreateMaterial(Shader* shader, uint32_t hideFlags);
    static Material* CreateMaterialCopy(const Material& source, uint32_t hideFlags);
    // The renderer's own copy of the material (the default Standard material for null): the source itself
    // when it already is that renderer's copy, else a new copy named "<name> (Instance)". Outside play mode
    // and unless quiet, reports that instancing leaks materials.
    static Material* GetInstantiatedMaterial(Material* source, const Object& renderer, bool quiet);

    // The shader of m_Shader, or the error shader when there is none (null when neither exists).
    Shader* GetShader() const;
    int32_t GetShaderID() const { return m_Shader.GetInstanceID(); }
    // With a shader: uses it, builds the sheet again and takes the shader's queue as the custom queue (-1
    // when the shader has no runtime form). Null: forgets the shader only, the sheet stays as it is.
    void SetShader(Shader* shader);

    // The pass count of the shader's active sub-shader; 0 without one.
    int32_t GetPassCount() const;
    // Sets up the pass of the sub-shader of GetShader(); null when it cannot be used.
    const VertexInputMap* SetPass(int32_t pass, GlobalShaderState& state, int32_t subShader);
    // Sets up the pass with the material's keywords added to the global ones for its duration; answers the
    // pass's channel assignment, null when the pass cannot be used or there is no sheet.
    const VertexInputMap* SetPassWithShader(Prismatica::Pass& pass, GlobalShaderState& state, Shader* shader);
    // The custom queue when it is 0 or more, else the shader's queue (2000 without a runtime shader).
    int32_t GetActualRenderQueue() const;
    // The material's value id of the tag; -1 when it has no such tag.
    int32_t GetTag(int32_t tagID) const;

    // Property values by property name id. In linear colour space gamma-flagged entries are converted
    // (r, g and b of colours); a setter updates the saved value only when the id is saved, and adds an entry
    // the sheet lacks (lost at the next rebuild).
    void SetFloat(int32_t id, float value);
    float GetFloat(int32_t id);
    void SetColor(int32_t id, const ColorRGBA& color);
    ColorRGBA GetColor(int32_t id);
    // One channel (0-3) of a colour or vector.
    void SetColorComponent(int32_t id, int32_t component, float value);
    // The sheet takes the texture only while m_Shader itself has a runtime form.
    void SetTexture(int32_t id, const Texture* texture);
    // The texture of the saved entry; null without one.
    Texture* GetTexture(int32_t id) const;
    // Saves the texture under the id, adding the entry when missing, whether or not the shader has a runtime
    // form: what a material asset written without the graphics device (the data folder builder) stores.
    void SaveTexture(int32_t id, const Texture* texture);
    // The same for a colour.
    void SaveColor(int32_t id, const ColorRGBA& color);
    void SetTextureOffset(int32_t id, const Vector2f& offset);
    void SetTextureScale(int32_t id, const Vector2f& scale);
    // Component 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTextureScaleOffsetComponent(int32_t id, int32_t component, float value);
    // Whether the runtime sheet holds the id in any kind (derived "_ST" vectors included).
    bool HasProperty(int32_t id);

    // The runtime sheet from the shader's defaults and the saved values; none while the shader has no
    // runtime form.
    void BuildProperties();
    // Forgets the saved values and the custom queue and starts from the shader's defaults.
    void ResetWithShader(Shader* shader);
    // The shadow-caster hash and the state key from the current values; the passes' device states for it.
    void UpdateStateKeys();
    // Releases the runtime sheet; the next use builds it again.
    void ReleaseSheet();
    // Releases the cached pass states of every material of the pending list and empties it.
    static void ReleasePendingPassStates();
    // The standard CRC-32 of the shader's instance ID, the keyword set and every saved entry in id order.
    uint32_t ComputeCRC() const;

    // The sheet's owner hook: a texture's coordinate scale changed a value.
    void SetPropertiesChanged() override { m_Changed = true; }
    void MarkStateDirty() { m_StateDirty = true; }

    Prismatica::PropertySheet* GetProperties() const { return m_Properties; }
    // Builds the sheet when it is missing; null when it cannot be built.
    Prismatica::PropertySheet* GetOrBuildProperties();
    const SavedProperties& GetSavedProperties() const { return m_SavedProperties; }
    const EngineString& GetShaderKeywords() const { return m_ShaderKeywords; }
    // Takes effect at the next AwakeFromLoad (the keyword set derives from the text there).
    void SetShaderKeywords(const EngineString& keywords) { m_ShaderKeywords = keywords; }
    const ShaderKeywordSet& GetKeywordSet() const { return m_KeywordSet; }
    int32_t GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int32_t queue) { m_CustomRenderQueue = queue; }
    uint32_t GetLightmapFlags() const { return m_LightmapFlags; }
    void SetLightmapFlags(uint32_t flags) { m_LightmapFlags = flags; }
    int32_t GetOwnerRenderer() const { return m_OwnerRenderer; }
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    // The shadow-caster hash as the shadow casters sort by it: the sheet built when it is missing, the state
    // keys recomputed when a change marked them stale.
    uint32_t GetCurrentShadowCasterHash();
    uint32_t GetStateKey() const { return m_StateKey; }
    bool IsStateDirty() const { return m_StateDirty; }
    bool HasChanged() const { return m_Changed; }
    const std::map<int32_t, int32_t>& GetTags() const { return m_StringTagMap; }
    void SetTag(int32_t tagID, int32_t valueID) { m_StringTagMap[tagID] = valueID; }

private:
    // Adds the shader's defaults to the saved maps without overwriting (derived vectors and matrices never);
    // whether anything was added.
    bool AddShaderDefaults(const Prismatica::PropertySheet& defaults);
    void ApplySavedProperties();
    void ReleaseSheetReference();
    // The state-dirty check after a change of the property. Inline: every setter runs it, and most shaders
    // give it nothing to look at.
    [[gnu::always_inline]] void CheckStateDirty(int32_t id)
    {
        if (!m_StateSources.valid || m_StateSources.changeCount != GetRuntimeShaderChangeCount() ||
            m_StateSources.shaderID != m_Shader.GetInstanceID())
            RefreshStateSources();
        if (m_StateSources.casterUses != nullptr || m_StateSources.stateIds != nullptr)
            CheckStateSources(id);
    }
    void CheckStateSources(int32_t id);
    // Copies the settings an instance or a copy shares with its source.
    void CopySettingsFrom(const Material& source);
    template <typename TransferFunction> void TransferTags(TransferFunction& transfer);
    // The setters' pattern: the saved entry when the id is saved, the sheet (built when missing) through
    // writeSheet with the entry's index of the kind (-1 when absent), the changed flag, the state-dirty
    // check.
    // Out of line: the setters try their quick path first.
    template <typename Value, typename WriteSheet>
    [[gnu::noinline]] void SetSavedAndSheet(FlatIdMap<Value>& saved, Prismatica::PropertyKind kind,
                                            int32_t id, const Value& value, WriteSheet writeSheet);
    // The setters' quick path: writes the value and answers true when QuickWriteIndex finds the entry.
    template <typename Value>
    [[gnu::always_inline]] bool SetQuickly(FlatIdMap<Value>& saved, Prismatica::PropertyKind kind, int32_t id,
                                           const Value& value);
    // The index of the id's entry of the kind when only its value and the saved entry need writing (the sheet
    // built, the entry present, the state-dirty check current and with nothing to look at); -1 otherwise.
    [[gnu::always_inline]] int32_t QuickWriteIndex(Prismatica::PropertyKind kind, int32_t id) const
    {
        const Prismatica::PropertySheet* sheet = m_Properties;
        if (sheet == nullptr || !m_StateSources.quiet ||
            m_StateSources.changeCount != GetRuntimeShaderChangeCount() ||
            m_StateSources.shaderID != m_Shader.GetInstanceID())
            return -1;
        return sheet->FindIndex(kind, {id});
    }
    // Takes what the state-dirty check reads from the shader again.
    void RefreshStateSources();

    // What the state-dirty check reads of the shader (the shadow caster pass's used properties, the
    // properties its render states read), valid while m_Shader and the shaders' change count are those it
    // was taken under.
    struct StateSources
    {
        bool valid = false;
        // Valid, with neither source: a change never makes the state dirty.
        bool quiet = false;
        uint32_t changeCount = 0;
        int32_t shaderID = 0;
        const Prismatica::PassPropertyUses* casterUses = nullptr;
        const dynamic_array<int32_t>* stateIds = nullptr;
    };

    PPtr<Shader> m_Shader;
    // Shared and reference counted, one reference held here; its owner is this material.
    Prismatica::PropertySheet* m_Properties = nullptr;
    bool m_Changed = false;
    MaterialPassStates m_PassStates;
    IntrusiveListNode<Material> m_ListNode{this};
    int32_t m_CustomRenderQueue = -1;
    // The renderer this material is the instance of; 0 for assets.
    int32_t m_OwnerRenderer = 0;
    SavedProperties m_SavedProperties;
    EngineString m_ShaderKeywords;
    ShaderKeywordSet m_KeywordSet;
    uint32_t m_ShadowCasterHash = 0;
    uint32_t m_StateKey = 0;
    uint32_t m_LightmapFlags = kDefaultLightmapFlags;
    bool m_StateDirty = false;
    // Tag name id to tag value id, both of the shader tag registry.
    std::map<int32_t, int32_t> m_StringTagMap;
    StateSources m_StateSources;
};

// The material of empty material slots: without a shader (it draws with the error shader), hide flags 61,
// made once.
Material* GetDefaultMaterial();
// The material of the shader the script mapper finds by "Standard" (the error shader when absent), hide flags
// 61, made once.
Material* GetDefaultStandardMaterial();
// The engine's hidden material of the shader the script mapper finds by the name, hide flags 61, made once;
// null when there is no such shader.
Material* GetHiddenShaderMaterial(const char* shaderName);
// Forgets the default, Standard and hidden materials (the class's clean-up).
void ForgetDefaultMaterials();
// ReleaseSheet on every live material (the engine's clean-up after it destroyed the other objects).
void ReleaseAllMaterialSheets();
// The state-dirty flag on every live material (after the shaders were built again).
void MarkAllMaterialsStateDirty();

void RegisterMaterialClass();
