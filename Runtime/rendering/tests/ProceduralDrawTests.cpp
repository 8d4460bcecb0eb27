/*
 * Tests the functions that issue procedural draws: they check the device capabilities, then either
 * report an error or pass the draw to the current device and add to its frame statistics. The
 * fixture makes a recording device current, whose overrides log a draw as text, so a refused draw
 * shows as a report with no log entry and unchanged counters. Capabilities and the current device
 * are global, so the fixture restores both after a test.
 */
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/helpers/ProceduralDraws.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Records the procedural draws it is given.
class ProceduralRecordingDevice final : public RecordingGfxDevice
{
public:
    // Touches no statistics, so the counts the tests see come from the calling function. The
    // topology is logged as its number, and the tests build their expected text the same way.
    void DrawProcedural(PrimitiveKind topology, int32_t vertexCount, int32_t instanceCount) override
    {
        calls.push_back("DrawProcedural " + std::to_string(topology) + " " + std::to_string(vertexCount) +
                        " " + std::to_string(instanceCount));
    }
    void DrawProceduralIndirect(PrimitiveKind topology, int32_t buffer, uint32_t offset) override
    {
        calls.push_back("DrawProceduralIndirect " + std::to_string(topology) + " " + std::to_string(buffer) +
                        " " + std::to_string(offset));
    }
};

// The recording device current with the capabilities the test sets.
class ProceduralDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetGfxCaps();
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        // The device is a member of the fixture, so the global pointer must be cleared before it
        // is destroyed.
        SetGfxDevice(nullptr);
        ResetGfxCaps();
    }
    // The two call counters and the three element counters.
    std::vector<int32_t> Counters() const
    {
        const GfxDeviceStats& stats = device.frameStats;
        return {stats.batches, stats.drawCalls, stats.primitives, stats.primitivesCopy, stats.vertices};
    }
    ProceduralRecordingDevice device;
};
} // namespace

TEST_F(ProceduralDrawTest, InstancesAboveOneNeedInstancingAndTheDrawIsCounted)
{
    ReportCapture reports;
    // One instance draws without instancing support.
    DrawProcedural(kPrimitiveTriangles, 6, 1);
    // The element counters rise by vertices times instances, 6 x 1. The primitives counter does
    // too: it gets 6, not 2 triangles.
    EXPECT_EQ(Counters(), (std::vector<int32_t>{1, 1, 6, 6, 6}));
    DrawProcedural(kPrimitiveTriangles, 6, 3);
    reports.ExpectTexts(ElementsAre("Can't do instanced Graphics.DrawProcedural"));
    EXPECT_EQ(Counters(), (std::vector<int32_t>{1, 1, 6, 6, 6}));

    GetGfxCaps().hasInstancing = true;
    DrawProcedural(kPrimitivePoints, 5, 4);
    // 5 vertices x 4 instances add 20 to the earlier 6. The refused draw added nothing.
    EXPECT_EQ(Counters(), (std::vector<int32_t>{2, 2, 26, 26, 26}));
    const std::string triangles = std::to_string(kPrimitiveTriangles);
    const std::string points = std::to_string(kPrimitivePoints);
    EXPECT_THAT(device.calls,
                ElementsAre("DrawProcedural " + triangles + " 6 1", "DrawProcedural " + points + " 5 4"));
}

TEST_F(ProceduralDrawTest, IndirectDrawsCheckTheCapabilitiesFirstThenTheBufferAndCountOneOfEach)
{
    struct Case
    {
        bool instancing;
        bool indirect;
        int32_t buffer;
        const char* error;
    };
    // The buffer is 0 in all three cases, so the first two also show that a missing capability is
    // reported ahead of an invalid buffer.
    const Case cases[] = {
        {false, true, 0, "Can't do indirect Graphics.DrawProcedural"},
        {true, false, 0, "Can't do indirect Graphics.DrawProcedural"},
        {true, true, 0, "Graphics.DrawProcedural with invalid buffer"},
    };
    for (const Case& c : cases)
    {
        ReportCapture reports;
        GetGfxCaps().hasInstancing = c.instancing;
        GetGfxCaps().gles.hasDrawIndirect = c.indirect;
        DrawProceduralIndirect(kPrimitiveTriangles, c.buffer, 16);
        EXPECT_TRUE(reports.ExpectTexts(ElementsAre(c.error))) << c.instancing << c.indirect;
    }
    EXPECT_THAT(device.calls, IsEmpty());
    EXPECT_EQ(Counters(), (std::vector<int32_t>{0, 0, 0, 0, 0}));

    // Both capabilities are still on from the last case, so only the buffer differs from the
    // refused call.
    DrawProceduralIndirect(kPrimitiveTriangles, 5, 16);
    EXPECT_THAT(device.calls,
                ElementsAre("DrawProceduralIndirect " + std::to_string(kPrimitiveTriangles) + " 5 16"));
    // An indirect draw takes its vertex and instance counts from the buffer, so they are not known
    // here and each counter rises by one.
    EXPECT_EQ(Counters(), (std::vector<int32_t>{1, 1, 1, 1, 1}));
}
