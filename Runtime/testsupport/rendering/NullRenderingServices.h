/*
 * Gives each rendering service interface an implementation that answers without any library behind
 * it: lookups mostly fail or return null, 0 or -1, and setters discard what they get. The
 * implementations are joined by multiple inheritance into three groups (textures, materials and
 * shaders, lighting), so that a test can override methods of several interfaces in one object and
 * keep its records together. A scoped installer per group takes one pointer to such an object and
 * puts it in the slot of each interface it covers, then restores the slots when it is destroyed.
 * The object therefore has to be created before its installer and outlive it. Binding render
 * targets is the one operation here that reaches the graphics device.
 */
#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/RenderTargetBinding.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/CameraFrameLightingServices.h"
#include "Runtime/rendering/services/CubeCaptureServices.h"
#include "Runtime/rendering/services/DeferredLightingServices.h"
#include "Runtime/rendering/services/DeferredShaderServices.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/LightAndShadowPassServices.h"
#include "Runtime/rendering/services/LightCullingServices.h"
#include "Runtime/rendering/services/MaterialValueServices.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"
#include "Runtime/rendering/services/RenderLoopLightingServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/rendering/services/SkyAndFlareLightingServices.h"
#include "Runtime/rendering/services/TextureSamplingServices.h"

#include <algorithm>

// The rendering pipeline's services as the pipeline meets them without the libraries above it: no texture,
// material, shader or light resolves, nothing is bound but surfaces handed over as they are, and the rest
// answers as nothing were there. Tests derive their doubles from these and override what they record.

class NullTextureSamplingServices : public TextureSamplingServices
{
public:
    // Both outputs stay unwritten on failure, so a caller may read them only after a true result.
    // The two lookups below that fill references follow the same rule.
    bool FindTexture(int32_t, int32_t&, int32_t&) override { return false; }
    int32_t GetTextureMipCount(int32_t /*instanceID*/) override { return 0; }
    bool FindTextureDeviceSize(int32_t /*instanceID*/, int32_t& /*width*/, int32_t& /*height*/) override
    {
        return false;
    }
    bool FindTextureShaderFacts(int32_t /*instanceID*/, int32_t& /*textureID*/,
                                Vector4f& /*texelSize*/) override
    {
        return false;
    }
    void SetFilterMode(int32_t, int32_t) override {}
};

class NullRenderTargetServices : public RenderTargetServices
{
public:
    // The target is left as the caller had it. An ID of 0 from GetTemporaryRenderTexture or
    // GetActiveRenderTextureID also ends here, and fails like any other ID.
    bool FindRenderTexture(int32_t, RenderTextureTarget&) override { return false; }
    void ReleaseRenderTexture(int32_t) override {}
    void SetActiveRenderTexture(int32_t, int32_t, int32_t, uint32_t) override {}
    int32_t GetActiveRenderTextureID() override { return 0; }
    void ReleaseTemporaryRenderTexture(int32_t /*instanceID*/) override {}
    int32_t GetTemporaryRenderTexture(int32_t /*width*/, int32_t /*height*/, int32_t /*depthFormat*/,
                                      int32_t /*format*/, uint32_t /*flags*/, int32_t /*readWrite*/,
                                      int32_t /*antiAliasing*/) override
    {
        return 0;
    }
    void SetTexelSizeFlip(int32_t /*instanceID*/, bool /*positive*/) override {}
    void SetTextureName(int32_t /*instanceID*/, const char* /*name*/) override {}
    void GrabPixels(int32_t /*instanceID*/, int32_t /*x*/, int32_t /*y*/, int32_t /*width*/,
                    int32_t /*height*/) override
    {
    }
    // Agrees with CreateRenderTexture and GetTemporaryRenderTexture, which make nothing. A double
    // that turns this on needs to override those as well, as FakeTextureServices does.
    bool AreRenderTexturesEnabled() override { return false; }
    bool CreateRenderTexture(int32_t /*instanceID*/) override { return false; }
    // The surfaces arrive as pointers, so no texture lookup is needed and a test with a real
    // device can draw into them. The texture IDs and the last parameter are unnamed and have no
    // effect; the bind gets a constant 0 as its final argument. FakeTextureServices logs its call
    // and then relies on this body for the binding.
    void SetActiveRenderTargets(int32_t count, RenderSurfaceBase* const* colorSurfaces,
                                RenderSurfaceBase* depthSurface, const int32_t*, int32_t mipLevel,
                                int32_t cubeFace, uint32_t) override
    {
        // Tests that run without a graphics device also reach this call, and there it does
        // nothing; GetGfxDevice is asked only once a device exists.
        if (IsGfxDeviceCreated())
            BindRenderTargets(GetGfxDevice(), count, colorSurfaces, depthSurface, mipLevel, cubeFace, 0);
    }
};

