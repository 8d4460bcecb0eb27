#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/math/Color.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/math/Vector4.h"
#include "script_api/text/TextGenerator.h"
#include "ui_package/core/InterfaceCalls.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Mesh;
}

namespace UIPackage
{
// The mesh builder UI graphics fill when their geometry is rebuilt: one vertex as six parallel channel
// lists plus a triangle list of indices into them, all borrowed from the list pools until Dispose. The six
// channel lists always have the same count.
struct VertexHelper : ScriptingObject
{
    ScriptingList<OxlenEngine::Vector3>* m_Positions;
    ScriptingList<OxlenEngine::Color32>* m_Colors;
    ScriptingList<OxlenEngine::Vector2>* m_Uv0;
    ScriptingList<OxlenEngine::Vector2>* m_Uv1;
    ScriptingList<OxlenEngine::Vector3>* m_Normals;
    ScriptingList<OxlenEngine::Vector4>* m_Tangents;
    ScriptingList<int32_t>* m_Indices;

    static inline OxlenEngine::Vector4 s_DefaultTangent{1.0f, 0.0f, 0.0f, -1.0f};
    static inline OxlenEngine::Vector3 s_DefaultNormal{0.0f, 0.0f, -1.0f};

    // An empty builder.
    void Construct();
    // A builder holding the mesh's channels (vertices, 32-bit colours, uv channels 0 and 1, normals,
    // tangents) and the indices of its sub-mesh 0, taken as they come. A null mesh raises
    // System.NullReferenceException.
    void ConstructFromMesh(OxlenEngine::Mesh* m);
    static VertexHelper* Make();

    // Empties the seven lists; their capacity stays.
    void Clear();
    int32_t get_currentVertCount();
    // Element i of every channel into the record, or from the record into element i; a bad index raises the
    // list's index error.
    void PopulateUIVertex(OxlenEngine::UIVertex& vertex, int32_t i);
    void SetUIVertex(OxlenEngine::UIVertex vertex, int32_t i);
    // Clears the mesh, then copies the channels and the indices (sub-mesh 0) into it and recalculates its
    // bounds. 65,000 vertices or more raise System.ArgumentException and leave the mesh cleared.
    void FillMesh(OxlenEngine::Mesh* mesh);
    // Gives every list back to its pool; a later use raises System.NullReferenceException.
    void Dispose();

    void AddVert(OxlenEngine::Vector3 position, OxlenEngine::Color32 color, OxlenEngine::Vector2 uv0,
                 OxlenEngine::Vector2 uv1, OxlenEngine::Vector3 normal, OxlenEngine::Vector4 tangent);
    // uv1 (0, 0), the default normal and the default tangent.
    void AddVert(OxlenEngine::Vector3 position, OxlenEngine::Color32 color, OxlenEngine::Vector2 uv0);
    void AddVert(OxlenEngine::UIVertex v);
    void AddTriangle(int32_t idx0, int32_t idx1, int32_t idx2);
    // The first four records, then the triangles (s, s + 1, s + 2) and (s + 2, s + 3, s) over them; an
    // array shorter than four raises the array's index error.
    void AddUIVertexQuad(ScriptingArrayOf<OxlenEngine::UIVertex>* verts);
    // Replaces the content by the stream: each channel holds the stream's fields, the indices 0 to n - 1.
    void AddUIVertexTriangleStream(ScriptingList<OxlenEngine::UIVertex>* verts);
    // One record per index, in index order, into the list.
    void GetUIVertexStream(ScriptingList<OxlenEngine::UIVertex>* stream);
};

// Components beside a graphic that rewrite its mesh after the graphic filled it: the obsolete mesh form
// first, then the builder form, which the graphic calls.
struct IMeshModifier : script_runtime::ScriptInterface
{
    struct Calls
    {
        void (*ModifyMesh)(ScriptingObject* self, OxlenEngine::Mesh* mesh);
        void (*ModifyMeshVertices)(ScriptingObject* self, VertexHelper* verts);
    };

    // The table of a class with both ModifyMesh members.
    template <typename T>
    static constexpr Calls kCallsOf = {
        [](ScriptingObject* self, OxlenEngine::Mesh* mesh) { static_cast<T*>(self)->ModifyMesh(mesh); },
        [](ScriptingObject* self, VertexHelper* verts) { static_cast<T*>(self)->ModifyMesh(verts); },
    };
};

// Declares the class a mesh modifier: the interface, both ModifyMesh members (mesh form first) and its
// call table.
template <typename T> void ImplementMeshModifier(script_runtime::ClassBuilder<T>& builder)
{
    using MeshForm = void (T::*)(OxlenEngine::Mesh*);
    using BuilderForm = void (T::*)(VertexHelper*);
    ImplementInterface<IMeshModifier>(builder, IMeshModifier::kCallsOf<T>);
    builder.template Method<static_cast<MeshForm>(&T::ModifyMesh)>("ModifyMesh")
        .template Method<static_cast<BuilderForm>(&T::ModifyMesh)>("ModifyMesh");
}

void RegisterVertexHelper(script_runtime::ImageBuilder& image);
} // namespace UIPackage
