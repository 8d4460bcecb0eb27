/*
 * The tests start sprites, change one aspect of their quad at a time (size, anchor, plane,
 * truncation, clipping, UVs, camera) and compare the sprite's own vertices and UV rectangle with
 * what its recorded mesh received. Vertices are expected in the order top left, bottom left,
 * bottom right, top right, and the UV checks rely on the same order. Plain field writes such as
 * the anchor show up in the quad after the next call that rebuilds it, so the tests set fields
 * first and call SetSize or SetPlane afterwards. Upload counts are reset just before the change
 * being measured, because setting up the quad uploads too.
 */
#include "sprite_ui/sprites/SpriteTexts.h"
#include "support/SpriteFixture.h"

#include "Runtime/testsupport/ConsoleCapture.h"

#include <string>
#include <vector>

namespace
{
using namespace SpriteUI;
using OxlenEngine::Rect;
using Channel = TestEngineMeshes::Channel;

Rect3D WorldRect(float xMin, float yMin, float xMax, float yMax)
{
    Rect3D rect;
    rect.ConstructFromRect(Rect::MinMaxRect(xMin, yMin, xMax, yMax));
    return rect;
}

// Compares edges rather than position and size, so an error in one edge is reported by itself. The
// tolerance absorbs the float rounding of widths added to origins.
void ExpectUVRect(Rect actual, float xMin, float yMin, float xMax, float yMax)
{
    EXPECT_NEAR(actual.get_xMin(), xMin, 1e-6f);
    EXPECT_NEAR(actual.get_yMin(), yMin, 1e-6f);
    EXPECT_NEAR(actual.get_xMax(), xMax, 1e-6f);
    EXPECT_NEAR(actual.get_yMax(), yMax, 1e-6f);
}

class SpriteQuadTest : public SpriteTest
{
protected:
    // A started 4 × 2 quad showing the whole texture, anchored in its middle.
    SpriteRoot* MiddleQuad()
    {
        // With these settings the corners lie at x = ±2 and y = ±1, and UVs run from 0 to 1.
        // Cutting one unit off the width therefore removes 0.25 of the U range, and half a unit
        // off the height removes 0.25 of the V range, which the expected values below build on.
        // The anchor is a plain field, so it is set before SetSize.
        SpriteRoot* sprite = StartedSprite();
        sprite->anchor = AnchorPoint::MiddleCenter;
        sprite->SetUVRect({0.0f, 0.0f, 1.0f, 1.0f});
        sprite->SetSize(4.0f, 2.0f);
        return sprite;
    }

