/*
 * Drives the Substance system through linking, generating, uploading, animation and texture
 * inputs, and checks its counters after each step. Requests from the main thread wait as commands
 * in a front queue; results and errors come back as commands posted to the main thread, which
 * Update handles. WaitForCompletion carries all of this to its end, so tests look at the queue
 * before calling it and at the results after. Each material has a processing count that must
 * return to its former value however a request ends, and failures injected into the kit check this
 * for the error paths.
 */
#include "Platform/Substance/AssemblyFormat.h"
#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstanceKitFailures.h"
#include "ProceduralTestFixture.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/loading/ProceduralTextureWork.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstanceSystem.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/engine/TestGameClock.h"
#include "SubstanceSystemTestFixture.h"
#include "SubstanceTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
class SubstanceSystemTest : public SubstanceSystemFixture<ProceduralTest>
{
};

// The system with the game clock, which the test advances.
class SubstanceAnimationTest : public SubstanceSystemTest
{
protected:
    void SetUp() override
    {
        SubstanceSystemTest::SetUp();
        // The clock comes after the base set-up, which registers the classes and starts the
        // system, and goes before the base tear-down. It is an optional for this reason: a plain
        // member would be built with the fixture, ahead of SetUp.
        clock.emplace();
    }
    void TearDown() override
    {
        clock.reset();
        SubstanceSystemTest::TearDown();
    }
    void RegisterClasses() override
    {
        SubstanceSystemTest::RegisterClasses();
        RegisterTimeManagerClass();
    }

    std::optional<TestGameClock> clock;
};

TEST_F(SubstanceSystemTest, AMaterialIsLinkedGeneratedAndUploadedAndItsPackageBudgetLoweredAfterwards)
{
    ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadGenerate);
    // Loading has only queued the link so far. The wait below then links, generates and uploads.
    EXPECT_EQ(FrontCommandsOfKind(kCommandAddLinkRequest), 1u);
    system->WaitForCompletion();
    EXPECT_EQ(material->GetProcessingCount(), 0);
    ASSERT_NE(material->GetKitHandle(), nullptr);
    EXPECT_FALSE(material->GetData().HasFlag(kSubstanceNewlyLinked));
    EXPECT_EQ(material->GetData().linkedData->pendingCount.load(), 0);
    const ProceduralTexture* texture = TextureOf(*material, 0);
    // The size comes from the package's "$outputsize" input of (1, 1), which stands for 2 x 2
    // texels. A width of 2 thus also tells a computed output from the 1 x 1 ones that PostOutput
    // makes.
    EXPECT_EQ(texture->GetUploadedWidth(), 2);
    EXPECT_EQ(texture->GetOutputRecord().uploadState, kUploadGenerated);
    EXPECT_EQ(system->GetHandleUsers(material->GetKitHandle()),
              SubstanceSystem::MaterialIDSet{material->GetInstanceID()});
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(material->GetKitHandle()), 1u)
        << "the package's budget is lowered once its generations are done";
    EXPECT_FALSE(system->IsProcessing());
}

TEST_F(SubstanceSystemTest, TheLoadingStepsAndThePlayerLoopReachTheSystemThroughTheShadersService)
{
    ProceduralTextureWork* work = ServiceSlot<ProceduralTextureWork>::Get();
    ASSERT_NE(work, nullptr);
    // Counted before the material is made, because the material notes the counter at its creation.
    work->CountProceduralLoad();
    const ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadGenerate);
    EXPECT_EQ(material->GetLoadCounterAtCreation(), 1);
    EXPECT_TRUE(work->IsProceduralWorkPending());
    work->WaitForProceduralWork();
    EXPECT_FALSE(work->IsProceduralWorkPending());
    EXPECT_EQ(material->GetProcessingCount(), 0);

    // From here on the service has no system behind it. Its calls must still return, the wait
    // included, and the load counted now is not kept: the material made last notes 0.
    DestroySubstanceSystem();
    work->CountProceduralLoad();
    work->UpdateProceduralWork(false);
    work->WaitForProceduralWork();
    EXPECT_FALSE(work->IsProceduralWorkPending()) << "without a system there is no work";
    EXPECT_EQ(MakeStoneMaterial(kSubstanceLoadGenerate)->GetLoadCounterAtCreation(), 0);
}

TEST_F(SubstanceSystemTest, RequestsForOneMaterialMergeWhileTheyWaitInTheFrontQueue)
{
    ProceduralMaterial* unlinked = MakeStoneMaterial(kSubstanceLoadNothing);
    system->QueueLink(*unlinked);
    system->QueueLink(*unlinked);
    EXPECT_EQ(FrontCommandsOfKind(kCommandAddLinkRequest), 1u);

    ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadGenerate);
    // Empties the front queue, so the counts below see only the requests that follow.
    system->WaitForCompletion();
    material->RequestGeneration();
    material->RequestGeneration();
    EXPECT_EQ(FrontCommandsOfKind(kCommandGenerate), 1u);
    // The merged request counts once, since only one completion will count it down. With 2 here
    // the count would end at 1 after the wait and the material would seem busy for good.
    EXPECT_EQ(material->GetProcessingCount(), 1) << "as one request leaves it";
    // The flag asks for the package's budget to be dropped after the generation, which is a
    // command of its own and is merged like the generation.
    system->QueueGeneration(*material, true);
    system->QueueGeneration(*material, true);
    EXPECT_EQ(FrontCommandsOfKind(kCommandDropPackageBudget), 1u);
    system->WaitForCompletion();
    EXPECT_EQ(material->GetProcessingCount(), 0);
}

