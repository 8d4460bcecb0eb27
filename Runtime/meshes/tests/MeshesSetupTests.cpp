/*
 * Checks what the mesh library sets up for drawing: the index buffer shared by quads, and the
 * terrain's block pool and buffer slots. The tests rely on the library being started already. The
 * second one stops and restarts it, to see the terrain state go.
 */
#include "Runtime/foundation/containers/FixedBlockPool.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/drawing/QuadIndexBuffer.h"
#include "Runtime/meshes/terrain/TerrainSetup.h"
#include "Runtime/meshes/tests/MeshRendererFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(MeshRendererTest, TheQuadIndexBufferHoldsTwoTrianglesAQuadUploadedOnce)
{
    IndexBuffer* buffer = CreateQuadIndexBuffer(*device);
    ASSERT_NE(buffer, nullptr);
    const std::vector<uint16_t> indices = device->Indices(buffer);
    // Six indices a quad make 192 quads, whose vertices number 0 to 767; the last quad therefore
    // starts at vertex 764.
    ASSERT_EQ(indices.size(), 1152u);
    EXPECT_THAT(std::vector<uint16_t>(indices.begin(), indices.begin() + 12),
                ElementsAre(1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4));
    EXPECT_THAT(std::vector<uint16_t>(indices.end() - 6, indices.end()),
                ElementsAre(765, 766, 764, 766, 767, 764));
    // The installed service makes the same buffer.
    ASSERT_NE(ServiceSlot<QuadIndexBuffers>::Get(), nullptr);
    EXPECT_EQ(device->Indices(ServiceSlot<QuadIndexBuffers>::Get()->CreateQuadIndexBuffer(*device)), indices);

    // Without an index buffer nothing is uploaded.
    device->refuseIndexBuffers = true;
    // Counted just before the refused call, so that a buffer left behind by it would show as a
    // higher count.
    const size_t buffers = device->LiveBuffers();
    EXPECT_EQ(CreateQuadIndexBuffer(*device), nullptr);
    EXPECT_EQ(device->LiveBuffers(), buffers);
}

TEST_F(MeshRendererTest, TheTerrainSetUpLivesBetweenTheLibrarysStartAndStop)
{
    FixedBlockPool* pool = GetQuadTreeNodeRendererPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->GetBlockSize(), 328u);
    void* block = pool->Allocate();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    pool->Deallocate(block);
    ASSERT_NE(GetTerrainBufferSlots(), nullptr);
    for (const TerrainBufferSlot& slot : *GetTerrainBufferSlots())
    {
        EXPECT_EQ(slot.count, 0);
        EXPECT_EQ(slot.buffer, nullptr);
    }
    // A slot's buffer is freed with the slots.
    (*GetTerrainBufferSlots())[3].buffer = OXLEN_MALLOC(kMemVertexData, 64);
    StopMeshes();
    EXPECT_EQ(GetQuadTreeNodeRendererPool(), nullptr);
    EXPECT_EQ(GetTerrainBufferSlots(), nullptr);
    // Started again so that the library is running when the test ends, as it was when the test
    // began.
    StartMeshes();

    // The offsets run row by row, x rising from -1 to 1 and z falling from 1 to -1: index 5 is row
    // 1 (z = 0), column 2 (x = 1).
    EXPECT_EQ(kTerrainNeighbourOffsets[0], Vector3f(-1, 0, 1));
    EXPECT_EQ(kTerrainNeighbourOffsets[4], Vector3f(0, 0, 0));
    EXPECT_EQ(kTerrainNeighbourOffsets[5], Vector3f(1, 0, 0));
    EXPECT_EQ(kTerrainNeighbourOffsets[8], Vector3f(1, 0, -1));
}
