/*
 * Turns shader text into the runtime shader that materials draw with, and keeps the shader-wide
 * shadow caster pass in step with it. Parse releases the old runtime shader, builds a new one
 * through ParseAndBuild and falls back to the shared error runtime shader; its callers then run
 * FindShadowCasterPass, because Parse leaves that pass cleared. Names inside a text go through
 * DependencyResolver to FindShaderByName, which may parse another shader in the middle of a build,
 * so the global current shader name is saved around it. The shared runtime shader belongs to no
 * single shader: ReleaseRuntimeShader skips it and DestroyDefaultRuntimeShader deletes it.
 */
#include "Runtime/shaders/assets/Shader.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GLPassBinding.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"
#include "Runtime/shaders/assets/RenamedShaderTable.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/prismatica/ParseShaderText.h"
#include "Runtime/shaders/prismatica/ShaderErrors.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/BuildRuntimeShader.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/ShaderReferences.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/shaders/runtime/VariantFailures.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace
{
using Prismatica::RuntimeShader;

constexpr const char* kErrorShaderFile = "Internal-ErrorShader.shader";
constexpr const char* kClearShaderFile = "Internal-Clear.shader";

// Both are caches filled on first request. They own nothing, and ~Shader resets them so that a
// later request loads the shader again instead of returning a dead pointer.
Shader* s_ErrorShader = nullptr;
Shader* s_ClearShader = nullptr;

// The error shader's runtime shader, which shaders without one of their own share.
RuntimeShader* SharedRuntimeShader()
{
    return Prismatica::GetErrorRuntimeShader();
}

// The shaders a text names, found as the shader asset finds them.
class DependencyResolver final : public Prismatica::ShaderNameResolver
{
public:
    // The list is held by reference, so the shaders found while a text is being built land
    // directly in the parsed shader's m_Dependencies.
    DependencyResolver(dynamic_array<PPtr<Shader>>& dependencies, bool baked)
        : m_Dependencies(dependencies), m_Baked(baked)
    {
    }

    bool FindShader(const EngineString& name, const RuntimeShader*& runtime) override
    {
        // The result says whether the shader exists, while its runtime shader may still be null.
        // That happens when two texts name each other: the outer one has already released its
        // runtime shader when the inner one looks it up.
        const Shader* shader = FindShaderByName(name, m_Dependencies, m_Baked);
        runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
        return shader != nullptr;
    }

private:
    dynamic_array<PPtr<Shader>>& m_Dependencies;
    bool m_Baked;
};

// Compares the tag's text without regard to ASCII case, so "ShadowCaster" and "shadowcaster" both
// match.
bool IsShadowCasterLightMode(int32_t valueID)
{
    const char* text = GetShaderTagName(valueID);
    constexpr const char* kShadowCaster = "SHADOWCASTER";
    for (size_t i = 0;; ++i)
    {
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        // Comparing before testing for the end also settles unequal lengths: "Shadow" fails at
        // index 6, its terminator against 'C', and "ShadowCasterX" at index 12, 'X' against the
        // terminator. Neither string is read past its end.
        if (c != kShadowCaster[i])
            return false;
        if (c == '\0')
            return true;
    }
}

// A shader whose text waits for its main-thread parse is parsed now; the name being built is kept.
void EnsureParsed(Shader& shader)
{
    if (!shader.NeedsParse())
        return;
    // Parsing overwrites the global name, and the outer Parse reads it only after its build
    // returns. Without the copy the outer shader would take the name of the shader it refers to.
    const EngineString saved = Prismatica::CurrentShaderName();
    shader.Parse(shader.GetScript().c_str(), shader.GetScript().size());
    shader.FindShadowCasterPass();
    Prismatica::CurrentShaderName() = saved;
}

void ForEachShader(void (*visit)(Shader&))
{
    // The pointers are gathered before the first visit, so a visitor must not destroy shaders that
    // are still to come in the list.
    dynamic_array<Object*> objects(kMemTempAlloc);
    FindObjectsOfClass(static_cast<int32_t>(ClassID::Shader), objects, true);
    for (Object* object : objects)
        visit(static_cast<Shader&>(*object));
}
} // namespace

// Every change of a runtime shader or a shadow caster pass goes through ClearShadowCasterPass; the loading
// thread's step counts too.
std::atomic<uint32_t> g_RuntimeShaderChanges{0};

