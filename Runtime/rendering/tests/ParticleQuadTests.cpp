/*
 * Draws particles through the real renderer into a capturing vertex buffer and checks the quads
 * that come out. Each test sets up a particle system and settings, renders, and reads the written
 * vertices back four to a particle. Covered are when nothing is drawn, the billboard and its
 * rotation, the size limit, sorting, the sprite sheet, the stretched and flat modes and local
 * space. Expected corners can be worked out by hand because the view is the identity unless a test
 * changes it.
 */
#include "Runtime/gfx_device/BuiltinShaderValues.h"
#include "Runtime/rendering/particles/ParticleVertex.h"
#include "Runtime/rendering/tests/CapturingDynamicVBO.h"
#include "Runtime/rendering/tests/ParticleRenderingFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{
using Corners = std::array<Vector3f, 4>;

constexpr float kHalfPi = 1.5707964f;

// The camera's renderer draws particles given in camera space: the recording device's view matrix is the
// identity.
class ParticleQuadTest : public ParticleRenderingTest
{
protected:
    void Render(ParticleRenderer& renderer)
    {
        VertexInputMap channels;
        renderer.Render(0, channels);
    }
    std::vector<ParticleVertex> Vertices() const { return buffer->WrittenAs<ParticleVertex>(); }
    // A quad's corners come in the order upper left, upper right, lower right, lower left for an
    // unturned billboard. The bounds-checked access throws if fewer particles were drawn than the
    // test asks for.
    Corners CornersOf(size_t particle) const
    {
        const std::vector<ParticleVertex> vertices = Vertices();
        Corners corners;
        for (size_t corner = 0; corner < 4; ++corner)
            corners[corner] = vertices.at(particle * 4 + corner).position;
        return corners;
    }

    // Must stay declared before the buffer pointer, which is initialised from it.
    CapturingDevice capturing;
    CapturingDynamicVBO* buffer = capturing.buffer;
};

void ExpectCorners(const Corners& actual, const Corners& expected, float epsilon = 1e-4f)
{
    for (size_t corner = 0; corner < 4; ++corner)
    {
        SCOPED_TRACE(testing::Message() << "corner " << corner);
        EXPECT_NEAR(actual[corner].x, expected[corner].x, epsilon);
        EXPECT_NEAR(actual[corner].y, expected[corner].y, epsilon);
        EXPECT_NEAR(actual[corner].z, expected[corner].z, epsilon);
    }
}

TEST_F(ParticleQuadTest, NothingIsAskedOrDrawnWithoutParticlesOrWithoutAChunk)
{
    // This object has a renderer but no emitter; the system after it has an emitter but no
    // particles. Neither may even ask for vertices.
    auto* alone = Add<ParticleRenderer>(CameraWorld::NewGameObject(Vector3f()));
    Render(*alone);
    ParticleSystemParts system = NewSystem();
    Render(*system.renderer);
    EXPECT_EQ(buffer->requestedVertices, 0u);

    system.Add(Vector3f(0.0f, 0.0f, -10.0f));
    // With the chunk refused, the four vertices have been asked for but nothing may be written or
    // drawn.
    buffer->grantChunks = false;
    Render(*system.renderer);
    EXPECT_EQ(buffer->requestedVertices, 4u);
    EXPECT_EQ(buffer->draws, 0);
    EXPECT_TRUE(buffer->writtenBytes.empty());
}

