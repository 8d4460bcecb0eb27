/*
 * Connects the engine's service interfaces to the shader code. The objects here have static
 * storage and hold next to no state; StartShaders creates the registries and the global shader
 * state, then puts the objects' addresses in the service slots, and StopShaders empties the slots
 * before it destroys what they rely on. A typical call turns an instance ID into an object or a
 * shader into its runtime form, forwards the request, and gives a neutral answer such as 0, -1 or
 * null when something on the way is absent.
 */
#include "Runtime/shaders/startup/ShadersStartup.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GraphicsResourceReloads.h"
#include "Runtime/gfx_device/PropertyNameIds.h"
#include "Runtime/gfx_device/SubProgramObjects.h"
#include "Runtime/gfx_device/TargetClears.h"
#include "Runtime/player/services/ShaderServices.h"
#include "Runtime/player/settings/GraphicsSettings.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/DeferredShaderServices.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/LightAndShadowPassServices.h"
#include "Runtime/rendering/services/MaterialValueServices.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/serialization/loading/ProceduralTextureWork.h"
#include "Runtime/shaders/assets/ScriptMapper.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "Runtime/shaders/blocks/PropertyBlockOnDevice.h"
#include "Runtime/shaders/blocks/RecordedPropertyBlock.h"
#include "Runtime/shaders/effects/GraphicsBlit.h"
#include "Runtime/shaders/helpers/ViewportClear.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/procedural/ProceduralMaterial.h"
#include "Runtime/shaders/procedural/SubstanceSystem.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/properties/ShaderKeywordRegistry.h"
#include "Runtime/shaders/properties/TexEnvOperations.h"
#include "Runtime/shaders/runtime/GrabPasses.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/RuntimeShader.h"
#include "Runtime/shaders/runtime/ShaderRuntime.h"
#include "Runtime/shaders/runtime/ShaderTimeValues.h"
#include "Runtime/shaders/runtime/SubShader.h"
#include "Runtime/textures/BuiltinTextureSlots.h"
#include "Runtime/textures/ProceduralMaterialReloads.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture.h"

