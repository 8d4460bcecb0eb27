/*
 * Collects UI geometry in pooled lists and hands it on as a mesh or as a stream of vertex records.
 * Construction borrows the lists, the Add methods append to them, FillMesh or GetUIVertexStream
 * reads them out, and Dispose returns them. The lists are fetched together and set to null
 * together, so testing one of them for null tells whether the builder still owns its storage. The
 * last function describes the builder and the mesh modifier interface to the script runtime.
 */
#include "ui_package/core/VertexHelper.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/meshes/Mesh.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/InterfaceCalls.h"
#include "ui_package/core/ListPool.h"

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

// The first count that is refused: FillMesh accepts 64,999 vertices and raises at 65,000.
constexpr int32_t kVertexLimit = 65000;

// Appends the array's elements after whatever the list already holds. A null array adds nothing,
// so a channel for which the mesh returns null leaves its list empty.
template <typename Element> void AppendArray(ScriptingList<Element>* list, ScriptingArrayOf<Element>* array)
{
    if (array == nullptr)
        return;
    for (uint64_t i = 0; i < array->length; ++i)
        list->Add((*array)[i]);
}

// Turns a null reference into the script runtime's NullReferenceException before native code would
// dereference it. It serves both for arguments and for the lists of a disposed builder.
void RequireBuilderPart(const void* reference)
{
    if (reference == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
}
} // namespace

// Every list must come from the pool of its own element type, because Dispose hands it back to
// that same pool.
void VertexHelper::Construct()
{
    m_Positions = ListPool<api::Vector3>::Get();
    m_Colors = ListPool<api::Color32>::Get();
    m_Uv0 = ListPool<api::Vector2>::Get();
    m_Uv1 = ListPool<api::Vector2>::Get();
    m_Normals = ListPool<api::Vector3>::Get();
    m_Tangents = ListPool<api::Vector4>::Get();
    m_Indices = ListPool<int32_t>::Get();
}

// Borrows the lists first and then appends the mesh's arrays, so it is a constructor in its own
// right and must not follow Construct, which would replace list pointers that are still on loan.
void VertexHelper::ConstructFromMesh(api::Mesh* m)
{
    Construct();
    RequireBuilderPart(m);
    AppendArray(m_Positions, m->get_vertices());
    AppendArray(m_Colors, m->get_colors32());
    AppendArray(m_Uv0, m->get_uv());
    AppendArray(m_Uv1, m->get_uv2());
    AppendArray(m_Normals, m->get_normals());
    AppendArray(m_Tangents, m->get_tangents());
    AppendArray(m_Indices, m->GetIndices(0));
}

VertexHelper* VertexHelper::Make()
{
    auto* helper = script_runtime::New<VertexHelper>();
    helper->Construct();
    return helper;
}

// Testing the positions list is enough here, since Construct and Dispose treat all seven lists
// alike. The lists stay borrowed, so the builder can be filled again at once.
void VertexHelper::Clear()
{
    RequireBuilderPart(m_Positions);
    m_Positions->Clear();
    m_Colors->Clear();
    m_Uv0->Clear();
    m_Uv1->Clear();
    m_Normals->Clear();
    m_Tangents->Clear();
    m_Indices->Clear();
}

// The positions list stands for all vertex channels. The value is also the index that the next
// added vertex will get, which is how AddUIVertexQuad uses it.
int32_t VertexHelper::get_currentVertCount()
{
    RequireBuilderPart(m_Positions);
    return m_Positions->GetCount();
}

void VertexHelper::PopulateUIVertex(api::UIVertex& vertex, int32_t i)
{
    RequireBuilderPart(m_Positions);
    vertex.position = (*m_Positions)[i];
    vertex.color = (*m_Colors)[i];
    vertex.uv0 = (*m_Uv0)[i];
    vertex.uv1 = (*m_Uv1)[i];
    vertex.normal = (*m_Normals)[i];
    vertex.tangent = (*m_Tangents)[i];
}

// Overwrites a vertex that already exists and does not lengthen the lists; new vertices go through
// AddVert. Triangles that refer to index i pick up the change, since the index list is left alone.
void VertexHelper::SetUIVertex(api::UIVertex vertex, int32_t i)
{
    RequireBuilderPart(m_Positions);
    (*m_Positions)[i] = vertex.position;
    (*m_Colors)[i] = vertex.color;
    (*m_Uv0)[i] = vertex.uv0;
    (*m_Uv1)[i] = vertex.uv1;
    (*m_Normals)[i] = vertex.normal;
    (*m_Tangents)[i] = vertex.tangent;
}