class NullCubeCaptureServices : public CubeCaptureServices
{
public:
    // Returns value-initialised facts, the same answer FakeTextureServices gives for an ID missing
    // from its cubeTargets.
    CubeTargetFacts FindCubeTarget(int32_t /*instanceID*/) override { return {}; }
    void ReadPixelsIntoCubemapFace(int32_t /*cubemapID*/, int32_t /*face*/, int32_t /*size*/,
                                   bool /*flip*/) override
    {
    }
    void ApplyCubemapAsSRGB(int32_t /*cubemapID*/) override {}
};

// The three texture interfaces in one object, which the tests' texture doubles derive from.
class NullPipelineTextureServices : public NullTextureSamplingServices,
                                    public NullRenderTargetServices,
                                    public NullCubeCaptureServices
{
};

// Installs one object serving the three texture interfaces (a double or the textures library's own; null:
// none) in their slots for the scope, as the textures library's start fills them, and puts back what they
// held.
class ScopedPipelineTextureServices
{
public:
    // A template because the installed object need not derive from NullPipelineTextureServices: a
    // pointer that converts to all three interfaces will do. Each conversion selects that
    // interface's part of the object, and a null pointer stays null in all three. A literal
    // nullptr leaves Services undeducible, so installing nothing takes a typed null pointer.
    template <typename Services>
    explicit ScopedPipelineTextureServices(Services* textures)
        : m_Sampling(textures), m_Targets(textures), m_Cubes(textures)
    {
    }

private:
    // These restore their slots on destruction, so scopes have to nest. With scope B opened inside
    // scope A, the end of B puts A's object back and the end of A puts back what was there before;
    // ending A first would leave the slots with the wrong object.
    ScopedService<TextureSamplingServices> m_Sampling;
    ScopedService<RenderTargetServices> m_Targets;
    ScopedService<CubeCaptureServices> m_Cubes;
};

