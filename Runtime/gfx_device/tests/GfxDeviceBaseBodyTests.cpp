/*
 * Checks what the base graphics device does by itself, using a test device that writes the slots
 * it is asked for into a list of strings called calls. The device tests drive a base method, then
 * compare that list and the device's public fields, so an empty list means the base did the work
 * or ignored the request. StreamDevice goes further and makes real vertex buffers, which lets the
 * default streams be followed from creation through growth to deletion. Inner scopes are used
 * where the device's destruction is itself under test, so whatever is read afterwards is declared
 * outside them. The rest covers render target bindings, linked buffer lists, the dynamic vertex
 * buffer's lifetime and the order of resource reloads.
 */
#include "Runtime/foundation/math/Matrix4x4.h"
#include "Runtime/foundation/math/TransformType.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/ThreadSharedObject.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/DynamicVBO.h"
#include "Runtime/gfx_device/GraphicsResourceReloads.h"
#include "Runtime/testsupport/gfx_device/CountingDynamicVBO.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <gmock/gmock.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The device overrides none of the slots used here, so the base bodies run. Creating slots return
// null, and the rest must accept null or unused arguments and leave everything as it was.
TEST(GfxDeviceBaseBodyTest, OptionalSlotsMakeNothingAndReachNoPureSlot)
{
    RecordingGfxDevice device;
    EXPECT_EQ(device.CreateIndexBuffer(), nullptr);
    EXPECT_EQ(device.CreateVertexBuffer(), nullptr);
    EXPECT_EQ(device.CreateVertexDeclaration(ChannelLayout{}), nullptr);
    EXPECT_EQ(device.CreateGPUSkinPoseBuffer(), nullptr);
    EXPECT_EQ(device.CreateComputeProgram("#version 310 es"), nullptr);

    // Both buffers live on the stack, so the base delete slots called further down must not free
    // them. A base body that really deleted its argument would break this test.
    IndexBuffer indices;
    VertexBuffer vertices;
    const uint8_t data[16] = {};
    EXPECT_EQ(device.BeginIndexBufferWrite(&indices, 0, 16), nullptr);
    EXPECT_EQ(device.BeginVertexBufferWrite(&vertices, 0, 16), nullptr);
    // Usage mode 1 and 16 bytes are passed on purpose: they differ from the zeros a new buffer
    // holds, so a base body that stored them would show in the size and usage checks at the end.
    device.UpdateIndexBuffer(&indices, 1, 7, sizeof(data), data);
    device.UpdateVertexBuffer(&vertices, 1, 7, sizeof(data), data);
    device.EndIndexBufferWrite(&indices, 16);
    device.EndVertexBufferWrite(&vertices, 16);
    const VertexStream stream = {&vertices, 16};
    // A triangle list with nonzero counts, so the zero batches and draw calls expected below come
    // from the base drawing nothing and not from an empty range.
    const DrawRange range = {kPrimitiveTriangles, 0, 3, 0, 0, 3, 1};
    device.DrawBuffers(&indices, &stream, 1, &range, 1, nullptr, VertexInputMap());
    device.SetIndexBufferName(&indices, "indices");
    device.SetVertexBufferName(&vertices, "vertices");
    device.SetGpuProgramName(nullptr, "program");
    device.DeleteIndexBuffer(&indices);
    device.DeleteVertexBuffer(&vertices);
    device.DeleteGPUSkinPoseBuffer(nullptr);
    device.UpdateSkinPoseBuffer(nullptr, nullptr, 4);
    device.SkinOnGPU(stream, &vertices, nullptr, &vertices, 3, 4, 1, true);
    ComputeProgram* program = nullptr;
    device.DestroyComputeProgram(program);
    device.CreateComputeConstantBuffers(0, nullptr, nullptr);
    device.DestroyComputeConstantBuffers(0, nullptr);
    device.UpdateComputeConstantBuffers(0, nullptr, 1, nullptr, nullptr, nullptr, nullptr);
    device.ReleaseComputeResources(nullptr);
    device.DispatchComputeProgram(nullptr, 1, 1, 1);
    device.DrawProceduralIndirect(kPrimitivePoints, 1, 0);

    EXPECT_THAT(device.calls, IsEmpty());
    EXPECT_EQ(indices.size, 0u);
    EXPECT_EQ(vertices.size, 0u);
    EXPECT_EQ(vertices.usageMode, 0);
    EXPECT_EQ(device.frameStats.batches, 0);
    EXPECT_EQ(device.frameStats.drawCalls, 0);
}