TEST_F(ParticleQuadTest, ABillboardFacesTheCameraWithItsFrameAndTurnsByItsRotation)
{
    ParticleSystemParts system = NewSystem();
    system.Add(Vector3f(0.0f, 0.0f, -10.0f)).color = ColorRGBA32(10, 20, 30, 40);
    system.Add(Vector3f(0.0f, 0.0f, -10.0f)).rotation = kHalfPi;
    system.Add(Vector3f(0.0f, 0.0f, -10.0f));
    // The property block has to exist before the draw for the call that passes it to the device,
    // checked at the end, to appear.
    system.renderer->GetOrCreatePropertyBlock();
    capturing.device.answers.viewMatrix.SetTranslation(Vector3f(0.0f, 0.0f, -3.0f));
    // Drops the calls made during set-up, so the list below holds only what this one draw does.
    capturing.device.calls.clear();
    Render(*system.renderer);

    // 12 bytes of position, 12 of normal, 4 of colour and 8 of texture coordinates.
    EXPECT_EQ(buffer->requestedStride, 36u);
    EXPECT_EQ(buffer->requestedVertices, 12u);
    EXPECT_EQ(buffer->requestedKind, kPrimitiveQuads);
    EXPECT_EQ(buffer->draws, 1);
    // Size 1 reaches 0.5 each way, and the view's shift of -3 takes the depth from -10 to -13. The
    // camera transform is thus already in the vertices, which is why the device must draw them
    // with an identity view.
    const Corners square = {Vector3f(-0.5f, 0.5f, -13.0f), Vector3f(0.5f, 0.5f, -13.0f),
                            Vector3f(0.5f, -0.5f, -13.0f), Vector3f(-0.5f, -0.5f, -13.0f)};
    ExpectCorners(CornersOf(0), square);
    // A quarter turn moves every corner one place: Q0 where Q1 was, and so on.
    ExpectCorners(CornersOf(1), {square[1], square[2], square[3], square[0]});
    // After a turned particle every later one takes the turned formula, which at rotation 0 is the square.
    ExpectCorners(CornersOf(2), square);

    const std::vector<ParticleVertex> vertices = Vertices();
    const Vector2f uvs[4] = {Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0), Vector2f(0, 0)};
    for (size_t corner = 0; corner < 4; ++corner)
    {
        EXPECT_EQ(vertices[corner].normal, Vector3f(0.0f, 0.0f, 1.0f));
        EXPECT_EQ(vertices[corner].color, ColorRGBA32(10, 20, 30, 40));
        EXPECT_EQ(vertices[corner].uv.x, uvs[corner].x);
        EXPECT_EQ(vertices[corner].uv.y, uvs[corner].y);
    }
    // The view is the identity while the camera-space quads draw, then the camera's again.
    std::vector<std::string> viewCalls;
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    std::copy_if(capturing.device.calls.begin(), capturing.device.calls.end(), std::back_inserter(viewCalls),
                 [](const std::string& call) { return call.rfind("SetViewMatrix", 0) == 0; });
    EXPECT_THAT(viewCalls, testing::ElementsAre("SetViewMatrix 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1",
                                                "SetViewMatrix 1,0,0,0,0,1,0,0,0,0,1,0,0,0,-3,1"));
    EXPECT_THAT(shaders.calls, testing::Contains("SetPropertyBlockOnDevice 0"));
}

TEST_F(ParticleQuadTest, TheSizeIsLimitedToAShareOfTheViewsWidthAtTheParticlesDepth)
{
    // Guards the numbers below: 1154.7 is the view's width at the far plane, 1000 away.
    ASSERT_NEAR(camera->GetFarViewWidth(), 1154.7f, 0.1f);
    ParticleSystemParts system = NewSystem();
    system.Add(Vector3f(0.0f, 0.0f, -10.0f), 5.0f);
    system.Add(Vector3f(0.0f, 0.0f, -100.0f), 5.0f);
    Render(*system.renderer);
    // At depth 10 the view is 1154.7 x 10 / 1000 = 11.547 wide, and a quarter of that is 2.8868,
    // less than the size of 5. At depth 100 the limit is ten times larger and no longer matters.
    const float near = 2.8868f / 2.0f;
    ExpectCorners(CornersOf(0),
                  {Vector3f(-near, near, -10.0f), Vector3f(near, near, -10.0f), Vector3f(near, -near, -10.0f),
                   Vector3f(-near, -near, -10.0f)},
                  1e-3f);
    EXPECT_NEAR(CornersOf(1)[1].x, 2.5f, 1e-4f) << "the full size fits at depth -100";

    // An orthographic camera has one limit at every depth: 0.25 of its view's width of 10.
    camera->SetOrthographic(true);
    Render(*system.renderer);
    // The limit is 0.25 x 10 = 2.5, so half a side is 1.25 for both particles.
    EXPECT_NEAR(CornersOf(0)[1].x, 1.25f, 1e-4f);
    EXPECT_NEAR(CornersOf(1)[1].x, 1.25f, 1e-4f);
}

