/*
 * Builds a nine-part mesh for sprites that have a sliced-sprite call table and acts as the plain
 * quad mesh for others. set_Sprite makes that choice, and the other overrides branch on it.
 * BuildSlicedMesh reads the layout through the table, lets BuildEdges place the tile cuts, and
 * passes each piece to AddClippedQuad, which trims it and appends four vertices and two triangles
 * to shared lists. The lists are then copied into arrays for the engine mesh. The vertex colours
 * stay in a field so that SetColor can recolour without a rebuild.
 */
#include "sprite_ui/sprites/SlicedSpriteMesh.h"

#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/debug/Debug.h"
#include "script_api/math/Mathf.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/textures/Textures.h"
#include "sprite_ui/sprites/SpriteTexts.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"

#include <cmath>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Counted in vertices, four to a quad, so the warning starts at 75 quads. The mesh is still built
// in full.
constexpr int32_t kManyVertices = 300;

api::Rect MinMax(float xMin, float yMin, float xMax, float yMax)
{
    return api::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// The rectangle with each edge clamped into the clip rectangle.
api::Rect ClampInto(api::Rect r, api::Rect clip)
{
    // A piece wholly outside collapses onto the nearest edge: x from 5 to 8 clamped into 0 to 4
    // becomes 4 to 4, and AddClippedQuad drops a piece of zero width.
    return MinMax(api::Mathf::ClampFloat(r.get_xMin(), clip.get_xMin(), clip.get_xMax()),
                  api::Mathf::ClampFloat(r.get_yMin(), clip.get_yMin(), clip.get_yMax()),
                  api::Mathf::ClampFloat(r.get_xMax(), clip.get_xMin(), clip.get_xMax()),
                  api::Mathf::ClampFloat(r.get_yMax(), clip.get_yMin(), clip.get_yMax()));
}

// A new array holding the list's elements.
template <typename T> ScriptingArrayOf<T>* ArrayOf(ScriptingList<T>* list)
{
    ScriptingArrayOf<T>* array = NewKitArray<T>(static_cast<uint64_t>(list->GetCount()));
    for (int32_t i = 0; i < list->GetCount(); ++i)
        (*array)[i] = (*list)[i];
    return array;
}

void LogWarning(const char* text)
{
    api::Debug::LogWarning(ScriptingStringNew(text));
}
} // namespace

void SlicedSpriteMesh::Construct()
{
    xs = NewKitList<float>();
    ys = NewKitList<float>();
    vertexList = NewKitList<api::Vector3>();
    uvList = NewKitList<api::Vector2>();
    triangleList = NewKitList<int32_t>();
    SpriteMesh::Construct();
}

void SlicedSpriteMesh::set_Sprite(SpriteRoot* value)
{
    SpriteMesh::set_Sprite(value);
    // The pointer is the same object under another type. Calls on it go through the table with the
    // object as first argument, not through C++ virtual functions.
    sliced = SlicedSpriteCallsOf(value) != nullptr ? reinterpret_cast<ISlicedSprite*>(value) : nullptr;
}

void SlicedSpriteMesh::Init()
{
    // The old grid goes first, so the base class writes its quad into an empty mesh;
    // BuildSlicedMesh then replaces that quad.
    if (sliced != nullptr)
        if (api::Mesh* engineMesh = Alive(get_Mesh()))
            engineMesh->ClearKeepingLayout();
    SpriteMesh::Init();
    if (sliced != nullptr)
        BuildSlicedMesh();
}

void SlicedSpriteMesh::PushVertices()
{
    // Clipping cuts positions and UVs together, so neither is pushed alone. A caller that pushes
    // both rebuilds the mesh twice.
    if (sliced != nullptr)
        BuildSlicedMesh();
    else
        SpriteMesh::PushVertices();
}

void SlicedSpriteMesh::PushUVs()
{
    if (sliced != nullptr)
        BuildSlicedMesh();
    else
        SpriteMesh::PushUVs();
}

void SlicedSpriteMesh::SetColor(api::Color color)
{
    if (sliced == nullptr || mesh == nullptr)
    {
        SpriteMesh::SetColor(color);
        return;
    }
    api::Mesh* engineMesh = Alive(mesh);
    // The field holds one colour per vertex from the last full build. It is null before the first
    // one and after a build with an empty clip, when there is nothing to recolour.
    if (vertexColors == nullptr || engineMesh == nullptr)
        return;
    for (uint64_t i = 0; i < vertexColors->length; ++i)
        (*vertexColors)[i] = color;
    engineMesh->set_colors(vertexColors);
}