// One call has to give two device calls in a fixed order: the matrix first, then the front face.
// ElementsAre fails on a swapped order as well as on an extra call.
TEST(GfxDeviceBaseBodyTest, AWorldMatrixWithItsTypeSetsTheMatrixThenTheWindingOfItsMirroring)
{
    struct Case
    {
        TransformType type;
        const char* frontFace;
    };
    // The last case joins the mirroring value with UniformScale by a bitwise or. It must still
    // invert the front face, so the type has to be tested as flags; comparing it for equality with
    // OddNegativeScale would fail here.
    const Case cases[] = {
        {TransformType::NoScale, "SetInvertFrontFace 0"},
        {TransformType::NonUniformScale, "SetInvertFrontFace 0"},
        {TransformType::OddNegativeScale, "SetInvertFrontFace 1"},
        {static_cast<TransformType>(static_cast<uint32_t>(TransformType::OddNegativeScale) |
                                    static_cast<uint32_t>(TransformType::UniformScale)),
         "SetInvertFrontFace 1"},
    };
    for (const Case& matrixCase : cases)
    {
        RecordingGfxDevice device;
        Matrix4x4f matrix;
        matrix.SetIdentity();
        // A translation of 2 in row 0, column 3 makes the matrix asymmetric. It shows up as the
        // 13th number of the recorded text (index 3 x 4 + 0 = 12), so the text runs column by
        // column and a transposed matrix would be noticed.
        matrix.Get(0, 3) = 2.0f;
        device.SetWorldMatrixAndType(matrix, static_cast<uint32_t>(matrixCase.type));
        EXPECT_THAT(device.calls,
                    ElementsAre("SetWorldMatrix 1,0,0,0,0,1,0,0,0,0,1,0,2,0,0,1", matrixCase.frontFace))
            << static_cast<uint32_t>(matrixCase.type);
    }
}

TEST(GfxDeviceBaseBodyTest, AFreshDeviceHoldsNoTexturesStreamsOrBuffers)
{
    RecordingGfxDevice device;
    for (RenderTexture* texture : device.activeRenderTextures)
        EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(device.activeCubeFace, -1);
    EXPECT_EQ(device.defaultVertexStreams[0], nullptr);
    EXPECT_EQ(device.defaultVertexStreams[1], nullptr);
    EXPECT_EQ(device.dynamicVBO, nullptr);
    // The lists are circular with a head that is not a buffer: an empty list is a head whose next
    // and previous both point to itself. Linking and walking rely on this, so the links are not
    // null even when nothing is registered.
    for (GfxBufferLink* head : {device.indexBufferList, device.vertexBufferList})
    {
        EXPECT_EQ(head->next, head);
        EXPECT_EQ(head->previous, head);
    }
}

// Shared data that counts its destruction.
class SharedProbe : public ThreadSharedObject
{
public:
    SharedProbe(MemoryLabel label, bool& destroyed) : ThreadSharedObject(label), m_Destroyed(destroyed) {}
    ~SharedProbe() override { m_Destroyed = true; }

private:
    // Refers to a flag in the test, because the object cannot be asked about its own destruction
    // once it is gone. The flag must outlive the probe.
    bool& m_Destroyed;
};

