/*
 * Keeps a material's values in two places and applies shader passes with them. The saved entries
 * hold values as they were set; the property sheet holds what passes read, with gamma-flagged
 * values converted while the colour space is linear. The sheet is built on demand from the
 * shader's defaults and the saved entries. Setters update an existing saved entry and the sheet,
 * raise m_Changed, and mark the state keys dirty when the id feeds them. SetPassWithShader settles
 * both flags before it applies a pass. A material with no shader of its own works with the error
 * shader.
 */
#include "Runtime/shaders/materials/Material.h"

#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/PassState.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/textures/Texture.h"

#include <algorithm>

using Prismatica::PropertySheet;

namespace
{
// The materials whose cached pass states wait for their release; made by the class's start hook.
IntrusiveList<Material>* s_PendingPassStates = nullptr;

// The last fallback of GetActualRenderQueue, for a material with neither a custom queue nor a
// runtime shader.
constexpr int32_t kQueueWithoutShader = 2000;
// Components 0 to 2 are r, g and b and may be converted; component 3 is alpha, so this number is
// also the highest valid component.
constexpr int32_t kColorChannelCount = 3;

bool IsLinear()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

[[gnu::always_inline]] inline bool ConvertsGamma(const PropertySheet& sheet, int32_t index)
{
    // The flag is tested first, so entries without it never pay for the colour space query.
    return (sheet.GetFlags(index) & Prismatica::kPropertyGamma) != 0 && IsLinear();
}

Vector4f ToVector(const ColorRGBA& color)
{
    return {color.r, color.g, color.b, color.a};
}

// r, g and b to linear space, alpha as it is.
Vector4f ColorToLinear(const ColorRGBA& color)
{
    return {GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a};
}

// The saved entry of the id set to the value when there is one; the entry of a sheet's index usually lies at
// the same place in its kind's range.
template <typename Value>
[[gnu::always_inline]] inline void SetSavedAt(const PropertySheet& sheet, FlatIdMap<Value>& saved,
                                              Prismatica::PropertyKind kind, int32_t id, int32_t index,
                                              const Value& value)
{
    // The hint is the entry's place within its kind: with a range beginning at 5, index 7 gives
    // hint 2. A wrong hint only costs the binary search, since find compares the id first. An
    // absent id is not added.
    auto entry = saved.find(id, index < 0 ? -1 : index - sheet.RangeBegin(kind));
    if (entry != saved.end())
        entry->second = value;
}

// A gamma-flagged entry's value, in linear space while the colour space is linear. Out of line: the colour
// space query calls out.
[[gnu::noinline]] void SetGammaFlaggedAt(PropertySheet& sheet, int32_t offset, float value)
{
    sheet.SetFloatAt(offset, IsLinear() ? GammaToLinearSpace(value) : value);
}

[[gnu::noinline]] void SetGammaFlaggedAt(PropertySheet& sheet, int32_t offset, const ColorRGBA& color)
{
    sheet.SetVectorAt(offset, IsLinear() ? ColorToLinear(color) : ToVector(color));
}

void SetPlainAt(PropertySheet& sheet, int32_t offset, float value)
{
    sheet.SetFloatAt(offset, value);
}

void SetPlainAt(PropertySheet& sheet, int32_t offset, const ColorRGBA& color)
{
    sheet.SetVectorAt(offset, ToVector(color));
}

// The setters' quick path at the entry's index: the saved entry, then the sheet's value, last so that the
// converting call can be a jump.
template <typename Value>
[[gnu::always_inline]] inline void SetQuick(PropertySheet& sheet, FlatIdMap<Value>& saved,
                                            Prismatica::PropertyKind kind, int32_t id, int32_t index,
                                            const Value& value)
{
    // The saved entry takes the value unconverted; only the sheet's copy may go to linear space.
    // Saving the converted one would convert it again at the next sheet build.
    SetSavedAt(sheet, saved, kind, id, index, value);
    const int32_t offset = sheet.GetOffset(index);
    if ((sheet.GetFlags(index) & Prismatica::kPropertyGamma) != 0)
        SetGammaFlaggedAt(sheet, offset, value);
    else
        SetPlainAt(sheet, offset, value);
}

// Channel 0-3: x, y, z, w.
void SetChannel(Vector4f& vector, int32_t channel, float value)
{
    // The channel is not checked here: a caller must have limited it to 0-3.
    float* const channels[] = {&vector.x, &vector.y, &vector.z, &vector.w};
    *channels[channel] = value;
}

void SetChannel(ColorRGBA& color, int32_t channel, float value)
{
    float* const channels[] = {&color.r, &color.g, &color.b, &color.a};
    *channels[channel] = value;
}

// Feeds the value's bytes as they lie in memory, so a type with padding would make equal values
// give different checksums.
template <typename Value> void AddToCRC(uint32_t& crc, const Value& value)
{
    crc = CRC32Update(crc, &value, sizeof(value));
}

// Takes null so that callers can pass GetShader's answer straight in, and answers null for it.
Prismatica::RuntimeShader* RuntimeOf(const Shader* shader)
{
    return shader != nullptr ? shader->GetRuntimeShader() : nullptr;
}
} // namespace

