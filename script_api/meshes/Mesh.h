#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/BoneWeight.h"
#include "script_api/math/Color.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "script_api/math/Vector4.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The handle of an engine mesh: its vertex channels, indices and skinning data, all read and written through
// bindings. Getters answer new arrays; the list setters hand the list itself to the engine.
struct Mesh : Object
{
    // The base constructor, then a new engine mesh bound to this handle.
    void Construct();

    // Clear(true).
    void ClearKeepingLayout();
    void SetVertices(ScriptingList<Vector3>* inVertices);
    void SetNormals(ScriptingList<Vector3>* inNormals);
    void SetTangents(ScriptingList<Vector4>* inTangents);
    // The list on the texture channel, two components an element.
    void SetUVs(int32_t channel, ScriptingList<Vector2>* uvs);
    void SetColors(ScriptingList<Color32>* inColors);
    void SetTriangles(ScriptingList<int32_t>* triangles, int32_t submesh);

    // Bindings.
    static void Internal_Create(Mesh* mono);
    void Clear(bool keepVertexLayout);
    ScriptingArrayOf<Vector3>* get_vertices();
    void set_vertices(ScriptingArrayOf<Vector3>* value);
    void SetVerticesInternal(ScriptingObject* vertices);
    ScriptingArrayOf<Vector3>* get_normals();
    void SetNormalsInternal(ScriptingObject* normals);
    ScriptingArrayOf<Vector4>* get_tangents();
    void SetTangentsInternal(ScriptingObject* tangents);
    ScriptingArrayOf<Vector2>* get_uv();
    void set_uv(ScriptingArrayOf<Vector2>* value);
    ScriptingArrayOf<Vector2>* get_uv2();
    void set_uv2(ScriptingArrayOf<Vector2>* value);
    void SetUVInternal(ScriptingObject* uvs, int32_t channel, int32_t dim);
    void set_colors(ScriptingArrayOf<Color>* value);
    ScriptingArrayOf<Color32>* get_colors32();
    void SetColors32Internal(ScriptingObject* colors);
    void RecalculateBounds();
    void RecalculateNormals();
    ScriptingArrayOf<int32_t>* get_triangles();
    void set_triangles(ScriptingArrayOf<int32_t>* value);
    void SetTrianglesInternal(ScriptingObject* triangles, int32_t submesh);
    ScriptingArrayOf<int32_t>* GetIndices(int32_t submesh);
    void set_boneWeights(ScriptingArrayOf<BoneWeight>* value);
    void set_bindposes(ScriptingArrayOf<Matrix4x4>* value);
};

void RegisterMesh(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