// The three release methods share one signature and one contract, so a table of member pointers
// runs them all: each call drops one reference, the last one destroys the object, and null is
// accepted.
TEST(GfxDeviceBaseBodyTest, SharedDataReleasesDropOneReferenceEach)
{
    struct Case
    {
        void (GfxDevice::*release)(ThreadSharedObject*);
        MemoryLabel label;
    };
    const Case cases[] = {{&GfxDevice::ReleaseSharedMeshData, kMemVertexData},
                          {&GfxDevice::ReleaseSharedTextureData, kMemTexture},
                          {&GfxDevice::ReleaseSharedGeometryData, kMemGeometry}};
    RecordingGfxDevice device;
    for (const Case& release : cases)
    {
        bool destroyed = false;
        // The object starts with one reference. AddReference makes it two, the first release
        // leaves one and the second destroys it, so data must not be read after that second
        // release.
        SharedProbe* data = OXLEN_NEW(SharedProbe, release.label, release.label, destroyed);
        data->AddReference();
        (device.*release.release)(data);
        EXPECT_FALSE(destroyed) << release.label;
        EXPECT_EQ(data->ReferenceCount(), 1) << release.label;
        (device.*release.release)(data);
        EXPECT_TRUE(destroyed) << release.label;
        (device.*release.release)(nullptr);
    }
    EXPECT_THAT(device.calls, IsEmpty());
}

// The binding is compared as raw bytes, so a stray value in a field that is not named here, or in
// padding, fails too. A builder that sets just the named fields without clearing the rest would
// not pass.
TEST(RenderTargetBindingTest, APairIsOneColourSurfaceWithEveryOtherByteZeroButTheFace)
{
    RenderSurfaceBase color;
    RenderSurfaceBase depth;
    const RenderTargetBinding binding = BindingOfPair(&color, &depth);

    // The offsets assume 8-byte pointers: eight colour pointers fill bytes 0 to 63, which puts the
    // depth pointer at 64 and the colour count at 72. The cube face at 80 is -1, meaning no face,
    // and so is the one non-zero byte group besides the pointers and the count.
    uint8_t expected[112] = {};
    RenderSurfaceBase* colorPointer = &color;
    RenderSurfaceBase* depthPointer = &depth;
    const int32_t count = 1;
    const int32_t noFace = -1;
    std::memcpy(expected + 0, &colorPointer, 8);
    std::memcpy(expected + 64, &depthPointer, 8);
    std::memcpy(expected + 72, &count, 4);
    std::memcpy(expected + 80, &noFace, 4);
    // This has to stop the test on a mismatch: memcmp reads the expected size from both sides and
    // would run past a smaller binding.
    ASSERT_EQ(sizeof(binding), sizeof(expected));
    EXPECT_EQ(std::memcmp(&binding, expected, sizeof(expected)), 0);

    const RenderTargetBinding none = BindingOfPair(nullptr, nullptr);
    EXPECT_EQ(none.colorCount, 0);
    EXPECT_EQ(none.cubeFace, -1);
}

// Load and store actions are one-shot: binding copies them from the surfaces into the binding and
// resets them to zero, so the next bind of the same surface does not repeat them. Surfaces that
// are not bound keep theirs.
TEST(RenderTargetBindingTest, BindingTakesTheSurfacesPendingActionsAndLeavesThemZero)
{
    struct BindingDevice : RecordingGfxDevice
    {
        // Stores a copy of the binding, since the argument may be gone once BindRenderTargets
        // returns.
        void SetRenderTargets(const RenderTargetBinding& binding) override { bound.push_back(binding); }
        std::vector<RenderTargetBinding> bound;
    } device;
    RenderSurfaceBase colors[9];
    RenderSurfaceBase* pointers[9];
    for (int32_t index = 0; index < 9; ++index)
    {
        // Gives neighbouring surfaces different actions: surface 1 gets load 1 and store 1,
        // surface 2 gets load 2 and store 0, and surface 8 gets load 8 % 3 = 2. Surfaces 1, 2 and
        // 8 are the ones checked one by one, and their nonzero load actions tell "taken" from
        // "left alone".
        colors[index].loadAction = static_cast<uint8_t>(index % 3);
        colors[index].storeAction = static_cast<uint8_t>(index % 2);
        pointers[index] = &colors[index];
    }
    RenderSurfaceBase depth;
    depth.loadAction = kLoadActionDontCare;
    depth.storeAction = 1;

    BindRenderTargets(device, 2, pointers, &depth, 3, 4, 16);
    ASSERT_EQ(device.bound.size(), 1u);
    // Refers into the vector, so it holds until the next bind appends to it and may move the
    // elements. All reads through it come before that.
    const RenderTargetBinding& two = device.bound[0];
    EXPECT_EQ(two.colorCount, 2);
    EXPECT_EQ(two.colorSurfaces[1], &colors[1]);
    EXPECT_EQ(two.colorSurfaces[2], nullptr);
    EXPECT_EQ(two.colorLoadActions[1], 1);
    EXPECT_EQ(two.colorStoreActions[1], 1);
    EXPECT_EQ(two.colorLoadActions[2], 0);
    EXPECT_EQ(two.depthSurface, &depth);
    EXPECT_EQ(two.depthLoadAction, kLoadActionDontCare);
    EXPECT_EQ(two.depthStoreAction, 1);
    EXPECT_EQ(two.mipLevel, 3);
    EXPECT_EQ(two.cubeFace, 4);
    EXPECT_EQ(two.flags, 16);
    for (const RenderSurfaceBase* surface : {&colors[0], &colors[1], &depth})
    {
        EXPECT_EQ(surface->loadAction, 0);
        EXPECT_EQ(surface->storeAction, 0);
    }
    EXPECT_EQ(colors[2].loadAction, 2) << "not bound, not taken";

    // More than eight colour surfaces bind the first eight; the ninth keeps its actions.
    BindRenderTargets(device, 9, pointers, nullptr, 0, -1, 0);
    EXPECT_EQ(device.bound[1].colorCount, 8);
    // Surface 2 was outside the first bind's two colours, so its load action 2 was still pending
    // and is taken now.
    EXPECT_EQ(device.bound[1].colorLoadActions[2], 2);
    EXPECT_EQ(colors[8].loadAction, 2);
}

