/*
 * Forwards the mesh calls of script code to engine functions held in a table of named slots. A
 * binding method picks its slot by enum value, gives it a function type and calls it with the mesh
 * as first argument. The list setters take a typed list and pass it on to an Internal method,
 * which does the slot call. MeshBindingSlots exposes the table itself, and RegisterMesh publishes
 * the methods to script code under their script names.
 */
#include "script_api/meshes/Mesh.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Each value is an index into g_MeshBindings, so both lists must keep the same order: kMeshClear
// is 1 and selects the second entry, Clear(System.Boolean). A value added to just one of them
// shifts the later bindings onto the wrong functions, and the compiler reports nothing.
enum MeshBinding
{
    kInternalCreate,
    kMeshClear,
    kGetVertices,
    kSetVertices,
    kSetVerticesInternal,
    kGetNormals,
    kSetNormalsInternal,
    kGetTangents,
    kSetTangentsInternal,
    kGetUv,
    kSetUv,
    kGetUv2,
    kSetUv2,
    kSetUVInternal,
    kSetColors,
    kGetColors32,
    kSetColors32Internal,
    kRecalculateBounds,
    kRecalculateNormals,
    kGetTriangles,
    kSetTriangles,
    kSetTrianglesInternal,
    kGetIndices,
    kSetBoneWeights,
    kSetBindposes,
};

// A name spells out the type, the method and its parameter types. The C++ function type is written
// separately where the slot is called, so a changed signature has to be changed in both places.
NamedBindingSlot g_MeshBindings[] = {
    {"OxlenEngine.Mesh::Internal_Create(OxlenEngine.Mesh)", {}},
    {"OxlenEngine.Mesh::Clear(System.Boolean)", {}},
    {"OxlenEngine.Mesh::get_vertices()", {}},
    {"OxlenEngine.Mesh::set_vertices(OxlenEngine.Vector3[])", {}},
    {"OxlenEngine.Mesh::SetVerticesInternal(System.Object)", {}},
    {"OxlenEngine.Mesh::get_normals()", {}},
    {"OxlenEngine.Mesh::SetNormalsInternal(System.Object)", {}},
    {"OxlenEngine.Mesh::get_tangents()", {}},
    {"OxlenEngine.Mesh::SetTangentsInternal(System.Object)", {}},
    {"OxlenEngine.Mesh::get_uv()", {}},
    {"OxlenEngine.Mesh::set_uv(OxlenEngine.Vector2[])", {}},
    {"OxlenEngine.Mesh::get_uv2()", {}},
    {"OxlenEngine.Mesh::set_uv2(OxlenEngine.Vector2[])", {}},
    {"OxlenEngine.Mesh::SetUVInternal(System.Object,System.Int32,System.Int32)", {}},
    {"OxlenEngine.Mesh::set_colors(OxlenEngine.Color[])", {}},
    {"OxlenEngine.Mesh::get_colors32()", {}},
    {"OxlenEngine.Mesh::SetColors32Internal(System.Object)", {}},
    {"OxlenEngine.Mesh::RecalculateBounds()", {}},
    {"OxlenEngine.Mesh::RecalculateNormals()", {}},
    {"OxlenEngine.Mesh::get_triangles()", {}},
    {"OxlenEngine.Mesh::set_triangles(System.Int32[])", {}},
    {"OxlenEngine.Mesh::SetTrianglesInternal(System.Object,System.Int32)", {}},
    {"OxlenEngine.Mesh::GetIndices(System.Int32)", {}},
    {"OxlenEngine.Mesh::set_boneWeights(OxlenEngine.BoneWeight[])", {}},
    {"OxlenEngine.Mesh::set_bindposes(OxlenEngine.Matrix4x4[])", {}},
};

// The bindings of one shape: the mesh alone, the mesh and one object (an array or a list).
void CallOnMesh(MeshBinding binding, Mesh* self)
{
    // The function type handed to Get is taken on trust: it must match the engine function in the
    // slot, in arguments and in result.
    g_MeshBindings[binding].Get<void (*)(ScriptingObject*)>()(self);
}

// Arrays and lists both travel as their common base ScriptingObject, which is why one helper
// serves set_vertices and SetVerticesInternal alike. The argument is passed on untested, null
// included.
void CallWithObject(MeshBinding binding, Mesh* self, ScriptingObject* argument)
{
    g_MeshBindings[binding].Get<void (*)(ScriptingObject*, ScriptingObject*)>()(self, argument);
}

