#pragma once
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Textures a test lays out by instance ID; every call that changes something is logged as one line
// ("SetActive 7 2 4", "SetFilterMode 7 0", "Release 7").
class FakeTextureServices final : public NullPipelineTextureServices
{
public:
    struct Texture
    {
        int32_t textureID = 0;
        int32_t width = 0;
        int32_t height = 0;
        RenderSurfaceBase* colorSurface = nullptr;
        RenderSurfaceBase* depthSurface = nullptr;
        bool renderTexture = true;
        int32_t mipCount = 1;
    };

    bool FindRenderTexture(int32_t instanceID, RenderTextureTarget& target) override
    {
        auto found = textures.find(instanceID);
        if (found == textures.end() || !found->second.renderTexture)
            return false;
        target = RenderTextureTarget{found->second.width, found->second.height, found->second.colorSurface,
                                     found->second.depthSurface};
        return true;
    }
    void ReleaseRenderTexture(int32_t instanceID) override { calls.push_back("Release " + Text(instanceID)); }
    bool FindTexture(int32_t instanceID, int32_t& textureID, int32_t& width) override
    {
        auto found = textures.find(instanceID);
        if (found == textures.end())
            return false;
        textureID = found->second.textureID;
        width = found->second.width;
        return true;
    }
    int32_t GetTextureMipCount(int32_t instanceID) override
    {
        auto found = textures.find(instanceID);
        return found != textures.end() ? found->second.mipCount : 0;
    }
    void SetFilterMode(int32_t instanceID, int32_t mode) override
    {
        calls.push_back("SetFilterMode " + Text(instanceID) + " " + Text(mode));
    }
    void SetActiveRenderTexture(int32_t instanceID, int32_t mipLevel, int32_t cubeFace, uint32_t) override
    {
        calls.push_back("SetActive " + Text(instanceID) + " " + Text(mipLevel) + " " + Text(cubeFace));
    }

    int32_t GetActiveRenderTextureID() override { return activeRenderTexture; }
    bool AreRenderTexturesEnabled() override { return renderTexturesEnabled; }
    bool CreateRenderTexture(int32_t instanceID) override
    {
        auto found = textures.find(instanceID);
        return found != textures.end() && found->second.renderTexture;
    }
    // Logged ("SetTargets 1 7" for one colour surface of render texture 7), then bound on the device.
    void SetActiveRenderTargets(int32_t count, RenderSurfaceBase* const* colorSurfaces,
                                RenderSurfaceBase* depthSurface, const int32_t* textureIDs, int32_t mipLevel,
                                int32_t cubeFace, uint32_t flags) override
    {
        calls.push_back("SetTargets " + Text(count) + " " + Text(textureIDs[0]));
        NullRenderTargetServices::SetActiveRenderTargets(count, colorSurfaces, depthSurface, textureIDs,
                                                         mipLevel, cubeFace, flags);
    }
    void ReleaseTemporaryRenderTexture(int32_t instanceID) override
    {
        calls.push_back("ReleaseTemporary " + Text(instanceID));
    }
    // Temporaries are the IDs of `temporaries` in order, then numbered from 100, and logged ("GetTemporary
    // 100 depth 2 format 9 aa 1"); each is a render texture of the double.
    int32_t GetTemporaryRenderTexture(int32_t width, int32_t height, int32_t depthFormat, int32_t format,
                                      uint32_t, int32_t, int32_t antiAliasing) override
    {
        int32_t made = nextTemporary++;
        if (!temporaries.empty())
        {
            made = temporaries.front();
            temporaries.pop_front();
        }
        textures[made] = Texture{made, 16, 16};
        temporarySizes[made] = {width, height};
        calls.push_back("GetTemporary " + Text(made) + " depth " + Text(depthFormat) + " format " +
                        Text(format) + " aa " + Text(antiAliasing));
        return made;
    }
    void SetTexelSizeFlip(int32_t instanceID, bool positive) override
    {
        calls.push_back("SetTexelSizeFlip " + Text(instanceID) + (positive ? " true" : " false"));
    }
    void SetTextureName(int32_t instanceID, const char* name) override
    {
        calls.push_back("SetName " + Text(instanceID) + " " + name);
    }

