#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/commands/RenderingCommandBuffer.h"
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
    static std::vector<std::string> Texts(const ReportCapture& reports)
    {
        std::vector<std::string> texts;
        for (const ReportCapture::Report& report : reports.Reports())
            texts.push_back(report.text + " mode " + std::to_string(report.mode));
        return texts;
    }
    bool DeviceCalled(const std::string& prefix) const
    {
        return std::any_of(device.calls.begin(), device.calls.end(),
                           [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }

    RecordingGfxDevice device;
    FakeTextureServices textures;
    ScopedService<TexturesAndImagesServices> installedTextures{&textures};
    RenderingCommandBuffer* buffer = nullptr;
};

TEST_F(CommandBufferTest, DrawRendererDrawsEveryPassForMinusOneAndReportsABadPassOnce)
{
    TestRenderer* renderer = NewRendererObject(Vector3f(), false);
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
    EXPECT_THAT(Texts(reports),
                ElementsAre("RenderingCommandBuffer: invalid pass index 2 in DrawRenderer mode 256"));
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
    EXPECT_THAT(
        Texts(reports),
        ElementsAre("CommandBuffer: built-in render texture type 5 not found while executing Effects "
                    "(SetRenderTarget) mode 512",
                    "CommandBuffer: temporary render texture <noninit> not found while executing Effects "
                    "(SetRenderTarget) mode 512"));
}

TEST_F(CommandBufferTest, ATemporaryReleasedTwiceIsGivenBackOnceAndHeldOnesGoAfterTheRender)
{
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
    buffer->Execute();
    EXPECT_FALSE(DeviceCalled("Clear")) << "records after the unknown kind are not read";
    EXPECT_THAT(textures.calls,
                ElementsAre("SetActive 7 0 -1", "SetTargets 0 0", "SetActive 7 0 -1", "SetTargets 0 0"));
    EXPECT_THAT(
        Texts(reports),
        ElementsAre("Unknown RenderingCommandBuffer command: 42 (previous command: 4) in Effects mode 256"));
}

TEST_F(CommandBufferTest, ATruncatedRecordStopsTheBufferWithItsError)
{
    const int32_t partial[] = {7, 0};
    buffer->ClearRenderTarget({0.0f, 0.0f, 1.0f, 1.0f}, 7, 1.0f, 0);
    buffer->AppendRecord(kCommandSetRenderTarget, partial, 2);
    ReportCapture reports;
    buffer->Execute();
    EXPECT_TRUE(DeviceCalled("Clear"));
    EXPECT_THAT(textures.calls, IsEmpty()) << "nothing bound, nothing to restore";
    EXPECT_THAT(Texts(reports),
                ElementsAre("RenderingCommandBuffer: truncated command 4 in Effects mode 256"));
}

TEST_F(CommandBufferTest, EventListsHoldReferencesAndRunTheirEventsBuffersInOrder)
{
    buffer->ClearRenderTarget({0.0f, 0.0f, 1.0f, 1.0f}, 1, 1.0f, 0);
    {
        CommandBufferEventLists lists(23);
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