class NullPropertyBlockServices : public PropertyBlockServices
{
public:
    // With null from here a caller has no block to pass to the methods below that take one by
    // reference. A test that uses property blocks overrides this, as FakeShaderServices does by
    // handing out addresses of its own records.
    MaterialPropertyBlock* CreatePropertyBlock(MemoryLabel) override { return nullptr; }
    void DestroyPropertyBlock(MaterialPropertyBlock*) override {}
    void SetPropertyBlockOnDevice(const MaterialPropertyBlock&) override {}
    void ClearPropertyBlock(MaterialPropertyBlock&) override {}
    // Values are dropped, not stored: after a float is set, FindPropertyBlockFloat still returns
    // false and leaves its output unwritten.
    void SetPropertyBlockVector(MaterialPropertyBlock&, int32_t /*nameID*/, const Vector4f&) override {}
    void SetPropertyBlockFloat(MaterialPropertyBlock&, int32_t /*nameID*/, float) override {}
    void SetPropertyBlockTexture(MaterialPropertyBlock&, int32_t /*nameID*/, int32_t /*dimension*/,
                                 int32_t /*textureID*/) override
    {
    }
    // Equal for all blocks, so code that compares blocks by this hash sees no difference between
    // two of them.
    uint32_t ComputePropertyBlockHash(MaterialPropertyBlock&) override { return 0; }
    void SetPropertyBlockVectorComponent(MaterialPropertyBlock&, int32_t /*nameID*/, int32_t /*component*/,
                                         float) override
    {
    }
    void SetPropertyBlockColorComponent(MaterialPropertyBlock&, int32_t /*nameID*/, int32_t /*component*/,
                                        float) override
    {
    }
    bool FindPropertyBlockFloat(const MaterialPropertyBlock&, int32_t /*nameID*/, float&) override
    {
        return false;
    }
    bool FindPropertyBlockVector(const MaterialPropertyBlock&, int32_t /*nameID*/, Vector4f&) override
    {
        return false;
    }
    bool FindPropertyBlockColor(const MaterialPropertyBlock&, int32_t /*nameID*/, ColorRGBA&) override
    {
        return false;
    }
    // Appends no words, which matches the two zero counts. For comparison, FakeShaderServices
    // appends six words for 1 entry and 2 values: four for the entry and one for each value.
    void WritePropertyBlockWords(const MaterialPropertyBlock&, dynamic_array<int32_t>& /*words*/,
                                 int32_t& entryCount, int32_t& valueCount) override
    {
        // The method returns nothing, so the counts are the only sign that the record is empty.
        // Left unwritten, they would keep whatever the caller's variables held.
        entryCount = 0;
        valueCount = 0;
    }
    void ReadPropertyBlockWords(MaterialPropertyBlock&, const int32_t* /*entries*/, int32_t /*entryCount*/,
                                const int32_t* /*values*/, int32_t /*valueCount*/) override
    {
    }
};

class NullMaterialValueServices : public MaterialValueServices
{
public:
    int32_t GetInstantiatedMaterial(int32_t, Object&) override { return 0; }
    int32_t GetStandardMaterial() override { return 0; }
    void SetMaterialColor(Material&, int32_t /*nameID*/, const ColorRGBA&) override {}
    // The same for all materials, so a comparison by CRC can't tell two of them apart.
    uint32_t ComputeMaterialCRC(Material&) override { return 0; }
    // Tells a missing property from one whose value is 0, which GetMaterialFloat and
    // GetMaterialVector can't do by themselves, since they answer zero for any name.
    bool MaterialHasProperty(Material&, int32_t /*nameID*/) override { return false; }
    float GetMaterialFloat(Material&, int32_t /*nameID*/) override { return 0.0f; }
    Vector4f GetMaterialVector(Material&, int32_t /*nameID*/) override { return {}; }
    // Not found is -1 here, whereas the methods above that return a material ID use 0 for none.
    int32_t FindPropertyNameByHash(uint32_t /*key*/) override { return -1; }
    void SetMaterialDeviceTexture(Material&, const char* /*name*/, int32_t /*textureID*/,
                                  int32_t /*dimension*/, int32_t /*width*/, int32_t /*height*/) override
    {
    }
};

class NullRenderQueueMaterialServices : public RenderQueueMaterialServices
{
public:
    // The way from an ID to a material ends here. Doubles that draw override this together with
    // GetMaterialShader, which belongs to another interface of the same group; CasterPassShaders
    // and FakeShaderServices both do so.
    Material* FindMaterial(int32_t /*materialID*/) override { return nullptr; }
    Material* GetDefaultMaterial() override { return nullptr; }
    // The value for no queue of its own, also the default of FakeMaterial::customQueue.
    int32_t GetCustomRenderQueue(Material&) override { return -1; }
    int32_t GetMaterialTagValue(Material&, int32_t /*tagID*/) override { return -1; }
    // Shader and sub-shader give the same queue, so the choice of sub-shader doesn't change the
    // order. It is also the default queue of FakeShader, whose sub-shaders take the shader's value
    // when their own is -1.
    int32_t GetShaderQueue(Shader&) override { return 2000; }
    int32_t GetSubShaderQueue(Shader&, int32_t /*subShader*/) override { return 2000; }
    int32_t GetMaterialInstanceID(Material&) override { return 0; }
    int32_t GetShaderInstanceID(Shader&) override { return 0; }
    // Answers yes for any material, even one that FindMaterial can't resolve. FakeShaderServices
    // doesn't override it, so its materials need forward lighting on all render paths too.
    bool NeedsForwardLighting(int32_t /*materialID*/, int32_t /*renderPath*/) override { return true; }
};