    void GrabPixels(int32_t instanceID, int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        calls.push_back("GrabPixels " + Text(instanceID) + " " + Text(x) + " " + Text(y) + " " + Text(width) +
                        " " + Text(height));
    }

    // The cube targets of `cubeTargets`; face reads and applies logged ("ReadFace 9 2 16", "ApplySRGB 9").
    CubeTargetFacts FindCubeTarget(int32_t instanceID) override
    {
        auto found = cubeTargets.find(instanceID);
        return found != cubeTargets.end() ? found->second : CubeTargetFacts{};
    }
    void ReadPixelsIntoCubemapFace(int32_t cubemapID, int32_t face, int32_t size, bool) override
    {
        calls.push_back("ReadFace " + Text(cubemapID) + " " + Text(face) + " " + Text(size));
    }
    void ApplyCubemapAsSRGB(int32_t cubemapID) override { calls.push_back("ApplySRGB " + Text(cubemapID)); }

    std::map<int32_t, Texture> textures;
    std::map<int32_t, CubeTargetFacts> cubeTargets;
    std::deque<int32_t> temporaries;
    int32_t nextTemporary = 100;
    // The size each temporary was asked for (below 1: the camera's), by instance ID.
    std::map<int32_t, std::pair<int32_t, int32_t>> temporarySizes;
    int32_t activeRenderTexture = 0;
    bool renderTexturesEnabled = false;
    std::vector<std::string> calls;

private:
    static std::string Text(int32_t value) { return std::to_string(value); }
};

// Keywords numbered in the order they are asked for (a name asked again keeps its index); the hidden
// shaders a test names each get a material, the others none; passes set are logged ("SetPass
// Hidden/CubeBlur") and answer the double's channel assignment; material instances are logged
// ("Instantiate 5").
class FakeShaderServices : public NullMaterialsAndShadersServices
{
public:
    explicit FakeShaderServices(std::vector<std::string> shaderNames = {})
        : m_ShaderNames(std::move(shaderNames))
    {
    }

    int32_t GetOrCreateShaderKeyword(const char* name) override
    {
        for (size_t index = 0; index < keywords.size(); ++index)
            if (keywords[index] == name)
                return static_cast<int32_t>(index);
        keywords.push_back(name);
        return static_cast<int32_t>(keywords.size() - 1);
    }
    Material* GetHiddenShaderMaterial(const char* shaderName) override
    {
        for (size_t index = 0; index < m_ShaderNames.size(); ++index)
            if (m_ShaderNames[index] == shaderName)
                // The double hands out addresses of its names; only SetPass reads them back.
                return reinterpret_cast<Material*>(&m_ShaderNames[index]);
        return nullptr;
    }
    const VertexInputMap* SetPass(Material& material, int32_t pass) override
    {
        calls.push_back("SetPass " + *reinterpret_cast<std::string*>(&material) + " " + std::to_string(pass));
        return &channels;
    }
    // An owner's instance of a material is the material's ID plus the instance offset, and the material
    // itself when the ID already is an instance; unresolved materials (ID 0) have none.
    int32_t GetInstantiatedMaterial(int32_t materialID, Object&) override
    {
        calls.push_back("Instantiate " + std::to_string(materialID));
        if (materialID == 0)
            return 0;
        return materialID >= kInstanceOffset ? materialID : materialID + kInstanceOffset;
    }
    int32_t GetStandardMaterial() override { return standardMaterial; }
    void BlitCopy(int32_t sourceID, int32_t destinationID) override
    {
        calls.push_back("BlitCopy " + std::to_string(sourceID) + " " + std::to_string(destinationID));
    }
    // Logged ("Blit 0 7 material 10 pass 1").
    void Blit(int32_t sourceID, int32_t destinationID, int32_t materialID, int32_t pass) override
    {
        calls.push_back("Blit " + std::to_string(sourceID) + " " + std::to_string(destinationID) +
                        " material " + std::to_string(materialID) + " pass " + std::to_string(pass));
    }
    // Blocks are addresses of the double's records of the labels they were made under; freeing and handing a
    // block to the device are logged ("DestroyPropertyBlock 0", "SetPropertyBlockOnDevice 0", by the
    // block's number in making order).
    MaterialPropertyBlock* CreatePropertyBlock(MemoryLabel label) override
    {
        blockLabels.push_back(label);
        return reinterpret_cast<MaterialPropertyBlock*>(&blockLabels.back());
    }
    void DestroyPropertyBlock(MaterialPropertyBlock* block) override
    {
        calls.push_back("DestroyPropertyBlock " + std::to_string(BlockNumber(block)));
    }
    void SetPropertyBlockOnDevice(const MaterialPropertyBlock& block) override
    {
        calls.push_back("SetPropertyBlockOnDevice " + std::to_string(BlockNumber(&block)));
    }
    int32_t BlockNumber(const MaterialPropertyBlock* block) const
    {
        for (size_t index = 0; index < blockLabels.size(); ++index)
            if (reinterpret_cast<const MaterialPropertyBlock*>(&blockLabels[index]) == block)
                return static_cast<int32_t>(index);
        return -1;
    }