namespace
{
// The device's GLSL reflection interns the uniform names it finds.
class RegistryPropertyNameIds final : public PropertyNameIds
{
public:
    int32_t GetPropertyNameId(const char* name) override { return GetFastPropertyID(name); }
};

// The slot is given only the address, so the object must live as long as the slot can be used;
// static storage sees to that.
RegistryPropertyNameIds s_PropertyNameIds;

// The rendering pipeline's views of materials and shaders, one object serving the seven interfaces.
class RenderingShaderServices final : public PropertyBlockServices,
                                      public MaterialValueServices,
                                      public RenderQueueMaterialServices,
                                      public ShaderPassServices,
                                      public LightAndShadowPassServices,
                                      public GlobalShaderStateServices,
                                      public BlitServices
{
public:
    // The leading :: is needed: inside the class the bare name finds this member, which would then
    // call itself without end. The same goes for the Prismatica:: and :: qualifiers on the members
    // below that share a name with the function they call.
    int32_t GetOrCreateShaderKeyword(const char* name) override { return ::GetOrCreateShaderKeyword(name); }
    Material* GetHiddenShaderMaterial(const char* shaderName) override
    {
        return ::GetHiddenShaderMaterial(shaderName);
    }
    // The pass of the shader's active sub-shader, with the global shader state.
    const VertexInputMap* SetPass(Material& material, int32_t pass) override
    {
        // The state is passed on by reference, so it has to be tested here. Null tells the caller
        // that no pass was set. The pass number counts within the shader's active sub-shader, not
        // over the whole shader.
        const Shader* shader = material.GetShader();
        GlobalShaderState* state = GetGlobalShaderState();
        if (shader == nullptr || state == nullptr)
            return nullptr;
        return material.SetPass(pass, *state, shader->GetActiveSubShaderIndex());
    }
    int32_t GetInstantiatedMaterial(int32_t materialID, Object& owner) override
    {
        const Material* instance =
            Material::GetInstantiatedMaterial(DereferencePPtr<Material>(materialID), owner, false);
        // An instance ID of 0 stands for no object in the answers of these services.
        return instance != nullptr ? instance->GetInstanceID() : 0;
    }
    int32_t GetStandardMaterial() override
    {
        const Material* material = GetDefaultStandardMaterial();
        return material != nullptr ? material->GetInstanceID() : 0;
    }
    // The block is freed with the renderer label its last release uses.
    MaterialPropertyBlock* CreatePropertyBlock(MemoryLabel label) override
    {
        return OXLEN_NEW(MaterialPropertyBlock, kMemRenderer, label);
    }
    void DestroyPropertyBlock(MaterialPropertyBlock* block) override
    {
        // Gives up one reference instead of deleting: a block that something else still holds
        // lives on until its own holder releases it.
        if (block != nullptr)
            block->Release();
    }
    void SetPropertyBlockOnDevice(const MaterialPropertyBlock& block) override
    {
        SetPropertiesOnDevice(block);
    }
    void SetMaterialColor(Material& material, int32_t nameID, const ColorRGBA& color) override
    {
        material.SetColor(nameID, color);
    }
    uint32_t ComputeMaterialCRC(Material& material) override { return material.ComputeCRC(); }
    void ClearPropertyBlock(MaterialPropertyBlock& block) override
    {
        // Assigning an empty block keeps the object at its address, so pointers that callers hold
        // to the block stay good.
        block = MaterialPropertyBlock(kMemRenderer);
    }
    void SetPropertyBlockVector(MaterialPropertyBlock& block, int32_t nameID, const Vector4f& value) override
    {
        // FastPropertyName{nameID} wraps an id that the caller already has and searches for no
        // text, unlike the Init(name) calls in the setters that take a string.
        block.SetVector(FastPropertyName{nameID}, value);
    }
    void SetPropertyBlockFloat(MaterialPropertyBlock& block, int32_t nameID, float value) override
    {
        block.SetFloat(FastPropertyName{nameID}, value);
    }
    void SetPropertyBlockTexture(MaterialPropertyBlock& block, int32_t nameID, int32_t dimension,
                                 int32_t textureID) override
    {
        // The cast keeps the bits of the ID: a negative one such as -1 travels on as 4294967295
        // and is the same ID when cast back.
        block.SetTexture(FastPropertyName{nameID}, dimension, static_cast<uint32_t>(textureID));
    }
    uint32_t ComputePropertyBlockHash(MaterialPropertyBlock& block) override { return block.ComputeHash(); }
    void SetPropertyBlockVectorComponent(MaterialPropertyBlock& block, int32_t nameID, int32_t component,
                                         float value) override
    {
        block.SetVectorComponent(FastPropertyName{nameID}, 4, component, value);
    }
    void SetPropertyBlockColorComponent(MaterialPropertyBlock& block, int32_t nameID, int32_t component,
                                        float value) override
    {
        block.SetColorComponent(FastPropertyName{nameID}, 4, component, value);
    }
    bool FindPropertyBlockFloat(const MaterialPropertyBlock& block, int32_t nameID, float& value) override
    {
        // The block answers with a pointer to its own storage, so the value is copied out at once
        // and no pointer leaves this call. When the property is absent the caller's value stays as
        // it was.
        const float* found = block.GetFloat(FastPropertyName{nameID});
        if (found != nullptr)
            value = *found;
        return found != nullptr;
    }
    bool FindPropertyBlockVector(const MaterialPropertyBlock& block, int32_t nameID, Vector4f& value) override
    {
        // Four floats are read from the pointer, so the property must be one that is stored with
        // four components. As with the float, a miss leaves the caller's value untouched.
        const float* found = block.GetVector(FastPropertyName{nameID});
        if (found != nullptr)
            value = {found[0], found[1], found[2], found[3]};
        return found != nullptr;
    }
    bool FindPropertyBlockColor(const MaterialPropertyBlock& block, int32_t nameID, ColorRGBA& color) override
    {
        return block.GetColor(FastPropertyName{nameID}, color);
    }
    bool MaterialHasProperty(Material& material, int32_t nameID) override
    {
        return material.HasProperty(nameID);
    }
    float GetMaterialFloat(Material& material, int32_t nameID) override { return material.GetFloat(nameID); }
    Vector4f GetMaterialVector(Material& material, int32_t nameID) override
    {
        // The vector is read through the colour getter, with r, g, b and a becoming the four
        // components in that order.
        const ColorRGBA value = material.GetColor(nameID);
        return {value.r, value.g, value.b, value.a};
    }
    int32_t FindPropertyNameByHash(uint32_t key) override
    {
        FastPropertyName name;
        name.InitByNameHash(key);
        return name.index;
    }
    // True is the answer whenever deferred rendering cannot be shown to take the material: no
    // material at all, a queue past the opaque range, no shader or runtime form, or a render path
    // other than 2 and 3. Only a sub-shader found for the deferred path gives false.
    bool NeedsForwardLighting(int32_t materialID, int32_t renderPath) override
    {
        // An ID that resolves to nothing is judged by the default material, so a renderer that
        // lost its material is still sorted into a path.
        const Material* material = DereferencePPtr<Material>(materialID);
        if (material == nullptr)
            material = GetDefaultMaterial();
        // The limit itself counts as opaque: queue 2500 goes on to the shader test, queue 2501
        // answers true here.
        if (material == nullptr || material->GetActualRenderQueue() > kLastOpaqueQueue)
            return true;
        const Shader* shader = material->GetShader();
        const Prismatica::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
        // The pipeline's deferred paths 2 (deferred lighting) and 3 (deferred shading) are the shaders'
        // render path bits 3 and 4.
        if (runtime == nullptr || (renderPath != 2 && renderPath != 3))
            return true;
        // Path 2 reads entry 3 and path 3 reads entry 4. An entry of -1 means that the shader has
        // no sub-shader for the path and gives true; an entry of 0 or more gives false.
        return runtime->subShaderPerRenderPath[renderPath + 1] < 0;
    }
    void SetShaderTimeValues(float time) override { Prismatica::SetShaderTimeValues(time); }
    void ReleaseGrabPassTextures() override { Prismatica::ReleaseGrabPassTextures(); }
    void BlitCopy(int32_t sourceID, int32_t destinationID) override
    {
        Graphics::BlitCopy(DereferencePPtr<Texture>(sourceID), DereferencePPtr<RenderTexture>(destinationID));
    }
    void Blit(int32_t sourceID, int32_t destinationID, int32_t materialID, int32_t pass) override
    {
        // The material is passed on by reference, so an ID that resolves to none ends the call
        // with nothing drawn. The final -1 stands where BlitCopyToCubeFace gives its face.
        if (Material* material = DereferencePPtr<Material>(materialID))
            Graphics::Blit(DereferencePPtr<Texture>(sourceID), DereferencePPtr<RenderTexture>(destinationID),
                           *material, pass, true, -1);
    }
    void BlitCopyToCubeFace(int32_t sourceID, int32_t destinationID, int32_t cubeFace) override
    {
        // The caller supplies no material here; the shared blit copy material is used, and without
        // it the face keeps its content.
        if (Material* material = GetBlitCopyMaterial())
            Graphics::Blit(DereferencePPtr<Texture>(sourceID), DereferencePPtr<RenderTexture>(destinationID),
                           *material, -1, false, cubeFace);
    }
    bool SetPassStencilAllowed(bool allowed) override
    {
        // The old setting is read before the write, since the caller needs it to put things back.
        // With nested changes each caller restores its own answer, and the first setting returns
        // at the end.
        const bool previous = Prismatica::IsPassStencilAllowed();
        Prismatica::SetPassStencilAllowed(allowed);
        return previous;
    }
    void SetGlobalTextureByName(int32_t nameID, int32_t textureID) override
    {
        ::SetGlobalTexture(DereferencePPtr<Texture>(textureID), FastPropertyName{nameID});
    }
    const char* GetPropertyName(int32_t nameID) override { return FastPropertyName{nameID}.GetName(); }
    void SetGlobalFloatByName(int32_t nameID, float value) override
    {
        // The global state exists from StartShaders to StopShaders. A value set outside that span
        // is dropped without a message, here and in the other global setters that make this test.
        if (GlobalShaderState* state = GetGlobalShaderState())
            state->sheet.SetFloat(FastPropertyName{nameID}, value);
    }
    void SetGlobalVectorByName(int32_t nameID, const Vector4f& value) override
    {
        if (GlobalShaderState* state = GetGlobalShaderState())
            state->sheet.SetVector(FastPropertyName{nameID}, value);
    }
    void SetGlobalMatrixByName(int32_t nameID, const Matrix4x4f& value) override
    {
        if (GlobalShaderState* state = GetGlobalShaderState())
            state->sheet.SetMatrix(FastPropertyName{nameID}, value);
    }
    void WritePropertyBlockWords(const MaterialPropertyBlock& block, dynamic_array<int32_t>& words,
                                 int32_t& entryCount, int32_t& valueCount) override
    {
        // The block becomes one array of words plus two counts, while the reader below wants
        // entries and values as separate pointers, each with its count. Whoever carries the words
        // from one to the other therefore has to carry both counts as well.
        WriteRecordedPropertyBlock(block, words, entryCount, valueCount);
    }
    void ReadPropertyBlockWords(MaterialPropertyBlock& block, const int32_t* entries, int32_t entryCount,
                                const int32_t* values, int32_t valueCount) override
    {
        ReadRecordedPropertyBlock(block, entries, entryCount, values, valueCount);
    }

    // The render loops' shader queries, over the shader's runtime form (a shader without one answers as
    // without a service); the tag queries are the runtime shader's GetTag.
    int32_t GetShaderTagID(const char* name) override { return ::GetShaderTagID(name); }
    int32_t GetShaderQueue(Shader& shader) override
    {
        const Prismatica::RuntimeShader* runtime = shader.GetRuntimeShader();
        // 2000 lies below the opaque limit of 2500, so a shader without a runtime form is sorted
        // among the opaque ones.
        return runtime != nullptr ? runtime->queue : 2000;
    }
    int32_t GetActiveSubShader(Shader& shader) override
    {
        const Prismatica::RuntimeShader* runtime = shader.GetRuntimeShader();
        // Index 0 does no harm for a shader without a runtime form: FindSubShader finds nothing
        // there, so the queries that go through it with this index give their own fallbacks.
        return runtime != nullptr ? runtime->activeSubShaderIndex : 0;
    }
    int32_t GetSubShaderQueue(Shader& shader, int32_t subShader) override
    {
        const Prismatica::RuntimeShader* runtime = shader.GetRuntimeShader();
        return runtime != nullptr ? runtime->GetSubShaderQueue(subShader) : 2000;
    }
    int32_t GetSubShaderTagValue(Shader& shader, int32_t subShader, int32_t tagID) override
    {
        const Prismatica::SubShader* found = FindSubShader(shader, subShader);
        // A missing sub-shader and a missing tag both give -1, so the caller cannot tell them
        // apart by this answer.
        return found != nullptr ? found->GetTag(tagID) : -1;
    }
    int32_t FindSubShaderByTag(Shader& shader, int32_t tagID, int32_t value) override
    {
        return shader.FindSubShaderWithTag(tagID, value);
    }
    int32_t GetPassCount(Shader& shader, int32_t subShader) override
    {
        const Prismatica::SubShader* found = FindSubShader(shader, subShader);
        return found != nullptr ? found->PassCount() : 0;
    }
    uint32_t GetPassRequiredOptions(Shader& shader, int32_t subShader, int32_t pass) override
    {
        const Prismatica::SubShader* found = FindSubShader(shader, subShader);
        // SubShader::GetPass indexes its list without a test, so the range has to be settled here.
        // With 3 passes, 0 to 2 go on, while 3 and -1 answer 0.
        if (found == nullptr || pass < 0 || pass >= found->PassCount())
            return 0;
        // The options are a bit mask of which only bit 0 is used here.
        return found->GetPass(pass)->requiresSoftVegetation ? 1u : 0u;
    }
    void SetGlobalKeyword(int32_t keyword, bool enabled) override
    {
        if (GlobalShaderState* state = GetGlobalShaderState())
        {
            if (enabled)
                state->keywords.Enable(keyword);
            else
                state->keywords.Disable(keyword);
        }
    }
    void SetGlobalVector(const char* name, const Vector4f& value) override
    {
        if (GlobalShaderState* state = GetGlobalShaderState())
        {
            // The text is resolved to a property on each call. A caller that already has the id
            // can use SetGlobalVectorByName and spare itself that step.
            FastPropertyName property;
            property.Init(name);
            state->sheet.SetVector(property, value);
        }
    }
    void SetGlobalMatrix(const char* name, const Matrix4x4f& value) override
    {
        if (GlobalShaderState* state = GetGlobalShaderState())
        {
            FastPropertyName property;
            property.Init(name);
            state->sheet.SetMatrix(property, value);
        }
    }
    void ProcessQueuedShaders() override { ::ProcessQueuedShaders(); }
    void SetBuiltinTexture(int32_t slot, int32_t textureID, int32_t dimension) override
    {
        // The device is tested before GetGfxDevice is used, and the slot before it indexes the
        // texture table. A slot outside 0 to kBuiltinTextureCount - 1 is ignored, as is a call
        // that comes before the device exists.
        if (IsGfxDeviceCreated() && slot >= 0 && slot < kBuiltinTextureCount)
            Prismatica::SetTexture(GetGfxDevice().builtinValues.textures[slot],
                                   static_cast<uint32_t>(textureID), dimension, nullptr, -1);
    }

    // The forward and vertex-lit loops' facts: the sub-shaders of render path bits 2 (forward), 0 and 1
    // (vertex-lit, unlightmapped and lightmapped).
    int32_t GetForwardSubShader(Shader& shader) override { return SubShaderOfPath(shader, 2); }
    int32_t GetVertexLitSubShader(Shader& shader, bool lightmapped) override
    {
        return SubShaderOfPath(shader, lightmapped ? 1 : 0);
    }
    int32_t GetPassLightMode(Shader& shader, int32_t subShader, int32_t pass) override
    {
        const Prismatica::SubShader* found = FindSubShader(shader, subShader);
        // The same limits as in GetPassRequiredOptions, for the same reason; a pass that is not
        // there answers 0.
        if (found == nullptr || pass < 0 || pass >= found->PassCount())
            return 0;
        return found->GetPass(pass)->lightMode;
    }
    bool HasForwardAddPass(Shader& shader, int32_t subShader) override
    {
        const Prismatica::SubShader* found = FindSubShader(shader, subShader);
        return found != nullptr && found->hasForwardAddPass;
    }
    // A shader whose DisableBatching mode fades LOD for the value keeps its draws out of a batch.
    bool UsesLODFade(Shader& shader, float fade) override
    {
        const Prismatica::RuntimeShader* runtime = shader.GetRuntimeShader();
        return runtime != nullptr && runtime->IsBatchingDisabled(fade);
    }
    int32_t GetShaderInstanceID(Shader& shader) override { return shader.GetInstanceID(); }

    // The shadow casters' pass: the sub-shader's own or the shader-wide one, none when it casts no shadow.
    bool HasShadowCasterPass(Shader& shader, int32_t subShader) override
    {
        // Filled by the call because its signature asks for it; only whether a pass was found
        // matters here.
        int32_t index = 0;
        return shader.GetShadowCasterPassForSubShader(subShader, index) != nullptr;
    }
    PassSetup SetShadowCasterPass(Material* material, Shader* shader, int32_t subShader) override
    {
        // Both arrive as pointers and may be null. Each failure in this method gives an empty
        // PassSetup, so callers have one case to test and not several.
        if (material == nullptr || shader == nullptr)
            return {};
        int32_t index = 0;
        Prismatica::Pass* pass = shader->GetShadowCasterPassForSubShader(subShader, index);
        GlobalShaderState* state = GetGlobalShaderState();
        if (pass == nullptr || state == nullptr)
            return {};
        PassSetup setup;
        // The shader is named apart from the material, so the caster pass may come from a shader
        // that the material does not itself use.
        setup.channels = material->SetPassWithShader(*pass, *state, shader);
        // Null channels mean that the set-up failed, and draws of a pass that was not set must not
        // be gathered into a batch.
        setup.batchable = setup.channels != nullptr;
        return setup;
    }
    uint32_t GetShadowCasterStateKey(Material& material) override
    {
        return material.GetCurrentShadowCasterHash();
    }
    bool ForwardAddSupportsShadows(Shader& shader, int32_t subShader) override
    {
        const Prismatica::SubShader* found = FindSubShader(shader, subShader);
        return found != nullptr && found->forwardAddSupportsShadows;
    }
    void SetGlobalDeviceTexture(const char* name, int32_t textureID, int32_t dimension, int32_t width,
                                int32_t height) override
    {
        GlobalShaderState* state = GetGlobalShaderState();
        if (state == nullptr)
            return;
        FastPropertyName property;
        property.Init(name);
        // A width or height of 0 or less gives a texel size of 1, which avoids a division by zero.
        // A texture of 256 by 0 gets 0.00390625 and 1.
        const float texelX = width > 0 ? 1.0f / static_cast<float>(width) : 1.0f;
        const float texelY = height > 0 ? 1.0f / static_cast<float>(height) : 1.0f;
        // The texture goes in by its device ID with its size spelled out, because there is no
        // Texture object here to ask for them. SetGlobalTexture is the counterpart for a texture
        // known by its instance ID.
        state->sheet.SetTextureById(property, static_cast<uint32_t>(textureID), width, height, texelX, texelY,
                                    1.0f, 1.0f, dimension);
    }

    // The sky's and the flares' facts: the runtime shader's sub-shader count, a pass's kind, and a texture of
    // the global property sheet (by the texture's instance ID; none when it names no texture).
    int32_t GetSubShaderCount(Shader& shader) override
    {
        const Prismatica::RuntimeShader* runtime = shader.GetRuntimeShader();
        return runtime != nullptr ? static_cast<int32_t>(runtime->subShaders.size()) : 0;
    }
    bool IsGrabPass(Shader& shader, int32_t subShader, int32_t pass) override
    {
        const Prismatica::SubShader* found = FindSubShader(shader, subShader);
        // The tests run from left to right and stop at the first failure, so GetPass is reached
        // only with a sub-shader and an index within its list.
        return found != nullptr && pass >= 0 && pass < found->PassCount() &&
               found->GetPass(pass)->kind == Prismatica::kPassGrab;
    }
    void SetGlobalTexture(const char* name, int32_t textureID) override
    {
        if (GlobalShaderState* state = GetGlobalShaderState())
        {
            FastPropertyName property;
            property.Init(name);
            state->sheet.SetTexture(property, DereferencePPtr<Texture>(textureID));
        }
    }

    // The depth textures' and the shadow collection's facts: the script mapper's shader of a name, whether a
    // shader runs here, a shadow map given to a material by its device texture ID, and the viewport clear.
    Shader* FindShader(const char* name) override
    {
        ScriptMapper* mapper = GetScriptMapper();
        // Either a missing mapper or a null name gives null, so a caller may pass on a name that
        // it has not tested.
        return mapper != nullptr && name != nullptr ? mapper->FindShader(name) : nullptr;
    }
    bool IsShaderSupported(Shader& shader) override { return shader.IsSupported(); }
    void SetMaterialDeviceTexture(Material& material, const char* name, int32_t textureID, int32_t dimension,
                                  int32_t width, int32_t height) override
    {
        // The value is written straight into the material's property sheet, which is built first
        // when there is none. If there is still no sheet the texture is dropped.
        Prismatica::PropertySheet* sheet = material.GetOrBuildProperties();
        if (sheet == nullptr)
            return;
        FastPropertyName property;
        property.Init(name);
        // The same rule as in SetGlobalDeviceTexture: a size that is not positive gives a texel
        // size of 1.
        const float texelX = width > 0 ? 1.0f / static_cast<float>(width) : 1.0f;
        const float texelY = height > 0 ? 1.0f / static_cast<float>(height) : 1.0f;
        sheet->SetTextureById(property, static_cast<uint32_t>(textureID), width, height, texelX, texelY, 1.0f,
                              1.0f, dimension);
    }
    void ClearCurrentTarget(uint32_t flags, const ColorRGBA& color, float depth, int32_t stencil) override
    {
        // The clear takes the global state by reference, so without one the target keeps its
        // content.
        if (const GlobalShaderState* state = GetGlobalShaderState())
            ClearViewport(flags, ClearColor{color.r, color.g, color.b, color.a}, depth, stencil, *state);
    }

    // The render loops' materials: live materials by instance ID, the default material, a material's shader,
    // queue and tags, and its pass set-up with another shader's sub-shader (a replacement shader's).
    Material* FindMaterial(int32_t materialID) override { return DereferencePPtr<Material>(materialID); }
    Material* GetDefaultMaterial() override { return ::GetDefaultMaterial(); }
    Shader* GetMaterialShader(Material& material) override { return material.GetShader(); }
    int32_t GetCustomRenderQueue(Material& material) override { return material.GetCustomRenderQueue(); }
    int32_t GetMaterialTagValue(Material& material, int32_t tagID) override { return material.GetTag(tagID); }
    int32_t GetMaterialInstanceID(Material& material) override { return material.GetInstanceID(); }
    PassSetup SetPassWithSubshader(Material& material, Shader& shader, int32_t subShader,
                                   int32_t pass) override
    {
        const Prismatica::SubShader* found = FindSubShader(shader, subShader);
        GlobalShaderState* state = GetGlobalShaderState();
        // All four tests come before GetPass and the two references made below, none of which
        // could cope with a missing object or an index out of range.
        if (found == nullptr || state == nullptr || pass < 0 || pass >= found->PassCount())
            return {};
        Prismatica::Pass& chosen = *found->GetPass(pass);
        PassSetup setup;
        setup.channels = material.SetPassWithShader(chosen, *state, &shader);
        // A grab pass is set up like the others but reported as not batchable, even when its
        // set-up succeeds. SetShadowCasterPass has no such test.
        setup.batchable = setup.channels != nullptr && chosen.kind != Prismatica::kPassGrab;
        return setup;
    }

private:
    // The queues up to this one draw opaque.
    static constexpr int32_t kLastOpaqueQueue = 2500;

    // -1 covers both a shader without a runtime form and one with no sub-shader for the path. The
    // bit is used as an index without a test; the callers pass 0, 1 or 2.
    static int32_t SubShaderOfPath(Shader& shader, int32_t pathBit)
    {
        const Prismatica::RuntimeShader* runtime = shader.GetRuntimeShader();
        return runtime != nullptr ? runtime->subShaderPerRenderPath[pathBit] : -1;
    }
    // The guard that the sub-shader queries share: with 2 sub-shaders, 0 and 1 are found, while 2,
    // -1 and a shader without a runtime form give null. The result still belongs to the runtime
    // shader, so callers use it at once and do not keep it.
    static const Prismatica::SubShader* FindSubShader(Shader& shader, int32_t index)
    {
        const Prismatica::RuntimeShader* runtime = shader.GetRuntimeShader();
        if (runtime == nullptr || index < 0 || static_cast<size_t>(index) >= runtime->subShaders.size())
            return nullptr;
        return runtime->subShaders[static_cast<size_t>(index)];
    }
};

// One object stands behind seven slots; StartShaders installs it once for each interface.
RenderingShaderServices s_RenderingShaderServices;

// The legacy deferred loop's reads: the sub-shader of the shaders' render path bit 3 (deferred lighting),
// its light material and a cookie texture's mip-map bias.
class DeferredShaderPasses final : public DeferredShaderServices
{
public:
    int32_t GetPrepassBaseSubShader(Shader& shader) override
    {
        const Prismatica::RuntimeShader* runtime = shader.GetRuntimeShader();
        return runtime != nullptr ? runtime->subShaderPerRenderPath[kLegacyDeferredPathBit] : -1;
    }
    Material* GetLegacyDeferredLightMaterial() override
    {
        // Without graphics settings there is no shader choice to build a material from, so the
        // answer is null and the slot is left alone. The three material getters work alike, each
        // with its own slot, so that one path's material never displaces another's.
        GraphicsSettings* settings = FindGraphicsSettings();
        return settings != nullptr ? RenderPathMaterial(settings->GetLegacyDeferred(), m_LightMaterial,
                                                        kLightMaterialPassCount)
                                   : nullptr;
    }
    int32_t GetDeferredSubShader(Shader& shader) override
    {
        const Prismatica::RuntimeShader* runtime = shader.GetRuntimeShader();
        return runtime != nullptr ? runtime->subShaderPerRenderPath[kDeferredShadingPathBit] : -1;
    }
    Material* GetDeferredShadingMaterial() override
    {
        GraphicsSettings* settings = FindGraphicsSettings();
        return settings != nullptr
                   ? RenderPathMaterial(settings->GetDeferred(), m_ShadingMaterial, kShadingMaterialPassCount)
                   : nullptr;
    }
    Material* GetDeferredReflectionsMaterial() override
    {
        GraphicsSettings* settings = FindGraphicsSettings();
        return settings != nullptr ? RenderPathMaterial(settings->GetDeferredReflections(),
                                                        m_ReflectionsMaterial, kReflectionsMaterialPassCount)
                                   : nullptr;
    }
    float GetTextureMipMapBias(int32_t textureID) override
    {
        const Texture* texture = DereferencePPtr<Texture>(textureID);
        // A texture that does not resolve reads as bias 0, and setting its bias does nothing, so
        // reading, changing and restoring a bias needs no test of the texture by the caller.
        return texture != nullptr ? texture->GetMipMapBias() : 0.0f;
    }
    void SetTextureMipMapBias(int32_t textureID, float bias) override
    {
        if (Texture* texture = DereferencePPtr<Texture>(textureID))
            texture->SetMipMapBias(bias);
    }

private:
    // The material of a render path's shader in its slot (an instance ID, 0 none); a material destroyed since
    // is made again.
    static Material* RenderPathMaterial(const BuiltinShaderSettings& setting, int32_t& slot, int32_t passes)
    {
        // A stale ID has to be cleared before the call below, which receives the slot by
        // reference: left in place, it would name a material that no longer resolves.
        if (slot != 0 && DereferencePPtr<Material>(slot) == nullptr)
            slot = 0;
        GetCustomRenderPathMaterial(setting, slot, passes);
        // The slot is read again because the call may have changed it. If it is 0 now, there is no
        // material for this path and the caller gets null.
        return slot != 0 ? DereferencePPtr<Material>(slot) : nullptr;
    }

