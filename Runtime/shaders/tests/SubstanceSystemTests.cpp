#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/startup/SubstanceStartup.h"
#include "ProceduralTestFixture.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstanceMemory.h"
#include "Runtime/shaders/procedural/SubstanceSystem.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "SubstanceTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A running Substance system over the kit, and the package "stone" (input 1 "level" = 5, 2 "$outputsize" =
// (1, 1); output 10): its materials have one texture of output 10 and are computed 2 x 2.
class SubstanceSystemTest : public ProceduralTest
{
protected:
    static constexpr int32_t kStoneID = 5150;

    void SetUp() override
    {
        ProceduralTest::SetUp();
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
        ProceduralTest::TearDown();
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

    // A raw output texture of the package's output 10.
    static ProceduralTexture* MakeStoneTexture()
    {
        ProceduralTexture* texture = MakeProceduralTexture();
        texture->GetOutputRecord().Format = 1;
        texture->GetOutputRecord().m_SubstanceTextureUID = uint64_t(10) << 32;
        texture->AwakeFromLoadThreaded();
        return texture;
    }

    // A "stone" material of the loading behaviour over new textures, awoken as a loaded one.
    static ProceduralMaterial* MakeStoneMaterial(int32_t loadingBehavior, size_t textureCount = 1)
    {
        ProceduralMaterial* material = ProceduralMaterial::Produce(kAwakeCloned, kMemBaseObject);
        material->SetPackageID(kStoneID);
        dynamic_array<PPtr<ProceduralTexture>> textures(kMemSubstance);
        for (size_t i = 0; i < textureCount; ++i)
            textures.push_back(MakeStoneTexture());
        material->SetTextures(textures);
        ProceduralMaterialData& data = material->GetData();
        data.m_PrototypeName = "stone";
        data.m_Flags = 0;
        data.m_LoadingBehavior = loadingBehavior;
        SubstanceInput level;
        level.name = "level";
        level.internalType = kSubstanceInputInteger;
        level.internalIdentifier = 1;
        data.m_Inputs = {level};
        material->AwakeFromLoad(kAwakeLoadedFromFile);
        return material;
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
        std::thread other([&] {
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

TEST_F(SubstanceSystemTest, AMaterialIsLinkedGeneratedAndUploadedAndItsPackageBudgetLoweredAfterwards)
{
    ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadGenerate);
    EXPECT_EQ(FrontCommandsOfKind(kCommandAddLinkRequest), 1u);
    system->WaitForCompletion();
    EXPECT_EQ(material->GetProcessingCount(), 0);
    ASSERT_NE(material->GetKitHandle(), nullptr);
    EXPECT_FALSE(material->GetData().HasFlag(kSubstanceNewlyLinked));
    EXPECT_EQ(material->GetData().linkedData->pendingCount.load(), 0);
    const ProceduralTexture* texture = TextureOf(*material, 0);
    EXPECT_EQ(texture->GetUploadedWidth(), 2);
    EXPECT_EQ(texture->GetOutputRecord().uploadState, kUploadGenerated);
    EXPECT_EQ(system->GetHandleUsers(material->GetKitHandle()),
              SubstanceSystem::MaterialIDSet{material->GetInstanceID()});
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(material->GetKitHandle()), 1u)
        << "the package's budget is lowered once its generations are done";
    EXPECT_FALSE(system->IsProcessing());
}

TEST_F(SubstanceSystemTest, RequestsForOneMaterialMergeWhileTheyWaitInTheFrontQueue)
{
    ProceduralMaterial* unlinked = MakeStoneMaterial(kSubstanceLoadNothing);
    system->QueueLink(*unlinked);
    system->QueueLink(*unlinked);
    EXPECT_EQ(FrontCommandsOfKind(kCommandAddLinkRequest), 1u);

    ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadGenerate);
    system->WaitForCompletion();
    material->RequestGeneration();
    material->RequestGeneration();
    EXPECT_EQ(FrontCommandsOfKind(kCommandGenerate), 1u);
    EXPECT_EQ(material->GetProcessingCount(), 1) << "as one request leaves it";
    system->QueueGeneration(*material, true);
    system->QueueGeneration(*material, true);
    EXPECT_EQ(FrontCommandsOfKind(kCommandDropPackageBudget), 1u);
    system->WaitForCompletion();
    EXPECT_EQ(material->GetProcessingCount(), 0);
}

TEST_F(SubstanceSystemTest, FortyMaterialsAreUploadedPerUpdateAndTheFenceFollowsTheLastUpload)
{
    std::vector<ProceduralMaterial*> materials;
    std::vector<int32_t> counts;
    for (int i = 0; i < 41; ++i)
    {
        materials.push_back(MakeStoneMaterial(kSubstanceLoadNothing));
        counts.push_back(materials.back()->GetProcessingCount());
        PostOutput(*materials.back(), 0);
    }
    system->Update(false);
    EXPECT_EQ(system->GetPendingOutputs(), 1);
    EXPECT_EQ(system->GetPendingFenceWaits(), 0);
    system->Update(false);
    EXPECT_EQ(system->GetPendingOutputs(), 0);
    EXPECT_EQ(system->GetPendingFenceWaits(), 1);
    EXPECT_EQ(FrontCommandsOfKind(kCommandWaitDeviceFence), 1u);
    for (size_t i = 0; i < materials.size(); ++i)
    {
        EXPECT_EQ(materials[i]->GetProcessingCount(), counts[i] - 1);
        EXPECT_EQ(TextureOf(*materials[i], 0)->GetUploadedWidth(), 1);
    }
    system->WaitForCompletion();
    EXPECT_EQ(system->GetPendingFenceWaits(), 0);
}

TEST_F(SubstanceSystemTest, TheOutputsOfADestroyedMaterialAreFreedWithoutUpload)
{
    ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadNothing, 2);
    ProceduralTexture* kept = TextureOf(*material, 0);
    PostOutput(*material, 0);
    PostOutput(*material, 1);
    DestroySingleObject(material);
    system->Update(false);
    EXPECT_EQ(system->GetPendingOutputs(), 0);
    EXPECT_EQ(kept->GetUploadedWidth(), 0);
    system->WaitForCompletion();
}

TEST_F(SubstanceSystemTest, EveryHandledCommandIsCountedDownAndErrorsNameTheirMaterial)
{
    const ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadNothing);
    SubstanceCommand unknown;
    unknown.kind = 15;
    system->PostToMain(unknown);
    system->PostToMain(SubstanceCommand());
    system->PostError("Failed to start substance computation", material->GetInstanceID(), 7);
    system->PostError("Failed to apply substance texture outputs", 987654, 3);
    EXPECT_EQ(system->GetCommandsInFlight(), 4);
    ReportCapture reports;
    system->Update(false);
    EXPECT_EQ(system->GetCommandsInFlight(), 0);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, "Failed to start substance computation Material(" +
                                             std::string(material->GetName()) + ") Error Code (7)");
    EXPECT_EQ(reports.Reports()[0].instanceID, material->GetInstanceID());
    EXPECT_EQ(reports.Reports()[1].text, "Failed to apply substance texture outputs Material(INVALID) Error Code (3)");
    EXPECT_EQ(reports.Reports()[1].instanceID, 0);
}