Material::Material(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

// Gives back the material's reference to its sheet and the pass states cached for it.
Material::~Material()
{
    ReleaseSheetReference();
    m_PassStates.Release();
}

void Material::CleanupBeforeDestroy()
{
    Super::CleanupBeforeDestroy();
    // The pending list reaches materials through this node, so a node left linked would lead
    // ReleasePendingPassStates to a destroyed material.
    m_ListNode.Unlink();
}

void Material::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The keywords are parsed before the sheet is built, because BuildProperties ends by hashing
    // the shadow caster's variant with them.
    m_KeywordSet.EnableKeywordsFromString(m_ShaderKeywords.c_str());
    // BuildProperties drops the old sheet too; this call is needed for m_Changed, which makes the
    // next applied pass discard states cached from the old values.
    ReleaseSheet();
    BuildProperties();
}

void Material::Reset()
{
    Super::Reset();
    ResetWithShader(m_Shader);
}

// Adds the sheet's estimate to the base size; the saved entries and cached pass states are not
// counted.
size_t Material::GetAllocatedMemorySize() const
{
    return Super::GetAllocatedMemorySize() +
           (m_Properties != nullptr ? m_Properties->GetMemoryEstimate() : 0);
}

// Still null when the error shader is missing too, which is why the callers go through RuntimeOf
// or test for null.
Shader* Material::GetShader() const
{
    Shader* shader = m_Shader;
    return shader != nullptr ? shader : GetErrorShader();
}

// Saved values survive the change: BuildProperties adds the new shader's defaults only under ids
// that have no entry yet. A custom render queue does not survive, as the new shader's queue
// replaces it.
void Material::SetShader(Shader* shader)
{
    m_Shader = shader;
    if (shader == nullptr)
        return;
    BuildProperties();
    const Prismatica::RuntimeShader* runtime = shader->GetRuntimeShader();
    m_CustomRenderQueue = runtime != nullptr ? runtime->queue : -1;
    m_PassStates.Release();
    // The states were released just above, so nothing cached is left for SetPassWithShader to
    // drop.
    m_Changed = false;
}

// Counts the passes of the active sub-shader, while SetPass checks its index against the
// sub-shader it is given; the two limits agree only when those are the same.
int32_t Material::GetPassCount() const
{
    const Prismatica::RuntimeShader* runtime = RuntimeOf(GetShader());
    if (runtime == nullptr || runtime->subShaders.empty())
        return 0;
    return runtime->GetActiveSubShader().PassCount();
}