class NullShaderPassServices : public ShaderPassServices
{
public:
    Material* GetHiddenShaderMaterial(const char*) override { return nullptr; }
    Shader* FindShader(const char* /*name*/) override { return nullptr; }
    bool IsShaderSupported(Shader&) override { return false; }
    Shader* GetMaterialShader(Material&) override { return nullptr; }
    // The result is the pass's vertex channel map, so null means no pass was set. Doubles that
    // accept a pass return the address of a map they own, which has to stay valid after the call.
    const VertexInputMap* SetPass(Material&, int32_t) override { return nullptr; }
    PassSetup SetPassWithSubshader(Material&, Shader&, int32_t /*subShader*/, int32_t /*pass*/) override
    {
        return {};
    }
    // Stands for an unknown tag, and can't clash with a real one in FakeShaderServices, whose tags
    // are numbered from 0. Missing tag values and failed searches by tag are -1 as well.
    int32_t GetShaderTagID(const char* /*name*/) override { return -1; }
    // An index, not a sign that a sub-shader exists: GetSubShaderCount is 0 at the same time.
    int32_t GetActiveSubShader(Shader&) override { return 0; }
    int32_t GetSubShaderCount(Shader&) override { return 0; }
    int32_t GetSubShaderTagValue(Shader&, int32_t /*subShader*/, int32_t /*tagID*/) override { return -1; }
    int32_t FindSubShaderByTag(Shader&, int32_t /*tagID*/, int32_t /*value*/) override { return -1; }
    int32_t GetPassCount(Shader&, int32_t /*subShader*/) override { return 0; }
    // Mode 0 is also what FakeShaderServices answers for passes beyond its list, described there
    // as ALWAYS.
    int32_t GetPassLightMode(Shader&, int32_t /*subShader*/, int32_t /*pass*/) override { return 0; }
    bool IsGrabPass(Shader&, int32_t /*subShader*/, int32_t /*pass*/) override { return false; }
    void ProcessQueuedShaders() override {}
};

class NullLightAndShadowPassServices : public LightAndShadowPassServices
{
public:
    // A sub-shader index of -1 means none, as 0 would name the first one. GetVertexLitSubShader
    // keeps to this for both values of its flag.
    int32_t GetForwardSubShader(Shader&) override { return -1; }
    int32_t GetVertexLitSubShader(Shader&, bool /*lightmapped*/) override { return -1; }
    bool HasForwardAddPass(Shader&, int32_t /*subShader*/) override { return false; }
    bool ForwardAddSupportsShadows(Shader&, int32_t /*subShader*/) override { return false; }
    bool UsesLODFade(Shader&, float /*fade*/) override { return false; }
    uint32_t GetPassRequiredOptions(Shader&, int32_t /*subShader*/, int32_t /*pass*/) override { return 0; }
    // Has to agree with SetShadowCasterPass below. A double that answers true here should override
    // both, as CasterPassShaders does, or its casters would be given an empty pass setup.
    bool HasShadowCasterPass(Shader&, int32_t /*subShader*/) override { return false; }
    // PassSetup is qualified because this class doesn't derive from ShaderPassServices. Doubles
    // built on the joined class inherit that interface too and can use the short name.
    ShaderPassServices::PassSetup SetShadowCasterPass(Material*, Shader*, int32_t /*subShader*/) override
    {
        return {};
    }
    // One key for all materials, so casters can't be told apart by it.
    uint32_t GetShadowCasterStateKey(Material&) override { return 0; }
};

