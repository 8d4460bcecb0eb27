#pragma once
#include <cstdint>

class SharedMeshData;

// The most vertices stored geometry may hold: what 16-bit indices address. More would only make the readers
// allocate and walk vertices no index can reach (a compressed record states its count without bytes).
inline constexpr uint32_t kMaxStoredVertexCount = 65536;

// What the readers of a mesh's geometry (triangles, bounds, upload, skinning) rely on without checking: at
// most kMaxStoredVertexCount vertices, every
// present channel record within the data model (dimension up to 4, format and stream up to 3) and inside the
// vertex block for every vertex, a skin empty or of one entry a vertex, every sub-mesh range even and inside
// the index buffer, every index below the vertex count. Answers the first check the data fails, null when it
// passes them all.
const char* FindCorruptMeshData(const SharedMeshData& data);
