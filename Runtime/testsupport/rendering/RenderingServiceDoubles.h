#pragma once
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/rendering/services/MaterialsAndShadersServices.h"
#include "Runtime/rendering/services/TexturesAndImagesServices.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

// Textures a test lays out by instance ID; every call that changes something is logged as one line
// ("SetActive 7 2 4", "SetFilterMode 7 0", "Release 7").
class FakeTextureServices final : public TexturesAndImagesServices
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
    void SetFilterMode(int32_t instanceID, int32_t mode) override
    {
        calls.push_back("SetFilterMode " + Text(instanceID) + " " + Text(mode));
    }
    void SetActiveRenderTexture(int32_t instanceID, int32_t mipLevel, int32_t cubeFace, uint32_t) override
    {
        calls.push_back("SetActive " + Text(instanceID) + " " + Text(mipLevel) + " " + Text(cubeFace));
    }

    std::map<int32_t, Texture> textures;
    std::vector<std::string> calls;

private:
    static std::string Text(int32_t value) { return std::to_string(value); }
};

// Keywords numbered in the order they are asked for (a name asked again keeps its index); the hidden
// shaders a test names each get a material, the others none; passes set are logged ("SetPass
// Hidden/CubeBlur") and answer the double's channel assignment; material instances are logged
// ("Instantiate 5").
class FakeShaderServices final : public MaterialsAndShadersServices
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

    static constexpr int32_t kInstanceOffset = 1000;
    int32_t standardMaterial = 77;
    std::vector<std::string> keywords;
    std::vector<std::string> calls;
    VertexInputMap channels;
    // A deque keeps the records where they are as more are made.
    std::deque<MemoryLabel> blockLabels;

private:
    std::vector<std::string> m_ShaderNames;
};