// The base does not keep the description; it hands it to CopyRenderSurfaceDesc with the matching
// back buffer record as target. While there is no record, the description is dropped without a
// call.
TEST(BackBufferSurfaceTest, DescriptionsReachTheBackBufferRecordsThroughTheDevicesCopy)
{
    RecordingGfxDevice device;
    RenderSurfaceBase description;
    description.width = 640;
    device.SetBackBufferColorSurface(&description);
    EXPECT_THAT(device.calls, IsEmpty()) << "no back buffer yet";

    RenderSurfaceBase color;
    RenderSurfaceBase depth;
    device.backBufferColor = &color;
    device.backBufferDepth = &depth;
    device.SetBackBufferColorSurface(&description);
    device.SetBackBufferDepthSurface(&description);
    EXPECT_THAT(device.calls, ElementsAre("CopyRenderSurfaceDesc " + RecordingGfxDevice::Text(&color) + " " +
                                              RecordingGfxDevice::Text(&description),
                                          "CopyRenderSurfaceDesc " + RecordingGfxDevice::Text(&depth) + " " +
                                              RecordingGfxDevice::Text(&description)));
    EXPECT_EQ(color.width, 640);
    // The device is declared before the two records and so is destroyed after them. Clearing the
    // pointers keeps it from holding addresses of dead locals in its destructor.
    device.backBufferColor = device.backBufferDepth = nullptr;
}

// A device that makes plain vertex buffers and keeps what is uploaded into them.
class StreamDevice : public RecordingGfxDevice
{
public:
    // Must run here and not be left to a base destructor: once this body ends, virtual calls no
    // longer reach the DeleteVertexBuffer override below, and the deleted list is gone too.
    ~StreamDevice() override { ReleaseBaseResources(); }

    VertexBuffer* CreateVertexBuffer() override
    {
        calls.push_back("CreateVertexBuffer");
        auto* buffer = new VertexBuffer;
        RegisterVertexBuffer(buffer);
        return buffer;
    }
    void UpdateVertexBuffer(VertexBuffer* buffer, int32_t usageMode, int32_t updateValue, size_t size,
                            const void* data) override
    {
        calls.push_back("UpdateVertexBuffer " + std::to_string(size));
        buffer->usageMode = usageMode;
        buffer->updateValue = updateValue;
        buffer->size = size;
        const auto* bytes = static_cast<const uint8_t*>(data);
        // Replaces the earlier content, so this holds the last upload alone.
        uploaded.assign(bytes, bytes + size);
    }
    void DeleteVertexBuffer(VertexBuffer* buffer) override
    {
        // The address is noted and the buffer unlinked before it is freed. Tests may compare the
        // noted pointers but must not follow them.
        deleted->push_back(buffer);
        UnregisterVertexBuffer(buffer);
        delete buffer;
    }