    // These are positions in the shaders' table of sub-shaders per path, one higher than the
    // pipeline's path numbers 2 and 3 that NeedsForwardLighting receives.
    static constexpr int32_t kLegacyDeferredPathBit = 3;
    static constexpr int32_t kDeferredShadingPathBit = 4;
    static constexpr int32_t kLightMaterialPassCount = 2;
    static constexpr int32_t kShadingMaterialPassCount = 2;
    static constexpr int32_t kReflectionsMaterialPassCount = 1;
    // Instance IDs are kept, not pointers: when a material is destroyed elsewhere its ID stops
    // resolving, which RenderPathMaterial notices, whereas a kept pointer would dangle.
    int32_t m_LightMaterial = 0;
    int32_t m_ShadingMaterial = 0;
    int32_t m_ReflectionsMaterial = 0;
};

DeferredShaderPasses s_DeferredShaderPasses;

// The device frees a sub-program's memory after this ends the object.
class SubProgramDestruction final : public SubProgramObjects
{
public:
    // The destructor is called by hand because it ends the object without freeing its memory. A
    // delete here would free memory that the device goes on to free itself.
    void DestroySubProgramObject(Prismatica::SubProgram* program) override { program->~SubProgram(); }
};

SubProgramDestruction s_SubProgramDestruction;

// A reset device lost its programs: every shader is built again.
class ShaderReloads final : public ShaderProgramReloads
{
public:
    void RecreateShaderPrograms() override { Shader::ReloadAllShaders(); }
};

ShaderReloads s_ShaderReloads;

// The player's view of the shaders: the queued shaders at the end of a frame, the pass counts, materials
// and their shaders, the shader runtime's graphics start and stop, the error shader's loading once the
// built-in resources are ready, the time values, the grab textures' forgetting and the materials' sheets at
// the clean-up. Variant collections are not built (no class of theirs exists): warming one up does nothing.
class PlayerShaderServices final : public ShaderServices
{
public:
    void EndOfFrame() override { ProcessQueuedShaders(); }
    int32_t CountActivePasses(int32_t shaderID) override
    {
        const Shader* shader = DereferencePPtr<Shader>(shaderID);
        // Three outcomes are kept apart: -1 for an ID without a shader, 0 for a shader with
        // nothing to draw with, and otherwise the pass count of the active sub-shader.
        if (shader == nullptr)
            return -1;
        const Prismatica::RuntimeShader* runtime = shader->GetRuntimeShader();
        // The empty list must be caught here, since GetActiveSubShader answers with an object and
        // not a pointer, and there would be none to give.
        if (runtime == nullptr || runtime->subShaders.empty())
            return 0;
        return runtime->GetActiveSubShader().PassCount();
    }
    int32_t CreateMaterial(int32_t shaderID, uint32_t hideFlags) override
    {
        const Material* material = Material::CreateMaterial(DereferencePPtr<Shader>(shaderID), hideFlags);
        return material != nullptr ? material->GetInstanceID() : 0;
    }
    int32_t GetMaterialShader(int32_t materialID) override
    {
        const Material* material = DereferencePPtr<Material>(materialID);
        return material != nullptr ? material->GetShaderID() : 0;
    }
    void SetMaterialShader(int32_t materialID, int32_t shaderID) override
    {
        // An unknown material is ignored, but a shader ID that resolves to nothing is still passed
        // on, as a null shader.
        if (Material* material = DereferencePPtr<Material>(materialID))
            material->SetShader(DereferencePPtr<Shader>(shaderID));
    }
    void ReleaseMaterialSheets() override { ReleaseAllMaterialSheets(); }
    void WarmUpShaderVariantCollection(int32_t) override {}
    void StartGraphics() override { Prismatica::InitShaderRuntime(); }
    // Called for its effect alone: asking for the error shader loads it, and the result is not
    // needed here.
    void LoadErrorShader() override { GetErrorShader(); }
    void StopGraphics() override
    {
        // The default runtime shader goes first, while the shader runtime is still up. The
        // clean-up after it also lets a later StartGraphics initialise again, since
        // InitShaderRuntime does nothing while an earlier start still holds.
        DestroyDefaultRuntimeShader();
        Prismatica::CleanupShaderRuntime();
    }
    void SetTimeValues(float time) override { Prismatica::SetShaderTimeValues(time); }
    void ForgetGrabPassTextures() override { Prismatica::ForgetGrabPassTextures(); }
};

PlayerShaderServices s_PlayerShaderServices;

// A device that cannot clear in the middle of a pass (Metal) clears by drawing the clear shader's quad.
class QuadTargetClears final : public TargetClears
{
public:
    // Depth and stencil have no parameter names because they are not used: only the flags and the
    // colour reach the quad.
    void ClearByDrawing(uint32_t clearFlags, const ClearColor& color, float, int32_t) override
    {
        // The quad is drawn with the global state, so without one nothing is cleared.
        if (const GlobalShaderState* state = GetGlobalShaderState())
            ClearWithQuad(clearFlags, color, *state);
    }
};

QuadTargetClears s_QuadTargetClears;
} // namespace

