/*
 * Exercises how mesh vertex formats are shared, how a format turns a requested channel mask into
 * the layout of a device declaration, and when a declaration is reused. The tests build
 * interleaved layouts, ask the manager for formats, then compare the resulting channel records or
 * the layouts captured by the recording device. The fixture makes that device current before
 * starting the meshes library and undoes the steps in reverse, so each fixture test begins with a
 * fresh manager whose IDs start at 1. Expected records read as stream, offset, format, dimension.
 */
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/BatchGeometryServices.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/meshes/vertex/ChannelLayouts.h"
#include "Runtime/meshes/vertex/DefaultVertexStreams.h"
#include "Runtime/meshes/vertex/MeshVertexFormatManager.h"
#include "Runtime/meshes/vertex/VertexData.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr uint32_t kFormatPosition = ChannelBit(kShaderChannelVertex);
constexpr uint32_t kFormatNormal = ChannelBit(kShaderChannelNormal);
constexpr uint32_t kFormatColor = ChannelBit(kShaderChannelColor);
constexpr uint32_t kFormatUV0 = ChannelBit(kShaderChannelTexCoord0);
constexpr uint32_t kFormatUV1 = ChannelBit(kShaderChannelTexCoord1);
constexpr uint32_t kFormatTangent = ChannelBit(kShaderChannelTangent);

// Normal with UV1, for example, gives normal {0, 0, float, 3} and UV1 {0, 12, float, 2}, every
// other record being absent. The layout starts out empty because the builder does not touch it for
// a mask of 0.
ChannelLayout Interleaved(uint32_t mask)
{
    ChannelLayout layout = {};
    BuildInterleavedChannelLayout(mask, kDefaultChannelFormats, layout);
    return layout;
}

// Declarations made by the device: one object per call, the layouts it was asked for kept in order.
class DeclarationDevice : public RecordingGfxDevice
{
public:
    // Each call makes a distinct object, so equal pointers in a test prove that a format reused
    // its declaration instead of asking the device again.
    VertexDeclaration* CreateVertexDeclaration(const ChannelLayout& layout) override
    {
        layouts.push_back(layout);
        declarations.push_back(std::make_unique<VertexDeclaration>());
        return declarations.back().get();
    }

    std::vector<ChannelLayout> layouts;
    // Held by unique_ptr so that the raw pointers already handed out stay valid when the vector
    // grows. The declarations die with the device.
    std::vector<std::unique_ptr<VertexDeclaration>> declarations;
};

// The meshes library started with a recording device current and the device's required-channel mask.
class VertexFormatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The capability record is global and some tests write its required-channel mask, so it is
        // reset here and again in TearDown to keep one test's mask from reaching the next.
        ResetGfxCaps();
        device = OXLEN_NEW(DeclarationDevice, kMemGfxDevice);
        SetGfxDevice(device);
        StartMeshes();
    }
    void TearDown() override
    {
        // The manager and its formats go first, while the device that owns the declarations they
        // returned still exists. The global pointer is then cleared before the device is deleted,
        // so it never points at a destroyed object.
        StopMeshes();
        SetGfxDevice(nullptr);
        OXLEN_DELETE(device, kMemGfxDevice);
        ResetGfxCaps();
    }

    DeclarationDevice* device = nullptr;
};
} // namespace

TEST_F(VertexFormatTest, EqualLayoutsShareOneFormatAndNewFormatsCountFromOne)
{
    MeshVertexFormatManager& manager = GetMeshVertexFormatManager();
    VertexFormat& first = manager.GetVertexFormat(Interleaved(kFormatPosition));
    VertexFormat& second = manager.GetVertexFormat(Interleaved(kFormatPosition | kFormatNormal));
    // A repeated lookup must not use up an ID: five requests for three distinct layouts end with
    // IDs 1, 2 and 3.
    EXPECT_EQ(&manager.GetVertexFormat(Interleaved(kFormatPosition)), &first);
    VertexFormat& third = manager.GetDefaultVertexFormat(kFormatPosition | kFormatColor | kFormatUV0);
    EXPECT_EQ(&manager.GetVertexFormat(Interleaved(kFormatPosition | kFormatColor | kFormatUV0)), &third);
    EXPECT_EQ(first.GetID(), 1u);
    EXPECT_EQ(second.GetID(), 2u);
    EXPECT_EQ(third.GetID(), 3u);
    EXPECT_EQ(third.GetAvailableChannels(), kFormatPosition | kFormatColor | kFormatUV0);
    EXPECT_EQ(third.GetStreamCount(), 1u);

    VertexData twoStreams;
    // The masks are listed by stream, which puts position in stream 0 and UV0 in stream 2. The
    // expected count of 3 therefore includes the unused stream between them, and an empty layout
    // still counts as one stream.
    twoStreams.CreateStreams(1, kFormatPosition | kFormatUV0, 0, {kFormatPosition, 0, kFormatUV0, 0},
                             kDefaultChannelFormats);
    EXPECT_EQ(manager.GetVertexFormat(twoStreams.GetChannels()).GetStreamCount(), 3u);
    EXPECT_EQ(manager.GetVertexFormat(ChannelLayout()).GetStreamCount(), 1u);
}