    std::vector<uint8_t> uploaded;
    // Shared, so that a test can take a second reference and read the list after the device has
    // been destroyed.
    std::shared_ptr<std::vector<VertexBuffer*>> deleted = std::make_shared<std::vector<VertexBuffer*>>();
};

// The vertices of a default stream of the kind, repeated.
std::vector<uint8_t> Repeated(int32_t kind, size_t vertexCount)
{
    // Both patterns are 8 bytes long, the stride the streams report, so n vertices give 8 x n
    // bytes to compare with the upload.
    const std::vector<uint8_t> vertex = kind == 0 ? std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}
                                                  : std::vector<uint8_t>{0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
    std::vector<uint8_t> bytes;
    for (size_t index = 0; index < vertexCount; ++index)
        bytes.insert(bytes.end(), vertex.begin(), vertex.end());
    return bytes;
}

TEST(DefaultVertexStreamTest, EachKindGrowsToAPowerOfTwoOfItsVertexOnlyWhenTooSmall)
{
    struct Request
    {
        int32_t vertexCount;
        size_t uploadedVertices; // 0: nothing uploaded
    };
    // The requests run in order on one buffer per kind. 0 still uploads one vertex, -3 and 1 fit
    // in it, 5 grows it to 8 vertices (64 bytes), 6 and 8 fit exactly or with room, and 9 grows it
    // to 16 (128 bytes). Reordering the rows changes the expected uploads.
    const Request requests[] = {{0, 1}, {-3, 0}, {1, 0}, {5, 8}, {6, 0}, {8, 0}, {9, 16}};
    for (int32_t kind : {0, 1})
    {
        StreamDevice device;
        VertexBuffer* first = nullptr;
        for (const Request& request : requests)
        {
            device.calls.clear();
            device.uploaded.clear();
            const VertexStream stream = device.GetDefaultVertexStream(kind, request.vertexCount);
            ASSERT_NE(stream.buffer, nullptr);
            EXPECT_EQ(stream.stride, 8u);
            if (first == nullptr)
                first = stream.buffer;
            EXPECT_EQ(stream.buffer, first) << "one buffer per kind";
            std::vector<std::string> expected;
            // The zero request stands first in the table and occurs once, so it doubles as the
            // mark for the request that creates the buffer. Another row with 0 would break this.
            if (request.vertexCount == 0)
                expected.push_back("CreateVertexBuffer");
            if (request.uploadedVertices != 0)
                expected.push_back("UpdateVertexBuffer " + std::to_string(8 * request.uploadedVertices));
            EXPECT_EQ(device.calls, expected) << kind << " " << request.vertexCount;
            EXPECT_EQ(device.uploaded, request.uploadedVertices != 0
                                           ? Repeated(kind, request.uploadedVertices)
                                           : std::vector<uint8_t>{});
        }
    }
}

// The device owns its default streams. They are deleted with kind 0 first, although the list has
// kind 1 at its front because it was registered last.
TEST(DefaultVertexStreamTest, BothStreamsAreDeletedWithTheDevice)
{
    std::shared_ptr<std::vector<VertexBuffer*>> deleted;
    VertexBuffer* streams[2] = {};
    {
        StreamDevice device;
        deleted = device.deleted;
        streams[0] = device.GetDefaultVertexStream(0, 2).buffer;
        streams[1] = device.GetDefaultVertexStream(1, 2).buffer;
        EXPECT_NE(streams[0], streams[1]);
        EXPECT_EQ(device.vertexBufferList->next, static_cast<GfxBufferLink*>(streams[1]));
    }
    EXPECT_THAT(*deleted, ElementsAre(streams[0], streams[1]));
}

// This device does not override CreateVertexBuffer, so the base returns null. The stream then has
// no buffer but keeps its stride of 8, and no upload is tried.
TEST(DefaultVertexStreamTest, ADeviceWithoutVertexBuffersGivesAnEmptyStream)
{
    RecordingGfxDevice device;
    const VertexStream stream = device.GetDefaultVertexStream(1, 4);
    EXPECT_EQ(stream.buffer, nullptr);
    EXPECT_EQ(stream.stride, 8u);
    EXPECT_THAT(device.calls, IsEmpty());
}

