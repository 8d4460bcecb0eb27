#pragma once

class SharedMeshData;

// What the readers of a mesh's geometry (triangles, bounds, upload, skinning) rely on without checking: every
// present channel record within the data model (dimension up to 4, format and stream up to 3) and inside the
// vertex block for every vertex, a skin empty or of one entry a vertex, every sub-mesh range even and inside
// the index buffer, every index below the vertex count. Answers the first check the data fails, null when it
// passes them all.
const char* FindCorruptMeshData(const SharedMeshData& data);