// Both indices are checked before any state is touched, and null is the answer for an index out of
// range or a shader without a runtime form. A pass that is applied can also answer null, when
// there is no sheet.
const VertexInputMap* Material::SetPass(int32_t pass, GlobalShaderState& state, int32_t subShader)
{
    Shader* shader = GetShader();
    const Prismatica::RuntimeShader* runtime = RuntimeOf(shader);
    if (runtime == nullptr || subShader < 0 || static_cast<size_t>(subShader) >= runtime->subShaders.size())
        return nullptr;
    const Prismatica::SubShader& chosen = *runtime->subShaders[static_cast<size_t>(subShader)];
    if (pass < 0 || pass >= chosen.PassCount())
        return nullptr;
    return SetPassWithShader(*chosen.GetPass(pass), state, shader);
}

const VertexInputMap* Material::SetPassWithShader(Prismatica::Pass& pass, GlobalShaderState& state,
                                                  Shader* shader)
{
    // The material's keywords join the global ones only while the pass is applied. Without the
    // restore below, the next material would inherit them.
    const ShaderKeywordSet global = state.keywords;
    state.keywords.Add(m_KeywordSet);
    const VertexInputMap* channels = nullptr;
    if (GetOrBuildProperties() != nullptr)
    {
        // The keys are brought up to date first because Apply is given m_StateKey. A sheet built
        // by the call above has fresh keys already.
        if (m_StateDirty)
            UpdateStateKeys();
        if (m_Changed)
        {
            // States cached before the last property write hold old values, so they go before
            // Apply can use them. Several writes between two passes cost one release.
            m_PassStates.Release();
            m_Changed = false;
        }
        GetGfxDevice().AddSetPassCallStat();
        channels = pass.Apply(m_StateKey, m_Properties, state, shader);
    }
    state.keywords = global;
    return channels;
}

// A custom queue of 0 or more wins, so 3000 overrides a shader's 2000; a negative one means the
// shader's own queue applies.
int32_t Material::GetActualRenderQueue() const
{
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    const Prismatica::RuntimeShader* runtime = RuntimeOf(GetShader());
    return runtime != nullptr ? runtime->queue : kQueueWithoutShader;
}

// Answers the stored value id, or -1 for a tag the material does not carry.
int32_t Material::GetTag(int32_t tagID) const
{
    const auto found = m_StringTagMap.find(tagID);
    return found != m_StringTagMap.end() ? found->second : -1;
}

// Null stays possible after the build, when neither the material's shader nor the error shader has
// a runtime form; each later call then tries again.
PropertySheet* Material::GetOrBuildProperties()
{
    if (m_Properties == nullptr)
        BuildProperties();
    return m_Properties;
}

// Answers false with nothing written when there is no quick index, and the caller must then go
// through SetSavedAndSheet. A non-negative index promises that the sheet exists, as it is
// dereferenced unchecked. This route makes no CheckStateDirty call of its own.
template <typename Value>
inline bool Material::SetQuickly(FlatIdMap<Value>& saved, Prismatica::PropertyKind kind, int32_t id,
                                 const Value& value)
{
    const int32_t index = QuickWriteIndex(kind, id);
    if (index < 0) [[unlikely]]
        return false;
    m_Changed = true;
    SetQuick(*m_Properties, saved, kind, id, index, value);
    return true;
}

void Material::SetFloat(int32_t id, float value)
{
    if (SetQuickly(m_SavedProperties.m_Floats.entries, Prismatica::kFloatProperty, id, value))
        return;
    // An id without an index in the sheet has no flags to read, so its value goes in by id,
    // unconverted.
    SetSavedAndSheet(m_SavedProperties.m_Floats.entries, Prismatica::kFloatProperty, id, value,
                     [value, id](PropertySheet& sheet, int32_t index)
                     {
                         if (index >= 0)
                             sheet.SetFloatAt(sheet.GetOffset(index), ConvertsGamma(sheet, index)
                                                                          ? GammaToLinearSpace(value)
                                                                          : value);
                         else
                             sheet.SetFloat({id}, value);
                     });
}