TEST_F(SubstanceSystemTest, AGenerationWithoutResultsEndsItsRequestAndReportsTheKitsRefusal)
{
    ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadGenerate);
    system->WaitForCompletion();
    SubstanceKit::SetFailure(SubstanceKitOperation::PushOutputs, 9);
    // The first generation left the output uploaded and the input unchanged. Both are undone here
    // so that the new request has something to compute and push.
    TextureOf(*material, 0)->ResetUploadedSize();
    material->GetData().m_Inputs[0].flags |= kInputChanged;
    ReportCapture reports;
    material->RequestGeneration();
    system->WaitForCompletion();
    const std::string refused = "Failed to apply substance texture outputs Material(" +
                                std::string(material->GetName()) + ") Error Code (9)";
    EXPECT_TRUE(reports.ExpectReports({refused, refused})) << "the push and the hint push";
    // The refused push brings no output whose upload could end the request, so the count has to
    // come down without one.
    EXPECT_EQ(material->GetProcessingCount(), 0);
}

TEST_F(SubstanceSystemTest, ABrokenLinkEndsItsRequest)
{
    // Set before the material is made, because its loading already queues the link.
    SubstanceKit::SetFailure(SubstanceKitOperation::Link, 9);
    ReportCapture reports;
    ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadGenerate);
    // The request is counted when it is queued, before the link is tried. After the failure the
    // material is marked broken and the count is back at 0.
    EXPECT_EQ(material->GetProcessingCount(), 1);
    system->WaitForCompletion();
    EXPECT_TRUE(reports.ExpectReports({"Failed to pack substances (substanceLinkerHandleLink)"}));
    EXPECT_TRUE(material->GetData().HasFlag(kSubstanceBroken));
    EXPECT_EQ(material->GetProcessingCount(), 0);
}

TEST_F(SubstanceSystemTest, FortyMaterialsAreUploadedPerUpdateAndTheFenceFollowsTheLastUpload)
{
    std::vector<ProceduralMaterial*> materials;
    std::vector<int32_t> counts;
    // One material more than an update uploads: the first update handles 40 and leaves 1, the
    // second handles that one. The fence wait is queued only then, once for all 41, because it has
    // to come after the last upload.
    for (int i = 0; i < 41; ++i)
    {
        materials.push_back(MakeStoneMaterial(kSubstanceLoadNothing));
        // Noted for comparison, because the posted output belongs to no request and still lowers
        // the count by one from whatever it was.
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
        // The posted outputs are single texels, so the width of 1 shows that these were uploaded.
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
    // Destroys the material alone while both its outputs are waiting. Its textures live on, so the
    // first can be asked below whether anything reached it.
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
    // A kind the main thread has no handling for. Together with the default command and the two
    // errors this makes four in flight, and each must be counted down, or a wait for completion
    // would not end.
    unknown.kind = 15;
    system->PostToMain(unknown);
    system->PostToMain(SubstanceCommand());
    system->PostError("Failed to start substance computation", material->GetInstanceID(), 7);
    // No material has this id. The report then names it INVALID and carries the instance id 0
    // instead of the unknown one.
    system->PostError("Failed to apply substance texture outputs", 987654, 3);
    EXPECT_EQ(system->GetCommandsInFlight(), 4);
    ReportCapture reports;
    system->Update(false);
    EXPECT_EQ(system->GetCommandsInFlight(), 0);
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text, "Failed to start substance computation Material(" +
                                             std::string(material->GetName()) + ") Error Code (7)");
    EXPECT_EQ(reports.Reports()[0].instanceID, material->GetInstanceID());
    EXPECT_EQ(reports.Reports()[1].text,
              "Failed to apply substance texture outputs Material(INVALID) Error Code (3)");
    EXPECT_EQ(reports.Reports()[1].instanceID, 0);
}

TEST_F(SubstanceSystemTest, AWaitOffTheMainThreadReturnsOnceTheMainThreadHasHandledTheWork)
{
    // Leaves nothing in flight, so the command posted next is the one thing the other thread's
    // wait depends on.
    system->WaitForCompletion();
    system->PostToMain(SubstanceCommand());
    // The command is handled by Update on the main thread. Waiting on the other thread without
    // these updates would not return.
    RunWhileUpdating([this] { system->WaitForCompletion(); });
    EXPECT_EQ(system->GetCommandsInFlight(), 0);
}

