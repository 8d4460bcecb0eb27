/*
 * Drives sprite renderers against recording doubles and compares the logs with exact expectations.
 * The fixture builds sprites and renderers, and the device and its vertex buffer append to one
 * shared event list, so the order between batches, chunks and fences can be checked. Material and
 * texture doubles show in the same way what a sprite puts into the property block. Further tests
 * cover colour conversion, bounds, a neighbouring rect transform and animation binding. Where one
 * step is to be seen alone, the log is cleared just before it.
 */
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/meshes/tests/MeshRendererFixture.h"
#include "Runtime/objects/modules/AnimationInterface.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/rendering/NullRenderingServices.h"
#include "Runtime/testsupport/rendering/RenderingServiceDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A device noting what the sprite drawing does: "batch <vertices> <indices>" when a batch begins, "sprite
// <vertices> <indices> <r>" per sprite added, "end" when it is drawn, "next fence" when the next fence is
// read, "fence" when one is inserted, "wait <fence>" when one is waited for, and "chunk <vertices> <indices>"
// for every chunk drawn.
class SpriteDrawDevice final : public BufferKeepingDevice
{
public:
    SpriteDrawDevice()
    {
        // The buffer logs its chunk lines into the same vector as the device, which fixes their
        // place among the batch and fence lines. Members are constructed before this body runs, so
        // events already exists here although it is declared further down.
        buffer = OXLEN_NEW(MemoryDynamicVBO, kMemGfxDevice, events);
        answers.dynamicVBO = buffer;
    }

    bool BeginDynamicBatching(const VertexInputMap& inputs, uint32_t channelMask, uint32_t vertexStride,
                              VertexDeclaration* declaration, int32_t maxVertices, int32_t maxIndices,
                              PrimitiveKind kind) override
    {
        events.push_back("batch " + std::to_string(maxVertices) + " " + std::to_string(maxIndices));
        return BufferKeepingDevice::BeginDynamicBatching(inputs, channelMask, vertexStride, declaration,
                                                         maxVertices, maxIndices, kind);
    }
    void DynamicBatchSprite(const Matrix4x4f& matrix, const SpriteVertex* vertices, int32_t vertexCount,
                            const uint16_t* indices, int32_t indexCount, ColorRGBA32 color) override
    {
        events.push_back("sprite " + std::to_string(vertexCount) + " " + std::to_string(indexCount) + " " +
                         std::to_string(color.r));
        BufferKeepingDevice::DynamicBatchSprite(matrix, vertices, vertexCount, indices, indexCount, color);
    }
    void EndDynamicBatching(uint32_t transformType) override
    {
        events.push_back("end");
        BufferKeepingDevice::EndDynamicBatching(transformType);
    }
    uint32_t GetNextCPUFence() override
    {
        events.push_back("next fence");
        // Reading does not advance the counter, so a batch that reads 7 here gets 7 again from
        // InsertCPUFence, and the next batch reads 8. Sprites can therefore be marked before the
        // fence they wait for is inserted.
        return nextFence;
    }
    uint32_t InsertCPUFence() override
    {
        events.push_back("fence");
        return nextFence++;
    }
    void WaitOnCPUFence(uint32_t fence) override { events.push_back("wait " + std::to_string(fence)); }

    std::vector<std::string> events;
    MemoryDynamicVBO* buffer = nullptr;
    uint32_t nextFence = 7;
};

