/*
 * Serves small requests from a free list per size class, then from a cursor in the newest block,
 * and sends large or strongly aligned ones to the heap. The header in front of each piece records
 * its origin, and Deallocate reads it to choose between a free list and the heap. Blocks are given
 * back only by the destructor, which does not visit heap pieces.
 */
#include "Runtime/animation/vantor/memory/GraphArena.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>

namespace vantor::memory
{
namespace
{
// The header's class word for a piece the heap holds; the header's second word is then the heap's pointer.
constexpr uint64_t kHeapPiece = ~uint64_t{0};

uint64_t* HeaderOf(void* pointer)
{
    return reinterpret_cast<uint64_t*>(static_cast<uint8_t*>(pointer) - GraphArena::kHeaderSize);
}
} // namespace

GraphArena::~GraphArena()
{
    while (m_Blocks != nullptr)
    {
        Block* next = m_Blocks->next;
        OXLEN_FREE(kMemAnimation, m_Blocks);
        m_Blocks = next;
    }
}

void* GraphArena::AllocateFromHeap(size_t size, size_t align)
{
    // The front is a multiple of align that also holds the header: align 64 gives 64 bytes, the
    // header in the last 16.
    const size_t front = std::max(align, kHeaderSize);
    void* memory = OXLEN_TRY_MALLOC_ALIGNED(kMemAnimation, size + front, static_cast<uint32_t>(front));
    if (memory == nullptr)
        return nullptr;
    void* piece = static_cast<uint8_t*>(memory) + front;
    uint64_t* header = HeaderOf(piece);
    header[0] = kHeapPiece;
    // The distance back to the allocation depends on align, which Deallocate is not told.
    header[1] = reinterpret_cast<uintptr_t>(memory);
    return piece;
}

bool GraphArena::TakeBlock(size_t bytes)
{
    const size_t capacity = std::max(m_BlockSize, bytes + kLinkSize);
    void* memory = OXLEN_TRY_MALLOC_ALIGNED(kMemAnimation, capacity, 64);
    if (memory == nullptr)
        return false;
    auto* block = static_cast<Block*>(memory);
    block->next = m_Blocks;
    m_Blocks = block;
    ++m_BlockCount;
    m_Cursor = static_cast<uint8_t*>(memory) + kLinkSize;
    m_End = static_cast<uint8_t*>(memory) + capacity;
    return true;
}

void* GraphArena::Allocate(size_t size, size_t align)
{
    if (size > kLargestPiece || align > 16)
        return AllocateFromHeap(size, align);
    // Sizes 0 to 16 fall in class 0, 17 in class 1 and 2048 in class 127, the last.
    const size_t sizeClass = size == 0 ? 0 : (size - 1) / 16;
    if (FreePiece* piece = m_Free[sizeClass])
    {
        // The header still holds the class written when the piece was first cut.
        m_Free[sizeClass] = piece->next;
        return piece;
    }
    // The cursor is where the next piece's header starts; the piece follows its header.
    const size_t bytes = kHeaderSize + (sizeClass + 1) * 16;
    // Cursor and end both start as null, so the first request finds 0 bytes and takes a block.
    if (static_cast<size_t>(m_End - m_Cursor) < bytes && !TakeBlock(bytes))
        return nullptr;
    void* piece = m_Cursor + kHeaderSize;
    HeaderOf(piece)[0] = sizeClass;
    m_Cursor += bytes;
    return piece;
}

void GraphArena::Deallocate(void* pointer)
{
    if (pointer == nullptr)
        return;
    const uint64_t* header = HeaderOf(pointer);
    if (header[0] == kHeapPiece)
    {
        OXLEN_FREE(kMemAnimation, reinterpret_cast<void*>(static_cast<uintptr_t>(header[1])));
        return;
    }
    auto* piece = static_cast<FreePiece*>(pointer);
    // The link overwrites the piece's own first bytes; the header before it stays intact for
    // reuse.
    piece->next = m_Free[header[0]];
    m_Free[header[0]] = piece;
}
} // namespace vantor::memory
