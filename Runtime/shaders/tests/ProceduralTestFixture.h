#pragma once
#include "MaterialTestFixture.h"
#include "Runtime/shaders/procedural/ProceduralMaterial.h"
#include "Runtime/shaders/procedural/ProceduralTexture.h"
#include "Runtime/shaders/procedural/SubstancePackageData.h"
#include "Runtime/textures/Texture2D.h"

#include <functional>
#include <vector>

// The material fixture with the procedural classes registered in the test's own class set (the engine
// registers neither): textures made as code makes them, and materials bound to them.
class ProceduralTest : public MaterialTest
{
protected:
    static constexpr int32_t kPackageID = 4321;

    void SetUp() override
    {
        MaterialTest::SetUp();
        s_Package = &package;
        SetSubstancePackageLookup(&FindPackage);
    }
    void TearDown() override
    {
        SetSubstancePackageLookup(nullptr);
        MaterialTest::TearDown();
        s_Package = nullptr;
    }
    // The material fixture's classes but the logging texture of class 186, whose place ProceduralTexture
    // takes.
    void RegisterClasses() override
    {
        RegisterObjectModelClasses();
        RegisterTextureClass();
        RegisterClassOf<LoggingTexture>();
        RegisterTextAssetClass();
        RegisterShaderClass();
        RegisterScriptMapperClass();
        RegisterMaterialClass();
        RegisterTexture2DClass();
        RegisterProceduralTextureClass();
        RegisterProceduralMaterialClass();
    }

    // The package of kPackageID: one new reference each time.
    static SubstancePackageData* FindPackage(int32_t instanceID)
    {
        if (instanceID != kPackageID || s_Package == nullptr)
            return nullptr;
        s_Package->AddReference();
        return s_Package;
    }

    static ProceduralTexture* MakeProceduralTexture()
    {
        return ProceduralTexture::Produce(kAwakeCloned, kMemTexture);
    }

    // A material of the loading behaviour over new textures (count of them) and the package, awoken as a
    // loaded one; the inputs are its own. The preparation, when given, sees the material just before it
    // awakes.
    static ProceduralMaterial*
    MakeProceduralMaterial(int32_t loadingBehavior, size_t textureCount,
                           std::vector<SubstanceInput> inputs = {}, int32_t packageID = 0,
                           const std::function<void(ProceduralMaterial&)>& prepare = {})
    {
        ProceduralMaterial* material = ProceduralMaterial::Produce(kAwakeCloned, kMemBaseObject);
        material->SetPackageID(packageID);
        dynamic_array<PPtr<ProceduralTexture>> textures(kMemSubstance);
        for (size_t i = 0; i < textureCount; ++i)
            textures.push_back(MakeProceduralTexture());
        material->SetTextures(textures);
        material->GetData().m_Flags = 0;
        material->GetData().m_LoadingBehavior = loadingBehavior;
        material->GetData().m_Inputs = std::move(inputs);
        if (prepare)
            prepare(*material);
        material->AwakeFromLoad(kAwakeLoadedFromFile);
        return material;
    }

    static ProceduralTexture* TextureOf(const ProceduralMaterial& material, size_t index)
    {
        return material.GetTextures()[index];
    }

    // Held by the test, its first reference never released: materials add and drop theirs.
    SubstancePackageData package{std::vector<uint8_t>{}};
    static inline SubstancePackageData* s_Package = nullptr;
};
