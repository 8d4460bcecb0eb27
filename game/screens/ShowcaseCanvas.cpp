/*
 * Draws two fixed quads through canvas renderers, building their meshes by hand. Start calls Show
 * once for each renderer; Show has the corners made as a list of UI vertices, has that list turned
 * into a mesh, and then gives the renderer the mesh, material, colour and clip rectangle. This
 * happens once, and nothing here updates the quads later.
 */
#include "game/screens/ShowcaseCanvas.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/meshes/Mesh.h"

namespace Morrowcart
{
namespace
{
namespace api = OxlenEngine;

template <typename Element> ScriptingList<Element>* NewList()
{
    auto* list = script_runtime::New<ScriptingList<Element>>();
    list->Construct();
    return list;
}

// The quad's corners as UI vertices, white, the texture coordinates from (0, 0) to (1, 1).
ScriptingList<api::UIVertex>* QuadVertices(const ShowcaseRect& rect)
{
    ScriptingList<api::UIVertex>* vertices = NewList<api::UIVertex>();
    // Corners run lower left, upper left, upper right, lower right, and MeshOf's triangle indices
    // rely on this order. For the coloured quad at (340, -300), 100 by 100, the entry {1, 1} gives
    // the position (440, -200).
    const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const auto& [u, v] : corners)
    {
        api::UIVertex vertex{};
        vertex.position = {rect.x + u * rect.width, rect.y + v * rect.height, 0.0f};
        vertex.normal = {0.0f, 0.0f, -1.0f};
        vertex.color = api::UIVertex::s_DefaultColor;
        vertex.uv0 = {u, v};
        vertex.tangent = api::UIVertex::s_DefaultTangent;
        vertices->Add(vertex);
    }
    return vertices;
}

// The vertices split into the mesh's channels, drawn as two triangles.
api::Mesh* MeshOf(ScriptingList<api::UIVertex>* vertices)
{
    auto* positions = NewList<api::Vector3>();
    auto* colors = NewList<api::Color32>();
    auto* uv0s = NewList<api::Vector2>();
    auto* uv1s = NewList<api::Vector2>();
    auto* normals = NewList<api::Vector3>();
    auto* tangents = NewList<api::Vector4>();
    auto* indices = NewList<int32_t>();
    api::CanvasRenderer::SplitUIVertexStreams(vertices, positions, colors, uv0s, uv1s, normals, tangents,
                                              indices);
    auto* triangles = NewList<int32_t>();
    // Both triangles share the diagonal from corner 0 to corner 2: the first covers the upper left
    // half, the second the lower right.
    for (int32_t index : {0, 1, 2, 0, 2, 3})
        triangles->Add(index);
    auto* mesh = script_runtime::New<api::Mesh>();
    mesh->Construct();
    mesh->SetVertices(positions);
    mesh->SetNormals(normals);
    mesh->SetColors(colors);
    mesh->SetUVs(0, uv0s);
    mesh->SetTangents(tangents);
    mesh->SetTriangles(triangles, 0);
    return mesh;
}

void Show(api::CanvasRenderer* renderer, const ShowcaseRect& rect, api::Texture* texture, api::Color colour)
{
    // A missing renderer is skipped, so the other quad still gets drawn.
    if (!api::Object::op_Implicit(renderer))
        return;
    renderer->SetMesh(MeshOf(QuadVertices(rect)));
    renderer->SetMaterial(api::Canvas::GetDefaultCanvasMaterial(), texture);
    renderer->SetColor(colour);
    // The clip rectangle spans y from -310 to -230, so the lower 70 units of a quad from -300 to
    // -200 show.
    renderer->EnableRectClipping(api::Rect{kShowcaseClipRect.x, kShowcaseClipRect.y, kShowcaseClipRect.width,
                                           kShowcaseClipRect.height});
}
} // namespace

void ShowcaseCanvas::Start()
{
    Show(coloured, kShowcaseColouredQuad, api::Texture2D::get_whiteTexture(), kShowcaseQuadColour);
    Show(textured, kShowcaseTexturedQuad, picture, api::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void RegisterShowcaseCanvas(script_runtime::ImageBuilder& image)
{
    image.Class<ShowcaseCanvas, OxlenEngine::MonoBehaviour>("", "ShowcaseCanvas")
        .Field<&ShowcaseCanvas::coloured>("coloured")
        .Field<&ShowcaseCanvas::textured>("textured")
        .Field<&ShowcaseCanvas::picture>("picture")
        .Method<&ShowcaseCanvas::Start>("Start");
}
} // namespace Morrowcart
