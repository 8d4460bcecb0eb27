#pragma once
#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/startup/SubstanceStartup.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/shaders/procedural/ProceduralMaterial.h"
#include "Runtime/shaders/procedural/ProceduralTexture.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"
#include "Runtime/shaders/procedural/SubstancePackageData.h"
#include "Runtime/shaders/procedural/SubstanceSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// The fixture with a running Substance system over the kit, and the package "stone" (input 1 "level" = 5, 2
// "$outputsize" = (1, 1); output 10): its materials have one texture of output 10 and are computed 2 x 2.
template <typename Base> class SubstanceSystemFixture : public Base
{
protected:
    static constexpr int32_t kStoneID = 5150;

    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        Thread::SetMainThread();
        StartSubstance();
        SubstanceKit::Assembly assembly;
        assembly.prototypes.push_back({"stone",
                                       {{1, kSubstanceInputInteger, "level", {5, 0, 0, 0}},
                                        {2, kSubstanceInputInteger2, "$outputsize", {1, 1, 0, 0}}},
                                       {{10, "diffuse"}}});
        s_Stone = OXLEN_NEW(SubstancePackageData, kMemSubstance, SubstanceKit::WriteAssembly(assembly));
        SetSubstancePackageLookup(&FindStone);
        system = CreateSubstanceSystem(0);
        ASSERT_NE(system, nullptr);
        system->WaitForCompletion();
    }
    void TearDown() override
    {
        DestroySubstanceSystem();
        Base::TearDown();
        if (s_Stone != nullptr)
            s_Stone->Release();
        s_Stone = nullptr;
        StopSubstance();
    }

    static SubstancePackageData* FindStone(int32_t instanceID)
    {
        if (instanceID != kStoneID)
            return nullptr;
        s_Stone->AddReference();
        return s_Stone;
    }

    // A "stone" material of the loading behaviour over new raw textures of output 10, awoken as a loaded one
    // with the flags added; the first byte of its hash names its output cache folder.
    static ProceduralMaterial* MakeStoneMaterial(int32_t loadingBehavior, size_t textureCount = 1,
                                                 uint8_t hashByte = 0, uint32_t flags = 0)
    {
        SubstanceInput level;
        level.name = "level";
        level.internalType = kSubstanceInputInteger;
        level.internalIdentifier = 1;
        return Base::MakeProceduralMaterial(
            loadingBehavior, textureCount, {level}, kStoneID,
            [hashByte, flags](ProceduralMaterial& material)
            {
                material.GetData().m_Flags |= flags;
                material.GetData().m_PrototypeName = "stone";
                material.GetData().m_Hash.bytes[0] = hashByte;
                for (const PPtr<ProceduralTexture>& entry : material.GetTextures())
                {
                    ProceduralTexture* texture = entry;
                    texture->GetOutputRecord().Format = 1;
                    texture->GetOutputRecord().m_SubstanceTextureUID = uint64_t(10) << 32;
                    texture->AwakeFromLoadThreaded();
                }
            });
    }

    // An output of one RGBA32 texel computed for the material's texture, posted as the processing thread
    // posts it.
    void PostOutput(const ProceduralMaterial& material, size_t textureIndex)
    {
        SubstanceCommand command = SubstanceCommand::Material(kCommandOutputReady, material.GetInstanceID());
        command.payload.values.second = material.GetTextures()[textureIndex].GetInstanceID();
        auto* pixels = static_cast<uint8_t*>(AllocateSubstanceBuffer(4, 16));
        command.block.result = {pixels, 1, 1, 0, 0, 1};
        system->PostToMain(command);
    }

    // Runs the call on another thread while the main thread keeps updating the system.
    void RunWhileUpdating(const std::function<void()>& call)
    {
        std::atomic<bool> done{false};
        std::thread other(
            [&]
            {
                call();
                done.store(true);
            });
        while (!done.load())
        {
            system->Update(false);
            Thread::Sleep(0.001);
        }
        other.join();
    }

    size_t FrontCommandsOfKind(int32_t kind) const
    {
        size_t count = 0;
        for (const SubstanceCommand& command : system->GetFrontQueue())
            count += command.kind == kind ? 1 : 0;
        return count;
    }

    SubstanceSystem* system = nullptr;
    static inline SubstancePackageData* s_Stone = nullptr;
};
