/*
 * Checks the mesh that cuts a sprite into a grid of fixed corners and stretched or tiled bands. A
 * small test sprite supplies the layout, the fixture swaps a sliced mesh in for the sprite's own,
 * and the built arrays are read back as rectangles of position and UV. Most expected numbers
 * follow from a 100 × 50 sprite with 16-unit borders, whose centre spans x from -34 to 34 and y
 * from -9 to 9.
 */
#include "sprite_ui/sprites/SlicedSpriteMesh.h"
#include "sprite_ui/sprites/SpriteTexts.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/EngineSpriteFixture.h"

#include "Runtime/testsupport/ConsoleCapture.h"

#include <algorithm>
#include <vector>

namespace
{
using namespace SpriteUI;
using OxlenEngine::Rect;
using OxlenEngine::Vector2;

// A sprite laid out as a nine-part grid, as the sliced button is.
struct SlicedTestSprite : SpriteRoot
{
    // When false, the band along this axis is filled with repeated tiles instead of one stretched
    // piece.
    bool stretchY;
    bool stretchX;
    // In texels: x is the left border and y the top one; a zero drops that column or row from the
    // grid.
    Vector2 topLeftBorder;
    // In texels: x is the right border and y the bottom one.
    Vector2 bottomRightBorder;
    Vector2 tileOffset;
    bool fillCenter;
    Vector2 pixelScale;
    bool autoPixelScale;

    // Gives a value to the two fields whose neutral setting is not zero; a pixel scale of zero
    // would leave the borders and tiles without size.
    void Construct()
    {
        fillCenter = true;
        pixelScale = {1.0f, 1.0f};
        SpriteRoot::Construct();
    }
    // Both insets are added, the far edge having its own, so an inset that shrinks the far side
    // has to be negative.
    Rect get_FrameUVRect()
    {
        const Rect f = frame.uvs;
        return Rect::MinMaxRect(f.x + texelInsetUV.x, f.y + texelInsetUV.y, f.get_xMax() + texelInsetUVMax.x,
                                f.get_yMax() + texelInsetUVMax.y);
    }
    float get_ScreenPixelWorldSize() { return screenPixelWorldSize; }
    bool get_StretchY() { return stretchY; }
    bool get_StretchX() { return stretchX; }
    Vector2 get_TopLeftBorder() { return topLeftBorder; }
    Vector2 get_BottomRightBorder() { return bottomRightBorder; }
    Vector2 get_TileOffset() { return tileOffset; }
    bool get_FillCenter() { return fillCenter; }
    Vector2 get_PixelScale() { return pixelScale; }
    void set_PixelScale(Vector2 value) { pixelScale = value; }
    bool get_AutoPixelScale() { return autoPixelScale; }
};

// The base image comes first because SlicedTestSprite derives from a class registered there. The
// class declares ISlicedSprite, and the calls for that interface are registered for this type at
// the end.
void RegisterSlicedTestImage(script_runtime::ImageBuilder& image)
{
    RegisterSpriteTestImage(image);
    image.Class<SlicedTestSprite, SpriteRoot>("Tests", "SlicedTestSprite")
        .Implements(script_runtime::ClassOf<ISlicedSprite>())
        .Field<&SlicedTestSprite::stretchY>("stretchY")
        .Field<&SlicedTestSprite::stretchX>("stretchX")
        .Field<&SlicedTestSprite::topLeftBorder>("topLeftBorder")
        .Field<&SlicedTestSprite::bottomRightBorder>("bottomRightBorder")
        .Field<&SlicedTestSprite::tileOffset>("tileOffset")
        .Field<&SlicedTestSprite::fillCenter>("fillCenter")
        .Field<&SlicedTestSprite::pixelScale>("pixelScale")
        .Field<&SlicedTestSprite::autoPixelScale>("autoPixelScale")
        .Constructor<&SlicedTestSprite::Construct>();
    RegisterSlicedSpriteCalls<SlicedTestSprite>();
}

// One piece of a build: its four vertices and UVs.
struct Piece
{
    // Positions in sprite units; uv holds the matching texture area, so the two can be checked for
    // being cut in the same proportion.
    Rect area;
    Rect uv;
};

class SlicedSpriteMeshTest : public EngineSpriteTest
{
protected:
    SlicedSpriteMeshTest() : EngineSpriteTest(&RegisterSlicedTestImage) {}

