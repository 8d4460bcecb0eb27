/*
 * Records commands into a RenderingCommandBuffer, executes it and compares what reached the
 * doubles with expected call lists. Passes and global values land in shaders.calls, target changes
 * and temporaries in textures.calls, and clears in device.calls. Commands that cannot be carried
 * out are skipped or end the run, some with a report, so a ReportCapture is made before Execute
 * where reports are expected.
 */
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
#include "Runtime/rendering/services/MeshesAndSpritesServices.h"
#include "Runtime/rendering/tests/RendererFixture.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Command buffers recorded through the engine's recording API and run on the recording device, with the
// texture seam's double beside the renderer fixture's shader double.
class CommandBufferTest : public RendererTest
{
protected:
    void SetUp() override
    {
        // The once-set of reports is made by the process's start-up callbacks, which also make the class
        // tables afresh: they run before the object model starts.
        RunStartupCallbacks();
        RendererTest::SetUp();
        ResetGfxCaps();
        SetGfxDevice(&device);
        // Needs the set that the start-up callbacks have made. Without the clearing, a text
        // already reported by an earlier test could be missing from this one's captured reports.
        ClearLogMessagesOnce();
        buffer = OXLEN_NEW(RenderingCommandBuffer, kMemRenderer, "Effects");
    }
    void TearDown() override
    {
        buffer->Release();
        ClearLogMessagesOnce();
        SetGfxDevice(nullptr);
        ResetGfxCaps();
        RendererTest::TearDown();
    }
    static std::string TextAndMode(const ReportCapture::Report& report)
    {
        return report.text + " mode " + std::to_string(report.mode);
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Clear" accepts such a call with any arguments.
    bool DeviceCalled(const std::string& prefix) const
    {
        return std::any_of(device.calls.begin(), device.calls.end(),
                           [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }

    RecordingGfxDevice device;
    // Declared before installedTextures, which is given its address: members are destroyed in
    // reverse order, so the installation ends before the double does.
    FakeTextureServices textures;
    ScopedPipelineTextureServices installedTextures{&textures};
    RenderingCommandBuffer* buffer = nullptr;
};

TEST_F(CommandBufferTest, DrawRendererDrawsEveryPassForMinusOneAndReportsABadPassOnce)
{
    TestRenderer* renderer = NewRendererObject(Vector3f(), false);
    // Two passes make 0 and 1 valid. Pass -1 expands to both, pass 2 is the first invalid index,
    // and its second draw adds no further report. Material 6 was never added, so the last draw
    // leaves no call.
    shaders.shaders[0].subShaders[0].passCount = 2;
    shaders.materials[5] = {"Lit", 0, -1, {}, 5};
    buffer->DrawRenderer(renderer->GetInstanceID(), 5, 0, -1);
    buffer->DrawRenderer(renderer->GetInstanceID(), 5, 0, 2);
    buffer->DrawRenderer(renderer->GetInstanceID(), 5, 0, 2);
    buffer->DrawRenderer(renderer->GetInstanceID(), 6, 0, 0);
    ReportCapture reports;
    buffer->Execute();
    EXPECT_THAT(shaders.calls, ElementsAre("SetPass Lit 0", "SetPass Lit 1"))
        << "a missing material is skipped";
    reports.ExpectTexts(ElementsAre("RenderingCommandBuffer: invalid pass index 2 in DrawRenderer mode 256"),
                        TextAndMode);
}

// Mesh 3 resolves; each draw is logged into the shader double's calls ("DrawMeshSubset 1").
class LoggingMeshes final : public MeshesAndSpritesServices
{
public:
    // Writes into the caller's log, so mesh draws and shader calls share one list and their
    // relative order can be checked. The log must outlive this object.
    explicit LoggingMeshes(std::vector<std::string>& log) : m_Log(log) {}
    Mesh* FindMesh(int32_t instanceID) override
    {
        // The address only has to be non-null, because DrawMeshSubset here ignores the mesh;
        // nothing may read through it as a Mesh.
        return instanceID == 3 ? reinterpret_cast<Mesh*>(&m_Log) : nullptr;
    }
    void DrawMeshSubset(const VertexInputMap&, Mesh&, int32_t subMesh) override
    {
        m_Log.push_back("DrawMeshSubset " + std::to_string(subMesh));
    }

private:
    std::vector<std::string>& m_Log;
};

TEST_F(CommandBufferTest, MeshAndProceduralDrawsSendTheirRecordedPropertiesBeforeEachPass)
{
    LoggingMeshes meshes(shaders.calls);
    ScopedService<MeshesAndSpritesServices> installedMeshes(&meshes);
    shaders.shaders[0].subShaders[0].passCount = 2;
    shaders.materials[5] = {"Lit", 0, -1, {}, 5};
    Matrix4x4f matrix;
    matrix.SetIdentity();
    const auto* block = reinterpret_cast<const MaterialPropertyBlock*>(&matrix);
    // The first draw covers both passes with sub-mesh 1, setting the block before each. The second
    // fails on pass 2 and the third finds no mesh 4. The procedural draw adds the closing "SetPass
    // Lit 1" without block calls, as its block is null, and the indirect one fails on pass 7.
    buffer->DrawMesh(matrix, 3, 5, 1, -1, block);
    buffer->DrawMesh(matrix, 3, 5, 1, 2, nullptr);
    buffer->DrawMesh(matrix, 4, 5, 0, 0, nullptr);
    buffer->DrawProcedural(matrix, 5, 1, kPrimitiveTriangles, 3, 1, nullptr);
    buffer->DrawProceduralIndirect(matrix, 5, 7, kPrimitiveTriangles, 0, 0, nullptr);
    buffer->ClearRenderTarget({0.0f, 0.0f, 0.0f, 1.0f}, 1, 1.0f, 0);
    ReportCapture reports;
    buffer->Execute();
    EXPECT_THAT(shaders.calls, ElementsAre("SetPass Lit 0", "ReadPropertyBlock 0 entries 1 values 2",
                                           "SetPropertyBlockOnDevice 0", "DrawMeshSubset 1", "SetPass Lit 1",
                                           "SetPropertyBlockOnDevice 0", "DrawMeshSubset 1",
                                           "DestroyPropertyBlock 0", "SetPass Lit 1"))
        << "the block is rebuilt once; a missing mesh is skipped";
    EXPECT_TRUE(DeviceCalled("Clear")) << "the records after the draws are read in place";
    reports.ExpectTexts(
        ElementsAre("RenderingCommandBuffer: invalid pass index 2 in DrawMesh mode 256",
                    "RenderingCommandBuffer: invalid pass index 7 in DrawProceduralIndirect mode 256"),
        TextAndMode);
}

TEST_F(CommandBufferTest, GlobalValuesTexturesAndPluginEventsRunInOrder)
{
    // A lambda without captures can reach this list only because it is static; it is cleared
    // because its contents outlive a repeated run.
    static std::vector<int32_t> events;
    events.clear();
    textures.textures[7] = {7, 16, 16};
    Matrix4x4f matrix;
    matrix.SetIdentity();
    // Only element 12 holds 6, so the second number in "GlobalMatrix 6 6" comes from it; the first
    // is the name given to SetGlobalMatrix.
    matrix[12] = 6.0f;
    buffer->SetGlobalFloat(5, 2.5f);
    buffer->IssuePluginEvent([](int32_t eventID) { events.push_back(eventID); }, 9);
    buffer->SetGlobalVector(5, Vector4f(1.0f, 2.0f, 3.0f, 4.0f));
    buffer->SetGlobalMatrix(6, matrix);
    // An operand holds a texture's instance ID, a built-in type and a temporary's name, with -1
    // for no temporary. Texture 7 resolves; temporary 44 was never obtained, so the second call
    // sets nothing.
    buffer->SetGlobalTexture(8, {7, 0, -1});
    buffer->SetGlobalTexture(8, {0, 0, 44});
    ASSERT_EQ(buffer->GetStream().size() % 4, 0u);
    buffer->Execute();
    EXPECT_THAT(events, ElementsAre(9));
    EXPECT_THAT(shaders.calls, ElementsAre("GlobalFloat 5 2.5", "GlobalVector 5 1 2 3 4", "GlobalMatrix 6 6",
                                           "GlobalTextureByName 8 7"))
        << "an unresolved texture is skipped";
}

TEST_F(CommandBufferTest, SeveralTargetsBindOnlyWhenEveryOneResolvesAndMissingOnesAreTheBackBuffers)
{
    textures.textures[7] = {7, 16, 16};
    // Texture 7 resolves, and the operand naming nothing stands for the back buffer. In the second
    // set 44 fails and the whole bind is dropped, texture 7 included. The closing "SetTargets 0 0"
    // is the restore after the bind that took effect.
    const RenderTextureOperand colors[] = {{7, 0, -1}, {0, 0, -1}};
    buffer->SetRenderTargets(2, colors, {0, 0, -1}, 0, -1);
    const RenderTextureOperand unresolved[] = {{7, 0, -1}, {0, 0, 44}};
    buffer->SetRenderTargets(2, unresolved, {0, 0, -1}, 0, -1);
    ReportCapture reports;
    buffer->Execute();
    EXPECT_THAT(textures.calls, ElementsAre("SetTargets 2 7", "SetTargets 0 0"));
    reports.ExpectTexts(
        ElementsAre("CommandBuffer: temporary render texture <noninit> not found while executing Effects "
                    "(SetRenderTarget color buffer) mode 512"),
        TextAndMode);
}

TEST_F(CommandBufferTest, TargetsResolveFromTheCameraTemporariesOrTextures)
{
    textures.textures[7] = {7, 16, 16};
    buffer->SetRenderTarget({0, 2, -1}, 0, -1);
    buffer->SetRenderTarget({7, 0, -1}, 1, 3);
    buffer->SetRenderTarget({0, 5, -1}, 0, -1);
    buffer->SetRenderTarget({0, 0, 44}, 0, -1);
    ReportCapture reports;
    buffer->Execute();
    EXPECT_THAT(textures.calls, ElementsAre("SetActive 0 0 -1", "SetActive 7 1 3", "SetTargets 0 0"))
        << "the back buffer for the current target without a camera; the saved targets bound again";
    reports.ExpectTexts(
        ElementsAre("CommandBuffer: built-in render texture type 5 not found while executing Effects "
                    "(SetRenderTarget) mode 512",
                    "CommandBuffer: temporary render texture <noninit> not found while executing Effects "
                    "(SetRenderTarget) mode 512"),
        TextAndMode);
}

TEST_F(CommandBufferTest, ATemporaryReleasedTwiceIsGivenBackOnceAndHeldOnesGoAfterTheRender)
{
    // The requests differ in name and in the sixth argument, which comes back as the filter mode:
    // 1 for texture 100, 0 for texture 101. The first release of name 3 gives 100 back and the
    // second finds nothing. Name 4 is not released, so it is still held after Execute.
    buffer->GetTemporaryRT(3, 8, 8, 0, 0, 1, 0, 1);
    buffer->GetTemporaryRT(4, 8, 8, 0, 0, 0, 0, 1);
    buffer->SetRenderTarget({0, 0, 3}, 0, -1);
    buffer->ReleaseTemporaryRT(3);
    buffer->ReleaseTemporaryRT(3);
    buffer->Execute();
    EXPECT_THAT(textures.calls, ElementsAre("GetTemporary 100 depth 0 format 0 aa 1", "SetFilterMode 100 1",
                                            "GetTemporary 101 depth 0 format 0 aa 1", "SetFilterMode 101 0",
                                            "SetActive 100 0 -1", "ReleaseTemporary 100", "SetTargets 0 0"));
    ASSERT_EQ(buffer->GetTemporaries().size(), 1u);

    textures.calls.clear();
    CommandBufferEventLists lists(4);
    lists.Add(2, *buffer);
    lists.ReleaseTemporaries();
    EXPECT_THAT(textures.calls, ElementsAre("ReleaseTemporary 101"));
    EXPECT_THAT(buffer->GetTemporaries(), IsEmpty());
}

TEST_F(CommandBufferTest, AnUnknownKindEndsTheBufferAndTheChangedTargetsAreRestored)
{
    textures.textures[7] = {7, 16, 16};
    buffer->SetRenderTarget({7, 0, -1}, 0, -1);
    buffer->AppendRecord(42, nullptr, 0);
    buffer->ClearRenderTarget({1.0f, 0.0f, 0.0f, 1.0f}, 7, 1.0f, 0);
    ReportCapture reports;
    buffer->Execute();
    // Executing does not consume the records: the second run binds and restores again, while the
    // report is not repeated.
    buffer->Execute();
    EXPECT_FALSE(DeviceCalled("Clear")) << "records after the unknown kind are not read";
    EXPECT_THAT(textures.calls,
                ElementsAre("SetActive 7 0 -1", "SetTargets 0 0", "SetActive 7 0 -1", "SetTargets 0 0"));
    reports.ExpectTexts(
        ElementsAre("Unknown RenderingCommandBuffer command: 42 (previous command: 4) in Effects mode 256"),
        TextAndMode);
}

TEST_F(CommandBufferTest, ATruncatedRecordStopsTheBufferWithItsError)
{
    // Two values are fewer than a full SetRenderTarget record carries, so the data runs out inside
    // the last record, after the clear has already run.
    const int32_t partial[] = {7, 0};
    buffer->ClearRenderTarget({0.0f, 0.0f, 1.0f, 1.0f}, 7, 1.0f, 0);
    buffer->AppendRecord(kCommandSetRenderTarget, partial, 2);
    ReportCapture reports;
    buffer->Execute();
    EXPECT_TRUE(DeviceCalled("Clear"));
    EXPECT_THAT(textures.calls, IsEmpty()) << "nothing bound, nothing to restore";
    reports.ExpectTexts(ElementsAre("RenderingCommandBuffer: truncated command 4 in Effects mode 256"),
                        TextAndMode);
}

TEST_F(CommandBufferTest, EventListsHoldReferencesAndRunTheirEventsBuffersInOrder)
{
    buffer->ClearRenderTarget({0.0f, 0.0f, 1.0f, 1.0f}, 1, 1.0f, 0);
    {
        CommandBufferEventLists lists(23);
        // A buffer listed twice for one event runs twice, giving two clears; event 11 has no
        // buffers and executes nothing.
        lists.Add(12, *buffer);
        lists.Add(12, *buffer);
        lists.Add(23, *buffer);
        EXPECT_EQ(lists.GetBuffers(12).size(), 2u);
        lists.Execute(11);
        EXPECT_FALSE(DeviceCalled("Clear"));
        lists.Execute(12);
        EXPECT_EQ(std::count_if(device.calls.begin(), device.calls.end(),
                                [](const std::string& call) { return call.rfind("Clear", 0) == 0; }),
                  2);
    }
    EXPECT_THAT(buffer->GetName(), ::testing::StrEq("Effects")) << "the test's own reference keeps it";
}
} // namespace