TEST_F(VertexFormatTest, AMissingTextureCoordinateSetReadsTheNearestLowerSet)
{
    VertexFormat& format =
        GetMeshVertexFormatManager().GetVertexFormat(Interleaved(kFormatPosition | kFormatUV0));
    const ChannelInfo uv0 = format.GetChannels()[kShaderChannelTexCoord0];
    ChannelLayout both = format.BuildDeclarationChannels(kFormatPosition | kFormatUV0 | kFormatUV1, nullptr);
    EXPECT_EQ(both[kShaderChannelTexCoord1], uv0);
    // The mask limits which shader channels are fed, not which mesh data may feed them. UV1 takes
    // the record of UV0, while the UV0 record itself stays empty because it was not requested.
    ChannelLayout secondOnly = format.BuildDeclarationChannels(kFormatPosition | kFormatUV1, nullptr);
    EXPECT_EQ(secondOnly[kShaderChannelTexCoord1], uv0) << "set 0 is read although the mask lacks it";
    EXPECT_EQ(secondOnly[kShaderChannelTexCoord0], ChannelInfo());

    // With no lower set to fall back on, the requested UV1 stays absent.
    VertexFormat& noUV = GetMeshVertexFormatManager().GetVertexFormat(Interleaved(kFormatPosition));
    EXPECT_EQ(noUV.BuildDeclarationChannels(kFormatPosition | kFormatUV1, nullptr)[kShaderChannelTexCoord1],
              ChannelInfo());
}

TEST_F(VertexFormatTest, RequiredChannelsTheMeshLacksReadDefaultStreamsOfTheirKind)
{
    // UV0 is left out of the required mask on purpose, so that it can show a channel that is
    // requested but neither present nor required.
    GetGfxCaps().defaultStreamChannelMask = kFormatNormal | kFormatColor | kFormatTangent;
    VertexFormat& format = GetMeshVertexFormatManager().GetVertexFormat(Interleaved(kFormatPosition));
    const ChannelLayout channels = format.BuildDeclarationChannels(
        kFormatPosition | kFormatNormal | kFormatColor | kFormatUV0 | kFormatTangent, nullptr);
    // The mesh fills stream 0, so the default streams start at 1. Normal comes first in channel
    // order and takes stream 1, tangent shares that stream at offset 4, and colour, being of the
    // other kind, takes stream 2.
    EXPECT_EQ(channels[kShaderChannelNormal], (ChannelInfo{1, 0, kChannelFormatColor, 4}));
    EXPECT_EQ(channels[kShaderChannelColor], (ChannelInfo{2, 0, kChannelFormatColor, 4}));
    EXPECT_EQ(channels[kShaderChannelTangent], (ChannelInfo{1, 4, kChannelFormatColor, 4}));
    EXPECT_EQ(channels[kShaderChannelTexCoord0], ChannelInfo()) << "not required, not present";

    // Appending the streams has to agree with the numbering in the declaration above: the count
    // starts at 1 for the mesh's own stream, index 1 gets the normal and tangent stream, and index
    // 2 the colour stream. Both have a stride of 8, two values of 4 bytes.
    VertexStream streams[4] = {};
    int32_t count = 1;
    AddDefaultVertexStreams(streams, count, 6,
                            kFormatPosition | kFormatNormal | kFormatColor | kFormatUV0 | kFormatTangent,
                            kFormatPosition);
    EXPECT_EQ(count, 3) << "one stream per kind, normal's first";
    EXPECT_EQ(streams[1].stride, 8u);
    EXPECT_EQ(streams[2].stride, 8u);
}

