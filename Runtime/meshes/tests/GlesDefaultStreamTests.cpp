/*
 * Draws a mesh that has positions but no colours with a declaration that also asks for a colour,
 * and expects white. The vertex data goes into a device buffer as stream 0, and
 * AddDefaultVertexStreamsForRange then appends a stream for the channel the mesh lacks. The
 * declaration, the stream list and the input map must agree on the same two channels before the
 * draw. The buffers are fixture members, so they are released even when an assertion ends the test
 * early.
 */
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/tests/GlesMeshesFixture.h"
#include "Runtime/meshes/vertex/DefaultVertexStreams.h"
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"
#include "Runtime/meshes/vertex/VertexData.h"

#include <array>
#include <cstring>

namespace
{
constexpr uint32_t kPositionChannel = ChannelBit(kShaderChannelVertex);
constexpr uint32_t kColorChannel = ChannelBit(kShaderChannelColor);

class GlesDefaultStreamTest : public GlesMeshesTest
{
protected:
    void TearDown() override
    {
        // The buffers must go first, because the base TearDown clears the global device and ends
        // the device's use.
        if (device != nullptr)
        {
            device->DeleteVertexBuffer(vertices);
            device->DeleteIndexBuffer(indices);
        }
        GlesMeshesTest::TearDown();
    }

    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
};
} // namespace

TEST_F(GlesDefaultStreamTest, AColourReadFromAMeshWithoutColoursDrawsOpaqueWhite)
{
    if (!IsReady())
        return;
    MakeRenderTarget(8, 8);
    device->SetViewport({0, 0, 8, 8});
    device->SetRasterState(device->CreateRasterState(RasterStateDesc{0, 0, 0.0f}));
    // Red differs from the expected white, so a draw that reaches no pixel fails the test.
    device->Clear(kClearColor, ClearColor{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);

    // A quad over the whole target with positions only.
    VertexData mesh;
    mesh.Resize(4, kPositionChannel, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    const float corners[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // With positions alone in the data, the 48 bytes of four three-float corners fill it from the
    // start.
    std::memcpy(mesh.GetData(), corners, sizeof(corners));
    vertices = device->CreateVertexBuffer();
    device->UpdateVertexBuffer(vertices, 0, 0, mesh.GetDataSize(), mesh.GetData());
    const uint16_t triangles[6] = {0, 1, 2, 0, 2, 3};
    indices = device->CreateIndexBuffer();
    device->UpdateIndexBuffer(indices, 0, 0, sizeof(triangles), triangles);

    VertexFormat& format = GetMeshVertexFormatManager().GetVertexFormat(mesh.GetChannels());
    VertexDeclaration* declaration = format.GetVertexDeclaration(kPositionChannel | kColorChannel, nullptr);
    ASSERT_NE(declaration, nullptr);
    const DrawRange range = {kPrimitiveTriangles, 0, 6, 0, 0, 4, 1};
    // Only the first entry is filled; the other two leave room for streams appended below.
    VertexStream streams[3] = {{vertices, mesh.GetStream(0).stride}};
    int32_t streamCount = 1;
    // Compares the wanted channels with those the mesh has: colour is missing, so the count goes
    // from 1 to 2.
    AddDefaultVertexStreamsForRange(streams, streamCount, range, kPositionChannel | kColorChannel,
                                    format.GetAvailableChannels());
    ASSERT_EQ(streamCount, 2);

    VertexInputMap inputs;
    inputs.Set(kShaderChannelVertex, 0);
    inputs.Set(kShaderChannelColor, 1);
    device->DrawBuffers(indices, streams, streamCount, &range, 1, declaration, inputs);
    // Both pixels lie near opposite corners, on the diagonal the two triangles share.
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{6, 6}})
        EXPECT_EQ(PixelAt(x, y), (std::array<uint8_t, 4>{255, 255, 255, 255}));
}
