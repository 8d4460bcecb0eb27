#pragma once
#include "MaterialTestFixture.h"
#include "Runtime/shaders/procedural/ProceduralMaterial.h"
#include "Runtime/shaders/procedural/ProceduralTexture.h"
#include "Runtime/shaders/procedural/SubstancePackageData.h"
#include "Runtime/textures/Texture2D.h"

#include <vector>

// The material fixture with the procedural classes registered in the test's own class set (the engine
// registers neither): textures made as code makes them, and materials bound to them.
class ProceduralTest : public MaterialTest
{
protected:
    void TearDown() override
    {
        SetSubstancePackageLookup(nullptr);
        MaterialTest::TearDown();
    }
    void RegisterClasses() override
    {
        MaterialTest::RegisterClasses();
        RegisterTexture2DClass();
        RegisterProceduralTextureClass();
        RegisterProceduralMaterialClass();
    }

    static ProceduralTexture* MakeProceduralTexture()
    {
        return ProceduralTexture::Produce(kAwakeCloned, kMemTexture);
    }

    // A material of the loading behaviour over new textures (count of them), awoken as a loaded one; the
    // inputs are its own.
    static ProceduralMaterial* MakeProceduralMaterial(int32_t loadingBehavior, size_t textureCount,
                                                      std::vector<SubstanceInput> inputs = {})
    {
        ProceduralMaterial* material = ProceduralMaterial::Produce(kAwakeCloned, kMemBaseObject);
        dynamic_array<PPtr<ProceduralTexture>> textures(kMemSubstance);
        for (size_t i = 0; i < textureCount; ++i)
            textures.push_back(MakeProceduralTexture());
        material->SetTextures(textures);
        material->GetData().m_Flags = 0;
        material->GetData().m_LoadingBehavior = loadingBehavior;
        material->GetData().m_Inputs = std::move(inputs);
        material->AwakeFromLoad(kAwakeLoadedFromFile);
        return material;
    }

    static ProceduralTexture* TextureOf(const ProceduralMaterial& material, size_t index)
    {
        return material.GetTextures()[index];
    }
};
