#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

// The natives of OxlenEngine.CanvasRenderer that turn script lists of UIVertex into one list per channel and
// back. Each list given is filled by the list rule: a new item array of exactly the count when the list's own
// is shorter, the count set, the version bumped. A null list raises System.NullReferenceException "(null)"
// before anything is written.
namespace vertex_stream_natives
{
// Positions, colours, uv0s, uv1s, normals and tangents of every vertex, in the vertex list's order.
void SplitUIVertexStreams(ScriptingObject* vertices, ScriptingObject* positions, ScriptingObject* colors,
                          ScriptingObject* uv0s, ScriptingObject* uv1s, ScriptingObject* normals,
                          ScriptingObject* tangents);
// 0, 1, ..., n - 1 for the n vertices.
void SplitIndicesStreams(ScriptingObject* vertices, ScriptingObject* indices);
// One vertex per entry of the index list, made of the channels at that index. An index below 0 or not below
// the count of every channel list raises System.ArgumentException naming it, before anything is written.
void CreateUIVertexStream(ScriptingObject* vertices, ScriptingObject* positions, ScriptingObject* colors,
                          ScriptingObject* uv0s, ScriptingObject* uv1s, ScriptingObject* normals,
                          ScriptingObject* tangents, ScriptingObject* indices);
} // namespace vertex_stream_natives
