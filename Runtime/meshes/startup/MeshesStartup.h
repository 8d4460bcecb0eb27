#pragma once

// The meshes library's start: makes the vertex format manager, the billboard batch manager, the pool of
// internal mesh IDs, the pool "MeshIntermediateRenderer" (whose stop first deletes the renderers left in the
// global list) and the terrain units' set-up, and installs what the graphics device reaches it through: the
// vertex declaration of a channel layout (ServiceSlot<VertexFormats>), the mesh vertex writer of a dynamic
// batch (ServiceSlot<MeshBatchWriter>), the sprite vertex writer of a dynamic batch
// (ServiceSlot<SpriteBatchWriter>), the quad index buffer of immediate mode
// (ServiceSlot<QuadIndexBuffers>) and the tree billboard writer of a dynamic batch
// (ServiceSlot<TreeBillboardBatchWriter>). StartLibrariesAbovePlayer starts it after rendering; the stop
// removes them and destroys the set-up, the pools and the manager with its formats.
void StartMeshes();
void StopMeshes();