template <typename Value, typename WriteSheet>
void Material::SetSavedAndSheet(FlatIdMap<Value>& saved, Prismatica::PropertyKind kind, int32_t id,
                                const Value& value, WriteSheet writeSheet)
{
    // A sheet built now adds the shader's defaults to the saved values: the saved entry is taken before.
    const bool built = m_Properties != nullptr;
    // With no sheet yet, the value goes into the saved entry first, so that the build below
    // already applies it and computes the state keys from it.
    if (!built)
    {
        auto entry = saved.find(id);
        if (entry != saved.end())
            entry->second = value;
    }
    m_Changed = true;
    if (PropertySheet* sheet = GetOrBuildProperties())
    {
        // The index is looked up only after the sheet is certain to exist, since indices belong to
        // one sheet's layout.
        const int32_t index = sheet->FindIndex(kind, {id});
        writeSheet(*sheet, index);
        // The saved entries of a shader's properties usually lie in the order of its sheet's.
        if (built)
            SetSavedAt(*sheet, saved, kind, id, index, value);
    }
    // Runs even without a sheet; the mark only makes the next reader of the keys recompute them.
    CheckStateDirty(id);
}

// Reads the sheet rather than the saved entry, so a flagged value is converted back. In linear
// colour space 0.5 is stored as roughly 0.2 and comes back as about 0.5. An id the sheet lacks
// gives 0.
float Material::GetFloat(int32_t id)
{
    const PropertySheet* sheet = GetOrBuildProperties();
    if (sheet == nullptr)
        return 0.0f;
    const int32_t index = sheet->FindIndex(Prismatica::kFloatProperty, {id});
    if (index < 0)
        return 0.0f;
    const float value = sheet->GetFloatAt(sheet->GetOffset(index));
    return ConvertsGamma(*sheet, index) ? LinearToGammaSpace(value) : value;
}

void Material::SetColor(int32_t id, const ColorRGBA& color)
{
    if (SetQuickly(m_SavedProperties.m_Colors.entries, Prismatica::kVectorProperty, id, color))
        return;
    SetSavedAndSheet(m_SavedProperties.m_Colors.entries, Prismatica::kVectorProperty, id, color,
                     [&color, id](PropertySheet& sheet, int32_t index)
                     {
                         if (index >= 0)
                             sheet.SetVectorAt(sheet.GetOffset(index), ConvertsGamma(sheet, index)
                                                                           ? ColorToLinear(color)
                                                                           : ToVector(color));
                         else
                             sheet.SetVector({id}, ToVector(color));
                     });
}

// Undoes the setter's conversion for r, g and b; alpha was never converted and is returned as
// stored. An unknown id gives a default-constructed colour.
ColorRGBA Material::GetColor(int32_t id)
{
    const PropertySheet* sheet = GetOrBuildProperties();
    if (sheet == nullptr)
        return {};
    const int32_t index = sheet->FindIndex(Prismatica::kVectorProperty, {id});
    if (index < 0)
        return {};
    const Vector4f value = sheet->GetVectorAt(sheet->GetOffset(index));
    if (!ConvertsGamma(*sheet, index))
        return {value.x, value.y, value.z, value.w};
    return {LinearToGammaSpace(value.x), LinearToGammaSpace(value.y), LinearToGammaSpace(value.z), value.w};
}