void SlicedSpriteMesh::SetWinding(SpriteWinding winding)
{
    if (sliced == nullptr || mesh == nullptr)
    {
        SpriteMesh::SetWinding(winding);
        return;
    }
    api::Mesh* engineMesh = Alive(mesh);
    ScriptingArrayOf<int32_t>* built = engineMesh != nullptr ? engineMesh->get_triangles() : nullptr;
    if (built == nullptr)
        return;
    // Swapping the last two indices turns a triangle over: 0, 1, 3 becomes 0, 3, 1, the clockwise
    // order AddClippedQuad writes. The bound leaves out an incomplete group at the end.
    for (uint64_t i = 0; i + 2 < built->length; i += 3)
        std::swap((*built)[i + 1], (*built)[i + 2]);
    engineMesh->set_triangles(built);
}

// Adds the cut positions along one axis. For start 0, end 10, offset 3 and tile 4 the cuts are -3,
// 1, 5, 9 and 13; an offset of -1 gives the same, as its remainder of -1 is raised to 3. The outer
// cuts may lie beyond the band, and the caller's clip rectangle trims them.
void SlicedSpriteMesh::BuildEdges(ScriptingList<float>* edges, bool stretched, float start, float end,
                                  float offset, float tile)
{
    // A tile of zero or less would never carry x up to end in the loop below, so the band is
    // stretched as one piece instead.
    if (!stretched && tile <= 0.0f)
    {
        LogWarning(SpriteTexts::kNoTileSize);
        stretched = true;
    }
    if (stretched)
    {
        edges->Add(start);
        edges->Add(end);
        return;
    }
    // Floored, so that the run starts at or before the band for negative offsets too.
    float remainder = std::fmod(offset, tile);
    if (remainder < 0.0f)
        remainder += tile;
    float x = start - remainder;
    edges->Add(x);
    do
    {
        x += tile;
        edges->Add(x);
    } while (x < end);
}

