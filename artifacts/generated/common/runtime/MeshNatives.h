#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

// The natives of OxlenEngine.Mesh. The handle the method is called on is required (a null or destroyed one
// raises System.NullReferenceException). Every native but Create, Clear, SetBoneWeights and SetBindposes
// first tests the mesh's readable flag: a mesh that is not readable reports "Not allowed to ... on mesh
// '<name>'" as an error and is left as it is; a getter then answers a new empty array. Lists arrive as
// objects (a List`1 of the element type): the engine reads the list's own storage and its count, and a null
// list counts as no data.
namespace mesh_natives
{
// A new engine mesh for the new script object: registered, reset, bound to it and woken (mode 4).
void Create(ScriptingObject* self);
void Clear(ScriptingObject* self, bool keepVertexLayout);
ScriptingArray* GetVertices(ScriptingObject* self);
void SetVertices(ScriptingObject* self, ScriptingArray* vertices);
void SetVerticesList(ScriptingObject* self, ScriptingObject* vertices);
ScriptingArray* GetNormals(ScriptingObject* self);
void SetNormalsList(ScriptingObject* self, ScriptingObject* normals);
ScriptingArray* GetTangents(ScriptingObject* self);
void SetTangentsList(ScriptingObject* self, ScriptingObject* tangents);
ScriptingArray* GetUv(ScriptingObject* self);
void SetUv(ScriptingObject* self, ScriptingArray* uvs);
ScriptingArray* GetUv2(ScriptingObject* self);
void SetUv2(ScriptingObject* self, ScriptingArray* uvs);
// Texture channel 0 to 3 with 1 to 4 floats an element; anything else changes nothing.
void SetUvList(ScriptingObject* self, ScriptingObject* uvs, int32_t channel, int32_t dimension);
void SetColors(ScriptingObject* self, ScriptingArray* colors);
ScriptingArray* GetColors32(ScriptingObject* self);
void SetColors32List(ScriptingObject* self, ScriptingObject* colors);
void RecalculateBounds(ScriptingObject* self);
void RecalculateNormals(ScriptingObject* self);
// The triangles of every sub-mesh.
ScriptingArray* GetTriangles(ScriptingObject* self);
// The array becomes the only sub-mesh.
void SetTriangles(ScriptingObject* self, ScriptingArray* triangles);
// The sub-mesh's indices; the sub-mesh count stays.
void SetTrianglesList(ScriptingObject* self, ScriptingObject* triangles, int32_t subMesh);
ScriptingArray* GetIndices(ScriptingObject* self, int32_t subMesh);
void SetBoneWeights(ScriptingObject* self, ScriptingArray* weights);
void SetBindposes(ScriptingObject* self, ScriptingArray* poses);
} // namespace mesh_natives

namespace primitive_natives
{
// The wrapper of the new primitive game object of the kind; null for a kind outside 0 to 5.
ScriptingObject* CreatePrimitive(int32_t type);
} // namespace primitive_natives