// Material services that log what a sprite renderer writes into its block.
class BlockLoggingShaders final : public FakeShaderServices
{
public:
    void SetPropertyBlockTexture(MaterialPropertyBlock&, int32_t nameID, int32_t dimension,
                                 int32_t textureID) override
    {
        calls.push_back("texture " + Name(nameID) + " " + std::to_string(dimension) + " " +
                        std::to_string(textureID));
    }
    void SetPropertyBlockVector(MaterialPropertyBlock&, int32_t nameID, const Vector4f& value) override
    {
        calls.push_back("vector " + Name(nameID) + " " + Text(value.x) + " " + Text(value.y) + " " +
                        Text(value.z) + " " + Text(value.w));
    }
    void SetPropertyBlockFloat(MaterialPropertyBlock&, int32_t nameID, float value) override
    {
        calls.push_back("float " + Name(nameID) + " " + Text(value));
    }
    uint32_t ComputePropertyBlockHash(MaterialPropertyBlock&) override
    {
        // Logging the call shows that the hash is computed once, after the last value has been
        // written.
        calls.push_back("hash");
        return 0;
    }

private:
    // No property name registry runs here: every name is -1.
    static std::string Name(int32_t nameID) { return std::to_string(nameID); }
    // Scales by 1000 and cuts towards zero, which gives short exact strings: 1/64 = 0.015625
    // becomes 15, 1/32 becomes 31 and 64 becomes 64000.
    static std::string Text(float value) { return std::to_string(static_cast<int32_t>(value * 1000.0f)); }
};

// Shader facts of two textures: 11 (device ID 3, 64 x 32) and 12 (device ID 4, 16 x 16).
class ShaderFactTextures final : public NullPipelineTextureServices
{
public:
    bool FindRenderTexture(int32_t, RenderTextureTarget&) override { return false; }
    void ReleaseRenderTexture(int32_t) override {}
    bool FindTexture(int32_t, int32_t&, int32_t&) override { return false; }
    // An unknown ID returns false and leaves both outputs as the caller set them; the test with
    // texture 99 uses this as its missing texture.
    bool FindTextureShaderFacts(int32_t instanceID, int32_t& textureID, Vector4f& texelSize) override
    {
        if (instanceID == 11)
        {
            textureID = 3;
            texelSize = Vector4f(1.0f / 64.0f, 1.0f / 32.0f, 64.0f, 32.0f);
            return true;
        }
        if (instanceID == 12)
        {
            textureID = 4;
            texelSize = Vector4f(1.0f / 16.0f, 1.0f / 16.0f, 16.0f, 16.0f);
            return true;
        }
        return false;
    }
    void SetFilterMode(int32_t, int32_t) override {}
    void SetActiveRenderTexture(int32_t, int32_t, int32_t, uint32_t) override {}
};

class SpriteRendererTest : public RendererTestOn<SpriteDrawDevice>
{
protected:
    // A sprite of the rectangle at 100 pixels a unit whose polygon is a fan of `indexCount / 3` triangles
    // over `vertexCount` vertices (a quad: 4 and 6).
    static Sprite* MakeSprite(int32_t vertexCount = 4, int32_t indexCount = 6,
                              const Rectf& rect = Rectf(0.0f, 0.0f, 64.0f, 64.0f))
    {
        Sprite* sprite = Produce<Sprite>();
        sprite->SetRect(rect);
        SpriteRenderData& data = sprite->GetRenderData();
        // Vertices run in rows of two: a quad gets (0,0), (1,0), (0,1) and (1,1). All share one
        // texture coordinate, which makes a written vertex easy to check.
        for (int32_t index = 0; index < vertexCount; ++index)
            data.vertices.push_back(
                {Vector3f(static_cast<float>(index % 2), static_cast<float>(index / 2), 0.0f),
                 Vector2f(0.5f, 0.25f)});
        // Each triangle starts at vertex 0 and takes the next two neighbours: six indices give 0,
        // 1, 2, 0, 2, 3. The modulo keeps indices below vertexCount, and with no indices the body
        // never runs, so a count of 0 is not divided by.
        for (int32_t index = 0; index < indexCount; ++index)
            data.indices.push_back(
                static_cast<uint16_t>((index % 3 == 0 ? 0 : index % 3 + index / 3) % vertexCount));
        return sprite;
    }
    static SpriteRenderer& NewSpriteRenderer(Sprite* sprite, const char* name = "Sprite")
    {
        GameObject& gameObject = NewGameObject();
        gameObject.SetName(name);
        SpriteRenderer* renderer = Produce<SpriteRenderer>();
        gameObject.AddComponentInternal(renderer);
        // A null sprite becomes ID 0, meaning none. Setting the sprite here already writes its
        // textures to the property block, so services that should see those writes must be
        // installed before this helper is called.
        renderer->SetSprite(sprite != nullptr ? sprite->GetInstanceID() : 0);
        return *renderer;
    }
    static VertexInputMap PassChannels(uint32_t extra = 0)
    {
        // Position, colour and texture coordinate are always present. Of extra only the normal and
        // tangent bits count; other bits are ignored.
        VertexInputMap channels;
        channels.Set(kShaderChannelVertex, 0);
        channels.Set(kShaderChannelColor, 1);
        channels.Set(kShaderChannelTexCoord0, 2);
        if ((extra & ChannelBit(kShaderChannelNormal)) != 0)
            channels.Set(kShaderChannelNormal, 3);
        if ((extra & ChannelBit(kShaderChannelTangent)) != 0)
            channels.Set(kShaderChannelTangent, 4);
        return channels;
    }
    // Draws the renderers as one node list.
    static void DrawList(const std::vector<SpriteRenderer*>& renderers)
    {
        // list.items points into nodes, so the pointer is taken only after the last push_back, and
        // nodes must outlive the call.
        std::vector<BatchedDraw> nodes;
        for (SpriteRenderer* renderer : renderers)
            nodes.push_back(Node(*renderer));
        BatchedDrawList list;
        list.items = nodes.data();
        list.count = static_cast<int32_t>(nodes.size());
        list.dynamicBatching = true;
        // The first renderer draws for the whole list, including the nodes of the others. An empty
        // vector must not be passed, because front() needs an element.
        renderers.front()->RenderMultiple(list, PassChannels());
    }
};