namespace
{
// After the textures were reloaded, every live procedural material unloads its textures and makes them again.
class ProceduralMaterialTextureReloads final : public ProceduralMaterialReloads
{
public:
    void ReloadProceduralMaterialTextures() override { ProceduralMaterial::ReloadAll(true, true); }
};

ProceduralMaterialTextureReloads s_ProceduralMaterialReloads;

// The Substance system's work for the player loop and the loading steps; nothing while no system exists.
class SubstanceSystemWork final : public ProceduralTextureWork
{
public:
    bool IsProceduralWorkPending() override
    {
        const SubstanceSystem* system = GetSubstanceSystem();
        // No system counts as no work pending, so a loop that waits for this to turn false does
        // not hang when none was made.
        return system != nullptr && system->IsProcessing();
    }
    void UpdateProceduralWork(bool skipAnimation) override
    {
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->Update(skipAnimation);
    }
    void WaitForProceduralWork() override
    {
        // Without a system there is nothing to wait for and the call returns at once.
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->WaitForCompletion();
    }
    void CountProceduralLoad() override
    {
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->CountLoad();
    }
};

SubstanceSystemWork s_SubstanceSystemWork;
} // namespace

void StartShaders()
{
    // The state and the registries come before the first Install, because the services lean on
    // them: SetGlobalVector, for one, needs both the global state and the property names. Once a
    // slot is filled, other code can call through it.
    CreateGlobalShaderState();
    CreateShaderKeywordRegistry();
    CreateShaderTagRegistry();
    InitializeFastPropertyNames();
    ComputeEmptyPropertyBlockHash();
    Prismatica::InitGrabPassTextures();
    ServiceSlot<PropertyNameIds>::Install(&s_PropertyNameIds);
    // The same object is installed seven times because each slot stores a pointer to its own
    // interface. The conversion may shift the address to the matching base part, so one pointer
    // could not serve all seven slots.
    ServiceSlot<PropertyBlockServices>::Install(&s_RenderingShaderServices);
    ServiceSlot<MaterialValueServices>::Install(&s_RenderingShaderServices);
    ServiceSlot<RenderQueueMaterialServices>::Install(&s_RenderingShaderServices);
    ServiceSlot<ShaderPassServices>::Install(&s_RenderingShaderServices);
    ServiceSlot<LightAndShadowPassServices>::Install(&s_RenderingShaderServices);
    ServiceSlot<GlobalShaderStateServices>::Install(&s_RenderingShaderServices);
    ServiceSlot<BlitServices>::Install(&s_RenderingShaderServices);
    ServiceSlot<TargetClears>::Install(&s_QuadTargetClears);
    ServiceSlot<DeferredShaderServices>::Install(&s_DeferredShaderPasses);
    ServiceSlot<SubProgramObjects>::Install(&s_SubProgramDestruction);
    ServiceSlot<ShaderServices>::Install(&s_PlayerShaderServices);
    ServiceSlot<ShaderProgramReloads>::Install(&s_ShaderReloads);
    // This slot takes the address of a function; the others take an object that implements an
    // interface.
    ServiceSlot<BuiltinTextureSlotAssignment>::Install(&Prismatica::SetFromTexture);
    ServiceSlot<ProceduralMaterialReloads>::Install(&s_ProceduralMaterialReloads);
    ServiceSlot<ProceduralTextureWork>::Install(&s_SubstanceSystemWork);
}