    // The sprite's resize callbacks go to a recorder.
    static void RecordResizes(SpriteRoot* sprite)
    {
        // A delegate needs the method's runtime record, so the recorder's method is looked up by
        // name in its class; if no name matched, the sprite would keep the delegate it had.
        // Calls() is read through the class, so tests need no pointer to the recorder.
        auto* recorder = script_runtime::New<ResizeRecorder>();
        for (const ScriptingMethodInfo* method : script_runtime::ClassOf<ResizeRecorder>()->methods)
            if (method->name == "OnResized")
                sprite->resizedDelegate = static_cast<SpriteResizedDelegate*>(OxlenEngine::Delegate::Create(
                    script_runtime::ClassOf<SpriteResizedDelegate>(), recorder, method));
    }
};

TEST_F(SpriteQuadTest, ADefaultQuadIsCentredAndItsMeshReceivesTheVerticesAndClockwiseTriangles)
{
    SpriteRoot* sprite = StartedSprite();
    // As a sprite class's Awake does.
    sprite->SetupMesh();
    sprite->SetSize(4.0f, 2.0f);
    const std::vector<Vector3> expected = {
        {-2.0f, 1.0f, 0.0f}, {-2.0f, -1.0f, 0.0f}, {2.0f, -1.0f, 0.0f}, {2.0f, 1.0f, 0.0f}};
    ExpectVertices(Vertices(sprite), expected);
    ExpectVertices(MeshOf(sprite).vertices, expected);
    // Both triangles share the diagonal from corner 3 to corner 1. The first goes top left, top
    // right, bottom left, and the second top right, bottom right, bottom left, which is clockwise
    // with x to the right and y up.
    EXPECT_EQ(MeshOf(sprite).triangles, (std::vector<int32_t>{0, 3, 1, 3, 2, 1}));
}

TEST_F(SpriteQuadTest, CounterClockwiseMirrorsTheCornersButNotTheUnclippedOnes)
{
    SpriteRoot* sprite = StartedSprite();
    sprite->anchor = AnchorPoint::UpperLeft;
    sprite->winding = SpriteWinding::CounterClockwise;
    // The mirroring negates x: the right edge, at 0 + 4 for a clockwise quad, lands at -4, while
    // the unclipped bottom right corner stays at +4.
    sprite->SetSize(4.0f, 2.0f);
    ExpectVertices(Vertices(sprite),
                   {{0.0f, 0.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, {-4.0f, -2.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}});
    ExpectVector(sprite->get_UnclippedTopLeft(), {0.0f, 0.0f, 0.0f});
    ExpectVector(sprite->get_UnclippedBottomRight(), {4.0f, -2.0f, 0.0f});
}

TEST_F(SpriteQuadTest, EveryAnchorOnEveryPlanePlacesTheCornersAroundTheOffset)
{
    struct Case
    {
        AnchorPoint anchor;
        Vector2 topLeft;
        Vector2 bottomRight;
    };
    // Corners are relative to the offset, and in every row the bottom right is the top left plus
    // (4, -2). FrameOffset shares its corners with MiddleCenter here, as the test gives the sprite
    // no frame of its own.
    const Case cases[] = {
        {AnchorPoint::UpperLeft, {0, 0}, {4, -2}},     {AnchorPoint::UpperCenter, {-2, 0}, {2, -2}},
        {AnchorPoint::UpperRight, {-4, 0}, {0, -2}},   {AnchorPoint::MiddleLeft, {0, 1}, {4, -1}},
        {AnchorPoint::MiddleCenter, {-2, 1}, {2, -1}}, {AnchorPoint::MiddleRight, {-4, 1}, {0, -1}},
        {AnchorPoint::LowerLeft, {0, 2}, {4, 0}},      {AnchorPoint::LowerCenter, {-2, 2}, {2, 0}},
        {AnchorPoint::LowerRight, {-4, 2}, {0, 0}},    {AnchorPoint::FrameOffset, {-2, 1}, {2, -1}},
    };
    // Three different components, so a corner written to the wrong axis cannot match by accident.
    const Vector3 o{10.0f, 20.0f, 30.0f};
    SpriteRoot* sprite = StartedSprite();
    sprite->offset = o;
    sprite->SetSize(4.0f, 2.0f);
    for (const Case& c : cases)
    {
        const Vector2 tl = c.topLeft;
        const Vector2 br = c.bottomRight;
        // Writing the anchor does not go through a setter; the SetPlane calls that follow bring
        // the new anchor into the vertices.
        sprite->anchor = c.anchor;
        SCOPED_TRACE("anchor " + std::to_string(static_cast<int>(c.anchor)));
        sprite->SetPlane(SpritePlane::XY);
        ExpectVertices(Vertices(sprite), {{o.x + tl.x, o.y + tl.y, o.z},
                                          {o.x + tl.x, o.y + br.y, o.z},
                                          {o.x + br.x, o.y + br.y, o.z},
                                          {o.x + br.x, o.y + tl.y, o.z}});
        // On XZ the quad's height runs along z and y stays at the offset. For UpperLeft the bottom
        // right corner (4, -2) becomes (14, 20, 28).
        sprite->SetPlane(SpritePlane::XZ);
        ExpectVertices(Vertices(sprite), {{o.x + tl.x, o.y, o.z + tl.y},
                                          {o.x + tl.x, o.y, o.z + br.y},
                                          {o.x + br.x, o.y, o.z + br.y},
                                          {o.x + br.x, o.y, o.z + tl.y}});
        // On YZ the quad's width runs along z and x stays at the offset. For UpperLeft the bottom
        // right corner becomes (10, 18, 34).
        sprite->SetPlane(SpritePlane::YZ);
        ExpectVertices(Vertices(sprite), {{o.x, o.y + tl.y, o.z + tl.x},
                                          {o.x, o.y + br.y, o.z + tl.x},
                                          {o.x, o.y + br.y, o.z + br.x},
                                          {o.x, o.y + tl.y, o.z + br.x}});
        // The plane is still YZ at this point, yet the unclipped corner is expected in XY terms:
        // it is stored before the plane's axes are applied.
        ExpectVector(sprite->unclippedTopLeft, {tl.x + o.x, tl.y + o.y, o.z});
    }
}

TEST_F(SpriteQuadTest, TruncationCutsEdgesAndUVsAndFullFractionsUntruncate)
{
    SpriteRoot* sprite = MiddleQuad();
    sprite->SetTextureSize(100, 100);
    // One texel of 100 is 0.01, so the inset moves the lower UV edges to 0.01 and the upper ones
    // to 0.99.
    sprite->SetTexelInset({1.0f, 1.0f});
    // The fraction is the part that remains, measured from the opposite edge: the right edge moves
    // to -2 + 0.5 × 4 = 0 and the left edge stays.
    sprite->TruncateRight(0.5f);
    EXPECT_TRUE(sprite->truncated);
    EXPECT_FLOAT_EQ(Vertices(sprite)[2].x, 0.0f);
    EXPECT_FLOAT_EQ(Vertices(sprite)[3].x, 0.0f);
    EXPECT_FLOAT_EQ(Vertices(sprite)[0].x, -2.0f);
    // frame.uvs.x + texelInsetUVMax.x + half the frame's UV width.
    EXPECT_NEAR(sprite->uvRect.get_xMax(), 0.0f - 0.02f + 0.5f, 1e-6f);
    // The inset's -0.02 is added whole and not scaled by the fraction, which gives 0.48 both in
    // the sprite's rectangle and in the mesh.
    EXPECT_NEAR(MeshOf(sprite).uv[2].x, 0.48f, 1e-6f);

    // A full fraction on one side ends the truncation of the others as well: the right edge cut
    // above returns to 2, and both stored corners return to 1.
    sprite->TruncateLeft(1.0f);
    EXPECT_FALSE(sprite->truncated);
    ExpectVector(sprite->truncTopLeft, {1.0f, 1.0f});
    ExpectVector(sprite->truncBottomRight, {1.0f, 1.0f});
    EXPECT_FLOAT_EQ(Vertices(sprite)[2].x, 2.0f);
    ExpectUVRect(sprite->uvRect, 0.01f, 0.01f, 0.99f, 0.99f);

    // Fractions are clamped: above 1 untruncates, below 0 keeps a quad of zero height at its bottom edge.
    sprite->TruncateTop(1.7f);
    EXPECT_FALSE(sprite->truncated);
    sprite->TruncateTop(-2.0f);
    EXPECT_TRUE(sprite->truncated);
    EXPECT_FLOAT_EQ(Vertices(sprite)[0].y, -1.0f);
    EXPECT_FLOAT_EQ(Vertices(sprite)[1].y, -1.0f);
}

TEST_F(SpriteQuadTest, ClippingCutsEachSideOrCollapsesTheQuadOntoTheRectangle)
{
    struct Case
    {
        const char* name;
        Rect3D clip;
        Vector2 topLeft;
        Vector2 bottomRight;
        // The part of the width or height that a cut from this side leaves; 1 means that the side
        // is not cut. Values may fall below 0 when the rectangle lies beyond the quad.
        float clipLeft, clipRight, clipTop, clipBottom;
        float uvXMin, uvYMin, uvXMax, uvYMax;
    };
    // For "crossing left" the cut at x = -1 removes 1 of 4 units, so clipLeft is 0.75 and the UVs
    // start at 0.25. For "wholly left" the rectangle ends at x = -5, 7 units from the quad's right
    // edge, so clipRight is 1 - 7 / 4 = -0.75. The UVs do not follow it below 0: they collapse to
    // zero width at the edge nearest the rectangle.
    const Case cases[] = {
        {"wholly left", WorldRect(-10, -5, -5, 5), {-5, 1}, {-5, -1}, 1, -0.75f, 1, 1, 0, 0, 0, 1},
        {"wholly right", WorldRect(5, -5, 10, 5), {5, 1}, {5, -1}, -0.75f, 1, 1, 1, 1, 0, 1, 1},
        {"crossing left", WorldRect(-1, -5, 10, 5), {-1, 1}, {2, -1}, 0.75f, 1, 1, 1, 0.25f, 0, 1, 1},
        {"crossing right", WorldRect(-10, -5, 1, 5), {-2, 1}, {1, -1}, 1, 0.75f, 1, 1, 0, 0, 0.75f, 1},
        {"crossing top", WorldRect(-10, -5, 10, 0.5f), {-2, 0.5f}, {2, -1}, 1, 1, 0.75f, 1, 0, 0, 1, 0.75f},
        {"crossing bottom",
         WorldRect(-10, -0.5f, 10, 5),
         {-2, 1},
         {2, -0.5f},
         1,
         1,
         1,
         0.75f,
         0,
         0.25f,
         1,
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpriteRoot* sprite = MiddleQuad();
        sprite->SetClippingRect(c.clip);
        EXPECT_TRUE(sprite->clipped);
        ExpectVertices(Vertices(sprite), {{c.topLeft.x, c.topLeft.y, 0.0f},
                                          {c.topLeft.x, c.bottomRight.y, 0.0f},
                                          {c.bottomRight.x, c.bottomRight.y, 0.0f},
                                          {c.bottomRight.x, c.topLeft.y, 0.0f}});
        EXPECT_FLOAT_EQ(sprite->clipLeft, c.clipLeft);
        EXPECT_FLOAT_EQ(sprite->clipRight, c.clipRight);
        EXPECT_FLOAT_EQ(sprite->clipTop, c.clipTop);
        EXPECT_FLOAT_EQ(sprite->clipBottom, c.clipBottom);
        ExpectUVRect(sprite->uvRect, c.uvXMin, c.uvYMin, c.uvXMax, c.uvYMax);
        // Unclipped corners are those before clipping.
        ExpectVector(sprite->unclippedBottomRight, {2.0f, -1.0f, 0.0f});
    }
}

TEST_F(SpriteQuadTest, TheClippedFlagClipsOnceAndUnclipsWhenCleared)
{
    SpriteRoot* sprite = MiddleQuad();
    sprite->SetClippingRect(WorldRect(-1, -5, 10, 5));
    sprite->set_Clipped(false);
    EXPECT_FALSE(sprite->clipped);
    EXPECT_FLOAT_EQ(Vertices(sprite)[0].x, -2.0f);
    ExpectUVRect(sprite->uvRect, 0.0f, 0.0f, 1.0f, 1.0f);

    // The rectangle survives unclipping, so setting the flag is enough to cut the left edge at -1
    // again.
    sprite->set_Clipped(true);
    EXPECT_FLOAT_EQ(Vertices(sprite)[0].x, -1.0f);
    meshes.ResetUploads();
    // The flag is already set, so nothing is recomputed and no vertices are uploaded. Counting
    // uploads is what shows this, since the vertices would look the same either way.
    sprite->set_Clipped(true);
    EXPECT_EQ(MeshOf(sprite).uploads[Channel::kVertices], 0);

    // An exempt sprite ignores both ways of unclipping and keeps the state it had, here clipped.
    sprite->exemptFromClipping = true;
    sprite->set_Clipped(false);
    sprite->Unclip();
    EXPECT_TRUE(sprite->clipped);
}

TEST_F(SpriteQuadTest, SizingReappliesTheStoredSizeAndFiresTheCallbackOnlyWithAMesh)
{
    SpriteRoot* sprite = MiddleQuad();
    RecordResizes(sprite);
    meshes.ResetUploads();
    // CalcSize applies the stored 4 × 2 again, with one callback and one vertex upload although
    // the size is unchanged.
    sprite->CalcSize();
    EXPECT_EQ(ResizeRecorder::Calls(), (std::vector<std::string>{"4.000000 x 2.000000"}));
    EXPECT_EQ(MeshOf(sprite).uploads[Channel::kVertices], 1);

    // The filter is fetched before the mesh is removed, as the sprite cannot lead to it
    // afterwards.
    OxlenEngine::Component* filter = OwnMesh(sprite)->meshFilter;
    sprite->RemoveOwnMesh();
    // Without a mesh the call has no effect at all: the width stays 4 and the recorder still holds
    // its single entry.
    sprite->SetSize(8.0f, 8.0f);
    EXPECT_EQ(sprite->width, 4.0f);
    EXPECT_EQ(ResizeRecorder::Calls().size(), 1u);
    EXPECT_TRUE(SpriteUI::Exists(filter)) << "destroyed at the end of the frame, not at once";
    RunFrame();
    EXPECT_FALSE(SpriteUI::Exists(filter));
}

TEST_F(SpriteQuadTest, PixelConversionsFollowTheTextureSizeAndAZeroSizeGivesZero)
{
    SpriteRoot* sprite = StartedSprite();
    sprite->SetTextureSize(256, 256);
    // Pixel rows count from the top and V from the bottom, so pixel row 0 starts at V = 255 / 256.
    ExpectVector(sprite->PixelPointToUVInts(0, 0), {0.0f, 0.99609375f});
    // Sizes are only divided by the texture size, with no flip: 256 / 256 and 128 / 256.
    ExpectVector(sprite->PixelSizeToUVInts(256, 128), {1.0f, 0.5f});
    // One zero dimension is enough to zero both results, even though the height could still be
    // divided by.
    sprite->SetTextureSize(0, 256);
    ExpectVector(sprite->PixelPointToUVInts(10, 10), {0.0f, 0.0f});
    ExpectVector(sprite->PixelSizeToUVInts(10, 10), {0.0f, 0.0f});

    sprite->SetTextureSize(100, 100);
    sprite->SetUVRect({0.0f, 0.0f, 1.0f, 1.0f});
    sprite->SetTexelInset({1.0f, 1.0f});
    EXPECT_NEAR(MeshOf(sprite).uv[0].x, 0.01f, 1e-6f);
    EXPECT_NEAR(MeshOf(sprite).uv[2].x, 0.99f, 1e-6f);
}

TEST_F(SpriteQuadTest, EachChangeUploadsOnlyItsOwnChannel)
{
    struct Case
    {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing.
        void (*change)(SpriteRoot*);
        Channel channel;
    };
    const Case cases[] = {
        {"colour",
         [](SpriteRoot* s) {
             s->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
         },
         Channel::kColors},
        {"UVs",
         [](SpriteRoot* s) {
             s->SetUVRect({0.0f, 0.0f, 0.5f, 0.5f});
         },
         Channel::kUV},
        {"size", [](SpriteRoot* s) { s->SetSize(1.0f, 1.0f); }, Channel::kVertices},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpriteRoot* sprite = MiddleQuad();
        // MiddleQuad has already uploaded vertices and UVs, so counting has to start after it.
        meshes.ResetUploads();
        c.change(sprite);
        // Going through every channel also catches an upload that the change should not have
        // caused.
        for (int32_t channel = 0; channel < Channel::kChannelCount; ++channel)
        {
            // A vertex push recomputes the bounds with it.
            const bool expected =
                channel == c.channel || (channel == Channel::kBounds && c.channel == Channel::kVertices);
            EXPECT_EQ(MeshOf(sprite).uploads[channel], expected ? 1 : 0) << "channel " << channel;
        }
    }
}

TEST_F(SpriteQuadTest, CopyingTakesTheUVRectButNotTheFrameTruncationOrClipping)
{
    SpriteRoot* source = MiddleQuad();
    source->SetUVRect({0.5f, 0.5f, 0.25f, 0.25f});
    source->SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    source->TruncateRight(0.5f);
    source->SetClippingRect(WorldRect(-1, -5, 10, 5));
    SpriteRoot* copy = StartedSprite();
    copy->CopyFrom(source);
    // The source's rectangle is compared as it stands after truncation and clipping, so the copy
    // shows the cut UVs without carrying the flags.
    ExpectUVRect(copy->uvRect, source->uvRect.get_xMin(), source->uvRect.get_yMin(),
                 source->uvRect.get_xMax(), source->uvRect.get_yMax());
    // The source's frame starts at 0.5; the 1 shows that the copy kept its own frame.
    EXPECT_EQ(copy->frame.uvs.x, 1.0f);
    EXPECT_FALSE(copy->truncated);
    EXPECT_FALSE(copy->clipped);
    EXPECT_EQ(copy->anchor, AnchorPoint::MiddleCenter);
    EXPECT_EQ(copy->width, 4.0f);
    EXPECT_EQ(MeshOf(copy).colors[0].g, 1.0f);
}

TEST_F(SpriteQuadTest, TheCameraSetsThePixelWorldSizeOnlyOnceStarted)
{
    cameras.SetWorldUnitsPerPixel(camera, 0.5f);
    SpriteRoot* sprite = NewSprite();
    // The sprite has not started yet, so the call leaves both the camera and the pixel size unset.
    sprite->SetCamera(camera);
    EXPECT_EQ(sprite->renderCamera, nullptr);
    EXPECT_EQ(sprite->screenPixelWorldSize, 0.0f);

    sprite->pixelPerfect = true;
    sprite->SetTextureSize(256, 256);
    // A pixel-perfect sprite takes its size from the frame: 0.25 × 256 texels × 0.5 units is 32
    // wide, and 0.125 × 256 × 0.5 is 16 high. The fields are written before the frame that starts
    // the sprite.
    sprite->frame.uvs = {0.0f, 0.0f, 0.25f, 0.125f};
    RunFrame();
    EXPECT_EQ(sprite->renderCamera, camera);
    ExpectVector(sprite->cameraPixelSize, {640.0f, 480.0f});
    EXPECT_FLOAT_EQ(sprite->screenPixelWorldSize, 0.5f);
    EXPECT_FLOAT_EQ(sprite->width, 32.0f);
    EXPECT_FLOAT_EQ(sprite->height, 16.0f);
}

TEST_F(SpriteQuadTest, AManagedSpriteWithoutAManagerLogsAndHasNoMesh)
{
    // The object is created inactive so that managed can be set before activation, which is when
    // the missing manager is noticed and logged. The console capture must therefore be open before
    // Activate.
    GameObject* gameObject = NewGameObject("Orphan", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* sprite = AddBehaviour<SpriteRoot>(gameObject, "SpriteRoot");
    sprite->managed = true;
    ConsoleCapture console;
    gameObject->Activate();
    EXPECT_TRUE(console.Contains(std::string(SpriteTexts::kNoManagerBefore) + "Orphan" +
                                 SpriteTexts::kNoManagerAfter));
    EXPECT_EQ(sprite->spriteMesh, nullptr);
}
} // namespace
