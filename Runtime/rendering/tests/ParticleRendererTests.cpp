/*
 * Checks what ParticleRenderer computes without drawing: the frame table of a texture sheet, the
 * ranges of its settings, its stored form, its place in the scene and its bounds. Tests of the
 * table and the settings use a bare renderer after Reset(), while those of the scene and the
 * bounds build a whole particle system. A change in the particles reaches the scene in two steps,
 * StepEmitter() and then FlushPendingSceneUpdates(). Bounds are driven by writing the emitter's
 * frame info by hand and marking the renderer's bounds dirty.
 */
#include "Runtime/rendering/tests/ParticleRenderingFixture.h"

#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using ::testing::ElementsAre;

namespace
{
// A renderer's data as files of the older layout stored it: one count of sheet columns.
struct OlderRendererData
{
    float maxParticleSize = 0.5f;
    int32_t animatedTextureCount = 4;

    static const char* GetTypeString() { return "ParticleRenderer"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Version 1 tells this layout from the current one, whose root node has version 2. The
        // stored count of 4 has to end up in xTile, as this layout has no row count or cycles to
        // give.
        transfer.SetVersion(1);
        transfer.Transfer(maxParticleSize, "m_MaxParticleSize");
        transfer.Transfer(animatedTextureCount, "m_AnimatedTextureCount");
    }
};

// The tolerance is for sizes such as 1/3, which have no exact binary value.
void ExpectFrame(const ParticleUVFrame& frame, float u, float v, float width, float height)
{
    EXPECT_NEAR(frame.u, u, 1e-6f);
    EXPECT_NEAR(frame.v, v, 1e-6f);
    EXPECT_NEAR(frame.width, width, 1e-6f);
    EXPECT_NEAR(frame.height, height, 1e-6f);
}

void ExpectParticleNear(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

using ParticleRendererTest = ParticleRenderingTest;

TEST_F(ParticleRendererTest, TheFrameTableRunsLeftToRightFromTheTopRowAndIsEmptyForOneTile)
{
    auto* renderer = Produce<ParticleRenderer>();
    renderer->Reset();
    UVAnimation& sheet = renderer->GetSettings().uvAnimation;
    sheet.xTile = 4;
    sheet.yTile = 2;
    EXPECT_TRUE(renderer->RebuildUVFrames());
    ASSERT_EQ(renderer->GetUVFrameCount(), 8);
    // Frame i lies in column i % xTile and row i / xTile counted from the top, while v grows
    // upwards. In the 4 x 2 sheet frame 3 is the end of the top row, (0.75, 0.5), and frame 4
    // starts the bottom row at (0, 0).
    ExpectFrame(renderer->GetUVFrames()[0], 0.0f, 0.5f, 0.25f, 0.5f);
    ExpectFrame(renderer->GetUVFrames()[3], 0.75f, 0.5f, 0.25f, 0.5f);
    ExpectFrame(renderer->GetUVFrames()[4], 0.0f, 0.0f, 0.25f, 0.5f);

    sheet.xTile = 1;
    sheet.yTile = 1;
    // False says that there is no table afterwards. A single tile and a sheet that is too large
    // both give it, and the table of 8 from before must be gone, not left behind.
    EXPECT_FALSE(renderer->RebuildUVFrames());
    EXPECT_EQ(renderer->GetUVFrameCount(), 0);
    EXPECT_EQ(renderer->GetUVFrames(), nullptr);

    // The rebuild raises a tile count of 0 itself, before any consistency check.
    sheet.xTile = 0;
    sheet.yTile = 3;
    EXPECT_TRUE(renderer->RebuildUVFrames());
    // The raised count is written back into the settings, which `sheet` refers to. One column of
    // three rows gives 3 frames, the last one at the bottom with v = 0.
    EXPECT_EQ(sheet.xTile, 1);
    EXPECT_EQ(renderer->GetUVFrameCount(), 3);
    ExpectFrame(renderer->GetUVFrames()[2], 0.0f, 0.0f, 1.0f, 1.0f / 3.0f);

    // A sheet whose table would not fit a 32-bit byte count gets none.
    sheet.xTile = 65536;
    sheet.yTile = 65536;
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, so a size check made after a 32-bit
    // multiplication would not notice it.
    EXPECT_FALSE(renderer->RebuildUVFrames());
    EXPECT_EQ(renderer->GetUVFrameCount(), 0);
    // A negative count is refused as well, before it can be turned into a huge unsigned size.
    EXPECT_FALSE(renderer->ResizeUVFrames(-5));
}

TEST_F(ParticleRendererTest, ResetAndTheConsistencyCheckKeepTheSettingsInRange)
{
    auto* renderer = Produce<ParticleRenderer>();
    renderer->Reset();
    const ParticleRendererSettings& s = renderer->GetSettings();
    EXPECT_EQ(s.stretchParticles, kParticleBillboard);
    EXPECT_EQ(s.lengthScale, 2.0f);
    EXPECT_EQ(s.maxParticleSize, 0.25f);
    EXPECT_EQ(s.uvAnimation.cycles, 1.0f);
    EXPECT_FALSE(renderer->IsRenderable());

    // The rows cover values below the range, NaN, and values that must pass unchanged. NaN needs
    // its own row because each ordered comparison with it is false: a clamp written as "if below
    // 0, set 0" would let it through. EXPECT_EQ catches a NaN that stays, since NaN equals
    // nothing.
    const struct
    {
        float maxParticleSize;
        int32_t xTile, yTile;
        float cycles;
        float expectedSize;
        int32_t expectedX, expectedY;
        float expectedCycles;
    } cases[] = {
        {-1.0f, 0, -3, -2.0f, 0.0f, 1, 1, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 2, 5, std::numeric_limits<float>::quiet_NaN(), 0.0f, 2, 5,
         0.0f},
        {0.5f, 3, 1, 2.5f, 0.5f, 3, 1, 2.5f},
    };
    for (const auto& c : cases)
    {
        // The same renderer serves all rows, so each row writes all four checked fields and
        // nothing carries over from the row before.
        ParticleRendererSettings& settings = renderer->GetSettings();
        settings.maxParticleSize = c.maxParticleSize;
        settings.uvAnimation = {c.xTile, c.yTile, c.cycles};
        renderer->CheckConsistency();
        EXPECT_EQ(settings.maxParticleSize, c.expectedSize) << c.maxParticleSize;
        EXPECT_EQ(settings.uvAnimation.xTile, c.expectedX) << c.xTile;
        EXPECT_EQ(settings.uvAnimation.yTile, c.expectedY) << c.yTile;
        EXPECT_EQ(settings.uvAnimation.cycles, c.expectedCycles) << c.cycles;
    }
    renderer->Reset();
    EXPECT_EQ(renderer->GetSettings().maxParticleSize, 0.25f);
}

// Covers three things in turn: the described layout, a round trip through the current form, and a
// read of the older form. The names, order and sizes of the fields are what stored data relies on,
// so a failure in the first part means that the format has changed.
TEST_F(ParticleRendererTest, TheStoredFormIsVersionTwoAndTheOlderLayoutReadsItsCountIntoTheColumns)
{
    auto* source = Produce<ParticleRenderer>();
    source->Reset();
    TypeTree tree;
    BuildStoredTree(*source, tree);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 2);
    const std::vector<std::string> lines = DescribeTree(tree);
    // The iterator arithmetic below needs at least nine lines. Only the last nine are compared, so
    // whatever the tree lists before the renderer's own fields may change freely.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_THAT(std::vector<std::string>(lines.end() - 9, lines.end()),
                ElementsAre("  m_CameraVelocityScale float 0x0 4", "  m_StretchParticles int 0x800 4",
                            "  m_LengthScale float 0x800 4", "  m_VelocityScale float 0x0 4",
                            "  m_MaxParticleSize float 0x0 4", "  UV Animation UVAnimation 0x0 12",
                            "    x Tile int 0x800 4", "    y Tile int 0x800 4", "    cycles float 0x800 4"));