void SlicedSpriteMesh::BuildSlicedMesh()
{
    api::Mesh* engineMesh = Alive(get_Mesh());
    if (engineMesh == nullptr)
        return;
    // Cleared before the texture test, so a sprite without a texture shows nothing instead of its
    // old grid.
    engineMesh->ClearKeepingLayout();
    if (!Exists(texture))
        return;
    const api::Vector3 tl = sprite->get_MeshTopLeft();
    const api::Vector3 br = sprite->get_MeshBottomRight();
    api::Rect clip;
    // The clip is two-dimensional, in the axes of the sprite's plane; for YZ the horizontal axis
    // is z.
    switch (sprite->plane)
    {
    case SpritePlane::XZ:
        clip = MinMax(tl.x, br.z, br.x, tl.z);
        break;
    case SpritePlane::YZ:
        clip = MinMax(tl.z, br.y, br.z, tl.y);
        break;
    default:
        clip = MinMax(tl.x, br.y, br.x, tl.y);
        break;
    }
    if (clip.width <= 0.0f || clip.height <= 0.0f)
    {
        // Dropped so that SetColor does not write colours to a mesh that now has no vertices.
        vertexColors = nullptr;
        return;
    }
    xs->Clear();
    ys->Clear();
    vertexList->Clear();
    uvList->Clear();
    triangleList->Clear();

    const SlicedSpriteCalls& layout = *SlicedSpriteCallsOf(sliced);
    const api::Rect uv = layout.get_FrameUVRect(sliced);
    const float w = static_cast<float>(texture->get_width());
    const float h = static_cast<float>(texture->get_height());
    if (layout.get_AutoPixelScale(sliced))
    {
        const float size = layout.get_ScreenPixelWorldSize(sliced);
        // Written back to the sprite before get_PixelScale is read below, so this build already
        // uses the new scale.
        layout.set_PixelScale(sliced, {size, size});
    }
    const api::Vector2 pixelScale = layout.get_PixelScale(sliced);
    // World length of a whole texture: 256 pixels at 0.01 per pixel give 2.56.
    worldPerUV = {pixelScale.x * w, pixelScale.y * h};

    const api::Vector2 topLeftBorder = layout.get_TopLeftBorder(sliced);
    const api::Vector2 bottomRightBorder = layout.get_BottomRightBorder(sliced);
    // A 16-pixel border on that 256-pixel texture is 0.0625 in UV, and 0.0625 * 2.56 = 0.16 in
    // world units.
    const float l = topLeftBorder.x / w;
    const float t = topLeftBorder.y / h;
    const float r = bottomRightBorder.x / w;
    const float b = bottomRightBorder.y / h;

    const api::Vector3 utl = sprite->get_UnclippedTopLeft();
    const api::Vector3 ubr = sprite->get_UnclippedBottomRight();
    const api::Rect full = MinMax(utl.x, ubr.y, ubr.x, utl.y);
    const api::Rect inner = MinMax(full.x + l * worldPerUV.x, full.y + b * worldPerUV.y,
                                   full.get_xMax() - r * worldPerUV.x, full.get_yMax() - t * worldPerUV.y);
    // The UV size left between the borders: a frame 0.5 wide with two such borders leaves 0.375,
    // so one unstretched tile is 0.96 wide.
    const api::Vector2 cu{uv.width - l - r, uv.height - b - t};
    const api::Vector2 tile{worldPerUV.x * cu.x, worldPerUV.y * cu.y};
    const api::Vector2 tileOffset = layout.get_TileOffset(sliced);
    BuildEdges(xs, layout.get_StretchX(sliced), inner.x, inner.get_xMax(), tileOffset.x / w * worldPerUV.x,
               tile.x);
    BuildEdges(ys, layout.get_StretchY(sliced), inner.y, inner.get_yMax(), tileOffset.y / h * worldPerUV.y,
               tile.y);

    // Corners.
    AddClippedQuad(MinMax(full.x, full.y, inner.x, inner.y), {uv.x, uv.y, l, b}, clip);
    AddClippedQuad(MinMax(full.x, inner.get_yMax(), inner.x, full.get_yMax()),
                   {uv.x, uv.get_yMax() - t, l, t}, clip);
    AddClippedQuad(MinMax(inner.get_xMax(), inner.get_yMax(), full.get_xMax(), full.get_yMax()),
                   {uv.get_xMax() - r, uv.get_yMax() - t, r, t}, clip);
    AddClippedQuad(MinMax(inner.get_xMax(), full.y, full.get_xMax(), inner.y),
                   {uv.get_xMax() - r, uv.y, r, b}, clip);
    // Edges and centre, each cut by its own band.
    const int32_t columns = xs->GetCount() - 1;
    const int32_t rows = ys->GetCount() - 1;
    // A border of zero has no strip to tile. The corners above need no such test, as
    // AddClippedQuad drops a piece without area.
    if (l > 0.0f)
    {
        // The band keeps overhanging first and last tiles from running into the corners; clamping
        // it to the clip applies both limits at once.
        const api::Rect band = ClampInto(MinMax(full.x, inner.y, inner.x, inner.get_yMax()), clip);
        for (int32_t j = 0; j < rows; ++j)
            AddClippedQuad(MinMax(full.x, (*ys)[j], inner.x, (*ys)[j + 1]), {uv.x, uv.y + b, l, cu.y}, band);
    }
    if (t > 0.0f)
    {
        const api::Rect band =
            ClampInto(MinMax(inner.x, inner.get_yMax(), inner.get_xMax(), full.get_yMax()), clip);
        for (int32_t i = 0; i < columns; ++i)
            AddClippedQuad(MinMax((*xs)[i], inner.get_yMax(), (*xs)[i + 1], full.get_yMax()),
                           {uv.x + l, uv.get_yMax() - t, cu.x, t}, band);
    }
    if (r > 0.0f)
    {
        const api::Rect band =
            ClampInto(MinMax(inner.get_xMax(), inner.y, full.get_xMax(), inner.get_yMax()), clip);
        for (int32_t j = 0; j < rows; ++j)
            AddClippedQuad(MinMax(inner.get_xMax(), (*ys)[j], full.get_xMax(), (*ys)[j + 1]),
                           {uv.get_xMax() - r, uv.y + b, r, cu.y}, band);
    }
    if (b > 0.0f)
    {
        const api::Rect band = ClampInto(MinMax(inner.x, full.y, inner.get_xMax(), inner.y), clip);
        for (int32_t i = 0; i < columns; ++i)
            AddClippedQuad(MinMax((*xs)[i], full.y, (*xs)[i + 1], inner.y), {uv.x + l, uv.y, cu.x, b}, band);
    }
    // With FillCenter off the middle stays open. Otherwise both axes tile, so 4 columns and 3 rows
    // give up to 12 quads.
    if (layout.get_FillCenter(sliced))
    {
        const api::Rect band = ClampInto(inner, clip);
        for (int32_t i = 0; i < columns; ++i)
            for (int32_t j = 0; j < rows; ++j)
                AddClippedQuad(MinMax((*xs)[i], (*ys)[j], (*xs)[i + 1], (*ys)[j + 1]),
                               {uv.x + l, uv.y + b, cu.x, cu.y}, band);
    }

    const int32_t count = vertexList->GetCount();
    vertexColors = NewKitArray<api::Color>(static_cast<uint64_t>(count));
    for (int32_t i = 0; i < count; ++i)
        (*vertexColors)[i] = sprite->color;
    engineMesh->set_vertices(ArrayOf(vertexList));
    engineMesh->set_uv(ArrayOf(uvList));
    engineMesh->set_colors(vertexColors);
    // Set after the vertices, since the indices refer to them.
    engineMesh->set_triangles(ArrayOf(triangleList));
    engineMesh->RecalculateBounds();
    if (count >= kManyVertices)
        LogWarning(SpriteTexts::kManySlicedVertices);
}

