#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/foundation/memory/MemoryLabels.h"

#include <cstdint>

class Material;
class MaterialPropertyBlock;
class Object;
class Shader;
struct VertexInputMap;

// What the rendering pipeline asks of materials and shaders, which live in the shaders library above it;
// installed by that library when it starts (ServiceSlot<MaterialsAndShadersServices>). While none is
// installed no keyword exists (index -1) and no hidden shader is found. Every function is pure, so that the
// service cannot leave one out; what a function's comment says of "without the materials library" is the
// answer of the tests' null base (Runtime/testsupport/rendering/NullRenderingServices.h).
class MaterialsAndShadersServices
{
public:
    // GetOrCreateShaderKeyword: the keyword's index in the global keyword set.
    virtual int32_t GetOrCreateShaderKeyword(const char* name) = 0;
    // The engine's hidden material (hide flags 61) of the shader the script mapper finds by the name, made
    // once; null when there is no such shader.
    virtual Material* GetHiddenShaderMaterial(const char* shaderName) = 0;
    // Material::SetPass with the global shader state: sets the pass up on the device and answers its channel
    // assignment, or null when the pass cannot be used.
    virtual const VertexInputMap* SetPass(Material& material, int32_t pass) = 0;
    // Material::GetInstantiatedMaterial: the owner's own instance of the material (loaded if needed), a copy
    // named after it with " (Instance)" appended and owned by the owner, or the material itself when it
    // already is the owner's instance. Instance IDs; 0 when the material does not resolve.
    virtual int32_t GetInstantiatedMaterial(int32_t materialID, Object& owner) = 0;
    // The built-in material made from the shader named "Standard" (the error shader when that shader is
    // missing); its instance ID.
    virtual int32_t GetStandardMaterial() = 0;

    // The per-renderer property blocks, which rendering holds by pointer only. A new empty block under the
    // label; null when none can be made (and without the materials library).
    virtual MaterialPropertyBlock* CreatePropertyBlock(MemoryLabel) = 0;
    // Frees a block CreatePropertyBlock made; null is ignored.
    virtual void DestroyPropertyBlock(MaterialPropertyBlock*) = 0;
    // Hands a block's values to the device for the next draw (GfxDevice::SetShaderProperties).
    virtual void SetPropertyBlockOnDevice(const MaterialPropertyBlock&) = 0;
    // Billboard batching's operations, by property name id: Material::SetColor and Material::ComputeCRC; a
    // block emptied, a vector or a float set in it, and its hash computed
    // (MaterialPropertyBlock::ComputeHash).
    virtual void SetMaterialColor(Material&, int32_t nameID, const ColorRGBA&) = 0;
    virtual uint32_t ComputeMaterialCRC(Material&) = 0;
    virtual void ClearPropertyBlock(MaterialPropertyBlock&) = 0;
    virtual void SetPropertyBlockVector(MaterialPropertyBlock&, int32_t nameID, const Vector4f&) = 0;
    virtual void SetPropertyBlockFloat(MaterialPropertyBlock&, int32_t nameID, float) = 0;
    // A texture set in a block by device texture ID and dimension (MaterialPropertyBlock::SetTexture).
    virtual void SetPropertyBlockTexture(MaterialPropertyBlock&, int32_t nameID, int32_t dimension,
                                         int32_t textureID) = 0;
    virtual uint32_t ComputePropertyBlockHash(MaterialPropertyBlock&) = 0;
    // The material animation binding's operations, by property name id. One component (0-3) of a vector
    // entry written, the entry added zeroed when missing; an entry of another shape is kept and reported
    // "The material property is different from already stored property."
    // (MaterialPropertyBlock::SetVectorComponent). A colour component the same after the value went from
    // gamma to linear space in linear colour space (MaterialPropertyBlock::SetColorComponent).
    virtual void SetPropertyBlockVectorComponent(MaterialPropertyBlock&, int32_t nameID, int32_t component,
                                                 float value) = 0;
    virtual void SetPropertyBlockColorComponent(MaterialPropertyBlock&, int32_t nameID, int32_t component,
                                                float value) = 0;
    // A block's float or vector entry of the name; false when it holds none of that shape. A colour is the
    // vector with r, g and b back in gamma space in linear colour space (MaterialPropertyBlock::GetColor).
    virtual bool FindPropertyBlockFloat(const MaterialPropertyBlock&, int32_t nameID, float& value) = 0;
    virtual bool FindPropertyBlockVector(const MaterialPropertyBlock&, int32_t nameID, Vector4f& value) = 0;
    virtual bool FindPropertyBlockColor(const MaterialPropertyBlock&, int32_t nameID, ColorRGBA& color) = 0;
    // Material::HasProperty (of any kind), Material::GetFloat, and the material's vector value as scripts
    // read it (a gamma-flagged colour in gamma space); 0 for a value of another kind.
    virtual bool MaterialHasProperty(Material&, int32_t nameID) = 0;
    virtual float GetMaterialFloat(Material&, int32_t nameID) = 0;
    virtual Vector4f GetMaterialVector(Material&, int32_t nameID) = 0;
    // FastPropertyName::InitByNameHash: the id of the interned name whose CRC-32, masked to its low 28 bits,
    // is the key; -1 when none is (and without the materials library).
    virtual int32_t FindPropertyNameByHash(uint32_t key) = 0;
    // Whether a material drawn on a deferred render path (2 or 3) still needs forward lighting: its render
    // queue is above 2500 or its shader has no pass for the path. An unresolved material stands for the
    // default material.
    virtual bool NeedsForwardLighting(int32_t materialID, int32_t renderPath) = 0;
    // The shaders' time values at the time; -1 takes the time manager's frame time (a camera's set-up).
    virtual void SetShaderTimeValues(float time) = 0;
    // Graphics.BlitCopy between textures by instance ID (0: none, the screen for the destination).
    virtual void BlitCopy(int32_t sourceID, int32_t destinationID) = 0;
    // Graphics.Blit through a material's pass (-1 all), the destination bound, no cube face.
    virtual void Blit(int32_t sourceID, int32_t destinationID, int32_t materialID, int32_t pass) = 0;
    // Graphics.Blit of every pass of the BlitCopy material into a cube face of the bound destination.
    virtual void BlitCopyToCubeFace(int32_t sourceID, int32_t destinationID, int32_t cubeFace) = 0;
    // The command buffers' operations: the pass stencil switch set (its previous value answered), a texture
    // set as a global texture under a property name id, and a property name id's name.
    virtual bool SetPassStencilAllowed(bool allowed) = 0;
    virtual void SetGlobalTextureByName(int32_t nameID, int32_t textureID) = 0;
    virtual const char* GetPropertyName(int32_t nameID) = 0;
    // Values of the global property sheet by property name id.
    virtual void SetGlobalFloatByName(int32_t nameID, float) = 0;
    virtual void SetGlobalVectorByName(int32_t nameID, const Vector4f&) = 0;
    virtual void SetGlobalMatrixByName(int32_t nameID, const Matrix4x4f&) = 0;
    // A recorded property block: the block's entries (four words each) then its values appended to the
    // words; the entry and value counts answered.
    virtual void WritePropertyBlockWords(const MaterialPropertyBlock&, dynamic_array<int32_t>& words,
                                         int32_t& entryCount, int32_t& valueCount) = 0;
    // The block emptied and filled again from recorded entries and values; an entry whose values lie outside
    // the recorded ones is left out.
    virtual void ReadPropertyBlockWords(MaterialPropertyBlock&, const int32_t* entries, int32_t entryCount,
                                        const int32_t* values, int32_t valueCount) = 0;
    // Gives the grab passes' textures back to the temporary pool once a camera has finished rendering.
    virtual void ReleaseGrabPassTextures() = 0;