    ParticleRendererSettings& s = source->GetSettings();
    // The stretch mode, the tile counts and the cycles now differ from what Reset() gives the
    // copy, so equal values afterwards can only come from the bytes.
    s.cameraVelocityScale = 0.5f;
    s.stretchParticles = kParticleStretchBehind;
    s.velocityScale = 3.0f;
    s.uvAnimation = {4, 2, 3.0f};
    const std::vector<uint8_t> bytes = WriteToBytes(*source);
    auto* copy = Produce<ParticleRenderer>();
    copy->Reset();
    // The returned count must equal the size written: a reader out of step with the writer would
    // stop short or run past it.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->GetSettings().cameraVelocityScale, 0.5f);
    EXPECT_EQ(copy->GetSettings().stretchParticles, kParticleStretchBehind);
    EXPECT_EQ(copy->GetSettings().velocityScale, 3.0f);
    EXPECT_EQ(copy->GetSettings().uvAnimation.xTile, 4);
    EXPECT_EQ(copy->GetSettings().uvAnimation.yTile, 2);
    EXPECT_EQ(copy->GetSettings().uvAnimation.cycles, 3.0f);

    OlderRendererData older;
    StoredForm form = MakeStoredForm(older);
    // Columns of 1 must become 4 through the read, while rows of 3 and cycles of 2 must survive
    // it. None of these matches what a fresh Reset() or an overwrite with 0 would leave.
    copy->GetSettings().uvAnimation = {1, 3, 2.0f};
    // The older data holds just two fields, so it is read by the tree stored with it and not by
    // the current layout.
    ReadGuided(*copy, form.tree, form.bytes);
    EXPECT_EQ(copy->GetSettings().maxParticleSize, 0.5f);
    EXPECT_EQ(copy->GetSettings().uvAnimation.xTile, 4);
    EXPECT_EQ(copy->GetSettings().uvAnimation.yTile, 3);
    EXPECT_EQ(copy->GetSettings().uvAnimation.cycles, 2.0f);
    EXPECT_EQ(copy->GetSettings().lengthScale, 2.0f) << "a missing field keeps its value";
}