// The buffers of a list from its front.
std::vector<const GfxBufferLink*> Listed(const GfxBufferLink* head)
{
    // Walks from the head's next link until it is back at the head, so an empty list gives an
    // empty result. On the way it checks that each entry's successor points back to it; for the
    // last entry that successor is the head.
    std::vector<const GfxBufferLink*> listed;
    for (const GfxBufferLink* link = head->next; link != head; link = link->next)
    {
        EXPECT_EQ(link->next->previous, link);
        listed.push_back(link);
    }
    return listed;
}

TEST(BufferListTest, RegisteringLinksAtTheFrontOnceAndUnregisteringUnlinks)
{
    RecordingGfxDevice device;
    VertexBuffer first;
    VertexBuffer second;
    VertexBuffer never;
    device.RegisterVertexBuffer(&first);
    device.RegisterVertexBuffer(&second);
    EXPECT_THAT(Listed(device.vertexBufferList), ElementsAre(&second, &first));
    // Registering a buffer that is already at the front changes nothing, and below, registering
    // one from further back moves it to the front. Neither adds a second entry.
    device.RegisterVertexBuffer(&second);
    EXPECT_THAT(Listed(device.vertexBufferList), ElementsAre(&second, &first));
    device.RegisterVertexBuffer(&first);
    EXPECT_THAT(Listed(device.vertexBufferList), ElementsAre(&first, &second));

    // Unregistering a buffer that was not linked must leave both it and the list untouched.
    device.UnregisterVertexBuffer(&never);
    EXPECT_FALSE(never.IsLinked());
    EXPECT_THAT(Listed(device.vertexBufferList), ElementsAre(&first, &second));
    device.UnregisterVertexBuffer(&second);
    EXPECT_FALSE(second.IsLinked());
    EXPECT_THAT(Listed(device.vertexBufferList), ElementsAre(&first));

    IndexBuffer indices;
    device.RegisterIndexBuffer(&indices);
    device.RegisterIndexBuffer(&indices);
    EXPECT_THAT(Listed(device.indexBufferList), ElementsAre(&indices));
    device.UnregisterIndexBuffer(&indices);
    EXPECT_THAT(Listed(device.indexBufferList), IsEmpty());
}

// A buffer has a single pair of links, so it can be in one list at a time: registering it with the
// second device takes it out of the first one's list.
TEST(BufferListTest, ABufferMovesBetweenListsAndOutlivesItsDevice)
{
    VertexBuffer buffer;
    {
        RecordingGfxDevice first;
        RecordingGfxDevice second;
        first.RegisterVertexBuffer(&buffer);
        second.RegisterVertexBuffer(&buffer);
        EXPECT_THAT(Listed(first.vertexBufferList), IsEmpty());
        EXPECT_THAT(Listed(second.vertexBufferList), ElementsAre(&buffer));
    }
    // Both devices are gone while the buffer was still in the second one's list. Their destruction
    // has to unlink it, or it would keep pointers to a dead list head.
    EXPECT_FALSE(buffer.IsLinked());
    {
        RecordingGfxDevice device;
        auto* dying = new VertexBuffer;
        device.RegisterVertexBuffer(&buffer);
        device.RegisterVertexBuffer(dying);
        // The other direction: a buffer deleted while registered takes itself out of the list,
        // leaving its neighbours joined.
        delete dying;
        EXPECT_THAT(Listed(device.vertexBufferList), ElementsAre(&buffer));
    }
}