class NullGlobalShaderStateServices : public GlobalShaderStateServices
{
public:
    // Gives all names the same -1, which SetGlobalKeyword accepts and ignores. A test that checks
    // keywords needs distinct indices, which FakeShaderServices numbers from 0.
    int32_t GetOrCreateShaderKeyword(const char*) override { return -1; }
    void SetGlobalKeyword(int32_t /*keyword*/, bool /*enabled*/) override {}
    void SetGlobalVector(const char* /*name*/, const Vector4f&) override {}
    void SetGlobalMatrix(const char* /*name*/, const Matrix4x4f&) override {}
    void SetGlobalTexture(const char* /*name*/, int32_t /*textureID*/) override {}
    void SetGlobalDeviceTexture(const char* /*name*/, int32_t /*textureID*/, int32_t /*dimension*/,
                                int32_t /*width*/, int32_t /*height*/) override
    {
    }
    void SetGlobalTextureByName(int32_t /*nameID*/, int32_t /*textureID*/) override {}
    void SetGlobalFloatByName(int32_t /*nameID*/, float) override {}
    void SetGlobalVectorByName(int32_t /*nameID*/, const Vector4f&) override {}
    void SetGlobalMatrixByName(int32_t /*nameID*/, const Matrix4x4f&) override {}
    // A string literal and not null, so the result can be printed or compared directly, and it
    // stays valid for the whole run.
    const char* GetPropertyName(int32_t /*nameID*/) override { return "<noninit>"; }
    // Keeps no state: a call with false followed by a call with true returns true both times.
    bool SetPassStencilAllowed(bool /*allowed*/) override { return true; }
    void SetShaderTimeValues(float /*time*/) override {}
    void SetBuiltinTexture(int32_t /*slot*/, int32_t /*textureID*/, int32_t /*dimension*/) override {}
};

class NullBlitServices : public BlitServices
{
public:
    void BlitCopy(int32_t /*sourceID*/, int32_t /*destinationID*/) override {}
    void Blit(int32_t /*sourceID*/, int32_t /*destinationID*/, int32_t /*materialID*/,
              int32_t /*pass*/) override
    {
    }
    void BlitCopyToCubeFace(int32_t /*sourceID*/, int32_t /*destinationID*/, int32_t /*cubeFace*/) override {}
    // Touches no pixels. Even when NullRenderTargetServices has bound real surfaces, they keep
    // their contents through this call, so a test that reads pixels has to clear them itself.
    void ClearCurrentTarget(uint32_t /*flags*/, const ColorRGBA& /*color*/, float /*depth*/,
                            int32_t /*stencil*/) override
    {
    }
    void ReleaseGrabPassTextures() override {}
};

class NullDeferredShaderServices : public DeferredShaderServices
{
public:
    int32_t GetPrepassBaseSubShader(Shader&) override { return -1; }
    Material* GetLegacyDeferredLightMaterial() override { return nullptr; }
    int32_t GetDeferredSubShader(Shader&) override { return -1; }
    Material* GetDeferredShadingMaterial() override { return nullptr; }
    Material* GetDeferredReflectionsMaterial() override { return nullptr; }
    // Doesn't reflect SetTextureMipMapBias: a caller that reads the bias, sets 2 and then restores
    // what it read gets 0 and hands back 0.
    float GetTextureMipMapBias(int32_t /*textureID*/) override { return 0.0f; }
    void SetTextureMipMapBias(int32_t /*textureID*/, float /*bias*/) override {}
};

// The eight materials and shaders interfaces in one object, which the tests' shader doubles derive from.
class NullMaterialsAndShadersServices : public NullPropertyBlockServices,
                                        public NullMaterialValueServices,
                                        public NullRenderQueueMaterialServices,
                                        public NullShaderPassServices,
                                        public NullLightAndShadowPassServices,
                                        public NullGlobalShaderStateServices,
                                        public NullBlitServices,
                                        public NullDeferredShaderServices
{
};