// Changes one channel and keeps the other three. Components outside 0-3 are ignored before
// anything is marked changed.
void Material::SetColorComponent(int32_t id, int32_t component, float value)
{
    if (component < 0 || component > kColorChannelCount)
        return;
    auto saved = m_SavedProperties.m_Colors.entries.find(id);
    if (saved != m_SavedProperties.m_Colors.entries.end())
        SetChannel(saved->second, component, value);
    m_Changed = true;
    if (PropertySheet* sheet = GetOrBuildProperties())
    {
        const int32_t index = sheet->FindIndex(Prismatica::kVectorProperty, {id});
        if (index >= 0)
        {
            const int32_t offset = sheet->GetOffset(index);
            Vector4f vector = sheet->GetVectorAt(offset);
            // The sheet's other channels are already in its own space, so only the new value is
            // converted. Component 3, alpha, goes in as given.
            const bool converts = component < kColorChannelCount && ConvertsGamma(*sheet, index);
            SetChannel(vector, component, converts ? GammaToLinearSpace(value) : value);
            sheet->SetVectorAt(offset, vector);
        }
        else
        {
            // With no earlier vector to keep, the other channels start at 0, alpha included unless
            // it is the one being set.
            Vector4f vector(0.0f, 0.0f, 0.0f, 0.0f);
            SetChannel(vector, component, value);
            sheet->SetVector({id}, vector);
        }
    }
    CheckStateDirty(id);
}

// The saved entry holds an instance id, 0 for no texture, and not a pointer. An id without a saved
// entry gets none here; SaveTexture adds it first.
void Material::SetTexture(int32_t id, const Texture* texture)
{
    auto saved = m_SavedProperties.m_TexEnvs.entries.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.entries.end())
        saved->second.m_Texture.SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
    // Without a shader of its own the material's sheet is the error shader's: only the saved entry changes.
    if (RuntimeOf(m_Shader) != nullptr)
    {
        m_Changed = true;
        if (PropertySheet* sheet = GetOrBuildProperties())
            sheet->SetTexture({id}, texture);
    }
    CheckStateDirty(id);
}

// Answers from the saved entries and not from the sheet, so a texture set under an id that has no
// entry is not found.
Texture* Material::GetTexture(int32_t id) const
{
    const auto saved = m_SavedProperties.m_TexEnvs.entries.find(id);
    if (saved == m_SavedProperties.m_TexEnvs.entries.end())
        return nullptr;
    return DereferencePPtr<Texture>(saved->second.m_Texture.GetInstanceID());
}

void Material::SaveTexture(int32_t id, const Texture* texture)
{
    // Does nothing when the entry exists, so its scale and offset are kept; a new one must be in
    // place before SetTexture, which only updates.
    m_SavedProperties.m_TexEnvs.entries.emplace(id, OxlenTexEnv{});
    SetTexture(id, texture);
}

void Material::SaveColor(int32_t id, const ColorRGBA& color)
{
    // Makes sure an entry exists for SetColor to update; an existing one is left for that call to
    // overwrite.
    m_SavedProperties.m_Colors.entries.emplace(id, color);
    SetColor(id, color);
}

void Material::SetTextureOffset(int32_t id, const Vector2f& offset)
{
    auto saved = m_SavedProperties.m_TexEnvs.entries.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.entries.end())
        saved->second.m_Offset = offset;
    m_Changed = true;
    if (PropertySheet* sheet = GetOrBuildProperties())
        sheet->SetTextureOffset({id}, offset.x, offset.y);
    CheckStateDirty(id);
}

void Material::SetTextureScale(int32_t id, const Vector2f& scale)
{
    auto saved = m_SavedProperties.m_TexEnvs.entries.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.entries.end())
        saved->second.m_Scale = scale;
    m_Changed = true;
    if (PropertySheet* sheet = GetOrBuildProperties())
        sheet->SetTextureScale({id}, scale.x, scale.y);
    CheckStateDirty(id);
}

void Material::SetTextureScaleOffsetComponent(int32_t id, int32_t component, float value)
{
    if (component < 0 || component > 3)
        return;
    auto saved = m_SavedProperties.m_TexEnvs.entries.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.entries.end())
    {
        // Components 0 and 1 are the scale's x and y, 2 and 3 the offset's. Component 3 is not
        // below 2, so it picks the offset, and it is odd, so it picks y.
        Vector2f& pair = component < 2 ? saved->second.m_Scale : saved->second.m_Offset;
        (component % 2 == 0 ? pair.x : pair.y) = value;
    }
    m_Changed = true;
    if (PropertySheet* sheet = GetOrBuildProperties())
        sheet->SetTextureScaleOffsetComponent({id}, component, value);
    CheckStateDirty(id);
}

