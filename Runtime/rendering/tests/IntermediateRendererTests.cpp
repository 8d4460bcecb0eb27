/*
 * Follows intermediate renderers from their submission into the scene's list through to their
 * drawing and removal. Submit makes a canvas batch renderer that puts itself in the global list,
 * and the tests read it back through the returned pointer or through the list's nodes and bounds.
 * The list owns what was submitted, so a returned pointer is good only until the list is cleared.
 * Draws and property blocks share one log, which makes their relative order testable.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/rendering/renderer/CanvasBatchIntermediateRenderer.h"
#include "Runtime/rendering/scene/SceneRendererList.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
Matrix4x4f ScaleMatrix(const Vector3f& scale)
{
    Matrix4x4f matrix;
    matrix.SetScale(scale);
    return matrix;
}

// Notes the draws of buffers (the stride, the range's first index byte and index count) in a log it shares.
class DrawDevice : public RecordingGfxDevice
{
public:
    // Keeps a reference to the log and no copy, so the log must outlive the device. Given the
    // shader double's log, draws are lined up with the property blocks set there.
    explicit DrawDevice(std::vector<std::string>& log) : m_Log(log) {}

    void DrawBuffers(IndexBuffer*, const VertexStream* streams, int32_t streamCount, const DrawRange* ranges,
                     int32_t rangeCount, VertexDeclaration*, const VertexInputMap&) override
    {
        // A failed ASSERT leaves this function at once, so the first stream and range are not read
        // when there are none.
        ASSERT_EQ(streamCount, 1);
        ASSERT_EQ(rangeCount, 1);
        m_Log.push_back("DrawBuffers " + std::to_string(streams[0].stride) + " " +
                        std::to_string(ranges[0].firstIndexByte) + " " +
                        std::to_string(ranges[0].indexCount));
    }

private:
    std::vector<std::string>& m_Log;
};

// The renderer scene and the canvas batch pool made, the shader seam's double installed.
class IntermediateRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreateCanvasBatchIntermediateRendererPool(nullptr);
        CreateSceneRendererList(nullptr);
    }
    // Takes things down in reverse: the list goes first, as it may still hold renderers that come
    // from the pool.
    void TearDown() override
    {
        DestroySceneRendererList(nullptr);
        DestroyCanvasBatchIntermediateRendererPool(nullptr);
    }

    // Fixes what the tests do not vary: a stride of 24, material 5, and a local box around the
    // origin. The matrix moves that box into the world.
    static CanvasBatchIntermediateRenderer* Submit(const Matrix4x4f& matrix, int32_t layer = 0,
                                                   uint16_t sortIndex = 0)
    {
        return CanvasBatchIntermediateRenderer::Create(nullptr, nullptr, 24, nullptr, matrix, sortIndex,
                                                       AABB(Vector3f(), Vector3f(1.0f, 1.0f, 1.0f)), 5, layer,
                                                       0, false, nullptr);
    }

    static IntermediateRendererList& Global() { return GetSceneRendererList()->GetIntermediateRenderers(); }

    FakeShaderServices shaders;
    ScopedMaterialsAndShadersServices installedShaders{&shaders};
};

TEST_F(IntermediateRendererTest, ASubmissionIsVisibleWithItsLayerMaterialAndBoundsComputedOnce)
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.Translate(Vector3f(3.0f, 0.0f, 0.0f));
    // Layer 40 is outside 0 to 31, so it is stored as 0 and the layer mask is 1 << 0 = 1. The loop
    // at the end tries the edges: 31 is kept, while 32 and -1 fall back to 0.
    CanvasBatchIntermediateRenderer* renderer = Submit(matrix, 40, 9);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetLayer(), 0);
    EXPECT_EQ(renderer->GetLayerMask(), 1u);
    EXPECT_EQ(renderer->GetRendererType(), kRendererIntermediate);
    EXPECT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterialID(0), 5);
    EXPECT_EQ(renderer->GetSubSortOrder(), 9);
    EXPECT_TRUE(renderer->IsVisibleInScene());
    EXPECT_FALSE(renderer->IsTransformDirty());
    EXPECT_FALSE(renderer->IsBoundsDirty());
    ASSERT_EQ(Global().GetCount(), 1u);
    EXPECT_EQ(Global().GetNodes()[0].renderer, renderer);
    // The local box is centred on the origin, so the world centre is the matrix's translation.
    EXPECT_EQ(Global().GetBounds()[0].m_Center, Vector3f(3.0f, 0.0f, 0.0f));

    for (const auto& [layer, stored] : std::vector<std::pair<int32_t, int32_t>>{{31, 31}, {32, 0}, {-1, 0}})
        EXPECT_EQ(Submit(matrix, layer)->GetLayer(), stored) << layer;
}

TEST_F(IntermediateRendererTest, TheTransformTypeFollowsTheColumnLengths)
{
    // Type 0 is no scale, 1 the same scale on all axes, 2 anything else. Lengths are compared with
    // a tolerance, so 1.000001 still counts as 1, while a column of length 0 next to two of length
    // 1 is type 2.
    const std::pair<Vector3f, int32_t> cases[] = {
        {Vector3f(2.0f, 2.0f, 2.0f), 1},      {Vector3f(1.0f, 1.0f, 1.0f), 0},
        {Vector3f(1.0f, 1.000001f, 1.0f), 0}, {Vector3f(1.0f, 2.0f, 1.0f), 2},
        {Vector3f(0.0f, 1.0f, 1.0f), 2},
    };
    for (const auto& [scale, type] : cases)
        EXPECT_EQ(Submit(ScaleMatrix(scale))->GetTransformInfo().transformType, type)
            << scale.x << " " << scale.y << " " << scale.z;
}

TEST_F(IntermediateRendererTest, ClearingDeletesTheRenderersFromTheFirstIndexOn)
{
    for (int32_t layer = 0; layer < 3; ++layer)
        Submit(ScaleMatrix(Vector3f(1.0f, 1.0f, 1.0f)), layer);
    // Index 1 keeps the first submission, on layer 0, and removes the two after it. A start past
    // the end, such as 5 with one renderer left, removes nothing, and 0 empties the list.
    SceneRendererList::ClearIntermediateRenderers(Global(), 1);
    ASSERT_EQ(Global().GetCount(), 1u);
    EXPECT_EQ(Global().GetNodes()[0].layer, 0);
    SceneRendererList::ClearIntermediateRenderers(Global(), 5);
    EXPECT_EQ(Global().GetCount(), 1u);
    SceneRendererList::ClearIntermediateRenderers(Global(), 0);
    EXPECT_EQ(Global().GetCount(), 0u);
}

TEST_F(IntermediateRendererTest, ACanvasBatchDrawsEachRangeAfterItsPropertyBlock)
{
    DrawDevice device(shaders.calls);
    SetGfxDevice(&device);
    CanvasBatchIntermediateRenderer* renderer = Submit(ScaleMatrix(Vector3f(1.0f, 1.0f, 1.0f)));
    const MaterialPropertyBlock* block = shaders.CreatePropertyBlock(kMemRenderer);
    // The start of the first range is left at its default, which the expected log shows to be byte
    // 0. Its six indices of two bytes end at byte 12, where the second range begins.
    DrawRange first;
    first.indexCount = 6;
    DrawRange second;
    second.firstIndexByte = 12;
    second.indexCount = 3;
    // With a null block nothing is set on the device before the draw, so the log starts with the
    // draw itself.
    renderer->AddDrawRange(first, nullptr);
    renderer->AddDrawRange(second, block);
    VertexInputMap channels;
    renderer->Render(7, channels);
    // The device is a local of this test, so the global pointer must not outlive it.
    SetGfxDevice(nullptr);

    EXPECT_THAT(shaders.calls,
                ElementsAre("DrawBuffers 24 0 6", "SetPropertyBlockOnDevice 0", "DrawBuffers 24 12 3"));

    // Its canvas's geometry went away: nothing is left to draw.
    renderer->OnMeshDeleted();
    EXPECT_TRUE(renderer->GetDrawRanges().empty());
}
} // namespace
