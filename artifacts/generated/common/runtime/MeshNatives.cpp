/*
 * Moves mesh data between script arrays or lists and engine meshes. Getters copy into a newly made
 * script array, while setters view the script's memory in place as a pointer and a count and hand
 * that view to the mesh. Most calls pass through ReadableMesh: when it refuses, the refusal is
 * logged, a getter returns an empty array and a setter changes nothing. A null or destroyed handle
 * raises an exception instead. Create has to bind a mesh to the script object before the other
 * mesh calls can use it.
 */
#include "artifacts/generated/common/runtime/MeshNatives.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/primitives/CreatePrimitive.h"
#include "Runtime/meshes/vertex/ShaderChannels.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "artifacts/generated/common/runtime/ScriptListElements.h"
#include "script_api/math/BoneWeight.h"
#include "script_api/math/Color.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/math/Vector4.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace mesh_natives
{
namespace
{
// What the getters and setters report for a mesh that is not readable, "%s" standing for its name.
constexpr const char* kVerticesText = "Not allowed to access vertices on mesh '%s'";
constexpr const char* kNormalsText = "Not allowed to access normals on mesh '%s'";
constexpr const char* kTangentsText = "Not allowed to access tangents on mesh '%s'";
constexpr const char* kUvText = "Not allowed to access uv on mesh '%s'";
constexpr const char* kUv2Text = "Not allowed to access uv2 on mesh '%s'";
constexpr const char* kUvsText = "Not allowed to access uvs on mesh '%s'";
constexpr const char* kColorsText = "Not allowed to access colors on mesh '%s'";
constexpr const char* kRecalculateBoundsText = "Not allowed to call RecalculateBounds() on mesh '%s'";
constexpr const char* kRecalculateNormalsText = "Not allowed to call RecalculateNormals() on mesh '%s'";
constexpr const char* kTrianglesText = "Not allowed to access triangles on mesh '%s'";
// Used by the list setter alone; the array setter reports kTrianglesText, which it shares with the
// getter.
constexpr const char* kSetTrianglesText = "Not allowed to call SetTriangles() on mesh '%s'";
constexpr const char* kGetIndicesText = "Not allowed to call GetIndices() on mesh '%s'";

Mesh* Unwrap(ScriptingObject* handle)
{
    return ScriptingObjectToObject<Mesh>(handle);
}

// The mesh of the handle when it is readable; otherwise the text with its name is reported and null.
Mesh* ReadableMesh(ScriptingObject* handle, const char* text)
{
    // Unwrap raises for a missing mesh, so the pointer is used without a null test.
    Mesh* mesh = Unwrap(handle);
    if (mesh->GetIsReadable())
        return mesh;
    std::string message(text);
    // Each text given to this function must contain "%s": find would otherwise return npos, and
    // replace throws std::out_of_range for such a position.
    message.replace(message.find("%s"), 2, mesh->GetName());
    ErrorString(message.c_str());
    return nullptr;
}

template <typename Element> ScriptingArray* NewArray(uint32_t length)
{
    // Class and element size both come from Element, so they cannot disagree. Code that fills the
    // array writes into it by this size.
    return ScriptingArrayNew(script_runtime::ClassOf<Element>(), sizeof(Element), length);
}

// The elements of a script array; none for null.
template <typename Record> Elements<Record> ArrayElements(ScriptingArray* array)
{
    // A null array and an empty one look the same to the caller: the mesh setter still runs, with
    // a count of 0.
    if (array == nullptr || array->length == 0)
        return {};
    // Nothing is copied, so the view is valid just as long as the array is. The count is the
    // array's own length whatever Record is, so a Record that differs in size from the script's
    // element needs a caller that allows for it.
    return {reinterpret_cast<const Record*>(array->Data()), static_cast<uint32_t>(array->length)};
}

// A channel setter of the mesh over the elements of a script array or list, when the mesh is readable.
template <typename Record, typename Source>
void SetChannelFrom(ScriptingObject* self, const char* text, Source* source,
                    Elements<Record> (*elementsOf)(Source*), void (Mesh::*set)(const Record*, uint32_t))
{
    if (Mesh* mesh = ReadableMesh(self, text))
    {
        // The source is opened after the readability check. The function pointer is what lets
        // arrays and lists share this code.
        const Elements<Record> elements = elementsOf(source);
        (mesh->*set)(elements.data, elements.count);
    }
}

// The channel's elements (positions, normals, tangents, stored as floats) copied into a new array of the
// script type, one vertex a stride apart; empty when the mesh lacks the channel.
template <typename Element> ScriptingArray* CopyChannel(const Mesh& mesh, int32_t channel)
{
    // The number of floats follows from the script type: 12 / 4 = 3 for Vector3 and 16 / 4 = 4 for
    // Vector4.
    constexpr auto kDimension = static_cast<uint8_t>(sizeof(Element) / sizeof(float));
    // The view is typed as bytes because the copy below advances by a stride counted in bytes.
    const MeshChannelView<uint8_t> view =
        mesh.GetChannelBegin<uint8_t>(channel, kChannelFormatFloat, kDimension);
    // A null pointer means the channel is not there in this form; the count of 0 then gives an
    // empty array and skips the loop.
    const uint32_t count = view.pointer != nullptr ? mesh.GetVertexCount() : 0;
    ScriptingArray* array = NewArray<Element>(count);
    uint8_t* target = array->Data();
    // Vertices are copied one by one because the source may have other data between them while the
    // target is packed. With Vector3 and a stride of 32, vertex 2 is read at byte 64 and written
    // at byte 24. Widening to size_t comes before the multiplication so that the offset is not
    // computed in 32 bits.
    for (uint32_t vertex = 0; vertex < count; ++vertex)
        std::memcpy(target + static_cast<size_t>(vertex) * sizeof(Element),
                    view.pointer + static_cast<size_t>(vertex) * view.stride, sizeof(Element));
    return array;
}

ScriptingArray* CopyUvChannel(const Mesh& mesh, int32_t index)
{
    // Texture coordinate channels have consecutive numbers, so index 1 tests the bit right after
    // that of index 0.
    const bool present = (mesh.GetAvailableChannels() & ChannelBit(kShaderChannelTexCoord0 + index)) != 0;
    // The array gets one element a vertex, because the extraction below writes two floats for each
    // vertex straight into it.
    ScriptingArray* array = NewArray<OxlenEngine::Vector2>(present ? mesh.GetVertexCount() : 0);
    if (present)
        mesh.ExtractUvArray(index, 2, reinterpret_cast<float*>(array->Data()));
    return array;
}

ScriptingArray* CopyIndices(const dynamic_array<uint32_t>& indices)
{
    ScriptingArray* array = NewArray<int32_t>(static_cast<uint32_t>(indices.size()));
    // An empty list may have a null data pointer, which memcpy must not be given even for zero
    // bytes. Otherwise the unsigned indices are copied bit for bit into script ints of the same
    // size.
    if (!indices.empty())
        std::memcpy(array->Data(), indices.data(), indices.size() * sizeof(uint32_t));
    return array;
}

void SetUvArray(ScriptingObject* self, ScriptingArray* uvs, int32_t index, const char* text)
{
    if (Mesh* mesh = ReadableMesh(self, text))
    {
        // The array holds Vector2 elements but is viewed as floats, and its length is not doubled.
        // Four coordinates give a count of 4, which together with the dimension 2 covers 8 floats.
        const Elements<float> elements = ArrayElements<float>(uvs);
        mesh->SetUv(index, elements.data, elements.count, 2);
    }
}
} // namespace

void Create(ScriptingObject* self)
{
    auto* mesh = static_cast<Mesh*>(ProduceObject(ClassID::Mesh, 0, kMemGeometry, kCreateObjectDefault));
    // The script object stays unbound when no mesh could be produced.
    if (mesh == nullptr)
        return;
    // The order matters: the mesh is reset first, then bound, and awakened last, so AwakeFromLoad
    // runs on a mesh that already has its script object.
    mesh->Reset();
    BindScriptingWrapper(self, mesh);
    mesh->AwakeFromLoad(kAwakeCloned);
}

void Clear(ScriptingObject* self, bool keepVertexLayout)
{
    // There is no readability check here, so an unreadable mesh can be cleared as well.
    Unwrap(self)->Clear(keepVertexLayout);
}

ScriptingArray* GetVertices(ScriptingObject* self)
{
    const Mesh* mesh = ReadableMesh(self, kVerticesText);
    // A refused read gives an array of length 0 and not null, so scripts can use the result
    // without a null test. The other getters keep to this too.
    return mesh != nullptr ? CopyChannel<OxlenEngine::Vector3>(*mesh, kShaderChannelVertex)
                           : NewArray<OxlenEngine::Vector3>(0);
}

void SetVertices(ScriptingObject* self, ScriptingArray* vertices)
{
    SetChannelFrom(self, kVerticesText, vertices, &ArrayElements<Vector3f>, &Mesh::SetVertices);
}

void SetVerticesList(ScriptingObject* self, ScriptingObject* vertices)
{
    // The first template argument is the script's element type and the second the engine type the
    // same memory is read as, so the two must have the same layout.
    SetChannelFrom(self, kVerticesText, vertices, &ListElements<OxlenEngine::Vector3, Vector3f>,
                   &Mesh::SetVertices);
}

ScriptingArray* GetNormals(ScriptingObject* self)
{
    const Mesh* mesh = ReadableMesh(self, kNormalsText);
    return mesh != nullptr ? CopyChannel<OxlenEngine::Vector3>(*mesh, kShaderChannelNormal)
                           : NewArray<OxlenEngine::Vector3>(0);
}

void SetNormalsList(ScriptingObject* self, ScriptingObject* normals)
{
    SetChannelFrom(self, kNormalsText, normals, &ListElements<OxlenEngine::Vector3, Vector3f>,
                   &Mesh::SetNormals);
}

ScriptingArray* GetTangents(ScriptingObject* self)
{
    const Mesh* mesh = ReadableMesh(self, kTangentsText);
    return mesh != nullptr ? CopyChannel<OxlenEngine::Vector4>(*mesh, kShaderChannelTangent)
                           : NewArray<OxlenEngine::Vector4>(0);
}

void SetTangentsList(ScriptingObject* self, ScriptingObject* tangents)
{
    SetChannelFrom(self, kTangentsText, tangents, &ListElements<OxlenEngine::Vector4, Vector4f>,
                   &Mesh::SetTangents);
}

ScriptingArray* GetUv(ScriptingObject* self)
{
    const Mesh* mesh = ReadableMesh(self, kUvText);
    return mesh != nullptr ? CopyUvChannel(*mesh, 0) : NewArray<OxlenEngine::Vector2>(0);
}

void SetUv(ScriptingObject* self, ScriptingArray* uvs)
{
    SetUvArray(self, uvs, 0, kUvText);
}

ScriptingArray* GetUv2(ScriptingObject* self)
{
    const Mesh* mesh = ReadableMesh(self, kUv2Text);
    return mesh != nullptr ? CopyUvChannel(*mesh, 1) : NewArray<OxlenEngine::Vector2>(0);
}

void SetUv2(ScriptingObject* self, ScriptingArray* uvs)
{
    SetUvArray(self, uvs, 1, kUv2Text);
}

void SetUvList(ScriptingObject* self, ScriptingObject* uvs, int32_t channel, int32_t dimension)
{
    Mesh* mesh = ReadableMesh(self, kUvsText);
    // An unreadable mesh has been reported by now, but a dimension outside 1 to 4 is dropped
    // without a message. The lower bound also keeps the division below from dividing by zero.
    if (mesh == nullptr || dimension < 1 || dimension > 4)
        return;
    // The list holds two floats an element; the engine reads dimension floats a vertex from them.
    const Elements<OxlenEngine::Vector2> elements = ListElements<OxlenEngine::Vector2>(uvs);
    // Six list elements hold 12 floats: that is 3 vertices with dimension 4 and 4 vertices with
    // dimension 3. The division rounds down, so five elements with dimension 4 give 2 vertices and
    // the last two floats are unused.
    const uint32_t vertices = elements.count * 2 / static_cast<uint32_t>(dimension);
    mesh->SetUv(channel, reinterpret_cast<const float*>(elements.data), vertices, dimension);
}

void SetColors(ScriptingObject* self, ScriptingArray* colors)
{
    SetChannelFrom(self, kColorsText, colors, &ArrayElements<ColorRGBA>, &Mesh::SetColors);
}

ScriptingArray* GetColors32(ScriptingObject* self)
{
    const Mesh* mesh = ReadableMesh(self, kColorsText);
    // An unreadable mesh and one without colours both make this false, so a single path below
    // returns the empty array for either. The null test must come first because the channel test
    // uses the mesh.
    const bool present =
        mesh != nullptr && (mesh->GetAvailableChannels() & ChannelBit(kShaderChannelColor)) != 0;
    ScriptingArray* array = NewArray<OxlenEngine::Color32>(present ? mesh->GetVertexCount() : 0);
    if (present)
        mesh->ExtractColorArray(reinterpret_cast<ColorRGBA32*>(array->Data()));
    return array;
}

void SetColors32List(ScriptingObject* self, ScriptingObject* colors)
{
    SetChannelFrom(self, kColorsText, colors, &ListElements<OxlenEngine::Color32, ColorRGBA32>,
                   &Mesh::SetColors32);
}

void RecalculateBounds(ScriptingObject* self)
{
    if (Mesh* mesh = ReadableMesh(self, kRecalculateBoundsText))
        mesh->RecalculateBounds();
}

void RecalculateNormals(ScriptingObject* self)
{
    if (Mesh* mesh = ReadableMesh(self, kRecalculateNormalsText))
        mesh->RecalculateNormals();
}

ScriptingArray* GetTriangles(ScriptingObject* self)
{
    const Mesh* mesh = ReadableMesh(self, kTrianglesText);
    if (mesh == nullptr)
        return NewArray<int32_t>(0);
    // The number of indices is known once the mesh has filled this temporary list; the script
    // array is then made with exactly that length.
    dynamic_array<uint32_t> triangles(kMemTempAlloc);
    mesh->GetTriangles(triangles);
    return CopyIndices(triangles);
}

void SetTriangles(ScriptingObject* self, ScriptingArray* triangles)
{
    if (Mesh* mesh = ReadableMesh(self, kTrianglesText))
    {
        // The array replaces the triangles of the whole mesh: a mesh with three submeshes ends up
        // with one. The count is set first so that submesh 0 exists when its indices are written.
        mesh->SetSubMeshCount(1, true);
        const Elements<uint32_t> elements = ArrayElements<uint32_t>(triangles);
        mesh->SetIndices(0, elements.data, elements.count, kPrimitiveTriangles,
                         kMeshIndicesMarkCollisionDirty);
    }
}

void SetTrianglesList(ScriptingObject* self, ScriptingObject* triangles, int32_t subMesh)
{
    if (Mesh* mesh = ReadableMesh(self, kSetTrianglesText))
    {
        // Script ints are viewed in place as unsigned indices of the same size. In contrast to the
        // array setter, the submesh count is left alone here and the indices go to the given
        // submesh.
        const Elements<uint32_t> elements = ListElements<int32_t, uint32_t>(triangles);
        mesh->SetIndices(static_cast<uint32_t>(subMesh), elements.data, elements.count, kPrimitiveTriangles,
                         kMeshIndicesMarkCollisionDirty);
    }
}

ScriptingArray* GetIndices(ScriptingObject* self, int32_t subMesh)
{
    const Mesh* mesh = ReadableMesh(self, kGetIndicesText);
    if (mesh == nullptr)
        return NewArray<int32_t>(0);
    dynamic_array<uint32_t> indices(kMemTempAlloc);
    // Reads a single submesh, where GetTriangles asks the mesh for its triangles without naming
    // one.
    mesh->GetIndices(static_cast<uint32_t>(subMesh), indices);
    return CopyIndices(indices);
}

void SetBoneWeights(ScriptingObject* self, ScriptingArray* weights)
{
    // Bone weights and bind poses are set without asking whether the mesh is readable. The
    // script's weights are read directly as BoneInfluence records, so the two layouts must stay
    // equal.
    const Elements<BoneInfluence> elements = ArrayElements<BoneInfluence>(weights);
    Unwrap(self)->SetBoneWeights(elements.data, elements.count);
}

void SetBindposes(ScriptingObject* self, ScriptingArray* poses)
{
    const Elements<Matrix4x4f> elements = ArrayElements<Matrix4x4f>(poses);
    Unwrap(self)->SetBindposes(elements.data, elements.count);
}
} // namespace mesh_natives

namespace primitive_natives
{
ScriptingObject* CreatePrimitive(int32_t type)
{
    // The leading :: reaches the engine's function; without it the name would find this native.
    // When no object was made, the script gets null and no wrapper is requested.
    GameObject* gameObject = ::CreatePrimitive(type);
    return gameObject != nullptr ? GetOrCreateScriptingWrapper(gameObject) : nullptr;
}
} // namespace primitive_natives