TEST_F(VertexFormatTest, AnAdditionalFormatsStreamsFollowTheMeshs)
{
    GetGfxCaps().defaultStreamChannelMask = kFormatColor;
    VertexFormat& mesh =
        GetMeshVertexFormatManager().GetVertexFormat(Interleaved(kFormatPosition | kFormatNormal));
    VertexFormat& extra =
        GetMeshVertexFormatManager().GetVertexFormat(Interleaved(kFormatNormal | kFormatUV1));
    // Three sources are numbered in a row: the mesh in stream 0, the additional format in stream 1
    // and the default colour in stream 2. Both formats have a normal, and the additional one's
    // wins.
    const ChannelLayout channels =
        mesh.BuildDeclarationChannels(kFormatPosition | kFormatNormal | kFormatColor | kFormatUV1, &extra);
    EXPECT_EQ(channels[kShaderChannelVertex], mesh.GetChannels()[kShaderChannelVertex]);
    EXPECT_EQ(channels[kShaderChannelNormal], (ChannelInfo{1, 0, kChannelFormatFloat, 3}))
        << "the additional one";
    EXPECT_EQ(channels[kShaderChannelTexCoord1], (ChannelInfo{1, 12, kChannelFormatFloat, 2}));
    EXPECT_EQ(channels[kShaderChannelColor], (ChannelInfo{2, 0, kChannelFormatColor, 4}));
}

TEST_F(VertexFormatTest, DeclarationsAreMadeOncePerKeptMaskAndAdditionalFormat)
{
    GetGfxCaps().defaultStreamChannelMask = kFormatColor;
    VertexFormat& format =
        GetMeshVertexFormatManager().GetVertexFormat(Interleaved(kFormatPosition | kFormatUV0));
    VertexFormat& extra = GetMeshVertexFormatManager().GetVertexFormat(Interleaved(kFormatNormal));
    VertexDeclaration* plain = format.GetVertexDeclaration(kFormatPosition | kFormatUV0, nullptr);
    // Normal is absent from the mesh and from the required mask, so this request reduces to the
    // same key as the plain one. Colour, absent but required, survives the reduction and gives a
    // new declaration below.
    EXPECT_EQ(format.GetVertexDeclaration(kFormatPosition | kFormatUV0 | kFormatNormal, nullptr), plain)
        << "a channel neither present, required nor a texture coordinate is dropped from the key";
    VertexDeclaration* colored =
        format.GetVertexDeclaration(kFormatPosition | kFormatUV0 | kFormatColor, nullptr);
    EXPECT_NE(colored, plain);
    // The additional format is part of the key even though the channel mask equals the plain one.
    VertexDeclaration* withExtra = format.GetVertexDeclaration(kFormatPosition | kFormatUV0, &extra);
    EXPECT_NE(withExtra, plain);
    EXPECT_EQ(format.GetVertexDeclaration(kFormatPosition | kFormatUV0 | kFormatColor, nullptr), colored);
    EXPECT_EQ(format.GetVertexDeclaration(kFormatPosition | kFormatUV0, &extra), withExtra);
    // Five of the requests after the first either repeat a key or add one; only the plain,
    // coloured and additional-format keys reach the device, in that order, so index 1 is the
    // coloured layout.
    ASSERT_EQ(device->layouts.size(), 3u);
    EXPECT_EQ(device->layouts[1][kShaderChannelColor], (ChannelInfo{1, 0, kChannelFormatColor, 4}));
}

TEST_F(VertexFormatTest, TheDevicesDeclarationSeamGoesThroughTheFormatOfTheLayout)
{
    VertexFormats* formats = ServiceSlot<VertexFormats>::Get();
    ASSERT_NE(formats, nullptr);
    VertexDeclaration* declaration = formats->GetVertexDeclaration(
        Interleaved(kFormatPosition | kFormatColor), kFormatPosition | kFormatColor);
    // The service and the manager must arrive at the same cached declaration, so callers of either
    // one share it.
    EXPECT_EQ(GetMeshVertexFormatManager()
                  .GetVertexFormat(Interleaved(kFormatPosition | kFormatColor))
                  .GetVertexDeclaration(kFormatPosition | kFormatColor, nullptr),
              declaration);
    EXPECT_NE(ServiceSlot<MeshBatchWriter>::Get(), nullptr);
    StopMeshes();
    EXPECT_EQ(ServiceSlot<VertexFormats>::Get(), nullptr);
    EXPECT_EQ(ServiceSlot<MeshBatchWriter>::Get(), nullptr);
    // Started again because TearDown stops the library once more and needs a running one.
    StartMeshes();
}

// Uses no fixture, so no device is current here and the format is constructed directly instead of
// through the manager.
TEST(VertexFormatWithoutDevice, NoDeclarationIsMadeOrKept)
{
    VertexFormat format(1, Interleaved(kFormatPosition), false);
    EXPECT_EQ(format.GetVertexDeclaration(kFormatPosition, nullptr), nullptr);
}