    // The render loops' materials and shaders: records a test lays out, handed out by address. A material
    // names its shader by its index in `shaders`; tags and tag values are names interned by Tag. Passes set
    // up are logged ("SetPass Red 1 0": material, sub-shader, pass) and answer the double's channels.
    // A sub-shader's passes have the light modes listed (ALWAYS beyond the list); the grab passes are listed
    // by number. Shadow-caster passes set up are logged ("ShadowCaster Red 0": material, sub-shader).
    struct FakeSubShader
    {
        int32_t queue = -1;
        std::map<int32_t, int32_t> tags = {};
        int32_t passCount = 1;
        uint32_t requiredOptions = 0;
        std::vector<int32_t> lightModes = {};
        std::set<int32_t> grabPasses = {};
        bool castsShadows = false;
        bool forwardAddShadows = false;
    };
    struct FakeShader
    {
        int32_t queue = 2000;
        int32_t activeSubShader = 0;
        std::vector<FakeSubShader> subShaders = {FakeSubShader{}};
        bool batchable = true;
        int32_t forwardSubShader = 0;
        int32_t vertexLitSubShader = -1;
        int32_t vertexLitLightmappedSubShader = -1;
        // The sub-shader with the legacy deferred base pass; -1 none.
        int32_t prepassBaseSubShader = -1;
        // The sub-shader with the deferred shading G-buffer pass; -1 none.
        int32_t deferredSubShader = -1;
        bool usesLODFade = false;
        bool supported = true;
    };
    struct FakeMaterial
    {
        std::string name;
        size_t shader = 0;
        int32_t customQueue = -1;
        std::map<int32_t, int32_t> tags;
        int32_t instanceID = 0;
        uint32_t shadowCasterStateKey = 0;
    };

    int32_t Tag(const std::string& name)
    {
        for (size_t index = 0; index < tagNames.size(); ++index)
            if (tagNames[index] == name)
                return static_cast<int32_t>(index);
        tagNames.push_back(name);
        return static_cast<int32_t>(tagNames.size() - 1);
    }
    Shader* ShaderAt(size_t index) { return reinterpret_cast<Shader*>(&shaders[index]); }
    Material* MaterialOf(int32_t materialID) { return FindMaterial(materialID); }

