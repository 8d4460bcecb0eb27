/*
 * Walks a type tree depth first while one cursor, shared by the recursive calls, moves forward
 * through the object's bytes. The tree gives the leaf sizes and the bytes give the array counts,
 * so the bytes must arrive in the machine's own order. A failure at any depth ends the whole walk.
 */
#include "Runtime/serialization/files/StoredBytesSwap.h"

#include "Runtime/serialization/transfer/TransferFlags.h"
#include "Runtime/serialization/typetree/TypeTree.h"

#include <algorithm>
#include <cstring>

namespace
{
class LeafSwapper
{
public:
    LeafSwapper(uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}

    bool Walk(TypeTreeIterator node)
    {
        const TypeTreeNode& record = node.GetNode();
        TypeTreeIterator child = node.Children();
        if (record.m_IsArray != 0)
        {
            if (!WalkArray(child))
                return false;
        }
        else if (child.IsEnd())
        {
            if (!SwapLeaf(record.m_ByteSize))
                return false;
        }
        else
        {
            for (; !child.IsEnd(); child = child.Next())
            {
                if (!Walk(child))
                    return false;
            }
        }
        // Rounds up from the start of the bytes: 5 becomes 8, or 6 when only 6 bytes exist. The
        // clamp keeps m_Position within m_Size, so the unsigned subtractions in the bounds checks
        // cannot wrap.
        if ((record.m_MetaFlags & kAlignBytesFlag) != 0)
            m_Position = std::min(m_Size, (m_Position + 3) & ~size_t(3));
        return true;
    }

    bool AtEnd() const { return m_Position == m_Size; }

private:
    // An array's children are its count ("size") and one element ("data").
    bool WalkArray(TypeTreeIterator countNode)
    {
        int32_t count;
        if (countNode.IsEnd() || m_Size - m_Position < sizeof(count))
            return false;
        // Once reversed, a count of 2 would read as 33554432.
        std::memcpy(&count, m_Bytes + m_Position, sizeof(count));
        if (!SwapLeaf(sizeof(count)) || count < 0)
            return false;
        TypeTreeIterator element = countNode.Next();
        if (count > 0 && element.IsEnd())
            return false;
        for (int32_t index = 0; index < count; ++index)
        {
            // The same element node serves each round; only m_Position advances.
            if (!Walk(element))
                return false;
        }
        return true;
    }

    bool SwapLeaf(int32_t byteSize)
    {
        if (byteSize < 0 || m_Size - m_Position < static_cast<size_t>(byteSize))
            return false;
        // Other sizes, such as single bytes, are stepped over unchanged.
        if (byteSize == 2 || byteSize == 4 || byteSize == 8)
            std::reverse(m_Bytes + m_Position, m_Bytes + m_Position + byteSize);
        m_Position += static_cast<size_t>(byteSize);
        return true;
    }

    uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Position = 0;
};
} // namespace

bool SwapStoredBytes(const TypeTree& tree, uint8_t* bytes, size_t size)
{
    TypeTreeIterator root = tree.Root();
    // An empty tree matches only an empty object.
    if (root.IsEnd())
        return size == 0;
    LeafSwapper swapper(bytes, size);
    return swapper.Walk(root) && swapper.AtEnd();
}