    // A 100 × 50 sprite, centred, showing a whole 64 × 64 texture with borders of 16 texels, stretched both
    // ways; the sprite's own mesh replaced by a sliced one. The change lets the test adjust the layout before
    // the build.
    SlicedTestSprite* NewSliced(void (*change)(SlicedTestSprite*) = nullptr)
    {
        GameObject* gameObject = NewGameObject("Sliced", Vector3f(0.0f, 0.0f, 0.0f), false);
        // The renderer and its 64 × 64 texture are in place before the sprite is activated, since
        // borders in texels need a texture size.
        HandleOf<OxlenEngine::GameObject>(gameObject)
            ->AddComponent<OxlenEngine::MeshRenderer>()
            ->set_sharedMaterial(NewEngineMaterial(NewEngineTexture(64, 64)));
        auto* sprite = AddBehaviour<SlicedTestSprite>(gameObject, "SlicedTestSprite");
        sprite->stretchX = true;
        sprite->stretchY = true;
        sprite->topLeftBorder = {16.0f, 16.0f};
        sprite->bottomRightBorder = {16.0f, 16.0f};
        sprite->width = 100.0f;
        sprite->height = 50.0f;
        sprite->frame.uvs = {0.0f, 0.0f, 1.0f, 1.0f};
        if (change != nullptr)
            change(sprite);
        // Activation comes before the swap, so that the sprite's own start-up is done when the
        // sliced mesh takes over. The new mesh must be constructed and given its sprite before
        // SetupMesh builds the grid.
        gameObject->Activate();
        auto* sliced = script_runtime::New<SlicedSpriteMesh>();
        sliced->Construct();
        sliced->set_Sprite(sprite);
        sprite->SetupMesh();
        return sprite;
    }
    std::vector<Piece> Pieces(SpriteRoot* sprite)
    {
        const MeshArrays mesh = ArraysOf(sprite);
        std::vector<Piece> pieces;
        // A piece is four consecutive vertices, of which v + 1 is the lower-left corner and v + 3
        // the upper-right. The bound on v + 3 makes an empty mesh give no pieces.
        for (size_t v = 0; v + 3 < mesh.vertices.size(); v += 4)
            pieces.push_back(
                {Rect::MinMaxRect(mesh.vertices[v + 1].x, mesh.vertices[v + 1].y, mesh.vertices[v + 3].x,
                                  mesh.vertices[v + 3].y),
                 Rect::MinMaxRect(mesh.uv[v + 1].x, mesh.uv[v + 1].y, mesh.uv[v + 3].x, mesh.uv[v + 3].y)});
        return pieces;
    }
    // The x edges of the pieces lying in the centre row.
    std::vector<float> CentreColumns(SpriteRoot* sprite)
    {
        std::vector<float> edges;
        // Keeps the right edge of each piece that lies within the default centre, 50 - 16 = 34
        // across and 25 - 16 = 9 up. A layout whose centre reaches beyond that range yields
        // nothing.
        for (const Piece& piece : Pieces(sprite))
            if (piece.area.y == -9.0f && piece.area.get_yMax() == 9.0f && piece.area.x >= -34.0f &&
                piece.area.get_xMax() <= 34.0f)
                edges.push_back(piece.area.get_xMax());
        std::sort(edges.begin(), edges.end());
        return edges;
    }
    static std::vector<int32_t> FirstTwoTriangles(SpriteRoot* sprite)
    {
        const std::vector<int32_t> triangles = ArraysOf(sprite).triangles;
        // The two triangles of the first piece; the minimum keeps the range valid for a mesh with
        // fewer than six indices.
        return {triangles.begin(), triangles.begin() + std::min<size_t>(6, triangles.size())};
    }
    static void ExpectRect(Rect actual, float xMin, float yMin, float xMax, float yMax)
    {
        EXPECT_NEAR(actual.get_xMin(), xMin, 1e-4f);
        EXPECT_NEAR(actual.get_yMin(), yMin, 1e-4f);
        EXPECT_NEAR(actual.get_xMax(), xMax, 1e-4f);
        EXPECT_NEAR(actual.get_yMax(), yMax, 1e-4f);
    }
};

TEST_F(SlicedSpriteMeshTest, AStretchedGridHasFixedCornersAndAStretchedCentre)
{
    SlicedTestSprite* sprite = NewSliced();
    const std::vector<Piece> pieces = Pieces(sprite);
    // Nine pieces of four vertices; asserted because the checks below index up to piece 8.
    ASSERT_EQ(ArraysOf(sprite).vertices.size(), 36u);
    // Corners first: bottom-left, top-left, top-right, bottom-right; the centre last.
    ExpectRect(pieces[0].area, -50.0f, -25.0f, -34.0f, -9.0f);
    // A border of 16 out of 64 texels is 0.25 of the texture.
    ExpectRect(pieces[0].uv, 0.0f, 0.0f, 0.25f, 0.25f);
    ExpectRect(pieces[2].area, 34.0f, 9.0f, 50.0f, 25.0f);
    ExpectRect(pieces[8].area, -34.0f, -9.0f, 34.0f, 9.0f);
    ExpectRect(pieces[8].uv, 0.25f, 0.25f, 0.75f, 0.75f);
    EXPECT_EQ(ArraysOf(sprite).colors.size(), 36u);
    EXPECT_EQ(FirstTwoTriangles(sprite), (std::vector<int32_t>{0, 3, 1, 3, 2, 1}));
}

TEST_F(SlicedSpriteMeshTest, LayoutsChooseTheirPieces)
{
    struct Case
    {
        const char* name;
        void (*change)(SlicedTestSprite*);
        // Four per piece: without the centre 8 pieces give 32; three tiled columns over three rows
        // plus 6 side pieces make 15, so 60; without the left column 6 pieces give 24.
        size_t vertices;
        std::vector<float> centreEdges;
    };
    const Case cases[] = {
        {"no centre", [](SlicedTestSprite* s) { s->fillCenter = false; }, 32, {}},
        // Tiles of 32 units from inner.x, the last cut at inner.xMax.
        {"tiled", [](SlicedTestSprite* s) { s->stretchX = false; }, 60, {-2.0f, 30.0f, 34.0f}},
        {"offset 8",
         [](SlicedTestSprite* s) {
             // The run starts at -34 - 8 = -42, so tiles end at -10 and 22, and the third is cut
             // at 34.
             s->stretchX = false, s->tileOffset = {8.0f, 0.0f};
         },
         60,
         {-10.0f, 22.0f, 34.0f}},
        // A negative offset is taken floored: the run still starts before the band.
        {"offset -8",
         [](SlicedTestSprite* s) {
             // Floored, the run starts at -34 + 8 - 32 = -58, so tiles end at -26 and 6, and the
             // third is cut from 38 to 34.
             s->stretchX = false, s->tileOffset = {-8.0f, 0.0f};
         },
         60,
         {-26.0f, 6.0f, 34.0f}},
        {"no left border",
         [](SlicedTestSprite* s) {
             // The centre now begins at -50, outside the range CentreColumns accepts, hence no
             // edges.
             s->topLeftBorder = {0.0f, 16.0f};
         },
         24,
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SlicedTestSprite* sprite = NewSliced(c.change);
        EXPECT_EQ(ArraysOf(sprite).vertices.size(), c.vertices);
        EXPECT_EQ(CentreColumns(sprite), c.centreEdges);
    }
}

TEST_F(SlicedSpriteMeshTest, TheLastTiledColumnHasItsUVsCut)
{
    SlicedTestSprite* sprite = NewSliced([](SlicedTestSprite* s) { s->stretchX = false; });
    const std::vector<Piece> pieces = Pieces(sprite);
    // Centre tiles are written last and from left to right, so the final piece is the cut one.
    const Piece& lastCentre = pieces.back();
    ExpectRect(lastCentre.area, 30.0f, -9.0f, 34.0f, 9.0f);
    // Only 4 of the tile's 32 units remain, so the UV width is 0.5 × 4 / 32 = 0.0625, ending at
    // 0.3125.
    ExpectRect(lastCentre.uv, 0.25f, 0.25f, 0.3125f, 0.75f);
}

TEST_F(SlicedSpriteMeshTest, TruncationKeepsOnlyThePartsInsideWithTheirUVsCut)
{
    SlicedTestSprite* sprite = NewSliced();
    sprite->TruncateRight(0.5f);
    const std::vector<Piece> pieces = Pieces(sprite);
    // The right edge moves to x = 0, which removes the right column and leaves two columns of
    // three.
    ASSERT_EQ(pieces.size(), 6u);
    for (const Piece& piece : pieces)
        EXPECT_LE(piece.area.get_xMax(), 0.0f);
    const Piece& centre = pieces.back();
    ExpectRect(centre.area, -34.0f, -9.0f, 0.0f, 9.0f);
    // The centre keeps 34 of its 68 units, so its UVs end halfway, at 0.5.
    ExpectRect(centre.uv, 0.25f, 0.25f, 0.5f, 0.75f);

    sprite->TruncateRight(0.0f);
    EXPECT_TRUE(ArraysOf(sprite).vertices.empty());
    // An empty grid also drops its colour array, so code that uses vertexColors has to expect
    // null.
    EXPECT_EQ(static_cast<SlicedSpriteMesh*>(sprite->spriteMesh)->vertexColors, nullptr);
}

TEST_F(SlicedSpriteMeshTest, AColourChangeRewritesTheColoursOnlyAndWindingReversesEveryTriangle)
{
    SlicedTestSprite* sprite = NewSliced();
    // Vertices marked on the engine mesh behind the sliced mesh's back survive a colour change: it does not
    // rebuild the grid.
    OxlenEngine::Mesh* engineMesh = OwnMesh(sprite)->mesh;
    const std::vector<Vector3> built = ArraysOf(sprite).vertices;
    ScriptingArrayOf<Vector3>* marked = NewKitArray<Vector3>(built.size());
    // Only z is changed; a rebuild would write the positions anew and wipe out the 7.
    for (size_t i = 0; i < built.size(); ++i)
        (*marked)[i] = {built[i].x, built[i].y, 7.0f};
    engineMesh->set_vertices(marked);
    sprite->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    for (const Vector3& vertex : ArraysOf(sprite).vertices)
        EXPECT_EQ(vertex.z, 7.0f);
    EXPECT_EQ(ArraysOf(sprite).colors.size(), 36u);
    // The last of the 36 vertices is read, so a colour write that stopped early would show.
    EXPECT_EQ(ArraysOf(sprite).colors[35].r, 255);
    EXPECT_EQ(ArraysOf(sprite).colors[35].g, 0);

    sprite->SetWinding(SpriteWinding::Clockwise);
    // Swapping the last two indices reverses a triangle: 0, 3, 1 becomes 0, 1, 3.
    EXPECT_EQ(FirstTwoTriangles(sprite), (std::vector<int32_t>{0, 1, 3, 3, 1, 2}));
}

TEST_F(SlicedSpriteMeshTest, NoRoomForATileStretchesAndManyVerticesWarn)
{
    // Created before the sprites, because the warnings are issued while they are being built.
    ConsoleCapture console;
    SlicedTestSprite* noTile = NewSliced(
        [](SlicedTestSprite* s) {
            // The borders take 32 + 40 = 72 of the 64 texels, leaving no width for a tile; the
            // band is stretched and the usual nine pieces result.
            s->stretchX = false, s->topLeftBorder = {32.0f, 16.0f}, s->bottomRightBorder = {40.0f, 16.0f};
        });
    EXPECT_TRUE(console.Contains(SpriteTexts::kNoTileSize));
    EXPECT_EQ(ArraysOf(noTile).vertices.size(), 36u);

    SlicedTestSprite* fine = NewSliced(
        [](SlicedTestSprite* s) {
            // A quarter scale makes borders 4 and tiles 8 units, so the 92 × 42 centre needs 12 ×
            // 6 tiles. With the borders that is 14 × 8 = 112 pieces, or 448 vertices.
            s->stretchX = false, s->stretchY = false, s->pixelScale = {0.25f, 0.25f};
        });
    EXPECT_GE(ArraysOf(fine).vertices.size(), 300u);
    EXPECT_TRUE(console.Contains(SpriteTexts::kManySlicedVertices));
}
} // namespace
