/*
 * Serves dynamic geometry by one of two routes, picked when a chunk is requested and kept for its
 * release and draw. On the direct route each call is forwarded to the real dynamic buffer. On the
 * other, the caller fills staging memory, the release copies what was written into the command
 * stream and frees the staging, and a draw sends a second command naming the same chunk handle.
 * The calls have to come in the order get, release, draw, since the draw relies on the counts and
 * the drawable flag the release leaves behind.
 */
#include "Runtime/gfx_device/threaded/ThreadedDynamicVBO.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/threaded/GfxCommand.h"
#include "Runtime/gfx_device/threaded/GfxDeviceClient.h"
#include "Runtime/gfx_device/threaded/ThreadedCommandRecords.h"
#include "Runtime/gfx_device/threaded/ThreadedProxies.h"
#include "Runtime/gfx_device/threaded/ThreadedStream.h"

#include <initializer_list>
#include <utility>

namespace
{
constexpr size_t kStagingAlignment = 32;
}

ThreadedDynamicVBO::~ThreadedDynamicVBO()
{
    FreeStaging();
}

// Replaces a block that is too small instead of extending it, so old contents are lost; each chunk
// is written from its start anyway. A failed allocation leaves capacity 0, which makes the next
// non-empty request try again.
uint8_t* ThreadedDynamicVBO::Stage(uint8_t*& staging, size_t& capacity, size_t bytes)
{
    if (bytes > capacity)
    {
        if (staging != nullptr)
            OXLEN_FREE(kMemGfxDevice, staging);
        staging = static_cast<uint8_t*>(OXLEN_NEW_BYTES(kMemGfxDevice, bytes, kStagingAlignment));
        capacity = staging != nullptr ? bytes : 0;
    }
    return staging;
}

// Resetting pointer and capacity together lets this run repeatedly, as when the destructor follows
// a release, and stops Stage from returning a freed block.
void ThreadedDynamicVBO::FreeStaging()
{
    // The pairs hold the members' addresses, so the loop body changes the members and not copies.
    for (auto [staging, capacity] :
         {std::pair{&m_VertexStaging, &m_VertexCapacity}, std::pair{&m_IndexStaging, &m_IndexCapacity}})
    {
        if (*staging != nullptr)
            OXLEN_FREE(kMemGfxDevice, *staging);
        *staging = nullptr;
        *capacity = 0;
    }
}

bool ThreadedDynamicVBO::GetChunk(uint32_t vertexStride, uint32_t vertexCount, uint32_t indexCount,
                                  PrimitiveKind kind, DynamicVBOChunk& chunk)
{
    DynamicVBO* real = m_Client.RealDynamicVBO();
    // Latched here because the client may change mode before the release or the draw, and a chunk
    // must finish on the route it began on.
    m_Direct = !m_Client.WritesCommands();
    if (m_Direct)
        return real != nullptr && real->GetChunk(vertexStride, vertexCount, indexCount, kind, chunk);

    m_Stride = vertexStride;
    m_Kind = kind;
    m_IndicesRequested = indexCount > 0;
    chunk.vertices = nullptr;
    chunk.indices = nullptr;
    // A zero count leaves its pointer null without failing the request; only a block that was
    // asked for and not obtained does.
    bool granted = true;
    if (vertexCount > 0)
    {
        // Sized for the requested maximum: stride 32 and 100 vertices stage 3,200 bytes. If the
        // release reports 60 written, only 1,920 of them are sent.
        chunk.vertices = Stage(m_VertexStaging, m_VertexCapacity, size_t{vertexStride} * vertexCount);
        granted = chunk.vertices != nullptr;
    }
    if (indexCount > 0)
    {
        chunk.indices = Stage(m_IndexStaging, m_IndexCapacity, size_t{indexCount} * sizeof(uint16_t));
        granted = granted && chunk.indices != nullptr;
    }
    // The handle is taken now, on the client side, so that the chunk and draw commands can both
    // name the chunk before the worker has filled it.
    chunk.handle = real != nullptr ? real->CreateChunkHandle() : 0;
    m_ChunkOpen = granted && chunk.handle != 0;
    return m_ChunkOpen;
}

void ThreadedDynamicVBO::ReleaseChunk(DynamicVBOChunk& chunk, uint32_t verticesWritten,
                                      uint32_t indicesWritten)
{
    if (m_Direct)
    {
        if (DynamicVBO* real = m_Client.RealDynamicVBO())
            real->ReleaseChunk(chunk, verticesWritten, indicesWritten);
        return;
    }
    m_VerticesWritten = verticesWritten;
    m_IndicesWritten = indicesWritten;
    const bool wasOpen = m_ChunkOpen;
    m_ChunkOpen = false;
    // Indices asked for but not written make the chunk undrawable: 4 vertices with 0 of 6
    // requested indices send nothing, while 4 vertices with no indices requested are sent.
    m_Drawable = wasOpen && verticesWritten > 0 && (indicesWritten > 0 || !m_IndicesRequested);
    if (m_Drawable)
    {
        ThreadedStreamWriter& writer = m_Client.CommandWriter();
        writer.WriteU32(kGfxCmdDynamicVBOChunk);
        writer.WriteRecord(DynamicChunkRecord{m_Stride, verticesWritten, indicesWritten,
                                              static_cast<uint32_t>(m_Kind), chunk.handle},
                           kStreamPointerAlignment);
        // The sizes follow from the record just written, so the vertices must come first and the
        // indices only when their count is above 0.
        writer.WriteDataInPieces(m_VertexStaging, size_t{m_Stride} * verticesWritten);
        if (indicesWritten > 0)
            writer.WriteDataInPieces(m_IndexStaging, size_t{indicesWritten} * sizeof(uint16_t));
        writer.Publish();
    }
    // Done for undrawable chunks too. The pointers handed out by GetChunk are invalid from here
    // on.
    FreeStaging();
}

void ThreadedDynamicVBO::DrawChunk(const DynamicVBOChunk& chunk, const VertexInputMap& channels,
                                   VertexDeclaration* declaration, const DynamicVBODrawArguments& arguments)
{
    if (m_Direct)
    {
        if (DynamicVBO* real = m_Client.RealDynamicVBO())
            real->DrawChunk(chunk, channels, RealDeclarationOf(declaration), arguments);
        return;
    }
    if (!m_Drawable)
        return;
    // Runs before the draw command is begun, so that anything it writes to the stream lands ahead
    // of the command and not inside it.
    m_Client.BeforeDrawCall();
    DynamicChunkDrawRecord record{};
    record.channels = channels;
    // The proxy itself is sent, not its real declaration, which the worker may not have made yet.
    record.declaration = declaration;
    record.chunk = chunk;
    record.arguments = arguments;
    // No count stands for what the release wrote.
    if (record.arguments[2] == 0)
        record.arguments[2] = m_VerticesWritten;
    // A chunk without indices has a written count of 0 as well, so the argument then stays 0.
    if (record.arguments[4] == 0)
        record.arguments[4] = m_IndicesWritten;
    ThreadedStreamWriter& writer = m_Client.CommandWriter();
    writer.WriteU32(kGfxCmdDynamicVBODraw);
    writer.WriteRecord(record, kStreamPointerAlignment);
    writer.Publish();
}