TEST_F(SubstanceSystemTest, AWaitOffTheMainThreadReturnsOnceTheMainThreadHasHandledTheWork)
{
    system->WaitForCompletion();
    system->PostToMain(SubstanceCommand());
    RunWhileUpdating([this] { system->WaitForCompletion(); });
    EXPECT_EQ(system->GetCommandsInFlight(), 0);
}

TEST_F(SubstanceSystemTest, TheRaisedBudgetMovesToThePackageAboutToCompute)
{
    std::vector<uint64_t> firstBytes;
    std::vector<uint64_t> secondBytes;
    SubstanceKit::Assembly assembly;
    assembly.prototypes.push_back({"p", {}, {{1, "out"}}});
    SubstanceLinkedData* first = MakeLinkedTestHandle(assembly, system->GetKitContext(), firstBytes);
    SubstanceLinkedData* second = MakeLinkedTestHandle(assembly, system->GetKitContext(), secondBytes);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    system->UseMemoryBudgetFor(*first);
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(first->handle), 0x4000000u);
    system->UseMemoryBudgetFor(*second);
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(first->handle), 1u);
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(second->handle), 0x4000000u);
    EXPECT_EQ(system->GetBudgetHolder(), second);
    second->ReleaseOwner();
    EXPECT_EQ(system->GetBudgetHolder(), nullptr) << "a released package holds no budget";
    first->ReleaseOwner();
}

TEST_F(SubstanceSystemTest, TextureInputsAreServedFlippedOrRed)
{
    Texture2D* texture = Produce<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(1, 2, kTexFormatRGBA32, 0, 1, 1, 0));
    const ColorRGBA32 rows[2] = {{10, 20, 30, 40}, {50, 60, 70, 80}};
    texture->SetPixels32(0, rows, 2);
    Texture2D* withoutPixels = Produce<Texture2D>();
    ASSERT_TRUE(withoutPixels->InitTexture(1, 1, kTexFormatRGBA32, kTextureCreateNative, 1, 1, 0));
    const ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadNothing);

    PixelImage image(1, 1, kTexFormatRGBA32);
    const auto fetch = [&](int32_t textureID) {
        RunWhileUpdating([&] { system->FetchTextureInput(material->GetInstanceID(), textureID, image); });
        return std::vector<uint8_t>(image.GetImageData(), image.GetImageData() + 4 * image.GetWidth() * image.GetHeight());
    };
    ReportCapture reports;
    EXPECT_EQ(fetch(texture->GetInstanceID()), (std::vector<uint8_t>{50, 60, 70, 80, 10, 20, 30, 40}));
    EXPECT_EQ(fetch(987654), (std::vector<uint8_t>{255, 0, 0, 255})) << "a texture that is gone";
    EXPECT_TRUE(reports.ExpectNoReports());
    EXPECT_EQ(fetch(withoutPixels->GetInstanceID()), (std::vector<uint8_t>{255, 0, 0, 255}));
    ASSERT_TRUE(reports.ExpectReports({"ProceduralMaterial(" + std::string(material->GetName()) +
                                       "): Unexpected error (Texture input is not in RAM), try a reimport"}));
    EXPECT_EQ(reports.Reports().back().instanceID, withoutPixels->GetInstanceID());
}
} // namespace