Shader::Shader(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode), m_Dependencies(label)
{
    if (SharedRuntimeShader() == nullptr)
        Prismatica::InitShaderRuntime();
    m_RuntimeShader = SharedRuntimeShader();
    // The search also chooses the sub-shaders of the shared runtime shader, which a loading thread
    // leaves alone; such an object gets its pass after its later parse.
    if (mode != kCreateObjectFromLoadingThread)
        FindShadowCasterPass();
}

Shader::~Shader()
{
    if (s_ErrorShader == this)
        s_ErrorShader = nullptr;
    if (s_ClearShader == this)
        s_ClearShader = nullptr;
}

template <typename TransferFunction> void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    // A written shader names its shaders among its dependencies only.
    if constexpr (TransferFunction::IsWriting())
    {
        // A local is written, so saving leaves the live shader's own flag as it was. Once loaded
        // back as true, the flag makes Parse keep the stored dependencies and search only them.
        bool baked = true;
        transfer.Transfer(baked, "m_ShaderIsBaked");
    }
    else
        transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked");
    transfer.Align();
}

OXLEN_DEFINE_TRANSFER(Shader)

void Shader::CleanupBeforeDestroy()
{
    Super::CleanupBeforeDestroy();
    ReleaseRuntimeShader();
    // The pass belongs to the runtime shader just released, so the pointer has to go with it.
    ClearShadowCasterPass();
}

void Shader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Parse(m_Script.c_str(), m_Script.size());
    FindShadowCasterPass();
}

void Shader::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    // Only a shader still on the shared runtime shader is reset. The pointer is dropped without
    // deletion because other shaders use the same object. Until AwakeFromLoad runs, a lookup by
    // name can parse the text early through EnsureParsed.
    if (m_RuntimeShader != SharedRuntimeShader())
        return;
    m_RuntimeShader = nullptr;
    ClearShadowCasterPass();
    m_NeedsParse = true;
}

bool Shader::SetScript(const EngineString& script, bool flag)
{
    Material::ReleasePendingPassStates();
    TextAsset::SetScript(script, flag);
    ClearShadowCasterPass();
    Parse(m_Script.c_str(), m_Script.size());
    FindShadowCasterPass();
    return IsSupported();
}

void Shader::Parse(const char* text, size_t length)
{
    // Cleared before the build, so that shaders naming each other do not parse one another without
    // end: a lookup that comes back here finds nothing left to parse.
    m_NeedsParse = false;
    ReleaseRuntimeShader();
    ShaderErrors errors;
    std::unique_ptr<Prismatica::ParserShader> tree;
    DependencyResolver resolver(m_Dependencies, m_ShaderIsBaked);
    // An unbaked shader rebuilds the list from the names met in this text, so entries of an
    // earlier text do not linger. A baked one has nothing but this list to resolve names with.
    if (!m_ShaderIsBaked)
        m_Dependencies.clear();
    RuntimeShader* built =
        Prismatica::ParseAndBuild(text, length, resolver, tree, errors, GetGfxDevice().rendererKind, this);
    tree.reset();
    ClearShadowCasterPass();
    // Taken whether or not the build succeeded, since the warning below prints it.
    m_ShaderName = Prismatica::CurrentShaderName();
    if (built != nullptr)
    {
        m_RuntimeShader = built;
        return;
    }
    PrintToConsole("WARNING: Shader ");
    PrintToConsole("Unsupported: '%s' - Setting to default shader.\n", m_ShaderName.c_str());
    m_RuntimeShader = SharedRuntimeShader();
}

void Shader::FindShadowCasterPass()
{
    ClearShadowCasterPass();
    if (m_RuntimeShader == nullptr)
        return;
    // Done for the shared runtime shader too, so every call renews the choice of sub-shaders, even
    // when no shadow caster pass is found.
    m_RuntimeShader->ChooseSubShaders();
    for (const Prismatica::SubShader* subShader : m_RuntimeShader->subShaders)
        for (int32_t index = 0; index < subShader->PassCount(); ++index)
        {
            Prismatica::Pass* pass = subShader->GetPass(index);
            const int32_t lightMode = pass->GetTag(kTagLightMode);
            // -1 means the pass has no LightMode tag, and is ruled out before the value is looked
            // up as a name.
            if (lightMode != -1 && IsShadowCasterLightMode(lightMode))
            {
                m_ShadowCasterPass = pass;
                // The index counts within the pass's own sub-shader. If sub-shader 0 has no match
                // and pass 2 of sub-shader 1 does, 2 is stored, and the return ends both loops.
                m_ShadowCasterPassIndex = index;
                return;
            }
        }
}