    // The render loops' view of materials and shaders: live objects of the library above, held by pointer for
    // the length of a loop. Without the materials library no material resolves and nothing is drawn.
    struct PassSetup
    {
        // The channel assignment of the pass's vertex program; null when the pass cannot be used.
        const VertexInputMap* channels = nullptr;
        // Whether draws of the pass may be batched: false when the shader disables batching for the LOD fade
        // or the pass is a grab pass.
        bool batchable = false;
    };
    // The live material of an instance ID; null when it names none.
    virtual Material* FindMaterial(int32_t materialID) = 0;
    // Material::GetDefault.
    virtual Material* GetDefaultMaterial() = 0;
    // Material::GetShader: its shader, or the error shader when it has none.
    virtual Shader* GetMaterialShader(Material&) = 0;
    // The material's custom render queue; -1 when it has none.
    virtual int32_t GetCustomRenderQueue(Material&) = 0;
    // Material::GetTagValue: the material's value id of the tag; -1 when it gives the tag none.
    virtual int32_t GetMaterialTagValue(Material&, int32_t tagID) = 0;
    // Material::SetPassWithSubshader with the global shader state: the pass of the shader's sub-shader set up
    // on the device with the material's values.
    virtual PassSetup SetPassWithSubshader(Material&, Shader&, int32_t subShader, int32_t pass) = 0;
    // GetShaderTagID: the interned tag name.
    virtual int32_t GetShaderTagID(const char* name) = 0;
    // The shader's render queue.
    virtual int32_t GetShaderQueue(Shader&) = 0;
    // The index of the shader's active sub-shader.
    virtual int32_t GetActiveSubShader(Shader&) = 0;
    // A sub-shader's render queue: its own, or the shader's when it names none.
    virtual int32_t GetSubShaderQueue(Shader&, int32_t subShader) = 0;
    // A sub-shader's value id of the tag; -1 when it has none.
    virtual int32_t GetSubShaderTagValue(Shader&, int32_t subShader, int32_t tagID) = 0;
    // Shader::FindSubShaderByTag: the first sub-shader whose tag has the value; -1 when none.
    virtual int32_t FindSubShaderByTag(Shader&, int32_t tagID, int32_t value) = 0;
    // The number of passes of a sub-shader.
    virtual int32_t GetPassCount(Shader&, int32_t subShader) = 0;
    // The options a pass requires (bit 0: soft vegetation).
    virtual uint32_t GetPassRequiredOptions(Shader&, int32_t subShader, int32_t pass) = 0;
    // Sets or clears a keyword of the global keyword set.
    virtual void SetGlobalKeyword(int32_t keyword, bool enabled) = 0;
    // A vector of the global property sheet.
    virtual void SetGlobalVector(const char* name, const Vector4f&) = 0;
    // A matrix of the global property sheet.
    virtual void SetGlobalMatrix(const char* name, const Matrix4x4f&) = 0;
    // Shader::ProcessQueuedShaders: the shader work queued while a camera rendered.
    virtual void ProcessQueuedShaders() = 0;
    // BuiltinTextureSlot::Set: one of the device's built-in textures by device texture ID and dimension.
    virtual void SetBuiltinTexture(int32_t slot, int32_t textureID, int32_t dimension) = 0;