void StopShaders()
{
    // Every slot is emptied before anything is destroyed, so no call can arrive through a service
    // once its registry has gone. The order is the reverse of StartShaders, and each Install there
    // has its counterpart here; a service added to one needs its line in the other.
    ServiceSlot<ProceduralTextureWork>::Install(nullptr);
    ServiceSlot<ProceduralMaterialReloads>::Install(nullptr);
    ServiceSlot<BuiltinTextureSlotAssignment>::Install(nullptr);
    ServiceSlot<ShaderProgramReloads>::Install(nullptr);
    ServiceSlot<ShaderServices>::Install(nullptr);
    ServiceSlot<SubProgramObjects>::Install(nullptr);
    ServiceSlot<DeferredShaderServices>::Install(nullptr);
    ServiceSlot<TargetClears>::Install(nullptr);
    ServiceSlot<BlitServices>::Install(nullptr);
    ServiceSlot<GlobalShaderStateServices>::Install(nullptr);
    ServiceSlot<LightAndShadowPassServices>::Install(nullptr);
    ServiceSlot<ShaderPassServices>::Install(nullptr);
    ServiceSlot<RenderQueueMaterialServices>::Install(nullptr);
    ServiceSlot<MaterialValueServices>::Install(nullptr);
    ServiceSlot<PropertyBlockServices>::Install(nullptr);
    ServiceSlot<PropertyNameIds>::Install(nullptr);
    // Comes once the slots are empty, so no service call can ask for grab textures afterwards, and
    // before the property names go, which were set up earlier than the grab textures.
    Prismatica::ForgetGrabPassTextures();
    // The rest is taken down in the reverse of its creation: names, tags, keywords and last the
    // global state, so what was made later never outlives what was there before it.
    CleanupFastPropertyNames();
    DestroyShaderTagRegistry();
    DestroyShaderKeywordRegistry();
    DestroyGlobalShaderState();
}
