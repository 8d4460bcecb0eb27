#pragma once
#include <cstdint>

// The process's pool of internal mesh IDs (24-bit indices of a handle pool): made by the meshes library's
// start (StartMeshes) and destroyed by its stop.
void CreateMeshIDPool();
void DestroyMeshIDPool();

// A new ID; 0 while no pool exists.
uint32_t AllocateMeshID();
// Gives the ID back; nothing while no pool exists.
void FreeMeshID(uint32_t id);