    Material* FindMaterial(int32_t materialID) override
    {
        auto found = materials.find(materialID);
        return found != materials.end() ? reinterpret_cast<Material*>(&found->second) : nullptr;
    }
    Material* GetDefaultMaterial() override { return reinterpret_cast<Material*>(&defaultMaterial); }
    Shader* GetMaterialShader(Material& material) override { return ShaderAt(Record(material).shader); }
    int32_t GetCustomRenderQueue(Material& material) override { return Record(material).customQueue; }
    int32_t GetMaterialTagValue(Material& material, int32_t tagID) override
    {
        auto found = Record(material).tags.find(tagID);
        return found != Record(material).tags.end() ? found->second : -1;
    }
    PassSetup SetPassWithSubshader(Material& material, Shader& shader, int32_t subShader,
                                   int32_t pass) override
    {
        calls.push_back("SetPass " + Record(material).name + " " + std::to_string(subShader) + " " +
                        std::to_string(pass));
        keywordsAtSetPass.push_back(enabledKeywords);
        return PassSetup{&channels, Record(shader).batchable};
    }
    int32_t GetShaderTagID(const char* name) override { return Tag(name); }
    int32_t GetShaderQueue(Shader& shader) override { return Record(shader).queue; }
    int32_t GetActiveSubShader(Shader& shader) override { return Record(shader).activeSubShader; }
    int32_t GetSubShaderQueue(Shader& shader, int32_t subShader) override
    {
        const int32_t own = Record(shader).subShaders[static_cast<size_t>(subShader)].queue;
        return own == -1 ? Record(shader).queue : own;
    }
    int32_t GetSubShaderTagValue(Shader& shader, int32_t subShader, int32_t tagID) override
    {
        const auto& tags = Record(shader).subShaders[static_cast<size_t>(subShader)].tags;
        auto found = tags.find(tagID);
        return found != tags.end() ? found->second : -1;
    }
    int32_t FindSubShaderByTag(Shader& shader, int32_t tagID, int32_t value) override
    {
        for (size_t index = 0; index < Record(shader).subShaders.size(); ++index)
            if (GetSubShaderTagValue(shader, static_cast<int32_t>(index), tagID) == value)
                return static_cast<int32_t>(index);
        return -1;
    }
    int32_t GetPassCount(Shader& shader, int32_t subShader) override
    {
        return Record(shader).subShaders[static_cast<size_t>(subShader)].passCount;
    }
    uint32_t GetPassRequiredOptions(Shader& shader, int32_t subShader, int32_t) override
    {
        return Record(shader).subShaders[static_cast<size_t>(subShader)].requiredOptions;
    }
    void SetGlobalKeyword(int32_t keyword, bool enabled) override
    {
        if (enabled)
            enabledKeywords.insert(keyword);
        else
            enabledKeywords.erase(keyword);
    }
    int32_t GetForwardSubShader(Shader& shader) override { return Record(shader).forwardSubShader; }
    int32_t GetPrepassBaseSubShader(Shader& shader) override { return Record(shader).prepassBaseSubShader; }
    // The material of legacyDeferredLightMaterial (0: none).
    Material* GetLegacyDeferredLightMaterial() override { return FindMaterial(legacyDeferredLightMaterial); }
    int32_t GetDeferredSubShader(Shader& shader) override { return Record(shader).deferredSubShader; }
    // The materials of deferredShadingMaterial and deferredReflectionsMaterial (0: none).
    Material* GetDeferredShadingMaterial() override { return FindMaterial(deferredShadingMaterial); }
    Material* GetDeferredReflectionsMaterial() override { return FindMaterial(deferredReflectionsMaterial); }
    int32_t GetVertexLitSubShader(Shader& shader, bool lightmapped) override
    {
        return lightmapped ? Record(shader).vertexLitLightmappedSubShader : Record(shader).vertexLitSubShader;
    }
    int32_t GetPassLightMode(Shader& shader, int32_t subShader, int32_t pass) override
    {
        const auto& modes = Record(shader).subShaders[static_cast<size_t>(subShader)].lightModes;
        return static_cast<size_t>(pass) < modes.size() ? modes[static_cast<size_t>(pass)] : 0;
    }
    bool HasForwardAddPass(Shader& shader, int32_t subShader) override
    {
        const auto& modes = Record(shader).subShaders[static_cast<size_t>(subShader)].lightModes;
        return std::find(modes.begin(), modes.end(), 5) != modes.end();
    }
    bool UsesLODFade(Shader& shader, float) override { return Record(shader).usesLODFade; }
    int32_t GetMaterialInstanceID(Material& material) override { return Record(material).instanceID; }
    int32_t GetShaderInstanceID(Shader& shader) override
    {
        for (size_t index = 0; index < shaders.size(); ++index)
            if (&shaders[index] == &Record(shader))
                return static_cast<int32_t>(index + 1);
        return 0;
    }
    void SetGlobalVector(const char* name, const Vector4f& value) override { globalVectors[name] = value; }
    int32_t GetSubShaderCount(Shader& shader) override
    {
        return static_cast<int32_t>(Record(shader).subShaders.size());
    }
    bool IsGrabPass(Shader& shader, int32_t subShader, int32_t pass) override
    {
        return Record(shader).subShaders[static_cast<size_t>(subShader)].grabPasses.count(pass) != 0;
    }
    bool HasShadowCasterPass(Shader& shader, int32_t subShader) override
    {
        return Record(shader).subShaders[static_cast<size_t>(subShader)].castsShadows;
    }
    PassSetup SetShadowCasterPass(Material* material, Shader* shader, int32_t subShader) override
    {
        calls.push_back("ShadowCaster " + Record(*material).name + " " + std::to_string(subShader));
        return PassSetup{&channels, Record(*shader).batchable};
    }
    uint32_t GetShadowCasterStateKey(Material& material) override
    {
        return Record(material).shadowCasterStateKey;
    }
    bool ForwardAddSupportsShadows(Shader& shader, int32_t subShader) override
    {
        return Record(shader).subShaders[static_cast<size_t>(subShader)].forwardAddShadows;
    }
    // Kept by name as (texture ID, width).
    void SetGlobalDeviceTexture(const char* name, int32_t textureID, int32_t, int32_t width, int32_t) override
    {
        deviceTextures[name] = {textureID, width};
    }
    // The command buffers' global values and recorded blocks, logged ("GlobalFloat 5 2.5", "GlobalVector 5
    // 1 2 3 4", "GlobalMatrix 5 <element 12>", "GlobalTextureByName 5 7", "ReadPropertyBlock 0 entries 1
    // values 2"); a recorded block is one zeroed entry and two values, whatever the block.
    void SetGlobalFloatByName(int32_t nameID, float value) override
    {
        calls.push_back("GlobalFloat " + std::to_string(nameID) + " " + Number(value));
    }
    void SetGlobalVectorByName(int32_t nameID, const Vector4f& value) override
    {
        calls.push_back("GlobalVector " + std::to_string(nameID) + " " + Number(value.x) + " " +
                        Number(value.y) + " " + Number(value.z) + " " + Number(value.w));
    }
    void SetGlobalMatrixByName(int32_t nameID, const Matrix4x4f& value) override
    {
        calls.push_back("GlobalMatrix " + std::to_string(nameID) + " " + Number(value[12]));
    }
    void SetGlobalTextureByName(int32_t nameID, int32_t textureID) override
    {
        calls.push_back("GlobalTextureByName " + std::to_string(nameID) + " " + std::to_string(textureID));
    }
    void WritePropertyBlockWords(const MaterialPropertyBlock&, dynamic_array<int32_t>& words,
                                 int32_t& entryCount, int32_t& valueCount) override
    {
        for (int32_t word : {0, 0, 0, 0, 1, 2})
            words.push_back(word);
        entryCount = 1;
        valueCount = 2;
    }
    void ReadPropertyBlockWords(MaterialPropertyBlock& block, const int32_t*, int32_t entryCount,
                                const int32_t*, int32_t valueCount) override
    {
        calls.push_back("ReadPropertyBlock " + std::to_string(BlockNumber(&block)) + " entries " +
                        std::to_string(entryCount) + " values " + std::to_string(valueCount));
    }
    static std::string Number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    }
    // Logged ("SetGlobalTexture _FlareTexture 7").
    void SetGlobalTexture(const char* name, int32_t textureID) override
    {
        calls.push_back(std::string("SetGlobalTexture ") + name + " " + std::to_string(textureID));
    }
    // The shaders of `namedShaders` by name (indices into `shaders`), supported unless their record says
    // otherwise; material textures by device ID and target clears logged ("MaterialTexture Red
    // _ShadowMapTexture 5", "ClearCurrentTarget 7 0.5 0.5 1 1 1 0").
    Shader* FindShader(const char* name) override
    {
        auto found = namedShaders.find(name);
        return found != namedShaders.end() ? ShaderAt(found->second) : nullptr;
    }
    bool IsShaderSupported(Shader& shader) override { return Record(shader).supported; }
    void SetMaterialDeviceTexture(Material& material, const char* name, int32_t textureID, int32_t, int32_t,
                                  int32_t) override
    {
        calls.push_back("MaterialTexture " + Record(material).name + " " + name + " " +
                        std::to_string(textureID));
    }
    void ClearCurrentTarget(uint32_t flags, const ColorRGBA& color, float depth, int32_t stencil) override
    {
        calls.push_back("ClearCurrentTarget " + std::to_string(flags) + " " + Number(color.r) + " " +
                        Number(color.g) + " " + Number(color.b) + " " + Number(color.a) + " " +
                        Number(depth) + " " + std::to_string(stencil));
    }
    // Kept as (texture ID, dimension).
    void SetBuiltinTexture(int32_t slot, int32_t textureID, int32_t dimension) override
    {
        builtinTextures[slot] = {textureID, dimension};
    }

    std::deque<FakeShader> shaders = {FakeShader{}};
    std::map<int32_t, FakeMaterial> materials;
    int32_t legacyDeferredLightMaterial = 0;
    int32_t deferredShadingMaterial = 0;
    int32_t deferredReflectionsMaterial = 0;
    std::map<std::string, size_t> namedShaders;
    FakeMaterial defaultMaterial{"Default", 0, -1, {}};
    std::vector<std::string> tagNames;
    std::set<int32_t> enabledKeywords;
    // The global keywords each pass set-up of SetPassWithSubshader saw, in order.
    std::vector<std::set<int32_t>> keywordsAtSetPass;
    std::map<std::string, Vector4f> globalVectors;
    std::map<std::string, std::pair<int32_t, int32_t>> deviceTextures;
    std::map<int32_t, std::pair<int32_t, int32_t>> builtinTextures;

    static constexpr int32_t kInstanceOffset = 1000;
    int32_t standardMaterial = 77;
    std::vector<std::string> keywords;
    std::vector<std::string> calls;
    VertexInputMap channels;
    // A deque keeps the records where they are as more are made.
    std::deque<MemoryLabel> blockLabels;

private:
    static FakeMaterial& Record(Material& material) { return *reinterpret_cast<FakeMaterial*>(&material); }
    static FakeShader& Record(Shader& shader) { return *reinterpret_cast<FakeShader*>(&shader); }

    std::vector<std::string> m_ShaderNames;
};

// A lighting library without lights or light probes whose lightmap settings the test fills.
class FakeLightingServices : public NullLightingServices
{
public:
    size_t GetLightCount() override { return 0; }
    void CollectDirectionalLights(const SceneCullingParameters&, dynamic_array<ActiveLight>&) override {}
    void AddSpotAndPointLights(const SceneCullingParameters&, ActiveLights&) override {}
    bool HasProbeTetrahedra() override { return false; }
    bool HasProbePositions() override { return false; }
    const LightmapSettingsView& GetLightmapSettings() override { return lightmaps; }

    LightmapSettingsView lightmaps;
};
