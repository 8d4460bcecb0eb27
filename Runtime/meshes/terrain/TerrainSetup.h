#pragma once
#include "Runtime/foundation/math/Vector3.h"

#include <array>
#include <cstdint>

class FixedBlockPool;

// What the terrain, grass and tree drawing units set up when the library starts: the block pool of quad-tree
// node renderers, sixteen buffer slots and the table of neighbour offsets of the terrain's tree lighting.

// "QuadTreeNodeRenderer": blocks of 328 bytes at 16-byte alignment.
constexpr uint32_t kQuadTreeNodeRendererBlockSize = 328;
constexpr uint32_t kQuadTreeNodeRendererAlignment = 16;

// A buffer slot: the buffer (vertex-data memory, freed with the slots) and its element count.
struct TerrainBufferSlot
{
    int32_t count = 0;
    void* buffer = nullptr;
};
constexpr int32_t kTerrainBufferSlotCount = 16;
using TerrainBufferSlots = std::array<TerrainBufferSlot, kTerrainBufferSlotCount>;

// The cell and its eight neighbours in the x-z plane, rows of decreasing z.
constexpr std::array<Vector3f, 9> kTerrainNeighbourOffsets = {{{-1, 0, 1},
                                                               {0, 0, 1},
                                                               {1, 0, 1},
                                                               {-1, 0, 0},
                                                               {0, 0, 0},
                                                               {1, 0, 0},
                                                               {-1, 0, -1},
                                                               {0, 0, -1},
                                                               {1, 0, -1}}};

// The pool and the slots between the library's start and stop; null otherwise.
FixedBlockPool* GetQuadTreeNodeRendererPool();
TerrainBufferSlots* GetTerrainBufferSlots();

// The start makes the pool and sixteen empty slots; the stop frees every slot's buffer, then the slots and
// the pool.
void CreateTerrainSetup();
void DestroyTerrainSetup();