TEST_F(ParticleRendererTest, TheRendererIsInTheSceneExactlyWhileItsEmitterHasParticles)
{
    ParticleSystemParts system = NewSystem();
    VisibilityListener& listener = *Add<VisibilityListener>(*system.gameObject);
    Renderer::FlushPendingSceneUpdates(true);
    EXPECT_EQ(system.renderer->GetSceneHandle(), kInvalidSceneHandle) << "no particles yet";

    system.Add(Vector3f(0.0f, 0.0f, 5.0f));
    // The emitter does not emit, so this step adds nothing; it serves to queue the renderer, whose
    // emitter now has a particle. With ten seconds of life the particle outlasts the 0.1 second
    // step.
    system.emitter->StepEmitter(0.1f);
    EXPECT_TRUE(system.renderer->IsQueuedForSceneUpdate());
    Renderer::FlushPendingSceneUpdates(true);
    ASSERT_NE(system.renderer->GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_TRUE(system.renderer->IsRenderable());
    // No culling runs here, so visibility is reported by hand. It gives the later
    // OnBecameInvisible a visible state to end.
    system.renderer->RendererBecameVisible();

    // The last particle dies: at the next flush the renderer leaves the scene and hears it is invisible.
    system.Particles().clear();
    // Clearing the array goes past the emitter, which takes note of it in this step.
    system.emitter->StepEmitter(0.1f);
    Renderer::FlushPendingSceneUpdates(true);
    EXPECT_EQ(system.renderer->GetSceneHandle(), kInvalidSceneHandle);
    EXPECT_FALSE(system.renderer->IsRenderable());
    EXPECT_THAT(listener.messages, ElementsAre("OnBecameVisible", "OnBecameInvisible"));

    system.Add(Vector3f(0.0f, 0.0f, 5.0f));
    system.emitter->StepEmitter(0.1f);
    Renderer::FlushPendingSceneUpdates(true);
    EXPECT_NE(system.renderer->GetSceneHandle(), kInvalidSceneHandle);

    // Without an emitter the renderer leaves the pending list and keeps its renderable value.
    auto* alone = Add<ParticleRenderer>(CameraWorld::NewGameObject(Vector3f()));
    alone->GetGameObject()->Activate();
    alone->QueueSceneUpdate(true);
    Renderer::FlushPendingSceneUpdates(true);
    EXPECT_FALSE(alone->IsQueuedForSceneUpdate());
    EXPECT_FALSE(alone->IsRenderable());
    // Asking for bounds must work without an emitter too, and gives a box of no extent.
    const TransformInfo& info = alone->GetTransformInfo();
    EXPECT_EQ(info.worldAABB.m_Extent, Vector3f());
}

TEST_F(ParticleRendererTest, TheBoundsArePaddedByTheLargestHalfDiagonalInTheEmittersSpace)
{
    ParticleSystemParts system = NewSystem(true, Vector3f(3.0f, 0.0f, 0.0f));
    ParticleFrameInfo& info = system.emitter->GetFrameInfo();
    info.bounds = MinMaxAABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 0.0f, 0.0f));
    info.maxGrownSize = 1.0f;
    // The frame info was changed directly, so the bounds are marked dirty to have the next
    // GetTransformInfo() work them out from it.
    system.renderer->SetBoundsDirty();
    const TransformInfo& world = system.renderer->GetTransformInfo();
    ExpectParticleNear(world.worldAABB.m_Center, Vector3f(1.0f, 0.0f, 0.0f));
    // A square of size 1 has a half diagonal of 0.7071, which pads each axis whichever way the
    // particle turns. The half width of 1 along x becomes 1.7071. The local centre below is the
    // world centre less the emitter's position, 1 - 3 = -2.
    ExpectParticleNear(world.worldAABB.m_Extent, Vector3f(1.70710677f, 0.70710677f, 0.70710677f));
    ExpectParticleNear(world.localAABB.m_Center, Vector3f(-2.0f, 0.0f, 0.0f));
    EXPECT_TRUE(system.renderer->IsBoundsDirty()) << "the caller clears the flags";

    // Stretched behind: the tail of a particle at the origin moving along +x is in the box.
    system.renderer->GetSettings().stretchParticles = kParticleStretchBehind;
    system.Add(Vector3f(), 1.0f, Vector3f(10.0f, 0.0f, 0.0f));
    info.bounds = MinMaxAABB(Vector3f(), Vector3f());
    info.maxGrownSize = 0.0f;
    system.renderer->SetBoundsDirty();
    const AABB& stretched = system.renderer->GetTransformInfo().worldAABB;
    // The tail reaches 2 units against the velocity, in keeping with a length scale of 2 and a
    // size of 1. Bounds and padding were zeroed, so the whole extent comes from the tail.
    ExpectParticleNear(stretched.GetMin(), Vector3f(-2.0f, 0.0f, 0.0f));
    ExpectParticleNear(stretched.GetMax(), Vector3f(0.0f, 0.0f, 0.0f));

    // Local space: the box is turned into the world by the transform's rotation and position only.
    ParticleSystemParts local = NewSystem(false, Vector3f(0.0f, 1.0f, 0.0f));
    Transform& transform = *local.gameObject->GetTransformComponent();
    // A quaternion holds half the angle, so the sine and cosine of pi/4 make a turn of 90 degrees
    // about z.
    transform.SetRotation(Quaternionf(0.0f, 0.0f, std::sin(0.7853982f), std::cos(0.7853982f)));
    transform.SetLocalScale(Vector3f(5.0f, 5.0f, 5.0f));
    local.emitter->GetFrameInfo().bounds = MinMaxAABB(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f));
    local.renderer->SetBoundsDirty();
    const TransformInfo& turned = local.renderer->GetTransformInfo();
    ExpectParticleNear(turned.localAABB.m_Center, Vector3f(1.0f, 0.0f, 0.0f));
    // The turn takes (1, 0, 0) to (0, 1, 0) and the position adds 1 to y. Had the scale of 5 been
    // applied, y would be 6.
    ExpectParticleNear(turned.worldAABB.m_Center, Vector3f(0.0f, 2.0f, 0.0f));
}
} // namespace