    // The forward and vertex-lit loops' shader facts. The sub-shader serving the forward path, and the one
    // serving the vertex-lit path for lightmapped or unlightmapped objects; -1 when none does.
    virtual int32_t GetForwardSubShader(Shader&) = 0;
    virtual int32_t GetVertexLitSubShader(Shader&, bool lightmapped) = 0;
    // A pass's light mode (0 "ALWAYS" to 11 "META").
    virtual int32_t GetPassLightMode(Shader&, int32_t subShader, int32_t pass) = 0;
    // Whether the sub-shader has a "FORWARDADD" pass.
    virtual bool HasForwardAddPass(Shader&, int32_t subShader) = 0;
    // Shader::UsesLODFade: the shader's LOD fade mode is 1, or 2 with a fade that is not 0.
    virtual bool UsesLODFade(Shader&, float fade) = 0;
    // The instance IDs the loops sort by.
    virtual int32_t GetMaterialInstanceID(Material&) = 0;
    virtual int32_t GetShaderInstanceID(Shader&) = 0;

    // The shadow code's shader facts. Whether a sub-shader of the shader draws shadow casters: not when it
    // casts no shadow; one without a shadow-caster pass of its own takes the shader-wide one.
    virtual bool HasShadowCasterPass(Shader&, int32_t subShader) = 0;
    // That pass set up on the device with the material's values and the global shader state; no channels
    // when there is none, or no material or shader.
    virtual PassSetup SetShadowCasterPass(Material*, Shader*, int32_t subShader) = 0;
    // The material's shadow-caster state key, which the casters sort and batch by: its values are built
    // first when they are missing and its state keys computed again when a change made them stale.
    virtual uint32_t GetShadowCasterStateKey(Material&) = 0;
    // Whether the sub-shader's additive passes sample shadows.
    virtual bool ForwardAddSupportsShadows(Shader&, int32_t subShader) = 0;
    // A texture of the global property sheet known only by its device texture ID (a shadow map), with its
    // dimension (2 a 2D texture, 4 a cube map) and size; 0 clears it.
    virtual void SetGlobalDeviceTexture(const char* name, int32_t textureID, int32_t dimension, int32_t width,
                                        int32_t height) = 0;

    // The sky's and the flares' shader facts. The number of the shader's sub-shaders.
    virtual int32_t GetSubShaderCount(Shader&) = 0;
    // Whether a pass is a grab pass rather than a normal drawing pass.
    virtual bool IsGrabPass(Shader&, int32_t subShader, int32_t pass) = 0;
    // A texture of the global property sheet, the texture by instance ID (0 none).
    virtual void SetGlobalTexture(const char* name, int32_t textureID) = 0;

    // The depth textures' and the shadow collection's shader facts. ScriptMapper::FindShader: the shader the
    // script mapper lists under the name; null when none.
    virtual Shader* FindShader(const char* name) = 0;
    // Shader::IsSupported: a sub-shader of it runs on the device.
    virtual bool IsShaderSupported(Shader&) = 0;
    // A texture of the material known only by its device texture ID (a shadow map), with its dimension and
    // size.
    virtual void SetMaterialDeviceTexture(Material&, const char* name, int32_t textureID, int32_t dimension,
                                          int32_t width, int32_t height) = 0;
    // ClearViewport with the global shader state: colour (flag 1), depth (2) and stencil (4) of the bound
    // target inside the current viewport.
    virtual void ClearCurrentTarget(uint32_t flags, const ColorRGBA& color, float depth, int32_t stencil) = 0;

protected:
    ~MaterialsAndShadersServices() = default;
};
