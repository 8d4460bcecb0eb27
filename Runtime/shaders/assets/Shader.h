#pragma once
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/objects/registry/PPtr.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Prismatica
{
class Pass;
class PropertySheet;
class RuntimeShader;
} // namespace Prismatica

// A shader written in the Prismatica language (class 48): its text is the text asset's script. Loading the
// asset or replacing its text parses and builds the runtime shader materials draw with; a text that gives no
// usable runtime shader shares the error shader's runtime shader instead, so that every shader can draw.
//
// Stored form: the text asset's fields, "m_Dependencies" ("vector" of "PPtr<Shader>"), "m_ShaderIsBaked"
// ("bool") and alignment to 4. Every write stores "m_ShaderIsBaked" as true.
class Shader : public TextAsset
{
    OXLEN_CLASS(Shader, TextAsset)

public:
    Shader(MemoryLabel label, ObjectCreationMode mode);
    // Forgets the error shader when it is this one.
    ~Shader() override;

    OXLEN_DECLARE_TRANSFER

    void CleanupBeforeDestroy() override;
    // Parses the text and finds the shadow caster pass.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Drops the shared runtime shader and marks the text for its parse on the main thread.
    void AwakeFromLoadThreaded() override;
    // The name the text declares.
    const char* GetName() const override { return m_ShaderName.c_str(); }
    // Stores and parses the text; false when it gives no runtime shader of its own.
    bool SetScript(const EngineString& script, bool flag) override;
    EngineString GetDisplayName() const override { return m_ShaderName; }

    // Builds the runtime shader from the text, resolving the shaders it names through the script mapper or,
    // baked, among the dependencies. A text that gives none prints why and takes the shared one.
    void Parse(const char* text, size_t length);
    // The first pass over the sub-shaders whose LightMode is ShadowCaster, after choosing the sub-shaders
    // again.
    void FindShadowCasterPass();

    // Whether the shader has a runtime shader of its own.
    bool IsSupported() const;
    bool NeedsParse() const { return m_NeedsParse; }
    Prismatica::RuntimeShader* GetRuntimeShader() const { return m_RuntimeShader; }
    Prismatica::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    int32_t GetShadowCasterPassIndex() const { return m_ShadowCasterPassIndex; }
    // The shadow caster pass a sub-shader draws with and its index: none (index 0) when the sub-shader casts
    // no shadow; the shader-wide pass when it has none of its own or the index names no sub-shader.
    Prismatica::Pass* GetShadowCasterPassForSubShader(int32_t subShader, int32_t& passIndex) const;
    int32_t GetActiveSubShaderIndex() const;
    // A new sheet (one reference) copied from the runtime shader's defaults, its arrays under the label, for
    // a material; null without a runtime shader.
    Prismatica::PropertySheet* CreateMaterialSheet(MemoryLabel label) const;
    // The first sub-shader whose tags hold the tag with exactly the value; -1 when none.
    int32_t FindSubShaderWithTag(int32_t tagID, int32_t valueID) const;

    dynamic_array<PPtr<Shader>>& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }

    // Releases the runtime shader and points the shader at the shared one, without shadow caster pass.
    void SwitchToDefaultRuntimeShader();
    // Forgets the shared runtime shader (about to be destroyed) when the shader uses it.
    void ForgetSharedRuntimeShader();
    // Removes the runtime shader's unsupported sub-shaders; false when none is left, else the sub-shaders are
    // chosen again and the shadow caster pass found again.
    bool RecheckSubShaders();

    // The loaded shaders' runtime shaders are built again (the graphics device was reset).
    static void ReloadAllShaders();

private:
    // Destroys the runtime shader unless it is the shared one; the pointer becomes null.
    void ReleaseRuntimeShader();
    void ClearShadowCasterPass();

    Prismatica::RuntimeShader* m_RuntimeShader = nullptr;
    Prismatica::Pass* m_ShadowCasterPass = nullptr;
    int32_t m_ShadowCasterPassIndex = 0;
    EngineString m_ShaderName;
    dynamic_array<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParse = false;
};

// The built-in error shader ("Internal-ErrorShader.shader"), loaded on the first call; its runtime shader
// becomes the shared one. Null when it cannot be loaded.
Shader* GetErrorShader();
// The built-in clear shader ("Internal-Clear.shader"), loaded on the first call; asked again while missing.
Shader* GetClearShader();
// Destroys the shared runtime shader (the graphics stop): the shaders using it, the error shader among
// them, keep no runtime shader.
void DestroyDefaultRuntimeShader();

// A count that changes whenever a shader's runtime shader or shadow caster pass changes or goes: what a
// holder derived from them stays valid while it does not change. Inline: every material setter reads it.
extern std::atomic<uint32_t> g_RuntimeShaderChanges;
inline uint32_t GetRuntimeShaderChangeCount()
{
    return g_RuntimeShaderChanges.load(std::memory_order_relaxed);
}

// The shaders queued by pass set-ups since the last call: rechecked ones lose their unsupported
// sub-shaders, and those left without any and the ones queued for the error shader switch to the shared
// runtime shader. The player loop calls it once a frame, a camera after it rendered.
void ProcessQueuedShaders();

// The shader of the name: baked, among the dependencies only (also by the name's current name); otherwise
// through the script mapper, recording the shader found among the dependencies. A shader found whose text
// waits for its parse is parsed on the spot.
Shader* FindShaderByName(const EngineString& name, dynamic_array<PPtr<Shader>>& dependencies, bool baked);

void RegisterShaderClass();