// The events of the batches only (begin, end, fences), without the per-sprite lines.
std::vector<std::string> BatchEvents(const std::vector<std::string>& events)
{
    // Searching at position 0 only makes rfind a prefix test; the chunk lines stay in as well, in
    // their order.
    std::vector<std::string> kept;
    for (const std::string& event : events)
        if (event.rfind("sprite", 0) != 0)
            kept.push_back(event);
    return kept;
}
} // namespace

TEST_F(SpriteRendererTest, ANewRendererHasTheSpriteDefaultsAndNoSlotWithoutTheDefaultMaterial)
{
    SpriteRenderer& renderer = NewSpriteRenderer(nullptr);
    EXPECT_EQ(renderer.GetRendererType(), kRendererSprite);
    EXPECT_EQ(renderer.GetColor(), ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(renderer.GetCastShadows(), 0);
    EXPECT_FALSE(renderer.GetReceiveShadows());
    EXPECT_EQ(renderer.GetReflectionProbeUsage(), 0);
    EXPECT_EQ(renderer.GetLightProbeUsage(), 0);
    EXPECT_TRUE(renderer.SupportsRenderMultiple());
    // No graphics start ran, so no default material was loaded: added from code, the renderer has no slot.
    renderer.ResetOnAdd();
    EXPECT_EQ(renderer.GetMaterialCount(), 0);
    EXPECT_EQ(SpriteRenderer::GetDefaultSpriteMaterial(), 0);
}

// 0.5 converted from sRGB to linear is about 0.214, and 0.214 x 255 rounds to 55; in gamma space
// 0.5 x 255 = 127.5 rounds to 128. 0 and 1 map to themselves. Alpha 0.5 gives 128 in linear space
// as well, since it skips the conversion.
TEST_F(SpriteRendererTest, TheVertexColourIsConvertedToLinearOnlyInLinearSpaceAndKeepsItsAlpha)
{
    SpriteRenderer& renderer = NewSpriteRenderer(nullptr);
    renderer.SetColor(ColorRGBA(1.0f, 0.5f, 0.0f, 1.0f));
    FakeColorSpaceSources sources;
    ScopedService<const ColorSpaceSources> installed(&sources);
    EXPECT_EQ(renderer.GetVertexColor(), ColorRGBA32(255, 55, 0, 255));
    // The colour space is looked up on each GetVertexColor call, so changing the installed source
    // is enough and the colour need not be set again.
    sources.colorSpace = kGammaColorSpace;
    EXPECT_EQ(renderer.GetVertexColor(), ColorRGBA32(255, 128, 0, 255));
    sources.colorSpace = kLinearColorSpace;
    renderer.SetColor(ColorRGBA(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(renderer.GetVertexColor(), ColorRGBA32(55, 55, 55, 128));
}

// A sprite is not split between batches: with 2046 indices used, two are left, too few for the
// next quad's six. The vertex count follows as 341 x 4 = 1364.
TEST_F(SpriteRendererTest, ListsAreCutIntoBatchesOfAtMost2048Indices)
{
    Sprite* quad = MakeSprite();
    std::vector<SpriteRenderer*> renderers;
    for (int32_t index = 0; index < 342; ++index)
        renderers.push_back(&NewSpriteRenderer(quad));
    // 341 quads of 6 indices fill 2046 indices; the 342nd starts the next batch.
    DrawList(renderers);
    EXPECT_THAT(BatchEvents(device->events),
                ElementsAre("batch 1364 2046", "next fence", "end", "chunk 1364 2046", "fence", "batch 4 6",
                            "next fence", "end", "chunk 4 6", "fence"));
    EXPECT_EQ(std::count(device->events.begin(), device->events.end(), "sprite 4 6 255"), 342);
}

TEST_F(SpriteRendererTest, ASpriteOfMoreIndicesThanABatchIsDrawnAloneAndANodeWithoutASpriteStaysInItsBatch)
{
    Sprite* quad = MakeSprite();
    // A fan of 3000 / 3 = 1000 triangles needs 1002 vertices, so no index wraps round, and 3000
    // indices exceed the limit of 2048.
    Sprite* large = MakeSprite(1002, 3000);
    DrawList({&NewSpriteRenderer(quad), &NewSpriteRenderer(nullptr), &NewSpriteRenderer(large),
              &NewSpriteRenderer(large), &NewSpriteRenderer(quad), &NewSpriteRenderer(nullptr)});
    // Six nodes make four batches: the first quad with the empty node after it, each large sprite
    // by itself, and the last quad with its empty node. The empty nodes add no sprite line and no
    // counts, so the small batches stay at 4 and 6.
    EXPECT_THAT(device->events,
                ElementsAre("batch 4 6", "next fence", "sprite 4 6 255", "end", "chunk 4 6", "fence",
                            "batch 1002 3000", "next fence", "sprite 1002 3000 255", "end", "chunk 1002 3000",
                            "fence", "batch 1002 3000", "next fence", "sprite 1002 3000 255", "end",
                            "chunk 1002 3000", "fence", "batch 4 6", "next fence", "sprite 4 6 255", "end",
                            "chunk 4 6", "fence"));

    // A list of sprites without geometry draws nothing.
    device->events.clear();
    // With nothing to count, no batch is begun and no fence is read or inserted.
    DrawList({&NewSpriteRenderer(nullptr), &NewSpriteRenderer(MakeSprite(0, 0))});
    EXPECT_THAT(device->events, IsEmpty());
}

// Both renderers share one sprite in one batch, so a single reading of the fence serves both. The
// device starts counting at 7, the batch inserts 7, and destroying the sprite waits for 7, so the
// batch that used the sprite is past before the sprite goes.
TEST_F(SpriteRendererTest, ABatchMarksItsSpritesWithTheFenceReadOnceAndTheSpriteWaitsForItWhenDestroyed)
{
    Sprite* quad = MakeSprite();
    DrawList({&NewSpriteRenderer(quad), &NewSpriteRenderer(quad)});
    EXPECT_EQ(std::count(device->events.begin(), device->events.end(), "next fence"), 1);
    device->events.clear();
    DestroyObjectByInstanceID(quad->GetInstanceID());
    EXPECT_THAT(device->events, ElementsAre("wait 7"));
}

TEST_F(SpriteRendererTest, ASingleDrawWritesTheSpriteAtTheIdentityWithNormalAndTangentForAPassReadingThem)
{
    Sprite* quad = MakeSprite();
    SpriteRenderer& renderer = NewSpriteRenderer(quad);
    renderer.Render(0, PassChannels(ChannelBit(kShaderChannelNormal) | ChannelBit(kShaderChannelTangent)));
    // A single draw goes straight into the dynamic buffer: one chunk, with neither a batch nor a
    // fence.
    EXPECT_THAT(device->events, ElementsAre("chunk 4 6"));
    // Position, normal, colour, uv0, tangent: 12 + 12 + 4 + 8 + 16 bytes.
    const std::vector<uint8_t>& bytes = device->buffer->Vertices();
    ASSERT_EQ(bytes.size(), 4u * 52u);
    // The last vertex starts at byte 3 x 52 = 156 and is MakeSprite's corner (1, 1). Its colour
    // sits at bytes 24 to 27 between the floats, so two copies step over it: bytes 0 to 23 fill
    // values 0 to 5, and bytes 28 to 51 fill values 6 to 11.
    const uint8_t* last = bytes.data() + 3 * 52;
    float values[13];
    std::memcpy(values, last, 12 + 12);
    std::memcpy(values + 6, last + 28, 8 + 16);
    EXPECT_THAT(std::vector<float>(values, values + 6), ElementsAre(1.0f, 1.0f, 0.0f, 0.0f, 0.0f, -1.0f));
    EXPECT_THAT(std::vector<float>(values + 6, values + 12),
                ElementsAre(0.5f, 0.25f, 1.0f, 0.0f, 0.0f, -1.0f));
    EXPECT_EQ(std::memcmp(last + 24, "\xff\xff\xff\xff", 4), 0);
    EXPECT_EQ(device->buffer->Indices(), quad->GetRenderData().indices);

    // Without a sprite, or with one without geometry, nothing is drawn.
    device->events.clear();
    NewSpriteRenderer(nullptr).Render(0, PassChannels());
    NewSpriteRenderer(MakeSprite(3, 0)).Render(0, PassChannels());
    EXPECT_THAT(device->events, IsEmpty());
}

TEST_F(SpriteRendererTest, ASlotBeyondTheFirstIsRefusedWithAWarningNamingTheGameObject)
{
    SpriteRenderer& renderer = NewSpriteRenderer(MakeSprite(), "Hero");
    ReportCapture reports;
    renderer.Render(1, PassChannels());
    // Slots 1 and 2 are each reported: the warning comes with both refused calls, not once per
    // renderer.
    renderer.Render(2, PassChannels());
    EXPECT_THAT(device->events, IsEmpty());
    ASSERT_TRUE(reports.ExpectReportCount(2));
    EXPECT_EQ(reports.Reports()[0].text,
              "Hero has more than 1 material attached to its SpriteRenderer. Use Debug "
              "Inspector to reset the SpriteRenderer's material list.");
    EXPECT_EQ(reports.Reports()[0].mode, static_cast<uint32_t>(kReportWarning));
    // The report carries no object ID, so the name in its text is what identifies the renderer.
    EXPECT_EQ(reports.Reports()[0].instanceID, 0);
}

TEST_F(SpriteRendererTest, TheSpritesTexturesGoIntoThePropertyBlockWhichTheDrawsHandToTheDevice)
{
    BlockLoggingShaders shaders;
    ShaderFactTextures textures;
    // Both services go in before the first renderer is made, because NewSpriteRenderer sets the
    // sprite, and its textures are looked up and written right then.
    ScopedMaterialsAndShadersServices installedShaders(&shaders);
    ScopedPipelineTextureServices installedTextures(&textures);
    Sprite* plain = MakeSprite();
    plain->GetRenderData().texture.SetInstanceID(11);
    Sprite* split = MakeSprite();
    split->GetRenderData().texture.SetInstanceID(99);
    split->GetRenderData().alphaTexture.SetInstanceID(12);

    SpriteRenderer& renderer = NewSpriteRenderer(plain);
    // Texture 11 resolves to device ID 3, followed by its texel size, and the hash comes last.
    // With no alpha texture set, neither a second texture nor the float is written.
    EXPECT_THAT(shaders.calls, ElementsAre("texture -1 2 3", "vector -1 15 31 64000 32000", "hash"));
    shaders.calls.clear();
    // The same sprite again changes nothing; another one writes its textures (a missing texture as 0).
    renderer.SetSprite(plain->GetInstanceID());
    EXPECT_THAT(shaders.calls, IsEmpty());
    renderer.SetSprite(split->GetInstanceID());
    // ID 99 is unknown, so texture 0 and a zero texel size replace what the former sprite wrote.
    // Alpha texture 12 becomes device ID 4 without a texel size of its own, and the float 1 logs
    // as 1000.
    EXPECT_THAT(shaders.calls, ElementsAre("texture -1 2 0", "vector -1 0 0 0 0", "texture -1 2 4",
                                           "float -1 1000", "hash"));
    shaders.calls.clear();
    renderer.Render(0, PassChannels());
    DrawList({&renderer});
    // Render and RenderMultiple each hand the block over once, and drawing neither rewrites nor
    // rehashes it.
    EXPECT_THAT(shaders.calls, ElementsAre("SetPropertyBlockOnDevice 0", "SetPropertyBlockOnDevice 0"));

    // Without a sprite nothing is written.
    shaders.calls.clear();
    renderer.SetSprite(0);
    EXPECT_THAT(shaders.calls, IsEmpty());
}

// 200 x 100 pixels at 100 a unit are 2 x 1 units, so the half sizes are 1 and 0.5, with 0.1 as
// depth. Scale 2 doubles all three, and the position moves only the world centre. The box comes
// from the rectangle: MakeSprite's vertices span 0 to 1 and would give another one.
TEST_F(SpriteRendererTest, BoundsAreTheSpritesAroundTheOriginAndTheWorldBoxAroundTheTransformedCorners)
{
    Sprite* sprite = MakeSprite(4, 6, Rectf(0.0f, 0.0f, 200.0f, 100.0f));
    SpriteRenderer& renderer = NewSpriteRenderer(sprite);
    Transform& transform = *renderer.GetGameObject()->GetTransformComponent();
    transform.SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    transform.SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    // The transform is changed directly, so the renderer is told before GetCleanTransformInfo is
    // asked; otherwise a box cached earlier could come back.
    renderer.SetTransformDirty();
    const TransformInfo& info = renderer.GetCleanTransformInfo();
    EXPECT_EQ(info.localAABB.m_Center, Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(info.localAABB.m_Extent, Vector3f(1.0f, 0.5f, 0.1f));
    EXPECT_EQ(info.worldAABB.m_Center, Vector3f(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(info.worldAABB.m_Extent, Vector3f(2.0f, 1.0f, 0.2f));
    // A uniform scale counts as a non-uniform one.
    EXPECT_EQ(info.transformType, 2);

    // SetSprite marks the bounds for renewal by itself, as no SetTransformDirty follows. Without a
    // sprite the box shrinks to a point that stays at the transform's position.
    renderer.SetSprite(0);
    const TransformInfo& empty = renderer.GetCleanTransformInfo();
    EXPECT_EQ(empty.localAABB.m_Extent, Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(empty.worldAABB.m_Center, Vector3f(5.0f, 0.0f, 0.0f));
}

// The size is 200 / 100 by 100 / 100 units. The pivot is the centre plus the offset as a share of
// the size: 0.5 + 50 / 200 = 0.75 across and 0.5 + 0 / 100 = 0.5 up.
TEST_F(SpriteRendererTest, ARectTransformAddedBesideASpriteRendererTakesTheSpritesSizeAndPivot)
{
    Sprite* sprite = MakeSprite(4, 6, Rectf(0.0f, 0.0f, 200.0f, 100.0f));
    sprite->SetOffset(Vector2f(50.0f, 0.0f));
    SpriteRenderer& renderer = NewSpriteRenderer(sprite);
    RectTransform* rect = Produce<RectTransform>();
    rect->Reset();
    renderer.GetGameObject()->AddComponentInternal(rect);
    // ResetOnAdd runs once the component is on the game object, since the sprite renderer beside
    // it is reached from there.
    rect->ResetOnAdd();
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(2.0f, 1.0f));
    EXPECT_EQ(rect->GetPivot(), Vector2f(0.75f, 0.5f));
}

namespace
{
// An animation module that keeps the bindings registered with it; it has no animators to skin meshes by.
class BindingTable final : public IAnimation
{
public:
    bool GetSkeletonIndices(Component&, const uint32_t*, size_t, uint16_t*) override { return false; }
    void RegisterBinding(int32_t classID, int32_t bindingType, IAnimationBinding* binding) override
    {
        registered.push_back({classID, bindingType, binding});
    }
    JobWaitHandle& GetAnimatorJobFence(Component&) override { return fence; }
    void CalculateSkinMatrices(const AnimatorSkinJobData&) override {}
    void UnregisterBinding(int32_t classID, int32_t bindingType) override
    {
        std::erase_if(registered, [&](const Entry& entry)
                      { return entry.classID == classID && entry.bindingType == bindingType; });
    }
    struct Entry
    {
        int32_t classID;
        int32_t bindingType;
        // Borrowed: the table does not delete it, and the pointer is meant for use only while the
        // binding is registered.
        IAnimationBinding* binding;
    };
    std::vector<Entry> registered;
    JobWaitHandle fence;
};

// The sprite renderer's class initialised with an animation module present.
class SpriteRendererAnimationTest : public SpriteRendererTest
{
protected:
    void SetUp() override
    {
        // The module has to be set first, because the base SetUp initialises the class, and that
        // is when its bindings are registered.
        SetVantorAnimation(&animation);
        SpriteRendererTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the base's clean-up still needs the module to unregister
        // from, so the pointer is cleared only after the check.
        SpriteRendererTest::TearDown();
        EXPECT_TRUE(animation.registered.empty()) << "the class's clean-up unregisters its binding";
        SetVantorAnimation(nullptr);
    }
    BindingTable animation;
};
} // namespace

TEST_F(SpriteRendererAnimationTest, TheSpriteIsBoundOnObjectReferenceCurvesOfItsPathOnly)
{
    // The renderer base's slot and material property bindings first, then the sprite renderer's own.
    ASSERT_EQ(animation.registered.size(), 3u);
    EXPECT_EQ(animation.registered[0].bindingType, 21);
    EXPECT_EQ(animation.registered[1].bindingType, 22);
    EXPECT_EQ(animation.registered[2].classID, SpriteRenderer::kClassID);
    EXPECT_EQ(animation.registered[2].bindingType, 23);
    const IAnimationBinding& binding = *animation.registered[2].binding;

    // The second case has the right path but is no reference curve, and "m_SpriteX" shows that the
    // whole path must match, not just its start.
    const struct
    {
        const char* path;
        bool objectReference;
        bool bound;
    } cases[] = {{"m_Sprite", true, true},
                 {"m_Sprite", false, false},
                 {"m_Color.r", true, false},
                 {"m_SpriteX", true, false}};
    for (const auto& curve : cases)
    {
        CurveBinding generated;
        // The 7 serves as a marker: a refused path must leave the attribute alone, and an accepted
        // one must overwrite it with 0.
        generated.attribute = 7;
        EXPECT_EQ(binding.GenerateBinding(curve.path, curve.objectReference, generated), curve.bound)
            << curve.path;
        EXPECT_EQ(generated.attribute, curve.bound ? 0u : 7u) << curve.path;
    }

    // Sampling sets the sprite as SetSprite does, bounds and all.
    Sprite* sprite = MakeSprite(4, 6, Rectf(0.0f, 0.0f, 200.0f, 100.0f));
    SpriteRenderer& renderer = NewSpriteRenderer(nullptr);
    CurveTarget target;
    target.target = &renderer;
    // The returned class ID names the kind of object the curve refers to, a Sprite, not the
    // renderer being animated.
    EXPECT_EQ(binding.BindTarget(renderer, CurveBinding{}, target), Sprite::kClassID);
    binding.SetPPtrValue(target, sprite->GetInstanceID());
    EXPECT_EQ(binding.GetPPtrValue(target), sprite->GetInstanceID());
    EXPECT_EQ(renderer.GetCleanTransformInfo().localAABB.m_Extent, Vector3f(1.0f, 0.5f, 0.1f));
    EXPECT_EQ(binding.GetFloatValue(target), 0.0f);
}