// The counter and the flag are declared outside the device's scope because the buffer still writes
// to them while the device destroys it.
TEST(DynamicVBOTest, MadeOnceOnFirstUseEndsItsFramesAndIsDestroyedWithTheDevice)
{
    int32_t frames = 0;
    bool destroyed = false;
    {
        RecordingGfxDevice device;
        auto* buffer = OXLEN_NEW(CountingDynamicVBO, kMemGfxDevice, frames, destroyed);
        // Sets what the device's CreateDynamicVBO will return. From then on the device owns the
        // buffer, so the test does not delete it.
        device.answers.dynamicVBO = buffer;
        // Ending a frame counts as a use: the first call creates the buffer and ends a frame on
        // it, and the later calls find it already there, which leaves one CreateDynamicVBO in the
        // list.
        device.EndDynamicVBOFrame();
        device.EndDynamicVBOFrame();
        EXPECT_EQ(device.GetDynamicVBO(), buffer);
        EXPECT_EQ(frames, 2);
        EXPECT_EQ(buffer->CreateChunkHandle(), 0u);
        EXPECT_THAT(device.calls, ElementsAre("CreateDynamicVBO"));
    }
    EXPECT_TRUE(destroyed);
}

// A null answer is not remembered. The two uses ask twice, so a device that can supply the buffer
// later still gets one, as the second half shows.
TEST(DynamicVBOTest, WithoutOneEveryUseAsksAgainAndEndingAFrameDoesNothing)
{
    RecordingGfxDevice device;
    device.EndDynamicVBOFrame();
    EXPECT_EQ(device.GetDynamicVBO(), nullptr);
    EXPECT_THAT(device.calls, ElementsAre("CreateDynamicVBO", "CreateDynamicVBO"));

    int32_t frames = 0;
    bool destroyed = false;
    device.answers.dynamicVBO = OXLEN_NEW(CountingDynamicVBO, kMemGfxDevice, frames, destroyed);
    ASSERT_NE(device.GetDynamicVBO(), nullptr);
    device.DestroyDynamicVBO();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(device.dynamicVBO, nullptr);
    // A second destroy finds the null pointer the first one left and does nothing.
    device.DestroyDynamicVBO();
}

// Resource owners that write down what they were asked to re-create.
class RecordingReloads : public TextureReloads, public ShaderProgramReloads
{
public:
    void ReloadAllTextures() override { log.push_back("textures"); }
    void RecreateAllRenderTextures() override { log.push_back("render textures"); }
    void RecreateShaderPrograms() override { log.push_back("shader programs"); }

    std::vector<std::string> log;
};

TEST(GraphicsResourceReloadTest, FlagsRunTexturesThenShaderProgramsThenRenderTextures)
{
    struct Case
    {
        uint32_t flags;
        std::vector<std::string> expected;
    };
    // Bit 4 stands for textures, 2 for shader programs and 1 for render textures, so 7 asks for
    // all three and 5 = 4 + 1 leaves the shader programs out. The order of the work is fixed and
    // does not depend on which bits are set.
    const Case cases[] = {
        {7, {"textures", "shader programs", "render textures"}},
        {kReloadAllGraphicsResources, {"textures", "shader programs", "render textures"}},
        {1, {"render textures"}},
        {2, {"shader programs"}},
        {4, {"textures"}},
        {5, {"textures", "render textures"}},
        {0, {}},
    };
    RecordingReloads reloads;
    ScopedService<TextureReloads> textures(&reloads);
    ScopedService<ShaderProgramReloads> shaders(&reloads);
    for (const Case& reload : cases)
    {
        reloads.log.clear();
        ReloadGraphicsResources(reload.flags);
        EXPECT_EQ(reloads.log, reload.expected) << reload.flags;
    }
}

// The texture service answers bits 4 and 1 and the shader service bit 2, so a null service drops
// its own bits while the others still run. Each block ends its registrations before the next one
// begins.
TEST(GraphicsResourceReloadTest, AMissingServiceSkipsItsBits)
{
    RecordingReloads reloads;
    {
        ScopedService<TextureReloads> textures(&reloads);
        ScopedService<ShaderProgramReloads> noShaders(nullptr);
        ReloadGraphicsResources(7);
    }
    EXPECT_THAT(reloads.log, ElementsAre("textures", "render textures"));
    reloads.log.clear();
    {
        ScopedService<TextureReloads> noTextures(nullptr);
        ScopedService<ShaderProgramReloads> shaders(&reloads);
        ReloadGraphicsResources(7);
    }
    EXPECT_THAT(reloads.log, ElementsAre("shader programs"));
}
} // namespace