bool Shader::IsSupported() const
{
    return m_RuntimeShader != SharedRuntimeShader();
}

Prismatica::Pass* Shader::GetShadowCasterPassForSubShader(int32_t subShader, int32_t& passIndex) const
{
    passIndex = 0;
    // With two sub-shaders, an index of 5 or -1 skips this block and gets the shader-wide pass.
    // The sign is tested first because the cast would turn -1 into a huge number.
    if (m_RuntimeShader != nullptr && subShader >= 0 &&
        static_cast<size_t>(subShader) < m_RuntimeShader->subShaders.size())
    {
        const Prismatica::SubShader& chosen = *m_RuntimeShader->subShaders[static_cast<size_t>(subShader)];
        if (!chosen.castsShadows)
            return nullptr;
        if (chosen.shadowCasterPassIndex >= 0)
        {
            passIndex = chosen.shadowCasterPassIndex;
            return chosen.GetPass(passIndex);
        }
    }
    passIndex = m_ShadowCasterPassIndex;
    return m_ShadowCasterPass;
}

int32_t Shader::GetActiveSubShaderIndex() const
{
    return m_RuntimeShader != nullptr ? m_RuntimeShader->activeSubShaderIndex : 0;
}

Prismatica::PropertySheet* Shader::CreateMaterialSheet(MemoryLabel label) const
{
    if (m_RuntimeShader == nullptr)
        return nullptr;
    return OXLEN_NEW(Prismatica::PropertySheet, label, *m_RuntimeShader->defaultProperties, label);
}

int32_t Shader::FindSubShaderWithTag(int32_t tagID, int32_t valueID) const
{
    if (m_RuntimeShader == nullptr)
        return -1;
    for (size_t index = 0; index < m_RuntimeShader->subShaders.size(); ++index)
        if (m_RuntimeShader->subShaders[index]->GetTag(tagID) == valueID)
            return static_cast<int32_t>(index);
    return -1;
}

void Shader::SwitchToDefaultRuntimeShader()
{
    ReleaseRuntimeShader();
    m_RuntimeShader = SharedRuntimeShader();
    ClearShadowCasterPass();
}

void Shader::ForgetSharedRuntimeShader()
{
    // Recognises the shared runtime shader by comparing pointers, so it must run while that is
    // still registered.
    if (m_RuntimeShader == nullptr || m_RuntimeShader != SharedRuntimeShader())
        return;
    m_RuntimeShader = nullptr;
    ClearShadowCasterPass();
}

bool Shader::RecheckSubShaders()
{
    // The shared runtime shader is never trimmed here, as that would change it for every shader
    // using it; true tells the caller that no switch is needed.
    if (m_RuntimeShader == nullptr || m_RuntimeShader == SharedRuntimeShader())
        return true;
    m_RuntimeShader->RemoveUnsupportedSubShaders();
    // The emptied runtime shader stays in place; ProcessQueuedShaders reacts to false by queueing
    // the switch to the shared one.
    if (m_RuntimeShader->subShaders.empty())
        return false;
    // The removed sub-shaders may have held the active one and the shadow caster pass.
    FindShadowCasterPass();
    return true;
}

void Shader::ReloadAllShaders()
{
    ForEachShader(
        [](Shader& shader)
        {
            // Shaders on the shared runtime shader have nothing of their own to release, but the
            // second walk still parses them, so a text that failed before gets another try.
            if (shader.m_RuntimeShader == SharedRuntimeShader())
                return;
            shader.ReleaseRuntimeShader();
            shader.ClearShadowCasterPass();
            // Lets the second walk parse a shader on demand when an earlier one names it before
            // its own turn.
            shader.m_NeedsParse = true;
        });
    Material::ReleasePendingPassStates();
    ForEachShader(
        [](Shader& shader)
        {
            // Its runtime shader is normally the shared one, which the first walk left standing
            // for the others.
            if (&shader == s_ErrorShader)
                return;
            shader.Parse(shader.m_Script.c_str(), shader.m_Script.size());
            shader.FindShadowCasterPass();
        });
    MarkAllMaterialsStateDirty();
}

void Shader::ReleaseRuntimeShader()
{
    // The script API's GL drawing must not hand the device a binding of programs about to go.
    ClearGLPassBindingOfShader(GetInstanceID());
    if (m_RuntimeShader != nullptr && m_RuntimeShader != SharedRuntimeShader())
        OXLEN_DELETE(m_RuntimeShader, kMemShader);
    m_RuntimeShader = nullptr;
}