// Installs one shader double (null: none) in the eight materials and shaders slots for the scope, as the
// shaders library's start fills them, and puts back what they held.
class ScopedMaterialsAndShadersServices
{
public:
    // Takes the joined class and not a template, so the object must derive from it, and a literal
    // nullptr is accepted. A ninth interface would need a base in that class, a slot member here
    // and an initialiser, or its slot would keep its earlier content.
    explicit ScopedMaterialsAndShadersServices(NullMaterialsAndShadersServices* shaders)
        : m_PropertyBlocks(shaders), m_MaterialValues(shaders), m_RenderQueues(shaders),
          m_ShaderPasses(shaders), m_LightAndShadowPasses(shaders), m_GlobalState(shaders), m_Blits(shaders),
          m_DeferredPasses(shaders)
    {
    }

private:
    // Destroyed in reverse order, m_DeferredPasses first. Each holds a slot of a different
    // interface, so the order among them doesn't affect what is restored.
    ScopedService<PropertyBlockServices> m_PropertyBlocks;
    ScopedService<MaterialValueServices> m_MaterialValues;
    ScopedService<RenderQueueMaterialServices> m_RenderQueues;
    ScopedService<ShaderPassServices> m_ShaderPasses;
    ScopedService<LightAndShadowPassServices> m_LightAndShadowPasses;
    ScopedService<GlobalShaderStateServices> m_GlobalState;
    ScopedService<BlitServices> m_Blits;
    ScopedService<DeferredShaderServices> m_DeferredPasses;
};

class NullLightCullingServices : public LightCullingServices
{
public:
    size_t GetLightCount() override { return 0; }
    // Adds nothing and doesn't clear the array either, so entries already in it remain.
    // AddSpotAndPointLights treats its lights the same way.
    void CollectDirectionalLights(const SceneCullingParameters&, dynamic_array<ActiveLight>&) override {}
    void AddSpotAndPointLights(const SceneCullingParameters&, ActiveLights&) override {}
    bool HasProbeTetrahedra() override { return false; }
    bool HasProbePositions() override { return false; }
    // Follows from the two answers above: without probe positions or tetrahedra, no renderer is
    // lit by probes.
    bool IsRendererLitByProbes(const BaseRenderer&, bool, bool) override { return false; }
};

class NullRenderLoopLightingServices : public RenderLoopLightingServices
{
public:
    const LightmapSettingsView& GetLightmapSettings() override
    {
        // The method returns a reference, so the view has to outlive the call. It is built on the
        // first call, shared by all instances and const; a test that needs other settings
        // overrides the method and returns its own member, as FakeLightingServices does.
        static const LightmapSettingsView kNoLightmaps;
        return kNoLightmaps;
    }
    // The block and the light list are outputs left untouched, so they hold what the caller put
    // there before. SetupBasePassLights then ignores them too.
    void SetupObjectLightsForward(const ObjectLightEntry* /*lights*/, size_t /*count*/,
                                  const ActiveLights& /*activeLights*/, const VisibleNode& /*node*/,
                                  const ForwardLightConfig& /*config*/, ForwardLightBlock& /*block*/,
                                  dynamic_array<const ActiveLight*>& /*lightList*/) override
    {
    }
    void SetupBasePassLights(const ForwardLightBlock& /*block*/,
                             const ActiveLight* const* /*lights*/) override
    {
    }
    void SetupAdditiveLight(const ActiveLight& /*light*/, float /*fade*/) override {}
    void SetVertexLights(int32_t /*count*/, const ActiveLight* const* /*lights*/) override {}
    void SetAmbient() override {}
    // Null instead of a pointer to zeros, so there are no coefficients to read through it.
    // GetObjectSH in the deferred services does supply zeros.
    const float* GetAmbientProbe() override { return nullptr; }
    void SetupLightScissor(const ActiveLight& /*light*/, const Rectf& /*cameraRect*/) override {}
    void ComputeReflectionProbes(BaseRenderer& /*renderer*/, const AABB& /*bounds*/,
                                 ReflectionProbeBlend& /*probes*/) override
    {
    }
};