// Asks the sheet, building it if needed, so the shader's own properties count even when they were
// never set on this material.
bool Material::HasProperty(int32_t id)
{
    const PropertySheet* sheet = GetOrBuildProperties();
    return sheet != nullptr && sheet->FindProperty({id}) >= 0;
}

// The order matters: the defaults first fill the gaps among the saved entries, then all saved
// entries are written to the sheet, and the state keys are computed from the finished sheet. The
// old sheet is released before the shader is checked, so a shader without a runtime form leaves
// the material with none.
void Material::BuildProperties()
{
    ReleaseSheetReference();
    const Shader* shader = GetShader();
    const Prismatica::RuntimeShader* runtime = RuntimeOf(shader);
    if (runtime == nullptr)
        return;
    m_Properties = shader->CreateMaterialSheet(GetMemoryLabel());
    m_Properties->SetOwner(this);
    AddShaderDefaults(*runtime->defaultProperties);
    ApplySavedProperties();
    UpdateStateKeys();
}

// Saved values are emptied before the build, so the new entries are purely the shader's defaults.
// The custom queue returns to -1, which lets the shader's queue apply.
void Material::ResetWithShader(Shader* shader)
{
    m_CustomRenderQueue = -1;
    ReleaseSheetReference();
    m_Changed = true;
    m_SavedProperties = SavedProperties{};
    m_Shader = shader;
    // With neither shader there is nothing to build from, and the material stays without a sheet.
    if (shader == nullptr && GetErrorShader() == nullptr)
        return;
    m_KeywordSet.EnableKeywordsFromString(m_ShaderKeywords.c_str());
    BuildProperties();
}

void Material::UpdateStateKeys()
{
    // Both keys start from 0, so an early return below leaves zeros and not the keys of an earlier
    // sheet. The dirty mark is cleared in that case too.
    m_ShadowCasterHash = 0;
    m_StateKey = 0;
    m_StateDirty = false;
    const Shader* shader = GetShader();
    const Prismatica::RuntimeShader* runtime = RuntimeOf(shader);
    const GlobalShaderState* global = GetGlobalShaderState();
    if (runtime == nullptr || m_Properties == nullptr || global == nullptr)
        return;
    // A shader without a shadow caster pass leaves this hash at 0.
    if (const Prismatica::Pass* caster = shader->GetShadowCasterPass())
        m_ShadowCasterHash = Prismatica::ComputeVariantHash(*caster, m_KeywordSet, m_Properties, *global);
    m_StateKey = Prismatica::PassState::ComputeStateKey(runtime->statePropertyIds, m_Properties, *global);
    // The calls' results are dropped: they are made for their effect on each pass's state, over
    // all sub-shaders and not just the active one. They take the new key, so it has to be computed
    // first.
    for (const Prismatica::SubShader* subShader : runtime->subShaders)
        for (Prismatica::Pass* pass : subShader->passes)
            pass->state.GetDeviceStates(m_StateKey, m_Properties, *global);
}

uint32_t Material::GetCurrentShadowCasterHash()
{
    // The sheet comes first, as building it refreshes the keys and clears the mark; the update
    // here serves writes made to a sheet that already existed.
    if (GetOrBuildProperties() != nullptr && m_StateDirty)
        UpdateStateKeys();
    return m_ShadowCasterHash;
}

// The next GetOrBuildProperties makes a new sheet, and m_Changed has the states cached from this
// one dropped at the next applied pass.
void Material::ReleaseSheet()
{
    ReleaseSheetReference();
    m_Changed = true;
}