TEST_F(ParticleQuadTest, SortedBillboardsDrawBackToFrontAndLeaveTheArraySorted)
{
    ParticleSystemParts system = NewSystem();
    system.renderer->GetSettings().stretchParticles = kParticleSortedBillboard;
    for (float depth : {-5.0f, -20.0f, -10.0f})
        system.Add(Vector3f(0.0f, 0.0f, depth));
    Render(*system.renderer);
    for (size_t particle = 0; particle < 3; ++particle)
    {
        const float expected = std::array<float, 3>{-20.0f, -10.0f, -5.0f}[particle];
        EXPECT_EQ(CornersOf(particle)[0].z, expected);
        // Sorting rearranges the particle array itself and not a separate index, so an index or
        // reference taken before the draw may mean another particle afterwards.
        EXPECT_EQ(system.Particles()[particle].position.z, expected);
    }
}

TEST_F(ParticleQuadTest, TheSheetFrameFollowsTheShareOfLifeGoneTimesTheCycles)
{
    ParticleSystemParts system = NewSystem();
    // Four columns and two rows make 8 frames, each 0.25 wide and 0.5 high. Frame 0 is at the
    // upper left, so the first row starts at v = 0.5 and the second at 0.
    system.renderer->GetSettings().uvAnimation = {4, 2, 1.0f};
    Particle& particle = system.Add(Vector3f(0.0f, 0.0f, -10.0f));
    const struct
    {
        float cycles;
        float energy;
        Vector2f frameCorner;
    } cases[] = {
        {1.0f, 7.5f, Vector2f(0.5f, 0.5f)},  // frame 2
        {2.0f, 7.5f, Vector2f(0.0f, 0.0f)},  // frame 4
        {1.0f, 10.0f, Vector2f(0.0f, 0.5f)}, // frame 0
    };
    for (const auto& c : cases)
    {
        system.renderer->GetSettings().uvAnimation.cycles = c.cycles;
        // The settings are changed in place, so the frames are rebuilt before the draw.
        system.renderer->RebuildUVFrames();
        particle.energy = c.energy;
        Render(*system.renderer);
        const std::vector<ParticleVertex> vertices = Vertices();
        SCOPED_TRACE(testing::Message() << "cycles " << c.cycles << " energy " << c.energy);
        // Q3 carries the frame's lower-left corner, Q1 its upper-right.
        EXPECT_FLOAT_EQ(vertices[3].uv.x, c.frameCorner.x);
        EXPECT_FLOAT_EQ(vertices[3].uv.y, c.frameCorner.y);
        EXPECT_FLOAT_EQ(vertices[1].uv.x, c.frameCorner.x + 0.25f);
        EXPECT_FLOAT_EQ(vertices[1].uv.y, c.frameCorner.y + 0.5f);
    }
}

TEST_F(ParticleQuadTest, StretchedQuadsRunAlongTheMotionAndVanishAtRest)
{
    ParticleSystemParts system = NewSystem();
    ParticleRendererSettings& settings = system.renderer->GetSettings();
    Particle& particle = system.Add(Vector3f(0.0f, 0.0f, -10.0f), 1.0f, Vector3f(1.0f, 0.0f, 0.0f));

    // At speed 1 and size 1 this mode runs from the particle to 2 units ahead of it, while the
    // other runs the same length back against the motion. The side order is flipped in the second,
    // so its first corner is the lower one.
    settings.stretchParticles = kParticleStretchScreen;
    Render(*system.renderer);
    ExpectCorners(CornersOf(0), {Vector3f(0.0f, 0.5f, -10.0f), Vector3f(2.0f, 0.5f, -10.0f),
                                 Vector3f(2.0f, -0.5f, -10.0f), Vector3f(0.0f, -0.5f, -10.0f)});
    settings.stretchParticles = kParticleStretchBehind;
    Render(*system.renderer);
    ExpectCorners(CornersOf(0), {Vector3f(0.0f, -0.5f, -10.0f), Vector3f(-2.0f, -0.5f, -10.0f),
                                 Vector3f(-2.0f, 0.5f, -10.0f), Vector3f(0.0f, 0.5f, -10.0f)});

    // At rest relative to the (resting) camera neither mode has any width.
    particle.velocity = Vector3f();
    for (int32_t mode : {kParticleStretchScreen, kParticleStretchBehind})
    {
        settings.stretchParticles = mode;
        Render(*system.renderer);
        const Corners corners = CornersOf(0);
        // The three equalities together put all four corners on one x, exactly and not just
        // nearly.
        EXPECT_EQ(corners[0].x, corners[1].x) << mode;
        EXPECT_EQ(corners[2].x, corners[3].x) << mode;
        EXPECT_EQ(corners[0].x, corners[3].x) << mode;
    }
}