TEST_F(SubstanceSystemTest, TheRaisedBudgetMovesToThePackageAboutToCompute)
{
    // The linked packages are made with these buffers, which stay in place until both packages
    // have been released at the end of the test.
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
    // Only one package holds the raised budget of 0x4000000 at a time: giving it to the second
    // lowers the first to 1.
    system->UseMemoryBudgetFor(*second);
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(first->handle), 1u);
    EXPECT_EQ(SubstanceKit::GetMemoryBudget(second->handle), 0x4000000u);
    EXPECT_EQ(system->GetBudgetHolder(), second);
    // Releases the package that holds the budget. The system must forget it here, or the next move
    // of the budget would lower it on a package that is gone.
    second->ReleaseOwner();
    EXPECT_EQ(system->GetBudgetHolder(), nullptr) << "a released package holds no budget";
    first->ReleaseOwner();
}

TEST_F(SubstanceSystemTest, TextureInputsAreServedFlippedOrRed)
{
    Texture2D* texture = Produce<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(1, 2, kTexFormatRGBA32, 0, 1, 1, 0));
    // Two rows of one texel. They are served in reverse order, so the bytes 50 to 80 of the second
    // row come first.
    const ColorRGBA32 rows[2] = {{10, 20, 30, 40}, {50, 60, 70, 80}};
    texture->SetPixels32(0, rows, 2);
    Texture2D* withoutPixels = Produce<Texture2D>();
    // Created as a native texture, it has a size but no pixels in memory to serve.
    ASSERT_TRUE(withoutPixels->InitTexture(1, 1, kTexFormatRGBA32, kTextureCreateNative, 1, 1, 0));
    const ProceduralMaterial* material = MakeStoneMaterial(kSubstanceLoadNothing);

    PixelImage image(1, 1, kTexFormatRGBA32);
    const auto fetch = [&](int32_t textureID)
    {
        // The fetch runs on another thread, as in processing, and needs the main thread's updates
        // to be answered. It also sets the size of the image: the 1 x 1 image becomes 1 x 2 for
        // the first texture, which makes 8 bytes.
        RunWhileUpdating([&] { system->FetchTextureInput(material->GetInstanceID(), textureID, image); });
        return std::vector<uint8_t>(image.GetImageData(),
                                    image.GetImageData() + 4 * image.GetWidth() * image.GetHeight());
    };
    ReportCapture reports;
    EXPECT_EQ(fetch(texture->GetInstanceID()), (std::vector<uint8_t>{50, 60, 70, 80, 10, 20, 30, 40}));
    EXPECT_EQ(fetch(987654), (std::vector<uint8_t>{255, 0, 0, 255})) << "a texture that is gone";
    // Checked before the next fetch, as the two red results differ only here: a texture that is
    // gone is replaced silently, one without pixels is reported.
    EXPECT_TRUE(reports.ExpectNoReports());
    EXPECT_EQ(fetch(withoutPixels->GetInstanceID()), (std::vector<uint8_t>{255, 0, 0, 255}));
    ASSERT_TRUE(reports.ExpectReports({"ProceduralMaterial(" + std::string(material->GetName()) +
                                       "): Unexpected error (Texture input is not in RAM), try a reimport"}));
    EXPECT_EQ(reports.Reports().back().instanceID, withoutPixels->GetInstanceID());
}

TEST_F(SubstanceAnimationTest, AnAnimatedMaterialTicksWithTheGameClockAndIsRegenerated)
{
    const ProceduralMaterial* animated = MakeStoneMaterial(kSubstanceLoadGenerate, 1, 0, kSubstanceAnimated);
    ProceduralMaterial* still = MakeStoneMaterial(kSubstanceLoadGenerate);
    // Put among the animated materials without having the animated flag. The checks below show
    // that the flag decides: this one neither ticks nor is regenerated.
    system->AddAnimatedMaterial(*still);
    system->WaitForCompletion();
    for (int frame = 0; frame < 3; ++frame)
        clock->Advance(0.5);
    // Any time above 0 will do, since the last animation time starts at 0 and the update has to
    // change it visibly.
    const double now = clock->Time().GetCurTime();
    ASSERT_GT(now, 0.0);

    system->Update(true);
    EXPECT_EQ(FrontCommandsOfKind(kCommandGenerate), 0u) << "the animation is skipped";
    EXPECT_EQ(animated->GetLastAnimationTime(), 0.0f);

    system->Update(false);
    // The material keeps its time as a float, so the clock's double is narrowed in the same way
    // before the exact comparison.
    EXPECT_EQ(animated->GetLastAnimationTime(), float(now));
    EXPECT_EQ(still->GetLastAnimationTime(), 0.0f);
    EXPECT_EQ(animated->GetProcessingCount(), 1);
    EXPECT_EQ(still->GetProcessingCount(), 0);
    ASSERT_EQ(FrontCommandsOfKind(kCommandGenerate), 1u);
    // The command carries a snapshot of the material, whose id shows that the one generation
    // queued is the animated material's.
    EXPECT_EQ(system->GetFrontQueue().back().payload.snapshot->materialID, animated->GetInstanceID());
    system->WaitForCompletion();
    EXPECT_EQ(animated->GetProcessingCount(), 0);
}
} // namespace