void Material::ReleasePendingPassStates()
{
    // The list exists only between the class's start and stop hooks.
    if (s_PendingPassStates == nullptr)
        return;
    while (!s_PendingPassStates->IsEmpty())
    {
        Material& material = *s_PendingPassStates->Front().GetOwner();
        material.m_PassStates.Release();
        material.m_Changed = false;
        // Unlinking is what moves the loop on: the front node would otherwise be met again for
        // ever.
        material.m_ListNode.Unlink();
    }
}

// Covers the shader, the keywords and the saved entries, but not the render queue or the tags. The
// entries are sorted by id, so the order in which they were added does not matter. Saved values
// are unconverted, so the colour space has no effect on the result.
uint32_t Material::ComputeCRC() const
{
    uint32_t crc = CRC32Begin();
    AddToCRC(crc, m_Shader.GetInstanceID());
    AddToCRC(crc, m_KeywordSet.Word(0));
    AddToCRC(crc, m_KeywordSet.Word(1));
    for (const auto& [id, texEnv] : m_SavedProperties.m_TexEnvs.entries)
    {
        AddToCRC(crc, id);
        AddToCRC(crc, texEnv.m_Scale);
        AddToCRC(crc, texEnv.m_Offset);
        AddToCRC(crc, texEnv.m_Texture.GetInstanceID());
    }
    for (const auto& [id, value] : m_SavedProperties.m_Floats.entries)
    {
        AddToCRC(crc, id);
        AddToCRC(crc, value);
    }
    for (const auto& [id, color] : m_SavedProperties.m_Colors.entries)
    {
        AddToCRC(crc, id);
        AddToCRC(crc, color);
    }
    return CRC32Done(crc);
}

// An entry already saved wins: with 0.8 saved and a default of 0.5, emplace changes nothing and
// 0.8 stays. Values are copied as the defaults hold them, leaving conversion to
// ApplySavedProperties. The answer tells whether at least one entry was added.
bool Material::AddShaderDefaults(const PropertySheet& defaults)
{
    bool added = false;
    for (int32_t index = defaults.RangeBegin(Prismatica::kFloatProperty);
         index < defaults.RangeEnd(Prismatica::kFloatProperty); ++index)
        added |= m_SavedProperties.m_Floats.entries
                     .emplace(defaults.GetName(index).index, defaults.GetFloatAt(defaults.GetOffset(index)))
                     .second;
    for (int32_t index = defaults.RangeBegin(Prismatica::kVectorProperty);
         index < defaults.RangeEnd(Prismatica::kVectorProperty); ++index)
    {
        // Vectors flagged as derived get no saved entry here, so this step adds nothing for them
        // to the checksum or to later sheets.
        if ((defaults.GetFlags(index) & Prismatica::kPropertyDerived) != 0)
            continue;
        const Vector4f value = defaults.GetVectorAt(defaults.GetOffset(index));
        added |= m_SavedProperties.m_Colors.entries
                     .emplace(defaults.GetName(index).index, ColorRGBA(value.x, value.y, value.z, value.w))
                     .second;
    }
    for (int32_t index = defaults.RangeBegin(Prismatica::kTextureProperty);
         index < defaults.RangeEnd(Prismatica::kTextureProperty); ++index)
    {
        const Prismatica::TexEnv& record = *defaults.GetTextureAt(defaults.GetOffset(index)).texEnv;
        // Only the placement is taken from the default; the saved texture reference stays as
        // constructed.
        OxlenTexEnv saved;
        saved.m_Scale = record.scale;
        saved.m_Offset = record.offset;
        added |= m_SavedProperties.m_TexEnvs.entries.emplace(defaults.GetName(index).index, saved).second;
    }
    return added;
}