void SlicedSpriteMesh::AddClippedQuad(api::Rect piece, api::Rect pieceUV, api::Rect clip)
{
    const api::Rect c = ClampInto(piece, clip);
    // This also protects the division below: a piece with no width or height clamps to an empty
    // rectangle and does not get that far.
    if (c.width <= 0.0f || c.height <= 0.0f)
        return;
    const api::Vector2 s{pieceUV.width / piece.width, pieceUV.height / piece.height};
    // Each UV edge moves in proportion to its world edge, so trimming does not squeeze the image:
    // a piece from 0 to 4 with UVs 0 to 0.5, cut on the left at 1, starts at UV 0.125.
    const api::Rect cuv = MinMax(pieceUV.x + (c.x - piece.x) * s.x, pieceUV.y + (c.y - piece.y) * s.y,
                                 pieceUV.get_xMax() - (piece.get_xMax() - c.get_xMax()) * s.x,
                                 pieceUV.get_yMax() - (piece.get_yMax() - c.get_yMax()) * s.y);
    // Taken before the four vertices are added, so it is the index of this quad's top-left one.
    const int32_t n = vertexList->GetCount();
    const api::Vector3 o = sprite->offset;
    // In each plane the order is top-left, bottom-left, bottom-right, top-right, and the UVs below
    // must follow it. The offset supplies the coordinate off the plane.
    switch (sprite->plane)
    {
    case SpritePlane::XZ:
        vertexList->Add({c.x, o.y, c.get_yMax()});
        vertexList->Add({c.x, o.y, c.y});
        vertexList->Add({c.get_xMax(), o.y, c.y});
        vertexList->Add({c.get_xMax(), o.y, c.get_yMax()});
        break;
    case SpritePlane::YZ:
        vertexList->Add({o.x, c.get_yMax(), c.x});
        vertexList->Add({o.x, c.y, c.x});
        vertexList->Add({o.x, c.y, c.get_xMax()});
        vertexList->Add({o.x, c.get_yMax(), c.get_xMax()});
        break;
    default:
        vertexList->Add({c.x, c.get_yMax(), o.z});
        vertexList->Add({c.x, c.y, o.z});
        vertexList->Add({c.get_xMax(), c.y, o.z});
        vertexList->Add({c.get_xMax(), c.get_yMax(), o.z});
        break;
    }
    uvList->Add({cuv.x, cuv.get_yMax()});
    uvList->Add({cuv.x, cuv.y});
    uvList->Add({cuv.get_xMax(), cuv.y});
    uvList->Add({cuv.get_xMax(), cuv.get_yMax()});
    const bool clockwise = sprite->winding == SpriteWinding::Clockwise;
    // Both rows split the quad along the diagonal from bottom-left to top-right, with opposite
    // facing. With n = 4 the first row gives 4, 5, 7, 7, 5, 6.
    const int32_t order[2][6] = {{0, 1, 3, 3, 1, 2}, {0, 3, 1, 3, 2, 1}};
    for (int32_t k : order[clockwise ? 1 : 0])
        triangleList->Add(n + k);
}

void RegisterSlicedSpriteMesh(script_runtime::ImageBuilder& image)
{
    using Mesh = SlicedSpriteMesh;
    image.Class<Mesh, SpriteMesh>("", "SlicedSpriteMesh")
        .Field<&Mesh::sliced>("sliced", kFieldAttributePrivate)
        .Field<&Mesh::xs>("xs", kFieldAttributePrivate)
        .Field<&Mesh::ys>("ys", kFieldAttributePrivate)
        .Field<&Mesh::vertexList>("vertexList", kFieldAttributePrivate)
        .Field<&Mesh::uvList>("uvList", kFieldAttributePrivate)
        .Field<&Mesh::vertexColors>("vertexColors", kFieldAttributePrivate)
        .Field<&Mesh::triangleList>("triangleList", kFieldAttributePrivate)
        .Field<&Mesh::worldPerUV>("worldPerUV", kFieldAttributePrivate)
        .Constructor<&Mesh::Construct>()
        .VirtualMethod<&Mesh::set_Sprite>("set_Sprite")
        .VirtualMethod<&Mesh::Init>("Init")
        .VirtualMethod<&Mesh::PushVertices>("PushVertices")
        .VirtualMethod<&Mesh::PushUVs>("PushUVs")
        .VirtualMethod<&Mesh::SetColor>("SetColor")
        .VirtualMethod<&Mesh::SetWinding>("SetWinding")
        .Method<&Mesh::BuildSlicedMesh>("BuildSlicedMesh")
        .Method<&Mesh::AddClippedQuad>("AddClippedQuad");
}
} // namespace SpriteUI