// The slot returns an untyped ScriptingArray and the static_cast puts the element type back
// without a runtime check, so Array has to name the element type that the binding really produces.
template <typename Array> Array* GetArray(MeshBinding binding, Mesh* self)
{
    return static_cast<Array*>(g_MeshBindings[binding].Get<ScriptingArray* (*)(ScriptingObject*)>()(self));
}
} // namespace

// The span is a view of the static table, not a copy: what is written through it is what the next
// mesh call uses.
std::span<NamedBindingSlot> MeshBindingSlots()
{
    return g_MeshBindings;
}

void Mesh::Construct()
{
    // The base part of the handle is constructed before the handle is passed to the engine; keep
    // this order.
    Object::Construct();
    Internal_Create(this);
}

// Registered under the script name Clear beside the bool version, so scripts see two overloads of
// one method.
void Mesh::ClearKeepingLayout()
{
    Clear(true);
}

void Mesh::SetVertices(ScriptingList<Vector3>* inVertices)
{
    // The element type is dropped here, since the binding takes a plain ScriptingObject. The typed
    // parameter of this method is what holds C++ callers to Vector3 elements; SetNormals,
    // SetTangents and SetColors work the same way.
    SetVerticesInternal(inVertices);
}

void Mesh::SetNormals(ScriptingList<Vector3>* inNormals)
{
    SetNormalsInternal(inNormals);
}

void Mesh::SetTangents(ScriptingList<Vector4>* inTangents)
{
    SetTangentsInternal(inTangents);
}

void Mesh::SetUVs(int32_t channel, ScriptingList<Vector2>* uvs)
{
    // The order changes on the way: SetUVs(1, list) becomes SetUVInternal(list, 1, 2). The 2 is
    // the component count of a Vector2 and must follow the element type of the list. The channel
    // is not range-checked here.
    SetUVInternal(uvs, channel, 2);
}

void Mesh::SetColors(ScriptingList<Color32>* inColors)
{
    SetColors32Internal(inColors);
}

void Mesh::SetTriangles(ScriptingList<int32_t>* triangles, int32_t submesh)
{
    // The submesh index goes on as given, without a range check on this side.
    SetTrianglesInternal(triangles, submesh);
}

void Mesh::Internal_Create(Mesh* mono)
{
    CallOnMesh(kInternalCreate, mono);
}

void Mesh::Clear(bool keepVertexLayout)
{
    // The extra bool fits neither helper, so the full function type is written out.
    g_MeshBindings[kMeshClear].Get<void (*)(ScriptingObject*, bool)>()(this, keepVertexLayout);
}

ScriptingArrayOf<Vector3>* Mesh::get_vertices()
{
    return GetArray<ScriptingArrayOf<Vector3>>(kGetVertices, this);
}

void Mesh::set_vertices(ScriptingArrayOf<Vector3>* value)
{
    CallWithObject(kSetVertices, this, value);
}

void Mesh::SetVerticesInternal(ScriptingObject* vertices)
{
    CallWithObject(kSetVerticesInternal, this, vertices);
}

ScriptingArrayOf<Vector3>* Mesh::get_normals()
{
    return GetArray<ScriptingArrayOf<Vector3>>(kGetNormals, this);
}

void Mesh::SetNormalsInternal(ScriptingObject* normals)
{
    CallWithObject(kSetNormalsInternal, this, normals);
}

ScriptingArrayOf<Vector4>* Mesh::get_tangents()
{
    return GetArray<ScriptingArrayOf<Vector4>>(kGetTangents, this);
}

void Mesh::SetTangentsInternal(ScriptingObject* tangents)
{
    CallWithObject(kSetTangentsInternal, this, tangents);
}

ScriptingArrayOf<Vector2>* Mesh::get_uv()
{
    return GetArray<ScriptingArrayOf<Vector2>>(kGetUv, this);
}

void Mesh::set_uv(ScriptingArrayOf<Vector2>* value)
{
    CallWithObject(kSetUv, this, value);
}

ScriptingArrayOf<Vector2>* Mesh::get_uv2()
{
    return GetArray<ScriptingArrayOf<Vector2>>(kGetUv2, this);
}

void Mesh::set_uv2(ScriptingArrayOf<Vector2>* value)
{
    CallWithObject(kSetUv2, this, value);
}

void Mesh::SetUVInternal(ScriptingObject* uvs, int32_t channel, int32_t dim)
{
    // Channel and dim are both int32_t, so swapping them would still compile; the order has to
    // follow the name in the table, list first, then the two integers.
    g_MeshBindings[kSetUVInternal].Get<void (*)(ScriptingObject*, ScriptingObject*, int32_t, int32_t)>()(
        this, uvs, channel, dim);
}