class NullCameraFrameLightingServices : public CameraFrameLightingServices
{
public:
    Material* GetSkyboxMaterial() override { return nullptr; }
    void UpdateReflectionProbes() override {}
    void UpdateGlobalIlluminationForCamera(Camera&) override {}
    // Null for any light, so there are no event lists to run around its passes.
    CommandBufferEventLists* FindLightCommandBuffers(int32_t /*lightInstanceID*/) override { return nullptr; }
};

class NullSkyAndFlareLightingServices : public SkyAndFlareLightingServices
{
public:
    // Neither colour nor direction is written when this returns false, so they are to be read only
    // after true.
    bool GetSunLight(ColorRGBA& /*color*/, Vector3f& /*forward*/) override { return false; }
    bool IsRenderingReflectionProbe() override { return false; }
    float GetFogFactor(float /*distance*/) override { return 0.0f; }
    LensFlare* FindLensFlare(int32_t /*instanceID*/) override { return nullptr; }
};

class NullDeferredLightingServices : public DeferredLightingServices
{
public:
    void GetLightCullingMasks(dynamic_array<uint32_t>& /*masks*/) override {}
    int32_t GetLightCookie(int32_t /*lightInstanceID*/) override { return 0; }
    // Not zero although GetLightCookie gives no texture, so dividing by the size stays finite: 1 /
    // 10 is 0.1.
    float GetLightCookieSize(int32_t /*lightInstanceID*/) override { return 10.0f; }
    void SetLightTypeKeyword(int32_t /*lightInstanceID*/) override {}
    int32_t GetDefaultSpotCookie() override { return 0; }
    ColorRGBA GetAmbientColor() override { return ColorRGBA(0.0f, 0.0f, 0.0f, 0.0f); }
    int32_t GetAttenuationTexture() override { return 0; }
    int32_t GetPlainTexture(bool /*white*/) override { return 0; }
    // The 27 in the parameter is not enforced, because an array parameter is a plain pointer. The
    // caller has to provide room for 27 floats.
    void GetObjectSH(BaseRenderer& /*renderer*/, const AABB& /*worldBounds*/, float coefficients[27]) override
    {
        // Writes elements 0 to 26. With no return value to report a failure, leaving the array
        // alone would let unset numbers into the caller's lighting.
        std::fill(coefficients, coefficients + 27, 0.0f);
    }
    void GetActiveReflectionProbes(dynamic_array<DeferredReflectionProbe>& /*probes*/) override {}
    // Writes both outputs, as there is no result to say that no reflection exists. Texture ID 0
    // carries that, and decode still gets defined values.
    void GetDefaultReflection(int32_t& cubeTextureID, Vector4f& decode) override
    {
        cubeTextureID = 0;
        decode = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
    }
};

// The five lighting interfaces in one object, which the tests' lighting doubles derive from.
class NullLightingServices : public NullLightCullingServices,
                             public NullRenderLoopLightingServices,
                             public NullCameraFrameLightingServices,
                             public NullSkyAndFlareLightingServices,
                             public NullDeferredLightingServices
{
};

// Installs one lighting double (null: none) in the five lighting slots for the scope, as the lighting
// library's start fills them, and puts back what they held.
class ScopedLightingServices
{
public:
    // Passing null to all five leaves the lighting slots empty for the scope, which differs from
    // installing a plain NullLightingServices: there the slots are filled and the calls get the
    // answers above.
    explicit ScopedLightingServices(NullLightingServices* lighting)
        : m_Culling(lighting), m_RenderLoops(lighting), m_CameraFrame(lighting), m_SkyAndFlares(lighting),
          m_Deferred(lighting)
    {
    }

private:
    ScopedService<LightCullingServices> m_Culling;
    ScopedService<RenderLoopLightingServices> m_RenderLoops;
    ScopedService<CameraFrameLightingServices> m_CameraFrame;
    ScopedService<SkyAndFlareLightingServices> m_SkyAndFlares;
    ScopedService<DeferredLightingServices> m_Deferred;
};