void VertexHelper::FillMesh(api::Mesh* mesh)
{
    RequireBuilderPart(mesh);
    RequireBuilderPart(m_Positions);
    // The clearing comes before the limit test, so a caller that catches the exception finds the
    // old geometry gone.
    mesh->ClearKeepingLayout();
    if (m_Positions->GetCount() >= kVertexLimit)
        script_runtime::RaiseCoreException("System", "ArgumentException", Texts::kVertexLimit);
    // Vertex channels go in before the triangles, whose indices refer to them, and the bounds are
    // computed last, from the finished geometry.
    mesh->SetVertices(m_Positions);
    mesh->SetColors(m_Colors);
    mesh->SetUVs(0, m_Uv0);
    mesh->SetUVs(1, m_Uv1);
    mesh->SetNormals(m_Normals);
    mesh->SetTangents(m_Tangents);
    mesh->SetTriangles(m_Indices, 0);
    mesh->RecalculateBounds();
}

// The pointers are set to null after the release because the pools may lend the same lists to
// another builder, and a stale pointer would then write into foreign geometry. A second Dispose
// raises, as the positions pointer is already null.
void VertexHelper::Dispose()
{
    RequireBuilderPart(m_Positions);
    ListPool<api::Vector3>::Release(m_Positions);
    ListPool<api::Color32>::Release(m_Colors);
    ListPool<api::Vector2>::Release(m_Uv0);
    ListPool<api::Vector2>::Release(m_Uv1);
    ListPool<api::Vector3>::Release(m_Normals);
    ListPool<api::Vector4>::Release(m_Tangents);
    ListPool<int32_t>::Release(m_Indices);
    m_Positions = nullptr;
    m_Colors = nullptr;
    m_Uv0 = nullptr;
    m_Uv1 = nullptr;
    m_Normals = nullptr;
    m_Tangents = nullptr;
    m_Indices = nullptr;
}

// The other overloads end here, so this is where a vertex enters all six channels at once. Adding
// to each list in the same call keeps one index valid for all of them; a channel left out would
// shift every later vertex in it.
void VertexHelper::AddVert(api::Vector3 position, api::Color32 color, api::Vector2 uv0, api::Vector2 uv1,
                           api::Vector3 normal, api::Vector4 tangent)
{
    RequireBuilderPart(m_Positions);
    m_Positions->Add(position);
    m_Colors->Add(color);
    m_Uv0->Add(uv0);
    m_Uv1->Add(uv1);
    m_Normals->Add(normal);
    m_Tangents->Add(tangent);
}

void VertexHelper::AddVert(api::Vector3 position, api::Color32 color, api::Vector2 uv0)
{
    AddVert(position, color, uv0, api::Vector2{0.0f, 0.0f}, s_DefaultNormal, s_DefaultTangent);
}

void VertexHelper::AddVert(api::UIVertex v)
{
    AddVert(v.position, v.color, v.uv0, v.uv1, v.normal, v.tangent);
}

// Indices are stored as given, without a range check, so the caller must pass numbers of vertices
// that exist or will be added before the mesh is filled.
void VertexHelper::AddTriangle(int32_t idx0, int32_t idx1, int32_t idx2)
{
    RequireBuilderPart(m_Indices);
    m_Indices->Add(idx0);
    m_Indices->Add(idx1);
    m_Indices->Add(idx2);
}

