#pragma once

// The meshes library's start: makes the vertex format manager, the pool of internal mesh IDs and the pool
// "MeshIntermediateRenderer" (whose stop first deletes the renderers left in the global list) and installs
// what the graphics device reaches it through: the vertex declaration of a channel layout
// (ServiceSlot<VertexFormats>) and the mesh vertex writer of a dynamic batch (ServiceSlot<MeshBatchWriter>).
// The player's main starts it after the graphics device; the stop removes them and destroys the pool and the
// manager with its formats.
void StartMeshes();
void StopMeshes();