TEST_F(ParticleQuadTest, FlatSquaresLieInTheirPlanesAndARotationChangesOnlyTheDepthOfLaterOnes)
{
    ParticleSystemParts system = NewSystem();
    ParticleRendererSettings& settings = system.renderer->GetSettings();
    settings.stretchParticles = kParticleHorizontal;
    system.Add(Vector3f(0.0f, 0.0f, -10.0f));
    Render(*system.renderer);
    const Corners alone = CornersOf(0);
    // The square lies in the plane y = 0 and spreads along x and z, half a unit each way from the
    // particle.
    ExpectCorners(alone, {Vector3f(-0.5f, 0.0f, -9.5f), Vector3f(0.5f, 0.0f, -9.5f),
                          Vector3f(0.5f, 0.0f, -10.5f), Vector3f(-0.5f, 0.0f, -10.5f)});

    for (int32_t mode : {kParticleHorizontal, kParticleVertical})
    {
        settings.stretchParticles = mode;
        // Starts from an empty array, so the reference square is drawn with no turned particle
        // before it.
        system.Particles().clear();
        system.Add(Vector3f(0.0f, 0.0f, -10.0f));
        Render(*system.renderer);
        const Corners unturned = CornersOf(0);
        system.Particles().clear();
        system.Add(Vector3f(3.0f, 0.0f, -10.0f)).rotation = 0.3f;
        system.Add(Vector3f(0.0f, 0.0f, -10.0f));
        Render(*system.renderer);
        // The square after a turned one must land where it lay when drawn alone, z included.
        ExpectCorners(CornersOf(1), unturned);
    }

    // An upright square seen by a camera looking straight down has no width.
    camera->GetGameObject()->GetTransformComponent()->SetRotation(
        Quaternionf(std::sin(kHalfPi / 2.0f), 0.0f, 0.0f, std::cos(kHalfPi / 2.0f)));
    settings.stretchParticles = kParticleVertical;
    system.Particles().clear();
    system.Add(Vector3f(0.0f, 0.0f, -10.0f));
    Render(*system.renderer);
    const Corners down = CornersOf(0);
    EXPECT_EQ(down[0].x, down[1].x);
    EXPECT_EQ(down[2].x, down[3].x);
}

TEST_F(ParticleQuadTest, ALocalSpaceEmitterIsPlacedByItsTransformWithoutScale)
{
    ParticleSystemParts system = NewSystem(false, Vector3f(0.0f, 0.0f, -10.0f));
    system.gameObject->GetTransformComponent()->SetLocalScale(Vector3f(3.0f, 3.0f, 3.0f));
    system.Add(Vector3f(1.0f, 0.0f, 0.0f));
    Render(*system.renderer);
    // The position becomes (1, 0, -10) and the side stays 1. Had the scale of 3 been applied, the
    // centre would be at x = 3.
    ExpectCorners(CornersOf(0), {Vector3f(0.5f, 0.5f, -10.0f), Vector3f(1.5f, 0.5f, -10.0f),
                                 Vector3f(1.5f, -0.5f, -10.0f), Vector3f(0.5f, -0.5f, -10.0f)});
}
} // namespace