void Mesh::set_colors(ScriptingArrayOf<Color>* value)
{
    CallWithObject(kSetColors, this, value);
}

ScriptingArrayOf<Color32>* Mesh::get_colors32()
{
    return GetArray<ScriptingArrayOf<Color32>>(kGetColors32, this);
}

void Mesh::SetColors32Internal(ScriptingObject* colors)
{
    CallWithObject(kSetColors32Internal, this, colors);
}

void Mesh::RecalculateBounds()
{
    CallOnMesh(kRecalculateBounds, this);
}

void Mesh::RecalculateNormals()
{
    CallOnMesh(kRecalculateNormals, this);
}

ScriptingArrayOf<int32_t>* Mesh::get_triangles()
{
    return GetArray<ScriptingArrayOf<int32_t>>(kGetTriangles, this);
}

void Mesh::set_triangles(ScriptingArrayOf<int32_t>* value)
{
    CallWithObject(kSetTriangles, this, value);
}

void Mesh::SetTrianglesInternal(ScriptingObject* triangles, int32_t submesh)
{
    g_MeshBindings[kSetTrianglesInternal].Get<void (*)(ScriptingObject*, ScriptingObject*, int32_t)>()(
        this, triangles, submesh);
}

ScriptingArrayOf<int32_t>* Mesh::GetIndices(int32_t submesh)
{
    // GetArray passes just the mesh, so this getter makes the same cast by hand in order to send
    // the submesh index too.
    return static_cast<ScriptingArrayOf<int32_t>*>(
        g_MeshBindings[kGetIndices].Get<ScriptingArray* (*)(ScriptingObject*, int32_t)>()(this, submesh));
}

void Mesh::set_boneWeights(ScriptingArrayOf<BoneWeight>* value)
{
    CallWithObject(kSetBoneWeights, this, value);
}

void Mesh::set_bindposes(ScriptingArrayOf<Matrix4x4>* value)
{
    CallWithObject(kSetBindposes, this, value);
}

void RegisterMesh(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // The Internal methods are registered as private, which leaves scripts the typed list setters
    // as their public way in. A new method needs an entry here as well as its enum value and its
    // slot.
    image.Class<Mesh, Object>("OxlenEngine", "Mesh", kTypeAttributePublic | kTypeAttributeSealed)
        .Constructor<&Mesh::Construct>()
        .Method<&Mesh::Clear>("Clear")
        .Method<&Mesh::ClearKeepingLayout>("Clear")
        .Method<&Mesh::get_vertices>("get_vertices")
        .Method<&Mesh::set_vertices>("set_vertices")
        .Method<&Mesh::SetVertices>("SetVertices")
        .Method<&Mesh::get_normals>("get_normals")
        .Method<&Mesh::SetNormals>("SetNormals")
        .Method<&Mesh::get_tangents>("get_tangents")
        .Method<&Mesh::SetTangents>("SetTangents")
        .Method<&Mesh::get_uv>("get_uv")
        .Method<&Mesh::set_uv>("set_uv")
        .Method<&Mesh::get_uv2>("get_uv2")
        .Method<&Mesh::set_uv2>("set_uv2")
        .Method<&Mesh::SetUVs>("SetUVs")
        .Method<&Mesh::set_colors>("set_colors")
        .Method<&Mesh::get_colors32>("get_colors32")
        .Method<&Mesh::SetColors>("SetColors")
        .Method<&Mesh::RecalculateBounds>("RecalculateBounds")
        .Method<&Mesh::RecalculateNormals>("RecalculateNormals")
        .Method<&Mesh::get_triangles>("get_triangles")
        .Method<&Mesh::set_triangles>("set_triangles")
        .Method<&Mesh::SetTriangles>("SetTriangles")
        .Method<&Mesh::GetIndices>("GetIndices")
        .Method<&Mesh::set_boneWeights>("set_boneWeights")
        .Method<&Mesh::set_bindposes>("set_bindposes")
        .Method<&Mesh::Internal_Create>("Internal_Create", kPrivate)
        .Method<&Mesh::SetVerticesInternal>("SetVerticesInternal", kPrivate)
        .Method<&Mesh::SetNormalsInternal>("SetNormalsInternal", kPrivate)
        .Method<&Mesh::SetTangentsInternal>("SetTangentsInternal", kPrivate)
        .Method<&Mesh::SetUVInternal>("SetUVInternal", kPrivate)
        .Method<&Mesh::SetColors32Internal>("SetColors32Internal", kPrivate)
        .Method<&Mesh::SetTrianglesInternal>("SetTrianglesInternal", kPrivate);
}
} // namespace OxlenEngine