void VertexHelper::AddUIVertexQuad(ScriptingArrayOf<api::UIVertex>* verts)
{
    RequireBuilderPart(verts);
    // Read before the vertices are added, so it is the index of the quad's first corner. With 8
    // vertices present it is 8, and the triangles become (8, 9, 10) and (10, 11, 8), sharing the
    // edge between corners 8 and 10.
    const int32_t start = get_currentVertCount();
    for (uint64_t k = 0; k < 4; ++k)
    {
        // The length is tested per corner, so an array of three has already added its three
        // vertices when the exception is raised, while no triangle has been added.
        if (k >= verts->length)
            script_runtime::RaiseCoreException("System", "IndexOutOfRangeException", nullptr);
        AddVert((*verts)[k]);
    }
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

// The builder's own lists are passed as the destination, so they are filled in place and remain
// the ones that Dispose returns to the pools.
void VertexHelper::AddUIVertexTriangleStream(ScriptingList<api::UIVertex>* verts)
{
    RequireBuilderPart(m_Positions);
    api::CanvasRenderer::SplitUIVertexStreams(verts, m_Positions, m_Colors, m_Uv0, m_Uv1, m_Normals,
                                              m_Tangents, m_Indices);
}

// Vertices shared between triangles are repeated in the stream: a quad of 4 vertices and 6 indices
// yields 6 records. Passing that stream back through AddUIVertexTriangleStream therefore gives a
// builder with 6 vertices, not 4.
void VertexHelper::GetUIVertexStream(ScriptingList<api::UIVertex>* stream)
{
    RequireBuilderPart(m_Positions);
    api::CanvasRenderer::CreateUIVertexStream(stream, m_Positions, m_Colors, m_Uv0, m_Uv1, m_Normals,
                                              m_Tangents, m_Indices);
}

void RegisterVertexHelper(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    // The mesh constructor is an ordinary member function here, so it is registered under the name
    // .ctor with the special-name flags that mark a constructor in metadata.
    constexpr uint16_t kConstructor =
        kMethodAttributePublic | kMethodAttributeSpecialName | kMethodAttributeRuntimeSpecialName;
    using AddChannels = void (VertexHelper::*)(api::Vector3, api::Color32, api::Vector2, api::Vector2,
                                               api::Vector3, api::Vector4);
    using AddShort = void (VertexHelper::*)(api::Vector3, api::Color32, api::Vector2);
    using AddRecord = void (VertexHelper::*)(api::UIVertex);
    // AddVert has three overloads, and the casts to the member pointer types above pick which one
    // each entry binds. Without them the address of AddVert would be ambiguous.
    image.Class<VertexHelper, ScriptingObject>(kUINamespace, "VertexHelper")
        .Field<&VertexHelper::m_Positions>("m_Positions", kPrivate)
        .Field<&VertexHelper::m_Colors>("m_Colors", kPrivate)
        .Field<&VertexHelper::m_Uv0>("m_Uv0", kPrivate)
        .Field<&VertexHelper::m_Uv1>("m_Uv1", kPrivate)
        .Field<&VertexHelper::m_Normals>("m_Normals", kPrivate)
        .Field<&VertexHelper::m_Tangents>("m_Tangents", kPrivate)
        .Field<&VertexHelper::m_Indices>("m_Indices", kPrivate)
        .StaticField("s_DefaultTangent", &VertexHelper::s_DefaultTangent, kPrivateStatic)
        .StaticField("s_DefaultNormal", &VertexHelper::s_DefaultNormal, kPrivateStatic)
        .Constructor<&VertexHelper::Construct>()
        .Method<&VertexHelper::ConstructFromMesh>(".ctor", kConstructor)
        .Method<&VertexHelper::Clear>("Clear")
        .Method<&VertexHelper::get_currentVertCount>("get_currentVertCount")
        .Method<&VertexHelper::PopulateUIVertex>("PopulateUIVertex")
        .Method<&VertexHelper::SetUIVertex>("SetUIVertex")
        .Method<&VertexHelper::FillMesh>("FillMesh")
        .Method<&VertexHelper::Dispose>("Dispose")
        .Method<static_cast<AddChannels>(&VertexHelper::AddVert)>("AddVert")
        .Method<static_cast<AddShort>(&VertexHelper::AddVert)>("AddVert")
        .Method<static_cast<AddRecord>(&VertexHelper::AddVert)>("AddVert")
        .Method<&VertexHelper::AddTriangle>("AddTriangle")
        .Method<&VertexHelper::AddUIVertexQuad>("AddUIVertexQuad")
        .Method<&VertexHelper::AddUIVertexTriangleStream>("AddUIVertexTriangleStream")
        .Method<&VertexHelper::GetUIVertexStream>("GetUIVertexStream");
    // The two methods share a name and differ by parameter. They are declared in the order of the
    // slots in IMeshModifier::Calls, with the obsolete attribute following the mesh form.
    image.Interface<IMeshModifier>(kUINamespace, "IMeshModifier")
        .AbstractMethod<void(api::Mesh*)>("ModifyMesh")
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute(Texts::kModifyMeshObsolete))
        .AbstractMethod<void(VertexHelper*)>("ModifyMesh");
}
} // namespace UIPackage