void Shader::ClearShadowCasterPass()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCasterPassIndex = 0;
    // Counted even when the pass was already null, because callers also use this to announce a
    // changed runtime shader. Relaxed order is enough for the count itself, but it does not
    // publish other data between threads.
    g_RuntimeShaderChanges.fetch_add(1, std::memory_order_relaxed);
}

Shader* GetErrorShader()
{
    if (s_ErrorShader != nullptr)
        return s_ErrorShader;
    s_ErrorShader = DynamicCast<Shader>(GetBuiltinResources().GetResource(ClassID::Shader, kErrorShaderFile));
    // From here on the error shader's own runtime shader is the shared one, so IsSupported returns
    // false for it and ReleaseRuntimeShader does not delete it.
    if (s_ErrorShader != nullptr)
        Prismatica::SetErrorRuntimeShader(s_ErrorShader->GetRuntimeShader());
    return s_ErrorShader;
}

Shader* GetClearShader()
{
    if (s_ClearShader == nullptr)
        s_ClearShader =
            DynamicCast<Shader>(GetBuiltinResources().GetResource(ClassID::Shader, kClearShaderFile));
    return s_ClearShader;
}

void DestroyDefaultRuntimeShader()
{
    RuntimeShader* shared = SharedRuntimeShader();
    if (shared == nullptr)
        return;
    // Every shader sharing it forgets it first, so that none reaches a destroyed runtime shader.
    ForEachShader([](Shader& shader) { shader.ForgetSharedRuntimeShader(); });
    // Unregistered only after the walk, since ForgetSharedRuntimeShader compares against the
    // registered pointer.
    Prismatica::SetErrorRuntimeShader(nullptr);
    OXLEN_DELETE(shared, kMemShader);
}

void ProcessQueuedShaders()
{
    std::vector<int32_t>& recheck = Prismatica::ShadersToRecheck();
    std::vector<int32_t>& toError = Prismatica::ShadersToSwitchToError();
    if (recheck.empty() && toError.empty())
        return;
    // Runs before the other queue because a shader left without sub-shaders is appended to it and
    // switched in the same call.
    for (int32_t instanceID : recheck)
    {
        Shader* shader = DereferencePPtr<Shader>(instanceID);
        if (shader != nullptr && !shader->RecheckSubShaders())
            toError.push_back(instanceID);
    }
    recheck.clear();
    for (int32_t instanceID : toError)
    {
        Shader* shader = DereferencePPtr<Shader>(instanceID);
        // An ID can be queued twice; after the first switch IsSupported is false, so the second
        // does nothing. IDs that no longer lead to a shader are skipped.
        if (shader != nullptr && shader->IsSupported())
            shader->SwitchToDefaultRuntimeShader();
    }
    toError.clear();
    Material::ReleasePendingPassStates();
}

Shader* FindShaderByName(const EngineString& name, dynamic_array<PPtr<Shader>>& dependencies, bool baked)
{
    const EngineString saved = Prismatica::CurrentShaderName();
    Shader* found = nullptr;
    if (baked)
    {
        // Gives the name's present form, or null if it was not renamed. If a text asks for "Old"
        // and the table maps it to "New", a dependency declaring either matches, and the first in
        // list order wins.
        const char* current = LookupRenamedShader(name.c_str());
        for (const PPtr<Shader>& dependency : dependencies)
        {
            Shader* candidate = dependency;
            if (candidate == nullptr)
                continue;
            // The declared name is known only after a parse, so a waiting candidate must be parsed
            // before the comparison.
            EnsureParsed(*candidate);
            const EngineString& declared = candidate->GetDisplayName();
            if (declared == name || (current != nullptr && declared == current))
            {
                found = candidate;
                break;
            }
        }
    }
    else if (ScriptMapper* mapper = GetScriptMapper())
        found = mapper->FindShader(name);
    Prismatica::CurrentShaderName() = saved;
    if (found == nullptr)
        return nullptr;
    EnsureParsed(*found);
    // Instance IDs are compared so that a shader named several times is recorded once. A baked
    // list is only read.
    if (!baked && std::none_of(dependencies.begin(), dependencies.end(),
                               [found](const PPtr<Shader>& dependency)
                               { return dependency.GetInstanceID() == found->GetInstanceID(); }))
        dependencies.push_back(PPtr<Shader>(found));
    return found;
}

void RegisterShaderClass()
{
    RegisterClassOf<Shader>();
}