// Writes just the saved entries that the sheet has a property for. The others stay saved, so a
// value set under one shader is still there after a switch to a shader without it and back.
void Material::ApplySavedProperties()
{
    PropertySheet& sheet = *m_Properties;
    for (const auto& [id, value] : m_SavedProperties.m_Floats.entries)
    {
        const int32_t index = sheet.FindIndex(Prismatica::kFloatProperty, {id});
        if (index >= 0)
            sheet.SetFloatAt(sheet.GetOffset(index),
                             ConvertsGamma(sheet, index) ? GammaToLinearSpace(value) : value);
    }
    for (const auto& [id, color] : m_SavedProperties.m_Colors.entries)
    {
        const int32_t index = sheet.FindIndex(Prismatica::kVectorProperty, {id});
        if (index >= 0)
            sheet.SetVectorAt(sheet.GetOffset(index),
                              ConvertsGamma(sheet, index) ? ColorToLinear(color) : ToVector(color));
    }
    for (const auto& [id, texEnv] : m_SavedProperties.m_TexEnvs.entries)
        if (sheet.FindTexture({id}) >= 0)
            sheet.SetTextureWithPlacement({id}, DereferencePPtr<Texture>(texEnv.m_Texture.GetInstanceID()),
                                          texEnv.m_Scale.x, texEnv.m_Scale.y, texEnv.m_Offset.x,
                                          texEnv.m_Offset.y);
}

// Gives up this material's reference only; another holder can keep the sheet alive. The cleared
// pointer makes a second call harmless and tells GetOrBuildProperties to build.
void Material::ReleaseSheetReference()
{
    if (m_Properties == nullptr)
        return;
    m_Properties->Release();
    m_Properties = nullptr;
}

// Marks the keys dirty when the id is used by the shadow caster pass or is among the ids behind
// the state key. It never clears the mark; UpdateStateKeys does.
void Material::CheckStateSources(int32_t id)
{
    const StateSources& sources = m_StateSources;
    if ((sources.casterUses != nullptr && sources.casterUses->Contains(id)) ||
        (sources.stateIds != nullptr &&
         std::find(sources.stateIds->begin(), sources.stateIds->end(), id) != sources.stateIds->end()))
        m_StateDirty = true;
}

// Caches where the key-relevant ids are listed. The pointers lead into the shader's own data and
// are not owned, so the change count and shader id are stored with them to show which shader state
// they belong to.
void Material::RefreshStateSources()
{
    m_StateSources = StateSources{};
    m_StateSources.valid = true;
    m_StateSources.changeCount = GetRuntimeShaderChangeCount();
    // This is the assigned shader's id, even when the lists below come from the error shader.
    m_StateSources.shaderID = m_Shader.GetInstanceID();
    const Shader* shader = GetShader();
    const Prismatica::RuntimeShader* runtime = RuntimeOf(shader);
    if (runtime != nullptr)
    {
        if (const Prismatica::Pass* caster = shader->GetShadowCasterPass())
            m_StateSources.casterUses = &caster->usedProperties;
        if (!runtime->statePropertyIds.empty())
            m_StateSources.stateIds = &runtime->statePropertyIds;
    }
    // With neither list there is no id whose change could affect the keys.
    m_StateSources.quiet = m_StateSources.casterUses == nullptr && m_StateSources.stateIds == nullptr;
}

// The keyword text and the parsed set are copied together, because loading and resetting parse the
// text again. The shader and the saved properties are not copied here.
void Material::CopySettingsFrom(const Material& source)
{
    m_ShaderKeywords = source.m_ShaderKeywords;
    m_KeywordSet = source.m_KeywordSet;
    m_CustomRenderQueue = source.m_CustomRenderQueue;
    m_StringTagMap = source.m_StringTagMap;
    m_LightmapFlags = source.m_LightmapFlags;
}

void RegisterMaterialClass()
{
    RegisterClassOf<Material>([] { s_PendingPassStates = OXLEN_NEW(IntrusiveList<Material>, kMemShader); },
                              nullptr,
                              []
                              {
                                  // The default materials are forgotten while the pending list
                                  // still exists; the pointer is then cleared, so a later
                                  // ReleasePendingPassStates returns at once.
                                  ForgetDefaultMaterials();
                                  OXLEN_DELETE(s_PendingPassStates, kMemShader);
                                  s_PendingPassStates = nullptr;
                              });
}
